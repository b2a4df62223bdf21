// The 3D diagram canvas: the data items of one 3D diagram in an orthographic view whose camera is the diagram's
// Perspect3D; six mouse tools, function keys, standard views, picking sorted by depth, the item menu, fit, two
// axis crosses, grid drawing for surfaces and screenshots. Programs derive their canvas from it.
#ifndef VELTRIX_TRIXVELGL_AI_GL3D_H
#define VELTRIX_TRIXVELGL_AI_GL3D_H

#include "ai_glcanvas.h"
#include "ai_glpoints.h"

class Perspect3D;

// Standard views of the coordinate system, by their menu ids.
enum AiGlStandardView { AiGlStandardView_XY = 10, AiGlStandardView_XZ = 11, AiGlStandardView_YZ = 12 };

class AiGl3D : public AiGlCanvasWindow {
public:
    AiGl3D(wxWindow* parent, const wxSize& size, AiSelDataAll* data, AiViewMaster* master, wxStatusBar* statusBar,
           Perspect3D* view);

    void fitView() override;
    void fitRatio() override {}
    void initGl() override;

    // Right and up directions of a standard view, the view direction their cross product; false for other ids.
    bool setStandardView(int id);

    // Drawing helpers for derived canvases; a world point p is drawn at (p - centre) / TransLength.
    void drawPolyline(const AiPoint3D* points, int count);
    void drawPoints(const AiPoint3D* points, int count);
    void drawGridLines(const AiPoint3DGrid& grid);
    void drawGridPoints(const AiPoint3DGrid& grid);
    void drawGridQuads(const AiPoint3DGrid& grid);
    // Coloured: x red, y green, z blue at the view centre; otherwise grey at the world origin.
    void drawAxisCross(bool coloured);

    Perspect3D* view() const { return m_view; }
    double aspect() const { return m_aspect; }

protected:
    // Enlarges the box (xmin, xmax, ymin, ymax, zmin, zmax; pre-set empty) by every point shown.
    virtual void getDataBox(double* box) { (void)box; }

    void renderFrame() override;
    void appendToolEntries(wxMenu& menu) override;
    void runToolCommand(int id) override;
    void vertex(const AiPoint3D& p) const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    void setProjection(double aspect);
    void setCamera();
    void drawScene();
    void centreOnMouse();
    void pick(int x, int y);

    double m_aspect;
    Perspect3D* m_view;

    wxDECLARE_EVENT_TABLE();
};

#endif
