#pragma once
// The main window: five pages, the first holding the five steps of the scenery pipeline. Members carry the
// component names of the window's description; each area's widgets and handlers live in their own file
// (Form1<Area>.cpp), which defines the area's Build function.
#include "auxiliary/Dedoz.h"
#include "auxiliary/PathTables.h"
#include "auxiliary/SciFile.h"
#include "auxiliary/ShadowMap.h"
#include "common/QadHeader.h"
#include "common/Reporter.h"
#include "common/Table.h"
#include "compiler/BatchList.h"
#include "compiler/BlockGrid.h"
#include "compiler/QadCompiler.h"
#include "compiler/SceneState.h"
#include "compiler/SceneryWriter.h"
#include "model/MaterialTables.h"
#include "model/ModelStore.h"
#include "model/ObjectTables.h"
#include "model/SurfaceTable.h"
#include "route/DrawRecording.h"
#include "route/GeneratorWait.h"
#include "route/RouteModel.h"
#include "route/RouteWalk.h"
#include "route/ViewState.h"
#include "ui/Dialogs.h"

#include <QWidget>

#include <cstdint>
#include <string>

class QAction;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProcess;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;

class TForm2;

namespace ui {
class TFloatSpinEdit;
class TListBox;
class TRadioGroup;
class TSpinEdit;
} // namespace ui
namespace preview {
class TPreviewPanel;
class TPreviewView;
} // namespace preview

class TForm1 : public QWidget, public vastrel::Reporter {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Reporter: the coded "Major Error" box and plain boxes.
    void MajorError(int code, int number) override;
    void Message(const std::string& caption, const std::string& text) override;

    // ---- Window ----
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;  // "Scenery 3D Model"
    QWidget* TabSheet6 = nullptr;  // "Routes"
    QWidget* TabSheet10 = nullptr; // "Sounds / Animated Objects"
    QWidget* TabSheet5 = nullptr;  // "Scenery Info File"
    QWidget* TabSheet9 = nullptr;  // "Miscellaneous"
    QTabWidget* PageControl2 = nullptr;
    QWidget* TabSheet7 = nullptr;  // "1. Load LWO"
    QWidget* TabSheet11 = nullptr; // "2. Edit Surfaces"
    QWidget* TabSheet12 = nullptr; // "3. Edit Materials"
    QWidget* TabSheet13 = nullptr; // "4. Set Objects"
    QWidget* TabSheet14 = nullptr; // "5. Save Scenery"
    QPushButton* BAbout = nullptr;
    QTimer* Timer1 = nullptr;
    ui::TOpenDialog OpenDialog1;
    ui::TSaveDialog SaveDialog1;

    // The current directory when the program started.
    std::string AppDir;
    // The scenery being built: the model store and the tables the compiler reads, which the tabs below
    // reach by their own names.
    vastrel::SceneState Scene;
    // The QAD header; fields 6, 7, 10 and 11 are the editing tabs' counters.
    vastrel::QadHeaderFields& QadHeader = Scene.QadHeader;

    void FormCreate();
    void Timer1Timer();

    // ---- Load LWO (TabSheet7) ----
    QPushButton* BLoadLWO = nullptr;
    QPlainTextEdit* Memo1 = nullptr; // the load log, never cleared
    // The running counts of a load, top to bottom: chunk, layers, points, texture UVs, shadow UVs,
    // extended UVs, polygons, surfaces.
    QLineEdit* Edit8 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    // The loaded model and the per-surface tables.
    vastrel::ModelStore& Model = Scene.Model;

    void LoadLWO(QObject* Sender);

    // ---- Batch (TabSheet7) ----
    // The seven steps; item i - 1 is entry i, checked as a run advances.
    ui::TListBox* CheckListBox1 = nullptr;
    QPushButton* Button25 = nullptr;
    QPushButton* Button26 = nullptr;
    // Runs the list; the loaders and the scenery writer take it as Sender to know a batch run.
    QPushButton* ExecBatch = nullptr;
    QLineEdit* Edit14 = nullptr; // shows BatchDir
    // The leading characters common to the six inputs, and the entries without them (7: the save mask).
    std::string BatchDir;
    vastrel::BatchFiles BatchFile;
    // Tick count at the start of a batch run.
    std::uint32_t StartTick = 0;

