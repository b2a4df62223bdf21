// The frame benchmarks of the GL views measure what a user waits for, in the process's CPU time (all threads: the
// software renderer's too): the first frame at a new camera after a rotate step and after a wheel step (WheelNew: into
// a zoom whose detail the view has not built, as each zoom is the first time a user turns the wheel), the frame at
// rest (a repaint at an unchanged camera, as an expose makes it) and a resize. Each is set beside a fixed
// reference: the whole geometry the view shows, built once from the model into one vertex buffer and drawn plainly
// (unlit, unsmoothed, square points) at the same camera and window size, never derived from what the view drew.
#ifndef VELTRIX_BENCH_GLFRAME_H
#define VELTRIX_BENCH_GLFRAME_H

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/window.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The window a view is measured in: a laptop's screen; a resize comes from kVtResizeFromWidth wide to it.
constexpr int kVtFrameWidth = 1366;
constexpr int kVtFrameHeight = 768;
constexpr int kVtResizeFromWidth = 1024;
// The bridges the frame goals are set at: a step within 16 ms up to 2,000 segments and 50 ms at 8,000.
const std::vector<int> kVtFrameSizes = {100, 300, 600, 1000, 2000, 8000};
// A rotate step: the pointer dragged this many pixels, right and back in turn.
constexpr int kVtRotateStepPixels = 30;
// The wheel steps of a walk into new zooms, in and then back out: two octaves and more of zoom.
constexpr int kVtWheelWalk = 8;

// Milliseconds of CPU time the process has used, all its threads.
inline double vtProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The whole geometry a view shows, as the model gives it: triangles, lines and points with their colours, positions
// kept relative to the first one (floats stay exact near a bridge's coordinates).
class VtWholeGeometry {
public:
    ~VtWholeGeometry() {
        if (m_buffer)
            glDeleteBuffers(1, &m_buffer);
    }
    template <class P> void triangle(const P& a, const P& b, const P& c, const unsigned char* rgb) {
        add(m_triangles, a, rgb);
        add(m_triangles, b, rgb);
        add(m_triangles, c, rgb);
    }
    template <class P> void line(const P& a, const P& b, const unsigned char* rgb) {
        add(m_lines, a, rgb);
        add(m_lines, b, rgb);
    }
    template <class P> void point(const P& p, const unsigned char* rgb) { add(m_points, p, rgb); }
    std::size_t vertices() const {
        return m_buffer ? std::size_t(m_counts[0]) + m_counts[1] + m_counts[2]
                        : m_triangles.size() + m_lines.size() + m_points.size();
    }
    double originX() const { return m_origin[0]; }
    double originY() const { return m_origin[1]; }
    double originZ() const { return m_origin[2]; }

    // Into one vertex buffer of the current context, once.
    void upload() {
        if (m_buffer)
            return;
        const std::vector<Vertex>* parts[3] = {&m_triangles, &m_lines, &m_points};
        std::vector<Vertex> all;
        for (int i = 0; i < 3; ++i) {
            m_counts[i] = static_cast<GLsizei>(parts[i]->size());
            all.insert(all.end(), parts[i]->begin(), parts[i]->end());
        }
        glGenBuffers(1, &m_buffer);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Vertex)), all.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        m_triangles = {};
        m_lines = {};
        m_points = {};
    }

    // Drawn plainly into the current viewport, cleared to white, the matrices set by the caller to map the positions
    // (relative to the origin) to the view's.
    void draw(float pointSize) const {
        glDisable(GL_LIGHTING);
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_POINT_SMOOTH);
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glLineWidth(1.0f);
        glPointSize(pointSize);
        glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, sizeof(Vertex), nullptr);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), reinterpret_cast<const void*>(3 * sizeof(float)));
        glDrawArrays(GL_TRIANGLES, 0, m_counts[0]);
        glDrawArrays(GL_LINES, m_counts[0], m_counts[1]);
        glDrawArrays(GL_POINTS, m_counts[0] + m_counts[1], m_counts[2]);
        glPopClientAttrib();
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glPointSize(1.0f);
    }

