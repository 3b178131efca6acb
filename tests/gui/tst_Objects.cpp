/*
 * Drives the Objects tab of the main form as a user would and checks what it shows and writes.
 * Each test builds a fresh TForm1, answers its file dialogs by queuing paths or cancellations in
 * ui::DialogScript (or by typing into real dialogs through FileDialogDriver), and catches message
 * boxes in a MessageRecorder. Rows of a locations or types text file enter form.QadHeader and
 * form.Objects through Button12, Button13 or the batch loaders. They come out in three places:
 * ListBox3 has one line per name with its type in brackets, ListBox4 lists the selected name's
 * placements, and RadioGroup2 checks that name's type. Button16 writes the types back out.
 */
#include "app/SK_VastrelForm1.h"
#include "common/SK_VastrelSupport.h"
#include "gui/ListItems.h"
#include "gui/RealFileDialog.h"
#include "support/Fixtures.h"
#include "ui/Dialogs.h"
#include "ui/ListBox.h"
#include "ui/MessageBoxes.h"
#include "ui/RadioGroup.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Picks a name the way the user does: the click shows it even when it was selected already.
void ClickName(TForm1& form, int row) {
    ClickRow(form.ListBox3, row);
}

TEST(ObjectsTab, Components) {
    TForm1 form;
    // The Objects tab is page index 3 of PageControl2, and every control checked below must sit
    // inside it.
    EXPECT_EQ(form.PageControl2->widget(3), form.TabSheet13);
    for (QWidget* w : std::initializer_list<QWidget*>{
             form.Label44, form.ListBox3, form.RadioGroup2, form.Label55, form.ListBox4, form.Button12,
             form.Button13, form.Button6, form.Button16, form.GroupBox6})
        EXPECT_TRUE(form.TabSheet13->isAncestorOf(w)) << w->objectName().toStdString();
    EXPECT_EQ(form.Label44->text(), "ID. Object name (type)");
    EXPECT_EQ(form.Label55->text(), "The Objects List");
    EXPECT_EQ(form.RadioGroup2->Caption(), " Object Type  ");
    EXPECT_EQ(form.RadioGroup2->Items(),
              QStringList({"Solid/Animated", "1. ?", "2. ?", "Sprite", "4. ?", "5. ?"}));
    EXPECT_EQ(form.RadioGroup2->Columns(), 2);
    EXPECT_EQ(form.Button12->text(), "Load Object Locations ...");
    EXPECT_EQ(form.Button13->text(), "Load Object Types ...");
    EXPECT_EQ(form.Button16->text(), "Save Object Types ...");
    EXPECT_EQ(form.Button6->text(), "Save Object Locations ...");
    EXPECT_FALSE(form.Button6->isEnabled());

    EXPECT_EQ(form.GroupBox6->title(), " Special object names  ");
    auto notes = form.GroupBox6->findChildren<QLabel*>();
    // The notes are compared in their on-screen order, top to bottom by y, not in the order
    // findChildren returns them.
    std::sort(notes.begin(), notes.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    QStringList texts;
    for (QLabel* note : notes)
        texts << note->text();
    EXPECT_EQ(
        texts,
        QStringList({"Kiste1/Kiste2 - smackable roadsigns", "Bake1/Bake2 - smackable boards",
                     "Car1-Car8 - smackable civil cars", "Flug1_anim - ordinary (?) airplane",
                     "Flugz1-Flugz4 - ordinary (?) airplanes", "Gland1/Gland2 - smackable civil SUVs",
                     "Heli - ordinary (?) helicopter", "Hfass - smackable barrel", "Pylon - smackable pylon",
                     "Trackvan - smackable van with the sign", "Van1 - smackable van without the sign"}));
}

TEST(ObjectsTab, ListsAndTypes) {
    ui::DialogScript::Reset();
    ui::MessageRecorder boxes;
    TempDir dir;
    const std::string locations = dir.File("Sprites.txt");
    const std::string types = dir.File("Types.txt");
    // Heli has no coordinates, so it is a name without a placement. Both Pylon rows become
    // placements, even the one with fewer fields. That gives two list lines and ObjPlaceCount 2.
    WriteFile(locations, vastrel::ObjLocHeader + "\r\nHeli\r\nPylon\t10\t0\t5\t0\t1\r\nPylon\t1\t0\t0\r\n");
    WriteFile(types, "Pylon\t7\r\n");
    TForm1 form;

    // A cancelled dialog loads nothing: the name count and the list both stay at zero.
    ui::DialogScript::Cancel();
    form.Button12->click();
    EXPECT_EQ(form.QadHeader.ObjNameCount(), 0);
    EXPECT_EQ(form.ListBox3->count(), 0);

    ui::DialogScript::Answer(locations);
    form.Button12->click();
    // Shown() records every dialog opened; back() is the one this click opened.
    const auto& shown = ui::DialogScript::Shown().back();
    EXPECT_EQ(shown.Filter, "Object Locations (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(shown.InitialDir, ".\\");
    EXPECT_EQ(Items(form.ListBox3), QStringList({"0. Heli (0)", "1. Pylon (0)"}));
    EXPECT_EQ(form.QadHeader.ObjPlaceCount(), 2);

    ClickName(form, 1);
    EXPECT_EQ(Items(form.ListBox4), QStringList({"1.Pylon", "2.Pylon"}));
    EXPECT_EQ(form.RadioGroup2->ItemIndex(), 0);

    // Types are stored one slot past the list row. Pylon is row 1, so the pick lands in
    // ObjType[2], and its list line then reads "(3)".
    form.RadioGroup2->Button(3)->click(); // the user picks "Sprite"
    EXPECT_EQ(form.Objects.ObjType[2], 3);
    EXPECT_EQ(Items(form.ListBox3), QStringList({"0. Heli (0)", "1. Pylon (3)"}));
    EXPECT_EQ(form.ListBox3->ItemIndex(), 1); // the refill keeps the selection

    // Heli has no placements, so ListBox4 empties, and its stored type 0 checks "Solid/Animated".
    ClickName(form, 0);
    EXPECT_EQ(Items(form.ListBox4), QStringList());
    EXPECT_EQ(form.RadioGroup2->ItemIndex(), 0);

    // A type without an item shows none and stays stored.
    ui::DialogScript::Answer(types);
    // The types file gives Pylon type 7, beyond the six buttons numbered 0 to 5.
    form.Button13->click();
    EXPECT_EQ(ui::DialogScript::Shown().back().Filter, "Object Types (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(Items(form.ListBox3), QStringList({"0. Heli (0)", "1. Pylon (7)"}));
    ClickName(form, 1);
    // No button stands for 7, so ItemIndex is -1 and nothing is checked. Showing the name does not
    // overwrite the stored 7.
    EXPECT_EQ(form.RadioGroup2->ItemIndex(), -1);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(form.RadioGroup2->Button(i)->isChecked());
    EXPECT_EQ(form.Objects.ObjType[2], 7);
    EXPECT_EQ(Items(form.ListBox3), QStringList({"0. Heli (0)", "1. Pylon (7)"}));

    // A load that fails keeps the rows it took, and the lists show them: the selected line has gone, so
    // neither a type nor placements are shown.
    WriteFile(locations, "Van\t1\r\n\r\n");
    // The blank second row stops the load with a Range check error after Van was already taken.
    // The count is 1, and row 1, selected before, no longer exists, so ItemIndex falls to -1.
    ui::DialogScript::Answer(locations);
    form.Button12->click();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "V5");
    EXPECT_EQ(boxes.Boxes()[0].text, "Range check error");
    EXPECT_EQ(form.QadHeader.ObjNameCount(), 1);
    EXPECT_EQ(Items(form.ListBox3), QStringList({"0. Van (0)"}));
    EXPECT_EQ(form.ListBox3->ItemIndex(), -1);
    EXPECT_EQ(Items(form.ListBox4), QStringList());
    EXPECT_EQ(form.RadioGroup2->ItemIndex(), -1);
}

TEST(ObjectsTab, KeysShowNamesAndTheFocusItemIsNoSelection) {
    TempDir dir;
    // Van appears twice, so the four rows give three names, and Van's two rows become its
    // placements "1.Van" and "2.Van".
    WriteFile(dir.File("loc.txt"), "Pylon\t1\r\nHeli\t0\t0\t0\r\nVan\t2\r\nVan\t3\r\n");
    TForm1 form;
    // The batch path is BatchDir followed by BatchFile[5]. With form.ExecBatch as sender,
    // LoadObjects reads that file without opening a dialog.
    form.BatchDir = dir.Path() + "/";
    form.BatchFile[5] = "loc.txt";
    form.LoadObjects(form.ExecBatch);

    // Tabbing in puts the focus on row 0 without selecting it. Clicking Sprite therefore leaves
    // ObjType[1], row 0's slot, at 0.
    TabInto(form.ListBox3);
    ASSERT_EQ(form.ListBox3->currentRow(), 0);
    form.RadioGroup2->Button(3)->click(); // no name selected: nothing stored
    EXPECT_EQ(form.Objects.ObjType[1], 0);
    EXPECT_EQ(Items(form.ListBox3), QStringList({"0. Pylon (0)", "1. Heli (0)", "2. Van (0)"}));
    EXPECT_EQ(Items(form.ListBox4), QStringList());

    // End selects Van (row 2) and shows its placements. Up then moves to Heli, whose click stores
    // 3 in ObjType[2].
    QTest::keyClick(form.ListBox3, Qt::Key_End);
    EXPECT_EQ(Items(form.ListBox4), QStringList({"1.Van", "2.Van"}));
    EXPECT_EQ(form.RadioGroup2->ItemIndex(), 0);
    QTest::keyClick(form.ListBox3, Qt::Key_Up);
    EXPECT_EQ(Items(form.ListBox4), QStringList());
    form.RadioGroup2->Button(3)->click();
    EXPECT_EQ(form.Objects.ObjType[2], 3);
    EXPECT_EQ(Items(form.ListBox3), QStringList({"0. Pylon (0)", "1. Heli (3)", "2. Van (0)"}));
    EXPECT_EQ(form.ListBox3->ItemIndex(), 1);
}

TEST(ObjectsTab, BatchSenderAndSave) {
    ui::DialogScript::Reset();
    ui::MessageRecorder boxes;
    TempDir dir;
    WriteFile(dir.File("loc.txt"), "Pylon\t1\r\nHeli\t0\t0\t0\r\nVan\t2\r\n");
    WriteFile(dir.File("types.txt"), "Heli\t3\r\n");
    TForm1 form;
    form.BatchDir = dir.Path() + "/";
    form.BatchFile[5] = "loc.txt";
    form.BatchFile[6] = "types.txt";
    // Both batch loads open no dialog, but the types path is left in OpenDialog1.FileName.
    form.LoadObjects(form.ExecBatch);
    form.LoadSpriteTypes(form.ExecBatch);
    EXPECT_TRUE(ui::DialogScript::Shown().empty());
    EXPECT_EQ(form.OpenDialog1.FileName, dir.File("types.txt")); // the batch name stays in the dialog
    EXPECT_EQ(Items(form.ListBox3), QStringList({"0. Pylon (0)", "1. Heli (3)", "2. Van (0)"}));

    // A cancelled save still shows which options the dialog was opened with.
    ui::DialogScript::Cancel();
    form.Button16->click();
    const auto& shown = ui::DialogScript::Shown().back();
    EXPECT_TRUE(shown.save);
    EXPECT_EQ(shown.Filter, "Object Types Assignments (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(shown.DefaultExt, "txt");
    EXPECT_EQ(shown.InitialDir, ".\\");
    EXPECT_EQ(shown.FileName, "ObjectTypes.txt");

    ui::DialogScript::Answer(dir.File("out.txt"));
    form.Button16->click();
    // The file holds the header, then one name-tab-type row per list line in list order, each
    // ended by CRLF.
    EXPECT_EQ(ReadFile(dir.File("out.txt")),
              vastrel::ObjTypeHeader + "\r\nPylon\t0\r\nHeli\t3\r\nVan\t0\r\n");
    EXPECT_TRUE(boxes.Boxes().empty());
}

// After a load the type and the placements shown are those of the selected name as the tables now hold
// them: the author can set the type the window shows, and the saved file holds it.
TEST(ObjectsTab, LoadsShowTheSelectedNameAndItsTypeCanBeSet) {
    // A load run with one name selected: which button loads which file, and what the list,
    // RadioGroup2, ListBox4 and the saved types file must show afterwards.
    struct Case {
        const char* what;
        int row;              // the selected line before the load
        QPushButton* TForm1::*load;
        std::string table;    // the file loaded
        QString line;         // the selected line after the load
        int type;             // the type shown
        QStringList placements;
        std::string saved;    // the row saved after the user picks "Solid/Animated"
    };
    // For types, Pylon's row gains type 1 from its first number. For locations, the names are
    // replaced, but type 3 stays in the slot of row 2, which is now Bake1, with its three
    // placements.
    const Case cases[] = {
        {"types", 0, &TForm1::Button13, "Pylon\t1\t2\r\n", "0. Pylon (1)", 1, {"1.Pylon"}, "Pylon\t0"},
        {"locations", 2, &TForm1::Button12,
         "Van\t1\t0\t1\r\nKiste1\t1\t0\t2\r\nBake1\t1\t0\t1\r\nBake1\t2\t0\t2\r\nBake1\t3\t0\t3\r\n",
         "2. Bake1 (3)", 3, {"1.Bake1", "2.Bake1", "3.Bake1"}, "Bake1\t0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::MessageRecorder boxes;
        TempDir dir;
        CurrentFolder here(dir.Path());
        WriteFile(dir.File("loc.txt"), "Pylon\t1\t0\t1\r\nHeli\r\nTree\t5\t0\t5\r\n");
        WriteFile(dir.File("types.txt"), "Tree\t3\r\n");
        // The non-Latin file names take the dialog and the file reads and writes through paths
        // outside ASCII.
        WriteFile(dir.File("таблица.txt"), c.table);
        TForm1 form;
        // Each Type call fills in the next real file dialog, which the mouse click after it opens.
        FileDialogDriver driver;
        driver.Type("loc.txt");
        QTest::mouseClick(form.Button12, Qt::LeftButton);
        driver.Type("types.txt");
        QTest::mouseClick(form.Button13, Qt::LeftButton);
        ASSERT_EQ(Items(form.ListBox3), QStringList({"0. Pylon (0)", "1. Heli (0)", "2. Tree (3)"}));
        ClickName(form, c.row);

        driver.Type("таблица.txt");
        QTest::mouseClick(form.*c.load, Qt::LeftButton);
        EXPECT_EQ(form.ListBox3->item(c.row)->text(), c.line);
        EXPECT_EQ(form.ListBox3->ItemIndex(), c.row);
        EXPECT_EQ(form.RadioGroup2->ItemIndex(), c.type);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(form.RadioGroup2->Button(i)->isChecked(), i == c.type) << i;
        EXPECT_EQ(Items(form.ListBox4), c.placements);

        QRadioButton* solid = form.RadioGroup2->Button(0);
        // The click lands near the left edge, at half height, on the button's indicator.
        QTest::mouseClick(solid, Qt::LeftButton, Qt::NoModifier, QPoint(8, solid->height() / 2));
        driver.Type("типы.txt");
        QTest::mouseClick(form.Button16, Qt::LeftButton);
        const std::string saved = ReadFile(dir.File("типы.txt"));
        // The row is searched between CRLFs, so "Pylon\t0" cannot match the start of a longer row.
        EXPECT_NE(saved.find("\r\n" + c.saved + "\r\n"), std::string::npos) << saved;
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

} // namespace
