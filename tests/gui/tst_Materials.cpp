/*
 * Drives the materials tab of the main form through its widgets, much as a user would. It adds and
 * removes materials, clicks and keys through the material list, edits the six property spin edits,
 * moves textures between materials with the popup menu, and loads and saves the property and
 * assignment tables through scripted or real file dialogs. The helpers at the top read the editors
 * and the stored table side by side, so checks compare what is shown with what is kept. A property
 * edit goes into the table at once only while its editor has the focus. Otherwise it waits until
 * another material is selected, which is why Focus, ClickMaterial and Type give the focus first.
 */
#include "app/SK_VastrelForm1.h"
#include "common/SK_VastrelSupport.h"
#include "gui/ListItems.h"
#include "gui/RealFileDialog.h"
#include "support/Fixtures.h"
#include "ui/Dialogs.h"
#include "ui/ListBox.h"
#include "ui/MessageBoxes.h"
#include "ui/SpinEdit.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <array>

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// The six property editors in property order, so index k-1 holds property k of MatProps.
std::array<ui::TSpinEdit*, 6> Props(const TForm1& f) {
    return {f.SEMP1, f.SEMP2, f.SEMP3, f.SEMP4, f.SEMP5, f.SEMP6};
}

// The ten popup-menu actions in menu order; the first ten materials' names appear on them as ">
// name".
std::array<QAction*, 10> MoveItems(const TForm1& f) {
    return {f.Move1, f.Move2, f.Move3, f.Move4, f.Move5, f.Move6, f.Move7, f.Move8, f.Move9, f.Move10};
}

// Values the editors show now, property 1 first, for comparing with Stored.
std::vector<int> Shown(const TForm1& f) {
    std::vector<int> values;
    for (const ui::TSpinEdit* e : Props(f))
        values.push_back(e->Value());
    return values;
}

// Material m's row of the table; both indices are 1-based, so properties 1 to 6 are read and index
// 0 is skipped.
std::vector<int> Stored(const TForm1& f, int m) {
    std::vector<int> values;
    for (int k = 1; k <= 6; ++k)
        values.push_back(f.Materials.MatProps[m][k]);
    return values;
}

// A model whose surfaces carry the textures, as the loader leaves it.
void LoadTextures(TForm1& form, const std::vector<std::string>& textures) {
    // The surfaces are written straight into the model store, then SetSurfaceDefaults,
    // UpdateSurfacesList and GetTextures run in that order, so the texture list is built from the
    // surfaces just written.
    vastrel::ModelStore& m = form.Model;
    m.SurfaceCount = static_cast<int>(textures.size());
    // Surfaces are 1-based; a length of count+2 makes indices 1 to SurfaceCount valid. Surface s
    // is named S1, S2, ... and takes the vector's entry s-1 as its first texture.
    m.SurfName.SetLength(textures.size() + 2);
    for (int s = 1; s <= m.SurfaceCount; ++s) {
        m.SurfName[s] = "S" + std::to_string(s);
        m.SurfTex[s][1] = textures[static_cast<std::size_t>(s - 1)];
    }
    vastrel::SetSurfaceDefaults(m);
    form.UpdateSurfacesList();
    form.GetTextures();
}

// The window shown and active, with the focus on w, as after the user's click into it.
void Focus(TForm1& form, QWidget* w) {
    // Showing the form, switching to the materials tab and processing events makes the widget
    // visible and the window active; Qt gives no focus to a hidden widget, and without focus the
    // property edits would not be stored as the user's.
    form.show();
    form.PageControl2->setCurrentWidget(form.TabSheet12);
    QApplication::processEvents();
    QApplication::setActiveWindow(&form);
    w->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(w->hasFocus());
}

// The user's click on a material name: the list takes the focus, then shows the material.
void ClickMaterial(TForm1& form, int row) {
    // The assertion makes sure later key presses go to the list and edits are stored as after a
    // real click.
    ClickRow(form.LBMatName, row);
    ASSERT_TRUE(form.LBMatName->hasFocus());
}

void AddMaterial(TForm1& form, const QString& name) {
    form.Edit13->setText(name);
    form.Button9->click();
}

