#include "ngl_widget.h"

#include "ai_busycursor.h"
#include "ai_checkedint.h"
#include "ai_gldevice.h"
#include "ai_glhelpers.h"
#include "ai_inputdialogs.h"
#include "ai_msgdialog.h"
#include "ai_popupmenu.h"
#include "ai_viewparam3d.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glut.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

// clang-format off
wxBEGIN_EVENT_TABLE(NGLWidget, wxGLCanvas)
    EVT_PAINT(NGLWidget::onPaint)
    EVT_SIZE(NGLWidget::onSize)
    EVT_IDLE(NGLWidget::onIdle)
    // The wheel is one of the mouse events: onMouse hands it on to onMouseWheel when no tool took it.
    EVT_MOUSE_EVENTS(NGLWidget::onMouse)
    EVT_ERASE_BACKGROUND(NGLWidget::onEraseBackground)
    EVT_KEY_DOWN(NGLWidget::onKeyDown)
    EVT_KEY_UP(NGLWidget::onKeyUp)
    EVT_CONTEXT_MENU(NGLWidget::onContextMenu)
    EVT_MENU(wxID_ANY, NGLWidget::onMenu)
wxEND_EVENT_TABLE();
// clang-format on

namespace {

// Names go over the geometry: a name half hidden by the segment it names cannot be read.
class OverTheGeometry {
public:
    OverTheGeometry() : m_depthTest(glIsEnabled(GL_DEPTH_TEST)) { glDisable(GL_DEPTH_TEST); }
    ~OverTheGeometry() {
        if (m_depthTest)
            glEnable(GL_DEPTH_TEST);
    }
    OverTheGeometry(const OverTheGeometry&) = delete;
    OverTheGeometry& operator=(const OverTheGeometry&) = delete;

private:
    GLboolean m_depthTest;
};

// The views clear to white; a name's halo is drawn in it, so that the name reads on any surface as on the
// background.
const GLfloat kViewBackground[3] = {1.0f, 1.0f, 1.0f};
// Logical pixels: a stroke and a pixel of halo on either side; more would hide the points the names stand by.
constexpr double kLabelHaloWidth = 3.0;

constexpr double kPi = 3.141592653589793;
constexpr int kKeyF2 = 1;
constexpr int kKeyF9 = 8;
// Tools and the function key (index from F1) that applies each while held.
constexpr int kKeyDrag = 0, kKeyZoom = 2, kKeyRotate = 4, kKeySwift = 5, kKeyMulti = 6;
// Standard-view types of the menu's six system entries.
constexpr int kSystemViewTypes[6] = {0, 1, 2, 12, 4, 5};
constexpr double kEmptyBoxMin = 1e60;

wxGLAttributes canvasAttributes() {
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).EndList();
    return attributes;
}

double clampTransLength(double t) {
    return std::min(std::max(t, kNGLMinTransLength), kNGLMaxTransLength);
}

// "New ViewSlot", else "New ViewSlot (n)" with the first n of 1..7 that names no slot; 7 when all do.
AIString newSlotName(const AiViewParam3D& camera) {
    AIString name;
    for (int n = 0; n < kAiMemViewCount; ++n) {
        name.clear();
        if (n == 0)
            name = "New ViewSlot";
        else
            name.appendFormat("New ViewSlot (%d)", n);
        bool taken = false;
        for (const AiPanShotView3D& view : camera.memView)
            taken = taken || view.name == name;
        if (!taken)
            break;
    }
    return name;
}

double steadyMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

int nglAnimationStepDue(double elapsedMs) {
    if (!(elapsedMs > 0.0))
        return 0;
    if (elapsedMs >= kNGLAnimationMs)
        return kAiCameraAnimSteps;
    return aiClampToInt(elapsedMs * kAiCameraAnimSteps / kNGLAnimationMs, 0, kAiCameraAnimSteps);
}

double nglWheelZoomFactor(int notches) {
    if (notches >= 1)
        return 1.0 + 0.2 * notches;
    // Towards the user each notch zooms in by the same factor as the first: the view never collapses.
    if (notches <= -1)
        return std::pow(0.8, -notches);
    return 1.0;
}

void NGLWidgetTimer::Notify() {
    m_view->onAnimationStep();
}

