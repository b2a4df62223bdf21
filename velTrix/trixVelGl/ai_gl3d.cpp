/*
 * Draws a 3D diagram with fixed-function OpenGL in an orthographic view and turns mouse and key
 * input into camera changes. Painting and picking both run setProjection, setCamera and drawScene,
 * so what is hit matches what is shown. The camera lives in m_view: the input handlers change it
 * and ask for a repaint, and vertex applies its centre and scale to the points. A mouse event that
 * moves nothing picks instead, using the aspect ratio that renderFrame stored last.
 */
#include "ai_gl3d.h"

#include "ai_glhelpers.h"
#include "ai_glseldata.h"
#include "ai_glviewrecords.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <wx/dcclient.h>
#include <wx/menu.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const GLuint kNoName = 0xFFFFFFFF;
const double kMinFitExtent = 1e-10;
const double kFitMargin = 1.5;
const double kFitDepth = 10.0;
// Depths at or above this are the cleared background.
const float kBackgroundDepth = 0.999999f;
const double kMinDepthRange = 1e-20;
const double kMinNormal = 1e-40;

enum MenuId { kIdUnused = 3, kIdDrag = 5, kIdZoom = 6, kIdRotate = 7, kIdSwift = 8, kIdMultiRotate = 9 };

struct ToolEntry {
    int id;
    const char* text;
    int tool;
};
const ToolEntry kTools[] = {
    {kIdUnused, "Unused", AiGlMouseTool_Unused}, {kIdDrag, "Drag", AiGlMouseTool_Drag},
    {kIdZoom, "Zoom", AiGlMouseTool_Zoom},       {kIdRotate, "Rotate", AiGlMouseTool_Rotate},
    {kIdSwift, "Swift", AiGlMouseTool_Swift},    {kIdMultiRotate, "Multi rotate", AiGlMouseTool_MultiRotate}};

struct StandardView {
    int id;
    const char* text;
    AiPoint3D right, up;
};
const StandardView kViews[] = {{AiGlStandardView_XY, "System XY", {1, 0, 0}, {0, 1, 0}},
                               {AiGlStandardView_XZ, "System XZ", {1, 0, 0}, {0, 0, 1}},
                               {AiGlStandardView_YZ, "System YZ", {0, 1, 0}, {0, 0, 1}}};

} // namespace

wxBEGIN_EVENT_TABLE(AiGl3D, wxGLCanvas) EVT_PAINT(AiGl3D::OnPaint) EVT_SIZE(AiGl3D::OnSizeConsumed)
    EVT_ERASE_BACKGROUND(AiGl3D::OnEraseConsumed) EVT_MOUSE_EVENTS(AiGl3D::OnMouse) EVT_MOUSEWHEEL(AiGl3D::OnMouseWheel)
        EVT_KEY_DOWN(AiGl3D::OnKeyDown) EVT_KEY_UP(AiGl3D::OnKeyUp) EVT_CONTEXT_MENU(AiGl3D::OnContextMenu)
            EVT_MENU(wxID_ANY, AiGl3D::OnMenu) wxEND_EVENT_TABLE()

                AiGl3D::AiGl3D(wxWindow* parent, const wxSize& size, AiSelDataAll* data, AiViewMaster* master,
                               wxStatusBar* statusBar, Perspect3D* view)
    : AiGlCanvasWindow(parent, size, data, master, statusBar, AiGlMouseTool_MultiRotate), m_aspect(1.25), m_view(view) {
}

// Maps world to view units, in which the canvas is 1 wide, so transLength is the world width on
// show and must not be zero. With transLength 150 a point 75 to the right of the centre lands at
// 0.5, the right edge.
void AiGl3D::vertex(const AiPoint3D& p) const {
    const double s = 1.0 / m_view->transLength;
    glVertex3d((p.x - m_view->centre.x) * s, (p.y - m_view->centre.y) * s, (p.z - m_view->centre.z) * s);
}

// ---- drawing -------------------------------------------------------------------------------------------------

void AiGl3D::initGl() {
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_POINT_SMOOTH);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glPolygonOffset(1, 1);
    aiGlClearWhite();
}

