/*
 * Tests the scenery-info tab of TForm1, the release-notes window TForm2 and the About box. The
 * tests drive widgets the way a user does, with clicks, combo activations, typed text and focus
 * events. They then compare what is shown with the per-track rows in form.Tracks, which are
 * indexed from 1, and with CurTrack, TrackCount and TrackEditReady. Saving and loading go through
 * the scripted file dialog: a saved file is compared with BuildSci output, and loads read files
 * built by SciFileBytes or BuildSci. MessageRecorder records message boxes, so each test can
 * assert that none or exactly one appeared.
 */
#include "app/SK_VastrelForm1.h"
#include "app/SK_VastrelFormRNotes.h"
#include "auxiliary/SciFile.h"
#include "common/Errors.h"
#include "support/Fixtures.h"
#include "support/SciBuilder.h"
#include "ui/Dialogs.h"
#include "ui/FloatSpinEdit.h"
#include "ui/MessageBoxes.h"
#include "ui/SpinEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::string_literals;
using testing_support::ReadFile;
using testing_support::SciEntry;
using testing_support::SciFileBytes;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// Collects the item texts in index order, so a whole list can be compared with one QStringList
// equality.
QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Builds the expected list "Track No.1" up to "Track No.n"; n = 3 gives three items and n = 0 an
// empty list.
QStringList TrackItems(int n) {
    QStringList items;
    for (int i = 1; i <= n; ++i)
        items << "Track No." + QString::number(i);
    return items;
}

