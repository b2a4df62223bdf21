/*
 * Checks that a diagram filter survives being turned into text and XML and read back, and how the
 * parser treats incomplete or malformed text. The text tests go from a filter through textOf to
 * cyParseDiagramFilter and compare the result with expectSameFilter, first on random filters and
 * then on a table of hand-written texts. The list tests cover adding, finding and removing filters
 * by pointer or name, and an XML round trip through a real file. The helpers turn keys and files
 * into standard strings and vectors, so that a failed comparison prints readable values.
 */
#include "diadata_test_support.h"
#include "model/cy_diafilter.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

namespace {

// Written as a plain diagram file is, read back with the file parser (which keeps the line feeds of texts).
std::string writeFile(AIXmlDomTag* root, const std::string& path) {
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns a string.
    EXPECT_TRUE(writeAIXmlDomObjectToFile(root, path.c_str(), nullptr, diaTest::quiet, nullptr));
    return vtTest::fileBytes(path);
}

// The text form holds the keys and the station range; the callers compare it byte for byte.
std::string textOf(const CYDiaFilter& filter) {
    AIString text;
    filter.toTextLines(text);
    return text.text();
}

// Follows the linked list in order and keeps empty and repeated values, so a comparison also
// notices a changed order or a dropped blank line.
std::vector<std::string> valuesOf(const CYFilterKey& key) {
    std::vector<std::string> values;
    for (const AIStringListItem* v = key.m_values.first(); v; v = v->next)
        values.push_back(v->text.text());
    return values;
}

// Leaves m_name out, because the text form does not carry it; the XML test checks names on its
// own. The stations are compared exactly, so the callers must choose numbers that six decimals
// hold without rounding.
void expectSameFilter(const CYDiaFilter& a, const CYDiaFilter& b) {
    EXPECT_EQ(a.m_mould.m_active, b.m_mould.m_active);
    EXPECT_EQ(valuesOf(a.m_mould), valuesOf(b.m_mould));
    EXPECT_EQ(a.m_segments.m_active, b.m_segments.m_active);
    EXPECT_EQ(valuesOf(a.m_segments), valuesOf(b.m_segments));
    EXPECT_EQ(a.m_castSeq.m_active, b.m_castSeq.m_active);
    EXPECT_EQ(valuesOf(a.m_castSeq), valuesOf(b.m_castSeq));
    EXPECT_EQ(a.m_stationActive, b.m_stationActive);
    EXPECT_EQ(a.m_stationMin, b.m_stationMin);
    EXPECT_EQ(a.m_stationMax, b.m_stationMax);
}

// Values as the project gives them: labels with blanks and colons, a few bytes above 0x7f.
std::string randomValue(std::mt19937& rng) {
    // The escape in "\xe4ste" ends at the s because that is no hex digit; a following digit or a
    // letter from a to f would be drawn into it. No part holds a line feed or is a marker line,
    // since either would end a value early when the text is parsed.
    static const char* const parts[] = {"M1", "Mould 2", "12: Seg_A", "Bridge1: Seq 3", "\xe4ste", "x&<y>", "Out0"};
    std::string value = parts[rng() % 7];
    value += std::to_string(rng() % 1000);
    return value;
}

// Draws zero to four values, independently of the active flag, so inactive keys with values and
// active keys without them both occur. Values are appended, so the key should start out empty.
void randomKey(std::mt19937& rng, CYFilterKey& key) {
    key.m_active = static_cast<int>(rng() % 2);
    const int n = static_cast<int>(rng() % 5);
    for (int i = 0; i < n; ++i)
        key.m_values.append(randomValue(rng).c_str(), -1);
}

} // namespace

TEST(CYDiaFilter, ResetFilterHasEighteenLinesEndingInZeroStations) {
    CYDiaFilter filter;
    filter.m_name = "F";
    filter.m_mould.m_active = 1;
    filter.m_mould.m_values.append("M1", -1);
    filter.m_stationMax = 4.0;
    // The name set above has to survive clear(), while the flag, the value and the station maximum
    // must go.
    filter.clear();
    EXPECT_TRUE(filter.m_name == "F");
    // Three keys of four lines each make twelve; the station range adds its four and then minimum
    // and maximum, which makes eighteen.
    EXPECT_EQ(textOf(filter), "_DiaFilterKey_FilterName\nMould\n_DiaFilterKey_FilterActive\n0\n"
                              "_DiaFilterKey_FilterName\nSegments\n_DiaFilterKey_FilterActive\n0\n"
                              "_DiaFilterKey_FilterName\nCastingSequence\n_DiaFilterKey_FilterActive\n0\n"
                              "_DiaFilterKey_FilterRange\nStation\n_DiaFilterKey_FilterActive\n0\n"
                              "0.000000\n0.000000\n");
}

