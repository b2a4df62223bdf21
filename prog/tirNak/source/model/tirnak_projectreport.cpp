// The project report: the settings part, then every reported item's own report.
#include "model/tirnak_project.h"

#include "ai_report.h"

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
    for (int i = 0; i < 3; ++i) {
        table.cell(0, i + 1)->setText(settings.m_basisText[i]);
        table.cell(1, i + 1)->setText(tnFormatNumber(settings.m_basis[i], settings.m_reportFormat));
    }
}

void TirNakProject::buildReport(AiReport* report) const {
    if (!report)
        return;
    buildSettingsReport(report);
    // Diagram items are never reported.
    for (int type = 0; type <= ProjBaseItem_Drawings; ++type) {
        const TNProjItemList& list = m_itemLists[type];
        if (!m_projSetting.isReportGroupActive(tnItemTypeTag(type)) || list.m_count == 0)
            continue;
        report->appendIndentedText(0, tnItemTypeTag(type));
        for (TNProjItemNode* node = list.m_head; node; node = node->m_next) {
            if (!node->m_item->m_reportActive)
                continue;
            report->appendIndentedText(1, node->m_item->m_name);
            node->m_item->buildReport(report, &m_projSetting);
        }
    }
}
