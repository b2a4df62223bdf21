/*
 * Checks the evaluation document from its filters to the finished result table. Items are built
 * from generated dump XML. Filters or a stored check list set each item's mark, and the marked
 * items then supply the rows of a result set. The last test fills result sets by hand, so sorting
 * and statistics are checked without any dump being read.
 */
#include "ai_xmldom.h"
#include "mt_evaldoc.h"
#include "tests/mt_dump_fixture.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <cmath>
#include <limits>

namespace {

// The XML tree lives only for this call while the item stays in the document's list, so tests may
// read from the item only what it took over while reading.
DumpItem& addItem(EvalDocument& doc, const MtDumpLayout& layout) {
    AIXmlDomTag document;
    DumpItem* item = doc.m_items.appendNew();
    item->readFromXml(mtAddDump(&document, layout));
    return *item;
}

} // namespace

TEST(PatternSet, MatchingCases) {
    // A blank pattern passes everything, but a lone "|" passes nothing. A starred pattern may
    // begin anywhere in the text, so "A*" takes "BA1", yet without a closing star it must reach
    // the text's end: "*1" refuses "A12". Blanks inside a pattern count ("Seg * 1" needs the blank
    // before the 1, which "Seg 21" lacks), those around an alternative do not, and case matters.
    const struct {
        const char* pattern;
        const char* text;
        bool passes;
    } cases[] = {
        {"", "A1", true},          {"   ", "A1", true},          {"|", "A1", false},
        {"|", "", false},          {"A*", "A1", true},           {"A*", "BA1", true},
        {"*1", "A1", true},        {"*1", "A12", false},         {"A*1*", "XA21B", true},
        {"*", "", true},           {"*", "xyz", true},           {"A1", "", false},
        {"thi*s", "this", true},   {"thi*s", "athis", true},     {"thi*s", "thistles is", true},
        {"*thi*s", "athis", true}, {"Seg * 1", "Seg 2 1", true}, {"Seg * 1", "Seg 21", false},
        {"a1", "A1", false},       {" S1 | S2 ", "S2", true},    {"S1|S2", "S12", false},
    };
    for (const auto& c : cases) {
        TextFilter filter;
        filter.m_select.setText(c.pattern);
        EXPECT_EQ(c.passes, filter.passes(c.text)) << "'" << c.pattern << "' on '" << c.text << "'";
    }
    // The same pattern list used the other way round: a match now rejects the text. The stored
    // alternatives are already trimmed, hence "S2" without its blanks.
    TextFilter exclude;
    exclude.m_exclude.setText(" S1 | S2 ");
    EXPECT_FALSE(exclude.passes("S1"));
    EXPECT_FALSE(exclude.passes("S2"));
    EXPECT_TRUE(exclude.passes("S3"));
    EXPECT_EQ(2, exclude.m_exclude.count());
    EXPECT_STREQ("S2", exclude.m_exclude.alternative(1).text());
}