TEST(CYDiaFilter, RandomFiltersParseBackFromTheirText) {
    // A fixed seed, with plain remainders instead of library distributions, gives the same filters
    // on each platform, so a failing round can be repeated from its number.
    std::mt19937 rng(29);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        CYDiaFilter filter;
        randomKey(rng, filter.m_mould);
        randomKey(rng, filter.m_segments);
        randomKey(rng, filter.m_castSeq);
        filter.m_stationActive = static_cast<int>(rng() % 2);
        // Sixty-fourths print exactly with six decimals.
        filter.m_stationMin = static_cast<int>(rng() % 100000) / 64.0 - 20.0;
        // Adding a non-negative amount keeps the maximum at or above the minimum. The sum of two
        // multiples of 1/64 is again one, so it prints exactly too: 1/64 is 0.015625.
        filter.m_stationMax = filter.m_stationMin + static_cast<int>(rng() % 100000) / 64.0;
        const std::string text = textOf(filter);
        CYDiaFilter parsed;
        cyParseDiagramFilter(parsed, text.c_str());
        expectSameFilter(parsed, filter);
        // Writing the parsed filter again also catches a difference in a field that
        // expectSameFilter does not look at.
        EXPECT_EQ(textOf(parsed), text);
    }
}

TEST(CYDiaFilter, ParserCases) {
    // Both prefixes stop right after the active marker's line feed, so whatever a case appends
    // starts with the flag line.
    const std::string mould = "_DiaFilterKey_FilterName\nMould\n_DiaFilterKey_FilterActive\n";
    const std::string station = "_DiaFilterKey_FilterRange\nStation\n_DiaFilterKey_FilterActive\n";
    // The fields after the text are the expected results. Segments is missing here because no case
    // contains it; the loop expects it inactive throughout.
    const struct {
        const char* name;
        std::string text;
        int mouldActive;
        std::vector<std::string> mouldValues;
        int stationActive;
        double stationMin;
        double stationMax;
    } cases[] = {
        {"flag 1 with values", mould + "1\nM1\nM2\n", 1, {"M1", "M2"}, 0, 0, 0},
        {"flag 2 is inactive", mould + "2\nM1\n", 0, {"M1"}, 0, 0, 0},
        {"empty flag is inactive", mould + "\nM1\n", 0, {"M1"}, 0, 0, 0},
        {"empty value lines count", mould + "1\n\nM1\n", 1, {"", "M1"}, 0, 0, 0},
        {"a marker ends the values", mould + "1\nM1\n_DiaFilterKey_Other\nM2\n", 1, {"M1"}, 0, 0, 0},
        {"missing flag line", mould, 0, {}, 0, 0, 0},
        {"no active marker after the first match stops the search",
         "_DiaFilterKey_FilterName\nMould\nX\n" + mould + "1\nM1\n",
         0,
         {},
         0,
         0,
         0},
        {"a key without its marker is absent", "Mould\n_DiaFilterKey_FilterActive\n1\nM1\n", 0, {}, 0, 0, 0},
        {"station range", station + "1\n12.5\n400\n", 0, {}, 1, 12.5, 400},
        {"station inactive unless the flag is 1", station + "yes\n12.5\n400\n", 0, {}, 0, 12.5, 400},
        {"max no number keeps the range inactive, min stored", station + "1\n12.5\nfar\n", 0, {}, 0, 12.5, 0},
        {"min no number reads nothing", station + "1\nnear\n400\n", 0, {}, 0, 0, 0},
        {"max line missing", station + "1\n12.5", 0, {}, 0, 12.5, 0},
        {"no final line feed", mould + "1\nM1", 1, {"M1"}, 0, 0, 0},
        {"empty text", "", 0, {}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CYDiaFilter filter;
        filter.m_segments.m_active = 1; // reset by the parser
        cyParseDiagramFilter(filter, c.text.c_str());
        EXPECT_EQ(filter.m_mould.m_active, c.mouldActive);
        // Values are expected even where the flag leaves the key inactive: a flag of 2 turns the
        // key off but still yields M1.
        EXPECT_EQ(valuesOf(filter.m_mould), c.mouldValues);
        EXPECT_EQ(filter.m_segments.m_active, 0);
        EXPECT_EQ(filter.m_stationActive, c.stationActive);
        // Exact comparison works because 12.5, 400 and 0 have exact binary forms.
        EXPECT_EQ(filter.m_stationMin, c.stationMin);
        EXPECT_EQ(filter.m_stationMax, c.stationMax);
    }
    // Without a Mould pair the other keys are still read.
    CYDiaFilter filter;
    cyParseDiagramFilter(filter, "_DiaFilterKey_FilterName\nSegments\n_DiaFilterKey_FilterActive\n1\n3: S3\n");
    EXPECT_EQ(filter.m_mould.m_active, 0);
    EXPECT_TRUE(filter.m_mould.m_values.first() == nullptr);
    EXPECT_EQ(valuesOf(filter.m_segments), std::vector<std::string>{"3: S3"});
    // The filter still holds the Segments key from the parse above, so the 0 shows that a null
    // text resets the filter instead of leaving it alone.
    cyParseDiagramFilter(filter, nullptr);
    EXPECT_EQ(filter.m_segments.m_active, 0);
}

TEST(AiFindFilterKeyFlagLine, FindsTheFlagLineOfAKey) {
    AIStringList lines;
    // Mould stands under both markers with different flags, 7 and 1, so a search that matched the
    // title alone would return the wrong one for one of the two markers.
    for (const char* line :
         {"_DiaFilterKey_FilterRange", "Mould", "_DiaFilterKey_FilterActive", "7", "_DiaFilterKey_FilterName", "Mould",
          "_DiaFilterKey_FilterActive", "1", "_DiaFilterKey_FilterRange", "Station", "_DiaFilterKey_FilterActive", "0"})
        lines.append(line, -1);
    const AIStringListItem* flag = aiFindFilterKeyFlagLine(lines, CYFilterMarker_Name, "Mould");
    ASSERT_TRUE(flag);
    EXPECT_TRUE(flag->text == "1");
    flag = aiFindFilterKeyFlagLine(lines, CYFilterMarker_Range, "Mould");
    ASSERT_TRUE(flag);
    EXPECT_TRUE(flag->text == "7");
    EXPECT_TRUE(aiFindFilterKeyFlagLine(lines, CYFilterMarker_Range, "Station")->text == "0");
    // Station exists under the range marker but not under the name marker, so the pair has no
    // match.
    EXPECT_EQ(aiFindFilterKeyFlagLine(lines, CYFilterMarker_Name, "Station"), nullptr);
    EXPECT_EQ(aiFindFilterKeyFlagLine(lines, CYFilterMarker_Name, nullptr), nullptr);
}

TEST(CYDiaFilterList, AddRemoveAndFind) {
    CYDiaFilterList list;
    CYDiaFilter* a = cyAddFilter(list, "A");
    CYDiaFilter* b = cyAddFilter(list, "B");
    EXPECT_EQ(cyFilterAt(list, 1), b);
    EXPECT_EQ(cyFilterAt(list, 2), nullptr);
    EXPECT_EQ(cyFilterAt(list, -1), nullptr);
    EXPECT_EQ(cyFindFilter(list, "A"), a);
    EXPECT_EQ(cyFindFilter(list, ""), nullptr);

    // This filter lives on the stack and was never added, so the list must keep its two entries
    // when asked to remove it.
    CYDiaFilter stranger;
    cyRemoveFilter(list, &stranger);
    cyRemoveFilter(list, nullptr);
    EXPECT_EQ(list.size(), 2u);
    cyRemoveFilter(list, a);
    EXPECT_EQ(cyFilterAt(list, 0), b);

    AIStringList names;
    // The entry put in beforehand shows that names are appended: "kept" and "B" make two.
    names.append("kept", -1);
    cyFilterListNames(list, names);
    EXPECT_EQ(names.count(-1), 2);
    cyClearFilterList(list);
    EXPECT_TRUE(list.empty());
    cyRemoveFilter(list, b); // gone already: nothing
}

TEST(CYDiaFilterList, XmlWriteReadWriteGivesTheSameBytes) {
    CYDiaFilterList list;
    // The ampersand and angle brackets force the writer to escape the name and the reader to
    // restore it.
    CYDiaFilter* a = cyAddFilter(list, "Moulds & <more>");
    a->m_mould.m_active = 1;
    a->m_mould.m_values.append("M1", -1);
    a->m_mould.m_values.append("M 2", -1);
    a->m_stationActive = 1;
    a->m_stationMin = 12.5;
    a->m_stationMax = 400.0;
    CYDiaFilter* b = cyAddFilter(list, "Segments");
    b->m_segments.m_active = 1;
    b->m_segments.m_values.append("3: Seg_\xe4", -1);

    AIXmlDomTag root;
    cyWriteDiagramFiltersXml(list, root.addChildTag("TazuLumVarDiagram", nullptr));
    cyWriteDiagramFiltersXml(list, nullptr);
    const std::string path = testing::TempDir() + "cy_diafilter.lvdx";
    // The bytes are kept in memory because the second write goes to the same path.
    const std::string first = writeFile(&root, path);
    EXPECT_NE(first.find("<AiGlFilterXmlListItem Name='Segments'>"), std::string::npos) << first;

    std::unique_ptr<AIXmlDomTag> doc(parseAIXmlDomFileDefault(path.c_str(), diaTest::quiet, nullptr));
    ASSERT_TRUE(doc);
    AIXmlDomTag* element = diaTest::firstElement(doc.get())->findChildTag("AiGlFilterXmlList", nullptr);
    CYDiaFilterList read;
    // Reading must replace this entry; if it appended, the size would be 3.
    cyAddFilter(read, "replaced");
    cyReadDiagramFiltersXml(read, element);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_TRUE(read[0]->m_name == "Moulds & <more>");
    expectSameFilter(*read[0], *a);
    expectSameFilter(*read[1], *b);

    AIXmlDomTag again;
    cyWriteDiagramFiltersXml(read, again.addChildTag("TazuLumVarDiagram", nullptr));
    // Equal bytes also cover the second filter's name, which is not compared above.
    EXPECT_EQ(writeFile(&again, path), first);

    // A missing list element empties the list instead of keeping the old filters.
    cyReadDiagramFiltersXml(read, nullptr);
    EXPECT_TRUE(read.empty());
}
