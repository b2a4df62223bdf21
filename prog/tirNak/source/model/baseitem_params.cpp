/*
 * Holds a table of named rows with a common name prefix and feeds their values into the project's
 * value tree. The item class owns the data object and forwards reading, writing and copying to it.
 * Recalculation resolves the table; appendParamsToParamValueTree and the report then only read the
 * state, text and value found in each row. Both join the trimmed prefix and the row name in the
 * same way, so the report shows the names under which the values are entered.
 */
#include "model/baseitem_params.h"

#include "ai_report.h"
#include "ai_xmldom.h"
#include "model/ai_eqparse.h"
#include "model/tn_log.h"
#include "model/tn_projsetting.h"

// ---- BIParams -----------------------------------------------------------------------------------------------

BIParams& BIParams::operator=(const BIParams& other) {
    // The dependency reference is not copied: it stays bound to the item that owns this object.
    if (this != &other) {
        m_preName = other.m_preName;
        m_paramTable = other.m_paramTable;
    }
    return *this;
}

void BIParams::openFromXml(const AIXmlDomTag* item) {
    if (!item)
        return;
    m_preName = item->getAttribute("PreName");
    // Without this child the rows already held stay as they are, while PreName above is replaced
    // in either case.
    if (const AIXmlDomTag* table = item->findChildTag("TNParamTable", nullptr))
        m_paramTable.openFromXml(table);
}

void BIParams::saveToXml(AIXmlDomTag* item) const {
    if (!item)
        return;
    m_paramTable.saveToXml(item->addChildTag("TNParamTable", nullptr));
    item->addAttribute("PreName", m_preName.text());
}

AIString BIParams::prefix() const {
    // Trims a copy, so m_preName keeps the text as entered and is saved with its blanks.
    AIString trimmed(m_preName);
    trimmed.trim();
    return trimmed;
}

// Resolves nothing itself, so the table must have been resolved before. Rows are entered one at a
// time, and those entered before a refusal remain in the tree when the answer is false.
bool BIParams::appendParamsToParamValueTree(TNValueTree* values, const AIString& itemName) const {
    AIString pre = prefix();
    if (!pre.isBlank() && !aiIsValidParamName(pre)) {
        aiLogMessage(TNLogLevel_Error, "BIParams::appendParamsToParamValueTree item '%s' invalid preName '%s'",
                     itemName.text(), m_preName.text());
        return false;
    }
    if (!values)
        return false;
    for (int i = 0; i < m_paramTable.m_countParams; ++i) {
        const TNParam& row = m_paramTable.m_params[i];
        // PreName " B_ " and row "Width" give "B_Width".
        AIString fullName(pre);
        fullName.append(row.m_name);
        switch (row.m_formula.m_state) {
            case TNParam_Ok:
                break;
            case TNParam_ErrFormula:
                aiLogMessage(TNLogLevel_Error,
                             "BIParams::appendParamsToParamValueTree item '%s' formula error with param name '%s'",
                             itemName.text(), fullName.text());
                return false;
            case TNParam_AmbigousName:
                aiLogMessage(TNLogLevel_Error,
                             "BIParams::appendParamsToParamValueTree item '%s' invalid param name '%s'",
                             itemName.text(), fullName.text());
                return false;
            // Any state without a case of its own is refused too, so only rows marked as resolved
            // get into the tree.
            default:
                aiLogMessage(TNLogLevel_Error,
                             "BIParams::appendParamsToParamValueTree item '%s' unknown error with param name '%s'",
                             itemName.text(), fullName.text());
                return false;
        }
        // The joined name has to be unique, not just the row name: prefix "A" with row "BC"
        // collides with prefix "AB" and row "C", both giving "ABC".
        if (!values->insertItem(fullName, AiValue(AiValue_Float, row.m_formula.m_value, 0))) {
            aiLogMessage(TNLogLevel_Error, "BIParams::appendParamsToParamValueTree item '%s' ambigous param name '%s'",
                         itemName.text(), fullName.text());
            return false;
        }
    }
    return true;
}

// ---- BaseItemParams -----------------------------------------------------------------------------------------

BaseItemParams::BaseItemParams() : ProjBaseItem(ProjBaseItem_Params) {
    m_biParams = new BIParams;
    m_biParams->m_dependRef.set(this);
}

BaseItemParams::~BaseItemParams() {
    delete m_biParams;
}

void BaseItemParams::preCalc(TirNakProject*) {
    if (skipFrozenCalc())
        return;
    // Set before resolving, so that a row that fails leaves the item in error.
    m_validState = BIValidState_Error;
    if (m_biParams->m_paramTable.resolveFormulasRecursive(nullptr, nullptr, true, nullptr) == 0)
        m_validState = BIValidState_Valid;
}

void BaseItemParams::buildReport(AiReport* report, const TNProjSetting* settings) {
    if (!report)
        return;
    appendCommentToReport(report);
    AIString pre = m_biParams->prefix();
    if (!pre.isBlank()) {
        AIString line("PreName: ");
        if (!aiIsValidParamName(pre))
            line.append("ERROR with Name!!: ");
        line.append(pre);
        report->appendText(line);
    }

    const TNParamTable& params = m_biParams->m_paramTable;
    AiReportItem* item = report->appendItem();
    item->m_kind = AiReportItem_Table;
    AiReportTable& table = item->m_table;
    table.setSize(params.m_countParams, 6);
    static const char* const titles[] = {"No", "Name", "Formula", "Value", "Complete name", "Comment"};
    static const int widths[] = {6, 10, 30, 16, 20, 30};
    for (int c = 0; c < 6; ++c) {
        table.m_columns[c].m_caption = titles[c];
        table.m_columns[c].m_width = widths[c];
    }
    table.m_columns[0].m_align = AiReportAlign_Centre;
    table.m_columns[3].m_align = AiReportAlign_Right;
    const TNNumberFormat* format = settings ? &settings->m_reportFormat : nullptr;
    for (int r = 0; r < params.m_countParams; ++r) {
        const TNParam& row = params.m_params[r];
        table.cell(r, 0)->appendFormat("%d", r + 1);
        table.cell(r, 1)->setText(row.m_name);
        table.cell(r, 2)->setText(row.m_formula.m_text);
        table.cell(r, 3)->setText(row.m_formula.valueText(format));
        // Uses the trimmed prefix even when it was reported as invalid above.
        table.cell(r, 4)->setText(pre + row.m_name);
        table.cell(r, 5)->setText(row.m_comment);
    }
}

void BaseItemParams::openContentFromXml(const AIXmlDomTag* element) {
    m_biParams->openFromXml(element);
}

void BaseItemParams::saveContentToXml(AIXmlDomTag* element) const {
    m_biParams->saveToXml(element);
}

void BaseItemParams::copyContentFrom(const ProjBaseItem& other) {
    if (other.m_biParams)
        *m_biParams = *other.m_biParams;
}