TEST(MaterialsTab, Components) {
    TForm1 form;
    EXPECT_EQ(form.PageControl2->widget(2), form.TabSheet12);
    EXPECT_EQ(form.PageControl2->tabText(2), "3. Edit Materials");
    for (QWidget* w : std::initializer_list<QWidget*>{form.Edit13, form.Button9, form.Button8, form.LBMatName,
                                                      form.SEMP1, form.SEMP6})
        EXPECT_TRUE(form.GroupBox2->isAncestorOf(w)) << w->objectName().toStdString();
    for (QWidget* w :
         std::initializer_list<QWidget*>{form.GroupBox2, form.Label43, form.ListBox2, form.Button10,
                                         form.Button18, form.Button17, form.Button7})
        EXPECT_TRUE(form.TabSheet12->isAncestorOf(w)) << w->objectName().toStdString();
    EXPECT_EQ(form.GroupBox2->title(), " Material Properties  ");
    EXPECT_EQ(form.Edit13->text(), "NewMaterial");
    EXPECT_EQ(form.Button9->text(), "+");
    EXPECT_EQ(form.Button8->text(), "-");
    QStringList captions;
    // Captions are compared in the group box's child order.
    for (const QLabel* label : form.GroupBox2->findChildren<QLabel*>())
        captions << label->text();
    EXPECT_EQ(captions,
              QStringList({"Dustiness", "Grip", "Ice Effect", "Stickiness", "???", "Skidmarks Flag"}));
    const auto props = Props(form);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(props[k]->Value(), 0);
        EXPECT_EQ(props[k]->MinValue, 0);
        // The first four properties are limited to 0..100; the last two have MinValue and MaxValue
        // both 0, which leaves them unbounded, as the "no limit" case below shows with -7.
        EXPECT_EQ(props[k]->MaxValue, k < 4 ? 100 : 0) << k;
    }
    EXPECT_EQ(form.Label43->text(), "Texture List");
    EXPECT_EQ(form.ListBox2->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(form.LBMatName->selectionMode(), QAbstractItemView::SingleSelection);
    // All ten move actions exist even before any material is added.
    ASSERT_EQ(form.PopupMenu1->actions().size(), 10);
    for (QAction* item : MoveItems(form))
        EXPECT_EQ(item->text(), "Move >");
    EXPECT_EQ(form.Button10->text(), "Load Material Properties ...");
    EXPECT_EQ(form.Button18->text(), "Save Material Properties ...");
    EXPECT_EQ(form.Button17->text(), "Load Texture Assignments ...");
    EXPECT_EQ(form.Button7->text(), "Save Texture Assignments ...");
    EXPECT_EQ(form.PrevMat, 0);
    EXPECT_EQ(form.QadHeader.MatCount(), 0);
}

TEST(MaterialsTab, AddRemoveAndMenu) {
    ui::MessageRecorder boxes;
    TForm1 form;
    // Removing from an empty list shows a range check error box with caption V5.
    form.Button8->click(); // nothing to remove
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "V5");
    EXPECT_EQ(boxes.Boxes()[0].text, "Range check error");

    // Button9 adds the name in Edit13, selects it and shows its defaults: 0, 100, 100, 0, 0 and 1.
    form.Button9->click();
    EXPECT_EQ(Items(form.LBMatName), QStringList({"NewMaterial"}));
    EXPECT_EQ(form.LBMatName->ItemIndex(), 0);
    EXPECT_EQ(Shown(form), (std::vector<int>{0, 100, 100, 0, 0, 1}));
    EXPECT_EQ(form.CurMat, 1);
    // A name already in the list is not added a second time.
    form.Button9->click(); // the same name again
    EXPECT_EQ(form.LBMatName->count(), 1);

    for (int m = 2; m <= 16; ++m)
        AddMaterial(form, QString("M%1").arg(m));
    // Sixteen materials is the limit: M17 reaches neither the list nor the header count.
    AddMaterial(form, "M17");
    EXPECT_EQ(form.LBMatName->count(), 16);
    EXPECT_EQ(form.QadHeader.MatCount(), 16);
    const auto items = MoveItems(form);
    // The first ten materials label the ten move actions as "> name", and all ten are visible once
    // there are ten or more.
    EXPECT_EQ(items[0]->text(), "> NewMaterial");
    EXPECT_EQ(items[9]->text(), "> M10");
    for (QAction* item : items)
        EXPECT_TRUE(item->isVisible());

    // Removing row 2 (M3) shifts the later names down one slot in the table and clears slot 16.
    // The selection goes back to row 0, and the action captions follow the new order, so action 3
    // now reads M4.
    form.LBMatName->setCurrentRow(2);
    form.Button8->click();
    EXPECT_EQ(form.LBMatName->count(), 15);
    EXPECT_EQ(form.QadHeader.MatCount(), 15);
    EXPECT_EQ(form.LBMatName->item(2)->text(), "M4");
    EXPECT_EQ(form.Materials.MatName[15], "M16");
    EXPECT_EQ(form.Materials.MatName[16], "");
    EXPECT_EQ(form.LBMatName->ItemIndex(), 0);
    EXPECT_EQ(items[2]->text(), "> M4");

    // With two materials left, M16 is second, and actions beyond the material count, here 3 to 10,
    // are hidden.
    while (form.LBMatName->count() > 2)
        form.Button8->click();
    EXPECT_EQ(items[1]->text(), "> M16");
    for (int n = 2; n < 10; ++n)
        EXPECT_FALSE(items[static_cast<std::size_t>(n)]->isVisible()) << n;
}

