// The node tables of the axis reports.
#ifndef TIRNAK_AXIS_AXIS_REPORTTABLE_H
#define TIRNAK_AXIS_AXIS_REPORTTABLE_H

#include "ai_report.h"

// Appends a table item of rows x columns cells; the first `captioned` columns (all when negative) take
// caption, width and alignment from the arrays.
inline AiReportTable& aiAppendReportTable(AiReport* report, int rows, int columns, const char* const titles[],
                                          const int widths[], const int aligns[], int captioned = -1) {
    AiReportItem* item = report->appendItem();
    item->m_kind = AiReportItem_Table;
    AiReportTable& table = item->m_table;
    table.setSize(rows, columns);
    if (captioned < 0)
        captioned = columns;
    for (int c = 0; c < captioned; ++c) {
        table.m_columns[c].m_caption = titles[c];
        table.m_columns[c].m_width = widths[c];
        table.m_columns[c].m_align = aligns[c];
    }
    return table;
}

#endif
