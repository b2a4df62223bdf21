/*
 * Paints a diagram in a plane view and lets mouse and keys move, zoom and query it. The state
 * shared by painting, fits and input is the Perspect2D: input changes its centre or width, calls
 * updateScale when the width changed, and asks for a repaint. A paint sets up a view one unit wide
 * and draws raster, print frame, markers and items, then the flashed items on top. Picking runs
 * the same drawScene inside a selection pass, so whatever is drawn there under a name of its own
 * can be hit.
 */
#include "ai_gl2d.h"

#include "ai_glbaseproject.h"
#include "ai_glhelpers.h"
#include "ai_glmarkers.h"
#include "ai_glseldata.h"
#include "ai_glviewrecords.h"
#include "ai_printdia2d.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <wx/dcclient.h>
#include <wx/menu.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Below this the window's pixels per view unit count as none.
const double kMinPixelScale = 1e-10;
// An x scaling up to this size makes pixelToWorld return x = 0 instead of dividing by it.
const double kMinAspect = 1e-10;
// Data smaller than this both ways are fitted as if 0.1 wide.
const double kMinDataExtent = 1e-20;
const double kSinglePointExtent = 0.1;
// The fitted width is 1.1 times the data, which leaves about 4.5 percent of the view free on
// either side.
const double kFitMargin = 1.1;

enum MenuId { kIdUnused = 3, kIdDrag = 5, kIdZoom = 6 };

// Smooth lines and points blended over what is drawn.
void enableSmoothBlending() {
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
}

} // namespace

wxBEGIN_EVENT_TABLE(AiGl2D, wxGLCanvas) EVT_PAINT(AiGl2D::OnPaint) EVT_SIZE(AiGl2D::OnSizeConsumed)
    EVT_ERASE_BACKGROUND(AiGl2D::OnEraseConsumed) EVT_MOUSE_EVENTS(AiGl2D::OnMouse) EVT_MOUSEWHEEL(AiGl2D::OnMouseWheel)
        EVT_KEY_DOWN(AiGl2D::OnKeyDown) EVT_KEY_UP(AiGl2D::OnKeyUp) EVT_CONTEXT_MENU(AiGl2D::OnContextMenu)
            EVT_MENU(wxID_ANY, AiGl2D::OnMenu) wxEND_EVENT_TABLE()

                AiGl2D::AiGl2D(wxWindow* parent, const wxSize& size, AiSelDataAll* data, AiViewMaster* master,
                               wxStatusBar* statusBar, Perspect2D* view, AiGlMarkerList* markers)
    : AiGlCanvasWindow(parent, size, data, master, statusBar, AiGlMouseTool_Drag), m_view(view), m_aspect(1.0),
      m_markers(markers), m_glInitialised(false) {}

// Inverts the view's mapping: k is pixels per view unit, and the centre is held in view units,
// that is after x scaling and y inversion, so both are undone last. With w = 500, transLength 10
// and cenX 0, k is 50 and dx = 100 gives 2 view units, or x = 4 at aspectRatX 0.5. The negated
// test also catches a NaN scale.
void AiGl2D::pixelToWorld(int dx, int dy, double& x, double& y) const {
    int w = 0, h = 0;
    clientSize(w, h);
    const double k = w / m_view->transLength;
    if (!(std::fabs(k) >= kMinPixelScale)) {
        x = y = 0.0;
        return;
    }
    x = std::fabs(m_view->aspectRatX) <= kMinAspect ? 0.0 : (dx / k + m_view->cenX) / m_view->aspectRatX;
    y = m_view->cenY - dy / k;
    if (m_view->inverseY)
        y = -y;
}

void AiGl2D::vertex(double x, double y) const {
    glVertex2d(m_view->toGlX(x), m_view->toGlY(y));
}

// ---- drawing -------------------------------------------------------------------------------------------------

void AiGl2D::initGl() {
    if (m_glInitialised)
        return;
    aiGlClearWhite();
    enableSmoothBlending();
    m_glInitialised = true;
}

void AiGl2D::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // initGl and the drawing need this canvas's context to be current, so a failure ends the paint
    // here.
    if (!makeCurrent())
        return;
    initGl();
    renderFrame();
    SwapBuffers();
}

