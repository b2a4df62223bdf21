/*
 * Forwards resolving, evaluating, printing and drawing to the one plan description that m_mode
 * selects, and gives a fixed answer when the mode is neither of the two. Copying, reading and
 * writing go through both descriptions instead, and the XML methods here leave m_mode alone, so
 * the mode has to be set separately before anything is resolved. resolveFormulas mirrors the
 * validity flag of the selected description into m_formulasValid.
 */
#include "axis/biaxis_planview.h"

#include "ai_xmldom.h"

BIAxisPlanView::BIAxisPlanView(BIAxisStationData* owner)
    : m_mode(BIAxisPlanMode_Knees), m_knees(owner), m_elems(owner), m_formulasValid(false) {}

BIAxisPlanView& BIAxisPlanView::operator=(const BIAxisPlanView& other) {
    // Copying onto itself would drop the resolved knees, because copyInputFrom discards the result
    // of a resolution.
    if (this == &other)
        return *this;
    m_mode = other.m_mode;
    m_knees.copyInputFrom(other.m_knees);
    m_elems.copyInputFrom(other.m_elems);
    return *this;
}

void BIAxisPlanView::readXml(const AIXmlDomTag* planView) {
    if (!planView)
        return;
    // The knees sit directly on the plan view element, the elements one level deeper in
    // "PlanElems".
    m_knees.readXml(planView);
    const AIXmlDomTag* planElems = planView->findChildTag("PlanElems", nullptr);
    // Without the child, m_elems keeps what it held before the call.
    if (planElems)
        m_elems.readXml(planElems);
}

void BIAxisPlanView::writeXml(AIXmlDomTag* planView) const {
    if (!planView)
        return;
    m_knees.writeXml(planView);
    m_elems.writeXml(planView->addChildTag("PlanElems", nullptr));
}

int BIAxisPlanView::resolveFormulas(TNValueTree* values, AIStringList* log, TNNameSet* usedNames) {
    // Cleared first, so that an unknown mode leaves the flag false instead of showing the result
    // of an earlier run.
    m_formulasValid = false;
    int result;
    switch (m_mode) {
        case BIAxisPlanMode_Knees:
            result = m_knees.resolveFormulas(values, log, usedNames);
            m_formulasValid = m_knees.m_validFormulas;
            return result;
        case BIAxisPlanMode_Elems:
            result = m_elems.resolveFormulas(values, log, usedNames);
            m_formulasValid = m_elems.m_formulasValid;
            return result;
        default:
            // Non-zero like an error count, so a caller testing for 0 treats an unknown mode as
            // invalid.
            return -1;
    }
}

int BIAxisPlanView::resolveGeometry(const TNProjSetting& settings, const char* axisName) {
    switch (m_mode) {
        case BIAxisPlanMode_Knees:
            return m_knees.resolveGeometry(settings, axisName);
        case BIAxisPlanMode_Elems:
            return m_elems.resolveGeometry(settings);
        default:
            return -1;
    }
}

AiPoint2D BIAxisPlanView::evalAtLength(double l, AiPoint2D* tangent, AiPoint2D* curvature) const {
    switch (m_mode) {
        case BIAxisPlanMode_Knees:
            return m_knees.evalAtLength(l, tangent, curvature);
        case BIAxisPlanMode_Elems:
            return m_elems.evalAtLength(l, tangent, curvature);
        default:
            return AiPoint2D();
    }
}

void BIAxisPlanView::buildAiPrintingAxisInputPlan(AiReport* report, const TNNumberFormat* format) const {
    if (m_mode == BIAxisPlanMode_Knees)
        m_knees.buildAiPrintingAxisInputPlan(report, format);
    else if (m_mode == BIAxisPlanMode_Elems)
        m_elems.buildAiPrintingAxisInputPlan(report, format);
}

void BIAxisPlanView::buildAiPrintingAxisElementsPlan(AiReport* report, const TNProjSetting& settings) const {
    if (m_mode == BIAxisPlanMode_Knees)
        m_knees.buildAiPrintingAxisElementsPlan(report, settings);
    else if (m_mode == BIAxisPlanMode_Elems)
        m_elems.buildAiPrintingAxisElementsPlan(report, settings);
}

int BIAxisPlanView::buildDrawData(AxisPlanDrawData* data, double tolerance) const {
    switch (m_mode) {
        case BIAxisPlanMode_Knees:
            return m_knees.buildDrawData(data, tolerance);
        case BIAxisPlanMode_Elems:
            return m_elems.buildDrawData(data, tolerance);
        default:
            return -1;
    }
}
