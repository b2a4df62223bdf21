/*
 * Checks how a CYCumulData model turns its segments into diagram lines, label lists, table text
 * and filter keys. DiaProject reads a small bridge from a transfer document built in memory,
 * applies its casting sequence and then fills in the systems of the setting-out and as-cast states
 * by hand, so that the expected coordinates are known. buildLineSeries gives the points
 * themselves, while getProjLineData and getProjLineDataTableData start from a selection list and
 * give number pairs or text. A segment's state decides whether its as-cast data may be drawn, so
 * it has to be set before a line is requested.
 */
#include "model/cy_cumuldata.h"
#include "model/cy_diadata.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_transfer_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// All entries carry the number -1; selection() below builds the lists in which the numbers matter.
AIStringList labels(std::initializer_list<const char*> texts) {
    AIStringList list;
    for (const char* text : texts)
        list.append(text, -1);
    return list;
}

// One bridge of n (2 or 3) segments of 3 m cast up in one sequence, set out as on the casting curve, with the hints
// "Cent", "Out0", "Out1" at both joints; segments at or above cast are cast 2 mm high.
struct DiaProject {
    // The order is fixed: the document must be complete before it is read, the sequence can be
    // applied only to a bridge already read, and setStates copies casting curve systems that have
    // to be there by then.
    explicit DiaProject(int n, int state) {
        CYTransferFixture doc;
        doc.addBridge("B");
        doc.addGroup("G");
        if (n == 2)
            doc.addSequence("Up", {0, 1});
        else
            doc.addSequence("Up", {0, 1, 2});
        for (int i = 0; i < n; ++i) {
            AIXmlDomTag* seg = doc.addSegment(("S" + std::to_string(i)).c_str(), i * 3.0, 3.0);
            // End 0 lies at local x 0 and end 1 at x 3, the segment length; Out0 and Out1 lie 2.5
            // to either side of the centre hint.
            for (int end = 0; end < 2; ++end) {
                CYTransferFixture::addTopoHint(seg, end, "Cent", AiPoint3D(3.0 * end, 0.0, 0.5));
                CYTransferFixture::addTopoHint(seg, end, "Out0", AiPoint3D(3.0 * end, -2.5, 0.0));
                CYTransferFixture::addTopoHint(seg, end, "Out1", AiPoint3D(3.0 * end, 2.5, 0.0));
            }
        }
        EXPECT_EQ(model.getSegFromTransferFile(doc.root()), 0);
        AIString error;
        // The label joins the names of bridge, group and sequence with ": ".
        EXPECT_TRUE(model.applyCastingSequences(labels({"B: G: Up"}), AIStringList(), error)) << error.text();
        setStates(state);
    }
    // Setting-out systems are plain copies of the casting curve, as-cast ones are copies raised by
    // 0.002 in z, so the two states differ by exactly that lift. The as-cast systems are filled in
    // whatever the state is, which means a refusal to draw them can only come from m_state.
    void setStates(int state) {
        for (FinSegment* seg : model.m_castYard.m_segments) {
            seg->m_state = state;
            seg->m_sysCastSO = seg->m_sysCastCC;
            seg->m_sysSOStart = seg->m_sysCCStart;
            seg->m_sysSOEnd = seg->m_sysCCEnd;
            seg->m_sysCastAC = seg->m_sysCastCC;
            seg->m_sysCastAC.origin.z += 0.002;
            seg->m_sysACStart = seg->m_sysCCStart;
            seg->m_sysACStart.origin.z += 0.002;
            seg->m_sysACEnd = seg->m_sysCCEnd;
            seg->m_sysACEnd.origin.z += 0.002;
            for (int i = 0; i < seg->countSub(); ++i)
                for (ControlPoint3D& cp : seg->sub(i).m_cps) {
                    // Local positions are the same in all states, so differences between states
                    // come from the systems alone.
                    cp.m_posLocal2 = cp.m_posLocal;
                    cp.m_posReal = cp.m_posLocal;
                }
        }
    }
    // Goes by position in the cast yard list, counted from 0, not by m_segIndex; past the end it
    // gives null.
    FinSegment* seg(int i) {
        int k = 0;
        for (FinSegment* s : model.m_castYard.m_segments)
            if (k++ == i)
                return s;
        return nullptr;
    }
    CYCumulData model;
};

// Joins segment and point name, so one comparison covers both the choice of points and their
// order.
std::vector<std::string> names(const CYLineSeries& points) {
    std::vector<std::string> out;
    for (const CYLineSeriesPoint& p : points)
        out.push_back(std::string(p.m_segName.text()) + "/" + p.m_pointName.text());
    return out;
}

