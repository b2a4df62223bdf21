// The spreadsheet lines of a bridge's segment groups: the line reader, the table shape, the lines of a list,
// and appending read lines with names that are already taken.
#include "bridge/bibridges.h"
#include "edit/ai_seggrouplines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Takes the text by its length and returns a std::string, so that comparisons go by content and a
// failure prints both values.
std::string str(const AIString& text) {
    return std::string(text.text(), static_cast<size_t>(text.getLength()));
}

// One input line and what the reader has to leave in the record. For a rejected line the names and
// pairs are expected empty, not untouched.
struct LineCase {
    const char* line;
    bool accepted;
    const char* name;
    const char* refName;
    std::vector<std::pair<std::string, std::string>> pairs;
};

TEST(SegGroupLines, ReadsLinesIntoNamesAndPairs) {
    // A TAB closes a cell, so a closing TAB does not open another one. "S\xe4\t\xe9\t" ends after
    // its third cell, which has no partner and gives no pair; with one more TAB, as in the last
    // case, the partner is an empty cell and the pair counts. A pair with both cells blank is left
    // out, and one with a single filled cell stays. Blanks around a cell are cut off.
    const LineCase cases[] = {
        {"A\tG1\tp1\tq1", true, "A", "G1", {{"p1", "q1"}}},
        {"A\t\tx\t\t\t", true, "A", "", {{"x", ""}}},
        {"no tab", false, "", "", {}},
        {"A\t", false, "", "", {}},
        {" \t \t", false, "", "", {}},
        {"\t\t\t\t", false, "", "", {}},
        {"  B \t G2 \t a \t b \t last", true, "B", "G2", {{"a", "b"}}},
        {"\tG\t\t\tu\tv", true, "", "G", {{"u", "v"}}},
        {"C\tG\t \t \t\tw", true, "C", "G", {{"", "w"}}},
        // Letters of 0x80 and above are no white space: they stay at both ends.
        {"\xdc"
         "berbau\tS\xe4\t\xe9\t",
         true,
         "\xdc"
         "berbau",
         "S\xe4",
         {}},
        {"\xdc\t\t\xe9\t\t", true, "\xdc", "", {{"\xe9", ""}}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        AiSegGroupImportRecord record;
        // The record starts with old content, so a reader that only adds to it, or returns early
        // without clearing it, fails here.
        record.name = "stale";
        record.pairs.emplace_back(AIString("s"), AIString("t"));
        EXPECT_EQ(aiReadSegGroupImportLine(&record, AIString(c.line)), c.accepted);
        EXPECT_EQ(str(record.name), c.name);
        EXPECT_EQ(str(record.refName), c.refName);
        // Guards the indexing below: a short pair list ends the test instead of being read past
        // its end.
        ASSERT_EQ(record.pairCount(), static_cast<int>(c.pairs.size()));
        for (size_t k = 0; k < c.pairs.size(); ++k) {
            EXPECT_EQ(str(record.pairs[k].first), c.pairs[k].first);
            EXPECT_EQ(str(record.pairs[k].second), c.pairs[k].second);
        }
    }
}

TEST(SegGroupLines, PairCountFollowsTheWidestLine) {
    // The widest line decides, wherever it stands in the list. With 7 cells, (7 - 2) / 2 gives 2
    // pairs and the odd cell is ignored; no line, or only short ones, still give 1.
    const struct {
        std::vector<const char*> lines;
        int pairs;
    } cases[] = {
        {{}, 1},
        {{"A"}, 1},
        {{"A\tG1\tp1\tq1", "B\tG2"}, 1},
        {{"A\tG\t1\t2\t3\t4\t5"}, 2}, // 7 cells
        {{"x", "A\tG\t1\t2\t3\t4\t5\t6"}, 3},
    };
    for (const auto& c : cases) {
        AIStringList lines;
        for (const char* l : c.lines)
            lines.append(l, -1);
        EXPECT_EQ(aiSegGroupPairCountOfLines(lines), c.pairs);
    }
    // The same rule straight from cell counts, with its lower limit of 1: 5 cells leave 3 / 2 = 1
    // pair, 6 cells are the first to give 2, and 9 leave 7 / 2 = 3.
    const int cells[][2] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {9, 3}};
    for (const auto& c : cells)
        EXPECT_EQ(aiSegGroupPairCountForCells(c[0]), c[1]) << c[0];
}

// Adds an entry at the end of the list, which keeps it; the returned pointer is only for further
// changes. The first text of a pair is the axis reference position, the second the connection
// point, the same order as in a line.
BridgesSegGroupItem* addEntry(BridgesSegGroupList& list, const char* name, const char* ref,
                              std::vector<std::pair<const char*, const char*>> pairs) {
    BridgesSegGroupItem* entry = list.insertNew(-1);
    entry->m_name = name;
    entry->m_refName = ref;
    for (const auto& p : pairs) {
        BridgeConnectInfo info;
        info.m_axisRefPosName = p.first;
        info.m_segGConPoiName = p.second;
        entry->m_connections.push_back(info);
    }
    return entry;
}

TEST(SegGroupLines, ListLinesAndTheirReadingAgree) {
    BridgesSegGroupList list;
    addEntry(list, "G1", "SG1", {{"A1", "P1"}, {"A2", "P2"}});
    addEntry(list, "G2", "SG2", {});
    AIStringList lines;
    aiSegGroupImportLinesOfList(list, &lines);
    // Both lines have to exist before the checks below follow the links. An entry without
    // connections still gives its name and group, each closed by a TAB.
    ASSERT_TRUE(lines.first() && lines.first()->next);
    EXPECT_EQ(str(lines.first()->text), "G1\tSG1\tA1\tP1\tA2\tP2\t");
    EXPECT_EQ(str(lines.first()->next->text), "G2\tSG2\t");
}

