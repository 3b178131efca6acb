// The sub-tab "4. Set Objects": object names with their types, the placements of the selected name, and the
// Object Locations and Object Types tables.
#include "app/SK_VastrelForm1.h"

#include "app/Form1Common.h"

#include "common/FileIO.h"
#include "model/ObjectTables.h"
#include "ui/Guard.h"
#include "ui/ListBox.h"
#include "ui/RadioGroup.h"
#include "ui/Text.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using form1::ChooseTable;
using form1::Fill;
using form1::Place;

namespace {

// The index of an entry is the type stored in Objects.ObjType. With two columns, these six show as
// three rows.
const char* const kObjectTypes[] = {"Solid/Animated", "1. ?", "2. ?", "Sprite", "4. ?", "5. ?"};

// Shown only as fixed labels inside GroupBox6; nothing reads them.
const char* const kSpecialNames[] = {
    "Kiste1/Kiste2 - smackable roadsigns",
    "Bake1/Bake2 - smackable boards",
    "Car1-Car8 - smackable civil cars",
    "Flug1_anim - ordinary (?) airplane",
    "Flugz1-Flugz4 - ordinary (?) airplanes",
    "Gland1/Gland2 - smackable civil SUVs",
    "Heli - ordinary (?) helicopter",
    "Hfass - smackable barrel",
    "Pylon - smackable pylon",
    "Trackvan - smackable van with the sign",
    "Van1 - smackable van without the sign",
};

} // namespace

void TForm1::BuildObjects() {
    QWidget* page = TabSheet13;
    Label44 = Place(new QLabel("ID. Object name (type)", page), "Label44", 8, 4, 156, 16);
    ListBox3 = Place(new ui::TListBox(page), "ListBox3", 8, 20, 156, 270);

    RadioGroup2 = Place(new ui::TRadioGroup(page), "RadioGroup2", 170, 4, 196, 87);
    RadioGroup2->SetCaption(" Object Type  ");
    QStringList types;
    for (const char* type : kObjectTypes)
        types << type;
    RadioGroup2->SetItems(types);
    RadioGroup2->SetColumns(2);

    Label55 = Place(new QLabel("The Objects List", page), "Label55", 170, 95, 196, 16);
    ListBox4 = Place(new QListWidget(page), "ListBox4", 170, 111, 196, 179);

    Button12 = Place(new QPushButton("Load Object Locations ...", page), "Button12", 8, 298, 156, 25);
    Button6 = Place(new QPushButton("Save Object Locations ...", page), "Button6", 8, 328, 156, 25);
    // Button6 stays disabled, and no click handler is connected to it below.
    Button6->setEnabled(false);
    Button13 = Place(new QPushButton("Load Object Types ...", page), "Button13", 170, 298, 196, 25);
    Button16 = Place(new QPushButton("Save Object Types ...", page), "Button16", 170, 328, 196, 25);

    GroupBox6 = Place(new QGroupBox(" Special object names  ", page), "GroupBox6", 372, 4, 246, 196);
    // Each label goes 16 pixels lower than the last, starting at 18. The eleventh starts at 178
    // and ends at 193, which stays inside the box's 196-pixel height.
    int y = 18;
    for (const char* note : kSpecialNames) {
        auto* label = new QLabel(note, GroupBox6);
        label->setGeometry(6, y, 238, 15);
        y += 16;
    }

    ui::OnClick(Button12, [this] { LoadObjects(Button12); });
    ui::OnClick(Button13, [this] { LoadSpriteTypes(Button13); });
    ui::OnClick(Button16, [this] { SaveSpriteTypes(Button16); });
    // A click on a type stores it for the selected name; a click on a name shows its type and its
    // placements.
    connect(RadioGroup2, &ui::TRadioGroup::OnClick, this,
            [this] { ui::Guard([this] { ChObjType(RadioGroup2); }); });
    connect(ListBox3, &ui::TListBox::OnClick, this, [this] { ui::Guard([this] { ShowObject(ListBox3); }); });
}

void TForm1::LoadObjects(QObject* Sender) {
    // A declined choice returns before any file is read, leaving Objects and the lists as they
    // were.
    if (!ChooseTable(*this, Sender, "Object Locations (*.txt)|*.txt|All Files (*.*)|*.*", 5)) return;
    vastrel::TextReader in = vastrel::TextReader::FromFile(OpenDialog1.FileName);
    // A load that stops at a bad line keeps the rows before it: they are shown as well.
    form1::ReadThenShow([&] { vastrel::ReadObjectLocations(in, Objects, QadHeader); },
                        [this] { ShowObjectTables(); });
}

// Same path as LoadObjects, but ReadObjectTypes fills the types into Objects before both lists are
// refreshed.
void TForm1::LoadSpriteTypes(QObject* Sender) {
    if (!ChooseTable(*this, Sender, "Object Types (*.txt)|*.txt|All Files (*.*)|*.*", 6)) return;
    vastrel::TextReader in = vastrel::TextReader::FromFile(OpenDialog1.FileName);
    form1::ReadThenShow([&] { vastrel::ReadObjectTypes(in, Objects, QadHeader); },
                        [this] { ShowObjectTables(); });
}

void TForm1::SaveSpriteTypes(QObject* /*Sender*/) {
    // ObjectTypes.txt is the suggested name; a cancelled dialog writes nothing.
    if (!form1::ChooseSaveTable(*this, "Object Types Assignments (*.txt)|*.txt|All Files (*.*)|*.*",
                                "ObjectTypes.txt"))
        return;
    vastrel::WriteObjectTypes(SaveDialog1.FileName, Objects);
}

void TForm1::UpdateObjects() {
    // The row index is kept, not the name, so after the rebuild the same position is selected
    // again.
    const int selected = ListBox3->ItemIndex();
    ListBox3->clear();
    Fill(ListBox3, vastrel::ObjectListItems(Objects, QadHeader));
    if (selected >= 0) ListBox3->SetItemIndex(selected);
}

// List row i shows entry i + 1 of Objects, because the stored tables count from 1. With no
// selection, nothing changes.
void TForm1::ShowObject(QObject* /*Sender*/) {
    const int i = ListBox3->ItemIndex();
    if (i < 0) return;
    ListBox4->clear();
    // A stored type without an item (an Object Types file may give any digit) shows no item and stays stored.
    RadioGroup2->SetItemIndex(Objects.ObjType[i + 1]);
    Fill(ListBox4, vastrel::PlacementListItems(Objects, QadHeader, i + 1));
}

// Runs after each table load: a selection that survives the rebuild is shown again, otherwise the
// placement list and the type choice are cleared.
void TForm1::ShowObjectTables() {
    UpdateObjects();
    if (ListBox3->ItemIndex() >= 0) {
        ShowObject(ListBox3);
        return;
    }
    ListBox4->clear();
    RadioGroup2->SetItemIndex(-1);
}

void TForm1::ChObjType(QObject* /*Sender*/) {
    const int i = ListBox3->ItemIndex();
    if (i < 0) return;
    // The new type is stored for entry i + 1. UpdateObjects then rebuilds the names, so the type
    // shown beside the name follows, and the selection is kept.
    Objects.ObjType[i + 1] = RadioGroup2->ItemIndex();
    UpdateObjects();
}