void AiGl3D::OnPaint(wxPaintEvent&) {
    // wxWidgets needs the paint DC in each paint handler, even when no drawing follows, or the
    // window may stay marked for repainting.
    wxPaintDC dc(this);
    if (!makeCurrent())
        return;
    initGl();
    renderFrame();
    SwapBuffers();
}

// Multiplies onto the current matrix and does not reset it: renderFrame loads the identity first,
// while in picking the pick matrix is already there and must stay in front. Depth runs zNearFar
// view units to both sides of the centre.
void AiGl3D::setProjection(double aspect) {
    glOrtho(-0.5, 0.5, -0.5 * aspect, 0.5 * aspect, -m_view->zNearFar, m_view->zNearFar);
}

void AiGl3D::setCamera() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The lights are placed while the modelview matrix is still the identity, so they stay fixed
    // to the viewer when the camera turns. The zero in the fourth place makes them directional.
    const GLfloat position0[4] = {5, 5, 10, 0}, position1[4] = {-5, -5, -10, 0}, diffuse[4] = {1, 1, 1, 1};
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_POSITION, position0);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glEnable(GL_LIGHT1);
    glLightfv(GL_LIGHT1, GL_POSITION, position1);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    const AiPoint3D& d = m_view->viewDir;
    const AiPoint3D& u = m_view->upDir;
    // The eye sits at the origin because vertex has already subtracted the centre. viewDir points
    // from the scene to the viewer, hence the minus signs.
    gluLookAt(0, 0, 0, -d.x, -d.y, -d.z, u.x, u.y, u.z);
}

void AiGl3D::renderFrame() {
    int w = 0, h = 0;
    clientSize(w, h);
    setViewport();
    m_aspect = double(h) / w;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    setProjection(m_aspect);
    setCamera();
    aiGlClearWhite();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawScene();
    glLoadName(0);
    aiGlLineWidth(2);
    aiGlColorFlash();
    drawFlashedItems();
    aiGlLineWidth(1);
    aiGlPointSize(1);
    // The buffers are not swapped here, so centreOnMouse and saveImage can read the finished back
    // buffer.
    glFlush();
}

void AiGl3D::drawScene() {
    aiGlLineWidth(1);
    aiGlPointSize(1);
    drawPrepare();
    drawItems();
    aiGlLineWidth(1);
    aiGlPointSize(1);
    // In selection mode this gives both crosses name 0, so they do not count under the name of the
    // last item.
    glLoadName(0);
    drawAxisCross(true);
    drawAxisCross(false);
    aiGlPointSize(1);
}

void AiGl3D::drawAxisCross(bool coloured) {
    // Scaling by transLength cancels the division in vertex, so the cross keeps its size on screen
    // at any zoom.
    const double length = m_view->lenSysVec * m_view->transLength;
    const double d = 0.05 * length;
    const AiPoint3D r = m_view->rightDir * d, u = m_view->upDir * d;
    const AiPoint3D origin = coloured ? m_view->centre : AiPoint3D(0, 0, 0);
    const AiPoint3D axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    glBegin(GL_LINES);
    for (int a = 0; a < 3; ++a) {
        if (coloured)
            glColor3d(axes[a].x, axes[a].y, axes[a].z);
        else
            glColor3d(0.5, 0.5, 0.5);
        vertex(origin);
        vertex(origin + axes[a] * length);
        const AiPoint3D p = origin + axes[a] * (1.1 * length);
        // The axis letter in the view plane.
        if (a == 0) {
            vertex(p + r + u);
            vertex(p - r - u);
            vertex(p - r + u);
            vertex(p + r - u);
        } else if (a == 1) {
            vertex(p + r + u);
            vertex(p);
            vertex(p - r + u);
            vertex(p);
            vertex(p - u);
            vertex(p);
        } else {
            vertex(p + r + u);
            vertex(p - r + u);
            vertex(p + r + u);
            vertex(p - r - u);
            vertex(p + r - u);
            vertex(p - r - u);
        }
    }
    glEnd();
}

void AiGl3D::drawPolyline(const AiPoint3D* points, int count) {
    if (!points || count < 2)
        return;
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < count; ++i)
        vertex(points[i]);
    glEnd();
}

