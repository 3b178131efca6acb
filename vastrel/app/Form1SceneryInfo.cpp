// The tab "Scenery Info File": the scenery's names and images, the track table shown one track at a time,
// the credits, and the SCI file's load and save.
#include "app/SK_VastrelForm1.h"

#include "app/Form1Common.h"
#include "app/SK_VastrelFormRNotes.h"
#include "auxiliary/SciFile.h"
#include "common/Errors.h"
#include "common/FileIO.h"
#include "ui/EditLimit.h"
#include "ui/FloatSpinEdit.h"
#include "ui/Guard.h"
#include "ui/SpinEdit.h"
#include "ui/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

// An item's position is the value SendDB stores in TrackSurface and SendUI selects again, so the
// order of the items is the stored meaning.
const char* const kRoadSurfaces[] = {
    "Tarmac",      "Tarmac/Gravel", "Tarmac/Sand", "Tarmac/Grass", "Tarmac/Snow", "Tarmac/Concrete", "Sand",
    "Sand/Gravel", "Sand/Grass",    "Gravel",      "Grass",        "Snow",        "Concrete"};
// As with the road surfaces, an item's position is the value stored in TrackLandscape.
const char* const kLandscapes[] = {"Off The Road", "Flat",        "Rolling", "Ondulating",
                                   "Hilly",        "Mountainous", "Terrain"};

using form1::kCurrentFolder;

// List items are one-based: the item at index i reads "Track No.(i+1)", which is why
// TrackQtyChange adds "count() + 1" and TrackChange adds 1 to currentIndex.
QString TrackItem(int track) {
    return "Track No." + QString::number(track);
}

// Label22's caption, with the length passed through vastrel::RoundInt.
QString LengthCaption(double km) {
    return "Length, km (" + QString::number(vastrel::RoundInt(km)) + ")";
}

// Raises OnEnter of a spin edit: its edit box gaining the focus.
class EnterFilter : public QObject {
  public:
    EnterFilter(QObject* parent, std::function<void()> onEnter)
        : QObject(parent), onEnter_(std::move(onEnter)) {}
    // Only observes the event: a focus-in runs the callback, and the event then goes on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) ui::Guard(onEnter_);
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> onEnter_;
};

// Lays out one column of labelled controls inside a group box.
class Rows {
  public:
    // Rows start at y 20, below the group box title. Each Add moves down 25 pixels: a 21-pixel
    // control plus a 4-pixel gap.
    Rows(QWidget* box, int labelWidth, int controlWidth)
        : box_(box), labelWidth_(labelWidth), controlWidth_(controlWidth) {}

    // Builds the caption and then places it through the overload below, so both overloads lay a
    // row out the same way.
    template <typename W> W* Add(W* control, const char* name, const char* label) {
        auto* caption = new QLabel(label, box_);
        caption->setGeometry(8, y_ + 3, labelWidth_, 16);
        caption->setBuddy(control);
        return Add(control, name, caption);
    }
    // The control goes 4 pixels right of its label, e.g. labelWidth 124 puts it at x 136, and with
    // width 156 it ends at 292 inside a 300-wide box. The caption sits 3 pixels lower so its text
    // lines up with the taller control.
    template <typename W> W* Add(W* control, const char* name, QLabel* caption) {
        caption->setGeometry(8, y_ + 3, labelWidth_, 16);
        control->setObjectName(name);
        control->setParent(box_);
        control->setGeometry(12 + labelWidth_, y_, controlWidth_, 21);
        y_ += 25;
        return control;
    }
    // The top of the next free row, used to place controls that are not added through Add.
    int Y() const { return y_; }

  private:
    QWidget* box_;
    int labelWidth_, controlWidth_;
    int y_ = 20;
};

// Created without a parent; Rows::Add gives it the group box as its parent.
QLineEdit* LimitedEdit(const char* text, int maxChars) {
    auto* edit = new QLineEdit(text);
    ui::LimitTyping(edit, maxChars);
    return edit;
}

// One item to match the track count's starting value of 1; TrackQtyChange grows or shrinks the
// list afterwards.
QComboBox* TrackList() {
    auto* list = new QComboBox;
    list->addItem(TrackItem(1));
    list->setCurrentIndex(0);
    return list;
}