NGLWidget::NGLWidget(wxWindow* parent, AiViewParam3D* camera, wxStaticText* statusText, int kind, bool focusOnEnter)
    : wxGLCanvas(parent, canvasAttributes(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE,
                 "GLCanvas"),
      m_camera(camera), m_statusText(statusText), m_context(new wxGLContext(this)), m_kind(kind),
      m_focusOnEnter(kind != NGLWidget_HastRove || focusOnEnter), m_aspect(1.25), m_viewWidth(1.0), m_lastX(0),
      m_lastY(0), m_keyHeld{}, m_leftDown(false), m_pointerKnown(false), m_rightPressX(0), m_rightPressY(0),
      m_cornerAxesSize(1.0), m_mouseTool(NGLTool_MultiRotate), m_animationStep(0), m_clock(steadyMilliseconds),
      m_timer(new NGLWidgetTimer(this)), m_collectBox(false), m_boxMin(kEmptyBoxMin, kEmptyBoxMin, kEmptyBoxMin),
      m_boxMax(-kEmptyBoxMin, -kEmptyBoxMin, -kEmptyBoxMin) {}

NGLWidget::~NGLWidget() {
    setBusy(false);
    delete m_timer;
    delete m_context;
}

void NGLWidget::repaint() {
    Refresh(false);
}

// ---- paint ---------------------------------------------------------------------------------------------------------

void NGLWidget::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // A drag on a large project gives feedback instead of a window that seems frozen.
    AiGlPaintTime::Paint timed(m_paintTime, false);
    if (renderFrame())
        SwapBuffers();
    // A busy scope a step opened for this paint ends with it, also where nothing could be drawn.
    m_paintBusy.reset();
}

bool NGLWidget::renderFrame() {
    if (!m_camera || !m_context || !m_context->IsOK() || !SetCurrent(*m_context))
        return false;
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_POINT_SMOOTH);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glPolygonOffset(1.0f, 1.0f);
    glClearColor(kViewBackground[0], kViewBackground[1], kViewBackground[2], 0.0f);

    int w = 0, h = 0;
    GetClientSize(&w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    // Labels and the corner axes keep their size in logical pixels; GL fills every device pixel.
    m_viewWidth = w;
    int deviceW = 1, deviceH = 1;
    aiGlDeviceSize(*this, deviceW, deviceH);
    m_aspect = static_cast<double>(deviceH) / deviceW;
    glViewport(0, 0, deviceW, deviceH);
    aiGlSetDeviceScale(aiGlWindowScale(*this));
    aiGlLineWidth(1.0);

    const AiViewParam3D& cam = *m_camera;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.5, 0.5, -0.5 * m_aspect, 0.5 * m_aspect, -cam.zNearFar, cam.zNearFar);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Given with the identity model view, the lights stay fixed to the screen.
    const double a = cam.lightAlfDeg * kPi / 180.0;
    const double b = cam.lightBetDeg * kPi / 180.0;
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat dir0[4] = {float(std::cos(b) * std::sin(a)), float(std::sin(b)), float(std::cos(b) * std::cos(a)),
                             0.0f};
    const GLfloat dir1[4] = {-dir0[0], -dir0[1], -dir0[2], 0.0f};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_POSITION, dir0);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT1, GL_POSITION, dir1);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);

    const AiPoint3D& d0 = cam.camViewDir[0];
    const AiPoint3D& d2 = cam.camViewDir[2];
    gluLookAt(0.0, 0.0, 0.0, -d0.x, -d0.y, -d0.z, d2.x, d2.y, d2.z);
    m_camera->updateDerived();

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_labelSpace.clear();
    m_strokeTextBatches = 0;
    m_strokeTextLines = 0;
    if (m_kind == NGLWidget_HastRove) {
        m_boxMin.set(kEmptyBoxMin, kEmptyBoxMin, kEmptyBoxMin);
        m_boxMax.set(-kEmptyBoxMin, -kEmptyBoxMin, -kEmptyBoxMin);
    }
    // What this frame puts off is all that idle time has to build: a frame that is no step's builds everything.
    m_detailPutOff = false;
    drawScene();
    m_stepFrame = false;
    m_paintBusy.reset();
    glFlush();
    return true;
}

void NGLWidget::onIdle(wxIdleEvent& event) {
    event.Skip();
    // A hidden view's next paint builds what it needs.
    if (!m_detailPutOff || !IsShownOnScreen() || !m_camera || !m_context || !m_context->IsOK() ||
        !SetCurrent(*m_context))
        return;
    // A piece an idle event: input that comes meanwhile waits for that piece only.
    const bool built = buildPutOffDetail();
    m_paintBusy.reset();
    if (built) {
        event.RequestMore();
        return;
    }
    m_detailPutOff = false;
    repaint();
}

void NGLWidget::busyForThisPaint() {
    if (!m_paintBusy)
        m_paintBusy.reset(new AiBusyCursor);
}

double NGLWidget::clientAspect() const {
    int w = 0, h = 0;
    GetClientSize(&w, &h);
    return w > 0 && h > 0 ? static_cast<double>(h) / w : m_aspect;
}

