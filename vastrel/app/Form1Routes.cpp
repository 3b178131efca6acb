// The tab "Routes": the route model load, the start edge and loop choice, the route's length, the TRK save
// with the hand-over to the ideal-line generator, and the TOB compiler.
#include "app/Form1Common.h"
#include "app/SK_VastrelForm1.h"

#include "common/FileIO.h"
#include "route/TobWriter.h"
#include "route/TrkWriter.h"
#include "ui/Guard.h"
#include "ui/MessageBoxes.h"
#include "ui/RadioGroup.h"
#include "ui/Text.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>

namespace {

constexpr const char* kGeneratorName = "/corvex";
constexpr const char* kGeneratorErrorCaption = "Error";
// The length label's caption while no route is known.
constexpr const char* kLengthUnknown = "Length, km";

using form1::kCurrentFolder;
using form1::Place;

QLabel* Note(const char* name, const char* text, QGroupBox* box) {
    QLabel* label = Place(new QLabel(text, box), name, 4, 15, box->width() - 8, box->height() - 17);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// However a route load or walk ends, the tab shows a route only while the tables hold one whole route: "Save
// Route ...", the length and the preview's overlay belong to the walk of a model whose load ran to its end,
// and the wireframe to such a model. A load or walk that stops half way leaves tables that mix two models;
// nothing of the earlier route is shown for them.
class RouteShown {
  public:
    explicit RouteShown(TForm1& form) : form_(form) {}
    ~RouteShown() {
        const bool whole = vastrel::RouteIsWhole(form_.Route, form_.Walk);
        form_.Button22->setEnabled(whole);
        if (whole) return;
        form_.Label32->setText(kLengthUnknown);
        if (form_.Route.ModelNumber == 0) form_.CompileList(vastrel::RouteModelList, {});
        form_.CompileList(vastrel::RouteOverlayList, {});
        form_.RenderFrame();
    }
    RouteShown(const RouteShown&) = delete;
    RouteShown& operator=(const RouteShown&) = delete;

  private:
    TForm1& form_;
};

// The column beside the preview is narrower than some captions in the window's font: such a caption is
// drawn just small enough to show whole; the box's contents keep the window's font.
void FitCaption(QGroupBox* box) {
    const QFont contents = box->font();
    QFont caption = contents;
    while (QFontMetrics(caption).horizontalAdvance(box->title()) > box->width() && caption.pointSizeF() > 6)
        caption.setPointSizeF(caption.pointSizeF() - 0.25);
    box->setFont(caption);
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setFont(contents);
}

char DecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? '.' : point.at(0).toLatin1();
}

} // namespace

void TForm1::BuildRoutes() {
    QWidget* page = TabSheet6;
    Button20 = Place(new QPushButton("Load Route ...", page), "Button20", 6, 8, 132, 25);

    RadioGroup1 = Place(new ui::TRadioGroup(page), "RadioGroup1", 6, 36, 132, 67);
    RadioGroup1->SetCaption("  Start Edge  ");
    RadioGroup1->SetItems({"A", "B", "C", "D"});
    RadioGroup1->SetColumns(2);
    RadioGroup1->setEnabled(false);
    CBLoop = Place(new QCheckBox("Loop", page), "CBLoop", 6, 105, 132, 17);
    CBLoop->setEnabled(false);
    Label32 = Place(new QLabel(kLengthUnknown, page), "Label32", 6, 123, 132, 16);

    Button22 = Place(new QPushButton("Save Route ...", page), "Button22", 6, 141, 132, 25);
    Button22->setEnabled(false);
    CBIdeal = Place(new QCheckBox("Generate ideal-line", page), "CBIdeal", 4, 169, 138, 17);
    Label67 = Place(new QLabel(page), "Label67", 6, 187, 132, 16);
    GroupBoxWarning = Place(new QGroupBox("  Warning  ", page), "GroupBoxWarning", 2, 204, 140, 74);
    Label68 =
        Note("Label68", "Generation of ideal-line may take upto few minutes on old PCs", GroupBoxWarning);

    GroupBoxStartEdge =
        Place(new QGroupBox("  Start Edge Description  ", page), "GroupBoxStartEdge", 2, 280, 140, 102);
    Label66 =
        Note("Label66",
             "Set \"Start Edge\" so that red border was at drivers right (track is viewed from top) AND "
             "aligned with yellow vectors.",
             GroupBoxStartEdge);
    FitCaption(GroupBoxStartEdge);
    Button3 = Place(new QPushButton("Compile TOB", page), "Button3", 6, 384, 132, 22);
    Button3->setEnabled(false);

    GeneratorProgram = QCoreApplication::applicationDirPath() + kGeneratorName;
    GeneratorProcess = new QProcess(this);
    GeneratorProcess->setObjectName("GeneratorProcess");
    connect(GeneratorProcess, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        const std::string how = status == QProcess::CrashExit
                                    ? "stopped abnormally"
                                    : "ended with exit code " + std::to_string(exitCode);
        ui::Guard([&] { GeneratorEnded(how); });
    });
    connect(GeneratorProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return; // the other failures end the process: finished follows
        const std::string how =
            "could not be started (" + GeneratorProcess->errorString().toStdString() + ")";
        ui::Guard([&] { GeneratorEnded(how); });
    });

    ui::OnClick(Button20, [this] { Load4TRK(Button20); });
    ui::OnClick(Button22, [this] { Save4TRK(Button22); });
    ui::OnClick(Button3, [this] { CompileTOB(Button3); });
    ui::OnClick(CBLoop, [this] { CBLoopClick(CBLoop); });
    connect(RadioGroup1, &ui::TRadioGroup::OnClick, this,
            [this] { ui::Guard([this] { RadioGroup1Click(RadioGroup1); }); });
}