// With the visible count equal to the item count, the whole list drops down without a scroll bar.
QComboBox* FixedList(const char* const* items, std::size_t count) {
    auto* list = new QComboBox;
    for (std::size_t i = 0; i < count; ++i)
        list->addItem(items[i]);
    list->setMaxVisibleItems(static_cast<int>(count));
    list->setCurrentIndex(0);
    return list;
}

void SetText(QLineEdit* edit, const std::string& text) {
    edit->setText(ui::ToQ(text));
}

} // namespace

void TForm1::BuildSceneryInfo() {
    QWidget* page = TabSheet5;

    auto* scenery = new QGroupBox(" Scenery Info  ", page);
    scenery->setGeometry(8, 4, 300, 224);
    Rows s(scenery, 124, 156);
    EEngineName = s.Add(LimitedEdit("ADD_ON", 20), "EEngineName", "Engine Name");
    EName = s.Add(LimitedEdit("Add-on", 20), "EName", "Scenery Name");
    STrkQty = s.Add(new ui::TSpinEdit, "STrkQty", "Number of Tracks");
    // The count is kept within 1..kMaxTracks, so the lists always hold at least one track.
    STrkQty->MinValue = 1;
    STrkQty->MaxValue = vastrel::kMaxTracks;
    STrkQty->SetValue(1);
    CBLastSel = s.Add(TrackList(), "CBLastSel", "Last Selected Track");
    EBG = s.Add(LimitedEdit("Track\\BGimage.tga", 100), "EBG", "Scenery Image");
    EOL = s.Add(LimitedEdit("Track\\Overlay.tga", 100), "EOL", "OverLay Image");
    EFL = s.Add(LimitedEdit("Track\\Flag.tga", 100), "EFL", "Flag Image");
    ELD = s.Add(LimitedEdit("Track\\LoadScreen.tga", 100), "ELD", "Load Image");

    auto* track = new QGroupBox(" Track Info  ", page);
    track->setGeometry(316, 4, 301, 268);
    Rows t(track, 112, 169);
    CBTrack = t.Add(TrackList(), "CBTrack", "Track Index");
    TrName = t.Add(LimitedEdit("Track (fwd)", 24), "TrName", "Track Name");
    TrNoDr = t.Add(new ui::TSpinEdit, "TrNoDr", "Number of Drives");
    TrNoDr->MinValue = 0;
    TrNoDr->MaxValue = 255;
    TrNoDr->SetValue(0);
    Label22 = new QLabel("Length, km", track);
    Label22->setObjectName("Label22");
    // Label22 is built here and not by Rows so that TrkUpdateLength and SendUI can change its text
    // to show the rounded length.
    TrLen = t.Add(new ui::TFloatSpinEdit, "TrLen", Label22);
    // One decimal place with 0.1 steps, so a length such as 2.3 km can be entered.
    TrLen->Accuracy = 1;
    TrLen->Increment = 0.1;
    TrLen->MinValue = 0.1;
    TrLen->MaxValue = 255;
    Label22->setBuddy(TrLen);
    TrSurface = t.Add(FixedList(kRoadSurfaces, std::size(kRoadSurfaces)), "TrSurface", "Road Surface");
    TrShape = t.Add(FixedList(kLandscapes, std::size(kLandscapes)), "TrShape", "Landscape");
    TrImage = t.Add(LimitedEdit("Track\\tr01.tga", 100), "TrImage", "Track Image");
    // box is a reference to the member pointer, so assigning f.box in the loop fills TrRel, TrMark
    // and the other fields.
    struct Flag {
        QCheckBox*& box;
        const char* name;
        const char* caption;
        int x, y;
    } flags[] = {{TrRel, "TrRel", "Released", 8, 0},
                 {TrMark, "TrMark", "User Marked", 104, 0},
                 {TrStage, "TrStage", "Stage", 200, 0},
                 {TrChk, "TrChk", "Checkpoints", 8, 22},
                 {TrOffRd, "TrOffRd", "Off Road", 104, 22}};
    for (Flag& f : flags) {
        f.box = new QCheckBox(f.caption, track);
        f.box->setObjectName(f.name);
        // Two rows under the last labelled row: three boxes at y offset 0 and two at offset 22,
        // spaced 96 pixels apart.
        f.box->setGeometry(f.x, t.Y() + f.y, 94, 20);
    }

    auto* misc = new QGroupBox(" Misc. Info  ", page);
    misc->setGeometry(8, 232, 300, 102);
    Rows m(misc, 124, 156);
    Edit10 = m.Add(LimitedEdit("", 100), "Edit10", "Author");
    Edit11 = m.Add(LimitedEdit("", 100), "Edit11", "Converter");
    Button24 = m.Add(new QPushButton("Edit Release Notes ..."), "Button24", "Additional Info");

    Button14 = new QPushButton("Load SCI ...", page);
    Button14->setObjectName("Button14");
    Button14->setGeometry(316, 306, 146, 25);
    Button1 = new QPushButton("Save SCI ...", page);
    Button1->setObjectName("Button1");
    Button1->setGeometry(471, 306, 146, 25);

    // The sync step runs on every change of a track control or of the credits. Combo boxes run it on the
    // user's choice only; the program's own selections show rows without it.
    for (QLineEdit* edit : {TrName, TrImage, Edit10, Edit11})
        connect(edit, &QLineEdit::textChanged, this,
                [this, edit] { ui::Guard([this, edit] { TrackChange(edit); }); });
    for (QCheckBox* box : {TrRel, TrMark, TrStage, TrChk, TrOffRd})
        connect(box, &QCheckBox::clicked, this,
                [this, box] { ui::Guard([this, box] { TrackChange(box); }); });
    for (QComboBox* list : {CBTrack, TrSurface, TrShape})
        connect(list, &QComboBox::activated, this,
                [this, list] { ui::Guard([this, list] { TrackChange(list); }); });
    connect(TrNoDr, &ui::TSpinEdit::OnChange, this, [this] { ui::Guard([this] { TrackChange(TrNoDr); }); });
    // A length change only updates the caption. The value reaches Tracks when SendDB next runs, on
    // another control's change or on save.
    connect(TrLen, &ui::TFloatSpinEdit::OnChange, this,
            [this] { ui::Guard([this] { TrkUpdateLength(TrLen); }); });
    connect(STrkQty, &ui::TSpinEdit::OnChange, this,
            [this] { ui::Guard([this] { TrackQtyChange(STrkQty); }); });
    // Focusing the count's edit box also resizes the lists, so they catch up with a count typed
    // earlier.
    STrkQty->Edit()->installEventFilter(new EnterFilter(STrkQty, [this] { TrackQtyChange(STrkQty); }));
    ui::OnClick(Button1, [this] { SaveSCI(Button1); });
    ui::OnClick(Button14, [this] { LoadSCI(Button14); });
    ui::OnClick(Button24, [this] { Button24Click(Button24); });
}