wxSize NGLWidget::fitSize() const {
    int w = 0, h = 0;
    GetClientSize(&w, &h);
    if (w > 0 && h > 0)
        return wxSize(w, h);
    return wxSize(aiClampToInt(m_viewWidth, 0, INT_MAX), aiClampToInt(m_viewWidth * m_aspect, 0, INT_MAX));
}

// ---- mouse ---------------------------------------------------------------------------------------------------------

void NGLWidget::forgetPointer() {
    m_pointerKnown = false;
    std::fill(std::begin(m_keyHeld), std::end(m_keyHeld), false);
}

void NGLWidget::onMouse(wxMouseEvent& event) {
    if (event.Leaving()) {
        forgetPointer();
        event.Skip();
        return;
    }
    if (event.Entering()) {
        forgetPointer();
        if (m_focusOnEnter)
            SetFocus();
        event.Skip();
        return;
    }
    if (event.LeftDown() || event.LeftUp()) {
        m_leftDown = event.LeftDown();
        if (event.LeftDown() && !m_focusOnEnter)
            SetFocus();
        event.Skip();
        return;
    }
    if (event.RightDown()) {
        m_rightPressX = event.GetX();
        m_rightPressY = event.GetY();
        if (!m_focusOnEnter)
            SetFocus();
        // Consumed: the platform would raise the menu on the press; it comes with a release in place instead.
        return;
    }
    if (event.RightUp()) {
        if (event.GetX() == m_rightPressX && event.GetY() == m_rightPressY) {
            wxContextMenuEvent menuEvent(wxEVT_CONTEXT_MENU, GetId(), ClientToScreen(event.GetPosition()));
            menuEvent.SetEventObject(this);
            ProcessWindowEvent(menuEvent);
        }
        return;
    }

    int w = 0, h = 0;
    GetClientSize(&w, &h);
    const int x = event.GetX();
    const int y = event.GetY();
    if (!m_pointerKnown) {
        m_lastX = x;
        m_lastY = y;
        m_pointerKnown = true;
        return;
    }
    const bool applied = applyTools(x, y, w, h);
    m_lastX = x;
    m_lastY = y;
    if (applied) {
        m_stepFrame = true;
        repaint();
        return;
    }
    if (event.GetEventType() == wxEVT_MOUSEWHEEL) {
        onMouseWheel(event);
        return;
    }
    event.Skip();
}

bool NGLWidget::applyTools(int x, int y, int w, int h) {
    if (!m_camera)
        return false;
    AiViewParam3D& cam = *m_camera;
    const int px = m_lastX, py = m_lastY;
    const double W = std::max(w, 1);
    auto active = [this](int tool, int key) { return (m_leftDown && m_mouseTool == tool) || m_keyHeld[key]; };
    bool applied = false;

    if (active(NGLTool_Drag, kKeyDrag)) {
        const double s = cam.glTransLength / W;
        cam.pan((px - x) * s, (y - py) * s);
        applied = true;
    }
    if (active(NGLTool_Swift, kKeySwift)) {
        cam.roll((px - x) * 2.0 * kPi / W);
        applied = true;
    }
    if (active(NGLTool_Rotate, kKeyRotate)) {
        cam.rotate((px - x) * 2.0 * kPi / W, (y - py) * 2.0 * kPi / W);
        applied = true;
    }
    if (active(NGLTool_MultiRotate, kKeyMulti)) {
        // Roll near the edges, rotation in the middle.
        const double f = kPi / W;
        const int w2 = w / 2, w4 = std::max(1, w / 4), h2 = h / 2, h4 = std::max(1, h / 4);
        const double qx = double(x - w2) / w4, qy = double(y - h2) / h4;
        const double cx = std::min(qx * qx, 1.0) * f;
        const double cy = std::min(qy * qy, 1.0) * f;
        const double sx = x > w2 ? 1.0 : -1.0;
        const double sy = y > h2 ? 1.0 : -1.0;
        cam.roll(sx * (py - y) * cx - sy * (px - x) * cy);
        const double rx = double(w2 - std::abs(x - w2)) / w4, ry = double(h2 - std::abs(y - h2)) / h4;
        const double tx = std::min(rx * rx, 1.0), ty = std::min(ry * ry, 1.0);
        const double k = 2.0 * tx * ty * f;
        cam.rotate((px - x) * k, (y - py) * k);
        applied = true;
    }
    if (active(NGLTool_Zoom, kKeyZoom)) {
        const int d = x - px;
        if (d > 0)
            cam.glTransLength *= std::pow(0.99, d);
        else if (d < 0)
            cam.glTransLength *= std::pow(1.01, -d);
        cam.glTransLength = clampTransLength(cam.glTransLength);
        applied = true;
    }
    if (applied)
        m_animationStep = kNGLAnimationStopped;
    return applied;
}