    void ExecuteBatch(QObject* Sender);
    void Select4Batch(QObject* Sender);
    void SaveBatchList(QObject* Sender);
    void CheckListBox1ClickCheck(QObject* Sender);
    // Asks for a Batch Convert List and takes its entries.
    void LoadBatchList();
    // Refits BatchDir and shows it and the step captions.
    void BatchAutoFit();

    // ---- Surfaces (TabSheet11) ----
    QLabel* Label42 = nullptr;
    ui::TListBox* ListBox1 = nullptr; // "name [mode]" per surface
    QLineEdit* EditTexture1 = nullptr;
    QLineEdit* EditTexture2 = nullptr;
    QLineEdit* EditTexture3 = nullptr;
    QComboBox* CBMappingMode = nullptr; // item i stands for mode 16 * i
    QGroupBox* GroupBox1 = nullptr;     // procedural scales, in 1/1024 units
    ui::TSpinEdit* ScX1 = nullptr;
    ui::TSpinEdit* ScX2 = nullptr;
    ui::TSpinEdit* ScX3 = nullptr;
    ui::TSpinEdit* ScZ1 = nullptr;
    ui::TSpinEdit* ScZ2 = nullptr;
    ui::TSpinEdit* ScZ3 = nullptr;
    QGroupBox* GroupBox7 = nullptr;
    QCheckBox* CBCollideWater = nullptr; // read by the compiler
    QPushButton* Button5 = nullptr;
    QPushButton* Button15 = nullptr;
    // The distinct texture names of all surfaces; their count is QadHeader field 6.
    vastrel::TexListTable& TexList = Scene.TexList;
    // True while the editors show the selected surface, so that filling them writes nothing back.
    bool SurfEditReady = false;

    void LoadSurface(QObject* Sender);
    void SaveSurface(QObject* Sender);
    // Rebuilds the texture list, the texture positions and the count, puts every texture on material 1 and
    // lists all textures in ListBox2. Called at the end of every model load.
    void GetTextures();
    // Refills the surface list, keeping the selected line. Called at the end of every model load.
    void UpdateSurfacesList();
    void ListBox1Click(QObject* Sender);
    // Shows the selected surface in the editors as a click on it does; with none selected the editors are
    // emptied and write nothing.
    void ShowSelectedSurface();
    // After a model or table load: the surface list, the editors and the texture list show the tables.
    void ShowSurfaceTables();
    void ListBox1KeyDown(QObject* Sender);
    void EditTexturesUsed(QObject* Sender);
    void ProceduralChange(QObject* Sender);
    // A scale edit that the focus leaves shows again the scale it stored for the selected surface.
    void ProceduralExit(QObject* Sender);

    // ---- Materials (TabSheet12) ----
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* Edit13 = nullptr; // name of a material to add
    QPushButton* Button9 = nullptr;
    QPushButton* Button8 = nullptr;
    ui::TListBox* LBMatName = nullptr;
    ui::TSpinEdit* SEMP1 = nullptr;
    ui::TSpinEdit* SEMP2 = nullptr;
    ui::TSpinEdit* SEMP3 = nullptr;
    ui::TSpinEdit* SEMP4 = nullptr;
    ui::TSpinEdit* SEMP5 = nullptr;
    ui::TSpinEdit* SEMP6 = nullptr;
    QLabel* Label43 = nullptr;
    QListWidget* ListBox2 = nullptr; // the shown material's textures
    QMenu* PopupMenu1 = nullptr;
    QAction* Move1 = nullptr; // Move1 .. Move10 put the selected textures on materials 1 .. 10
    QAction* Move2 = nullptr;
    QAction* Move3 = nullptr;
    QAction* Move4 = nullptr;
    QAction* Move5 = nullptr;
    QAction* Move6 = nullptr;
    QAction* Move7 = nullptr;
    QAction* Move8 = nullptr;
    QAction* Move9 = nullptr;
    QAction* Move10 = nullptr;
    QPushButton* Button10 = nullptr;
    QPushButton* Button18 = nullptr;
    QPushButton* Button17 = nullptr;
    QPushButton* Button7 = nullptr;
    // Names, properties and the material of every texture; the count is QadHeader field 11.
    vastrel::MaterialTables& Materials = Scene.Materials;
    int CurMat = 0;  // the shown material, 1-based
    int PrevMat = 0; // the material shown before; 0 = none

