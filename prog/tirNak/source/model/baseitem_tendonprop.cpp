/*
 * Keeps a fixed set of constants as formula rows, together with the name of a material, and turns
 * the rows into values during recalculation. The rows start from a table of defaults; reading a
 * file changes their content but not their number or names. Resolving, matching by name and
 * reporting are left to the shared helpers for fixed rows, while the item class owns the data and
 * derives its valid state from the result.
 */
#include "model/baseitem_tendonprop.h"

#include "ai_xmldom.h"
#include "model/baseitem_material.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

namespace {

// The order has to follow TendonPropParam, since rows are looked up by that index. The names are
// also the keys by which the rows of a file are matched, so a renamed row no longer picks up what
// existing files hold.
const TNConstantRow kTendonPropRows[TendonPropParam_Count] = {{"DuctDiameter", "[m](internal only)", "0.05"},
                                                              {"FrictionCoeff", "[-]", "0.001"},
                                                              {"WobbleFactor", "(internal only)", "0.7"},
                                                              {"AnchorageSlip", "", "23.58"}};

} // namespace

const char* tnTendonPropParamName(int index) {
    return (index >= 0 && index < TendonPropParam_Count) ? kTendonPropRows[index].name : "unknown";
}

const char* tnTendonPropParamComment(int index) {
    return (index >= 0 && index < TendonPropParam_Count) ? kTendonPropRows[index].comment : "unknown";
}

// ---- BITendonProp -------------------------------------------------------------------------------------------

BITendonProp::BITendonProp() {
    tnSetConstantRows(m_paramTable, kTendonPropRows, TendonPropParam_Count);
}

BITendonProp& BITendonProp::operator=(const BITendonProp& other) {
    if (this != &other) {
        m_paramTable = other.m_paramTable;
        m_matName = other.m_matName;
    }
    return *this;
}

int BITendonProp::buildContent(TirNakProject* project) {
    return tnBuildLocalParams("BITendonProp", m_paramTable, m_localParamTree, m_dependRef, project);
}

void BITendonProp::openFromXml(const AIXmlDomTag* item) {
    if (!item)
        return;
    TNParamTable read;
    // Read into a table of its own first, so that rows unknown to this item cannot enter
    // m_paramTable.
    read.openFromXml(item->findChildTag("TNParamTable", nullptr));
    tnTakeRowsByName(m_paramTable, read);
    // Without this child the material name stays as it was.
    if (const AIXmlDomTag* misc = item->findChildTag("MiscParam", nullptr))
        m_matName = misc->getAttribute("MatName");
}

void BITendonProp::saveToXml(AIXmlDomTag* item) const {
    if (!item)
        return;
    m_paramTable.saveToXml(item->addChildTag("TNParamTable", nullptr));
    item->addChildTag("MiscParam", nullptr)->addAttribute("MatName", m_matName.text());
}

void BITendonProp::buildReport(AiReport* report, const TNProjSetting* settings) const {
    tnAppendConstantsReport(report, m_paramTable, settings ? &settings->m_reportFormat : nullptr);
}

// ---- BaseItemTendonProp -------------------------------------------------------------------------------------

BaseItemTendonProp::BaseItemTendonProp() : ProjBaseItem(ProjBaseItem_TendonProp) {
    m_biTendonProp = new BITendonProp;
    m_biTendonProp->m_dependRef.set(this);
}

BaseItemTendonProp::~BaseItemTendonProp() {
    delete m_biTendonProp;
}

void BaseItemTendonProp::preCalc(TirNakProject* project) {
    if (skipFrozenCalc())
        return;
    m_validState = BIValidState_Error;
    if (m_biTendonProp->buildContent(project) != 0)
        return;
    m_validState = BIValidState_Valid;
    // Comes after buildContent, which clears the dependency record before resolving. When an item
    // depended on is not valid, the rows have resolved all the same, but the state drops from
    // valid to outdated.
    if (!project->checkDependItemsValid(&m_dependItems, m_itemType))
        m_validState = BIValidState_Outdated;
}

void BaseItemTendonProp::buildReport(AiReport* report, const TNProjSetting* settings) {
    appendCommentToReport(report);
    m_biTendonProp->buildReport(report, settings);
}

void BaseItemTendonProp::openContentFromXml(const AIXmlDomTag* element) {
    m_biTendonProp->openFromXml(element);
}

void BaseItemTendonProp::saveContentToXml(AIXmlDomTag* element) const {
    m_biTendonProp->saveToXml(element);
}

void BaseItemTendonProp::copyContentFrom(const ProjBaseItem& other) {
    if (other.m_biTendonProp)
        *m_biTendonProp = *other.m_biTendonProp;
}
