// The top-view preview on Panel1: its context, the mouse pan and zoom, and its move between the two tabs
// that show it.
#include "app/SK_VastrelForm1.h"
#include "preview/PelkoOGLUtils.h"
#include "preview/PreviewPanel.h"
#include "ui/Guard.h"
#include "ui/ListBox.h"
#include "ui/MessageBoxes.h"

#include <QCloseEvent>
#include <QTabWidget>

namespace {
constexpr const char* kPreviewErrorCaption = "Error";

void ShowPreviewError(const std::string& text) {
    ui::ShowBox(kPreviewErrorCaption, text, ui::Icon::Error);
}
} // namespace

void TForm1::BuildPreview() {
    Panel1 = new preview::TPreviewPanel(TabSheet6);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(144, 8, 9, 8);
    Panel3 = new preview::TPreviewPanel(TabSheet6);
    Panel3->setObjectName("Panel3");
    Panel3->setGeometry(144, 16, 469, 385);
    Panel3->hide();
    Panel2 = new preview::TPreviewPanel(TabSheet10);
    Panel2->setObjectName("Panel2");
    Panel2->setGeometry(236, 4, 377, 281);
    Panel2->hide();

    for (preview::TPreviewPanel* panel : {Panel1, Panel2, Panel3}) {
        panel->OnMouseDown = [this](QObject* sender, vastrel::MouseButton button, int x, int y) {
            ui::Guard([&] { Panel1MouseDown(sender, button, x, y); });
        };
        panel->OnMouseMove = [this](QObject* sender, int x, int y) {
            ui::Guard([&] { Panel1MouseMove(sender, x, y); });
        };
        panel->OnMouseUp = [this](QObject* sender, vastrel::MouseButton button, int x, int y) {
            ui::Guard([&] { Panel1MouseUp(sender, button, x, y); });
        };
    }
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this] { ui::Guard([this] { PageControl1Change(PageControl1); }); });
}

void TForm1::RenderInit() {
    delete RenderView; // releases the earlier context with its display lists
    RenderView = nullptr;
    if (const std::string failure = preview::ProbeContext(); !failure.empty()) {
        ShowPreviewError(failure);
        return;
    }
    RenderView = new preview::TPreviewView(Panel1);
    // Everything that a new context needs, whenever Qt makes it: also the state of RenderResize, since the
    // first frame may come before that runs.
    RenderView->OnInitialize = [this] {
        preview::RenderSetup();
        preview::RenderViewport(Panel1->width(), Panel1->height());
        // A new context has no display lists: the route's come back from their recordings.
        for (int list = vastrel::RouteModelList; list <= vastrel::RouteOverlayList; ++list)
            preview::CompileList(list, ListRecordings[list]);
    };
    RenderView->OnPaint = [this] {
        preview::RenderScene({View, Route.RoutePointCount, Paths, ListBox5->ItemIndex() + 1});
    };
    RenderView->show();
    // A view that is not on screen yet (its tab is not shown) gets its context when it first shows.
    if (RenderView->isVisible()) {
        if (const std::string failure = RenderView->Activate(); !failure.empty()) {
            ShowPreviewError(failure);
            delete RenderView;
            RenderView = nullptr;
            return;
        }
    }
    View.ViewZoom = vastrel::kInitialZoom;
}

void TForm1::RenderResize(int /*Unused*/) {
    if (!RenderView || !RenderView->isValid()) return;
    RenderView->makeCurrent();
    preview::RenderViewport(Panel1->width(), Panel1->height());
    RenderView->update();
}

void TForm1::RenderFrame() {
    if (RenderView && RenderView->isValid()) RenderView->repaint();
}

void TForm1::CompileList(int List, const vastrel::DrawRecording& Recording) {
    ListRecordings[List] = Recording;
    if (!RenderView || !RenderView->isValid()) return;
    RenderView->makeCurrent();
    preview::CompileList(List, ListRecordings[List]);
}

void TForm1::Panel1MouseDown(QObject* /*Sender*/, vastrel::MouseButton Button, int X, int Y) {
    vastrel::ViewMouseDown(View, Button, X, Y);
}

void TForm1::Panel1MouseMove(QObject* /*Sender*/, int X, int Y) {
    // Panel1's size whichever panel sent the event.
    if (vastrel::ViewMouseMove(View, X, Y, Panel1->width(), Panel1->height())) RenderFrame();
}

void TForm1::Panel1MouseUp(QObject* /*Sender*/, vastrel::MouseButton /*Button*/, int /*X*/, int /*Y*/) {
    vastrel::ViewMouseUp(View);
}

void TForm1::PageControl1Change(QObject* /*Sender*/) {
    const QString caption = PageControl1->tabText(PageControl1->currentIndex());
    preview::TPreviewPanel* place = nullptr;
    if (caption == "Routes")
        place = Panel3;
    else if (caption == "Sounds / Animated Objects")
        place = Panel2;
    else
        return;
    Panel1->setParent(place->parentWidget());
    Panel1->setGeometry(place->geometry());
    Panel1->show(); // a new parent hides a widget
    RenderInit();
    RenderResize(0);
}

void TForm1::FormClose() {
    delete RenderView;
    RenderView = nullptr;
}

void TForm1::closeEvent(QCloseEvent* event) {
    ui::Guard([this] { FormClose(); });
    event->accept();
}