    void ChMat(QObject* Sender);
    void ChMat2(QObject* Sender);
    // A property edit that the focus leaves shows again what the table holds for it.
    void ChMatExit(QObject* Sender);
    // ListBox2: the textures of the selected material; every texture while no material is selected.
    void ListMaterialTextures();
    void AddMat(QObject* Sender);
    void RemMat(QObject* Sender);
    void PopUpMenu(QObject* Sender, Qt::MouseButton Button);
    void Send1(QObject* Sender);
    void LoadMatProps(QObject* Sender);
    void SaveMatProps(QObject* Sender);
    void LoadTass(QObject* Sender);
    void SaveTass(QObject* Sender);

    // ---- Objects (TabSheet13) ----
    QLabel* Label44 = nullptr;
    ui::TListBox* ListBox3 = nullptr; // the registered names
    ui::TRadioGroup* RadioGroup2 = nullptr;
    QLabel* Label55 = nullptr;
    QListWidget* ListBox4 = nullptr; // the placements of the selected name
    QPushButton* Button12 = nullptr;
    QPushButton* Button13 = nullptr;
    QPushButton* Button6 = nullptr; // "Save Object Locations ...": disabled, no action
    QPushButton* Button16 = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    // Names, types and placements; the counts are QadHeader fields 7 and 10.
    vastrel::ObjectTables& Objects = Scene.Objects;

    void LoadObjects(QObject* Sender);
    void LoadSpriteTypes(QObject* Sender);
    void SaveSpriteTypes(QObject* Sender);
    void UpdateObjects();
    void ShowObject(QObject* Sender);
    // After a load: the list, the type and the placements show the tables; with no name selected the
    // type and the placements show nothing.
    void ShowObjectTables();
    void ChObjType(QObject* Sender);

    // ---- Save Scenery (TabSheet14) ----
    QLineEdit* EditPath = nullptr;            // the model's folder, with its trailing separator
    QLineEdit* EditName = nullptr;            // the model's file name without its extension
    ui::TSpinEdit* SpinEditX = nullptr;       // grid columns, shown only
    ui::TSpinEdit* SpinEditZ = nullptr;       // grid rows, shown only
    QPlainTextEdit* Memo2 = nullptr;          // the save log, never cleared
    QPushButton* Button11 = nullptr;          // "Save Scenery"
    QTableWidget* ValueListEditor1 = nullptr; // the QAD header, 14 rows added per compile
    // GridX, GridZ, the block spheres and the model's bounds.
    vastrel::BlockGrid& Grid = Scene.Grid;
    // The scenery writer's tables (output prefix, sorted order, block ranges, vertex parts) and the QAD
    // compiler's; both live from one save to the next.
    vastrel::SceneryTables& Scenery = Scene.Scenery;
    vastrel::QadTables& Qad = Scene.Qad;

    // Fixes the block grid of the loaded model and shows its size.
    void Prepare();
    // Writes the IDX and VTX files of the loaded model, then compiles the QAD file. The batch button as
    // Sender takes the output prefix from the batch list; any other Sender uses EditPath and EditName and
    // makes that folder the current directory.
    void SaveScenario(QObject* Sender);
    void CompileV1(QObject* Sender);

    // ---- Routes (TabSheet6) ----
    preview::TPreviewPanel* Panel3 = nullptr; // hidden: the preview's place on this tab
    QPushButton* Button20 = nullptr;          // "Load Route ..."
    ui::TRadioGroup* RadioGroup1 = nullptr;   // the start edge, items "A" .. "D"; enabled by the first load
    QCheckBox* CBLoop = nullptr;              // enabled by the first load
    QLabel* Label32 = nullptr;                // the route's length while the tables hold a whole route
    QPushButton* Button22 = nullptr;          // "Save Route ...": enabled while the tables hold a whole route
    QCheckBox* CBIdeal = nullptr;             // "Generate ideal-line"
    QLabel* Label67 = nullptr;                // the wait for the generator
    QGroupBox* GroupBoxWarning = nullptr;
    QLabel* Label68 = nullptr;
    QGroupBox* GroupBoxStartEdge = nullptr;
    QLabel* Label66 = nullptr;
    QPushButton* Button3 = nullptr; // "Compile TOB": disabled, never enabled
    // The route model (RoutePointCount 0 = none: the preview then calls no route list) and the walked route.
    vastrel::RouteModel Route;
    vastrel::RouteWalkTables Walk;
    // The ideal-line generator: where it is (beside the program), its process and the wait for its output.
    QString GeneratorProgram;
    QProcess* GeneratorProcess = nullptr;
    vastrel::GeneratorWait Generator;