void AiGl3D::drawPoints(const AiPoint3D* points, int count) {
    if (!points || count < 1)
        return;
    glBegin(GL_POINTS);
    for (int i = 0; i < count; ++i)
        vertex(points[i]);
    glEnd();
}

void AiGl3D::drawGridLines(const AiPoint3DGrid& grid) {
    if (!grid.hasRows())
        return;
    // nx and ny count cells, so the last point index is included: 2 by 3 cells give 3 lines of 4
    // points here and 4 lines of 3 below.
    for (int i = 0; i <= grid.nx(); ++i) {
        glBegin(GL_LINE_STRIP);
        for (int j = 0; j <= grid.ny(); ++j)
            vertex(grid.at(i, j));
        glEnd();
    }
    for (int j = 0; j <= grid.ny(); ++j) {
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i <= grid.nx(); ++i)
            vertex(grid.at(i, j));
        glEnd();
    }
}

void AiGl3D::drawGridPoints(const AiPoint3DGrid& grid) {
    if (grid.nx() <= 0 || grid.ny() <= 0 || !grid.hasRows())
        return;
    glBegin(GL_POINTS);
    for (int i = 0; i <= grid.nx(); ++i)
        for (int j = 0; j <= grid.ny(); ++j)
            vertex(grid.at(i, j));
    glEnd();
}

void AiGl3D::drawGridQuads(const AiPoint3DGrid& grid) {
    if (!grid.hasRows())
        return;
    glBegin(GL_QUADS);
    for (int i = 0; i < grid.nx(); ++i)
        for (int j = 0; j < grid.ny(); ++j) {
            // The cross product of the two diagonals gives one normal for the whole cell, even if
            // its corners are not in one plane. With i along x and j along y the diagonals (1,1,0)
            // and (-1,1,0) give +z.
            const AiPoint3D d1 = grid.at(i, j + 1) - grid.at(i + 1, j);
            const AiPoint3D d2 = grid.at(i + 1, j + 1) - grid.at(i, j);
            AiPoint3D n;
            n.setCross(d2, d1);
            // A cell collapsed to a line or point gets a fixed normal, which avoids dividing by a
            // length near zero.
            if (n.x * n.x + n.y * n.y + n.z * n.z > kMinNormal)
                aiNormalize3D(n);
            else
                n.set(1, 0, 0);
            glNormal3d(n.x, n.y, n.z);
            vertex(grid.at(i, j));
            vertex(grid.at(i + 1, j));
            vertex(grid.at(i + 1, j + 1));
            vertex(grid.at(i, j + 1));
        }
    glEnd();
}

// ---- fit and views -------------------------------------------------------------------------------------------

void AiGl3D::fitView() {
    double box[6] = {kAiBoxEmptyMin, kAiBoxEmptyMax, kAiBoxEmptyMin, kAiBoxEmptyMax, kAiBoxEmptyMin, kAiBoxEmptyMax};
    getDataBox(box);
    // An untouched box still has its minimum above its maximum: with no data the view stays as it
    // is.
    if (box[0] > box[1])
        return;
    const double g = std::max({std::max(box[1] - box[0], 0.0), box[3] - box[2], box[5] - box[4]});
    m_view->centre.set((box[0] + box[1]) / 2, (box[2] + box[3]) / 2, (box[4] + box[5]) / 2);
    // Data of 100 by 40 by 10 gives 150, so it fills two thirds of the width. The floor keeps a
    // single point from giving a zero length, by which vertex would divide.
    m_view->transLength = kFitMargin * std::max(g, kMinFitExtent);
    m_view->zNearFar = kFitDepth;
    Refresh(false, nullptr);
}

// Turns the camera only; centre and scale stay. The XZ view gets the direction (1,0,0) x (0,0,1) =
// (0,-1,0), so the viewer looks along +y.
bool AiGl3D::setStandardView(int id) {
    for (const StandardView& v : kViews)
        if (v.id == id) {
            m_view->rightDir = v.right;
            m_view->upDir = v.up;
            m_view->viewDir.setCross(v.right, v.up);
            return true;
        }
    return false;
}