void AiGl2D::renderFrame() {
    int w = 0, h = 0;
    clientSize(w, h);
    // An 800 x 400 window gives 0.5, so y runs from -0.25 to 0.25 and a view unit covers as many
    // pixels up as across.
    m_aspect = double(h) / w;
    setViewport();
    // The view is one unit wide on the model-view matrix; the projection stays identity for the pick matrix.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glOrtho(-0.5, 0.5, -0.5 * m_aspect, 0.5 * m_aspect, -1, 1);
    aiGlClearWhite();
    glClear(GL_COLOR_BUFFER_BIT);
    enableSmoothBlending();
    drawScene();
    glLoadName(0);
    aiGlLineWidth(2);
    aiGlColorFlash();
    drawFlashedItems();
    glFlush();
}

void AiGl2D::drawScene() {
    drawPrepare();
    // Name 0 covers raster, frame and markers, which pick discards. GL ignores glLoadName outside
    // selection mode, so the same code serves painting and picking.
    glLoadName(0);
    aiGlLineWidth(1);
    // Either branch records the shown window; drawPrintFrame reads it, so it has to come after
    // this.
    if (m_view->showRasterX || m_view->showRasterY)
        drawRaster();
    else
        recordShownWindow();
    if (m_view->print.showFrame)
        drawPrintFrame();
    aiGlLineWidth(1);
    drawMarkers();
    drawItems();
}

// Pixel y runs down, so the lower left corner is (-w / 2, h / 2). With inverseY set, shownMinY
// comes out above shownMaxY, and readers that need an ordered range must sort the two.
void AiGl2D::recordShownWindow() {
    int w = 0, h = 0;
    clientSize(w, h);
    m_view->pixelWidth = w;
    m_view->pixelHeight = h;
    pixelToWorld(-w / 2, h / 2, m_view->shownMinX, m_view->shownMinY);
    pixelToWorld(w / 2, -h / 2, m_view->shownMaxX, m_view->shownMaxY);
}

void AiGl2D::drawMarkers() {
    if (!m_markers || !m_markers->shown || !m_markers->head)
        return;
    aiGlPointSize(4);
    glColor3f(0, 0, 0);
    glBegin(GL_POINTS);
    for (const AiGlMarkerNode* n = m_markers->head; n; n = n->next)
        vertex(n->x, n->y);
    glEnd();
    // A single marker is only a point; the connecting line needs a second one.
    if (m_markers->head->next) {
        glBegin(GL_LINE_STRIP);
        for (const AiGlMarkerNode* n = m_markers->head; n; n = n->next)
            vertex(n->x, n->y);
        glEnd();
    }
}

void AiGl2D::drawPolyline(const AiPoint2D* points, int count) {
    if (!points || count < 2)
        return;
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < count; ++i)
        vertex(points[i].x, points[i].y);
    glEnd();
}

void AiGl2D::drawPoints(const AiPoint2D* points, int count) {
    if (!points || count < 1)
        return;
    glBegin(GL_POINTS);
    for (int i = 0; i < count; ++i)
        vertex(points[i].x, points[i].y);
    glEnd();
}

void AiGl2D::bitmapText(double x, double y, const char* text) {
    AIString ascii;
    aiGlTextToAscii(ascii, text);
    // GL drops the whole text when this start point lies outside the view, even if later letters
    // would fall inside.
    glRasterPos2d(m_view->toGlX(x), m_view->toGlY(y));
    for (const char* c = ascii.text(); *c; ++c)
        glutBitmapCharacter(aiGlutFont(), static_cast<unsigned char>(*c));
}

void AiGl2D::drawText(double x, double y, const char* text) {
    if (text)
        bitmapText(x, y, text);
}

void AiGl2D::drawTextAligned(double x, double y, const char* text, int align) {
    if (!text)
        return;
    if (align != 1) {
        bitmapText(x, y, text);
        return;
    }
    AIString ascii;
    aiGlTextToAscii(ascii, text);
    int w = 0, h = 0;
    clientSize(w, h);
    const int pixels = glutBitmapLength(aiGlutFont(), reinterpret_cast<const unsigned char*>(ascii.text()));
    // The view is one unit wide, so the text's pixel width over the window's device pixels is the
    // shift to the left: 50 pixels in a 500 pixel window at device scale 1 move the start by 0.1.
    glRasterPos2d(m_view->toGlX(x) - double(pixels) / (w * aiGlDeviceScale()), m_view->toGlY(y));
    for (const char* c = ascii.text(); *c; ++c)
        glutBitmapCharacter(aiGlutFont(), static_cast<unsigned char>(*c));
}

// ---- fits ----------------------------------------------------------------------------------------------------