// Random names without TAB or outer blanks survive writing and reading, pairs in order.
TEST(SegGroupLines, RandomEntriesRoundTrip) {
    // A fixed seed, and plain remainders instead of the library's distributions, whose results
    // differ between implementations, keep a failing round repeatable.
    std::mt19937 random(52);
    const char alphabet[] = "abcXYZ09 |#*-\xe4\xfc";
    auto name = [&](bool mayBeEmpty) {
        std::string s;
        // Gives 0 to 7 characters where an empty name is allowed and 1 to 8 where it is not.
        const int n = static_cast<int>(random() % 8) + (mayBeEmpty ? 0 : 1);
        for (int i = 0; i < n; ++i)
            s += alphabet[random() % (sizeof(alphabet) - 1)];
        // The reader trims its cells, so a name with outer blanks could not come back unchanged.
        // Inner blanks stay in.
        while (!s.empty() && s.front() == ' ')
            s.erase(0, 1);
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        // A name drawn from blanks alone is empty after the trimming; where a name is required it
        // becomes "n".
        if (s.empty() && !mayBeEmpty)
            s = "n";
        return s;
    };
    for (int round = 0; round < 200; ++round) {
        BridgesSegGroupList list;
        BridgesSegGroupItem* entry = list.insertNew(-1);
        // The entry's name is not allowed to be empty: with an empty group as well, the reader
        // would reject the line.
        entry->m_name = name(false).c_str();
        entry->m_refName = name(true).c_str();
        const int pairs = static_cast<int>(random() % 5);
        for (int k = 0; k < pairs; ++k) {
            BridgeConnectInfo info;
            info.m_axisRefPosName = name(true).c_str();
            // The second name may be empty only at even k, so fully blank pairs can occur there,
            // between pairs that have to be kept.
            info.m_segGConPoiName = name(k % 2 == 0).c_str();
            entry->m_connections.push_back(info);
        }
        AIStringList lines;
        aiSegGroupImportLinesOfList(list, &lines);
        AiSegGroupImportRecord record;
        ASSERT_TRUE(aiReadSegGroupImportLine(&record, lines.first()->text));
        EXPECT_EQ(str(record.name), str(entry->m_name));
        EXPECT_EQ(str(record.refName), str(entry->m_refName)) << str(lines.first()->text);
        // Mirrors the reader's rule: a pair blank on both sides is not expected back, and those
        // after it move up.
        std::vector<std::pair<std::string, std::string>> expected;
        for (const BridgeConnectInfo& c : entry->m_connections)
            if (c.m_axisRefPosName.getLength() > 0 || c.m_segGConPoiName.getLength() > 0)
                expected.emplace_back(str(c.m_axisRefPosName), str(c.m_segGConPoiName));
        ASSERT_EQ(record.pairCount(), static_cast<int>(expected.size())) << str(lines.first()->text);
        for (size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(str(record.pairs[k].first), expected[k].first);
            EXPECT_EQ(str(record.pairs[k].second), expected[k].second);
        }
    }
}

// A line naming an entry already in the list, or repeating an earlier line's name, is not appended.
TEST(SegGroupLines, AppendSkipsTakenNames) {
    BridgesSegGroupList list;
    addEntry(list, "G1", "SG1", {{"A1", "P1"}});
    list.m_currentIndex = 0;
    AIStringList lines;
    // The second line is appended as "N1" with two connections, its blank middle pair left out.
    // "bad" cannot be read and is not reported as a duplicate. The second "N1" meets the entry
    // just appended, and "G1 " matches once trimmed. "N2" goes in although its group SG1 is in
    // use, since only names have to be unique.
    const char* text[] = {"G1\tSG1\tA1\tP1\t", " N1 \tSG2\ta\tb\t\t\tc\td", "bad", "N1\tSG3", "G1 \tX", "N2\tSG1"};
    for (const char* t : text)
        lines.append(t, -1);
    AIStringList duplicates;
    EXPECT_EQ(aiAppendSegGroupImportLines(&list, lines, &duplicates), 2);
    ASSERT_EQ(list.m_count, 3);
    // Appending leaves the current entry as it was.
    EXPECT_EQ(list.m_currentIndex, 0);
    EXPECT_EQ(str(list.at(1)->m_name), "N1");
    EXPECT_EQ(str(list.at(1)->m_refName), "SG2");
    ASSERT_EQ(list.at(1)->m_connections.size(), 2u);
    EXPECT_EQ(str(list.at(1)->m_connections[1].m_axisRefPosName), "c");
    EXPECT_EQ(str(list.at(2)->m_name), "N2");
    std::vector<std::string> skipped;
    for (const AIStringListItem* l = duplicates.first(); l; l = l->next)
        skipped.push_back(str(l->text));
    // Skipped names are reported trimmed and in line order, once per skipped line, so G1 stands
    // here twice.
    EXPECT_EQ(skipped, (std::vector<std::string>{"G1", "N1", "G1"}));

    // The list's own lines, unchanged, add nothing.
    AIStringList same;
    aiSegGroupImportLinesOfList(list, &same);
    // The duplicates list is optional: with null the taken names are skipped without a report.
    EXPECT_EQ(aiAppendSegGroupImportLines(&list, same, nullptr), 0);
    EXPECT_EQ(list.m_count, 3);
}

} // namespace