// The user's choice in a combo box.
void Choose(QComboBox* list, int index) {
    // setCurrentIndex does not emit activated, the signal a user's pick sends, so the test emits
    // it by hand after the index is set.
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// The user types a number into the count field and leaves it.
void SetCount(TForm1& form, int n) {
    // SetText runs the handling for typed text; the FocusOut sent to the inner edit then runs what
    // happens on leaving the field, which TrackCountChanges shows clamping 300 to 16.
    form.STrkQty->SetText(QString::number(n));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(form.STrkQty->Edit(), &out);
}

// Snapshot of every track widget, so a test can check all the shown values at once; length and
// label stay QString because their exact text, such as "0.1" or "Length, km (2)", is compared.
struct ShownTrack {
    std::string name, image;
    int drives = 0;
    QString length;
    QString label;
    int surface = 0, landscape = 0;
    bool stage = false, released = false, marked = false, checkpoints = false, offRoad = false;
};

// The initializer order must follow ShownTrack's member order: surface comes from TrSurface and
// landscape from TrShape.
ShownTrack Shown(const TForm1& f) {
    return {f.TrName->text().toStdString(),
            f.TrImage->text().toStdString(),
            f.TrNoDr->Value(),
            f.TrLen->text(),
            f.Label22->text(),
            f.TrSurface->currentIndex(),
            f.TrShape->currentIndex(),
            f.TrStage->isChecked(),
            f.TrRel->isChecked(),
            f.TrMark->isChecked(),
            f.TrChk->isChecked(),
            f.TrOffRd->isChecked()};
}

// Edits the shown track the way the user does: each change runs its event.
void EditTrack(TForm1& f, const char* name, int drives, const char* length, int surface) {
    // TrStage->click() toggles the box, so calling EditTrack once per track sets Stage; a second
    // call on the same track would clear it.
    f.TrName->setText(name);
    f.TrNoDr->SetValue(drives);
    f.TrLen->setText(length);
    f.TrStage->click();
    Choose(f.TrSurface, surface);
}

// Queues out.sci as the save dialog's answer, clicks Button1 and returns the bytes of the file
// written.
std::string SavedFile(TForm1& form, const TempDir& dir) {
    ui::DialogScript::Answer(dir.File("out.sci"));
    form.Button1->click();
    return ReadFile(dir.File("out.sci"));
}

TEST(SceneryInfoTab, Components) {
    TForm1 form;
    for (QWidget* w : std::initializer_list<QWidget*>{
             form.EEngineName, form.EName,   form.STrkQty, form.CBLastSel, form.EBG,    form.EOL,
             form.EFL,         form.ELD,     form.CBTrack, form.TrName,    form.TrNoDr, form.TrLen,
             form.Label22,     form.TrRel,   form.TrMark,  form.TrStage,   form.TrChk,  form.TrOffRd,
             form.TrSurface,   form.TrShape, form.TrImage, form.Edit10,    form.Edit11, form.Button24,
             form.Button1,     form.Button14})
        EXPECT_TRUE(form.TabSheet5->isAncestorOf(w)) << w->objectName().toStdString();
    // The titles are compared with their leading and trailing spaces.
    QStringList groups;
    for (QGroupBox* box : form.TabSheet5->findChildren<QGroupBox*>())
        groups << box->title();
    EXPECT_EQ(groups, QStringList({" Scenery Info  ", " Track Info  ", " Misc. Info  "}));

    struct Edit {
        QLineEdit* edit;
        QString text, label;
        int limit;
    };
    for (const Edit& e :
         {Edit{form.EEngineName, "ADD_ON", "Engine Name", 20}, Edit{form.EName, "Add-on", "Scenery Name", 20},
          Edit{form.EBG, "Track\\BGimage.tga", "Scenery Image", 100},
          Edit{form.EOL, "Track\\Overlay.tga", "OverLay Image", 100},
          Edit{form.EFL, "Track\\Flag.tga", "Flag Image", 100},
          Edit{form.ELD, "Track\\LoadScreen.tga", "Load Image", 100},
          Edit{form.TrName, "Track (fwd)", "Track Name", 24},
          Edit{form.TrImage, "Track\\tr01.tga", "Track Image", 100}, Edit{form.Edit10, "", "Author", 100},
          Edit{form.Edit11, "", "Converter", 100}}) {
        SCOPED_TRACE(e.label.toStdString());
        EXPECT_EQ(e.edit->text(), e.text);
        // An edit counts as labelled only if some QLabel on the tab has it as buddy and shows the
        // expected text.
        bool labelled = false;
        for (QLabel* label : form.TabSheet5->findChildren<QLabel*>())
            labelled = labelled || (label->buddy() == e.edit && label->text() == e.label);
        EXPECT_TRUE(labelled);
        // Typing stops at the limit.
        e.edit->clear();
        // Five keys more than the limit must leave exactly limit characters, for example 25 keys
        // into EEngineName leave 20.
        QTest::keyClicks(e.edit, QString(e.limit + 5, 'x'));
        EXPECT_EQ(e.edit->text().size(), e.limit);
    }

    // STrkQty allows 1 to 16 tracks, TrNoDr 0 to 255 drives, and TrLen 0.1 to 255 with one decimal
    // and steps of 0.1, although it starts at the text "0".
    EXPECT_EQ(form.STrkQty->Text(), "1");
    EXPECT_EQ(form.STrkQty->MinValue, 1);
    EXPECT_EQ(form.STrkQty->MaxValue, 16);
    EXPECT_EQ(form.TrNoDr->Text(), "0");
    EXPECT_EQ(form.TrNoDr->MaxValue, 255);
    EXPECT_EQ(form.TrLen->text(), "0");
    EXPECT_EQ(form.TrLen->Accuracy, 1);
    EXPECT_EQ(form.TrLen->Increment, 0.1);
    EXPECT_EQ(form.TrLen->MinValue, 0.1);
    EXPECT_EQ(form.TrLen->MaxValue, 255);
    EXPECT_EQ(form.Label22->text(), "Length, km");
    // Both track lists start with only the item for track 1, which is selected, and neither can be
    // typed into.
    for (QComboBox* list : {form.CBTrack, form.CBLastSel}) {
        EXPECT_EQ(Items(list), TrackItems(1));
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_FALSE(list->isEditable());
    }
    EXPECT_EQ(Items(form.TrSurface), QStringList({"Tarmac", "Tarmac/Gravel", "Tarmac/Sand", "Tarmac/Grass",
                                                  "Tarmac/Snow", "Tarmac/Concrete", "Sand", "Sand/Gravel",
                                                  "Sand/Grass", "Gravel", "Grass", "Snow", "Concrete"}));
    EXPECT_EQ(Items(form.TrShape), QStringList({"Off The Road", "Flat", "Rolling", "Ondulating", "Hilly",
                                                "Mountainous", "Terrain"}));
    EXPECT_EQ(form.TrSurface->currentIndex(), 0);
    EXPECT_EQ(form.TrShape->currentIndex(), 0);
    const std::pair<QCheckBox*, QString> flags[] = {{form.TrRel, "Released"},
                                                    {form.TrMark, "User Marked"},
                                                    {form.TrStage, "Stage"},
                                                    {form.TrChk, "Checkpoints"},
                                                    {form.TrOffRd, "Off Road"}};
    for (const auto& [box, caption] : flags) {
        EXPECT_EQ(box->text(), caption);
        EXPECT_FALSE(box->isChecked());
    }
    EXPECT_EQ(form.Button24->text(), "Edit Release Notes ...");
    EXPECT_EQ(form.Button1->text(), "Save SCI ...");
    EXPECT_EQ(form.Button14->text(), "Load SCI ...");
    // TrackCount starts at 0 while STrkQty shows 1; TrackCountChanges shows that entering the
    // field sets it to the shown value.
    EXPECT_EQ(form.TrackCount, 0);
    EXPECT_EQ(form.ReleaseNotes, "");
}

// Text set by the program bypasses the 24-character typing limit. A 40-character name stays whole,
// Backspace takes it to 39, and typed "ab" is refused because 39 is still over the limit.
TEST(SceneryInfoTab, ProgramTextsKeepTheirFullLength) {
    TForm1 form;
    const QString longName(40, 'n');
    form.TrName->setText(longName);
    EXPECT_EQ(form.TrName->text(), longName);
    QTest::keyClick(form.TrName, Qt::Key_Backspace); // deleting is always allowed
    EXPECT_EQ(form.TrName->text().size(), 39);
    QTest::keyClicks(form.TrName, "ab");
    EXPECT_EQ(form.TrName->text().size(), 39);
}

TEST(SceneryInfoTab, SwitchingTracksStoresAndShowsRows) {
    ui::MessageRecorder boxes;
    TForm1 form;
    SetCount(form, 2);
    EXPECT_EQ(form.TrackCount, 2);
    EXPECT_EQ(Items(form.CBTrack), TrackItems(2));
    EXPECT_EQ(Items(form.CBLastSel), TrackItems(2));

    // Edits to track 1 before the first switch; nothing is in row 1 yet.
    EditTrack(form, "First", 7, "2.5", 3);
    form.TrRel->click();
    // The label's number is the shown length rounded half to even: 2.5 gives 2, 3.5 gives 4 and
    // 0.1 gives 0.
    EXPECT_EQ(form.Label22->text(), "Length, km (2)");
    // Picking index 1 stores the shown widgets into row 1 and makes CurTrack 2; CurTrack counts
    // from 1 while the combo index counts from 0.
    Choose(form.CBTrack, 1);
    EXPECT_EQ(form.CurTrack, 2);
    EXPECT_EQ(form.Tracks.TrackName[1], "First");
    EXPECT_EQ(form.Tracks.TrackDrives[1], 7);
    EXPECT_EQ(form.Tracks.TrackLength[1], 2.5);
    EXPECT_EQ(form.Tracks.TrackSurface[1], 3);
    EXPECT_TRUE(form.Tracks.TrackStage[1]);
    EXPECT_TRUE(form.Tracks.TrackReleased[1]);
    const ShownTrack empty = Shown(form);
    EXPECT_EQ(empty.name, "");
    EXPECT_EQ(empty.image, "");
    EXPECT_EQ(empty.drives, 0);
    // A row never filled shows the spin minimum 0.1 in place of its stored 0, with the label (0).
    EXPECT_EQ(empty.length, "0.1");
    EXPECT_EQ(empty.label, "Length, km (0)");
    EXPECT_EQ(empty.surface, 0);
    EXPECT_EQ(empty.landscape, 0);
    EXPECT_FALSE(empty.stage || empty.released || empty.marked || empty.checkpoints || empty.offRoad);
    EXPECT_EQ(form.Tracks.TrackLength[2], 0.0); // kept until the row is next stored
    EXPECT_TRUE(form.TrackEditReady);

    Choose(form.CBTrack, 0);
    const ShownTrack first = Shown(form);
    EXPECT_EQ(first.name, "First");
    EXPECT_EQ(first.drives, 7);
    EXPECT_EQ(first.length, "2.5");
    EXPECT_EQ(first.surface, 3);
    EXPECT_TRUE(first.stage && first.released);
    EXPECT_EQ(form.Tracks.TrackLength[2], 0.1); // the shown 0.1 was stored on leaving track 2

    // A length change alone reaches the row with the next switch.
    form.TrLen->setText("3.5");
    EXPECT_EQ(form.Label22->text(), "Length, km (4)");
    EXPECT_EQ(form.Tracks.TrackLength[1], 2.5);
    Choose(form.CBTrack, 1);
    EXPECT_EQ(form.Tracks.TrackLength[1], 3.5);

    // A change of the landscape stores the row and shows it again.
    form.TrName->setText("Second");
    form.TrLen->setText("9");
    // Choosing a landscape stores row 2, including the name and length not yet stored, then shows
    // it again, so "9" is reformatted as "9.0".
    Choose(form.TrShape, 5);
    EXPECT_EQ(form.Tracks.TrackLandscape[2], 5);
    EXPECT_EQ(form.Tracks.TrackLength[2], 9.0);
    EXPECT_EQ(Shown(form).name, "Second");
    EXPECT_EQ(Shown(form).length, "9.0");
    EXPECT_EQ(form.CurTrack, 2);
    // The credits run the sync step too.
    form.TrLen->setText("7.0");
    // Setting the TrLen text alone leaves the row at 9.0 until Edit10's change stores the shown
    // track.
    EXPECT_EQ(form.Tracks.TrackLength[2], 9.0);
    form.Edit10->setText("Me");
    EXPECT_EQ(form.Tracks.TrackLength[2], 7.0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(SceneryInfoTab, TrackCountChanges) {
    ui::MessageRecorder boxes;
    TForm1 form;
    // Track 3 is edited and then left, so its edits are stored in row 3 before the count changes.
    SetCount(form, 3);
    Choose(form.CBTrack, 2);
    EditTrack(form, "Third", 3, "3.0", 2);
    Choose(form.CBTrack, 0);

    // Down to 2 and back to 3: track 3 keeps its values.
    SetCount(form, 2);
    EXPECT_EQ(Items(form.CBTrack), TrackItems(2));
    SetCount(form, 3);
    EXPECT_EQ(Items(form.CBTrack), TrackItems(3));
    Choose(form.CBTrack, 2);
    EXPECT_EQ(Shown(form).name, "Third");
    EXPECT_EQ(Shown(form).surface, 2);

    // Lowering below the shown track stores its edits and shows the last remaining track.
    form.TrName->setText("Third!");
    form.TrLen->setText("4.5");
    // The third item disappears when the count drops to 1, so CBLastSel ends with index -1 and no
    // selection.
    form.CBLastSel->setCurrentIndex(2);
    SetCount(form, 1);
    EXPECT_EQ(form.Tracks.TrackName[3], "Third!");
    EXPECT_EQ(form.Tracks.TrackLength[3], 4.5);
    EXPECT_EQ(form.CBTrack->currentIndex(), 0);
    EXPECT_EQ(form.CurTrack, 1);
    EXPECT_EQ(form.CBLastSel->currentIndex(), -1);
    EXPECT_EQ(Shown(form).name, form.Tracks.TrackName[1]);

    // Entering the field without a change sets the count and leaves the lists.
    form.TrackCount = 0;
    // TrackCount was forced to 0, so TrackCount reading 1 afterwards shows that FocusIn reads the
    // field's value again.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(form.STrkQty->Edit(), &in);
    EXPECT_EQ(form.TrackCount, 1);
    EXPECT_EQ(Items(form.CBTrack), TrackItems(1));

    // Numbers being typed: the lists stay within the table, an empty text changes nothing, a number that is
    // no Byte is a range error; leaving the field clamps.
    struct Typed {
        QString text;
        int count, items;
    };
    // Each case is typed text, expected TrackCount and expected item count. 20 sets TrackCount to
    // 20 while the lists stop at 16, "" leaves both as they were, and 0 sets TrackCount to 0 but
    // the lists keep one item.
    for (const Typed& t : {Typed{"20", 20, 16}, Typed{"", 20, 16}, Typed{"0", 0, 1}, Typed{"5", 5, 5}}) {
        form.STrkQty->SetText(t.text);
        EXPECT_EQ(form.TrackCount, t.count) << t.text.toStdString();
        EXPECT_EQ(form.CBTrack->count(), t.items) << t.text.toStdString();
        EXPECT_EQ(form.CBLastSel->count(), t.items) << t.text.toStdString();
    }
    EXPECT_TRUE(boxes.Boxes().empty());
    // SetText alone already raises the V5 range box for 300; leaving the field with 300 then
    // clamps both the text and the count to 16.
    form.STrkQty->SetText("300");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "V5");
    EXPECT_EQ(boxes.Boxes()[0].text, vastrel::kRangeCheckError);
    SetCount(form, 300);
    EXPECT_EQ(form.STrkQty->Text(), "16");
    EXPECT_EQ(form.TrackCount, 16);
    EXPECT_EQ(form.CBTrack->count(), 16);
}

TEST(SceneryInfoTab, SaveWritesTheTabAndTheTable) {
    ui::DialogScript::Reset();
    ui::MessageRecorder boxes;
    TempDir dir;
    TForm1 form;
    form.EEngineName->setText("my_track");
    form.Edit10->setText("Author");
    SetCount(form, 2);
    EditTrack(form, "One", 4, "2.5", 12);
    form.TrOffRd->click();
    Choose(form.CBTrack, 1);
    EditTrack(form, "Two", 0, "12.5", 0);
    form.TrImage->setText("Track\\tr02.tga");
    form.TrLen->setText("13.5"); // not yet stored: the save stores the shown track first
    // CBLastSel's index 1 is what the expected scenery writes as LastSelect.
    form.CBLastSel->setCurrentIndex(1);
    form.ReleaseNotes = "a\r\nb";

    const std::string file = SavedFile(form, dir);
    // The last dialog shown is the save dialog; its filter uses the "description|pattern" form,
    // and it opens in SK-EditTracks under AppDir.
    const auto& shown = ui::DialogScript::Shown().back();
    EXPECT_TRUE(shown.save);
    EXPECT_EQ(shown.Filter, "Scenery Info Files (*.sci)|*.sci");
    EXPECT_EQ(shown.DefaultExt, "sci");
    EXPECT_EQ(shown.InitialDir, form.AppDir + "/SK-EditTracks/");
    EXPECT_EQ(shown.FileName, "EditTrack.sci");

    // The expected file starts from InitialSciScenery and overrides only the values this test
    // changed.
    vastrel::SciScenery s = testing_support::InitialSciScenery();
    s.EngineName = "my_track";
    s.LastSelect = 1;
    s.Author = "Author";
    vastrel::TrackTable t;
    t.TrackName[1] = "One";
    t.TrackName[2] = "Two";
    // Track 1 keeps the image text the tab starts with, since only track 2's image was edited.
    t.TrackImage[1] = "Track\\tr01.tga";
    t.TrackImage[2] = "Track\\tr02.tga";
    t.TrackDrives[1] = 4;
    t.TrackLength[1] = 2.5;
    t.TrackLength[2] = 13.5;
    t.TrackSurface[1] = 12;
    // Stage is set for both tracks because EditTrack clicks TrStage once on each; track 2's drives
    // and surface stay 0 as passed.
    t.TrackStage[1] = t.TrackStage[2] = t.TrackOffRoad[1] = true;
    // BuildSci gets a track count of 2 and the notes with their CRLF unchanged.
    EXPECT_EQ(file, vastrel::BuildSci(s, t, 2, "a\r\nb"));
    // The engine name is written in upper case: "my_track" appears as MY_TRACK.
    EXPECT_NE(file.find("MY_TRACK"), std::string::npos);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(SceneryInfoTab, SaveRefusesSilently) {
    ui::DialogScript::Reset();
    ui::MessageRecorder boxes;
    TempDir dir;
    struct Case {
        const char* what;
        std::function<void(TForm1&)> spoil;
    };
    // Each case empties one required field or leaves one condition unmet. The save must then
    // return before any file dialog appears, with no box and no file.
    const Case cases[] = {
        {"engine name", [](TForm1& f) { f.EEngineName->clear(); }},
        {"scenery image", [](TForm1& f) { f.EBG->clear(); }},
        {"scenery name", [](TForm1& f) { f.EName->clear(); }},
        {"overlay", [](TForm1& f) { f.EOL->clear(); }},
        {"flag", [](TForm1& f) { f.EFL->clear(); }},
        {"load image", [](TForm1& f) { f.ELD->clear(); }},
        {"track name", [](TForm1& f) { f.TrName->clear(); }},
        {"track image", [](TForm1& f) { f.TrImage->clear(); }},
        {"length never set", [](TForm1&) {}},
        {"second track never shown", [](TForm1& f) { SetCount(f, 2); }},
    };
    // A new form for each case keeps one case's spoiled field from affecting the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TForm1 form;
        // Every case but one gives a valid length first, so the spoiled value is the only reason
        // to refuse.
        if (std::string(c.what) != "length never set") form.TrLen->setText("1.0");
        c.spoil(form);
        // Resetting inside the loop makes Shown() report only this case's click.
        ui::DialogScript::Reset();
        ui::DialogScript::Answer(dir.File("x.sci"));
        form.Button1->click();
        EXPECT_TRUE(ui::DialogScript::Shown().empty());
        EXPECT_FALSE(vastrel::FileExists(dir.File("x.sci")));
    }
    EXPECT_TRUE(boxes.Boxes().empty());
    // Reset again so that no queued answer carries over into later tests.
    ui::DialogScript::Reset();
}

TEST(SceneryInfoTab, LoadAppliesTheFile) {
    ui::DialogScript::Reset();
    ui::MessageRecorder boxes;
    TempDir dir;
    TForm1 form;
    // Entries are given in file order; the s suffix keeps embedded NUL bytes in the values.
    std::vector<std::string> scenery = {SciEntry("Index", ""),
                                        SciEntry("EngineName", "ad\0d"s),
                                        SciEntry("SceneryBGr", "bg"),
                                        SciEntry("LastSelect", "\x02\0"s),
                                        SciEntry("NameTextID", std::string(30, 'N')),
                                        SciEntry("SceneryOla", "ol"),
                                        SciEntry("SceneryFla", "fl"),
                                        SciEntry("TrackSight", "\x03\0"s),
                                        SciEntry("LoadBitmap", "ld")};
    std::vector<std::string> tracks(3, SciEntry("x", ""));
    tracks.push_back(SciEntry("TrackName", "A\0\0"s + std::string(30, 'C')));
    tracks.push_back(SciEntry("FlagStage", "\x02\x01\x01"s));
    tracks.push_back(SciEntry("x", ""));
    tracks.push_back(SciEntry("x", ""));
    tracks.push_back(SciEntry("NoDrives", "\x05\0\0\x01\x07\0"s));
    tracks.push_back(SciEntry("Order", ""));
    tracks.push_back(SciEntry("kmDistance", "\0\0\x20\x40\0\0\0\0\0\0\x80\x3f"s));
    tracks.push_back(SciEntry("kmDistInte", ""));
    tracks.push_back(SciEntry("FlagCheckp", ""));
    tracks.push_back(SciEntry("TrackMaps", "m1\0m2\0m3"s));
    tracks.push_back(SciEntry("Strasse", "\0\x0d\x02"s));
    tracks.push_back(SciEntry("Gelaende", "\x07\x01\x01"s));
    WriteFile(dir.File("in.sci"),
              SciFileBytes(scenery, tracks,
                           {SciEntry("A", "au\0th"s), SciEntry("C", "co"), SciEntry("M", "x\0y"s)}, 9));

    ui::DialogScript::Answer(dir.File("in.sci"));
    form.Button14->click();
    const auto& shown = ui::DialogScript::Shown().back();
    EXPECT_FALSE(shown.save);
    EXPECT_EQ(shown.Filter, "Scenery Info Files (*.sci)|*.sci|All Files (*.*)|*.*");
    EXPECT_EQ(shown.InitialDir, ".\\");
    EXPECT_TRUE(boxes.Boxes().empty());

    // An embedded NUL is dropped from these fields, so "ad\0d" shows as ADD after upper-casing and
    // "au\0th" as auth, while the release notes keep their NUL.
    EXPECT_EQ(form.EEngineName->text(), "ADD");
    EXPECT_EQ(form.EBG->text(), "bg");
    EXPECT_EQ(form.EName->text(), QString(30, 'N')); // longer than the edit lets the user type
    EXPECT_EQ(form.EOL->text(), "ol");
    EXPECT_EQ(form.EFL->text(), "fl");
    EXPECT_EQ(form.ELD->text(), "ld");
    EXPECT_EQ(form.Edit10->text(), "auth");
    EXPECT_EQ(form.Edit11->text(), "co");
    EXPECT_EQ(form.ReleaseNotes, "x\0y"s);
    // The track count comes from the file, and its LastSelect value selects the third of the three
    // items.
    EXPECT_EQ(form.STrkQty->Text(), "3");
    EXPECT_EQ(form.TrackCount, 3);
    EXPECT_EQ(Items(form.CBTrack), TrackItems(3));
    EXPECT_EQ(Items(form.CBLastSel), TrackItems(3));
    EXPECT_EQ(form.CBLastSel->currentIndex(), 2);
    EXPECT_TRUE(form.TrackEditReady);
    EXPECT_EQ(form.CurTrack, 1);

    // Row 1 is shown; a flag byte of 2 is clear; the stored length 0 shows as 0.1 and stays 0 in the row.
    ShownTrack one = Shown(form);
    EXPECT_EQ(one.name, "A");
    EXPECT_EQ(one.image, "m1");
    EXPECT_EQ(one.drives, 5);
    EXPECT_EQ(one.length, "2.5");
    EXPECT_EQ(one.label, "Length, km (2)");
    // -1 means TrSurface has no current item for row 1's stored surface.
    EXPECT_EQ(one.surface, -1);
    EXPECT_EQ(one.landscape, 6);
    EXPECT_FALSE(one.stage);
    Choose(form.CBTrack, 1);
    ShownTrack two = Shown(form);
    EXPECT_EQ(two.name, " ");
    EXPECT_EQ(two.drives, 255); // 256 in the row, shown clamped
    EXPECT_EQ(form.Tracks.TrackDrives[2], 256);
    EXPECT_EQ(two.length, "0.1");
    EXPECT_EQ(two.surface, 12);
    EXPECT_TRUE(two.stage);
    Choose(form.CBTrack, 2);
    EXPECT_EQ(Shown(form).name, std::string(30, 'C'));
    // The 30-character name reaches both the row and the edit whole, because text set by the
    // program is not cut to the typing limit.
    EXPECT_EQ(form.Tracks.TrackName[3], std::string(30, 'C'));
}

TEST(SceneryInfoTab, LoadWithFewerTracksThanTheShownOne) {
    ui::DialogScript::Reset();
    ui::MessageRecorder boxes;
    TempDir dir;
    TForm1 form;
    // Track 3 is shown when a file with only two tracks is loaded, so the view must move to the
    // last remaining track.
    SetCount(form, 3);
    Choose(form.CBTrack, 2);
    vastrel::SciScenery s;
    s.EngineName = s.SceneryImage = s.SceneryName = s.OverlayImage = s.FlagImage = s.LoadImage = "x";
    vastrel::TrackTable t;
    t.TrackName[1] = "one";
    t.TrackName[2] = "two";
    // Only the six scenery texts are set to "x"; the tracks have names only.
    WriteFile(dir.File("two.sci"), vastrel::BuildSci(s, t, 2, ""));
    ui::DialogScript::Answer(dir.File("two.sci"));
    form.Button14->click();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(Items(form.CBTrack), TrackItems(2));
    EXPECT_EQ(form.CBTrack->currentIndex(), 1);
    EXPECT_EQ(form.CurTrack, 2);
    EXPECT_EQ(Shown(form).name, "two");
    EXPECT_TRUE(form.TrackEditReady);
}

TEST(SceneryInfoTab, LoadThatDoesNotComplete) {
    ui::DialogScript::Reset();
    ui::MessageRecorder boxes;
    TempDir dir;
    TForm1 form;
    form.TrLen->setText("5.0");

    // Cancel, and a wrong magic: nothing changes, sync stays on.
    WriteFile(dir.File("bad.sci"), "SKTRKV2\x03"s + std::string(12, '\0'));
    // Cancel makes the next dialog return no file. Neither the cancelled load nor the bad-magic
    // load changes any field or TrackEditReady.
    ui::DialogScript::Cancel();
    form.Button14->click();
    ui::DialogScript::Answer(dir.File("bad.sci"));
    form.Button14->click();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(form.TrackEditReady);
    EXPECT_EQ(form.TrLen->text(), "5.0");
    EXPECT_EQ(form.EEngineName->text(), "ADD_ON");

    // Saving after a cancelled load still stores the shown track.
    form.TrName->setText("Kept");
    const std::string saved = SavedFile(form, dir);
    EXPECT_EQ(form.Tracks.TrackName[1], "Kept");
    EXPECT_EQ(form.Tracks.TrackLength[1], 5.0);
    EXPECT_NE(saved.find("Kept"), std::string::npos);

    // A file cut short inside the track block: the error box, the scenery values and rows read so far stay,
    // the shown track shows its row and edits are stored again.
    const std::string full =
        SciFileBytes({SciEntry("Index", ""), SciEntry("EngineName", "cut")},
                     {SciEntry("Index", ""), SciEntry("SceneryID", ""), SciEntry("TrackNo", "\x01\0"s),
                      SciEntry("TrackName", "Cut"), SciEntry("FlagStage", "\x01")},
                     {});
    WriteFile(dir.File("cut.sci"), full.substr(0, full.size() - 8));
    ui::DialogScript::Answer(dir.File("cut.sci"));
    form.Button14->click();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "V5");
    EXPECT_EQ(boxes.Boxes()[0].text, vastrel::kReadBeyondEof);
    EXPECT_EQ(form.EEngineName->text(), "CUT");
    EXPECT_EQ(form.TrName->text(), "Cut");
    EXPECT_TRUE(form.TrackEditReady);
    // A name edit reaches row 1 at once, showing that edits are stored again after the failed
    // load.
    form.TrName->setText("Edited");
    EXPECT_EQ(form.Tracks.TrackName[1], "Edited");

    // A file that cannot be read at all.
    boxes.Clear();
    // Clear removed the earlier box, so this load must add exactly one.
    ui::DialogScript::Answer(dir.File("missing.sci"));
    form.Button14->click();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "V5");
    EXPECT_TRUE(form.TrackEditReady);
    EXPECT_EQ(form.TrName->text(), "Edited");
}

