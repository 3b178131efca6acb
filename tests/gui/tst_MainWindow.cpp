/*
 * Checks TForm1 as a whole window: its fixed size, tab captions and nesting, the About button
 * shown over every page, and that each control fits its page and its text. It also checks that
 * float fields show values that read back as themselves, the state after construction, and that
 * closing the main window ends the event loop. The Framework tests cover pieces the form builds
 * on: the guard that turns an error in a click handler into a message box, the scripted dialog
 * protocol, TSpinEdit and MemoLog. Tests that read number text set the C locale first.
 */
#include "app/SK_VastrelForm1.h"
#include "app/SK_VastrelFormRNotes.h"
#include "common/NumberText.h"
#include "common/Table.h"
#include "gui/LocaleScope.h"
#include "ui/Dialogs.h"
#include "ui/FloatSpinEdit.h"
#include "ui/Guard.h"
#include "ui/MemoLog.h"
#include "ui/MessageBoxes.h"
#include "ui/RadioGroup.h"
#include "ui/SpinEdit.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

QStringList Captions(QTabWidget* tabs) {
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i) out << tabs->tabText(i);
    return out;
}

TEST(MainWindow, ShapeAndPages) {
    TForm1 form;
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.windowTitle(), "Vastrel");
    // Equal minimum and maximum sizes plus the missing maximize hint keep the window at 625 by
    // 433.
    EXPECT_EQ(form.size(), QSize(625, 433));
    EXPECT_EQ(form.minimumSize(), form.maximumSize()); // not resizable
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(Captions(form.PageControl1), QStringList({"Scenery 3D Model", "Routes", "Sounds / Animated Objects",
                                                        "Scenery Info File", "Miscellaneous"}));
    EXPECT_EQ(Captions(form.PageControl2), QStringList({"1. Load LWO", "2. Edit Surfaces", "3. Edit Materials",
                                                        "4. Set Objects", "5. Save Scenery"}));
    // A QTabWidget holds each page in a stacked widget, so the inner tabs sit three parents below
    // the outer tab widget.
    EXPECT_EQ(form.PageControl2->parentWidget()->parentWidget()->parentWidget(), form.PageControl1);
    EXPECT_EQ(form.BAbout->text(), "About ...");
    // About belongs to no page, yet it stays visible whichever page is shown, in the right half
    // and near the top of the window.
    for (QWidget* page : {form.TabSheet1, form.TabSheet6, form.TabSheet10, form.TabSheet5, form.TabSheet9})
        EXPECT_FALSE(page->isAncestorOf(form.BAbout));
    for (int i = 0; i < form.PageControl1->count(); ++i) {
        form.PageControl1->setCurrentIndex(i);
        QApplication::processEvents();
        EXPECT_TRUE(form.BAbout->isVisible());
    }
    const QRect about = QRect(form.BAbout->mapTo(&form, QPoint(0, 0)), form.BAbout->size());
    EXPECT_GT(about.left(), 625 / 2);
    EXPECT_LT(about.top(), 40);
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_EQ(form.Timer1->interval(), 1000);
}

// Width left for the text of a one-line edit (QLineEdit keeps 2 pixels on each side).
int TextRoom(const QLineEdit* edit) {
    const QMargins margins = edit->textMargins();
    return edit->contentsRect().width() - margins.left() - margins.right() - 4;
}

TEST(MainWindow, EveryControlIsReadable) {
    TForm1 form;
    form.show();
    for (int i = 0; i < form.PageControl1->count(); ++i) {
        form.PageControl1->setCurrentIndex(i);
        // The inner pages exist only on the first outer page. Showing each one lets its layout
        // settle before geometries are read.
        for (int j = 0; i == 0 && j < form.PageControl2->count(); ++j) {
            form.PageControl2->setCurrentIndex(j);
            QApplication::processEvents();
        }
        QApplication::processEvents();
    }
    // Only direct children are checked, since their geometry is relative to the page.
    for (QWidget* page : {form.TabSheet7, form.TabSheet11, form.TabSheet12, form.TabSheet13, form.TabSheet14,
                          form.TabSheet6, form.TabSheet10, form.TabSheet5, form.TabSheet9})
        for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(page->rect().contains(w->geometry()))
                << w->objectName().toStdString() << " runs off its page";
    for (const QGroupBox* box : form.findChildren<QGroupBox*>())
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->title()), box->width())
            << box->title().toStdString();
    // Labels that wrap are skipped, because a single-line width is a limit only for labels that do
    // not wrap.
    for (const QLabel* label : form.findChildren<QLabel*>())
        if (!label->wordWrap()) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                << label->text().toStdString();
        }
    // Round buttons keep the height their style asks for, apart from each other and within their box.
    for (const ui::TRadioGroup* group : form.findChildren<ui::TRadioGroup*>()) {
        // Each round button must get at least its style's height, stay inside its group's contents
        // and not overlap any later button in the same group.
        const std::string name = group->objectName().toStdString();
        const QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>();
        for (qsizetype a = 0; a < buttons.size(); ++a) {
            EXPECT_GE(buttons[a]->height(), buttons[a]->sizeHint().height()) << name << " " << a;
            EXPECT_TRUE(group->contentsRect().contains(buttons[a]->geometry())) << name << " " << a;
            for (qsizetype b = a + 1; b < buttons.size(); ++b)
                EXPECT_FALSE(buttons[a]->geometry().intersects(buttons[b]->geometry()))
                    << name << " " << a << " " << b;
        }
    }
    // The batch folder shows a usual folder whole.
    const QString folder =
        "C:\\Users\\Jane Whittaker\\Documents\\Track Projects\\Riverside Circuit\\source\\";
    // A long folder path must fit whole inside the text room of the batch folder edit.
    EXPECT_LE(form.Edit14->fontMetrics().horizontalAdvance(folder), TextRoom(form.Edit14));
}

