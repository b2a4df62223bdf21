// The 3D view of the "Casting Information Sketch": the parts of one casting report (bulkhead, mould, joints,
// conjugate segment, global points) before casting and their deviations after casting magnified by two
// exaggeration factors. The view draws its own copies of the parts, so the report may change or go away.
#ifndef LUMVAR_SHARED_GENSEGALLGLWIDGET_H
#define LUMVAR_SHARED_GENSEGALLGLWIDGET_H

#include "model/cy_report.h"
#include "ngl_widget.h"

// How the movement system follows the mould part: lumVar takes the mould's move from before to after casting;
// minTorp's dump items take the mould's after-casting system as it is.
enum GenSegMovement {
    GenSegMovement_MouldMove = 0,
    GenSegMovement_MouldPost = 1,
};

// Switches of the sketch view.
enum GenSegSwitch {
    GenSegSwitch_Pre = 0,
    GenSegSwitch_Display0 = 1,
    GenSegSwitch_Display1 = 2,
    GenSegSwitch_Points = 3,
    GenSegSwitch_Systems = 4,
    GenSegSwitch_Outlines = 6,
};
constexpr int kGenSegSwitchCount = 7;
// Display modes 0..4 of an exaggerated display.
constexpr int kGenSegModeCount = 5;

// ---- report part lists (deep copies) -----------------------------------------------------------------------------

void cyCopyGenSegData(CYGenSegData& target, const CYGenSegData& source);
void cyCopyGenSegCps(TTAiList<CYGenSegCp>& target, const TTAiList<CYGenSegCp>& source);
void cyCopySegOutlines(TTAiList<CYSegOutline>& target, const TTAiList<CYSegOutline>& source);
void cyAppendGenSegCp(CYGenSegData& part, const CYGenSegCp& cp);
void cyAppendSegOutline(CYGenSegData& part, const CYSegOutline& outline);
void cyAppendGenSegTopoHint(CYGenSegData& part, const CYGenSegTopoHint& hint);
void cyFreeGenSegList(TTAiList<CYGenSegData>& parts);

// Where display mode m with factor f draws a control point of the part, false when the mode skips it.
bool genSegExaggeratedPoint(AiPoint3D& out, const CYGenSegData& part, const CYGenSegCp& cp, int mode, double f,
                            const CPLocSystem3D& movement);
// The movement system the parts give: the identity unless a part is the mould (the last mould wins).
CPLocSystem3D genSegMovementSystem(const TTAiList<CYGenSegData>& parts, int kind);

class GenSegAllGlWidget : public NGLWidget {
public:
    // Copies the parts and fits at once. The camera belongs to the caller.
    GenSegAllGlWidget(wxWindow* parent, AiViewParam3D* camera, const TTAiList<CYGenSegData>& parts,
                      wxStaticText* statusText, int movement = GenSegMovement_MouldMove);
    ~GenSegAllGlWidget() override;

    void drawScene() override;
    void standardView(int type) override;

    // The fit box: the reference system, every control point before casting, every outline point.
    void fitBox(AiPoint3D& boxMin, AiPoint3D& boxMax) const;

    int* switches() { return m_switches; }
    double* factors() { return m_factors; }
    int* modes() { return m_modes; }
    const TTAiList<CYGenSegData>& parts() const { return m_parts; }
    // The panel binds its part check boxes to the copies' visibility flags.
    TTAiList<CYGenSegData>& parts() { return m_parts; }
    const CPLocSystem3D& movementSystem() const { return m_movement; }

private:
    // The fits at construction ran before the window had its size: at the first paint it fits again, at once.
    void onPaint(wxPaintEvent& event);
    bool on(int n) const { return m_switches[n] == 1; }
    void drawPrePoints();
    void drawExaggeratedPoints(int display);
    void drawSystems();
    void drawOutlines();
    void drawOutline(const CYGenSegData& part, const CPFullSystem3D& start, const CPFullSystem3D& end);

    int m_switches[kGenSegSwitchCount];
    double m_factors[2];
    int m_modes[2];
    TTAiList<CYGenSegData> m_parts;
    CPLocSystem3D m_refSystem;
    CPLocSystem3D m_movement;
    double m_axisLength = 1.0;
    bool m_fittedToWindow = false;

    wxDECLARE_EVENT_TABLE();
};

#endif
