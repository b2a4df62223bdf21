// The reference a GL view's frame is measured against in the same run: the geometry the view drew, read back once
// through GL feedback (window coordinates and colours of every triangle, line and point after clipping) and drawn
// again from one vertex buffer in three draws, with the view's smoothing (where the view drew its geometry smoothed),
// blending and depth test. What it costs is what the software renderer needs for the pixels alone; the view's own work
// on top of it is the ratio.
#ifndef VELTRIX_BENCH_GLFRAME_H
#define VELTRIX_BENCH_GLFRAME_H

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <cstddef>
#include <functional>
#include <vector>

// The canvas of the frame benchmarks: a desktop's full screen.
constexpr int kVtFrameWidth = 1280;
constexpr int kVtFrameHeight = 1024;

class VtGlReferenceFrame {
public:
    // Feedback of at most this many floats (a frame of 8,000 segments without labels stays far below it).
    static constexpr std::size_t kMaxFeedbackFloats = std::size_t(1) << 27;

    ~VtGlReferenceFrame() {
        if (m_buffer)
            glDeleteBuffers(1, &m_buffer);
    }

    // Reads what draw() renders, the context current; false when the feedback does not fit or says what is not read.
    bool capture(const std::function<void()>& draw) {
        std::vector<GLfloat> feedback;
        GLint count = -1;
        for (std::size_t size = std::size_t(1) << 22; count < 0 && size <= kMaxFeedbackFloats; size *= 2) {
            feedback.assign(size, 0.0f);
            glFeedbackBuffer(static_cast<GLsizei>(size), GL_3D_COLOR, feedback.data());
            glRenderMode(GL_FEEDBACK);
            draw();
            count = glRenderMode(GL_RENDER);
        }
        if (count < 0)
            return false;
        std::vector<float> triangles, lines, points;
        constexpr int kVertex = 7; // x, y, z, r, g, b, a
        for (GLint i = 0; i < count;) {
            const GLint token = static_cast<GLint>(feedback[i++]);
            auto take = [&](std::vector<float>& to, GLint at) {
                to.insert(to.end(), feedback.begin() + at, feedback.begin() + at + kVertex);
            };
            if (token == GL_POLYGON_TOKEN) {
                const GLint n = static_cast<GLint>(feedback[i++]);
                for (GLint k = 1; k + 1 < n; ++k) { // a fan: the polygons are convex
                    take(triangles, i);
                    take(triangles, i + k * kVertex);
                    take(triangles, i + (k + 1) * kVertex);
                }
                i += n * kVertex;
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                take(lines, i);
                take(lines, i + kVertex);
                i += 2 * kVertex;
            } else if (token == GL_POINT_TOKEN) {
                take(points, i);
                i += kVertex;
            } else if (token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
                i += kVertex;
            } else if (token == GL_PASS_THROUGH_TOKEN) {
                i += 1;
            } else {
                return false;
            }
        }
        m_triangles = static_cast<GLsizei>(triangles.size() / kVertex);
        m_lines = static_cast<GLsizei>(lines.size() / kVertex);
        m_points = static_cast<GLsizei>(points.size() / kVertex);
        std::vector<float> all;
        all.reserve(triangles.size() + lines.size() + points.size());
        for (const std::vector<float>* part : {&triangles, &lines, &points})
            all.insert(all.end(), part->begin(), part->end());
        if (!m_buffer)
            glGenBuffers(1, &m_buffer);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(float)), all.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return true;
    }

    // The geometry read, drawn into a w x h viewport cleared to white.
    void render(int w, int h) const {
        glViewport(0, 0, w, h);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, w, 0, h, 0, -1); // feedback depth 0..1 to the depth range
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        if (m_smooth) {
            glEnable(GL_LINE_SMOOTH);
        } else {
            glDisable(GL_LINE_SMOOTH);
            glDisable(GL_POINT_SMOOTH);
        }
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        const GLsizei stride = 7 * sizeof(float);
        glVertexPointer(3, GL_FLOAT, stride, nullptr);
        glColorPointer(4, GL_FLOAT, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
        glDrawArrays(GL_TRIANGLES, 0, m_triangles);
        glDrawArrays(GL_LINES, m_triangles, m_lines);
        glDrawArrays(GL_POINTS, m_triangles + m_lines, m_points);
        glPopClientAttrib();
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }

    std::size_t vertexCount() const { return static_cast<std::size_t>(m_triangles) + m_lines + m_points; }
    // Whether lines and points are drawn smoothed, as the view drew them.
    void setSmooth(bool on) { m_smooth = on; }

private:
    GLuint m_buffer = 0;
    GLsizei m_triangles = 0;
    GLsizei m_lines = 0;
    GLsizei m_points = 0;
    bool m_smooth = true;
};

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

// Frames of a view (render draws one into the back buffer) or, for the reference, of its geometry read back once
// with the labels off (labels switches them); the time is the wall time, the software renderer's threads included.
// smoothed answers whether the view's last frame drew its geometry smoothed (always, when not given).
inline void vtMeasureFrames(benchmark::State& state, bool reference, const std::function<bool()>& render,
                            const std::function<void(bool)>& labels,
                            const std::function<bool()>& smoothed = std::function<bool()>()) {
    // The first drawing of a context pays for setting it up and for building what the view keeps, the second for what
    // a view at rest leaves out under its camera (the markers and lines later ones paint over): not measured, so that
    // each frame measured is one of a view at rest, whatever was measured before.
    for (int warm = 0; warm < 2; ++warm) {
        render();
        glFinish();
    }
    VtGlReferenceFrame frame;
    if (reference) {
        labels(false);
        const bool read = frame.capture([&] { render(); });
        frame.setSmooth(!smoothed || smoothed());
        labels(true);
        if (!read) {
            state.SkipWithError("the frame's geometry could not be read back");
            return;
        }
        state.counters["vertices"] = static_cast<double>(frame.vertexCount());
    }
    for (auto _ : state) {
        if (reference)
            frame.render(kVtFrameWidth, kVtFrameHeight);
        else
            render();
        glFinish();
    }
}

#endif