// What a float field shows of its text from the first character on reads as its value: only trailing zeros
// may be cut. Level and shadow-map files hold singles, so exponents have at most two digits.
TEST(MainWindow, MiscellaneousValuesReadAsThemselves) {
    LocaleScope c(QLocale::c());
    TForm1 form;
    form.show();
    form.PageControl1->setCurrentWidget(form.TabSheet9);
    QApplication::processEvents();
    for (int n = 1; n <= 31; ++n) {
        ui::TFloatSpinEdit* edit = form.FloatSpinEdit[n];
        // Long values, tiny values and the largest single magnitude push each of the 31 fields to
        // its width, and the exponent of the last one must stay visible.
        for (double value : {-17.4576, 99999.99, -0.0000001, -1234567.0, -3.402823e38}) {
            edit->SetValue(value);
            EXPECT_EQ(edit->cursorPosition(), 0);
            QString shown = edit->text();
            // Characters are cut from the end until the text fits, which leaves only what the
            // field shows from its first character.
            while (edit->fontMetrics().horizontalAdvance(shown) > TextRoom(edit))
                shown.chop(1);
            double read = 0;
            // The visible prefix must parse to exactly Value(), so a cut may drop only trailing
            // zeros.
            EXPECT_TRUE(vastrel::ParseFloatText(shown.toStdString(), read) && read == edit->Value())
                << n << " shows " << shown.toStdString() << " of " << edit->text().toStdString();
        }
    }
}

TEST(MainWindow, FormCreateState) {
    TForm1 form;
    // AppDir is the working folder when the form is created. The first grid column holds the row
    // captions, starting with an empty corner.
    EXPECT_EQ(form.AppDir, std::filesystem::current_path().string());
    EXPECT_EQ(form.CurTrack, 1);
    EXPECT_TRUE(form.TrackEditReady);
    EXPECT_EQ(form.PrevMat, 0);
    const char* rows[] = {"", "X, meters", "Y, meters", "Z, meters", "Speed, km/h"};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(form.StringGrid1->item(r, 0)->text(), rows[r]);
}

// The program runs until the main window closes, also while the release notes are open.
TEST(MainWindow, ClosingItEndsTheProgramWhileTheNotesAreOpen) {
    TForm1 form;
    TForm2 notes(form.ReleaseNotes);
    form.Form2 = &notes;
    form.show();
    form.Button24->click();
    ASSERT_TRUE(notes.isVisible());
    // The close is queued so it runs inside the event loop started below.
    QTimer::singleShot(0, &form, [&form] { form.close(); });
    // If the loop is still running after 3 seconds, it exits with 1. An exec() result of 0
    // therefore means the close ended it.
    QTimer stillRunning;
    stillRunning.setSingleShot(true);
    QObject::connect(&stillRunning, &QTimer::timeout, [] { QApplication::exit(1); });
    stillRunning.start(3000);
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST(Framework, GuardShowsTheErrorAndTheProgramGoesOn) {
    TForm1 form;
    ui::MessageRecorder rec;
    vastrel::DynTable<int> table(3);
    auto* button = new QPushButton("x", form.TabSheet7);
    int afterwards = 0;
    ui::OnClick(button, [&] {
        table[3] = 1; // one past the end
        afterwards = 1;
    });
    button->click();
    // The guard catches the range error in the handler and shows it as a single "V5" box. Because
    // afterwards is still 0, the rest of the handler did not run.
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].caption, "V5");
    EXPECT_EQ(rec.Boxes()[0].text, "Range check error");
    EXPECT_EQ(afterwards, 0);
    // The window keeps working: the next click runs again and so does a good handler.
    button->click();
    // A second click runs the handler again and shows a second box, so the failure left the button
    // working.
    EXPECT_EQ(rec.Boxes().size(), 2u);
    // A byte difference of -120 appears in the text as its size, 120.
    form.MajorError(3, -120);
    EXPECT_EQ(rec.Boxes()[2].caption, "Major Error");
    EXPECT_EQ(rec.Boxes()[2].text, "Number of bytes readen exceeds file size by 120. No idea why :)");
}