void NGLWidget::onMouseWheel(wxMouseEvent& event) {
    const int delta = event.GetWheelDelta();
    const int n = delta != 0 ? event.GetWheelRotation() / delta : 0;
    if (n == 0 || !m_camera)
        return;
    m_animationStep = kNGLAnimationStopped;
    AiViewParam3D& cam = *m_camera;
    int w = 0, h = 0;
    GetClientSize(&w, &h);
    const double W = std::max(w, 1);
    const double x = event.GetX(), y = event.GetY();
    // The point under the pointer to the centre, zoom, and back: it stays under the pointer.
    double s = cam.glTransLength / W;
    cam.pan((x - w / 2.0) * s, (h / 2.0 - y) * s);
    cam.glTransLength = clampTransLength(cam.glTransLength * nglWheelZoomFactor(n));
    s = cam.glTransLength / W;
    cam.pan((w / 2.0 - x) * s, (y - h / 2.0) * s);
    // A zoom whose detail the view has not built yet takes a while on a large project: the busy cursor shows from
    // here to the end of the paint that builds it, not only once the paint has come.
    int deviceW = 1, deviceH = 1;
    aiGlDeviceSize(*this, deviceW, deviceH);
    if (IsShownOnScreen() && buildsDetailAt(cam.glTransLength, std::max(deviceW, 1)))
        busyForThisPaint();
    m_stepFrame = true;
    repaint();
}

// ---- keys ----------------------------------------------------------------------------------------------------------

void NGLWidget::onKeyDown(wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    if (code < WXK_F1 || code > WXK_F12)
        return;
    m_keyHeld[code - WXK_F1] = true;
    if (!m_pointerKnown)
        return;
    if (m_keyHeld[kKeyF2]) {
        centreOnPointer();
        return;
    }
    if (m_keyHeld[kKeyF9]) {
        m_animationStep = kNGLAnimationStopped;
        if (m_kind != NGLWidget_HastRove)
            fitView();
        repaint();
    }
    m_pointerKnown = false;
}

void NGLWidget::onKeyUp(wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    if (code >= WXK_F1 && code <= WXK_F12)
        m_keyHeld[code - WXK_F1] = false;
}

