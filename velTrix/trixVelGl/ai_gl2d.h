// The 2D diagram canvas: the data items of one diagram in a plane view whose centre, width and axis scaling are
// the diagram's Perspect2D; mouse tools, function keys, picking with a status read-out, the item menu, fits, the
// view raster, the print-frame overlay, screenshots and the page export. Programs derive their canvas from it and
// supply the data through the protected virtual operations.
#ifndef VELTRIX_TRIXVELGL_AI_GL2D_H
#define VELTRIX_TRIXVELGL_AI_GL2D_H

#include "ai_glcanvas.h"
#include "ai_glpoints.h"

struct AiGlMarkerList;
class AiPrintDia2D;
class Perspect2D;

class AiGl2D : public AiGlCanvasWindow {
public:
    AiGl2D(wxWindow* parent, const wxSize& size, AiSelDataAll* data, AiViewMaster* master, wxStatusBar* statusBar,
           Perspect2D* view, AiGlMarkerList* markers);

    void fitView() override;
    void fitRatio() override;
    bool exportTable(AIStringList* list) override { return exportFlashedToTable(list); }
    void initGl() override;
    int exportEps(const AIString& fileName, AiPrintBase* target) override;

    // World point of a pixel offset from the client centre (y down); (0, 0) for a degenerate view.
    void pixelToWorld(int dx, int dy, double& x, double& y) const;

    // The view raster and the print-frame overlay of the scene.
    void drawRaster();
    void drawPrintFrame();

    // Drawing helpers for derived canvases, through the view's mapping.
    void drawPolyline(const AiPoint2D* points, int count);
    void drawPoints(const AiPoint2D* points, int count);
    void drawText(double x, double y, const char* text);
    // Align 1 ends the text at the point, 0 starts it there.
    void drawTextAligned(double x, double y, const char* text, int align);

    Perspect2D* view() const { return m_view; }
    double aspect() const { return m_aspect; }

protected:
    // Enlarges the box (xmin, xmax, ymin, ymax; pre-set empty) by every point shown.
    virtual void getDataBox(double* box) { (void)box; }
    virtual bool exportFlashedToTable(AIStringList* list) {
        (void)list;
        return false;
    }
    // A new page object owned by the caller, or null when the program has no page export.
    virtual AiPrintDia2D* createPrintDia2D() { return nullptr; }

    void renderFrame() override;
    void appendToolEntries(wxMenu& menu) override;
    void runToolCommand(int id) override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    void drawScene();
    void recordShownWindow();
    void drawMarkers();
    void pick(int x, int y);
    void vertex(double x, double y) const;
    void bitmapText(double x, double y, const char* text);

    Perspect2D* m_view;
    double m_aspect;
    AiGlMarkerList* m_markers;
    bool m_glInitialised;

    wxDECLARE_EVENT_TABLE();
};

#endif