TEST(SceneryInfoTab, SavedFileLoadsBack) {
    ui::DialogScript::Reset();
    ui::MessageRecorder boxes;
    TempDir dir;
    TForm1 saver;
    SetCount(saver, 2);
    EditTrack(saver, "One", 4, "2.5", 12);
    Choose(saver.CBTrack, 1);
    // 200 is within TrLen's maximum of 255, so it is stored without clamping.
    EditTrack(saver, "Two", 9, "200", 5);
    saver.TrImage->setText("two.tga");
    saver.ReleaseNotes = "notes";
    SavedFile(saver, dir);

    TForm1 loader;
    ui::DialogScript::Answer(dir.File("out.sci"));
    loader.Button14->click();
    EXPECT_TRUE(boxes.Boxes().empty());
    // Rows 1 and 2 must match field by field after the round trip.
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(loader.Tracks.TrackName[i], saver.Tracks.TrackName[i]);
        EXPECT_EQ(loader.Tracks.TrackDrives[i], saver.Tracks.TrackDrives[i]);
        EXPECT_EQ(loader.Tracks.TrackLength[i], saver.Tracks.TrackLength[i]);
        EXPECT_EQ(loader.Tracks.TrackSurface[i], saver.Tracks.TrackSurface[i]);
        EXPECT_EQ(loader.Tracks.TrackStage[i], saver.Tracks.TrackStage[i]);
    }
    EXPECT_EQ(loader.ReleaseNotes, "notes");
    // CBLastSel comes back at index 0 because the saving form never changed it.
    EXPECT_EQ(loader.CBLastSel->currentIndex(), 0);
}

