// The sub-tab "1. Load LWO": the model load button, the load log and the running counts of a load.
#include "app/SK_VastrelForm1.h"

#include "app/Form1Common.h"

#include "common/Errors.h"
#include "model/LwoReader.h"
#include "ui/Guard.h"
#include "ui/MemoLog.h"
#include "ui/Text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using form1::kCurrentFolder;
constexpr char kPathSeparator = '/';

// Shows each count in its edit box and paints it at once, so a long load advances visibly.
class CounterEdits : public vastrel::LoadCounters {
  public:
    explicit CounterEdits(const TForm1& form)
        : edits_{form.Edit8, form.Edit7, form.Edit2, form.Edit3,
                 form.Edit1, form.Edit6, form.Edit4, form.Edit5} {}

    void ShowCounter(vastrel::LoadCounter counter, const std::string& text) override {
        QLineEdit* edit = edits_[static_cast<int>(counter)];
        edit->setText(ui::ToQ(text));
        edit->repaint();
    }

  private:
    QLineEdit* edits_[8];
};

} // namespace

void TForm1::BuildLoadLwo() {
    QWidget* page = TabSheet7;
    BLoadLWO = new QPushButton("Load Lightwave Model ...", page);
    BLoadLWO->setObjectName("BLoadLWO");
    BLoadLWO->setGeometry(8, 8, 185, 25);

    struct Counter {
        QLineEdit*& edit;
        const char* name;
        const char* label;
    } counters[] = {
        {Edit8, "Edit8", "Chunk"},       {Edit7, "Edit7", "Layers"},     {Edit2, "Edit2", "Points"},
        {Edit3, "Edit3", "Texture UVs"}, {Edit1, "Edit1", "Shadow UVs"}, {Edit6, "Edit6", "Extended UVs"},
        {Edit4, "Edit4", "Polygons"},    {Edit5, "Edit5", "Surfaces"},
    };
    int y = 42;
    for (Counter& c : counters) {
        auto* label = new QLabel(c.label, page);
        label->setGeometry(8, y + 2, 90, 16);
        c.edit = new QLineEdit(vastrel::kIdleCounterText, page);
        c.edit->setObjectName(c.name);
        c.edit->setReadOnly(true);
        c.edit->setGeometry(100, y, 93, 20);
        label->setBuddy(c.edit);
        y += 24;
    }

    Memo1 = new QPlainTextEdit(page);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setGeometry(200, 8, 417, 226);

    ui::OnClick(BLoadLWO, [this] { LoadLWO(BLoadLWO); });
}

void TForm1::LoadLWO(QObject* Sender) {
    OpenDialog1.Filter = "Lightwave 3D Models (*.lwo)|*.lwo|All Files (*.*)|*.*";
    OpenDialog1.InitialDir = kCurrentFolder;
    if (Sender == ExecBatch)
        OpenDialog1.FileName = BatchDir + BatchFile[1];
    else if (!OpenDialog1.Execute())
        return;

    // The folder with its trailing separator, and the file name without its (assumed) 4-character extension.
    const std::string& fileName = OpenDialog1.FileName;
    const std::size_t separator = fileName.rfind(kPathSeparator);
    if (separator == std::string::npos) vastrel::ThrowRangeError();
    const QString name = ui::ToQPath(fileName.substr(separator + 1));
    EditPath->setText(ui::ToQPath(fileName.substr(0, separator + 1)));
    EditName->setText(name.size() > 4 ? name.chopped(4) : QString());

    // One model per run from this button, whatever the outcome of the load.
    BLoadLWO->setEnabled(false);

    ui::MemoLog log(Memo1);
    CounterEdits counters(*this);
    if (!vastrel::LoadLwo(fileName, Model, *this, log, counters)) return;
    Prepare();
    vastrel::SetSurfaceDefaults(Model);
    ShowSurfaceTables();
}
