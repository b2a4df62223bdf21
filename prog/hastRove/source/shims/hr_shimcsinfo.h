// "Cross section info for shims": the joint face of the shim segment with its outlines, the control points and
// joint-face markers that can locate shims, the shims of the page's table and the systems a shim can refer to,
// beside switches and the coordinates of every shim and point. It only shows; nothing is changed.
#ifndef HASTROVE_SHIMS_HR_SHIMCSINFO_H
#define HASTROVE_SHIMS_HR_SHIMCSINFO_H

#include <vector>

#include <wx/glcanvas.h>

#include "ai_modaldialog.h"
#include "ai_stringlist.h"
#include "model/hr_shims.h"

class HrvData;
class HrvShimCSInfoSketch;

// Button ids of the dialog; the "?" of shim i (from 1) is HRCSInfo_FirstShim + i, that of point k (from 0)
// HRCSInfo_FirstShim + 1 + number of shims + k.
enum HRCSInfoButton {
    HRCSInfo_All = 5999,
    HRCSInfo_None = 6000,
    HRCSInfo_Fit = 6001,
    HRCSInfo_Joint = 6002,
    HRCSInfo_FirstShim = 6003,
};

// Which systems the sketch draws.
enum HRCSInfoSwitch {
    HRCSInfo_FaceSystem = 0,
    HRCSInfo_SurfaceSystem = 1,
    HRCSInfo_CustomSystem = 2,
    HRCSInfo_SwitchCount = 3,
};

class HrvShimCSInfoDialog : public AiModalSizePosDialog {
public:
    // names: the references of the page's table; locations: their places on the face (copied, numbered from 1).
    // shimSeg must have a "SetOut" state.
    HrvShimCSInfoDialog(wxWindow* page, const wxString& title, AiSizePos* record, const HRSegment* shimSeg, int end,
                        const AIStringList& names, const HRShimLocationList& locations, const HRShimDef* def,
                        const HrvData* model);

    void createControls(wxSizer* mainSizer) override;
    bool createExtraButtons(wxSizer* buttonRow) override;
    void onOtherButton(wxCommandEvent& event) override;
    void paramChanged(const char* name) override;

    HrvShimCSInfoSketch* sketch() const { return m_sketch; }
    const std::vector<HRSegPoint>& points() const { return m_points; }
    std::vector<int>& pointFlags() { return m_pointFlags; }
    const AIString& pointInfo(int k) const { return m_pointInfo[static_cast<size_t>(k)]; }
    const HRShimLocationList& locations() const { return m_locations; }
    const int* switches() const { return m_switches; }

private:
    void addShimRows(wxWindow* panel, wxSizer* sizer);
    void addPointRows(wxWindow* panel, wxSizer* sizer);
    void showShimInfo(int i);
    void showPointInfo(int k);
    void refreshAll();

    AIStringList m_names;
    HRShimLocationList m_locations;
    std::vector<HRSegPoint> m_points;
    std::vector<int> m_pointFlags;
    std::vector<AIString> m_pointInfo;
    HRCustomShimSys m_custom;
    int m_switches[HRCSInfo_SwitchCount] = {1, 1, 1};
    const HRShimDef* m_def;
    const HRSegment* m_shimSeg;
    int m_end;
    const HrvData* m_model;
    CPLocSystem3D m_face;
    HrvShimCSInfoSketch* m_sketch = nullptr;
};

// The face picture: local y across (negated in the reverse view direction), local z up; panned with the left
// button, zoomed with the wheel about the mouse.
class HrvShimCSInfoSketch : public wxGLCanvas {
public:
    HrvShimCSInfoSketch(wxWindow* parent, const HRPolylineList& outlines, const CPLocSystem3D& face,
                        const std::vector<HRSegPoint>* points, const CPLocSystem3D& surfaceSystem,
                        const CPLocSystem3D& customSystem, const std::vector<int>* flags, const int* switches,
                        const HRShimLocationList* locations, int viewDirection);
    ~HrvShimCSInfoSketch() override;

    // Fits the bounds into the window; nothing when they have no extent.
    void fitView(bool refresh);
    void computeBounds();
    // One frame into the back buffer (no swap): what a paint shows. False without a usable context.
    bool render();

    // Zoom limits of the view width (metres).
    static constexpr double kMinViewWidth = 1e-10;
    static constexpr double kMaxViewWidth = 1e10;

    double viewWidth() const { return m_viewWidth; }
    double centreX() const { return m_cx; }
    double centreY() const { return m_cy; }
    double aspect() const { return m_aspect; }
    const HRShimCSBounds& bounds() const { return m_bounds; }
    // The picture coordinates of a local point: (y, z), or (-y, z) in the reverse view direction.
    AiPoint2D pictureOf(const AiPoint3D& local) const;
    // The window pixel (from the top left) of a picture point in the last frame.
    wxPoint pixelOf(const AiPoint2D& picture) const;

private:
    void onPaint(wxPaintEvent& event);
    void onSize(wxSizeEvent& event);
    void onMouse(wxMouseEvent& event);
    void onMouseWheel(wxMouseEvent& event);
    void onEraseBackground(wxEraseEvent& event) {}
    void draw();
    void drawLabel(const AiPoint2D& at, const char* text);
    void drawSystem(const CPLocSystem3D& sys, double length);

    wxGLContext* m_context;
    HRPolylineList m_outlines;
    CPLocSystem3D m_face;
    const std::vector<HRSegPoint>* m_points;
    CPLocSystem3D m_surfaceSystem;
    CPLocSystem3D m_customSystem;
    const std::vector<int>* m_flags;
    const int* m_switches;
    const HRShimLocationList* m_locations;
    int m_viewDirection;
    HRShimCSBounds m_bounds;
    double m_aspect = 1.0;
    double m_viewWidth = 1.0;
    double m_clientWidth = 1.0;
    double m_cx = 0.0;
    double m_cy = 0.0;
    int m_lastX = 0;
    int m_lastY = 0;
    bool m_glInitialised = false;
    bool m_fitPending = true;

    wxDECLARE_EVENT_TABLE();
};

#endif