TEST(ReleaseNotes, EditDoneAndClose) {
    ui::DialogScript::Reset();
    ui::MessageRecorder boxes;
    TempDir dir;
    TForm1 form;
    // TForm2 is built on form.ReleaseNotes and set as Form2, so Button24 opens this instance.
    TForm2 notes(form.ReleaseNotes);
    form.Form2 = &notes;
    EXPECT_EQ(notes.windowTitle(), "Release Notes");
    EXPECT_EQ(notes.size(), QSize(532, 413));
    EXPECT_EQ(notes.minimumSize(), notes.maximumSize());
    EXPECT_EQ(notes.Memo1->geometry(), QRect(4, 4, 525, 377));
    EXPECT_EQ(notes.Button1->geometry(), QRect(232, 384, 75, 25));
    EXPECT_EQ(notes.Button1->text(), "Done");
    // The memo holds the text "Memo1" until the window is first opened, and opening fills it from
    // the still empty ReleaseNotes.
    EXPECT_EQ(notes.Memo1->toPlainText(), "Memo1");
    EXPECT_FALSE(notes.isVisible());

    form.Button24->click();
    EXPECT_TRUE(notes.isVisible());
    EXPECT_EQ(notes.Memo1->toPlainText(), "");
    notes.Memo1->setPlainText("first line\nsecond line");
    notes.Button1->click();
    EXPECT_FALSE(notes.isVisible());
    // Done stores the memo with each line break written as CRLF.
    EXPECT_EQ(form.ReleaseNotes, "first line\r\nsecond line");

    // Closing by the close box drops the edits; the next opening shows the stored notes.
    form.Button24->click();
    EXPECT_EQ(notes.Memo1->toPlainText(), "first line\nsecond line");
    notes.Memo1->setPlainText("dropped");
    notes.close();
    EXPECT_FALSE(notes.isVisible());
    EXPECT_EQ(form.ReleaseNotes, "first line\r\nsecond line");
    form.Button24->click();
    EXPECT_EQ(notes.Memo1->toPlainText(), "first line\nsecond line");
    // A click while the window is open refills the memo too.
    notes.Memo1->setPlainText("dropped again");
    form.Button24->click();
    EXPECT_EQ(notes.Memo1->toPlainText(), "first line\nsecond line");
    notes.Button1->click();

    // The saved file carries the notes as stored by "Done".
    form.TrLen->setText("1.0");
    const std::string file = SavedFile(form, dir);
    // The last 35 bytes are the 10-character Misc. tag, two bytes and the 23 characters of the
    // stored notes: 10 + 2 + 23 = 35.
    EXPECT_EQ(file.substr(file.size() - 35), "Misc.     \0\x17"s + "first line\r\nsecond line");
}

