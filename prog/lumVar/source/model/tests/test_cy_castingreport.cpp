/*
 * Builds casting reports from a small fixture and checks their chapters, tables, alert levels and
 * wording. The fixture holds parts at different alert levels, and single tests change just what
 * they need. Most checks read the finished report, either flattened to text lines or item by item,
 * so they depend on the exact wording and order. Separate cases cover an empty report, the
 * splitting of wide user tables, and the differences between the two report forms.
 */
#include "ai_report.h"
#include "ai_stringlist.h"
#include "model/cy_castingreport.h"
#include "model/cy_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::string> textLines(const AiReport& report) {
    AIStringList lines;
    report.toTextLines(&lines);
    std::vector<std::string> out;
    for (AIStringListItem* it = lines.first(); it; it = it->next)
        out.push_back(it->text.text());
    return out;
}

// The whole line has to match, so a line that merely contains the wanted text does not count.
bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Mould at alert, bulkhead within tolerance, a down-cast match-cast segment, a conjugate segment at warning level
// and global items.
CYCastReport fixtureReport() {
    // The places in m_parts matter: they are also the slot numbers of the result. Place 2 stays
    // unfilled so that an empty slot is covered too.
    CYCastReport r;
    r.m_projectName = "Proj";
    r.m_bridgeName = "Br";
    r.m_reportInfo.m_castCrew.m_name = "Crew";
    CYGenSegData& mould = r.m_parts[0];
    mould.setNameAndType("M1", CYGenSegType_Mould);
    // The measured point is off by 0.005 m, which is 5 mm against a tolerance of 2 mm, so this
    // part reaches the alert level.
    mould.addCp("m1", AiPoint3D(0, 0, 0), AiPoint3D(0.005, 0, 0), 0, 0);
    CYGenSegData& bh = r.m_parts[1];
    bh.setNameAndType("BH1", CYGenSegType_SecBH);
    bh.addCp("b1", AiPoint3D(1, 0, 0), AiPoint3D(1, 0, 0), 0, 0);
    CYGenSegData& seg = r.m_parts[3];
    seg.setNameAndType("S7", CYGenSegType_CastDown);
    seg.addCp("s1", AiPoint3D(2, 0, 0), AiPoint3D(2, 0, 0), 0, 1);
    CYGenSegData& conj = r.m_parts[4];
    conj.setNameAndType("C1", CYGenSegType_Conj);
    // An offset of 0.0018 m is 1.8 mm. That lies between the warning limit of 0.8 * 2 = 1.6 mm and
    // the tolerance of 2 mm, so it gives a warning and no alert.
    conj.addCp("c1", AiPoint3D(3, 0, 0), AiPoint3D(3, 0.0018, 0), 0, 0);
    CYGenSegData& glob = r.m_parts[5];
    glob.setNameAndType("G", CYGenSegType_GlobPts);
    glob.addCp("g1", AiPoint3D(4, 0, 0), AiPoint3D(4, 0, 0), 0, 0);
    // The checker's record names the items itself.
    r.m_matchCastName = "S7";
    r.m_conjugateName = "C1";
    r.m_mouldName = "M1";
    r.m_secBulkheadName = "BH1";
    return r;
}

} // namespace

TEST(CastingReport, ChaptersAnalysisAndAlertSummary) {
    CYSettings settings; // tolerances 2 mm, warning above 0.8 of them
    const CYCastReport report = fixtureReport();
    AiReport out;
    CYCastingReportResult result;
    cyBuildCastingReport(out, result, report, settings, CYCastReportKind_Casting, CYReportForm_LumVar, "2026.12.12");
    EXPECT_EQ(794.0, out.m_pageWidth);
    EXPECT_EQ(1120.0, out.m_pageHeight);
    EXPECT_STREQ("Casting Report", out.m_headerTexts[1].text());
    EXPECT_STREQ("S7", out.m_headerTexts[2].text());
    EXPECT_STREQ("Proj", out.m_headerTexts[3].text());

    const std::vector<std::string> lines = textLines(out);
    // Only headings of level 0 count as chapters. Lower headings are left out, so sections may
    // change without touching this list.
    std::vector<std::string> chapters;
    for (const AiReportItem& item : out.m_items)
        if (item.m_kind == AiReportItem_Heading && item.m_level == 0)
            chapters.push_back(item.m_text.text());
    EXPECT_EQ((std::vector<std::string>{"General", "User Input", "Control Points", "Analysis",
                                        "Alert - Tolerances exceeded"}),
              chapters);
    // The streamed text names the missing line on failure, as the loop would otherwise not tell
    // which one it was.
    for (const char* line :
         {"Project: Proj", "Bridge: Br", "Match-cast segment: S7", "Conjugate segment: C1", "Mould: M1",
          "Secondary bulkhead: BH1", "Casting crew name: Crew", "Humidity [pC]: 50", "AtmPres [hPa]: 1013.25",
          "Alert tolerances exceeded, see chapter 'Alert - Tolerances exceeded'"})
        EXPECT_TRUE(hasLine(lines, line)) << line;
    EXPECT_FALSE(hasLine(lines, "Casting sequence: ")); // blank values leave their line out

    // Only the mould is at alert level; the conjugate segment warns and stays out of the summary.
    EXPECT_EQ(2, result.slots[0].level);
    EXPECT_EQ(0, result.slots[1].level);
    EXPECT_EQ(1, result.slots[4].level);
    EXPECT_EQ(0, result.slots[2].level); // empty slot
    EXPECT_TRUE(result.anyAlert);
    // The rigid-body measure is within tolerance: only the discrepancy is named.
    EXPECT_EQ(0, result.slots[0].secondLevel);
    // The measure's text is taken from the result, so this check fixes the words around it and not
    // its numbers. The summary must hold this one line with its line break, and the report must
    // show the same line.
    const std::string alertLine = std::string("Alert with M1: ") + result.slots[0].firstText.text();
    EXPECT_EQ(alertLine + "\n", result.alertSummary.text());
    EXPECT_TRUE(hasLine(lines, alertLine));
}