    void Load4TRK(QObject* Sender);
    // Walks the route from the selected start edge, draws its overlay and shows its length.
    void Compute_Route();
    void RadioGroup1Click(QObject* Sender);
    void CBLoopClick(QObject* Sender);
    void Save4TRK(QObject* Sender);
    void CompileTOB(QObject* Sender);
    // The generator process ended or could not start: when it left no output, the wait ends with a message.
    void GeneratorEnded(const std::string& How);

    // ---- Preview ----
    preview::TPreviewPanel* Panel1 = nullptr;
    // The OpenGL view on Panel1 that holds the rendering context; null while there is none.
    preview::TPreviewView* RenderView = nullptr;
    vastrel::ViewState View;
    // What display lists 1 and 2 hold, kept to compile them again into every new context.
    vastrel::FixedTable<vastrel::DrawRecording, vastrel::RouteModelList, vastrel::RouteOverlayList>
        ListRecordings;

    // Makes a new rendering context on Panel1 (the old one goes); an "Error" box when none can be had.
    void RenderInit();
    void RenderResize(int Unused);
    // Draws the route and the paths from the tables and shows them.
    void RenderFrame();
    // Keeps `Recording` as display list `List` (RouteModelList or RouteOverlayList) and compiles it now
    // when a context is ready.
    void CompileList(int List, const vastrel::DrawRecording& Recording);
    void Panel1MouseDown(QObject* Sender, vastrel::MouseButton Button, int X, int Y);
    void Panel1MouseMove(QObject* Sender, int X, int Y);
    void Panel1MouseUp(QObject* Sender, vastrel::MouseButton Button, int X, int Y);
    // Moves Panel1 onto the active tab's place ("Routes" or "Sounds / Animated Objects") and starts it anew.
    void PageControl1Change(QObject* Sender);
    void FormClose();

    // ---- Sounds / Animated Objects (TabSheet10) ----
    QPushButton* Button27 = nullptr;     // "Load LWO ..."
    ui::TListBox* ListBox5 = nullptr;    // the paths; item k - 1 is path k
    ui::TSpinEdit* SObjectID = nullptr;  // object ID of the selected path
    QLineEdit* ESound = nullptr;         // sound sample of the selected path
    ui::TRadioGroup* RGSMode = nullptr;  // moving mode of the selected path
    QPushButton* Button28 = nullptr;     // "Save SNI ..."
    QTableWidget* StringGrid1 = nullptr; // the selected path's points, one column each from column 1
    QLabel* Label61 = nullptr;
    preview::TPreviewPanel* Panel2 = nullptr; // hidden: the preview's place on this tab
    vastrel::PathTables Paths;

    void LoadLWO4SNIClick(QObject* Sender);
    void ListBox5Click(QObject* Sender);
    void UpdateSNIObject(QObject* Sender);
    // Captions of the path list again, keeping its selection.
    void UpdateSNIList();
    void UpdateSNIPointsKeyUp(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);
    void SaveSNIClick(QObject* Sender);