private:
    struct Vertex {
        float xyz[3];
        unsigned char rgba[4];
    };
    template <class P> void add(std::vector<Vertex>& to, const P& p, const unsigned char* rgb) {
        if (!m_hasOrigin) {
            m_origin[0] = p.x;
            m_origin[1] = p.y;
            m_origin[2] = p.z;
            m_hasOrigin = true;
        }
        to.push_back({{float(p.x - m_origin[0]), float(p.y - m_origin[1]), float(p.z - m_origin[2])},
                      {rgb[0], rgb[1], rgb[2], 255}});
    }
    std::vector<Vertex> m_triangles, m_lines, m_points;
    GLsizei m_counts[3] = {0, 0, 0};
    double m_origin[3] = {0.0, 0.0, 0.0};
    bool m_hasOrigin = false;
    GLuint m_buffer = 0;
};

// The matrices of a view of the 3D views' base (NGLWidget) under its camera record, for geometry relative to
// (ox, oy, oz): an orthographic camera one unit wide, a point drawn at (p - centre) / length.
template <class Camera> void vtNglCameraMatrices(const Camera& cam, int w, int h, double ox, double oy, double oz) {
    const double aspect = double(std::max(h, 1)) / std::max(w, 1);
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.5, 0.5, -0.5 * aspect, 0.5 * aspect, -cam.zNearFar, cam.zNearFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const auto& d0 = cam.camViewDir[0];
    const auto& d2 = cam.camViewDir[2];
    gluLookAt(0.0, 0.0, 0.0, -d0.x, -d0.y, -d0.z, d2.x, d2.y, d2.z);
    glScaled(1.0 / cam.glTransLength, 1.0 / cam.glTransLength, 1.0 / cam.glTransLength);
    glTranslated(ox - cam.cenPos.x, oy - cam.cenPos.y, oz - cam.cenPos.z);
}

// A view under measure, as the frame cases drive it.
struct VtFrameView {
    // One frame into the back buffer, finished (glFinish); false when it could not draw.
    std::function<bool()> render;
    // One rotate step (the camera turned by a drag of kVtRotateStepPixels, right on even steps and back on odd
    // ones), one wheel step (in on even, out on odd); neither draws.
    std::function<void(int)> rotate;
    std::function<void(int)> wheel;
    // What a repaint at an unchanged camera does before it draws (nothing where the view draws every frame alike).
    std::function<void()> rest;
    // The camera back where the view was fitted. A notch out and a notch in do not cancel (x1.2, x0.8): without it the
    // wheel steps would drift into ever closer zooms, each case measuring another view.
    std::function<void()> home;
    // The view drops the detail it built for the zooms it was drawn at (levels of stand-ins), as a view just opened has
    // none; it stays a plain member so that any harness of a view can fill it. Null where the view builds nothing per
    // zoom: its WheelNew steps are plain wheel steps, as its Wheel steps are.
    std::function<void()> forgetLevels;
    // The window (or canvas) given this client size, its events handled as the toolkit hands them.
    std::function<void(int, int)> resize;
    // The reference at the view's camera and size, into the back buffer, finished.
    std::function<void()> reference;
    // Vertices of the whole geometry in the reference.
    std::size_t referenceVertices = 0;
    // The reference's CPU milliseconds at this size (the median of several), once measured.
    double referenceMs = 0.0;
};

enum VtFrameCase {
    VtFrame_Reference,
    VtFrame_Rotate,
    VtFrame_Wheel,
    VtFrame_WheelNew,
    VtFrame_Rest,
    VtFrame_Resize,
};

inline const char* vtFrameCaseName(VtFrameCase c) {
    switch (c) {
        case VtFrame_Reference:
            return "Reference";
        case VtFrame_Rotate:
            return "Rotate";
        case VtFrame_Wheel:
            return "Wheel";
        case VtFrame_WheelNew:
            return "WheelNew";
        case VtFrame_Rest:
            return "Rest";
        case VtFrame_Resize:
            return "Resize";
    }
    return "";
}

