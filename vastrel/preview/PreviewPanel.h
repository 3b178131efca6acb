#pragma once
// The preview's widgets. TPreviewPanel is a plain black panel that hands its mouse events to the window's
// handlers; Panel1 and its two placeholders are such panels. TPreviewView is the OpenGL view that Panel1
// carries while it has a rendering context: it owns the context, fills the panel and leaves the mouse to it.
// Deleting the view releases the context and its display lists.
#include "route/ViewState.h"

#include <QOpenGLWidget>
#include <QWidget>

#include <functional>
#include <string>

namespace preview {

class TPreviewPanel : public QWidget {
    Q_OBJECT

  public:
    explicit TPreviewPanel(QWidget* parent);

    // Positions in pixels of this panel.
    std::function<void(QObject* sender, vastrel::MouseButton button, int x, int y)> OnMouseDown;
    std::function<void(QObject* sender, int x, int y)> OnMouseMove;
    std::function<void(QObject* sender, vastrel::MouseButton button, int x, int y)> OnMouseUp;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TPreviewView : public QOpenGLWidget {
    Q_OBJECT

  public:
    // Made as the only child of `panel`, filling it.
    explicit TPreviewView(QWidget* panel);

    // Both run with the view's context current: once for each new context, and for every frame.
    std::function<void()> OnInitialize;
    std::function<void()> OnPaint;

    // Makes the view's context current. Returns the text of the "Error" box when there is no context or it
    // cannot be made current, else an empty string.
    std::string Activate();

  protected:
    void initializeGL() override;
    void paintGL() override;
};

} // namespace preview
