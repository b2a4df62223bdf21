// A drawn page as comparable texts: "x,y:text" per text entry, "x1,y1-x2,y2" per line.
#ifndef LUMVAR_PRINT_TESTS_PRINT_PAGE_TEXT_H
#define LUMVAR_PRINT_TESTS_PRINT_PAGE_TEXT_H

#include "ai_report.h"

#include <string>
#include <vector>

// Texts come in drawing order, block after block. The result does not show where a block ends, so
// a test that cares must count the blocks itself.
inline std::vector<std::string> pageTexts(const AiPrintPage& page) {
    std::vector<std::string> out;
    for (auto block = page.m_textJunks.begin(); block != page.m_textJunks.end(); ++block)
        for (auto t = block->m_texts.begin(); t != block->m_texts.end(); ++t)
            out.push_back(std::to_string(t->m_x) + "," + std::to_string(t->m_y) + ":" + t->m_text.text());
    return out;
}

// Lines keep their drawing order and the direction of their ends, so a line drawn from the other
// end compares as different.
inline std::vector<std::string> pageLines(const AiPrintPage& page) {
    std::vector<std::string> out;
    for (auto l = page.m_lines.begin(); l != page.m_lines.end(); ++l)
        out.push_back(std::to_string(l->m_x1) + "," + std::to_string(l->m_y1) + "-" + std::to_string(l->m_x2) + "," +
                      std::to_string(l->m_y2));
    return out;
}

#endif
