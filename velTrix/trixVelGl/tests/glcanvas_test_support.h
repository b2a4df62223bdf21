// Test canvases of the GL canvas tests: a 2D and a 3D kind that draw each item as a filled square around a known
// point, a view master that counts its calls, the edit dialog's scripted answer and mouse events with positions.
#ifndef VELTRIX_TRIXVELGL_TESTS_GLCANVAS_TEST_SUPPORT_H
#define VELTRIX_TRIXVELGL_TESTS_GLCANVAS_TEST_SUPPORT_H

#include "ai_gl2d.h"
#include "ai_gl3d.h"
#include "ai_glbaseproject.h"
#include "ai_glmarkers.h"
#include "ai_glseldata.h"
#include "ai_glviewrecords.h"

#include <functional>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/image.h>

namespace glTest {

class CountingMaster : public AiViewMaster {
public:
    void refreshCanvas() override { ++canvasRefreshes; }
    void refreshSelectionWindows() override { ++selectionRefreshes; }
    bool reloadFromProject() override {
        ++reloads;
        return true;
    }
    void projectChanged() override { ++changes; }
    void exportPrint(const AIString& mode) override { exports.push_back(mode.text()); }
    int canvasRefreshes = 0, selectionRefreshes = 0, reloads = 0, changes = 0;
    std::vector<std::string> exports;
};

// The edit dialog's answer: called with the working copy; true stands for OK.
extern std::function<bool(AiSelDataItem&)> editAnswer;
// The program's type choice: called with the diagram kind; true with *type set stands for OK. Unset: Cancel.
extern std::function<bool(int* type, int diagramKind)> typeAnswer;

class Canvas2D : public AiGl2D {
public:
    Canvas2D(wxWindow* parent, AiSelDataAll* data, AiViewMaster* master, wxStatusBar* status, Perspect2D* view);
    ~Canvas2D() override;

    // Item i (pick name i + 1) is drawn as a square of this half width (world units) around points[i].
    std::vector<AiPoint2D> points;
    double halfWidth = 0.3;
    bool printPage = false;
    std::vector<bool> busyAtPrint; // whether the busy cursor was on at each page printed
    AiGlMarkerList markers;
    int rebuilds = 0;

protected:
    void drawItems() override;
    void getDataBox(double* box) override;
    bool rebuildFromProject() override {
        ++rebuilds;
        return true;
    }
    AiPrintDia2D* createPrintDia2D() override;
};

class Canvas3D : public AiGl3D {
public:
    Canvas3D(wxWindow* parent, AiSelDataAll* data, AiViewMaster* master, wxStatusBar* status, Perspect3D* view);

    // Item i is drawn as a square of this half width in the plane z = points[i].z facing +z.
    std::vector<AiPoint3D> points;
    double halfWidth = 0.3;

protected:
    void drawItems() override;
    void getDataBox(double* box) override;
};

// A shown frame with a two-field status bar whose client area is the canvas's.
wxFrame* makeFrame(int width, int height);
void destroyFrame(wxFrame* frame);

// Mouse events at client positions.
void moveMouse(wxWindow* window, int x, int y, bool leftDown = false);
void pressLeft(wxWindow* window, int x, int y);
void turnWheelAt(wxWindow* window, int x, int y, int notches);

// The canvas's scene drawn afresh and read back through saveImage.
wxImage snapshot(AiGlCanvas* canvas, const char* name);

struct Rgb {
    int r, g, b;
};
Rgb pixel(const wxImage& image, int x, int y);

// Whether some pixel of the rectangle x0..x1, y0..y1 (inclusive) satisfies `test`.
template <class Test> bool anyPixel(const wxImage& image, int x0, int x1, int y0, int y1, Test test) {
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            if (test(pixel(image, x, y)))
                return true;
    return false;
}

} // namespace glTest

#endif