TEST(DiagramTexts, NamesAndStates) {
    for (int i = 0; i < kCyDataStateCount; ++i)
        EXPECT_EQ(cyDataStateFromText(cyDataStateText(i)), i);
    // The match is exact: one trailing blank is enough to make the text unknown.
    EXPECT_EQ(cyDataStateFromText("As cast "), kCyDataStateNone);
    EXPECT_EQ(cyDataStateFromText(nullptr), kCyDataStateNone);
    EXPECT_EQ(cyDataStateMinSegState(3), 5);
    EXPECT_EQ(cyDataStateMinSegState(kCyDataStateNone), 7);
    AIString text;
    // The last argument picks the joint, 1 for "_En" and 0 for "_St". Index 5 has no hint name,
    // which leaves the middle part empty.
    EXPECT_STREQ(cyTopoHintPointName(text, 1, 1).text(), "TH_Out0_En");
    EXPECT_STREQ(cyTopoHintPointName(text, 5, 0).text(), "TH__St");
    EXPECT_STREQ(cyFormatInt(-12, text), "-12");
    EXPECT_STREQ(aiProjValueName(9), "StaJntI");
    EXPECT_STREQ(aiProjValueName(10), "unknown");
}

TEST(DiagramLine, StatesOrderTiesAndFilters) {
    DiaProject p(3, FinSegState_SettingOut);
    CYLineSeries points;
    EXPECT_FALSE(p.model.buildLineSeries(points, "As cast", "", "", 0, nullptr)) << "nothing cast yet";
    EXPECT_FALSE(p.model.buildLineSeries(points, "Nothing", "", "", 0, nullptr));
    ASSERT_TRUE(p.model.buildLineSeries(points, "Setting out", "", "", 0, nullptr));
    EXPECT_EQ(names(points).front(), "S0/TH_Cent_St");
    // Three hints at two joints make 6 points per segment; with 2 further points each, three
    // segments give 24.
    EXPECT_EQ(points.count(), 3 * (6 + 2));

    {
        SCOPED_TRACE("the centre hint of both joints, then of the end joint only");
        ASSERT_TRUE(p.model.buildLineSeries(points, "Setting out", "", "TH_Cent", 0, nullptr));
        EXPECT_EQ(names(points), (std::vector<std::string>{"S0/TH_Cent_St", "S0/TH_Cent_En", "S1/TH_Cent_St",
                                                           "S1/TH_Cent_En", "S2/TH_Cent_St", "S2/TH_Cent_En"}));
        ASSERT_TRUE(p.model.buildLineSeries(points, "Setting out", "", "TH_Cent_En", 0, nullptr));
        EXPECT_EQ(points.count(), 3);
    }
    {
        SCOPED_TRACE("segments with the same station sum both drawn, each with its ordinal");
        // Gives S1 the same station sum as S0, 0 + 3, so the two tie in the ordering and neither
        // may push the other out.
        p.seg(1)->m_stationStart = 0.0;
        p.seg(1)->m_stationEnd = 3.0;
        ASSERT_TRUE(p.model.buildLineSeries(points, "Setting out", "", "TH_Cent_St", 0, nullptr));
        EXPECT_EQ(names(points), (std::vector<std::string>{"S0/TH_Cent_St", "S1/TH_Cent_St", "S2/TH_Cent_St"}));
        std::vector<double> ordinals;
        for (const CYLineSeriesPoint& pt : points)
            ordinals.push_back(pt.m_segOrdinal);
        EXPECT_EQ(ordinals, (std::vector<double>{1, 2, 3}));
        // Puts S1 back to 3 to 6, because the next block filters by station.
        p.seg(1)->m_stationStart = 3.0;
        p.seg(1)->m_stationEnd = 6.0;
    }
    {
        SCOPED_TRACE("a filter skipping the second segment: the third keeps ordinal 3");
        CYDiaFilter* filter = cyAddFilter(p.model.m_filters, "Not S1");
        filter->m_stationActive = 1;
        filter->m_stationMin = 4.0;
        filter->m_stationMax = 100.0;
        AIString label;
        label.appendFormat("%d: %s", p.seg(0)->m_segIndex, "S0");
        filter->m_segments.m_active = 1;
        filter->m_segments.m_values.append(label, -1);
        // Both conditions must hold at once: S0 is the only segment named but lies below station
        // 4, so nothing is left to draw and the call returns false.
        ASSERT_FALSE(p.model.buildLineSeries(points, "Setting out", "", "TH_Cent_St", 0, "Not S1"));
        filter->m_segments.m_active = 0;
        // With the segment list switched off, the range from 6 to 100 leaves S2 alone, which runs
        // from 6 to 9.
        filter->m_stationMin = 6.0;
        ASSERT_TRUE(p.model.buildLineSeries(points, "Setting out", "", "TH_Cent_St", 0, "Not S1"));
        ASSERT_EQ(points.count(), 1);
        EXPECT_EQ(points.first()->item.m_segOrdinal, 3.0);
        // A start joint lies half a step before its segment, 3 - 0.5 = 2.5, and this too is
        // unaffected by the filtered segments.
        EXPECT_EQ(points.first()->item.m_jointOrdinal, 2.5);
        // An unknown filter name acts as no filter, so all three segments come back.
        ASSERT_TRUE(p.model.buildLineSeries(points, "Setting out", "", "TH_Cent_St", 0, "no such filter"));
        EXPECT_EQ(points.count(), 3);
    }
}

