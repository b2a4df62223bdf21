/*
 * Connects an axis to the project: the item owns a BIAxis and passes calculation, sub-item names,
 * report, XML and copying on to it. The BIAxis is given this item on construction, so that
 * resolving records the parameter names used. Reading or copying only brings in input; preCalc
 * then resolves it and sets the item's validity.
 */
#include "axis/baseitem_axis.h"

#include "ai_stringlist.h"
#include "axis/biaxis.h"
#include "model/tirnak_project.h"
#include "model/tn_projsetting.h"

BaseItemAxis::BaseItemAxis() : ProjBaseItem(ProjBaseItem_Axis) {
    m_biAxis = new BIAxis;
    m_biAxis->m_dependRef.set(this);
}

BaseItemAxis::~BaseItemAxis() {
    delete m_biAxis;
}

void BaseItemAxis::preCalc(TirNakProject* project) {
    if (skipFrozenCalc())
        return;
    // Error stands until the axis has resolved, so the early return below needs no state of its
    // own.
    m_validState = BIValidState_Error;
    m_biAxis->resolveAxis(project, m_name.text());
    if (!m_biAxis->m_isValid)
        return;
    m_validState = BIValidState_Valid;
    if (!project->checkDependItemsValid(&m_dependItems, m_itemType))
        m_validState = BIValidState_Outdated;
}

void BaseItemAxis::appendSubItemNames(AIStringList* list, int kind, int withOwnName) {
    if (!list)
        return;
    if (withOwnName)
        list->append(m_name, -1);
    // Names are qualified by the item, for example "A1|Left" for a secondary axis Left of item A1,
    // and are added to what the list already holds.
    AIString prefix(m_name);
    prefix.append("|");
    if (kind == 0 && m_biAxis->isPlanType()) {
        const BIAxisSideList& sides = m_biAxis->m_sideList;
        for (int i = 0; i < sides.m_count; ++i)
            list->append(prefix + sides.m_items[i]->m_name, -1);
    } else if (kind == 1) {
        const BIAxisParamList& params = m_biAxis->m_paramList;
        for (int i = 0; i < params.m_count; ++i)
            list->append(prefix + params.m_items[i]->m_name, -1);
    }
}

void BaseItemAxis::buildReport(AiReport* report, const TNProjSetting* settings) {
    if (!report)
        return;
    appendCommentToReport(report);
    // Used when the caller gives no settings; it has to live as long as s, which may refer to it.
    const TNProjSetting defaults;
    const TNProjSetting& s = settings ? *settings : defaults;
    const int* parts = s.m_axisReportParts;
    BIAxis& axis = *m_biAxis;
    const bool plan = axis.isPlanType();
    if (parts[TNAxisReportPart_Input])
        axis.reportInput(report, s);
    if (plan) {
        if (parts[TNAxisReportPart_TangentPolygonePlan])
            axis.reportTangentPolygonPlan(report, s);
        if (parts[TNAxisReportPart_AxisElementsPlan])
            axis.m_planView.buildAiPrintingAxisElementsPlan(report, s);
        if (parts[TNAxisReportPart_AxisTransPointsPlan])
            axis.reportTransPointsPlan(report, s);
        if (parts[TNAxisReportPart_TangentPolygoneElev])
            axis.reportTangentPolygonElev(report, s);
        if (parts[TNAxisReportPart_AxisTransPointsElev])
            axis.reportTransPointsElev(report, s);
    }
    if (parts[TNAxisReportPart_StationPoints])
        axis.reportStationPoints(report, s);
    if (plan) {
        if (parts[TNAxisReportPart_SecAxes])
            axis.reportSecondaryAxes(report, s);
        if (parts[TNAxisReportPart_ConjStationPoints])
            axis.reportConjugatedStations(report, s);
    }
}

void BaseItemAxis::openContentFromXml(const AIXmlDomTag* element) {
    m_biAxis->openFromXml(element);
}

void BaseItemAxis::saveContentToXml(AIXmlDomTag* element) const {
    m_biAxis->saveToXml(element);
}

// An item without axis data changes nothing here. The assignment leaves the dependency reference
// of the target alone, so it still belongs to this item afterwards.
void BaseItemAxis::copyContentFrom(const ProjBaseItem& other) {
    if (other.m_biAxis)
        *m_biAxis = *other.m_biAxis;
}