TEST(CastingReport, ControlPointTablesPerPartType) {
    CYSettings settings;
    CYCastReport report = fixtureReport();
    // Both shifts add up for the fitted point b1: measured (1, 0, 0), plus 0.5 in x from the
    // bulkhead and 1 in z from the casting system, gives (1.5, 0, 1).
    report.m_castSysPost.origin = AiPoint3D(0, 0, 1);
    report.m_parts[1].m_sysStPost.origin = AiPoint3D(0.5, 0, 0); // the bulkhead's fit moves its points
    AiReport out;
    CYCastingReportResult result;
    cyBuildCastingReport(out, result, report, settings, CYCastReportKind_PreCast, CYReportForm_LumVar, "");
    EXPECT_STREQ("Precast Survey", out.m_headerTexts[1].text());
    // Section, then word and table per point set: the match-cast and global parts have no "Fitted".
    std::vector<std::string> words;
    std::vector<std::string> fittedB1;
    bool inControlPoints = false;
    for (const AiReportItem& item : out.m_items) {
        // Set on the chapter heading and cleared by the next heading of level 0. It is updated
        // before the check below, so the chapter's own title is collected as well.
        if (item.m_kind == AiReportItem_Heading && item.m_level == 0)
            inControlPoints = item.m_text == "Control Points";
        if (!inControlPoints)
            continue;
        // The chapter heading has been stored before any table is met, so words.back() has an
        // element to read. It tells which point set the table belongs to.
        if (item.m_kind != AiReportItem_Table)
            words.push_back(item.m_text.text());
        else if (words.back() == "Fitted" && item.m_table.cell(0, 0)->m_text == "b1")
            for (int c = 1; c < 4; ++c)
                fittedB1.push_back(item.m_table.cell(0, c)->m_text.text());
    }
    // The unfilled slot leaves no section at all, not even an empty heading.
    EXPECT_EQ((std::vector<std::string>{"Control Points", "Mould", "Setting Out", "Measured", "Fitted",
                                        "Secondary bulkhead", "Setting Out", "Measured", "Fitted", "Match-cast segment",
                                        "Setting Out", "Measured", "Conjugate segment", "Setting Out", "Measured",
                                        "Fitted", "Global items", "Setting Out", "Measured"}),
              words);
    EXPECT_EQ((std::vector<std::string>{"1.5000", "0.0000", "1.0000"}), fittedB1);
}

TEST(CastingReport, EmptyReportKeepsGeneralEmptyChaptersAndNoAlert) {
    CYSettings settings;
    AiReport out;
    CYCastingReportResult result;
    // A default report has no names, points or tables. In this form the chapter title "User Input"
    // still appears, whereas the alert chapter is left out together with its summary.
    cyBuildCastingReport(out, result, CYCastReport(), settings, CYCastReportKind_Casting, CYReportForm_LumVar, "d");
    const std::vector<std::string> lines = textLines(out);
    EXPECT_TRUE(hasLine(lines, "No alert tolerances exceeded"));
    EXPECT_TRUE(hasLine(lines, "User Input"));
    EXPECT_FALSE(hasLine(lines, "Alert - Tolerances exceeded"));
    EXPECT_FALSE(result.anyAlert);
    EXPECT_TRUE(result.alertSummary.isBlank());
}