void AiGl3D::appendToolEntries(wxMenu& menu) {
    menu.Append(0, _("Mouse tools"));
    menu.AppendSeparator();
    for (const ToolEntry& t : kTools)
        menu.AppendCheckItem(t.id, wxGetTranslation(t.text))->Check(m_tool == t.tool);
    menu.AppendSeparator();
    for (const StandardView& v : kViews)
        menu.AppendCheckItem(v.id, wxGetTranslation(v.text));
}

void AiGl3D::runToolCommand(int id) {
    for (const ToolEntry& t : kTools)
        if (t.id == id)
            m_tool = t.tool;
    if (setStandardView(id))
        Refresh(false, nullptr);
}

// ---- mouse and keys ------------------------------------------------------------------------------------------

void AiGl3D::OnMouse(wxMouseEvent& event) {
    int w = 0, h = 0;
    clientSize(w, h);
    SetFocus();
    const int x = event.GetX(), y = event.GetY();
    const int lx = m_lastX, ly = m_lastY;
    const double a = M_PI / w;
    const double s = m_view->transLength / w;
    bool moved = false, handled = false;
    // Read before the button state is updated below, so the press itself moves nothing and the
    // release still applies its last movement.
    const bool left = m_leftDown;

    if ((left && m_tool == AiGlMouseTool_Drag) || keyHeld(WXK_F1)) {
        // Pixel y grows downwards, hence the opposite sign. With transLength 150 on 600 pixels,
        // moving 10 to the right gives -2.5 and the scene follows the mouse.
        m_view->planePoint((lx - x) * s, (y - ly) * s);
        moved = true;
    }
    if (keyHeld(WXK_F9)) {
        m_view->depthPoint((lx - x) * s);
        moved = handled = true;
    }
    if (keyHeld(WXK_F10)) {
        const int dx = x - lx;
        const double factor = dx > 0 ? std::pow(0.99, dx) : std::pow(1.01, -double(dx));
        m_view->zNearFar = aiClampViewLength(m_view->zNearFar * factor);
        setStatus(0, wxString::Format("nearFar %lf", m_view->zNearFar));
        moved = handled = true;
    }
    if ((left && m_tool == AiGlMouseTool_Zoom) || keyHeld(WXK_F3)) {
        m_view->transLength = aiZoomByPixels(m_view->transLength, x - lx);
        moved = handled = true;
    }
    if ((left && m_tool == AiGlMouseTool_Rotate) || keyHeld(WXK_F5)) {
        m_view->turn((lx - x) * a, (y - ly) * a);
        moved = handled = true;
    }
    if ((left && m_tool == AiGlMouseTool_MultiRotate) || keyHeld(WXK_F7)) {
        // Near the middle the mouse turns the view at double speed, near the edges it rolls it.
        const double gy = double(y - h / 2) / std::max(1, h / 4), gx = double(x - w / 2) / std::max(1, w / 4);
        const double p = std::min(gy * gy, 1.0) * a * (lx - x);
        double q = std::min(gx * gx, 1.0) * a * (ly - y);
        if (!(x > w / 2))
            q = -q;
        // The signs follow the side of the middle, so circling it counterclockwise adds up to a
        // positive roll on all four sides.
        m_view->roll(y > h / 2 ? q - p : q + p);
        const double cx = double(w / 2 - std::abs(x - w / 2)) / std::max(1, w / 4);
        const double cy = double(h / 2 - std::abs(y - h / 2)) / std::max(1, h / 4);
        // Drops from 1 to 0 over the outer quarter at each edge. In the exact middle it is 1 and
        // the roll weights are 0; at the edge only the roll is left.
        const double c = std::min(cy * cy, 1.0) * std::min(cx * cx, 1.0);
        m_view->turn((lx - x) * 2 * c * a, 2 * c * a * (y - ly));
        moved = handled = true;
    }
    // This branch repaints by itself; the other repaints after a movement and otherwise picks, so
    // no pick runs while the view is being moved.
    if ((left && m_tool == AiGlMouseTool_Swift) || keyHeld(WXK_F6)) {
        m_view->roll((lx - x) * a);
        m_lastX = x;
        m_lastY = y;
        Refresh(false, nullptr);
        handled = true;
    } else {
        m_lastX = x;
        m_lastY = y;
        if (moved)
            Refresh(false, nullptr);
        else
            pick(x, h - y);
    }
    // Leaving the canvas ends a drag, because the release may then happen outside and not arrive
    // here.
    if (event.LeftDown())
        m_leftDown = true;
    else if (event.LeftUp() || event.Leaving())
        m_leftDown = false;
    if (!handled && !moved)
        event.Skip();
}