// The reference frame's CPU milliseconds: the median of nine.
inline double vtMeasureReferenceMs(VtFrameView& v) {
    std::vector<double> ms;
    v.reference();
    for (int i = 0; i < 9; ++i) {
        const double start = vtProcessCpuMs();
        v.reference();
        ms.push_back(vtProcessCpuMs() - start);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The toolkit's idle events handled until no window asks for more: what a view does once the user rests.
inline void vtHandleIdle() {
    for (int i = 0; i < 100 && wxTheApp->ProcessIdle(); ++i) {
    }
}

// One case of a view, each iteration's CPU time taken by hand: only what the user waits for is timed, the steps that
// bring the view to where the case starts are not. A step starts from a view at rest, as a user's does. "ratio" is the
// mean to the reference's median.
inline void vtMeasureFrameCase(benchmark::State& state, VtFrameView& v, VtFrameCase c) {
    if (!v.render()) {
        state.SkipWithError("the view could not draw");
        return;
    }
    if (v.referenceMs <= 0.0) {
        v.referenceMs = vtMeasureReferenceMs(v);
        v.render();
    }
    int step = 0;
    // One iteration: the CPU milliseconds of what the user waits for.
    auto once = [&]() -> double {
        double start = 0.0;
        switch (c) {
            case VtFrame_Reference:
                start = vtProcessCpuMs();
                v.reference();
                break;
            case VtFrame_Rotate:
            case VtFrame_Wheel:
                // A pair of wheel steps starts at the fitted view: the steps measure two zooms, each the first frame
                // at it after the one before.
                if (c == VtFrame_Wheel && step % 2 == 0 && v.home)
                    v.home();
                // From a view at rest, as a user starts a drag or turns the wheel: its frame at rest drawn first.
                if (v.rest)
                    v.rest();
                v.render();
                start = vtProcessCpuMs();
                if (c == VtFrame_Rotate)
                    v.rotate(step++);
                else
                    v.wheel(step++);
                v.render();
                break;
            case VtFrame_WheelNew: {
                // A walk of kVtWheelWalk notches in from the fitted view and as many back out, each step into a zoom
                // whose detail the view does not hold: it forgets what it built, then draws the start at rest (which
                // builds the start's own detail) and has its idle time, as a user's view has between two turns of
                // the wheel. Detail comes in levels an octave of zoom apart or so: some steps of the walk reach a new
                // one, the others stay in the start's.
                const int at = step++ % (2 * kVtWheelWalk);
                if (at == 0 && v.home)
                    v.home();
                if (v.forgetLevels)
                    v.forgetLevels();
                if (v.rest)
                    v.rest();
                v.render();
                vtHandleIdle();
                v.render();
                start = vtProcessCpuMs();
                v.wheel(at < kVtWheelWalk ? 0 : 1);
                v.render();
                break;
            }
            case VtFrame_Rest:
                v.rotate(step++);
                v.render();
                start = vtProcessCpuMs();
                if (v.rest)
                    v.rest();
                v.render();
                break;
            case VtFrame_Resize:
                v.resize(kVtResizeFromWidth, kVtFrameHeight);
                v.render();
                start = vtProcessCpuMs();
                v.resize(kVtFrameWidth, kVtFrameHeight);
                v.render();
                break;
        }
        return vtProcessCpuMs() - start;
    };
    // One sequence unmeasured: what the case before left (a window just resized, a frame at rest) is done with.
    once();
    double total = 0.0, worst = 0.0;
    for (auto _ : state) {
        const double ms = once();
        total += ms;
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    if (c == VtFrame_Resize)
        v.resize(kVtFrameWidth, kVtFrameHeight);
    if (v.home)
        v.home();
    if (state.iterations() > 0 && v.referenceMs > 0.0)
        state.counters["ratio"] = total / double(state.iterations()) / v.referenceMs;
    if (c == VtFrame_Reference)
        state.counters["vertices"] = static_cast<double>(v.referenceVertices);
    // Where only some steps reach new detail, the slowest step's milliseconds: no step may wait for a build.
    if (c == VtFrame_WheelNew)
        state.counters["worst"] = worst;
}

// Registers the cases of a view at every size as "<name><case>/<segments>", in the order of the sizes so that one
// view per size is made (view(n) makes it the first time it is asked for n and drops the one before): the reference,
// the steps (a wheel step into a new zoom among them), the rest and the resize.
inline void vtRegisterFrameCases(const std::string& name, const std::vector<int>& sizes,
                                 const std::function<VtFrameView*(int)>& view, const char* rotateName = "Rotate") {
    const VtFrameCase cases[] = {VtFrame_Reference, VtFrame_Rotate, VtFrame_Wheel,
                                 VtFrame_WheelNew,  VtFrame_Rest,   VtFrame_Resize};
    for (int n : sizes)
        for (VtFrameCase c : cases) {
            const std::string caseName = c == VtFrame_Rotate ? rotateName : vtFrameCaseName(c);
            benchmark::RegisterBenchmark((name + caseName + "/" + std::to_string(n)).c_str(),
                                         [view, n, c](benchmark::State& state) {
                                             VtFrameView* v = view(n);
                                             if (!v) {
                                                 state.SkipWithError("the view could not be made");
                                                 return;
                                             }
                                             vtMeasureFrameCase(state, *v, c);
                                         })
                ->UseManualTime()
                ->MinTime(0.5)
                ->Unit(benchmark::kMillisecond);
        }
}

// A VtFrameView::home that gives the camera back as it is now.
template <class Camera> std::function<void()> vtCameraHome(Camera& camera) {
    const Camera fitted = camera;
    return [&camera, fitted] { camera = fitted; };
}

// A shown frame whose client area is a canvas of kVtFrameWidth x kVtFrameHeight made by makeView; the events handled
// until the window has its size.
inline wxFrame* vtShowFrameForCanvas(const std::function<wxWindow*(wxFrame*)>& makeView) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "frame", wxPoint(0, 0), wxDefaultSize);
    frame->SetClientSize(kVtFrameWidth, kVtFrameHeight);
    wxWindow* view = makeView(frame);
    view->SetSize(0, 0, kVtFrameWidth, kVtFrameHeight);
    frame->Show();
    for (int i = 0; i < 50; ++i)
        wxTheApp->Yield(true);
    return frame;
}

// The frame and its canvas given this client size, the toolkit's events for it handled.
inline void vtResizeFrameAndCanvas(wxFrame* frame, wxWindow* canvas, int w, int h) {
    frame->SetClientSize(w, h);
    canvas->SetSize(0, 0, w, h);
    wxTheApp->Yield(true);
}

// A mouse event handed to a view as the toolkit hands it.
inline void vtSendMouse(wxWindow* view, wxEventType type, int x, int y, bool leftDown, int wheel = 0) {
    wxMouseEvent event(type);
    event.m_x = x;
    event.m_y = y;
    event.m_leftDown = leftDown;
    if (wheel != 0) {
        event.m_wheelRotation = wheel;
        event.m_wheelDelta = 120;
        event.m_linesPerAction = 3;
    }
    event.SetEventObject(view);
    view->ProcessWindowEvent(event);
}

// A rotate step as a user's drag makes it, with the views' default tool (press, a move, release), in the middle of
// the view where the drag turns rather than rolls: right on even steps, back on odd ones.
inline void vtRotateStep(wxWindow* view, int step, bool release = true) {
    const int w = view->GetClientSize().x, h = view->GetClientSize().y;
    const int x = w / 2 + (step % 2 == 0 ? kVtRotateStepPixels : -kVtRotateStepPixels);
    vtSendMouse(view, wxEVT_MOTION, w / 2, h / 2, false);
    vtSendMouse(view, wxEVT_LEFT_DOWN, w / 2, h / 2, true);
    vtSendMouse(view, wxEVT_MOTION, x, h / 2, true);
    if (release)
        vtSendMouse(view, wxEVT_LEFT_UP, x, h / 2, false);
}

// A wheel step over the middle of the view: in on even steps, out on odd ones.
inline void vtWheelStep(wxWindow* view, int step) {
    const int w = view->GetClientSize().x, h = view->GetClientSize().y;
    // A view zooms about the pointer it knows of: the pointer comes there first.
    vtSendMouse(view, wxEVT_MOTION, w / 2, h / 2, false);
    vtSendMouse(view, wxEVT_MOUSEWHEEL, w / 2, h / 2, false, step % 2 == 0 ? 120 : -120);
}

#endif
