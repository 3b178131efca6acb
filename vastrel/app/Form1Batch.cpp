// Batch mode on the sub-tab "1. Load LWO": the list of the seven steps, choosing their files, keeping the
// list in a Batch Convert List file, and the run that loads everything and saves the scenery.
#include "app/SK_VastrelForm1.h"

#include "app/Form1Common.h"

#include "common/Clock.h"
#include "common/FileIO.h"
#include "common/SK_VastrelSupport.h"
#include "compiler/BatchList.h"
#include "ui/Guard.h"
#include "ui/ListBox.h"
#include "ui/MemoLog.h"
#include "ui/Text.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <cstdint>
#include <string>

using form1::kCurrentFolder;
using form1::Place;

namespace {

constexpr const char* kBatchListFilter = "Batch Convert List (*.txt)|*.txt|All Files (*.*)|*.*";

const char* const kInitialSteps[] = {"Load LWO", "Surfaces",     "Materials", "Texture assignments",
                                     "Objects",  "Object types", "Save"};

// Marks a finished step. A mark set here is no click of the user's, so it clears nothing.
void CheckStep(QListWidget* steps, int row) {
    const QSignalBlocker quiet(steps);
    steps->item(row)->setCheckState(Qt::Checked);
}

} // namespace

void TForm1::BuildBatch() {
    QWidget* page = TabSheet7;
    Button25 = Place(new QPushButton("Assign File ...", page), "Button25", 8, 244, 185, 25);
    Button26 = Place(new QPushButton("Save Batch List ...", page), "Button26", 8, 274, 185, 25);
    ExecBatch = Place(new QPushButton("Execute Batch List", page), "ExecBatch", 8, 304, 185, 25);
    // As wide as the tab: a usual folder shows whole.
    Edit14 = Place(new QLineEdit(".", page), "Edit14", 8, 361, 609, 20);
    Edit14->setReadOnly(true);
    Edit14->setEnabled(false);

    CheckListBox1 = Place(new ui::TListBox(page), "CheckListBox1", 200, 240, 417, 118);
    for (const char* step : kInitialSteps) {
        auto* item = new QListWidgetItem(step, CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }

    ui::OnClick(Button25, [this] { Select4Batch(Button25); });
    ui::OnClick(Button26, [this] { SaveBatchList(Button26); });
    ui::OnClick(ExecBatch, [this] { ExecuteBatch(ExecBatch); });
    // Every change of an item made by code blocks the list's signals, so this sees only the user's clicks.
    connect(CheckListBox1, &QListWidget::itemChanged, this,
            [this] { ui::Guard([this] { CheckListBox1ClickCheck(CheckListBox1); }); });
}

void TForm1::ExecuteBatch(QObject* /*Sender*/) {
    if (!vastrel::FileExists(BatchDir + BatchFile[1])) LoadBatchList();
    StartTick = vastrel::GetTickCount();

    LoadLWO(ExecBatch);
    CheckStep(CheckListBox1, 0);
    PageControl2->setCurrentWidget(TabSheet11);
    LoadSurface(ExecBatch);
    CheckStep(CheckListBox1, 1);
    PageControl2->setCurrentWidget(TabSheet12);
    LoadMatProps(ExecBatch);
    CheckStep(CheckListBox1, 2);
    LoadTass(ExecBatch);
    CheckStep(CheckListBox1, 3);
    PageControl2->setCurrentWidget(TabSheet13);
    LoadObjects(ExecBatch);
    CheckStep(CheckListBox1, 4);
    LoadSpriteTypes(ExecBatch);
    CheckStep(CheckListBox1, 5);
    PageControl2->setCurrentWidget(TabSheet14);

    ui::MemoLog loadLog(Memo1);
    loadLog.AddLine("Data loaded - Saving scenery");
    SaveScenario(ExecBatch);
    CheckStep(CheckListBox1, 6);
    vastrel::LogDone(loadLog);
    // Unsigned 32-bit difference: right across a wrap of the tick counter.
    const std::uint32_t elapsed = vastrel::GetTickCount() - StartTick;
    ui::MemoLog(Memo2).AddLine("Batch executed in " + std::to_string(elapsed) + " ms");
}

void TForm1::LoadBatchList() {
    OpenDialog1.Filter = kBatchListFilter;
    OpenDialog1.InitialDir = kCurrentFolder;
    if (!OpenDialog1.Execute()) return;
    vastrel::TextReader in = vastrel::TextReader::FromFile(OpenDialog1.FileName);
    try {
        vastrel::ReadBatchList(in, BatchDir, BatchFile);
    } catch (...) {
        // The entries read before the error stay: show them.
        BatchAutoFit();
        throw;
    }
    BatchAutoFit();
}

void TForm1::SaveBatchList(QObject* /*Sender*/) {
    SaveDialog1.Filter = kBatchListFilter;
    SaveDialog1.DefaultExt = "txt";
    SaveDialog1.InitialDir = kCurrentFolder;
    if (!SaveDialog1.Execute()) return;
    vastrel::WriteBatchList(SaveDialog1.FileName, BatchDir, BatchFile);
}

void TForm1::Select4Batch(QObject* /*Sender*/) {
    const int step = CheckListBox1->ItemIndex();
    if (step < 0) return;
    OpenDialog1.Filter = "All Files (*.*)|*.*";
    if (!OpenDialog1.Execute()) return;
    vastrel::AssignBatchFile(BatchDir, BatchFile, step + 1, OpenDialog1.FileName);
    BatchAutoFit();
}

void TForm1::BatchAutoFit() {
    vastrel::FitBatchList(BatchDir, BatchFile);
    const std::array<std::string, 7> captions = vastrel::BatchCaptions(BatchDir, BatchFile);
    const QSignalBlocker quiet(CheckListBox1);
    for (int row = 0; row < CheckListBox1->count(); ++row)
        CheckListBox1->item(row)->setText(ui::ToQPath(captions[static_cast<std::size_t>(row)]));
    Edit14->setText(ui::ToQPath(BatchDir));
    Edit14->setCursorPosition(0); // a folder too long for the field shows from its start
}

void TForm1::CheckListBox1ClickCheck(QObject* /*Sender*/) {
    const QSignalBlocker quiet(CheckListBox1);
    for (int row = 0; row < CheckListBox1->count(); ++row)
        CheckListBox1->item(row)->setCheckState(Qt::Unchecked);
}