    // ---- Scenery Info File (TabSheet5) ----
    // Scenery: names, images, track count and last selected track.
    QLineEdit* EEngineName = nullptr;
    QLineEdit* EName = nullptr;
    ui::TSpinEdit* STrkQty = nullptr;
    QComboBox* CBLastSel = nullptr; // item i - 1 is track i
    QLineEdit* EBG = nullptr;
    QLineEdit* EOL = nullptr;
    QLineEdit* EFL = nullptr;
    QLineEdit* ELD = nullptr;
    // The shown track, row CurTrack of the track table.
    QComboBox* CBTrack = nullptr; // item i - 1 is track i
    QLineEdit* TrName = nullptr;
    ui::TSpinEdit* TrNoDr = nullptr;
    ui::TFloatSpinEdit* TrLen = nullptr;
    QLabel* Label22 = nullptr; // "Length, km", with the rounded length in brackets once it is known
    QCheckBox* TrRel = nullptr;
    QCheckBox* TrMark = nullptr;
    QCheckBox* TrStage = nullptr;
    QCheckBox* TrChk = nullptr;
    QCheckBox* TrOffRd = nullptr;
    QComboBox* TrSurface = nullptr;
    QComboBox* TrShape = nullptr;
    QLineEdit* TrImage = nullptr;
    // Credits and the buttons.
    QLineEdit* Edit10 = nullptr;     // author
    QLineEdit* Edit11 = nullptr;     // converter
    QPushButton* Button24 = nullptr; // "Edit Release Notes ..."
    QPushButton* Button1 = nullptr;  // "Save SCI ..."
    QPushButton* Button14 = nullptr; // "Load SCI ..."

    vastrel::TrackTable Tracks;
    std::uint8_t TrackCount = 0; // 0 until the count field is first entered or changed, or a save or load
    int CurTrack = 0;
    int PrevTrack = 0;
    // False while the program fills the track controls: their changes then store nothing.
    bool TrackEditReady = false;
    std::string ReleaseNotes; // lines separated by CR LF, every byte as read
    TForm2* Form2 = nullptr;  // the release-notes window; none in a window made without one

    // The sync step: stores the shown track into its row; a combo box as sender also shows the selected row.
    void TrackChange(QObject* Sender);
    void SendDB(int Row);
    void SendUI(int Row);
    void TrackQtyChange(QObject* Sender);
    void TrkUpdateLength(QObject* Sender);
    void SaveSCI(QObject* Sender);
    void LoadSCI(QObject* Sender);
    void Button24Click(QObject* Sender);
    // The About box of the window's BAbout button.
    void AboutClick(QObject* Sender);

    // ---- Miscellaneous (TabSheet9) ----
    // FloatSpinEdit[n] is the control FloatSpinEdit<n>: 1 .. 16 the level file's values (13 the sun's
    // heading, 14 its pitch, 15 the heading's arcsine, in degrees; the three labelled), 17 .. 31 the shadow
    // map's header values.
    vastrel::FixedTable<ui::TFloatSpinEdit*, 1, 31> FloatSpinEdit;
    QPushButton* Button19 = nullptr; // "Load LVL ..."
    QPushButton* Button21 = nullptr; // "Save LVL ..."
    QPushButton* Button2 = nullptr;  // "SMP > TGA ..."
    QPushButton* Button23 = nullptr; // "Generate SMP ...": disabled, no action
    QLabel* Label31 = nullptr;
    QPushButton* Button4 = nullptr; // "Dedoz 2 Uvozedi ..."
    QCheckBox* RandomRotation = nullptr;
    ui::TFloatSpinEdit* SizeMultiplier = nullptr;
    QLabel* Label33 = nullptr;
    QPlainTextEdit* Memo4 = nullptr; // the sticks' log, never cleared
    // The size of the last shadow map converted.
    vastrel::ShadowMapSize ShadowMap;
    // The sticks of the last model read, and the rotations drawn for the whole run.
    vastrel::StickTables Sticks;
    vastrel::RotationGenerator Rotations;

    void LoadLVL(QObject* Sender);
    void SaveLVL(QObject* Sender);
    void Button2Click(QObject* Sender);
    void V2S(QObject* Sender);

  private:
    void BuildWindow();
    void BuildLoadLwo();
    void BuildBatch();
    void BuildSaveScenery();
    void BuildSounds();
    void BuildSurfaces();
    void BuildMaterials();
    void BuildObjects();
    void BuildPreview();
    void BuildSceneryInfo();
    void BuildAbout();
    // The scenery values of the controls, and a read file's values back into them.
    vastrel::SciScenery SceneryFromControls() const;
    void ShowScenery(const vastrel::SciScenery& Scenery);
    void BuildRoutes();
    // A generator still running when the window goes keeps running and still delivers its output.
    void ReleaseGenerator();
    void BuildMisc();
    void closeEvent(QCloseEvent* event) override;
};