void NGLWidget::centreOnPointer() {
    if (!m_camera)
        return;
    m_animationStep = kNGLAnimationStopped;
    int w = 0, h = 0;
    GetClientSize(&w, &h);
    const int px = m_lastX, py = m_lastY;
    // The back buffer holds nothing defined after a swap: the frame is drawn again before its depth is read.
    GLfloat depth = 1.0f;
    if (px >= 0 && py >= 0 && px < w && py < h && renderFrame()) {
        int deviceW = 1, deviceH = 1;
        aiGlDeviceSize(*this, deviceW, deviceH);
        const int dx = std::min(aiGlDevicePixel(*this, px), deviceW - 1);
        const int dy = std::min(aiGlDevicePixel(*this, py), deviceH - 1);
        glReadBuffer(GL_BACK);
        glReadPixels(dx, deviceH - 1 - dy, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    }
    AiViewParam3D& cam = *m_camera;
    const double s = cam.glTransLength / std::max(w, 1);
    cam.pan((px - w / 2.0) * s, (h / 2.0 - py) * s);
    const double range = 2.0 * cam.zNearFar;
    if (depth < kNGLBackgroundDepth && range > kNGLMinDepthRange)
        cam.moveAlongView((depth * range - cam.zNearFar) * cam.glTransLength);
    repaint();
}

// ---- context menu, memorised views and animation ------------------------------------------------------------------

void NGLWidget::onContextMenu(wxContextMenuEvent&) {
    if (!m_camera)
        return;
    wxMenu menu;
    menu.Append(NGLMenu_Title, _("Mouse tools"));
    menu.AppendSeparator();
    const struct {
        int id;
        const char* label;
        int tool;
    } tools[] = {
        {NGLMenu_Unused, "Unused", NGLTool_Unused}, {NGLMenu_Drag, "Drag", NGLTool_Drag},
        {NGLMenu_Zoom, "Zoom", NGLTool_Zoom},       {NGLMenu_Rotate, "Rotate", NGLTool_Rotate},
        {NGLMenu_Swift, "Swift", NGLTool_Swift},    {NGLMenu_MultiRotate, "Multi rotate", NGLTool_MultiRotate}};
    for (const auto& tool : tools)
        menu.AppendCheckItem(tool.id, wxGetTranslation(tool.label))->Check(m_mouseTool == tool.tool);
    menu.AppendSeparator();
    const char* systems[6] = {"System XY", "System XZ", "System YZ", "System YX", "System ZX", "System ZY"};
    for (int i = 0; i < 6; ++i)
        menu.AppendCheckItem(NGLMenu_SystemXY + i, wxGetTranslation(systems[i]));
    menu.AppendSeparator();
    menu.AppendCheckItem(NGLMenu_SaveView, _("Save View"));
    bool separated = false;
    for (int i = 0; i < kAiMemViewCount; ++i) {
        const AIString& name = m_camera->memView[i].name;
        if (name.isBlank())
            continue;
        if (!separated)
            menu.AppendSeparator();
        separated = true;
        menu.AppendCheckItem(NGLMenu_MemViewFirst + i, wxString(name.text(), wxConvISO8859_1));
    }
    popupAiMenu(this, menu, wxPoint(m_lastX, m_lastY));
}

void NGLWidget::onMenu(wxCommandEvent& event) {
    const int id = event.GetId();
    if (id == NGLMenu_Unused) {
        m_mouseTool = NGLTool_Unused;
    } else if (id >= NGLMenu_Drag && id <= NGLMenu_MultiRotate) {
        m_mouseTool = id - NGLMenu_Drag + NGLTool_Drag;
    } else if (id >= NGLMenu_SystemXY && id <= NGLMenu_SystemZY) {
        standardView(kSystemViewTypes[id - NGLMenu_SystemXY]);
    } else if (id == NGLMenu_SaveView) {
        onSaveView();
    } else if (id >= NGLMenu_MemViewFirst && id < NGLMenu_MemViewFirst + kAiMemViewCount && m_camera) {
        animateTo(m_camera->memView[id - NGLMenu_MemViewFirst]);
    }
}

void NGLWidget::onSaveView() {
    if (!m_camera)
        return;
    AiPanShotView3D* slots = m_camera->memView;
    AIStringList choices;
    int named = 0;
    for (int i = 0; i < kAiMemViewCount; ++i)
        if (!slots[i].name.isBlank()) {
            choices.append(slots[i].name, 0);
            ++named;
        }
    AIString newName;
    if (named < kAiMemViewCount) {
        newName = newSlotName(*m_camera);
        choices.append(newName, 0);
    }

    int slot = 0;
    AIString proposed = newName;
    if (named > 0) {
        AIString chosen;
        if (!chooseAiItem(this, &chosen, &choices, nullptr, _("Chooses slot to save view"),
                          _("Chooses slot to save view")))
            return;
        slot = -1;
        int i = 0;
        for (const AIStringListItem* item = choices.first(); item; item = item->next, ++i)
            if (item->text == chosen) {
                slot = i;
                break;
            }
        if (slot < 0 || slot >= kAiMemViewCount)
            return;
        proposed = chosen;
    }
    const bool newSlot = named < kAiMemViewCount && slot == named;

    AIString name;
    for (;;) {
        if (!enterAiText(this, &name, proposed.text(), _("Text input"), _("Enter Mem View Name")))
            return;
        if (!name.isBlank())
            break;
        if (askAiYesNo(this, _("Confirm delete item"),
                       _("An empty name deletes the item. Do you really want to delete the item?")))
            break;
    }
    if (!name.isBlank()) {
        m_camera->toPanShot(slots[slot]);
        slots[slot].name = name;
        return;
    }
    if (newSlot)
        return;
    for (int k = slot; k + 1 < kAiMemViewCount; ++k)
        slots[k] = slots[k + 1];
    slots[kAiMemViewCount - 1].name.clear();
}

void NGLWidget::animateTo(const AiPanShotView3D& target) {
    if (!m_camera)
        return;
    m_camera->saveAnimationStart();
    m_camera->setAnimationTarget(target);
    m_animationStep = 0;
    onAnimationStep();
}

void NGLWidget::setAnimationClock(NGLClock clock) {
    m_clock = clock ? std::move(clock) : NGLClock(steadyMilliseconds);
    m_paintTime.setClock(m_clock);
}

void NGLWidget::setBusy(bool busy) {
    if (busy == static_cast<bool>(m_busy))
        return;
    m_busy.reset(busy ? new AiBusyCursor : nullptr);
}

void NGLWidget::onAnimationStep() {
    ++m_animationStep;
    if (m_animationStep > kAiCameraAnimSteps || !m_camera) {
        setBusy(false);
        return;
    }
    // A slow frame does not slow the passage down: the next step drawn is the one due by now.
    if (m_animationStep == 1)
        m_animationStart = m_clock();
    else
        m_animationStep = std::max(m_animationStep, nglAnimationStepDue(m_clock() - m_animationStart));
    aiCameraInterpolate(*m_camera, m_animationStep);
    setBusy(m_animationStep < kAiCameraAnimSteps);
    // The last step leaves no tick behind, also when a caller ran the steps ahead of the timer.
    if (m_animationStep < kAiCameraAnimSteps)
        m_timer->StartOnce(kNGLAnimationTickMs);
    else
        m_timer->Stop();
    repaint();
}

// ---- drawing helpers -----------------------------------------------------------------------------------------------

void NGLWidget::extendBox(const AiPoint3D& p) {
    if (!m_collectBox || m_kind != NGLWidget_HastRove)
        return;
    m_boxMin.set(std::min(m_boxMin.x, p.x), std::min(m_boxMin.y, p.y), std::min(m_boxMin.z, p.z));
    m_boxMax.set(std::max(m_boxMax.x, p.x), std::max(m_boxMax.y, p.y), std::max(m_boxMax.z, p.z));
}

void NGLWidget::vertex(const AiPoint3D& p) {
    const AiViewParam3D& cam = *m_camera;
    extendBox(p);
    const double t = cam.glTransLength;
    glVertex3d((p.x - cam.cenPos.x) / t, (p.y - cam.cenPos.y) / t, (p.z - cam.cenPos.z) / t);
}

void NGLWidget::setNormal(const AiPoint3D& v) {
    AiPoint3D n = v;
    aiVecNormalize(n);
    glNormal3d(n.x, n.y, n.z);
}

void NGLWidget::disableLights() {
    glDisable(GL_LIGHT0);
    glDisable(GL_LIGHT1);
}

AiPoint3D NGLWidget::eyePoint(const AiPoint3D& p) const {
    const AiViewParam3D& cam = *m_camera;
    const double t = cam.glTransLength;
    const AiPoint3D d = p - cam.cenPos;
    // worldAxisInView: world Z, X and Y in the camera frame.
    return cam.worldAxisInView[0] * (d.z / t) + cam.worldAxisInView[1] * (d.x / t) + cam.worldAxisInView[2] * (d.y / t);
}

bool NGLWidget::strokeTextOutside(const AiPoint3D& p, const char* text) const {
    if (!text || !m_camera)
        return false;
    // The stroke font's characters are at most 110 units wide and reach 120 up and 35 down; a character may become
    // two in ASCII and a blank may lead; a margin of 8 pixels.
    const double k = aiGlutFontScale() * 0.1 / std::max(m_viewWidth, 1.0);
    const double width = (2 * std::strlen(text) + 1) * 110.0 * k, up = 120.0 * k, down = 35.0 * k;
    const double margin = 8.0 / std::max(m_viewWidth, 1.0);
    const AiPoint3D e = eyePoint(p);
    const double halfHeight = 0.5 * m_aspect;
    return e.x > 0.5 + margin || e.x + width < -0.5 - margin || e.y - down > halfHeight + margin ||
           e.y + up < -halfHeight - margin || std::fabs(e.z) > m_camera->zNearFar * (1.0 + margin);
}

bool NGLWidget::boxOutside(const AiPoint3D& boxMin, const AiPoint3D& boxMax) const {
    if (!(boxMin.x <= boxMax.x && boxMin.y <= boxMax.y && boxMin.z <= boxMax.z))
        return true;
    if (!m_camera)
        return false;
    AiPoint3D lo(1e300, 1e300, 1e300), hi(-1e300, -1e300, -1e300);
    for (int corner = 0; corner < 8; ++corner) {
        const AiPoint3D e = eyePoint(AiPoint3D(corner & 1 ? boxMax.x : boxMin.x, corner & 2 ? boxMax.y : boxMin.y,
                                               corner & 4 ? boxMax.z : boxMin.z));
        lo.set(std::min(lo.x, e.x), std::min(lo.y, e.y), std::min(lo.z, e.z));
        hi.set(std::max(hi.x, e.x), std::max(hi.y, e.y), std::max(hi.z, e.z));
    }
    // Points and lines a few pixels wide, texts as high as the stroke font and as long as the view is wide.
    const double w = std::max(m_viewWidth, 1.0);
    const double k = aiGlutFontScale() * 0.1 / w;
    const double margin = 8.0 / w;
    const double halfHeight = 0.5 * m_aspect;
    const double depth = m_camera->zNearFar * (1.0 + margin);
    return lo.x > 0.5 + margin || hi.x + 1.0 < -0.5 - margin ||
           lo.y - AiGlStrokeTexts::kDescent * k > halfHeight + margin ||
           hi.y + AiGlStrokeTexts::kAscent * k < -halfHeight - margin || lo.z > depth || hi.z < -depth;
}

void NGLWidget::drawStrokeText(const AiPoint3D& p, const char* text, bool leadingBlank) {
    if (!text || !m_camera)
        return;
    extendBox(p);
    const AiPoint3D e = eyePoint(p);
    const double k = aiGlutFontScale() * 0.1 / std::max(m_viewWidth, 1.0);
    AIString ascii;
    aiGlTextToAscii(ascii, text);
    if (!roomForLabel(e, k, ascii.text(), leadingBlank))
        return;
    addStrokeText(e, k, ascii.text(), leadingBlank);
}

bool NGLWidget::drawStrokeAscii(const AiPoint3D& p, const char* ascii, double units, bool leadingBlank) {
    if (!ascii || !m_camera)
        return false;
    extendBox(p);
    const AiPoint3D e = eyePoint(p);
    const double k = aiGlutFontScale() * 0.1 / std::max(m_viewWidth, 1.0);
    // The font's lines stay within a few pixels of the box of its advance, ascent and descent. With the blank after
    // it, the box roomForAdvance looks at: a text left out here takes no room there either. Beyond the depth range
    // the text is clipped away: it takes no room from those shown.
    double blank = 0.0;
    const bool measured = AiGlStrokeTexts::advance(" ", false, blank);
    const double margin = 8.0 / std::max(m_viewWidth, 1.0);
    const double halfHeight = 0.5 * m_aspect;
    if (e.x > 0.5 + margin || e.x + (units + blank) * k < -0.5 - margin ||
        e.y - AiGlStrokeTexts::kDescent * k > halfHeight + margin ||
        e.y + AiGlStrokeTexts::kAscent * k < -halfHeight - margin || std::fabs(e.z) > m_camera->zNearFar)
        return false;
    // The blank measured once for both: a view of thousands of names offers every one of them in every frame.
    if (m_labelsShareSpace && measured && !roomForMeasured(e, k, units + blank))
        return false;
    addStrokeText(e, k, ascii, leadingBlank);
    return true;
}

void NGLWidget::addStrokeText(const AiPoint3D& e, double k, const char* ascii, bool leadingBlank) {
    if (!m_strokeByCharacter && m_strokeTexts.add(e.x, e.y, e.z, k, ascii, leadingBlank)) {
        if (m_strokeBatches == 0)
            drawKeptStrokeTexts();
        return;
    }
    ++m_strokeTextBatches;
    OverTheGeometry over;
    auto strokes = [&](double dx, double dy) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glTranslated(e.x + dx, e.y + dy, e.z);
        glScaled(k, k, 0.0);
        if (leadingBlank)
            glutStrokeCharacter(GLUT_STROKE_ROMAN, ' ');
        for (const char* c = ascii; *c; ++c)
            if (static_cast<unsigned char>(*c) < 128)
                glutStrokeCharacter(GLUT_STROKE_ROMAN, *c);
        glPopMatrix();
    };
    // The halo's tips as the kept texts draw them, from the same lines of the font.
    AiGlStrokeTexts lines;
    std::function<void()> ends;
    if (lines.add(e.x, e.y, e.z, k, ascii, leadingBlank))
        ends = [&lines] { lines.drawEnds(); };
    AiGlStrokeTexts::drawHaloed(kViewBackground, kLabelHaloWidth, 1.0 / std::max(m_viewWidth, 1.0), strokes, ends);
}

