// The project report: the settings part, then every reported item's own report.
#include "model/tirnak_project.h"

#include "ai_report.h"

#include <vector>

namespace {

// Said at the heading of a reported item that is not valid: its chapter is not the accepted design.
const char* const kOutdatedMark = " - OUTDATED, not the accepted design";
const char* const kErrorMark = " - IN ERROR, not the accepted design";
const char* const kOutdatedNote = "Changed since its last calculation: what follows is the old result "
                                  "(Calculate > Update).";
const char* const kErrorNote = "Its calculation failed: what follows is no valid result (see the Error tab).";

// Diagram items are never reported; other types when their report group is active and they have items.
bool reportsType(const TirNakProject& project, int type) {
    return type <= ProjBaseItem_Drawings && project.m_itemLists[type].m_count > 0 &&
           project.m_projSetting.isReportGroupActive(tnItemTypeTag(type));
}

// The item's heading at level 1; an item that is not valid says so in it and in a line below.
void appendItemHeading(AiReport* report, const ProjBaseItem& item) {
    if (item.m_validState == BIValidState_Valid) {
        report->appendIndentedText(1, item.m_name);
        return;
    }
    // Any state other than valid and outdated takes the error wording.
    const bool outdated = item.m_validState == BIValidState_Outdated;
    AIString heading(item.m_name);
    heading.append(outdated ? kOutdatedMark : kErrorMark);
    report->appendIndentedText(1, heading);
    report->appendText(outdated ? kOutdatedNote : kErrorNote);
}

} // namespace

// Writes the heading and a non-blank comment, and the basis table only when the coordinates are
// subtracted from input. buildReport calls it first, before the items' chapters.
void TirNakProject::buildSettingsReport(AiReport* report) const {
    if (!report)
        return;
    report->appendIndentedText(0, "Project settings");
    if (!m_projComment.isBlank()) {
        report->appendIndentedText(2, "Comment:");
        report->appendText(m_projComment);
    }
    const TNProjSetting& settings = m_projSetting;
    if (!settings.m_basisOnInput)
        return;
    report->appendIndentedText(2, "Basis coordinates");
    report->appendText("Basis coordinates are subtracted from input (axes)");
    AiReportItem* item = report->appendItem();
    item->m_kind = AiReportItem_Table;
    AiReportTable& table = item->m_table;
    // Two rows by four columns: column 0 carries the row labels, and the axis titles are column
    // captions, not a row of cells. The size is set before m_columns and cell() are used.
    table.setSize(2, 4);
    const char* titles[4] = {"", "X", "Y", "Z"};
    const int widths[4] = {10, 30, 30, 30};
    for (int c = 0; c < 4; ++c) {
        table.m_columns[c].m_caption = titles[c];
        table.m_columns[c].m_width = widths[c];
        table.m_columns[c].m_align = AiReportAlign_Left;
    }
    table.cell(0, 0)->setText("Text");
    table.cell(1, 0)->setText("Value");
    // Coordinate i goes into column i + 1, past the labels: m_basis[2] lands in column 3,
    // captioned Z. Row 0 shows the text held for it, row 1 the number in the project's report
    // format.
    for (int i = 0; i < 3; ++i) {
        table.cell(0, i + 1)->setText(settings.m_basisText[i]);
        table.cell(1, i + 1)->setText(tnFormatNumber(settings.m_basis[i], settings.m_reportFormat));
    }
}

// The settings come first, then the item types in ascending order, with the items in list order
// under the heading of their type. An item that is not valid is still reported, marked by
// appendItemHeading; invalidReportText names such items in one text.
void TirNakProject::buildReport(AiReport* report) const {
    if (!report)
        return;
    buildSettingsReport(report);
    for (int type = 0; type < ProjBaseItem_Max; ++type) {
        if (!reportsType(*this, type))
            continue;
        report->appendIndentedText(0, tnItemTypeTag(type));
        for (TNProjItemNode* node = m_itemLists[type].m_head; node; node = node->m_next) {
            if (!node->m_item->m_reportActive)
                continue;
            appendItemHeading(report, *node->m_item);
            node->m_item->buildReport(report, &m_projSetting);
        }
    }
}

// Picks items by the same conditions as buildReport, so the text covers what the report would
// show. invalidItemsText then adds the non-valid items that these depend on, even ones that are
// not reported themselves. With nothing invalid the count is 0 and the text is empty.
AIString TirNakProject::invalidReportText() const {
    std::vector<const ProjBaseItem*> invalid;
    for (int type = 0; type < ProjBaseItem_Max; ++type) {
        if (!reportsType(*this, type))
            continue;
        for (TNProjItemNode* node = m_itemLists[type].m_head; node; node = node->m_next)
            if (node->m_item->m_reportActive && node->m_item->m_validState != BIValidState_Valid)
                invalid.push_back(node->m_item);
    }
    return invalidItemsText(invalid.data(), static_cast<int>(invalid.size()));
}
