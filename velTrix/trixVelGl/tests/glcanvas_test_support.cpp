/*
 * Stands in for the program around the GL canvases: it defines the edit dialog, the type choice
 * and the two view factories that canvas code calls, and the helpers that drive a canvas from a
 * test. The dialogs pass each call on to a function the test has set, and the factories return
 * canvases that paint one square per item. A test makes a frame, puts a canvas in it, fills in its
 * points, sends mouse events and reads the picture back. The scripted answers are globals, so one
 * left set carries over into the next test.
 */
#include "glcanvas_test_support.h"

#include "ai_apphooks.h"
#include "ai_printdc.h"
#include "ai_printdia2d.h"
#include "gui_harness.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <gtest/gtest.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <memory>

namespace {

// freeglut's bitmap fonts need glutInit once per program.
class GlutEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        int argc = 1;
        // A writable array, because glutInit takes argv as char** and may rearrange it.
        char name[] = "velTrixGlCanvasGuiTests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
    }
};
::testing::Environment* const s_glut = ::testing::AddGlobalTestEnvironment(new GlutEnvironment);

class FramePage : public AiPrintDia2D {
public:
    // Only a reference is kept: the canvas whose list this is must outlive the page.
    explicit FramePage(std::vector<bool>& busyAtPrint) : m_busyAtPrint(busyAtPrint) {}

protected:
    void printItems() override {
        m_busyAtPrint.push_back(wxIsBusy());
        target->line(pageX(0), pageY(0), pageX(1), pageY(1));
    }

private:
    std::vector<bool>& m_busyAtPrint;
};

// Both branches run counter-clockwise seen from +z, so the front face looks that way. Without
// threeD, z is ignored.
void square(double x, double y, double z, double half, bool threeD) {
    glBegin(GL_QUADS);
    if (threeD) {
        glVertex3d(x - half, y - half, z);
        glVertex3d(x + half, y - half, z);
        glVertex3d(x + half, y + half, z);
        glVertex3d(x - half, y + half, z);
    } else {
        glVertex2d(x - half, y - half);
        glVertex2d(x + half, y - half);
        glVertex2d(x + half, y + half);
        glVertex2d(x - half, y + half);
    }
    glEnd();
}

} // namespace

std::function<bool(AiSelDataItem&)> glTest::editAnswer;
std::function<bool(int*, int)> glTest::typeAnswer;

bool AiSelDataItem::editByDialog(wxWindow*, AiSelDataAll*, int) {
    // An unset answer counts as Cancel; calling an empty std::function would throw.
    return glTest::editAnswer ? glTest::editAnswer(*this) : false;
}

bool aiChooseSelDataItemType(int* type, int diagramKind) {
    return glTest::typeAnswer ? glTest::typeAnswer(type, diagramKind) : false;
}

AiGlCanvas* aiCreateProjGlView2D(wxWindow* parent, const wxSize&, AiSelDataAll* data, AiViewMaster* master,
                                 wxStatusBar* statusBar, Perspect2D* view, int*) {
    return new glTest::Canvas2D(parent, data, master, statusBar, view);
}

AiGlCanvas* aiCreateProjGlView3D(wxWindow* parent, const wxSize&, AiSelDataAll* data, AiViewMaster* master,
                                 wxStatusBar* statusBar, Perspect3D* view, int*) {
    return new glTest::Canvas3D(parent, data, master, statusBar, view);
}

