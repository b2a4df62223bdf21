// Filter key lines: offer parsing, stored filters applied to rows and written back, bands, and the lookup the
// programs read a stored filter with.
#include "ai_diafilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Joins the lines into one key text. Each line gets its own newline, so the result ends in one,
// and an empty vector gives an empty text.
AIString textOf(const std::vector<std::string>& lines) {
    AIString t;
    for (const std::string& l : lines) {
        t.append(l.c_str());
        t.append("\n");
    }
    return t;
}

// Copies the list that aiSplitKeyLines fills into a vector, so that a test can compare the lines
// with one == and see them all when it fails.
std::vector<std::string> linesOf(const AIString& text) {
    AIStringList list;
    aiSplitKeyLines(text, list);
    std::vector<std::string> out;
    for (const AIStringListItem* l = list.first(); l; l = l->next)
        out.push_back(l->text.text());
    return out;
}

// Collects the values whose tag is exactly 1, in the order the row holds them, which need not be
// the order in which a stored filter names them.
std::vector<std::string> selected(const AiDiaFilterRow& row) {
    std::vector<std::string> out;
    for (const AIStringListItem* v = row.values.first(); v; v = v->next)
        if (v->tag == 1)
            out.push_back(v->text.text());
    return out;
}

// The offer most tests start from. "junk before" stands ahead of the first key line and belongs to
// no row. The rest makes three rows: names with three values, a range with two limits, and names
// with no value at all.
const AIString kOffer =
    textOf({"junk before", "_DiaFilterKey_FilterName", "Mould", "M1", "M2", "M3", "_DiaFilterKey_FilterRange",
            "Station", "0.0", "1200.5", "_DiaFilterKey_FilterName", "Crew"});

} // namespace

// A newline ends a line rather than separating two: "a\n\nb\n" has three lines, not four. A last
// part without a newline still counts, and an empty text has no lines.
TEST(DiaFilterKeyLines, SplitKeepsEmptyLinesAndATrailingPart) {
    EXPECT_EQ(linesOf(AIString("a\n\nb\n")), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(linesOf(AIString("a\nb")), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(linesOf(AIString("")).empty());
}

// The line after a key is the row's name; the lines up to the next key are its values or, for a
// range, its low and high limit. "Crew" is followed by nothing, so its row exists with an empty
// value list.
TEST(DiaFilterKeyLines, OfferGivesRowsInOrder) {
    std::vector<AiDiaFilterRow> rows = aiParseFilterOffer(kOffer);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].type, AiDiaFilter_Names);
    EXPECT_STREQ(rows[0].name.text(), "Mould");
    EXPECT_EQ(rows[0].values.count(-1), 3);
    EXPECT_EQ(rows[1].type, AiDiaFilter_Range);
    EXPECT_STREQ(rows[1].lowLabel.text(), "Low limit: 0.0");
    EXPECT_STREQ(rows[1].highLabel.text(), "High limit: 1200.5");
    EXPECT_STREQ(rows[2].name.text(), "Crew");
    EXPECT_EQ(rows[2].values.first(), nullptr);

    // A key line that is the last line starts no row.
    EXPECT_TRUE(aiParseFilterOffer(textOf({"_DiaFilterKey_FilterRange"})).empty());
    EXPECT_TRUE(aiParseFilterOffer(AIString("")).empty());
}

// Blocks are matched by name against the offered rows. "Gone" has no row and M9 is no value of
// Mould, so both are passed over. The stored order M3, M1 comes out as M1, M3, the order of the
// offer. If the second Mould block counted, the row would be inactive with M2 selected.
TEST(DiaFilterKeyLines, StoredFilterSetsRowsAndIgnoresWhatIsGone) {
    std::vector<AiDiaFilterRow> rows = aiParseFilterOffer(kOffer);
    const AIString stored =
        textOf({"_DiaFilterKey_FilterName", "Gone", "_DiaFilterKey_FilterActive", "1", "X", "_DiaFilterKey_FilterName",
                "Mould", "_DiaFilterKey_FilterActive", "1", "M3", "M9", "M1", "_DiaFilterKey_FilterRange", "Station",
                "_DiaFilterKey_FilterActive", "0", "12.5", "abc",
                // a second block of the same filter does not count
                "_DiaFilterKey_FilterName", "Mould", "_DiaFilterKey_FilterActive", "0", "M2"});
    // A value found neither in the offer nor in the stored text, so that finding it again shows
    // that "abc" left the limit untouched.
    rows[1].upper = 99.0;
    aiApplyStoredFilter(rows, stored);
    EXPECT_EQ(rows[0].active, 1);
    EXPECT_EQ(selected(rows[0]), (std::vector<std::string>{"M1", "M3"}));
    EXPECT_EQ(rows[1].active, 0);
    EXPECT_DOUBLE_EQ(rows[1].lower, 12.5);
    EXPECT_DOUBLE_EQ(rows[1].upper, 99.0) << "a limit that is no number keeps the old value";
    // Crew has no block in the stored text and stays inactive.
    EXPECT_EQ(rows[2].active, 0);

    // A name line not followed by the active key leaves the row alone.
    std::vector<AiDiaFilterRow> fresh = aiParseFilterOffer(kOffer);
    // Here "1" and "M1" follow the name directly; without the active key between them, neither the
    // state nor the selection may be taken over.
    aiApplyStoredFilter(fresh, textOf({"_DiaFilterKey_FilterName", "Mould", "1", "M1"}));
    EXPECT_EQ(fresh[0].active, 0);
    EXPECT_TRUE(selected(fresh[0]).empty());
}