void AiGl2D::fitView() {
    double box[4] = {kAiBoxEmptyMin, kAiBoxEmptyMax, kAiBoxEmptyMin, kAiBoxEmptyMax};
    getDataBox(box);
    // The box starts inverted, so a minimum still above the maximum means that getDataBox added no
    // point.
    if (box[0] > box[1]) {
        m_view->reset();
        Refresh(false, nullptr);
        return;
    }
    // The box is in world values, but the centre and width are view units, so x scaling and y
    // inversion are applied first. The inversion swaps the order of ymin and ymax, hence the fabs
    // below.
    double xmin = box[0] * m_view->aspectRatX, xmax = box[1] * m_view->aspectRatX;
    double ymin = box[2], ymax = box[3];
    if (m_view->inverseY) {
        ymin = -ymin;
        ymax = -ymax;
    }
    m_view->cenX = (xmin + xmax) / 2;
    m_view->cenY = (ymin + ymax) / 2;
    double dx = std::fabs(xmax - xmin), dy = std::fabs(ymax - ymin);
    if (dx < kMinDataExtent && dy < kMinDataExtent)
        dx = dy = kSinglePointExtent;
    int w = 0, h = 0;
    clientSize(w, h);
    // The direction needing more units per pixel decides. Data of 10 x 10 in an 800 x 400 window:
    // 10 / 400 exceeds 10 / 800, so the width becomes 1.1 * 10 / 0.5 = 22 and the height 11.
    m_view->transLength = dx / w > dy / h ? kFitMargin * dx : kFitMargin * dy / m_aspect;
    m_view->updateScale();
    Refresh(false, nullptr);
}

void AiGl2D::fitRatio() {
    double box[4] = {kAiBoxEmptyMin, kAiBoxEmptyMax, kAiBoxEmptyMin, kAiBoxEmptyMax};
    getDataBox(box);
    int w = 0, h = 0;
    clientSize(w, h);
    // Cross products of data and window size, so that the scaled data get the window's
    // proportions. Data of 20 x 5 in an 800 x 400 window give 8000 and 4000, a ratio of 0.5 and a
    // scaled width of 10, and 10 / 800 equals 5 / 400. Empty or flat data fail the test below and
    // keep the old scaling and inversion.
    const double across = (box[1] - box[0]) * h, up = (box[3] - box[2]) * w;
    if (across > kMinDataExtent && up > kMinDataExtent) {
        m_view->inverseY = 0;
        m_view->aspectRatX = up / across;
    }
    fitView();
}

// ---- mouse and keys ------------------------------------------------------------------------------------------

void AiGl2D::OnMouse(wxMouseEvent& event) {
    int w = 0, h = 0;
    clientSize(w, h);
    SetFocus();
    const int x = event.GetX(), y = event.GetY();
    bool moved = false, handled = false;
    // The centre moves against the mouse, so the picture follows it; the sign differs for y
    // because pixels count down. The lower bound on k keeps the division finite.
    if ((m_leftDown && m_tool == AiGlMouseTool_Drag) || keyHeld(WXK_F1)) {
        const double k = std::max(w / m_view->transLength, kMinPixelScale);
        m_view->cenX -= (x - m_lastX) / k;
        m_view->cenY += (y - m_lastY) / k;
        moved = handled = true;
    }
    if ((m_leftDown && m_tool == AiGlMouseTool_Zoom) || keyHeld(WXK_F3)) {
        m_view->transLength = aiZoomByPixels(m_view->transLength, x - m_lastX);
        m_view->updateScale();
        m_lastX = x;
        m_lastY = y;
        Refresh(false, nullptr);
        handled = true;
    } else {
        // The last position is updated only after the deltas are used. A pick redraws the scene,
        // so it is done only when the view stayed put; it wants y counted from the bottom.
        m_lastX = x;
        m_lastY = y;
        if (moved)
            Refresh(false, nullptr);
        else
            pick(x, h - y);
    }
    double wx = 0, wy = 0;
    pixelToWorld(x - w / 2, y - h / 2, wx, wy);
    setStatus(1, wxString::Format("Pos (%lg,%lg)", wx, wy));
    // Set after the tools have run, so the press itself moves nothing and the first delta counts
    // from its position. Leaving ends the drag too, as the button may be released outside.
    if (event.LeftDown()) {
        m_leftDown = true;
        SetCursor(wxCursor(wxCURSOR_HAND));
    } else if (event.Leaving() || event.LeftUp()) {
        m_leftDown = false;
        SetCursor(wxCursor(wxCURSOR_ARROW));
    }
    if (!handled)
        event.Skip();
}

