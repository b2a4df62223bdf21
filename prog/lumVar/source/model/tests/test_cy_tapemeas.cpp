/*
 * Checks tape measurements between two named control points against the set-out and as-cast
 * positions of a comparison list. The tests share one list, which holds a usable pair, a repeated
 * name and an empty name, and pass it through the lookup, the conversion of typed grid rows, the
 * refresh of stored entries and the point table. A distance can be had only when both names are
 * found exactly once; whether the user's distance matters depends on the step being tested.
 */
#include "ai_stringlist.h"
#include "model/cy_settings.h"
#include "model/cy_tapemeas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A to B measures 5 m before casting (3, 4, 0) and sqrt(9 + 4.001 * 4.001) = 5.0008 m after it.
// The order of the entries matters to the table test, which expects B in the third line.
CpPrePostList comparisonList() {
    CpPrePostList list;
    const struct {
        const char* name;
        AiPoint3D pre, post;
    } entries[] = {
        {"A", AiPoint3D(0, 0, 0), AiPoint3D(0, 0, 0)},
        {"B", AiPoint3D(3, 4, 0), AiPoint3D(3, 4.001, 0)},
        {"D", AiPoint3D(1, 0, 0), AiPoint3D(1, 0, 0)},
        {"D", AiPoint3D(2, 0, 0), AiPoint3D(2, 0, 0)}, // a name twice: ambiguous
        {"", AiPoint3D(5, 0, 0), AiPoint3D(5, 0, 0)},
    };
    for (const auto& e : entries) {
        CpPrePost* p = list.appendNew();
        p->m_name = e.name;
        p->m_pre = e.pre;
        p->m_post = e.post;
    }
    return list;
}

} // namespace

TEST(TapeMeas, PointLookUpNeedsExactlyOneEntryPerName) {
    const CpPrePostList list = comparisonList();
    struct Case {
        const char* p1;
        const char* p2;
        bool found;
        double setOut;
        double asCast;
    } cases[] = {
        {"A", "B", true, 5.0, 5.0008}, {"B", "A", true, 5.0, 5.0008},
        {"A", "A", true, 0.0, 0.0},    {"A", "D", false, -1, -1}, // ambiguous
        {"A", "", false, -1, -1},                                 // an empty name matches no entry
        {"A", "X", false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.p1) + "/" + c.p2);
        // The rows that are not found expect -1 again: a failed lookup leaves both outputs as they
        // were.
        double setOut = -1;
        double asCast = -1;
        EXPECT_EQ(c.found, findTapeMeasPoints(AIString(c.p1), AIString(c.p2), list, setOut, asCast));
        EXPECT_NEAR(c.setOut, setOut, 1e-4);
        EXPECT_NEAR(c.asCast, asCast, 1e-4);
    }
}

