// Test helpers: a report, or one item's chapter of the project report, as its text lines show it (what the table
// output shows).
#ifndef TIRNAK_MODEL_TESTS_TN_REPORTCHAPTER_H
#define TIRNAK_MODEL_TESTS_TN_REPORTCHAPTER_H

#include "ai_report.h"
#include "ai_stringlist.h"

#include <string>
#include <vector>

namespace tnTest {

// Every text line of the report: headings as "<level> text", paragraphs as "text", table rows joined by TAB.
inline std::vector<std::string> taggedReportLines(const AiReport& report) {
    AIStringList lines;
    report.toTextLines(&lines);
    std::vector<std::string> out;
    for (AIStringListItem* line = lines.first(); line; line = line->next)
        out.push_back(line->tag >= 0 ? std::to_string(line->tag) + " " + line->text.text() : line->text.text());
    return out;
}

// The item's heading (its name, alone or followed by " - " and a mark), then every item up to the next item's or
// type's heading, as text lines; empty when the report has no chapter of that name.
inline std::vector<std::string> reportChapter(const AiReport& report, const std::string& name) {
    AiReport chapter;
    for (const AiReportItem& item : report.m_items) {
        const bool heading = item.m_kind == AiReportItem_Heading && item.m_level <= 1;
        const std::string text = item.m_text.text();
        if (heading && !chapter.m_items.isEmpty())
            break;
        if (!chapter.m_items.isEmpty() ||
            (heading && item.m_level == 1 && (text == name || text.rfind(name + " - ", 0) == 0)))
            *chapter.appendItem() = item;
    }
    AIStringList lines;
    chapter.toTextLines(&lines);
    std::vector<std::string> out;
    for (AIStringListItem* line = lines.first(); line; line = line->next)
        out.push_back(line->text.text());
    return out;
}

} // namespace tnTest

#endif