// The point under the mouse stays in place.
void AiGl2D::OnMouseWheel(wxMouseEvent& event) {
    const int delta = event.GetWheelDelta();
    // Whole notches only; a rotation smaller than one gives 0 and is ignored.
    const int steps = delta ? event.GetWheelRotation() / delta : 0;
    if (steps == 0)
        return;
    int w = 0, h = 0;
    clientSize(w, h);
    const int x = event.GetX(), y = event.GetY();
    // Units per pixel before the zoom; s2 is the same after it. With w = 400, x = 300 and s going
    // from 0.1 to 0.05, cenX gains 10 and loses 5, and the point 100 pixels right of the centre
    // stays at 5 + 5 = 10 units from the old centre.
    const double s = m_view->transLength / w;
    m_view->cenX -= (w / 2 - x) * s;
    m_view->cenY += (h / 2 - y) * s;
    m_view->transLength = aiZoomByNotches(m_view->transLength, steps);
    const double s2 = m_view->transLength / w;
    m_view->cenX += (w / 2 - x) * s2;
    m_view->cenY -= (h / 2 - y) * s2;
    m_view->updateScale();
    Refresh(false, nullptr);
}

void AiGl2D::OnKeyDown(wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    int w = 0, h = 0;
    clientSize(w, h);
    if (code == WXK_F2) {
        // F2 moves the point last under the mouse to the centre of the window.
        const double k = std::max(w / m_view->transLength, kMinPixelScale);
        m_view->cenX += (m_lastX - w / 2) / k;
        m_view->cenY -= (m_lastY - h / 2) / k;
        Refresh(false, nullptr);
        return;
    }
    if (code == WXK_F6 && m_markers && m_markers->recording) {
        AiGlMarkerNode* node = aiAppendMarker(m_markers);
        pixelToWorld(m_lastX - w / 2, m_lastY - h / 2, node->x, node->y);
        Refresh(false, nullptr);
        return;
    }
    // Remembers the key as held, which OnMouse asks about for F1 and F3; a key that is not taken
    // goes on to the default handling.
    if (!setKeyFlag(code, true))
        event.Skip();
}

// ---- picking and menu ----------------------------------------------------------------------------------------

void AiGl2D::pick(int x, int y) {
    std::vector<PickRecord> records;
    int count = 0;
    const bool drawn = selectAt(
        x, y,
        [this] {
            // The view of the paint, also before the first paint.
            int w = 0, h = 0;
            clientSize(w, h);
            const double aspect = double(h) / w;
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glOrtho(-0.5, 0.5, -0.5 * aspect, 0.5 * aspect, -1, 1);
            drawScene();
        },
        records, count);
    // A selection pass that did not run leaves the previous hits as they were.
    if (!drawn)
        return;
    clearHits();
    // Name 0 (raster, markers) is no hit; each item counts once.
    for (const PickRecord& r : records)
        if (r.name != 0 && !hasHit(static_cast<int>(r.name)))
            appendHit(static_cast<int>(r.name));
    if (m_hitCount == 0) {
        setStatus(0, "No Hit");
        return;
    }
    showFirstHit();
}

void AiGl2D::appendToolEntries(wxMenu& menu) {
    menu.Append(0, _("Mouse tools"));
    menu.AppendSeparator();
    menu.AppendCheckItem(kIdUnused, _("Unused"))->Check(m_tool == AiGlMouseTool_Unused);
    menu.AppendCheckItem(kIdDrag, _("Drag"))->Check(m_tool == AiGlMouseTool_Drag);
    menu.AppendCheckItem(kIdZoom, _("Zoom"))->Check(m_tool == AiGlMouseTool_Zoom);
}

// Takes the ids of appendToolEntries; other ids, such as the heading's 0, leave the tool as it is.
void AiGl2D::runToolCommand(int id) {
    if (id == kIdUnused)
        m_tool = AiGlMouseTool_Unused;
    else if (id == kIdDrag)
        m_tool = AiGlMouseTool_Drag;
    else if (id == kIdZoom)
        m_tool = AiGlMouseTool_Zoom;
}

// ---- page export ---------------------------------------------------------------------------------------------

int AiGl2D::exportEps(const AIString& fileName, AiPrintBase* target) {
    std::unique_ptr<AiPrintDia2D> page(createPrintDia2D());
    if (!page)
        return -1;
    // The page gets its axis names here and its layout from the print parameters; the window's
    // centre and zoom are not passed on.
    page->nameX = m_view->nameX;
    page->nameY = m_view->nameY;
    return page->exportEps(fileName, target, m_view->print, m_view->aspectRatX);
}