TEST(Framework, DialogProtocol) {
    ui::DialogScript::Reset();
    TForm1 form;
    form.OpenDialog1.Filter = "Lightwave 3D Models (*.lwo)|*.lwo|All Files (*.*)|*.*";
    form.OpenDialog1.InitialDir = ".\\";
    // Cancel makes Execute return false. Answer makes it return true and set FileName. Each
    // opening is recorded in Shown.
    ui::DialogScript::Cancel();
    EXPECT_FALSE(form.OpenDialog1.Execute());
    EXPECT_EQ(form.OpenDialog1.FileName, ""); // a cancelled dialog changes nothing
    ui::DialogScript::Answer("/data/track.lwo");
    EXPECT_TRUE(form.OpenDialog1.Execute());
    EXPECT_EQ(form.OpenDialog1.FileName, "/data/track.lwo");
    ui::DialogScript::Cancel();
    EXPECT_FALSE(form.OpenDialog1.Execute());
    const auto& shown = ui::DialogScript::Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2].FileName, "/data/track.lwo"); // the second opening proposes the first name
    EXPECT_EQ(shown[2].Filter, "Lightwave 3D Models (*.lwo)|*.lwo|All Files (*.*)|*.*");
    EXPECT_EQ(form.OpenDialog1.FileName, "/data/track.lwo");

    // DefaultExt is added to an answer that has no extension, turning Materials into
    // Materials.txt.
    form.SaveDialog1.DefaultExt = "txt";
    ui::DialogScript::Answer("/data/Materials");
    EXPECT_TRUE(form.SaveDialog1.Execute());
    EXPECT_EQ(form.SaveDialog1.FileName, "/data/Materials.txt");

    // Only the description half of each pipe-separated pair is kept, and "*.*" is rewritten as
    // Qt's "*".
    EXPECT_EQ(ui::QtNameFilters("Lightwave 3D Models (*.lwo)|*.lwo|All Files (*.*)|*.*"),
              (std::vector<std::string>{"Lightwave 3D Models (*.lwo)", "All Files (*)"}));
    EXPECT_EQ(ui::QtNameFilters("(*.trk)|*.trk"), (std::vector<std::string>{"(*.trk)"}));
}

TEST(Framework, SpinEdit) {
    ui::TSpinEdit spin;
    int changes = 0;
    QObject::connect(&spin, &ui::TSpinEdit::OnChange, [&] { ++changes; });
    spin.MinValue = 0;
    spin.MaxValue = 100;
    spin.SetText("250");
    EXPECT_EQ(spin.Value(), 250); // typed text is not clamped until the focus leaves
    spin.SetValue(250);
    EXPECT_EQ(spin.Text(), "100");
    spin.SetText("abc");
    EXPECT_EQ(spin.Value(), 0); // no number reads as MinValue
    spin.MinValue = spin.MaxValue = 0;
    spin.SetValue(-5000);
    EXPECT_EQ(spin.Text(), "-5000"); // equal limits: no limit
    // OnChange fires on each of the four text changes: "250", "100", "abc" and "-5000".
    EXPECT_EQ(changes, 4);
}

TEST(Framework, SpinEditShowsLongTextFromItsFirstCharacter) {
    ui::TSpinEdit spin;
    spin.resize(40, 22);
    spin.show();
    QApplication::processEvents();
    // The number is wider than the 40-pixel edit, and the cursor at 0 keeps its start in view.
    spin.SetValue(-1234567890);
    ASSERT_GT(spin.Edit()->fontMetrics().horizontalAdvance(spin.Text()), spin.Edit()->width());
    EXPECT_EQ(spin.Edit()->cursorPosition(), 0);
    QTest::keyClick(spin.Edit(), Qt::Key_End);
    // End and Backspace remove the last digit. The focus-out then clamps nothing and puts the
    // cursor back at the start.
    QTest::keyClick(spin.Edit(), Qt::Key_Backspace);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(spin.Edit(), &out);
    EXPECT_EQ(spin.Text(), "-123456789");
    EXPECT_EQ(spin.Edit()->cursorPosition(), 0);
}

TEST(Framework, MemoLog) {
    QPlainTextEdit memo;
    ui::MemoLog log(&memo);
    // LogDone on an empty memo adds nothing. After lines are added, it rewrites the last one in
    // its done form.
    vastrel::LogDone(log);
    EXPECT_TRUE(ui::MemoLines(&memo).empty());
    log.AddLine("Loading");
    log.AddLine("Removing parts ...");
    vastrel::LogDone(log);
    const auto lines = ui::MemoLines(&memo);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Loading");
    EXPECT_EQ(lines[1], vastrel::MarkLineDone("Removing parts ..."));
}

} // namespace
