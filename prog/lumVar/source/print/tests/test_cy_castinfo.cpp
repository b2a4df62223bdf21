// The casting-information report over the fixture project: which segments print, page titles and copies, the
// text lines of the stored table, and tables with indexes no real sheet has.
#include "model/cy_segstate.h"
#include "model/tests/cy_project_fixture.h"
#include "print/cy_castinfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The history is declared before the model, so it is destroyed after the model that points to it.
struct FixtureProject {
    FixtureProject() {
        model.m_history = &history;
        cyMakeFixtureProject(model);
    }
    CYTestHistory history;
    CYCumulData model;
};

// Copies the texts out so that a whole list can be compared in one expectation.
std::vector<std::string> linesOf(const AIStringList& list) {
    std::vector<std::string> lines;
    for (const AIStringListItem* item = list.first(); item; item = item->next)
        lines.push_back(item->text.text());
    return lines;
}

// Gives the model's own segments in bridge order, so tests can change the project through the
// pointers. The page and line checks below rely on the report printing in this same order.
std::vector<FinSegment*> segmentsInMould(CYCumulData& model) {
    std::vector<FinSegment*> found;
    for (const BridgeInfo& bridge : model.m_bridges)
        for (const BridgeSegInfo& info : bridge.m_segInfos)
            if (info.m_finSegment && cyIsStateInMould(info.m_finSegment->m_state))
                found.push_back(info.m_finSegment);
    return found;
}

} // namespace

