// The plan view of an axis: both plan descriptions (intersection-point polygon and individual elements) and
// the mode that selects the one in use. Both are kept and saved whatever the mode, so that switching the
// axis type loses no input.
//
// An axis resolves it with resolveFormulas (its local value tree) and then resolveGeometry (project settings,
// item name); a non-zero result of either makes the axis invalid. Afterwards evalAtLength answers the
// position, unit tangent and curvature vector (the derivative of the tangent by the plan length) at any plan
// length from the plan's first point; stations convert to plan lengths through the station data.
#ifndef TIRNAK_AXIS_BIAXIS_PLANVIEW_H
#define TIRNAK_AXIS_BIAXIS_PLANVIEW_H

#include "axis/axis_planelems.h"
#include "axis/biaxis_planknees.h"

enum BIAxisPlanMode { BIAxisPlanMode_Knees = 0, BIAxisPlanMode_Elems = 1 };

class BIAxisPlanView {
public:
    // Both descriptions write the plan length into `owner`, the axis's station data.
    explicit BIAxisPlanView(BIAxisStationData* owner);
    BIAxisPlanView(const BIAxisPlanView&) = delete;

    // Copies the mode and the input of both descriptions (formulas with text, state and value); the copy has
    // no knees or items until it is resolved.
    BIAxisPlanView& operator=(const BIAxisPlanView& other);

    // The content of the "BIAxisPlanView" element. A count or transition type that is not a number throws
    // AIStringException to the caller of the project reading.
    void readXml(const AIXmlDomTag* planView);
    void writeXml(AIXmlDomTag* planView) const;

    // The selected description's; -1 for an unknown mode.
    int resolveFormulas(TNValueTree* values, AIStringList* log = nullptr, TNNameSet* usedNames = nullptr);
    int resolveGeometry(const TNProjSetting& settings, const char* axisName);
    // (0, 0) for an unknown mode.
    AiPoint2D evalAtLength(double l, AiPoint2D* tangent = nullptr, AiPoint2D* curvature = nullptr) const;

    void buildAiPrintingAxisInputPlan(AiReport* report, const TNNumberFormat* format) const;
    void buildAiPrintingAxisElementsPlan(AiReport* report, const TNProjSetting& settings) const;
    // -1 for an unknown mode, else 0.
    int buildDrawData(AxisPlanDrawData* data, double tolerance) const;

    int m_mode; // BIAxisPlanMode
    BIAxisPlanKnees m_knees;
    KEElems m_elems;
    bool m_formulasValid;
};

#endif