namespace glTest {

// The base gets the address of a member that is constructed only after it; the list is ready for
// use once the body has initialised it.
Canvas2D::Canvas2D(wxWindow* parent, AiSelDataAll* data, AiViewMaster* master, wxStatusBar* status, Perspect2D* view)
    : AiGl2D(parent, wxDefaultSize, data, master, status, view, &markers) {
    aiInitMarkerList(&markers);
}

Canvas2D::~Canvas2D() {
    aiFreeNodeChain(&markers);
}

void Canvas2D::drawItems() {
    // Stops at the shorter of the two lists, so an item without a point is left out.
    for (int i = 0; i < m_data->count() && i < static_cast<int>(points.size()); ++i) {
        const AiSelDataItem* item = m_data->item(i);
        if (!item->isDrawnInPass(false))
            continue;
        // The name has to be loaded before glBegin, as GL does not allow glLoadName inside a
        // primitive.
        glLoadName(item->pickName);
        glColor3fv(item->colour);
        const AiPoint2D& p = points[i];
        // The half width becomes GL units here, with x also taking the aspect ratio: 0.3 at scale
        // 2 and aspectRatX 0.5 gives hx 0.3 and hy 0.6.
        const double hx = halfWidth * view()->aspectRatX * view()->scale, hy = halfWidth * view()->scale;
        glBegin(GL_QUADS);
        glVertex2d(view()->toGlX(p.x) - hx, view()->toGlY(p.y) - hy);
        glVertex2d(view()->toGlX(p.x) + hx, view()->toGlY(p.y) - hy);
        glVertex2d(view()->toGlX(p.x) + hx, view()->toGlY(p.y) + hy);
        glVertex2d(view()->toGlX(p.x) - hx, view()->toGlY(p.y) + hy);
        glEnd();
    }
}

// Only enlarges the box passed in; without points it stays as the caller set it.
void Canvas2D::getDataBox(double* box) {
    for (const AiPoint2D& p : points)
        aiEnlargeBox2D(p, box);
}

AiPrintDia2D* Canvas2D::createPrintDia2D() {
    return printPage ? new FramePage(busyAtPrint) : nullptr;
}

Canvas3D::Canvas3D(wxWindow* parent, AiSelDataAll* data, AiViewMaster* master, wxStatusBar* status, Perspect3D* view)
    : AiGl3D(parent, wxDefaultSize, data, master, status, view) {}

void Canvas3D::drawItems() {
    for (int i = 0; i < m_data->count() && i < static_cast<int>(points.size()); ++i) {
        const AiSelDataItem* item = m_data->item(i);
        if (!item->isDrawnInPass(false))
            continue;
        glLoadName(item->pickName);
        glColor3fv(item->colour);
        const AiPoint3D& p = points[i];
        const AiPoint3D& c = view()->centre;
        // Coordinates are taken relative to the view's centre and divided by transLength: with x
        // 5, centre 3 and length 4 the square sits at 0.5, its half width 0.3 shrunk to 0.075.
        const double s = 1.0 / view()->transLength;
        square((p.x - c.x) * s, (p.y - c.y) * s, (p.z - c.z) * s, halfWidth * s, true);
    }
}

void Canvas3D::getDataBox(double* box) {
    for (const AiPoint3D& p : points)
        p.enlargeBox(box);
}

wxFrame* makeFrame(int width, int height) {
    wxFrame* frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "canvas", wxPoint(0, 0), wxDefaultSize);
    frame->CreateStatusBar(2);
    // Sized after the status bar exists, since adding the bar later would take its height from the
    // client area.
    frame->SetClientSize(width, height);
    frame->Show();
    return frame;
}

void destroyFrame(wxFrame* frame) {
    // Destroy only queues a top-level window for deletion, so the events are flushed to let it go
    // before the test continues.
    frame->Destroy();
    guiTest::flushEvents();
}

namespace {

void sendMouse(wxWindow* window, wxEventType type, int x, int y, bool leftDown) {
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.SetPosition(wxPoint(x, y));
    event.SetLeftDown(leftDown);
    // Handled synchronously: the canvas has reacted when this returns, though a repaint it asks
    // for may still be pending.
    window->GetEventHandler()->ProcessEvent(event);
}

} // namespace

void moveMouse(wxWindow* window, int x, int y, bool leftDown) {
    sendMouse(window, wxEVT_MOTION, x, y, leftDown);
}

void pressLeft(wxWindow* window, int x, int y) {
    sendMouse(window, wxEVT_LEFT_DOWN, x, y, true);
}

void turnWheelAt(wxWindow* window, int x, int y, int notches) {
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.SetPosition(wxPoint(x, y));
    // One notch is one full wheel delta, so -2 notches give a rotation of -240.
    event.m_wheelRotation = notches * 120;
    event.m_wheelDelta = 120;
    event.m_linesPerAction = 3;
    window->GetEventHandler()->ProcessEvent(event);
}

wxImage snapshot(AiGlCanvas* canvas, const char* name) {
    const wxString path = guiTest::outputPath(name);
    // A failed save gives an invalid image, which the caller can tell by IsOk.
    if (!canvas->saveImage(path.mb_str()))
        return wxImage();
    return wxImage(path);
}

Rgb pixel(const wxImage& image, int x, int y) {
    return Rgb{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

} // namespace glTest