// The controls still show the previous row, so their values are stored there before CurTrack
// moves. Example: track 2 is shown and the user picks "Track No.5": SendDB(2) runs, CurTrack
// becomes 5, and SendUI(5) shows it. A change of surface leaves CurTrack as it was and reloads the
// row just stored.
void TForm1::TrackChange(QObject* Sender) {
    PrevTrack = CurTrack;
    if (TrackEditReady) SendDB(PrevTrack);
    CurTrack = CBTrack->currentIndex() + 1;
    // Exactly a combo box: the track list, the road surface or the landscape.
    if (Sender && Sender->metaObject() == &QComboBox::staticMetaObject) {
        // SendUI's setText and SetValue calls raise the change signals; with TrackEditReady false,
        // those nested TrackChange calls skip SendDB and so store no half-shown row.
        TrackEditReady = false;
        // Sync comes back on even when the row cannot be shown, so later edits are not dropped.
        struct Resume {
            bool& ready;
            // Runs as the block ends, even if SendUI throws.
            ~Resume() { ready = true; }
        } resume{TrackEditReady};
        SendUI(CurTrack);
    }
}

// Row is one-based, the same numbering as CurTrack.
void TForm1::SendDB(int Row) {
    Tracks.TrackName[Row] = ui::FromQ(TrName->text());
    Tracks.TrackStage[Row] = TrStage->isChecked();
    Tracks.TrackReleased[Row] = TrRel->isChecked();
    Tracks.TrackUserMarked[Row] = TrMark->isChecked();
    Tracks.TrackCheckpoints[Row] = TrChk->isChecked();
    Tracks.TrackOffRoad[Row] = TrOffRd->isChecked();
    Tracks.TrackDrives[Row] = TrNoDr->Value();
    Tracks.TrackLength[Row] = TrLen->Value();
    Tracks.TrackImage[Row] = ui::FromQ(TrImage->text());
    Tracks.TrackSurface[Row] = TrSurface->currentIndex();
    Tracks.TrackLandscape[Row] = TrShape->currentIndex();
}