TEST(MaterialsTab, TextureListAndMoves) {
    TForm1 form;
    // Every surface texture starts on material 1, so before any material is shown the texture list
    // holds all of them.
    LoadTextures(form, {"asphalt", "grass", "sand"});
    EXPECT_EQ(Items(form.ListBox2), QStringList({"asphalt", "grass", "sand"})); // all, until a material shows
    // Adding a material shows it; Verge has no textures yet, so the list empties, and clicking
    // Road brings all three back.
    AddMaterial(form, "Road");
    AddMaterial(form, "Verge");
    EXPECT_EQ(Items(form.ListBox2), QStringList()); // Verge shown
    ClickMaterial(form, 0);
    EXPECT_EQ(Items(form.ListBox2), QStringList({"asphalt", "grass", "sand"}));

    // The right button opens the menu without touching the selection; the left one selects as usual.
    form.ListBox2->item(1)->setSelected(true);
    form.ListBox2->item(2)->setSelected(true);
    // A raw right press on the first row, sent to the viewport where Qt delivers mouse input,
    // while rows 2 and 3 are selected.
    const QPoint onFirst = form.ListBox2->visualItemRect(form.ListBox2->item(0)).center();
    QMouseEvent right(QEvent::MouseButtonPress, onFirst, form.ListBox2->viewport()->mapToGlobal(onFirst),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(form.ListBox2->viewport(), &right);
    EXPECT_TRUE(form.PopupMenu1->isVisible());
    form.PopupMenu1->close();
    EXPECT_FALSE(form.ListBox2->item(0)->isSelected());
    EXPECT_TRUE(form.ListBox2->item(2)->isSelected());

    // Move2 sends the selected grass and sand to material 2, kept by 1-based texture index; Road
    // keeps only asphalt, and Verge now lists the two.
    form.Move2->trigger();
    EXPECT_EQ(Items(form.ListBox2), QStringList({"asphalt"}));
    EXPECT_EQ(form.Materials.TexMaterial[2], 2);
    EXPECT_EQ(form.Materials.TexMaterial[3], 2);
    ClickMaterial(form, 1);
    EXPECT_EQ(Items(form.ListBox2), QStringList({"grass", "sand"}));

    // Any texture edit puts every texture back on material 1; the list keeps showing the shown material's.
    ClickRow(form.ListBox1, 0);
    // Setting kerb in EditTexture2 after selecting ListBox1's first row adds kerb as a fourth
    // texture and puts all four on material 1, so Verge, still shown, lists none.
    form.EditTexture2->setText("kerb");
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(form.Materials.TexMaterial[i], 1);
    EXPECT_EQ(Items(form.ListBox2), QStringList());
    ClickMaterial(form, 0);
    EXPECT_EQ(Items(form.ListBox2), QStringList({"asphalt", "kerb", "grass", "sand"}));
}

TEST(MaterialsTab, EditsAreStored) {
    TForm1 form;
    AddMaterial(form, "Road");
    AddMaterial(form, "Grass");
    ClickMaterial(form, 0);
    // Clicking a material records it in PrevMat, the material whose values the editors show and
    // receive on the next selection.
    EXPECT_EQ(form.PrevMat, 1);

    Focus(form, form.SEMP3->Edit());
    // With the focus on the editor, the changed value goes into the table at once.
    form.SEMP3->SetText("55");
    EXPECT_EQ(form.Materials.MatProps[1][3], 55); // at once
    // An arrow click is the user's edit too.
    QToolButton* up = form.SEMP5->findChildren<QToolButton*>().front();
    up->click();
    EXPECT_EQ(form.Materials.MatProps[1][5], 1);
    // Without focus, the change stays in the editor until the list stores the shown values on the
    // next selection.
    form.SEMP1->SetText("7"); // no focus: not stored
    EXPECT_EQ(form.Materials.MatProps[1][1], 0);

    // Selecting another material stores what is shown into the one shown before.
    ClickMaterial(form, 1);
    // Road gets the 7 set without focus along with 55 and 1; Grass shows its defaults and becomes
    // PrevMat.
    EXPECT_EQ(Stored(form, 1), (std::vector<int>{7, 100, 55, 0, 1, 1}));
    EXPECT_EQ(Shown(form), (std::vector<int>{0, 100, 100, 0, 0, 1}));
    EXPECT_EQ(form.PrevMat, 2);
}

// Typing replaces the spin edit's text, as the user does after a click into it.
void Type(TForm1& form, ui::TSpinEdit* spin, const char* text) {
    // Ctrl+A selects the whole text, so the typed characters replace it.
    Focus(form, spin->Edit());
    QTest::keyClick(spin->Edit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin->Edit(), text);
}

TEST(MaterialsTab, KeysMoveTheShownMaterialAndKeepEdits) {
    TForm1 form;
    for (const char* name : {"A", "B", "C"})
        AddMaterial(form, name);
    ClickMaterial(form, 2);
    Type(form, form.SEMP1, "30");
    // Typed with the focus, C's first property is in the table at once.
    EXPECT_EQ(Stored(form, 3), (std::vector<int>{30, 100, 100, 0, 0, 1}));

    ClickMaterial(form, 2);
    // Up moves the selection to B: CurMat follows, PrevMat becomes 2 and the editors show B's
    // values, so the next edit lands on B and not on C.
    QTest::keyClick(form.LBMatName, Qt::Key_Up);
    EXPECT_EQ(form.LBMatName->ItemIndex(), 1);
    EXPECT_EQ(form.CurMat, 2);
    EXPECT_EQ(form.PrevMat, 2);
    EXPECT_EQ(Shown(form), (std::vector<int>{0, 100, 100, 0, 0, 1}));

    Type(form, form.SEMP2, "55");
    ClickMaterial(form, 0);
    // Switching from B to A stores the 55 into B, the material shown, and leaves C's row as typed
    // earlier.
    EXPECT_EQ(Stored(form, 3), (std::vector<int>{30, 100, 100, 0, 0, 1})); // C keeps its own values
    EXPECT_EQ(Stored(form, 2), (std::vector<int>{0, 55, 100, 0, 0, 1}));
    EXPECT_EQ(form.CurMat, 1);

    // End and type-ahead move it too.
    QTest::keyClick(form.LBMatName, Qt::Key_End);
    EXPECT_EQ(form.CurMat, 3);
    EXPECT_EQ(Shown(form), Stored(form, 3));
    // Typing B jumps to the name starting with B, material 2, whose 55 is shown from the table.
    QTest::keyClick(form.LBMatName, Qt::Key_B);
    EXPECT_EQ(form.CurMat, 2);
    EXPECT_EQ(Shown(form), (std::vector<int>{0, 55, 100, 0, 0, 1}));
}

TEST(MaterialsTab, TablesThroughTheButtons) {
    ui::DialogScript::Reset();
    ui::MessageRecorder boxes;
    TempDir dir;
    const std::string props = dir.File("Materials.txt");
    const std::string tass = dir.File("Textures2Materials.txt");
    WriteFile(props,
              vastrel::MatHeader + "\r\nRoad\t150\t100\t100\t0\t0\t1\r\nVerge\t70\t80\t100\t10\t0\t0\r\n");
    TForm1 form;
    LoadTextures(form, {"asphalt", "grass"});

    // A cancelled open leaves the material list empty.
    ui::DialogScript::Cancel();
    form.Button10->click();
    EXPECT_EQ(form.LBMatName->count(), 0);

    ui::DialogScript::Answer(props);
    form.Button10->click();
    EXPECT_EQ(ui::DialogScript::Shown().back().Filter,
              "Material Properties (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(ui::DialogScript::Shown().back().InitialDir, ".\\");
    EXPECT_EQ(Items(form.LBMatName), QStringList({"Road", "Verge"}));
    EXPECT_EQ(form.QadHeader.MatCount(), 2);
    // Above 100 shows as 100; the table keeps the file's value until the list stores the shown one.
    EXPECT_EQ(form.SEMP1->Value(), 100);
    EXPECT_EQ(form.Materials.MatProps[1][1], 150);
    EXPECT_EQ(Items(form.ListBox2), QStringList({"asphalt", "grass"}));
    ClickMaterial(form, 1);
    // Leaving Road stores its shown 100 over the 150 read from the file.
    EXPECT_EQ(form.Materials.MatProps[1][1], 100);

    WriteFile(tass, "grass\t1\r\n");
    // In batch mode the file is BatchDir plus BatchFile[4], opened without a dialog, and its path
    // ends up in OpenDialog1.FileName.
    form.BatchDir = dir.Path() + "/";
    form.BatchFile[4] = "Textures2Materials.txt";
    form.LoadTass(form.ExecBatch);
    EXPECT_EQ(form.OpenDialog1.FileName, tass);
    // The file's material numbers are 0-based: grass with 1 goes to material 2, Verge, which is
    // shown, so the list holds grass alone.
    EXPECT_EQ(Items(form.ListBox2), QStringList({"grass"}));

    ui::DialogScript::Answer(tass);
    form.Button7->click();
    const auto& savedTass = ui::DialogScript::Shown().back();
    EXPECT_EQ(savedTass.Filter, "Texture Material Assignments (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(savedTass.FileName, "Textures2Materials.txt");
    EXPECT_EQ(savedTass.DefaultExt, "txt");
    // Each texture is saved with its material number less one, so asphalt on material 1 is 0 and
    // grass on Verge is 1.
    EXPECT_EQ(ReadFile(tass), vastrel::TassHeader + "\r\nasphalt\t0\r\ngrass\t1\r\n");

    ui::DialogScript::Answer(props);
    form.Button18->click();
    EXPECT_EQ(ui::DialogScript::Shown().back().FileName, "Materials.txt");
    EXPECT_EQ(ReadFile(props),
              vastrel::MatHeader + "\r\nRoad\t100\t100\t100\t0\t0\t1\r\nVerge\t70\t80\t100\t10\t0\t0\r\n");

    // A failing assignments table keeps the rows before it, and the view shows them.
    WriteFile(tass, "asphalt\t1\r\ngrass\r\n");
    ui::DialogScript::Answer(tass);
    form.Button17->click();
    EXPECT_EQ(ui::DialogScript::Shown().back().Filter,
              "Texture Properties (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(boxes.Boxes().back().text, "Range check error");
    // The first row put asphalt on Verge before the bare grass row raised the error; grass was
    // already on Verge, so the list shows both.
    EXPECT_EQ(form.Materials.TexMaterial[1], 2);
    EXPECT_EQ(Items(form.ListBox2), QStringList({"asphalt", "grass"}));

    // A failing properties table keeps its whole rows; the list and the editors show them. Without one the
    // editors show nothing of a material that has gone.
    WriteFile(props, "Sand\t1\t2\t3\t4\t5\t6\r\nDirt\t1\r\n");
    ui::DialogScript::Answer(props);
    form.Button10->click();
    // Dirt has only one value, so loading stops there; Sand's full row of 1 to 6 stays, its last
    // property shows 6, and only the first move action is visible.
    EXPECT_EQ(Items(form.LBMatName), QStringList({"Sand"}));
    EXPECT_EQ(form.QadHeader.MatCount(), 1);
    EXPECT_EQ(form.SEMP6->Value(), 6);
    EXPECT_TRUE(form.Move1->isVisible());
    EXPECT_FALSE(form.Move2->isVisible());
    // A row that fails at once leaves no material: slot 1 is cleared, the editors show 0, the
    // texture list goes back to all textures and no move action is visible.
    WriteFile(props, "Sand\t1\t2\r\n");
    ui::DialogScript::Answer(props);
    form.Button10->click();
    EXPECT_EQ(Items(form.LBMatName), QStringList());
    EXPECT_EQ(form.QadHeader.MatCount(), 0);
    EXPECT_EQ(form.Materials.MatName[1], "");
    EXPECT_EQ(form.SEMP6->Value(), 0);
    EXPECT_EQ(Items(form.ListBox2), QStringList({"asphalt", "grass"}));
    EXPECT_FALSE(form.Move1->isVisible());
}

// What a property edit shows once the focus has left it is what the table holds and the file saves; a value
// read from a file beyond the limits is kept as read while only the focus passes through its edit.
TEST(MaterialsTab, ThePropertyShownIsThePropertySaved) {
    struct Case {
        const char* what;
        int k;              // the property, 1..6
        const char* typed;  // over the whole text; nullptr: the focus only passes through
        QString shown;      // the edit's text after the focus has left it
        std::string saved;  // the Road row saved
    };
    // Road's row in the file is 250, 90, 100, 5, 0, 1. Each case changes one property, and the
    // saved row shows that property as the edit ends up while the others keep the file's values,
    // so the first property stays 250 wherever it is not typed.
    const Case cases[] = {
        {"grip above 100", 2, "150", "100", "Road\t250\t100\t100\t5\t0\t1"},
        {"dustiness above 100", 1, "250", "100", "Road\t100\t90\t100\t5\t0\t1"},
        {"below 0", 3, "-20", "0", "Road\t250\t90\t0\t5\t0\t1"},
        {"no limit", 5, "-7", "-7", "Road\t250\t90\t100\t5\t-7\t1"},
        {"emptied", 4, "", "5", "Road\t250\t90\t100\t5\t0\t1"},
        {"no number", 6, "x", "0", "Road\t250\t90\t100\t5\t0\t0"},
        {"file value passed through", 1, nullptr, "100", "Road\t250\t90\t100\t5\t0\t1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::MessageRecorder boxes;
        TempDir dir;
        // The working folder is the temporary directory, so the bare names typed into the real
        // dialog name files there; the Cyrillic names also take the load and save through
        // non-ASCII file names.
        CurrentFolder here(dir.Path());
        WriteFile(dir.File("материалы.txt"), "Road\t250\t90\t100\t5\t0\t1\r\nVerge\t70\t80\t100\t10\t0\t0\r\n");
        TForm1 form;
        FileDialogDriver driver;
        driver.Type("материалы.txt");
        QTest::mouseClick(form.Button10, Qt::LeftButton);
        ASSERT_EQ(form.LBMatName->ItemIndex(), 0);

        QLineEdit* edit = Props(form)[static_cast<std::size_t>(c.k - 1)]->Edit();
        Reveal(edit);
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_TRUE(edit->hasFocus());
        if (c.typed) {
            // Ctrl+A and Backspace empty the edit before typing, so the emptied case leaves it
            // empty.
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, c.typed);
        }
        driver.Type("сохранено.txt");
        // The save button's click takes the focus, so the edit settles before Road's row is
        // written: a value out of range goes to the limit, an empty edit goes back to the stored 5
        // and a non-number goes to 0.
        QTest::mouseClick(form.Button18, Qt::LeftButton);
        EXPECT_FALSE(edit->hasFocus());
        EXPECT_EQ(edit->text(), c.shown);
        const std::string saved = ReadFile(dir.File("сохранено.txt"));
        EXPECT_NE(saved.find("\r\n" + c.saved + "\r\n"), std::string::npos) << saved;
        // No case, the out-of-range ones included, shows a message.
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

} // namespace