// A load while the notes window is open shows the file's notes there: "Done" then stores them, not the notes
// the window showed before the load, and a save writes the file as it was loaded.
TEST(ReleaseNotes, ALoadShowsTheFileNotesInTheOpenWindow) {
    ui::DialogScript::Reset();
    ui::MessageRecorder boxes;
    TempDir dir;
    TForm1 form;
    TForm2 notes(form.ReleaseNotes);
    form.Form2 = &notes;
    // mouseClick sends real mouse events to the buttons instead of calling click().
    QTest::mouseClick(form.Button24, Qt::LeftButton);
    ASSERT_TRUE(notes.isVisible());
    notes.Memo1->setPlainText("before the load");
    QTest::mouseClick(notes.Button1, Qt::LeftButton);
    const struct {
        const char* name;
        std::string fileNotes;
        QString shown;
    } cases[] = {
        {"notes of two lines", "loaded\r\nnotes", "loaded\nnotes"},
        {"no notes", "", ""},
    };
    // The empty case checks that a load with no notes also replaces the text the open window
    // showed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(form.Button24, Qt::LeftButton);
        ASSERT_TRUE(notes.isVisible());
        vastrel::TrackTable tracks;
        tracks.TrackName[1] = "Loaded";
        tracks.TrackImage[1] = "Track\\tr01.tga";
        tracks.TrackLength[1] = 2.5;
        WriteFile(dir.File("in.sci"),
                  vastrel::BuildSci(testing_support::InitialSciScenery(), tracks, 1, c.fileNotes));
        ui::DialogScript::Answer(dir.File("in.sci"));
        QTest::mouseClick(form.Button14, Qt::LeftButton);
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(form.ReleaseNotes, c.fileNotes);
        EXPECT_EQ(notes.Memo1->toPlainText(), c.shown);
        QTest::mouseClick(notes.Button1, Qt::LeftButton);
        EXPECT_EQ(form.ReleaseNotes, c.fileNotes);
        EXPECT_EQ(SavedFile(form, dir), ReadFile(dir.File("in.sci")));
    }
}

TEST(About, ShowsTitleAndVersion) {
    ui::MessageRecorder boxes;
    TForm1 form;
    form.BAbout->click();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "About");
    EXPECT_EQ(boxes.Boxes()[0].icon, ui::Icon::Information);
    const std::string& text = boxes.Boxes()[0].text;
    // Only the total of 34 characters and the last 17 are checked, so the opening title text is
    // covered only by its length.
    EXPECT_EQ(text.size(), 34u);
    EXPECT_EQ(text.substr(text.size() - 17), "\n\r\n\rVersion 0.5.5");
}

} // namespace
