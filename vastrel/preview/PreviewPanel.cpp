/*
 * Implements the preview's two widgets. The panel turns Qt mouse events into calls of whichever
 * handlers are set, with positions rounded to whole pixels. The OpenGL view forwards Qt's
 * initialise and paint hooks to its handlers and makes its own context current on request.
 */
#include "preview/PreviewPanel.h"

#include "preview/PelkoOGLUtils.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QVBoxLayout>

namespace preview {

namespace {
// The middle button and any other button map to Other.
vastrel::MouseButton Button(const QMouseEvent* event) {
    switch (event->button()) {
    case Qt::LeftButton:
        return vastrel::MouseButton::Left;
    case Qt::RightButton:
        return vastrel::MouseButton::Right;
    default:
        return vastrel::MouseButton::Other;
    }
}
} // namespace

TPreviewPanel::TPreviewPanel(QWidget* parent) : QWidget(parent) {
    // Without auto-fill the black Window colour of the palette would not be painted.
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
}

void TPreviewPanel::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // An unset handler makes the event do nothing.
    if (OnMouseDown) OnMouseDown(this, Button(event), at.x(), at.y());
}

void TPreviewPanel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseMove) OnMouseMove(this, at.x(), at.y());
}

void TPreviewPanel::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseUp) OnMouseUp(this, Button(event), at.x(), at.y());
}

TPreviewView::TPreviewView(QWidget* panel) : QOpenGLWidget(panel) {
    setFormat(PreviewFormat());
    // Mouse events pass through the view to the panel beneath it, so the panel's handlers still
    // get them while the view covers it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A layout with zero margins is made only when the panel has none, so the view fills the
    // panel.
    if (!panel->layout()) {
        auto* fill = new QVBoxLayout(panel);
        fill->setContentsMargins(0, 0, 0, 0);
    }
    panel->layout()->addWidget(this);
}

std::string TPreviewView::Activate() {
    if (!isValid()) return "Unable to create an OpenGL rendering context";
    makeCurrent();
    // makeCurrent reports nothing, so success is checked by comparing the current context with the
    // view's.
    if (QOpenGLContext::currentContext() != context()) return "Unable to activate OpenGL rendering context";
    return {};
}

void TPreviewView::initializeGL() {
    if (OnInitialize) OnInitialize();
}

void TPreviewView::paintGL() {
    if (OnPaint) OnPaint();
}

} // namespace preview