TEST(CastInfoRows, TableAsTabSeparatedLines) {
    struct Case {
        const char* what;
        std::vector<std::pair<RowCol, const char*>> cells;
        std::vector<std::string> lines;
    };
    // A table with usable cells starts with an empty separator line, then gives one line per row
    // from row 0 to the last. A cell in column n has n tabs before it, so "B" in column 2 gives
    // "A\t\tB", and the unused row 1 gives an empty line. An empty table gives no separator
    // either.
    const Case cases[] = {
        {"gaps in rows and columns",
         {{RowCol(0, 0), "A"}, {RowCol(0, 2), "B"}, {RowCol(2, 1), "C"}},
         {"", "A\t\tB", "", "\tC"}},
        {"first row later", {{RowCol(1, 0), "x"}}, {"", "", "x"}},
        {"empty table", {}, {}},
        // a damaged file's indexes: the cells are left out, the others stay
        {"far rows and columns",
         {{RowCol(0, 0), "A"},
          {RowCol(2000000000, 0), "far"},
          {RowCol(1, 2000000000), "wide"},
          {RowCol(-2000000000, 0), "before"}},
         {"", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CYCellTree table;
        for (const auto& cell : c.cells)
            table.insertItem(cell.first, AIString(cell.second));
        AIStringList lines;
        addCastInfoRows(&lines, table);
        EXPECT_EQ(linesOf(lines), c.lines);
        addCastInfoRows(nullptr, table); // no list: nothing
    }
}

// The cells are inserted in reverse column order but must come out by column. The first call runs
// before the second insert, so a row list kept from that call would miss "a".
TEST(CastInfoRows, ListRebuiltAfterTheTableChanged) {
    CYCellTree table;
    table.insertItem(RowCol(0, 1), AIString("b"));
    AIStringList first;
    addCastInfoRows(&first, table);
    table.insertItem(RowCol(0, 0), AIString("a"));
    AIStringList second;
    addCastInfoRows(&second, table);
    EXPECT_EQ(linesOf(second), (std::vector<std::string>{"", "a\tb"}));
}

TEST(CastInfo, SegmentsInTheirMouldWithPagesAndLines) {
    FixtureProject p;
    p.model.m_projName = "Fixture";
    p.model.m_transferText = "Transfer";
    const std::vector<FinSegment*> prepared = segmentsInMould(p.model);
    // Two segments are needed: one gets three pages, the other none.
    ASSERT_GE(prepared.size(), 2u);
    FinSegment* three = prepared[0];
    three->m_stationStart = 10.0;
    three->m_stationEnd = 13.5;
    three->m_prepToCast.m_pageCount = 3;
    // Marks the second stored page so that its printed copy can be recognised below.
    three->m_prepToCast.m_pages[1].m_lines.appendNew()->m_x1 = 7;
    FinSegment* none = prepared[1];
    none->m_prepToCast.m_pageCount = 0;

    AiReport report;
    // Content from before must be gone after printing, hence the count of 0 below.
    report.appendText("left from before");
    AIStringList lines;
    ASSERT_TRUE(printCastInfo(p.model, report, &lines, "2026.03.07"));
    EXPECT_EQ(report.m_items.count(), 0);
    EXPECT_EQ(report.m_layoutMode, 1);
    EXPECT_EQ(report.m_pageWidth, 794.0);
    EXPECT_EQ(report.m_pageHeight, 1120.0);
    const char* heads[] = {"TAZU - lumVar", "Casting Information", "Fixture", "Transfer", "2026.03.07"};
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(report.m_headerTexts[i].text(), heads[i]);

    int pages = 0;
    for (const FinSegment* seg : prepared)
        pages += seg->m_prepToCast.m_pageCount;
    ASSERT_EQ(report.m_pages.count(), pages);
    // The first page has a plain title and later ones add their number from (2) on; stations are
    // written with one decimal.
    const char* titles[] = {"'B' Station 10.0 to 13.5", "'B' Station 10.0 to 13.5 (2)", "'B' Station 10.0 to 13.5 (3)"};
    int i = 0;
    // Only the first three titles are compared; they belong to the segment with three pages, which
    // prints first.
    for (const AiPrintPage& page : report.m_pages) {
        if (i < 3) {
            EXPECT_STREQ(page.m_header.text(), titles[i]);
        }
        ++i;
    }
    // a copy of its own: the stored page is not the printed one
    three->m_prepToCast.m_pages[1].m_lines.first()->item.m_x1 = 9;
    // The stored line was changed to 9 after printing, yet the printed one still has 7. The stored
    // header also keeps its own text, so the title was written to the copy only.
    EXPECT_EQ(report.m_pages.first()->next->item.m_lines.first()->item.m_x1, 7);
    EXPECT_EQ(three->m_prepToCast.m_pages[0].m_header, AIString("Preparation"));

    // heads, then per segment an empty line, its first page's title and its table; a segment without pages
    // still gives its table
    std::vector<std::string> expected(std::begin(heads), std::end(heads));
    // The first segment completes the ten lines compared below: five heads, an empty line, the
    // title, another empty line and the two table rows.
    for (const FinSegment* seg : prepared) {
        expected.push_back("");
        if (seg == three)
            expected.push_back(titles[0]);
        else if (seg->m_prepToCast.m_pageCount > 0)
            continue; // checked by count below
        expected.push_back("");
        expected.push_back("Mould");
        expected.push_back("\t\tM1 <ok>");
    }
    const std::vector<std::string> got = linesOf(lines);
    ASSERT_GE(got.size(), 5u + 5u);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 10),
              std::vector<std::string>(expected.begin(), expected.begin() + 10));
    // A segment gives one title line however many pages it has, so the one with three pages counts
    // once.
    int titleLines = 0;
    for (const std::string& line : got)
        titleLines += line.find(" Station ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(titleLines, static_cast<int>(prepared.size()) - 1); // not for the segment without pages
}

TEST(CastInfo, NoSegmentPreparedGivesFalseAndAnEmptyReport) {
    FixtureProject p;
    // Moving the segments on to the cast state leaves none in its mould, so there is nothing to
    // print.
    for (FinSegment* seg : segmentsInMould(p.model))
        seg->m_state = FinSegState_AsCast;
    AiReport report;
    report.appendPage();
    AIStringList lines;
    EXPECT_FALSE(printCastInfo(p.model, report, &lines, "d"));
    EXPECT_EQ(report.m_pages.count(), 0);
    // The five head lines are written even when the result is false, so a caller cannot take a
    // filled list as success.
    EXPECT_EQ(linesOf(lines).size(), 5u);
    EXPECT_STREQ(kCyCastInfoNoSegmentText, "No segment is currently prepared to cast!");
    // A missing list and a missing date are both accepted, with the same result.
    EXPECT_FALSE(printCastInfo(p.model, report, nullptr, nullptr));
}