TEST(TapeMeas, GridRowsBecomeEntriesOnlyWithPointsAndANumber) {
    const CpPrePostList list = comparisonList();
    CYSettings mm;
    // Typed distances are in millimetres here while the entry stores metres, so 5000 becomes 5.0.
    mm.TypeOfUnits = CYUnits_Millimetres;
    struct Case {
        const char* p1;
        const char* p2;
        const char* user;
        int valid;
        double distUser; // metres
        double setOut;
    } cases[] = {
        {"A", "B", "5000", 1, 5.0, 5.0},                                       // millimetres stored as metres
        {"A", "B", "", 0, 0.0, 5.0},                                           // points found, no user distance
        {"A", "B", "abc", 0, 0.0, 5.0},       {"A", "D", "5000", 0, 0.0, 0.0}, // ambiguous point
        {"A", "B", "5000,5", 1, 5.0005, 5.0},                                  // a decimal comma as typed
        {"A", "B", "5000a", 0, 0.0, 5.0},                                      // never the leading number
        {"A", "B", "5000,5,3", 0, 0.0, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.p1) + "/" + c.p2 + "/" + c.user);
        // The set-out distance depends on the points alone, so it is filled even when the typed
        // distance is unusable. The entry is valid only when both are good.
        const TapeMeas t = cyTapeEntryFromRow(AIString(c.p1), AIString(c.p2), AIString(c.user), list, mm);
        EXPECT_EQ(c.valid, t.m_validState);
        EXPECT_DOUBLE_EQ(c.distUser, t.m_distUser);
        EXPECT_DOUBLE_EQ(c.setOut, t.m_distSetOut);
        EXPECT_STREQ(c.p1, t.m_nameP1.text());
    }
    // The text is the first value minus the second with one decimal: 5001.5 - 5000 = 1.5. If
    // either side is not entirely a number, the text is 'void'.
    EXPECT_STREQ("1.5", cyTapeErrorText(AIString("5001.5"), AIString("5000.0000")).text());
    EXPECT_STREQ("-0.8", cyTapeErrorText(AIString("5000"), AIString("5000.8000")).text());
    EXPECT_STREQ("void", cyTapeErrorText(AIString(""), AIString("5000.0000")).text());
    EXPECT_STREQ("void", cyTapeErrorText(AIString("1"), AIString("void")).text());
    EXPECT_STREQ("1.5", cyTapeErrorText(AIString("5001,5"), AIString("5000.0000")).text());
    EXPECT_STREQ("void", cyTapeErrorText(AIString("5001x"), AIString("5000.0000")).text());
}

TEST(TapeMeas, StepListIsValidWhereBothPointsExistWhateverTheUserDistance) {
    const CpPrePostList list = comparisonList();
    TapeMeasList tapes;
    const struct {
        const char* p1;
        const char* p2;
        int validBefore;
    } entries[] = {{"A", "B", 0}, {"A", "D", 1}, {"B", "A", 7}};
    // The old states are all wrong for their pairs, so the refresh must set each one anew instead
    // of keeping a nonzero value such as 7.
    for (const auto& e : entries) {
        TapeMeas* t = tapes.appendNew();
        t->m_nameP1 = e.p1;
        t->m_nameP2 = e.p2;
        t->m_validState = e.validBefore;
        t->m_distUser = 123.0;
    }
    EXPECT_FALSE(cyTapeListAllValid(tapes));
    // Only the points decide the state here, and the user distance of 123 must survive. The grid
    // rows above, in contrast, also need a number.
    cyRefreshTapeValidity(tapes, list);
    std::vector<int> valid;
    for (const TapeMeas& t : tapes) {
        valid.push_back(t.m_validState);
        EXPECT_EQ(123.0, t.m_distUser);
    }
    EXPECT_EQ((std::vector<int>{1, 0, 1}), valid);
    EXPECT_DOUBLE_EQ(5.0, tapes.first()->item.m_distSetOut);
    // A/D is still invalid because D occurs twice, and one invalid entry is enough. An empty list
    // counts as valid.
    EXPECT_FALSE(cyTapeListAllValid(tapes));
    EXPECT_TRUE(cyTapeListAllValid(TapeMeasList()));
}

TEST(TapeMeas, PointTableShowsSetOutAndAsCastInTheCastingSystems) {
    CYCastReport report;
    report.m_cpPrePost = comparisonList();
    // Moves only the as-cast columns: B's x of 3 is shown as 3 + 10 = 13, while its set-out x
    // remains 3.
    report.m_castSysPost.origin = AiPoint3D(10, 0, 0);
    CYSettings settings;
    settings.NumberOfDigits = 3;
    AIStringList lines;
    cyTapeMeasPointTable(lines, report, settings);
    // One header and five entries; the repeated and the unnamed points are listed too.
    ASSERT_EQ(6, lines.count(-1));
    EXPECT_STREQ("Name\tSOx[m]\tSOy[m]\tSOz[m]\tACx[m]\tACy[m]\tACz[m]", lines.first()->text.text());
    EXPECT_STREQ("B\t3.000\t4.000\t0.000\t13.000\t4.001\t0.000", lines.first()->next->next->text.text());
}