void TForm1::Load4TRK(QObject* /*Sender*/) {
    // The route's display lists go into a fresh context on this tab.
    PageControl1Change(nullptr);
    OpenDialog1.Filter = "Lightwave 3D Models (*.lwo)|*.lwo|All Files (*.*)|*.*";
    OpenDialog1.InitialDir = kCurrentFolder;
    if (!OpenDialog1.Execute()) return;
    const RouteShown shown(*this);
    vastrel::LoadRouteModel(vastrel::ReadFileBytes(OpenDialog1.FileName), Route);
    CompileList(vastrel::RouteModelList, vastrel::RecordRouteModel(Route));
    RadioGroup1->SetItemIndex(0);
    CBLoop->setEnabled(true);
    RadioGroup1->setEnabled(true);
    Compute_Route();
}

void TForm1::Compute_Route() {
    const RouteShown shown(*this);
    if (RadioGroup1->ItemIndex() < 0) RadioGroup1->SetItemIndex(0);
    CompileList(vastrel::RouteOverlayList,
                vastrel::ComputeRoute(Route, Walk, RadioGroup1->ItemIndex(), CBLoop->isChecked()));
    Label32->setText(ui::ToQ(vastrel::RouteLengthCaption(Route, Walk, DecimalSeparator())));
    RenderFrame();
}

void TForm1::RadioGroup1Click(QObject* /*Sender*/) {
    Compute_Route();
}

void TForm1::CBLoopClick(QObject* /*Sender*/) {
    Compute_Route();
}

void TForm1::Save4TRK(QObject* /*Sender*/) {
    SaveDialog1.Filter = "(*.trk)|*.trk|All Files (*.*)|*.*";
    SaveDialog1.DefaultExt = "trk";
    SaveDialog1.InitialDir = kCurrentFolder;
    SaveDialog1.FileName = ui::FromQPath(EditName->text()) + "_01.trk";
    if (!SaveDialog1.Execute()) return;
    const std::string output = SaveDialog1.FileName;
    // Also when the generator runs: its wait must not end on an older file.
    if (vastrel::FileExists(output)) vastrel::DeleteFile(output);
    const bool generate = CBIdeal->isChecked();
    vastrel::WriteTrk(generate ? vastrel::GeneratorInput(output) : output, Route, Walk, CBLoop->isChecked());
    if (!generate) return;

    // The wait starts before the process, so that a failure to start, reported at once, ends it.
    vastrel::StartGeneratorWait(Generator, output);
    setEnabled(false);
    QStringList arguments;
    for (const std::string& argument : vastrel::GeneratorArguments(output))
        arguments << ui::ToQPath(argument);
    GeneratorProcess->setProgram(GeneratorProgram);
    GeneratorProcess->setArguments(arguments);
    GeneratorProcess->setWorkingDirectory(ui::ToQPath(AppDir));
    GeneratorProcess->start();
}

void TForm1::GeneratorEnded(const std::string& How) {
    if (!vastrel::AbandonGeneratorWait(Generator)) return; // its output exists: the next tick completes
    setEnabled(true);
    Label67->setText("Failed");
    const std::string& output = Generator.GeneratorOutput;
    ui::ShowBox(kGeneratorErrorCaption,
                "The ideal-line generator " + ui::FromQPath(GeneratorProgram) + " " + How +
                    " without creating " + output + ". The route without the ideal line is in " +
                    vastrel::GeneratorInput(output) + ".",
                ui::Icon::Error);
}

void TForm1::ReleaseGenerator() {
    if (!GeneratorProcess || GeneratorProcess->state() == QProcess::NotRunning) return;
    GeneratorProcess->disconnect(this);
    GeneratorProcess->setParent(nullptr);
    connect(GeneratorProcess, &QProcess::finished, GeneratorProcess, &QObject::deleteLater);
    GeneratorProcess = nullptr;
}

void TForm1::CompileTOB(QObject* /*Sender*/) {
    OpenDialog1.Filter = "Object Locations (*.txt)|*.txt|All Files (*.*)|*.*";
    OpenDialog1.InitialDir = kCurrentFolder;
    if (!OpenDialog1.Execute()) return;
    vastrel::TextReader in = vastrel::TextReader::FromFile(OpenDialog1.FileName);
    const std::vector<vastrel::TobRow> rows = vastrel::ReadTobRows(in);
    SaveDialog1.Filter = "(*.tob)|*.tob|All Files (*.*)|*.*";
    SaveDialog1.DefaultExt = "tob";
    SaveDialog1.InitialDir = kCurrentFolder;
    if (!SaveDialog1.Execute()) return;
    vastrel::WriteTob(SaveDialog1.FileName, rows);
}
