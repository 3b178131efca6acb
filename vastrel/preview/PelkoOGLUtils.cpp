/*
 * Sets up and draws the top-view preview with the fixed-function OpenGL calls of whatever context
 * is current. PreviewFormat is the one format both the probe and the view ask for, so ProbeContext
 * tests with a throwaway context exactly what the view will later get. RenderViewport leaves the
 * projection matrix selected, and RenderScene then rebuilds that same matrix every frame from the
 * view state. CompileList fills display lists 1 and 2 from recordings, and RenderScene calls them
 * only while a route model exists; the paths are drawn directly from their tables.
 */
#include "preview/PelkoOGLUtils.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <GL/gl.h>

namespace preview {

QSurfaceFormat PreviewFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(0);
    format.setDepthBufferSize(16);
    format.setStencilBufferSize(0);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return format;
}

std::string ProbeContext() {
    // These platforms paint windows into memory images only; Qt cannot show an OpenGL widget there.
    const QString platform = QGuiApplication::platformName();
    if (platform == "offscreen" || platform == "minimal") return "Unable to get a device context";
    QOpenGLContext context;
    context.setFormat(PreviewFormat());
    // create() fails here when the platform offers no OpenGL at all.
    if (!context.create()) return "Unable to create an OpenGL rendering context";
    // The test is on the format the context actually got, which may differ from the one requested.
    if (context.isOpenGLES() || context.format().profile() == QSurfaceFormat::CoreProfile)
        return "Unable to find a suitable pixel format"; // no fixed-function pipeline
    // The surface takes the context's actual format so that makeCurrent can pair them without a
    // window.
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.makeCurrent(&surface)) return "Unable to activate OpenGL rendering context";
    // Released again so the probe leaves no context current; the context and surface are destroyed
    // on return.
    context.doneCurrent();
    return {};
}

void RenderSetup() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // Outlines make the route model's GL_POLYGON groups show as a wireframe.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_COLOR_MATERIAL);
}

void RenderViewport(int width, int height) {
    glViewport(0, 0, width, height);
    // GL_PROJECTION stays the matrix mode after this, so the matrix calls in RenderScene act on
    // the projection matrix.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -2, 2, 0, 15);
}

namespace {

GLenum GlMode(vastrel::DrawMode mode) {
    switch (mode) {
    case vastrel::DrawMode::Points:
        return GL_POINTS;
    case vastrel::DrawMode::Lines:
        return GL_LINES;
    case vastrel::DrawMode::Polygon:
        return GL_POLYGON;
    }
    // Reached only for a value outside the three enumerators.
    return GL_POINTS;
}

// Colours go to OpenGL as singles; components outside 0 .. 1 are clamped there.
void Colour(double r, double g, double b) {
    glColor4f(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1.0f);
}

// The point of a path vertex, or nullptr when the number names no point (with its speed) in the tables.
const vastrel::PathPoint* PathVertex(const vastrel::PathTables& paths, std::int32_t number, double& speed) {
    // Checked against both tables, so a number with a point but no speed is left out too; the long
    // long casts keep a negative number from wrapping when compared with the unsigned lengths.
    if (number < 0 || number >= static_cast<long long>(paths.PathPoints.Length()) ||
        number >= static_cast<long long>(paths.PathSpeeds.Length()))
        return nullptr;
    speed = paths.PathSpeeds[number].X;
    return &paths.PathPoints[number];
}

void Vertex(const vastrel::PathPoint& p) {
    glVertex3f(static_cast<float>(p.X), static_cast<float>(p.Y), static_cast<float>(p.Z));
}

void DrawPaths(const vastrel::PathTables& paths, int selectedPath) {
    glLineWidth(1);
    glPointSize(3);
    // Path numbers start at 1, as SelectedPath does, where 0 means none.
    for (long long k = 1; k < static_cast<long long>(paths.PathCurves.Length()); ++k) {
        const vastrel::DynTable<std::int32_t>& curve = paths.PathCurves[k];
        const long long m = static_cast<long long>(curve.Length()) - 1; // element 0 holds no point
        const double blue = k == selectedPath ? 0.5 : 0.0;
        double speed = 0.0;
        // The loop closes back to the first point. Speed 0 gives (0, 1, blue), green; 100 gives
        // (0.5, 0.5); 200 gives (1, 0), red; above 200 the red component passes 1 and is clamped.
        glBegin(GL_LINE_LOOP);
        // A curve with no points (m = 0) gives an empty begin/end pair.
        for (long long j = 1; j <= m; ++j) {
            if (const vastrel::PathPoint* p = PathVertex(paths, curve[j], speed)) {
                Colour(speed / 200, 1 - speed / 200, blue);
                Vertex(*p);
            }
        }
        glEnd();
        glBegin(GL_POINTS);
        for (long long j = 1; j <= m; ++j) {
            if (const vastrel::PathPoint* p = PathVertex(paths, curve[j], speed)) {
                // t runs from 0 and never reaches 1: with m = 4, t = 0, 0.25, 0.5, 0.75, so the
                // last point gets (0.325, 0.4, 0) after the first's yellow (1, 1, 0).
                const double t = static_cast<double>(j - 1) / static_cast<double>(m);
                Colour(1 - 0.9 * t, 1 - 0.8 * t, 0);
                Vertex(*p);
            }
        }
        glEnd();
    }
}

} // namespace

void CompileList(int list, const vastrel::DrawRecording& recording) {
    // GL_COMPILE records without drawing; compiling again under the same number replaces the list.
    glNewList(static_cast<GLuint>(list), GL_COMPILE);
    for (const vastrel::DrawPrimitive& primitive : recording.Primitives) {
        if (primitive.PointSize > 0) glPointSize(primitive.PointSize);
        if (primitive.LineWidth > 0) glLineWidth(primitive.LineWidth);
        glBegin(GlMode(primitive.Mode));
        for (const vastrel::DrawVertex& v : primitive.Vertices) {
            // Each vertex carries its own colour, so the colour is set before every vertex.
            glColor4f(v.Colour.R, v.Colour.G, v.Colour.B, v.Colour.A);
            glVertex3f(v.X, v.Y, v.Z);
        }
        glEnd();
    }
    glEndList();
}

void RenderScene(const FrameInput& frame) {
    glClear(GL_COLOR_BUFFER_BIT); // the depth buffer is not used
    // Replaces the orthographic projection: the device square -1 .. 1 shows +-1/ViewZoom model units
    // around the pan centre, seen from above.
    const double z = frame.View.ViewZoom;
    // Starting from identity each frame keeps the view transform from accumulating between frames.
    glLoadIdentity();
    glScaled(z, z, z);
    // The translation is applied before the scale, so dividing the pan by z lands it at ViewPanX
    // device units: z = 2, pan 0.5 gives 0.25, scaled back to 0.5.
    glTranslated(frame.View.ViewPanX / z, frame.View.ViewPanY / z, 0);
    // Turning -90 degrees about x maps model z onto device y, giving the view from above.
    glRotated(-90, 1, 0, 0);
    if (frame.RoutePointCount != 0) {
        glLineWidth(1);
        glPointSize(2);
        glCallList(vastrel::RouteModelList);
        glCallList(vastrel::RouteOverlayList);
    }
    // The paths come after the route lists, so they are drawn over the route.
    if (frame.Paths.PathPointCount != 0) DrawPaths(frame.Paths, frame.SelectedPath);
}

} // namespace preview