void AiGl3D::OnMouseWheel(wxMouseEvent& event) {
    const int delta = event.GetWheelDelta();
    const int steps = delta ? event.GetWheelRotation() / delta : 0;
    if (steps == 0)
        return;
    int w = 0, h = 0;
    clientSize(w, h);
    const int x = event.GetX(), y = event.GetY();
    const double s = m_view->transLength / w;
    // Moves the centre to the point under the mouse, zooms, and moves it back at the new scale, so
    // that point stays put. At 100 pixels right of the middle, scales 0.25 and 0.2 give +25 and
    // -20: the point is then 20 away, again 100 pixels.
    m_view->planePoint(-(w / 2 - x) * s, -(y - h / 2) * s);
    m_view->transLength = aiZoomByNotches(m_view->transLength, steps);
    const double s2 = m_view->transLength / w;
    m_view->planePoint((w / 2 - x) * s2, (y - h / 2) * s2);
    Refresh(false, nullptr);
}

void AiGl3D::OnKeyDown(wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    // F2 acts once at the press; the other function keys only set a flag that OnMouse reads.
    if (code == WXK_F2) {
        centreOnMouse();
        Refresh(false, nullptr);
        return;
    }
    if (!setKeyFlag(code, true))
        event.Skip();
}

// Centres the view on the surface point under the mouse: across by the pixel offset, along the view direction by
// the depth read there. The depth buffer is undefined after a swap, so the frame is drawn again first.
void AiGl3D::centreOnMouse() {
    if (!makeCurrent())
        return;
    int w = 0, h = 0;
    clientSize(w, h);
    const double s = m_view->transLength / w;
    m_view->planePoint((m_lastX - w / 2) * s, (h / 2 - m_lastY) * s);
    initGl();
    renderFrame();
    GLfloat z = 1.0f;
    int deviceW = 1, deviceH = 1;
    deviceSize(deviceW, deviceH);
    const int px = std::min(aiGlDevicePixel(*this, m_lastX), deviceW - 1);
    const int py = std::min(aiGlDevicePixel(*this, m_lastY), deviceH - 1);
    glReadPixels(px, deviceH - 1 - py, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &z);
    // In an orthographic view depth is linear: 0 to 1 covers -zNearFar to +zNearFar in view units,
    // and transLength turns these into world units. With zNearFar 10, a depth of 0.55 is 1 view
    // unit.
    const double range = 2 * m_view->zNearFar;
    if (z < kBackgroundDepth && range > kMinDepthRange)
        m_view->depthPoint((z * range - m_view->zNearFar) * m_view->transLength);
}

// ---- picking -------------------------------------------------------------------------------------------------

void AiGl3D::pick(int x, int y) {
    std::vector<PickRecord> records;
    int count = 0;
    const bool drawn = selectAt(
        x, y,
        [this] {
            setProjection(m_aspect);
            setCamera();
            drawScene();
        },
        records, count);
    if (!drawn)
        return;
    clearHits();
    // Nearest first; equal depths keep their order. Name 0 (the axis crosses) counts, duplicates stay.
    std::vector<PickRecord> hits;
    for (const PickRecord& r : records)
        if (r.name != kNoName)
            hits.push_back(r);
    // The nearest item must come first, because showFirstHit names the first and counts the others
    // as hidden.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const PickRecord& a, const PickRecord& b) { return a.zMin < b.zMin; });
    for (const PickRecord& hit : hits)
        appendHit(static_cast<int>(hit.name));
    // count also includes the record of unnamed geometry and is negative when the selection buffer
    // overflows, which reads as no hit too.
    if (count < 1 || (count == 1 && hits.empty())) {
        setStatus(0, "No Hit");
        return;
    }
    if (hits.empty()) {
        setStatus(0, "Hit:No");
        return;
    }
    showFirstHit();
}