// Takes a choice through the whole cycle: set in the rows, written as text, found by the lookup,
// and applied to newly parsed rows.
TEST(DiaFilterKeyLines, WrittenFilterRoundTripsThroughTheLookup) {
    std::vector<AiDiaFilterRow> rows = aiParseFilterOffer(kOffer);
    rows[0].active = 1;
    rows[0].values.first()->next->tag = 1; // M2
    rows[1].active = 1;
    rows[1].lower = 12.5;
    rows[1].upper = 400;
    rows[2].active = 1; // active, nothing selected
    // Starts at -1, so that the 3 expected below must have been stored by aiWriteStoredFilter.
    int count = -1;
    AIString stored;
    aiWriteStoredFilter(rows, &count, &stored);
    EXPECT_EQ(count, 3);
    // Only selected values are written, so M1 and M3 are missing. Limits get six decimals, 12.5
    // becoming "12.500000". Crew still gets its block, ending with the active line because nothing
    // is selected.
    EXPECT_EQ(linesOf(stored),
              (std::vector<std::string>{"_DiaFilterKey_FilterName", "Mould", "_DiaFilterKey_FilterActive", "1", "M2",
                                        "_DiaFilterKey_FilterRange", "Station", "_DiaFilterKey_FilterActive", "1",
                                        "12.500000", "400.000000", "_DiaFilterKey_FilterName", "Crew",
                                        "_DiaFilterKey_FilterActive", "1"}));
    EXPECT_EQ(stored.charFromEnd(0), '\n');

    // The lookup answers with the item after the active key, the "1", and not with the key itself.
    // The values or limits are then reached through next, so the list must stay alive while the
    // result is used.
    AIStringList lines;
    aiSplitKeyLines(stored, lines);
    const AIStringListItem* mould = aiFindDiaFilterActive(lines, AiDiaFilter_Names, "Mould");
    ASSERT_NE(mould, nullptr);
    EXPECT_STREQ(mould->text.text(), "1");
    EXPECT_STREQ(mould->next->text.text(), "M2");
    const AIStringListItem* station = aiFindDiaFilterActive(lines, AiDiaFilter_Range, "Station");
    ASSERT_NE(station, nullptr);
    EXPECT_STREQ(station->next->text.text(), "12.500000");

    // Read back into fresh rows, the choice is the same.
    std::vector<AiDiaFilterRow> again = aiParseFilterOffer(kOffer);
    aiApplyStoredFilter(again, stored);
    EXPECT_EQ(selected(again[0]), (std::vector<std::string>{"M2"}));
    EXPECT_DOUBLE_EQ(again[1].upper, 400.0);
    EXPECT_EQ(again[2].active, 1);
}

// A hit needs the key of the wanted type, the name and the active key on consecutive lines. Each
// case breaks this chain at a different place or asks for a type or name that has no block.
TEST(DiaFilterKeyLines, LookupAnswersNullWhereNoBlockIs) {
    AIStringList lines;
    aiSplitKeyLines(textOf({"_DiaFilterKey_FilterName", "Other", "Mould", "_DiaFilterKey_FilterActive", "1",
                            "_DiaFilterKey_FilterRange", "Station", "0", "_DiaFilterKey_FilterName", "Last"}),
                    lines);
    struct Case {
        int type;
        const char* name;
    } cases[] = {{AiDiaFilter_Names, "Mould"},   // stands in the text, not directly after the key
                 {AiDiaFilter_Range, "Station"}, // name not followed by the active key
                 {AiDiaFilter_Names, "Station"}, // other type
                 {2, "Other"},
                 {AiDiaFilter_Names, "Last"}, // no line after the name
                 {AiDiaFilter_Names, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(aiFindDiaFilterActive(lines, c.type, c.name), nullptr) << c.type << " " << c.name;
}

// Pairs of a number and the rows expected for it. Zero still gives one row, and the result steps
// up between 2 and 3, 4 and 5, 9 and 10, and 16 and 17.
TEST(DiaFilterKeyLines, RowsPerBand) {
    const int expected[][2] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {9, 3}, {10, 4}, {16, 4}, {17, 5}};
    for (const auto& e : expected)
        EXPECT_EQ(aiFilterRowsPerBand(e[0]), e[1]) << e[0];
}
