/*
 * Walks the segments of each bridge in the model, picks those whose state counts as in the mould,
 * and copies their stored pages into the report with a station title on each page. The same pass
 * can write a text form: the header texts, then per segment an empty line, the first page's title
 * and the stored cell table as tab-separated rows. Progress is advanced before a segment is
 * examined, so a cancel takes effect between two segments.
 */
#include "print/cy_castinfo.h"

#include "ai_progress.h"
#include "model/castyardlog.h"
#include "model/cy_segstate.h"

const char* const kCyCastInfoNoSegmentText = "No segment is currently prepared to cast!";
const char* const kCyCastInfoNoSegmentCaption = "No Segment Prepared!";

namespace {

const double kCastInfoPageWidth = 794.0;
const double kCastInfoPageHeight = 1120.0;

void appendPages(AiReport& report, AIStringList* lines, const BridgeInfo& bridge, const FinSegment& segment) {
    const CYPrepToCast& prep = segment.m_prepToCast;
    // The stored count is forced into 0..kCyPrepToCastPages before it bounds the loop, so a
    // negative or oversized count cannot drive the index into m_pages out of that range.
    const int pages = prep.m_pageCount < 0                    ? 0
                      : prep.m_pageCount > kCyPrepToCastPages ? kCyPrepToCastPages
                                                              : prep.m_pageCount;
    for (int i = 0; i < pages; ++i) {
        AiPrintPage* page = report.m_pages.append(prep.m_pages[i]);
        AIString title;
        title.appendFormat("'%s' Station %.1lf to %.1lf", bridge.m_name.text(), segment.m_stationStart,
                           segment.m_stationEnd);
        if (i > 0)
            title.appendFormat(" (%d)", i + 1);
        page->m_header = title;
        if (i == 0 && lines)
            lines->append(title, -1);
    }
}

} // namespace

bool printCastInfo(CYCumulData& model, AiReport& report, AIStringList* lines, const char* date, AIProgress* progress) {
    report.clear();
    report.m_layoutMode = 1;
    // the paper goes with the page size: the layout's frame and contents follow it
    report.m_paperType = AiReportPaper_A4Portrait;
    report.m_pageWidth = kCastInfoPageWidth;
    report.m_pageHeight = kCastInfoPageHeight;
    report.m_headerTexts[0] = "TAZU - lumVar";
    report.m_headerTexts[1] = "Casting Information";
    report.m_headerTexts[2] = model.m_projName;
    report.m_headerTexts[3] = model.m_transferText;
    report.m_headerTexts[4] = date ? date : "";
    if (lines)
        for (const AIString& text : report.m_headerTexts)
            lines->append(text, -1);

    long long total = 0;
    for (const BridgeInfo& bridge : model.m_bridges)
        total += bridge.m_segInfos.count();
    long long done = 0;
    int prepared = 0;
    for (const BridgeInfo& bridge : model.m_bridges)
        for (const BridgeSegInfo& info : bridge.m_segInfos) {
            // Gets the zero-based index of the segment about to be examined: with three segments
            // the calls pass 0, 1 and 2 of 3.
            if (!aiProgressAdvance(progress, done++, total)) {
                report.clear();
                return false;
            }
            FinSegment* segment = info.m_finSegment;
            if (!segment || !cyIsStateInMould(segment->m_state))
                continue;
            if (lines)
                lines->append("", -1);
            appendPages(report, lines, bridge, *segment);
            addCastInfoRows(lines, segment->m_prepToCast.m_cells);
            ++prepared;
        }
    return prepared > 0;
}

void addCastInfoRows(AIStringList* lines, CYCellTree& table) {
    if (!lines || !table.root)
        return;
    // The loop below only moves forward, so it depends on the cells arriving by row and, within a
    // row, by column.
    table.makeOrderedList();
    AIString line;
    int r = -1;
    int c = -1;
    bool logged = false;
    for (const CYCellTree::ListItem* item = table.listHead; item; item = item->next) {
        const int row = item->node->key.m_row;
        const int col = item->node->key.m_col;
        // Tested before r, c or line change, so a cell that is left out produces neither empty
        // lines nor TABs.
        if (row < 0 || row > kCyCastInfoMaxRow || col < 0 || col > kCyCastInfoMaxCol) {
            if (!logged)
                cyLog("addCastInfoRows: cells outside rows 0..%d or columns 0..%d left out (row %d, column %d)",
                      kCyCastInfoMaxRow, kCyCastInfoMaxCol, row, col);
            logged = true;
            continue;
        }
        // Closes the row in progress and pads up to the new one. Cells in rows 0 and 3 give: an
        // empty line for index -1, row 0, two empty lines for rows 1 and 2, then row 3.
        if (row != r) {
            if (!line.isBlank()) {
                lines->append(line, -1);
                line.clear();
                ++r;
            }
            for (; r < row; ++r)
                lines->append("", -1);
            c = 0;
        }
        for (; c < col; ++c)
            line.append('\t');
        c = col;
        line.append(item->node->value);
        r = row;
    }
    // A row is written when the next one starts, so the last row has to be written here.
    if (!line.isBlank())
        lines->append(line, -1);
}