TEST(CastingReport, UserInputTableSplitsAtItsSplitColumns) {
    // The first ids columns are repeated in front of the second table, which continues at column
    // a. With 7, 1, 4 the first table has h0 to h3 and the second h0 and h4 to h6. With 4, 1, 3
    // the second part would hold h3 alone, so the table stays whole, as it does with -1.
    struct Case {
        int columns, ids, a;
        std::vector<std::vector<std::string>> tables; // headers per printed table
    } cases[] = {
        {7, -1, -1, {{"h0", "h1", "h2", "h3", "h4", "h5", "h6"}}},
        {7, 1, 4, {{"h0", "h1", "h2", "h3"}, {"h0", "h4", "h5", "h6"}}},
        {6, 2, 3, {{"h0", "h1", "h2"}, {"h0", "h1", "h3", "h4", "h5"}}},
        {4, 1, 3, {{"h0", "h1", "h2", "h3"}}}, // the split must leave a column behind it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns * 100 + c.ids * 10 + c.a);
        CYReportTable table;
        table.resize(2, c.columns);
        table.m_title = "T";
        // Header, width and cell all carry the source column's number, so a column that lost its
        // data during the split can be recognized.
        for (int col = 0; col < c.columns; ++col) {
            table.setHeaderText(col, ("h" + std::to_string(col)).c_str());
            table.setColumnWidth(col, 40 + col * 4);
            table.setCellText(1, col, ("v" + std::to_string(col)).c_str());
        }
        table.setSplitColumns(c.ids, c.a);
        AiReport out;
        cyAddUserInputTable(out, table);
        std::vector<std::vector<std::string>> headers;
        for (const AiReportItem& item : out.m_items) {
            if (item.m_kind != AiReportItem_Table)
                continue;
            std::vector<std::string> h;
            for (int col = 0; col < item.m_table.m_columnCount; ++col) {
                h.push_back(item.m_table.m_columns[col].m_caption.text());
                // Width and the cells travel with their header.
                const int source = std::stoi(h.back().substr(1));
                // The report uses a quarter of the table's width: column 3 has 40 + 3 * 4 = 52 and
                // is printed with 13. The widths are multiples of 4, so the division leaves no
                // remainder.
                EXPECT_EQ((40 + source * 4) / 4, item.m_table.m_columns[col].m_width);
                EXPECT_EQ("v" + std::to_string(source), item.m_table.cell(1, col)->m_text.text());
                // Row 0 was not filled and must stay empty, which shows that the headers go into
                // the captions and not into a row of cells.
                EXPECT_TRUE(item.m_table.cell(0, col)->m_text.isEmpty());
            }
            headers.push_back(h);
        }
        EXPECT_EQ(c.tables, headers);
    }
}

TEST(CastingReport, CheckerFormDiffersOnlyInItsListedTexts) {
    CYSettings settings;
    const CYCastReport report = fixtureReport();
    AiReport lumVar;
    AiReport checker;
    CYCastingReportResult lumVarResult;
    CYCastingReportResult checkerResult;
    cyBuildCastingReport(lumVar, lumVarResult, report, settings, 0, CYReportForm_LumVar, "d");
    cyBuildCastingReport(checker, checkerResult, report, settings, 0, CYReportForm_Checker, "d");
    std::vector<std::string> a = textLines(lumVar);
    std::vector<std::string> b = textLines(checker);
    // std::set_difference needs sorted ranges. Sorting also drops the order of the lines, so this
    // test compares which lines occur and how often, but not where they stand.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::vector<std::string> onlyLumVar;
    std::vector<std::string> onlyChecker;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyLumVar));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyChecker));
    // The expected texts are in sorted order as well, and they are compared character by
    // character. A changed word in either form has to be changed here too.
    EXPECT_EQ((std::vector<std::string>{"Alert tolerances exceeded, see chapter 'Alert - Tolerances exceeded'",
                                        "Conjugate segment rigid body movement", "Conjugate segment survey discrepancy",
                                        "Conjugate segment: C1", "Match-cast segment joint error",
                                        "Match-cast segment setting error", "Secondary bulkhead rigid body movement",
                                        "Secondary bulkhead survey discrepancy", "User Input"}),
              onlyLumVar);
    EXPECT_EQ((std::vector<std::string>{"Conj.segment rigid body movement", "Conj.segment survey discrepancy",
                                        "Conjugate sement: C1", "Matchcast segment joint error",
                                        "Matchcast segment setting error", "Sec.bulkhead rigid body movement",
                                        "Sec.bulkhead survey discrepancy"}),
              onlyChecker);
    // Despite the different wording in the report, the alert summary has to be the same for both
    // forms.
    EXPECT_STREQ(lumVarResult.alertSummary.text(), checkerResult.alertSummary.text());

    // The checker's names come from its record, not from the parts.
    CYCastReport renamed = report;
    // The mould part is still called M1, so the new name can reach the report only through this
    // field.
    renamed.m_mouldName = "Stored mould";
    cyBuildCastingReport(checker, checkerResult, renamed, settings, 0, CYReportForm_Checker, "d");
    EXPECT_TRUE(hasLine(textLines(checker), "Mould: Stored mould"));
    // With a table the checker writes the chapter too.
    renamed.m_tables[2].resize(1, 2);
    // A table of one row and two columns is enough to bring in the chapter that this form left out
    // above.
    cyBuildCastingReport(checker, checkerResult, renamed, settings, 0, CYReportForm_Checker, "d");
    EXPECT_TRUE(hasLine(textLines(checker), "User Input"));
}
