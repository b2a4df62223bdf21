// "Visual Information on Setting Out Correction": the setting-out correction panel once more, above a 3D view of
// the built segment and its pre-segment with the manual adjustment applied and exaggerated by a factor the user
// chooses. The user may change the adjustment here; the opener takes it back only after OK.
#ifndef LUMVAR_ALIGN_CY_SETOUTINFODIALOG_H
#define LUMVAR_ALIGN_CY_SETOUTINFODIALOG_H

#include "ai_modaldialog.h"
#include "ai_viewparam3d.h"
#include "align/cy_setoutcorr.h"
#include "model/cy_finsegment.h"

class CYCumulData;
class CYGlSetOutCorrWidget;

// The view switches the dialog offers, in the order of its check boxes.
constexpr int kCySetOutInfoSwitchCount = 6;
// The exaggeration slider: 40 steps from 1 to 10000.
constexpr int kCySetOutExagSteps = 40;

class CYSetOutInfoDialog : public AiModalSizePosDialog {
public:
    // The manual adjustment (alpha, beta, gamma in degrees, length in project units) is the opener's; the segment
    // and the size-and-position record are not owned.
    CYSetOutInfoDialog(wxWindow* parent, CYCumulData* model, FinSegment* segment, AiSizePos* sizePos,
                       const AiPoint3D& manualAngles, double manualLength);

    void createControls(wxSizer* mainSizer) override;
    // "Fit" (id 1): the view fitted to its content in an animated move, keeping its direction.
    void onOtherButton(wxCommandEvent& event) override;
    void paramChanged(const char* name) override;

    // What OK hands back.
    const AiPoint3D& manualAngles() const { return m_corrData.m_manualAngles; }
    double manualLength() const { return m_corrData.m_manualLength; }

    CYSetOutCorrData& corrData() { return m_corrData; }
    CYGlSetOutCorrWidget* view() const { return m_view; }
    const CYSetOutCorrection& viewCorrection() const { return m_viewCorr; }
    int exaggerationPosition() const { return m_exagPos; }

private:
    // The view draws the adjustment as a segment stores its correction: radians and metres.
    void updateViewCorrection();

    CYSetOutCorrData m_corrData;
    CYCumulData* m_cumulData;
    FinSegment* m_segment;
    CYGlSetOutCorrWidget* m_view = nullptr;
    AiViewParam3D m_camera;
    CYSetOutCorrection m_viewCorr;
    int m_exagPos = 0;
};

#endif