void NGLWidget::drawKeptStrokeTexts() {
    if (m_strokeTexts.empty())
        return;
    ++m_strokeTextBatches;
    m_strokeTextLines += m_strokeTexts.lineCount();
    OverTheGeometry over;
    m_strokeTexts.drawWithHalo(kViewBackground, kLabelHaloWidth, 1.0 / std::max(m_viewWidth, 1.0));
}

bool NGLWidget::roomForLabel(const AiPoint3D& e, double scale, const char* ascii, bool leadingBlank) {
    double units = 0.0;
    if (!m_labelsShareSpace || !AiGlStrokeTexts::advance(ascii, leadingBlank, units))
        return true;
    return roomForAdvance(e, scale, units);
}

bool NGLWidget::roomForAdvance(const AiPoint3D& e, double scale, double units) {
    double blank = 0.0;
    if (!m_labelsShareSpace || !AiGlStrokeTexts::advance(" ", false, blank))
        return true;
    // A blank's room after the text: names side by side must not read as one.
    return roomForMeasured(e, scale, units + blank);
}

bool NGLWidget::roomForMeasured(const AiPoint3D& e, double scale, double unitsWithBlank) {
    // Logical pixels from the view's bottom left.
    const double w = std::max(m_viewWidth, 1.0), k = scale * w;
    const double x0 = (e.x + 0.5) * w, x1 = x0 + unitsWithBlank * k;
    const double base = (e.y + 0.5 * m_aspect) * w;
    const double y0 = base - AiGlStrokeTexts::kDescent * k, y1 = base + AiGlStrokeTexts::kAscent * k;
    // A text wholly outside the view takes no room from those inside.
    if (x1 < 0.0 || x0 > w || y1 < 0.0 || y0 > m_aspect * w)
        return true;
    return m_labelSpace.claim(x0, y0, x1, y1);
}