// Callers clear TrackEditReady first, because each setText and SetValue below sends TrackChange
// signals.
void TForm1::SendUI(int Row) {
    SetText(TrName, Tracks.TrackName[Row]);
    TrStage->setChecked(Tracks.TrackStage[Row]);
    TrRel->setChecked(Tracks.TrackReleased[Row]);
    TrMark->setChecked(Tracks.TrackUserMarked[Row]);
    TrChk->setChecked(Tracks.TrackCheckpoints[Row]);
    TrOffRd->setChecked(Tracks.TrackOffRoad[Row]);
    TrNoDr->SetValue(Tracks.TrackDrives[Row]);
    TrLen->SetValue(Tracks.TrackLength[Row]);
    Label22->setText(LengthCaption(Tracks.TrackLength[Row]));
    SetText(TrImage, Tracks.TrackImage[Row]);
    TrSurface->setCurrentIndex(Tracks.TrackSurface[Row]); // an index without an item selects none
    TrShape->setCurrentIndex(Tracks.TrackLandscape[Row]);
}

void TForm1::TrackQtyChange(QObject* /*Sender*/) {
    // An empty edit, seen while the user is typing, keeps the previous count.
    if (!STrkQty->Text().isEmpty()) TrackCount = vastrel::CheckedByte(STrkQty->Value());
    // The lists offer the table's rows only, and always at least one, so a track stays chosen while a count
    // outside 1..16 is being typed.
    const int items = std::clamp<int>(TrackCount, 1, vastrel::kMaxTracks);
    // Both indexes are read before resizing, because removing items can move or clear a list's
    // selection.
    const int lastSel = CBLastSel->currentIndex();
    const int shown = CBTrack->currentIndex();
    for (QComboBox* list : {CBLastSel, CBTrack}) {
        // Trims from the end or appends numbered items; e.g. going from 5 tracks to 3 removes
        // "Track No.5" and then "Track No.4".
        while (list->count() > items)
            list->removeItem(list->count() - 1);
        while (list->count() < items)
            list->addItem(TrackItem(list->count() + 1));
    }
    // A removed selection selects nothing in the last-selected list. The shown track's removal shows the
    // last remaining track: its own edits are stored first, as on any change of track.
    CBLastSel->setCurrentIndex(lastSel < items ? lastSel : -1);
    CBTrack->setCurrentIndex(std::min(shown, items - 1));
    // Example: track 5 (index 4) is shown and the count drops to 3. CBTrack selects index 2, and
    // TrackChange stores the edits into row 5 before showing row 3. During LoadSCI TrackEditReady
    // is false, so nothing is stored and apply shows the row later.
    if (shown >= items && TrackEditReady) TrackChange(CBTrack);
}

void TForm1::TrkUpdateLength(QObject* /*Sender*/) {
    Label22->setText(LengthCaption(TrLen->Value()));
}

