/*
 * Builds the main window and runs its one-second poll of the ideal-line generator. The constructor
 * calls BuildWindow first, then each area's Build function, and FormCreate last. FormCreate writes
 * into StringGrid1, which BuildWindow does not create, so it has to run after the areas are built.
 * The timer and FormCreate both run through ui::Guard. MajorError and Message show Reporter output
 * as message boxes.
 */
#include "app/SK_VastrelForm1.h"

#include "common/SK_VastrelSupport.h"
#include "ui/Guard.h"
#include "ui/MessageBoxes.h"
#include "ui/Text.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <filesystem>

namespace {
constexpr int kClientWidth = 625;
constexpr int kClientHeight = 433;

QWidget* AddPage(QTabWidget* pages, const char* caption) {
    auto* page = new QWidget;
    pages->addTab(page, caption);
    return page;
}
} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setObjectName("Form1");
    BuildWindow();
    BuildLoadLwo();
    BuildBatch();
    BuildSurfaces();
    BuildMaterials();
    BuildObjects();
    BuildSaveScenery();
    BuildSounds();
    BuildPreview();
    BuildSceneryInfo();
    BuildAbout();
    BuildRoutes();
    BuildMisc();
    ui::Guard([this] { FormCreate(); });
}

TForm1::~TForm1() {
    // This runs in the destructor body, before the QWidget base deletes the child widgets, so the
    // window's members still exist while the generator is released.
    ReleaseGenerator();
}

void TForm1::BuildWindow() {
    setWindowTitle("Vastrel");
    // Fixed single border: system menu and minimise only, no maximise, no resizing.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    // The window's controls are laid out in pixels for a small 8-point font.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The window is centred on the free desktop area: with an area of 1920 by 1040 at the
        // origin, the centre is (959, 519), and 625 / 2 = 312 and 433 / 2 = 216 put the top left
        // at (647, 303).
        move(area.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    }

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(0, 0, kClientWidth, kClientHeight);
    PageControl1->setDocumentMode(true);
    PageControl1->setUsesScrollButtons(false);
    PageControl1->setStyleSheet(
        "QTabBar::tab { padding: 3px 6px; border: 1px solid #b0b0b0; background: #ececec; }"
        "QTabBar::tab:selected { background: #ffffff; border-bottom-color: #ffffff; }");
    TabSheet1 = AddPage(PageControl1, "Scenery 3D Model");
    TabSheet6 = AddPage(PageControl1, "Routes");
    TabSheet10 = AddPage(PageControl1, "Sounds / Animated Objects");
    TabSheet5 = AddPage(PageControl1, "Scenery Info File");
    TabSheet9 = AddPage(PageControl1, "Miscellaneous");

    PageControl2 = new QTabWidget(TabSheet1);
    PageControl2->setObjectName("PageControl2");
    // The inner tabs sit on the first outer page, 433 - 26 = 407 pixels high, so they fit under
    // the outer tab bar.
    PageControl2->setGeometry(0, 0, kClientWidth, kClientHeight - 26);
    TabSheet7 = AddPage(PageControl2, "1. Load LWO");
    TabSheet11 = AddPage(PageControl2, "2. Edit Surfaces");
    TabSheet12 = AddPage(PageControl2, "3. Edit Materials");
    TabSheet13 = AddPage(PageControl2, "4. Set Objects");
    TabSheet14 = AddPage(PageControl2, "5. Save Scenery");

    // The About button belongs to the window, not to a page: it shows on every page, at the top right.
    BAbout = new QPushButton("About ...");
    BAbout->setObjectName("BAbout");
    // As a corner widget, the button keeps its place while the pages change.
    PageControl1->setCornerWidget(BAbout, Qt::TopRightCorner);

    Timer1 = new QTimer(this);
    // The timer starts here and is never stopped in this file, so it ticks even when no generator
    // is running.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { ui::Guard([this] { Timer1Timer(); }); });
    Timer1->start();
}

void TForm1::FormCreate() {
    AppDir = std::filesystem::current_path().string();
    CurTrack = 1;
    // From here on, changes to the track controls are stored into the track table.
    TrackEditReady = true;
    PrevMat = 0;
    RenderInit();
    RenderResize(0);
    const char* rowCaptions[] = {"", "X, meters", "Y, meters", "Z, meters", "Speed, km/h"};
    // Column 0 labels the point rows: row 0 is left blank, and rows 1 to 4 hold X, Y, Z and speed.
    for (int row = 0; row < 5; ++row) StringGrid1->setItem(row, 0, new QTableWidgetItem(rowCaptions[row]));
}

void TForm1::Timer1Timer() {
    if (const std::optional<std::string> elapsed = vastrel::GeneratorElapsedCaption(Generator)) {
        Label67->setText(ui::ToQ(*elapsed));
        repaint(); // the label shows while the window is disabled
    }
    // This is checked after the elapsed caption in the same tick, so when the wait ends,
    // "Complete" replaces the caption and the window is enabled again.
    if (vastrel::FinishGeneratorWait(Generator)) {
        setEnabled(true);
        Label67->setText("Complete");
    }
}

void TForm1::MajorError(int code, int number) {
    ui::ShowBox(vastrel::kMajorErrorCaption, vastrel::MajorErrorText(code, number), ui::Icon::Error);
}

void TForm1::Message(const std::string& caption, const std::string& text) {
    ui::ShowBox(caption, text, ui::Icon::None);
}