void NGLWidget::endStrokeTexts() {
    if (m_strokeBatches > 0 && --m_strokeBatches == 0)
        drawKeptStrokeTexts();
}

void NGLWidget::drawLabelLayer(AiGlLabelLayer& layer) {
    if (layer.empty() || !m_camera)
        return;
    extendBox(layer.anchorMin());
    extendBox(layer.anchorMax());
    const AiViewParam3D& cam = *m_camera;
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<double> placement = {cam.cenPos.x,      cam.cenPos.y,        cam.cenPos.z,
                                     cam.glTransLength, cam.zNearFar,        aiGlutFontScale(),
                                     m_viewWidth,       double(viewport[2]), double(viewport[3])};
    for (const AiPoint3D& d : cam.camViewDir)
        placement.insert(placement.end(), {d.x, d.y, d.z});
    const bool blank = layer.leadingBlank();
    auto batch = [this](const AiGlLabelLayer::Label* first) {
        if (!first) {
            endStrokeTexts();
            return;
        }
        glColor3ub(first->r, first->g, first->b);
        beginStrokeTexts();
    };
    layer.draw(placement, batch, [&](AiGlLabelLayer::Label& l) {
        const double units = layer.strokeUnits(l);
        if (units >= 0.0)
            return drawStrokeAscii(l.at, l.ascii.c_str(), units, blank);
        if (strokeTextOutside(l.at, l.ascii.c_str()))
            return false;
        // Not known whether it found room: offered again.
        drawStrokeText(l.at, l.ascii.c_str(), blank);
        return true;
    });
}