// LastSelect is the list's zero-based index, or -1 when no item is selected.
vastrel::SciScenery TForm1::SceneryFromControls() const {
    vastrel::SciScenery s;
    s.EngineName = ui::FromQ(EEngineName->text());
    s.SceneryImage = ui::FromQ(EBG->text());
    s.LastSelect = CBLastSel->currentIndex();
    s.SceneryName = ui::FromQ(EName->text());
    s.OverlayImage = ui::FromQ(EOL->text());
    s.FlagImage = ui::FromQ(EFL->text());
    s.TrackQty = STrkQty->Value();
    s.LoadImage = ui::FromQ(ELD->text());
    s.Author = ui::FromQ(Edit10->text());
    s.Converter = ui::FromQ(Edit11->text());
    return s;
}

void TForm1::ShowScenery(const vastrel::SciScenery& Scenery) {
    SetText(EEngineName, Scenery.EngineName);
    SetText(EBG, Scenery.SceneryImage);
    SetText(EName, Scenery.SceneryName);
    SetText(EOL, Scenery.OverlayImage);
    SetText(EFL, Scenery.FlagImage);
    STrkQty->SetValue(Scenery.TrackQty); // sizes the track lists
    SetText(ELD, Scenery.LoadImage);
    // After the count: the list holds its items now. An index without an item selects none.
    CBLastSel->setCurrentIndex(Scenery.LastSelect < CBLastSel->count() ? Scenery.LastSelect : -1);
    SetText(Edit10, Scenery.Author);
    SetText(Edit11, Scenery.Converter);
}

void TForm1::SaveSCI(QObject* /*Sender*/) {
    TrackCount = vastrel::CheckedByte(STrkQty->Value());
    // The form itself is not a combo box, so this only stores the shown track's pending edits,
    // such as an unsaved length, into Tracks before writing.
    TrackChange(this);
    const vastrel::SciScenery scenery = SceneryFromControls();
    // When SciSaveAllowed declines, no dialog opens and nothing is written.
    if (!vastrel::SciSaveAllowed(scenery, Tracks, TrackCount)) return;
    SaveDialog1.Filter = "Scenery Info Files (*.sci)|*.sci";
    SaveDialog1.DefaultExt = "sci";
    SaveDialog1.InitialDir = AppDir + "/SK-EditTracks/";
    SaveDialog1.FileName = "EditTrack.sci";
    if (!SaveDialog1.Execute()) return;
    vastrel::WriteSci(SaveDialog1.FileName, scenery, Tracks, TrackCount, ReleaseNotes);
}

void TForm1::LoadSCI(QObject* /*Sender*/) {
    // Sync is off while the file is read and shown; every way out of this method, whether it
    // returns or throws, turns it back on.
    TrackEditReady = false;
    OpenDialog1.Filter = "Scenery Info Files (*.sci)|*.sci|All Files (*.*)|*.*";
    OpenDialog1.InitialDir = kCurrentFolder;
    std::string bytes;
    try {
        if (!OpenDialog1.Execute()) {
            TrackEditReady = true;
            return;
        }
        bytes = vastrel::ReadFileBytes(OpenDialog1.FileName);
    } catch (...) {
        TrackEditReady = true;
        throw;
    }

    // These start from the form's current values; apply shows them as they stand after ReadSci.
    vastrel::SciScenery scenery = SceneryFromControls();
    int count = TrackCount;
    const auto apply = [&] {
        ShowScenery(scenery);
        TrackCount = static_cast<std::uint8_t>(count);
        TrackChange(CBTrack); // shows the current row and turns sync back on
        // An open notes window shows the notes as they now stand: kept, it would show the earlier ones, and
        // "Done" would store them over the file's.
        if (Form2 && Form2->isVisible()) Form2->ShowNotes(ReleaseNotes);
    };
    try {
        // On a false result nothing is shown, and sync resumes on the controls as they were.
        if (!vastrel::ReadSci(bytes, scenery, count, Tracks, ReleaseNotes)) {
            TrackEditReady = true;
            return;
        }
    } catch (const vastrel::VclError&) {
        // What was read stays, and the shown track shows its row as it now stands.
        apply();
        throw;
    }
    apply();
}

void TForm1::Button24Click(QObject* /*Sender*/) {
    // Without a notes window the button does nothing.
    if (!Form2) return;
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
    // Refreshed on each click, so the window shows the notes as they now stand and not what it
    // held when it was last open.
    Form2->ShowNotes(ReleaseNotes);
}