TEST(EvalDocument, FilterPassChecksItems) {
    wxLogNull quiet;
    // Limits are inclusive (50 passes a low limit of 50), and exclude inverts the outcome. An
    // empty text limit leaves that side open. An item without a readable time stamp passes the
    // date and time filters. Times compare as text: "09:30:00" sorts before "9:00:00" because '0'
    // is less than '9', so it fails the high pass.
    struct Case {
        const char* label;
        int filter;
        int type;
        int exclude;
        double low;
        const char* lowText;
        const char* highText;
        int checked[3]; // items: humidity 50 / 60 / 49.9; dates 2024.10.24 / 2023.01.02 / none
    } cases[] = {
        {"humidity high pass", ValueFilter_Humidity, ValueFilter_HighPass, 0, 50.0, "", "", {1, 1, 0}},
        {"humidity excluded", ValueFilter_Humidity, ValueFilter_HighPass, 1, 50.0, "", "", {0, 0, 1}},
        {"date band", ValueFilter_Date, ValueFilter_BandPass, 0, 0, "2024.01.01", "2024.12.31", {1, 0, 1}},
        {"date band, high open", ValueFilter_Date, ValueFilter_BandPass, 0, 0, "2024.01.01", "", {1, 0, 1}},
        {"date band, both open", ValueFilter_Date, ValueFilter_BandPass, 0, 0, "", "", {1, 1, 1}},
        {"time high pass as text", ValueFilter_Time, ValueFilter_HighPass, 0, 0, "9:00:00", "", {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new document for each case, so that no filter set by an earlier case is still active.
        EvalDocument doc;
        // One layout is changed between the calls, so each item inherits whatever was not set
        // again; the first keeps the fixture's own time stamp.
        MtDumpLayout layout;
        layout.humidity = 50.0;
        addItem(doc, layout);
        layout.humidity = 60.0;
        layout.timeStamp = "Mon Jan 2 09:30:00 2023";
        addItem(doc, layout);
        layout.humidity = 49.9;
        layout.timeStamp = "no stamp";
        addItem(doc, layout);
        ValueFilter& f = doc.m_valueFilters[c.filter];
        f.m_type = c.type;
        f.m_exclude = c.exclude;
        f.m_low = c.low;
        f.m_lowText = c.lowText;
        f.m_highText = c.highText;
        doc.applyFilters();
        int i = 0;
        for (const DumpItem& item : doc.m_items)
            EXPECT_EQ(c.checked[i++], item.m_checked);
    }
    // A text filter drops the items it does not select.
    EvalDocument doc;
    MtDumpLayout layout;
    addItem(doc, layout);
    layout.segName = "T7";
    addItem(doc, layout);
    // "T7" contains no S and loses its mark, while the fixture's default name passes.
    doc.m_textFilters[ItemColumn_SurveySet].m_select.setText("S*");
    doc.applyFilters();
    EXPECT_EQ(1, doc.m_items.first()->item.m_checked);
    EXPECT_EQ(0, doc.m_items.last()->item.m_checked);
}

TEST(EvalDocument, CheckListIsOneAscendingWalk) {
    EvalDocument doc;
    for (int i = 0; i < 5; ++i)
        doc.m_items.appendNew();
    // The list is deliberately out of order. The walk over the items looks for 3 first, and by
    // then item 1 has been passed, so 1 is never applied. Rebuilding from the marks therefore
    // gives {3} alone. Positions count from 0.
    doc.m_checkList = {3, 1};
    doc.applyCheckList();
    int position = 0;
    for (const DumpItem& item : doc.m_items)
        EXPECT_EQ(position++ == 3 ? 1 : 0, item.m_checked);
    doc.rebuildCheckList();
    EXPECT_EQ(std::vector<int>({3}), doc.m_checkList);
}

TEST(EvalDocument, ResultSetRowsInTheDocumentsUnits) {
    wxLogNull quiet;
    EvalDocument doc;
    EvalResultSet set;
    // Nothing is checked yet, so the set gets its six columns but no rows. Asking for column 6,
    // one past the end, yields "unknown" rather than a failure.
    addItem(doc, MtDumpLayout());
    doc.buildResultSet(set);
    EXPECT_EQ(6, set.columnCount());
    EXPECT_EQ(0, set.rowCount());
    EXPECT_STREQ("Dist", set.columnName(5));
    EXPECT_STREQ("unknown", set.columnName(6));
    EXPECT_FALSE(set.isNumericColumn(1));
    EXPECT_TRUE(set.isNumericColumn(2));

    MtDumpLayout mm;
    mm.typeOfUnits = 1; // this item shows millimetres, the document metres
    addItem(doc, mm);
    for (DumpItem& item : doc.m_items)
        item.m_checked = 1;
    doc.m_resultQuantity = EvalQuantity_MouldSurveyDiscrep;
    // Keeps one of the mould's three points per item, hence two rows for two items. That point is
    // 3 mm off, which must read 0.0030 in both rows, whatever unit the item itself shows.
    doc.m_resFilterAll.m_select.setText("*_2");
    doc.buildResultSet(set);
    ASSERT_EQ(2, set.rowCount());
    for (const EvalResultRow& row : set.m_rows) {
        EXPECT_STREQ("S3 Mould Survey Discrepancy M1", row.cells[0].text.text());
        EXPECT_STREQ("M1_2", row.cells[1].text.text());
        EXPECT_STREQ("0.0030", row.cells[3].text.text());
        EXPECT_NEAR(0.003, row.cells[5].value, 1e-12);
        EXPECT_EQ(2, row.cells[3].level);
    }
    AIString info;
    doc.resultFilterInfo(info);
    EXPECT_STREQ("Table: Mould Survey Discrepancy:  CpName  Sel: *_2 ", info.text());

    doc.m_resultQuantity = EvalQuantity_CPMeas;
    // Without this the "*_2" selection would still thin out the points, and the info text would
    // name it after the table.
    doc.m_resFilterAll.clearPatterns();
    doc.buildResultSet(set);
    ASSERT_EQ(2 * 5 * 3, set.rowCount());
    const EvalResultRow& first = set.m_rows.front();
    EXPECT_STREQ("S3 M1", first.cells[0].text.text());
    EXPECT_STREQ("M1_0", first.cells[1].text.text());
    EXPECT_STREQ("100.0000", first.cells[2].text.text());
    EXPECT_DOUBLE_EQ(201.001, first.cells[3].value);
    EXPECT_STREQ("", first.cells[5].text.text());
    doc.resultFilterInfo(info);
    EXPECT_STREQ("Table: CP Meas", info.text());
}

TEST(EvalResultSet, StableSortAndStatistics) {
    EvalResultSet set;
    // The columns must be set before rows are appended, since the loop below writes to cells 0 to
    // 2 of each new row.
    set.setColumns(3);
    set.m_columns[1].numeric = true;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        double value;
    } rows[] = {{"a", 3}, {"b", nan}, {"c", 1}, {"d", 2}, {"e", 1}};
    for (const auto& r : rows) {
        EvalResultRow& row = set.appendRow();
        row.cells[0].text = r.name;
        row.cells[1].value = r.value;
        row.cells[2].level = 2;
    }
    auto order = [&set]() {
        std::string s;
        for (const EvalResultRow& row : set.m_rows)
            s += row.cells[0].text.text();
        return s;
    };
    // Descending by value gives a=3, d=2, then c and e, both 1 and in their original order, and b
    // with its NaN at the end.
    sortResultEntries(set, 1, true);
    EXPECT_EQ("adceb", order());
    sortResultEntries(set, 1, false);
    EXPECT_EQ("cedab", order()); // equal keys keep their order, NaN last
    sortResultEntries(set, 0, true);
    EXPECT_EQ("edcba", order());
    sortResultEntries(set, 2, false); // all texts empty: nothing moves
    EXPECT_EQ("edcba", order());
    EXPECT_EQ(2, set.m_rows.front().cells[2].level);

    // NaN: a cell left blank (never measured), which counts nowhere.
    const double blank = std::nan("");
    // The median of an even count is the upper middle value: 3 for {1, 2, 3, 4}. Sigma divides by
    // the count, not by one less: the squared deviations from 2.5 add up to 5, and 5 / 4 = 1.25
    // under the root. With blanks skipped, {2, 4} gives average 3, median 4 and sigma 1.
    const struct {
        std::vector<double> values;
        double min, max, ave, med, sig;
    } stats[] = {{{1, 2, 3, 4}, 1, 4, 2.5, 3, std::sqrt(1.25)},
                 {{5}, 5, 5, 5, 5, 0},
                 {{-0.001, blank}, -0.001, -0.001, -0.001, -0.001, 0},
                 {{blank, 2, blank, 4, blank}, 2, 4, 3, 4, 1}};
    for (const auto& c : stats) {
        EvalResultSet s;
        s.setColumns(2);
        s.m_columns[1].numeric = true;
        for (double v : c.values) {
            AlertCell& cell = s.appendRow().cells[1];
            // Leaves the cell exactly as appendRow made it, with neither value nor text.
            if (std::isnan(v))
                continue;
            cell.value = v;
            cell.text = s.m_format.formatLength(v);
        }
        ResultColumnStats r;
        ASSERT_TRUE(resultColumnStatistics(s, 1, r));
        EXPECT_EQ(c.min, r.min);
        EXPECT_EQ(c.max, r.max);
        EXPECT_EQ(c.ave, r.ave);
        EXPECT_EQ(c.med, r.med);
        EXPECT_DOUBLE_EQ(c.sig, r.sig);
        // Column 0 was never marked numeric, so it is refused although the set has rows.
        EXPECT_FALSE(resultColumnStatistics(s, 0, r));
    }
    // A column with no value at all (the points' Dist) has no statistics.
    EvalResultSet s;
    s.setColumns(2);
    s.m_columns[1].numeric = true;
    s.appendRow();
    s.appendRow();
    ResultColumnStats r;
    EXPECT_FALSE(resultColumnStatistics(s, 1, r));
}