void NGLWidget::lineAxis(const AiPoint3D& origin, const AiPoint3D& dir, double length, unsigned char r, unsigned char g,
                         unsigned char b) {
    glColor3ub(r, g, b);
    glBegin(GL_LINES);
    vertex(origin);
    vertex(origin + dir * length);
    glEnd();
}

void NGLWidget::drawAxes(const AiPoint3D& origin, const AiPoint3D& dirX, const AiPoint3D& dirY, const AiPoint3D& dirZ,
                         double length, bool grey) {
    if (grey) {
        lineAxis(origin, dirX, length, 120, 120, 120);
        lineAxis(origin, dirY, length, 120, 120, 120);
        lineAxis(origin, dirZ, length, 120, 120, 120);
        return;
    }
    lineAxis(origin, dirX, length, 255, 0, 0);
    lineAxis(origin, dirY, length, 0, 255, 0);
    lineAxis(origin, dirZ, length, 0, 0, 255);
}

void NGLWidget::drawPointPair(const AiPoint3D& p, const AiPoint3D& q) {
    aiGlPointSize(4.0);
    glBegin(GL_POINTS);
    glColor3ub(0, 255, 0);
    vertex(p);
    glColor3ub(255, 0, 0);
    vertex(q);
    glEnd();
    aiGlPointSize(1.0);
}

void NGLWidget::drawCornerAxes() {
    if (!m_camera)
        return;
    m_collectBox = false;
    m_labelsShareSpace = false;
    const AiViewParam3D& cam = *m_camera;
    const double t = cam.glTransLength;
    const double b = 0.05 * t * m_cornerAxesSize;
    const double c = 1.1 * b;
    const AiPoint3D o = cam.cenPos + cam.camViewDir[1] * (c - 0.5 * t) + cam.camViewDir[2] * (c - 0.5 * m_aspect * t);
    const struct {
        AiPoint3D axis;
        unsigned char r, g, b;
        const char* label;
    } axes[3] = {{AiPoint3D(1, 0, 0), 255, 0, 0, "X"},
                 {AiPoint3D(0, 1, 0), 0, 255, 0, "Y"},
                 {AiPoint3D(0, 0, 1), 0, 0, 255, "Z"}};
    for (const auto& axis : axes) {
        lineAxis(o, axis.axis, b, axis.r, axis.g, axis.b);
        drawStrokeText(o + axis.axis * (1.05 * b), axis.label, false);
    }
    m_labelsShareSpace = true;
}
