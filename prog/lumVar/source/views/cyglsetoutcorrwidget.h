// The setting-out correction view of the setting-out information dialog: one segment and its pre-segment in a
// local frame, as the setting-out correction places them.
#ifndef LUMVAR_VIEWS_CYGLSETOUTCORRWIDGET_H
#define LUMVAR_VIEWS_CYGLSETOUTCORRWIDGET_H

#include "model/cy_settings.h"
#include "views/cyglwidgetbase.h"

struct CYSetOutCorrection;

// A casting-yard view of one segment with switches of its own (all on), so that the model's do not apply.
class CYGlInterBaseWidget : public CYGlWidgetBase {
public:
    CYGlInterBaseWidget(wxWindow* parent, CYCumulData* model, FinSegment* segment, AiViewParam3D* camera,
                        wxStaticText* statusText);

    int* switches() { return m_ownSwitches; }

protected:
    int m_ownSwitches[kCyViewSwitchCount];
    FinSegment* m_segment; // not owned
};

class CYGlSetOutCorrWidget : public CYGlInterBaseWidget {
public:
    // Fits at once. Neither the segment nor the correction record is owned.
    CYGlSetOutCorrWidget(wxWindow* parent, CYCumulData* model, FinSegment* segment, CYSetOutCorrection* correction,
                         AiViewParam3D* camera, wxStaticText* statusText);

    void drawScene() override;
    void standardView(int type) override;

    // The frames the scene places the segment (F1, F2) and its pre-segment (Q1, Q2) in, and the working system W.
    struct Frames {
        CPLocSystem3D F1, F2, Q1, Q2, W;
        bool hasPre = false;
    };
    Frames frames() const;

    double blendFactor() const { return m_blendFactor; }
    // The exaggeration factor itself, for a slider bound to it; read at every drawing.
    double* blendFactorVariable() { return &m_blendFactor; }
    const CPLocSystem3D& referenceSystem() const { return m_refSystem; }

private:
    void drawCorrectedItems(const Frames& f);

    double m_blendFactor = 1.0;
    CPLocSystem3D m_refSystem;
    CYSetOutCorrection* m_correction; // not owned
};

#endif
