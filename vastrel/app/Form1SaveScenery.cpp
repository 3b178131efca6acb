// The sub-tab "5. Save Scenery": the save folder and scenery name, and the size of the block grid.
#include "app/SK_VastrelForm1.h"

#include "app/Form1Common.h"

#include "compiler/BlockGrid.h"
#include "ui/MemoLog.h"
#include "ui/SpinEdit.h"

#include <QLabel>
#include <QLineEdit>

using form1::AddLabel;

namespace {

// The host's form of a drive's root folder.
constexpr const char* kInitialSavePath = "/";

// Shows the grid size in the two spin edits.
class GridSpinEdits : public vastrel::GridSizeDisplay {
  public:
    GridSpinEdits(ui::TSpinEdit* x, ui::TSpinEdit* z) : x_(x), z_(z) {}
    void ShowGridSize(int columns, int rows) override {
        x_->SetValue(columns);
        z_->SetValue(rows);
    }

  private:
    ui::TSpinEdit* x_;
    ui::TSpinEdit* z_;
};

} // namespace

void TForm1::BuildSaveScenery() {
    QWidget* page = TabSheet14;
    AddLabel(page, "Save path:", 8, 8, 185);
    EditPath = new QLineEdit(kInitialSavePath, page);
    EditPath->setObjectName("EditPath");
    EditPath->setGeometry(8, 24, 185, 20);
    AddLabel(page, "Save name mask:", 8, 50, 185);
    EditName = new QLineEdit("EditName", page);
    EditName->setObjectName("EditName");
    EditName->setGeometry(8, 66, 185, 20);

    AddLabel(page, "Scenery Size", 8, 94, 185);
    SpinEditX = new ui::TSpinEdit(page);
    SpinEditX->setObjectName("SpinEditX");
    SpinEditX->setGeometry(8, 110, 88, 22);
    SpinEditZ = new ui::TSpinEdit(page);
    SpinEditZ->setObjectName("SpinEditZ");
    SpinEditZ->setGeometry(105, 110, 88, 22);
    for (ui::TSpinEdit* size : {SpinEditX, SpinEditZ}) {
        size->MinValue = size->MaxValue = 0; // no limits
        size->setEnabled(false);
    }
}

void TForm1::Prepare() {
    ui::MemoLog log(Memo1);
    GridSpinEdits display(SpinEditX, SpinEditZ);
    vastrel::Prepare(Model, Grid, log, display);
}
