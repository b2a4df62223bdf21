// The calculation panel beside one side's joint pages of the corrective action: the step's marker and the target it
// shall reach (a point of a later Preview state), their difference, optionally in a joint's axes, and the three
// wedge thicknesses that the dialog pre-calculates for the selected joint. It edits the StepCalc of its side of the
// dialog's working copy in place.
#ifndef HASTROVE_SHIMS_HR_SHIMCALC_H
#define HASTROVE_SHIMS_HR_SHIMCALC_H

#include "ai_diatab.h"
#include "ai_grid.h"
#include "ai_tedialog.h"
#include "model/hr_stepcalc.h"

class HRSettings;

// Button ids of the panel.
enum HRShimCalcButton {
    HRShimCalc_State = 0,
    HRShimCalc_Segment = 1,
    HRShimCalc_CpName = 2,
    HRShimCalc_System = 3,
    HRShimCalc_Marker = 4,
    HRShimCalc_Calc = 5,
    HRShimCalc_Apply = 6,
};

// Rows of the input grid.
enum HRShimCalcRow {
    HRShimCalcRow_Marker = 0,
    HRShimCalcRow_Target = 1,
    HRShimCalcRow_Difference = 2,
};

class HrvShimCalcWidget : public AiDiaTab, public AiTERemoteWindowBase {
public:
    // dialog: hears "CalcSt_Name" / "CalcEn_Name" and "ApplySt_Name" / "ApplyEn_Name" (side 0 / 1). Nothing is owned;
    // compo and markers are the dialog's working copies. Read-only, marker and target cannot be changed and Apply is
    // off; the joint axes and Calc stay.
    HrvShimCalcWidget(wxWindow* parent, AiTERemoteWindowBase* dialog, AComponent* compo, int step, int side,
                      HRMarkerArray* markers, const HRSettings* settings, bool readOnly);

    bool onCommand(int id) override;
    // A typed marker reference updates the marker, a typed state, segment or target name the target; then the
    // difference.
    void paramChanged(const char* name) override;

    // The thicknesses (metres) as lengths into the three rows of the shim grid.
    void showShims(const double t[3]);
    void invalidateShims();
    void readShims(AIString texts[3]) const;
    // Marker, target and difference.
    void refresh();

    void updateJointSystem();
    void updateMarker();
    void updateTarget();
    void updateDifference();

    bool markerValid() const { return m_markerValid; }
    bool targetValid() const { return m_targetValid; }
    // Stored coordinates.
    const AiPoint3D& markerPosition() const { return m_markerPos; }
    const AiPoint3D& targetPosition() const { return m_targetPos; }
    const HRJointSystem& jointSystem() const { return m_joint; }
    // Null when the step is not one of the component's.
    HRStepCalc* stepCalc() const;
    int side() const { return m_side; }
    AiGrid* inputGrid() const { return m_input; }
    AiGrid* shimGrid() const { return m_shims; }

private:
    void buildControls(wxWindow* box, wxSizer* sizer);
    // The point in the row: in the joint's axes without offset when a joint system is active, else as a global
    // point.
    void showPoint(int row, const AiPoint3D& pos);
    void showRowText(int row, const AIString& text);
    void chooseState();
    void chooseSegment();
    void chooseCp();
    void chooseSystem();
    void chooseMarker();
    void calc();
    bool checkState(const char* title, AIString& message);

    AiTERemoteWindowBase* m_dialog;
    AComponent* m_compo;
    int m_step;
    int m_side;
    HRMarkerArray* m_markers;
    const HRSettings* m_settings;
    bool m_readOnly;
    bool m_markerValid = false;
    bool m_targetValid = false;
    AiPoint3D m_markerPos;
    AiPoint3D m_targetPos;
    HRJointSystem m_joint;
    AiSizePos m_markerPlace;
    AiGrid* m_input = nullptr;
    AiGrid* m_shims = nullptr;
};

#endif
