/*
 * Holds a material as a fixed set of named constants whose formulas may use project parameters,
 * and provides the table helpers that draw items share. The rows are laid down on construction;
 * loading replaces their comments and formulas but not their names or number. Calculation resolves
 * them against the project values and then checks the items this one depends on, which settles the
 * valid state. The report prints the rows as a table with their current values.
 */
#include "model/baseitem_material.h"

#include "ai_report.h"
#include "ai_xmldom.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

namespace {

// Row order is the index order used by the two lookups below. The third text is a default formula,
// which has no value until the table is resolved.
const TNConstantRow kMaterialRows[MatProb_Count] = {{"Density", "[kg/m3]", "7856.0"},
                                                    {"EModulus", "Young's Modulus [Pa]", "2.15E5"}};

} // namespace

const char* tnMaterialParamName(int index) {
    return (index >= 0 && index < MatProb_Count) ? kMaterialRows[index].name : "unknown";
}

const char* tnMaterialParamComment(int index) {
    return (index >= 0 && index < MatProb_Count) ? kMaterialRows[index].comment : "unknown";
}

// The rows of `own` set the names, order and count; `read` supplies content only. If `read` holds
// "EModulus" and "Foo", EModulus takes the stored comment and formula, Density stays as it was,
// and "Foo" is ignored.
void tnTakeRowsByName(TNParamTable& own, const TNParamTable& read) {
    for (int i = 0; i < own.m_countParams; ++i) {
        TNParam& row = own.m_params[i];
        const TNParam* found = read.findParam(row.m_name);
        if (!found)
            continue;
        row.m_comment = found->m_comment;
        row.m_formula = found->m_formula;
    }
}

void tnSetConstantRows(TNParamTable& table, const TNConstantRow* rows, int count) {
    table.resize(count);
    for (int i = 0; i < count; ++i) {
        table.m_params[i].m_name = rows[i].name;
        table.m_params[i].m_comment = rows[i].comment;
        table.m_params[i].m_formula.m_text = rows[i].formula;
    }
}

int tnBuildLocalParams(const char* owner, TNParamTable& table, TirNakParamTrees& localTree, TNDependRef& dependRef,
                       TirNakProject* project) {
    // Cleared ahead of the checks, so a call that fails early does not leave the dependencies of a
    // previous one.
    dependRef.clearAll();
    if (!project || !project->m_paramTrees.m_validParamValueTree) {
        aiLogMessage(TNLogLevel_Error, "%s::buildContent invalid project m_tirNakParamTrees", owner);
        return 1;
    }
    // The names collected in dependRef belong to this run only, because the record was emptied
    // above. Any nonzero result is reduced to 1, so callers learn only whether the table resolved.
    if (tnResolveLocalParams(table, localTree, project->m_paramTrees, nullptr, dependRef.getParamNameSet()) != 0) {
        aiLogMessage(TNLogLevel_Error, "%s::buildContent !m_localParamTree.m_validParamValueTree", owner);
        return 1;
    }
    return 0;
}

void tnAppendConstantsReport(AiReport* report, const TNParamTable& params, const TNNumberFormat* format) {
    if (!report)
        return;
    AiReportItem* item = report->appendItem();
    item->m_kind = AiReportItem_Table;
    AiReportTable& table = item->m_table;
    // Sized before any column or cell is touched. The 5 must agree with the entries in titles and
    // widths and with the cell columns filled below.
    table.setSize(params.m_countParams, 5);
    static const char* const titles[] = {"No", "Name", "Formula", "Value", "Comment"};
    static const int widths[] = {6, 30, 30, 16, 30};
    for (int c = 0; c < 5; ++c) {
        table.m_columns[c].m_caption = titles[c];
        table.m_columns[c].m_width = widths[c];
    }
    table.m_columns[0].m_align = AiReportAlign_Centre;
    table.m_columns[3].m_align = AiReportAlign_Right;
    for (int r = 0; r < params.m_countParams; ++r) {
        const TNParam& row = params.m_params[r];
        // Captions belong to the columns, so data starts at row 0, which is numbered 1 for the
        // reader.
        table.cell(r, 0)->appendFormat("%d", r + 1);
        table.cell(r, 1)->setText(row.m_name);
        table.cell(r, 2)->setText(row.m_formula.m_text);
        table.cell(r, 3)->setText(row.m_formula.valueText(format));
        table.cell(r, 4)->setText(row.m_comment);
    }
}

// ---- BIMaterial ---------------------------------------------------------------------------------------------

BIMaterial::BIMaterial() {
    tnSetConstantRows(m_paramTable, kMaterialRows, MatProb_Count);
}

BIMaterial& BIMaterial::operator=(const BIMaterial& other) {
    // Only the table is taken over; local values and dependencies are rebuilt by buildContent, and
    // m_dependRef keeps its own item.
    if (this != &other)
        m_paramTable = other.m_paramTable;
    return *this;
}

int BIMaterial::buildContent(TirNakProject* project) {
    return tnBuildLocalParams("BIMaterial", m_paramTable, m_localParamTree, m_dependRef, project);
}

void BIMaterial::openFromXml(const AIXmlDomTag* item) {
    if (!item)
        return;
    // Unlike a draw item, no defaults are restored first: a row absent from the element keeps the
    // content it has at this moment, which is the default only in a newly built material.
    TNParamTable read;
    read.openFromXml(item->findChildTag("TNParamTable", nullptr));
    tnTakeRowsByName(m_paramTable, read);
}

void BIMaterial::saveToXml(AIXmlDomTag* item) const {
    if (!item)
        return;
    m_paramTable.saveToXml(item->addChildTag("TNParamTable", nullptr));
}

void BIMaterial::buildReport(AiReport* report, const TNProjSetting* settings) const {
    // Without settings a null format is passed on to the value texts.
    tnAppendConstantsReport(report, m_paramTable, settings ? &settings->m_reportFormat : nullptr);
}

// ---- BaseItemMaterial ---------------------------------------------------------------------------------------

BaseItemMaterial::BaseItemMaterial() : ProjBaseItem(ProjBaseItem_Material) {
    m_biMaterial = new BIMaterial;
    m_biMaterial->m_dependRef.set(this);
}

BaseItemMaterial::~BaseItemMaterial() {
    delete m_biMaterial;
}

void BaseItemMaterial::preCalc(TirNakProject* project) {
    if (skipFrozenCalc())
        return;
    m_validState = BIValidState_Error;
    if (m_biMaterial->buildContent(project) != 0)
        return;
    // Set before the dependency check, which can only lower it. The state therefore ends as Error
    // when a row does not resolve, Outdated when the rows resolve but the check of the depended-on
    // items fails, and Valid otherwise.
    m_validState = BIValidState_Valid;
    if (!project->checkDependItemsValid(&m_dependItems, m_itemType))
        m_validState = BIValidState_Outdated;
}

void BaseItemMaterial::buildReport(AiReport* report, const TNProjSetting* settings) {
    appendCommentToReport(report);
    m_biMaterial->buildReport(report, settings);
}

void BaseItemMaterial::openContentFromXml(const AIXmlDomTag* element) {
    m_biMaterial->openFromXml(element);
}

void BaseItemMaterial::saveContentToXml(AIXmlDomTag* element) const {
    m_biMaterial->saveToXml(element);
}

void BaseItemMaterial::copyContentFrom(const ProjBaseItem& other) {
    // Copies the content, not the pointer, as both items delete their own BIMaterial.
    if (other.m_biMaterial)
        *m_biMaterial = *other.m_biMaterial;
}
