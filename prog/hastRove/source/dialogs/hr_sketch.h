// The small 2D sketch of one component in the assembly dialogs: a box per segment, coloured by construction step
// (built, added by the next step, outside it), panned by dragging and zoomed with the wheel about the mouse.
// Subclasses draw their additions in drawExtra.
#ifndef HASTROVE_DIALOGS_HR_SKETCH_H
#define HASTROVE_DIALOGS_HR_SKETCH_H

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/window.h>

class wxDC;
class AComponent;

class HrvSketch : public wxWindow {
public:
    // stageIndex: the construction step already built; -1 or beyond the steps means none.
    HrvSketch(wxWindow* parent, AComponent* component, int stageIndex, int minHeight);

    // It shows no focus and takes no keys: Tab passes it by (a click still gives it the wheel).
    bool AcceptsFocusFromKeyboard() const override { return false; }

    // Called after the base has drawn, on the off-screen context.
    virtual void drawExtra(wxDC& dc) {}

    // Draws at once through a client context.
    void redraw();
    void draw(wxDC& target);

    // Zoom limits of the horizontal scale.
    static constexpr double kMinScale = 1e-4;
    static constexpr double kMaxScale = 1e4;
    // The pan offset stays within this many pixels either way, whatever the zoom.
    static constexpr int kMaxPan = 1 << 28;

    int panOffset() const { return m_panOffset; }
    double scale() const { return m_scale; }
    // Box metrics of the last drawing (window pixels).
    int boxTop() const { return m_boxTop; }
    int boxHeight() const { return m_boxHeight; }
    int boxPitch() const { return m_boxPitch; }
    int boxMargin() const { return m_boxMargin; }
    // Left edge of segment i's box in the last drawing.
    int boxLeft(int i) const { return m_boxPitch * i + m_panOffset + m_boxMargin; }

protected:
    // Design pixels 1, 2, 3, 4, 5, 7, 9, 10, 20, 22, 30, 50, 80, 100, 120 scaled to the GUI scale.
    enum { L1, L2, L3, L4, L5, L7, L9, L10, L20, L22, L30, L50, L80, L100, L120, LCount };

    AComponent* m_component;
    int m_stageIndex;
    int m_lastX = 0, m_lastY = 0;
    int m_panOffset = 0;
    double m_scale = 1.0;
    int m_clientWidth = 0, m_clientHeight = 0;
    int m_boxTop = 0;
    int m_boxHeight = 0;
    int m_boxPitch = 0;
    int m_boxMargin = 0;
    wxPen m_pen;
    wxBrush m_builtBrush;
    wxBrush m_addedBrush;
    wxBrush m_spareBrush;
    wxBrush m_outsideBrush;
    wxFont m_font;
    int m_len[LCount];

private:
    void onPaint(wxPaintEvent& event);
    void onSize(wxSizeEvent& event);
    void onMouse(wxMouseEvent& event);
    void onMouseWheel(wxMouseEvent& event);
    void onContextMenu(wxContextMenuEvent& event);
    void onMenu(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

// The pan offset after a wheel turn from scale s0 to s1 about the mouse x, held within +-HrvSketch::kMaxPan.
int hrSketchZoomPan(int x, int pan, double s0, double s1);
int hrClampPan(double pan);
// The scale after the given wheel notches (positive: away from the user, smaller).
double hrSketchZoomScale(double s0, int notches);

#endif