TEST(DiagramLine, DifferenceToAReferenceState) {
    DiaProject p(2, FinSegState_AsCast);
    CYLineSeries points;
    ASSERT_TRUE(p.model.buildLineSeries(points, "As cast", "Setting out", "", 0, nullptr));
    for (const CYLineSeriesPoint& pt : points) {
        SCOPED_TRACE(pt.m_pointName.text());
        EXPECT_NEAR(pt.m_value.z, 0.002, 1e-12);
        EXPECT_NEAR(pt.m_local.z, 0.0, 1e-12) << "each in its own chord system, both lifted alike";
    }
    // With 1 the setting-out points are expressed in the as-cast chord system too, so the lift
    // that cancelled out above now shows in the local z.
    ASSERT_TRUE(p.model.buildLineSeries(points, "As cast", "Setting out", "", 1, nullptr));
    for (const CYLineSeriesPoint& pt : points)
        EXPECT_NEAR(pt.m_local.z, 0.002, 1e-12) << "both in the as-cast chord system";
}

// Entries are read by position: three texts for state, reference state and control point, then
// four empty texts whose numbers carry the x value, the y value, the local reference and the label
// choice.
AIStringList selection(const char* a, const char* b, const char* cp, int valX, int valY, int locRef, int label) {
    AIStringList s;
    s.append(a, -1);
    s.append(b, -1);
    s.append(cp, -1);
    for (int v : {valX, valY, locRef, label})
        s.append("", v);
    return s;
}

std::vector<std::string> lines(const AIStringList& list) {
    std::vector<std::string> out;
    for (const AIStringListItem* i = list.first(); i; i = i->next)
        out.push_back(i->text.text());
    return out;
}

TEST(DiagramLine, PairsLabelsAndTableText) {
    DiaProject p(2, FinSegState_AsCast);
    CYProjLineData data;
    AIStringList sel = selection("As cast", "Setting out", "TH_Cent_St", 0, 7, 0, 4);
    ASSERT_TRUE(p.model.getProjLineData(&data, &sel, nullptr));
    ASSERT_EQ(data.m_count, 2);
    // The pairs lie one after the other as x, y, x, y, so index 2 is the x of the second point:
    // the start station 3 of S1.
    EXPECT_EQ(data.m_pairs[2], 3.0);
    EXPECT_EQ(lines(data.m_labels), (std::vector<std::string>{"S0 TH_Cent_St", "S1 TH_Cent_St"}));
    // One entry fewer than the seven of selection(). The call must refuse it and keep the two
    // points from before.
    AIStringList shortSel = labels({"As cast", "", "", "", "", ""});
    EXPECT_FALSE(p.model.getProjLineData(&data, &shortSel, nullptr));
    EXPECT_EQ(data.m_count, 2) << "left untouched";

    // Unit and digits shape the table text: the lift of 0.002 appears as "2.00".
    p.model.m_settings.TypeOfUnits = CYUnits_Millimetres;
    p.model.m_settings.NumberOfDigits = 2;
    AIStringList table;
    AIStringList tableSel = selection("As cast", "Setting out", "", 0, 3, 0, 0);
    ASSERT_TRUE(p.model.getProjLineDataTableData(&table, &tableSel, nullptr));
    const std::vector<std::string> text = lines(table);
    EXPECT_EQ(text[0], "'As cast' minus 'Setting out', Dim[mm]");
    EXPECT_EQ(text[1], "sta\tz");
    EXPECT_EQ(text[2], "0.00\t2.00");
    p.model.m_settings.NumberOfDigits = 0;
    table.clear();
    AIStringList one = selection("As cast", "", "TH_Cent_En", 9, 0, 0, 0);
    ASSERT_TRUE(p.model.getProjLineDataTableData(&table, &one, nullptr));
    // An end joint lies half a step after its segment, giving 1.5 and 2.5. The unit factor of 1000
    // applies to this column as well as to the stations 3 and 6.
    EXPECT_EQ(lines(table), (std::vector<std::string>{"'As cast', Control point(s) TH_Cent_En, Dim[mm]", "StaJntI\tsta",
                                                      "1500\t3000", "2500\t6000"}));
}

TEST(DiagramLine, FilterKeys) {
    CYCumulData empty;
    AIString keys;
    // Without segments all four sections are still written, with the station range given as 0 to
    // 0.
    EXPECT_TRUE(empty.getFilterKeys(&keys));
    EXPECT_EQ(std::string(keys.text()),
              "_DiaFilterKey_FilterName\nMould\n_DiaFilterKey_FilterName\nCastingSequence\n"
              "_DiaFilterKey_FilterName\nSegments\n_DiaFilterKey_FilterRange\nStation\n0\n0\n");
    DiaProject p(2, 0);
    keys.clear();
    p.model.getFilterKeys(&keys);
    const std::string text = keys.text();
    // Segments appear as "index: name", the same form the segment filter was given in the test
    // above.
    EXPECT_NE(text.find("Segments\n1: S0\n2: S1\n"), std::string::npos) << text;
    // Two segments of 3 m span the stations from 0 to 6.
    EXPECT_NE(text.find("Station\n0\n6\n"), std::string::npos) << text;
}

} // namespace
