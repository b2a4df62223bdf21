/*
 * Builds small HrvData projects from fixture lines and checks what diagrams and tables get out of
 * them: value pairs, table texts, filters, name lists and the state comparison export. A selection
 * list names the state, the compare state, the point and two quantities; getProjLineData turns it
 * into pairs, getProjLineDataTableData into lines of text. A filter given by name narrows the
 * segments that contribute. Filters travel as key text and as XML, and both forms are checked by
 * writing and reading back. The expected numbers rest on segments 4 m long and on a global offset
 * that is added on output.
 */
#include "model/hr_data.h"
#include "model/hr_diadata.h"
#include "model/tests/hr_test_fixtures.h"

#include "ai_xmldom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace hrtest;

namespace {

// Five items in a fixed order. The first three count by their text, where an empty one means not
// given; the last two carry the quantity codes for x and y in their integers, not in the texts "x"
// and "y".
AIStringList selection(const char* state, const char* compare, const char* point, int x, int y) {
    AIStringList s;
    s.append(state, 0);
    s.append(compare, 0);
    s.append(point, 0);
    s.append("x", x);
    s.append("y", y);
    return s;
}

// Components C (two segments) and D (one), stored with the offset (0, 0, 100).
void fillTwoComponents(HrvData& h) {
    h.addComponent(makeLine("C", 2));
    h.addComponent(makeLine("D", 1));
    // Set after the components are in place, so the stored coordinates stay as the fixture made
    // them and the offset shows up only on output: a point stored with z 0.5 reads 100.5.
    h.Settings.GlobalOffset.set(0, 0, 100);
    h.Settings.GlobalOffsetFlag = 1;
}

// A refused request and a series without pairs both come back as an empty vector. Tests that must
// tell them apart call getProjLineData themselves. The selection is taken by value, so the call
// gets a list of its own.
std::vector<AiPoint2D> series(HrvData& h, AIStringList sel, const char* filter = nullptr) {
    HRLineSeries out;
    AIString name = filter ? filter : "";
    if (!h.getProjLineData(&out, &sel, filter ? &name : nullptr))
        return {};
    return out.Pairs;
}

} // namespace

TEST(HRDiagramData, SeriesOfAState) {
    HrvData h;
    fillTwoComponents(h);
    // Station against z: two points and the two end means (none near the ends: 0) per segment.
    std::vector<AiPoint2D> p = series(h, selection("SetOut", "", "", HRProjValue_Station, HRProjValue_Z));
    // Three segments, two of C and one of D, give four pairs each.
    ASSERT_EQ(p.size(), 12u);
    // Pairs 4 to 7 belong to C's second segment. It starts 4 m further on, so station 0.5 becomes
    // 4.5, while z stays the same. The end means are zero points and read 100 once the offset is
    // added.
    const double expected[4][2] = {{0.5, 100.5}, {3.5, 100.5}, {0, 100}, {4, 100}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(p[static_cast<size_t>(4 + i)].x, expected[i][0] + 4);
        EXPECT_DOUBLE_EQ(p[static_cast<size_t>(4 + i)].y, expected[i][1]);
    }
    // The third segment of the project (D's first) lies between 2.1 and 2.9.
    p = series(h, selection("SetOut", "", "", HRProjValue_SegPos, HRProjValue_LocY));
    ASSERT_EQ(p.size(), 12u);
    for (size_t i = 8; i < 12; ++i) {
        EXPECT_GE(p[i].x, 2.1);
        EXPECT_LE(p[i].x, 2.9);
    }
    // The segment position runs linearly over the station: S1P1 lies 0.5 m into 4 m, so 2.1 + 0.8
    // * 0.125 = 2.2. The end means sit on the limits 2.1 and 2.9.
    EXPECT_DOUBLE_EQ(p[8].x, 2.2);
    EXPECT_DOUBLE_EQ(p[8].y, 1.0);
    EXPECT_DOUBLE_EQ(p[10].x, 2.1);
    EXPECT_DOUBLE_EQ(p[11].x, 2.9);

    // One point (C and D both have one so named), and the mean points by name.
    p = series(h, selection("SetOut", "", "S1P2", HRProjValue_X, HRProjValue_Length));
    ASSERT_EQ(p.size(), 2u);
    // The length is that of the position with the offset included, hence z 0.5 + 100.
    EXPECT_DOUBLE_EQ(p[0].y, cpVecLength(AiPoint3D(3.5, -1, 100.5)));
    EXPECT_EQ(series(h, selection("SetOut", "", "Mean_E", 0, 0)).size(), 3u);

    // Against a compare state: only the points both have, as differences without the offset.
    HRSegment* s1 = h.componentAt(0)->segment(0);
    HRSegState* lifted = s1->createSegState("Lifted");
    // Lifted lies 0.02 lower than SetOut, so SetOut minus Lifted comes out as +0.02. Dropping the
    // last point leaves S1P1 as the only named point the two states share.
    lifted->setMovedCopyOf(*s1->findSegState("SetOut"), turned(AiPoint3D(0, 0, 1), 0, AiPoint3D(0, 0, -0.02)));
    lifted->Points.pop_back();
    p = series(h, selection("SetOut", "Lifted", "", HRProjValue_Z, HRProjValue_LocZ));
    // S1P1 and the two end means of C's first segment. The other two segments have no Lifted state
    // and add nothing.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_NEAR(p[0].x, 0.02, 1e-12);
    EXPECT_NEAR(p[0].y, 0.02, 1e-12);

    // Nothing to draw.
    EXPECT_TRUE(series(h, selection("Missing", "", "", 0, 3)).empty());
    // Four items are one short of a selection. Both calls must refuse it, and the table must stay
    // empty, without even a header line.
    AIStringList four;
    for (int i = 0; i < 4; ++i)
        four.append("SetOut", 0);
    HRLineSeries out;
    EXPECT_FALSE(h.getProjLineData(&out, &four, nullptr));
    AIStringList table;
    EXPECT_FALSE(h.getProjLineDataTableData(&table, &four, nullptr));
    EXPECT_EQ(table.first(), nullptr);
}

TEST(HRDiagramData, TableScalesLengthsOnly) {
    HrvData h;
    fillTwoComponents(h);
    h.Settings.TypeOfUnits = HRUnits_Millimetres;
    h.Settings.NumberOfDigits = 2;
    // S1P1 exists in C and in D, so two rows are expected. The station 0.5 m is scaled to 500.00
    // mm, while the segment positions 0.20 and 2.20 are no lengths and stay unscaled.
    AIStringList sel = selection("SetOut", "", "S1P1", HRProjValue_Station, HRProjValue_SegPos);
    AIStringList table;
    ASSERT_TRUE(h.getProjLineDataTableData(&table, &sel, nullptr));
    EXPECT_EQ(lines(table), (std::vector<std::string>{"'SetOut', Control point(s) S1P1, Dim[mm]", "sta\tSeg i",
                                                      "500.00\t0.20", "500.00\t2.20"}));
    h.Settings.TypeOfUnits = HRUnits_Metres;
    // No quantity has the code 99: its column is headed "unknown" and filled with zeros instead of
    // the request being refused.
    sel = selection("SetOut", "Other", "", HRProjValue_Z, 99);
    // Only D's segment gets the compare state. S1P2 has z 0.5 in SetOut and 1 in Other, which
    // gives -0.50; the end means are zero in both states and give 0.00.
    h.componentAt(1)->segment(0)->createSegState("Other")->Points.push_back({"S1P2", AiPoint3D(0, 0, 1), 3.5, 0});
    table.clear();
    ASSERT_TRUE(h.getProjLineDataTableData(&table, &sel, nullptr));
    EXPECT_EQ(lines(table), (std::vector<std::string>{"'SetOut' minus 'Other', Dim[m]", "z\tunknown", "-0.50\t0.00",
                                                      "0.00\t0.00", "0.00\t0.00"}));
}

TEST(HRDiagramData, FiltersSelectSegments) {
    HrvData h;
    fillTwoComponents(h);
    h.componentAt(0)->segment(0)->StationSt = 190;
    // The upper limit of the station filter is 200 as well, so this segment passes only if the
    // limit itself still counts as inside.
    h.componentAt(0)->segment(0)->StationEn = 210; // mid station exactly 200
    const struct {
        int compo, seg, station;
        const char* compoNames;
        const char* segNames;
        size_t pairs;
    } cases[] = {
        {0, 0, 1, "", "", 4},       {1, 0, 0, "D", "", 4}, {0, 1, 0, "", "C: S2\nD: S1", 8},
        {1, 1, 1, "C", "C: S2", 0}, {0, 0, 0, "", "", 12},
    };
    // Active parts must all accept a segment. In the fourth case C: S2 passes both name lists, but
    // its mid station 6 lies outside 100 to 200, so no pairs remain. With no part active all
    // twelve pairs come through.
    for (const auto& c : cases) {
        h.Filters.clear();
        HRFilter* f = h.Filters.add("F");
        f->StationActive = c.station;
        f->StationMin = 100;
        f->StationMax = 200;
        f->CompoActive = c.compo;
        f->SegActive = c.seg;
        // The names go through the key text so that one string with line breaks can hold several
        // of them. Only the parsed name lists are used; the flags written here as 1 are dropped in
        // favour of those of the case.
        AIString text = "_DiaFilterKey_FilterName\nComponent\n_DiaFilterKey_FilterActive\n1\n";
        text.append(c.compoNames);
        text.append("\n_DiaFilterKey_FilterName\nSegments\n_DiaFilterKey_FilterActive\n1\n");
        text.append(c.segNames);
        HRFilter parsed;
        parsed.fromKeyText(text.text());
        f->CompoNames = parsed.CompoNames;
        f->SegNames = parsed.SegNames;
        EXPECT_EQ(series(h, selection("SetOut", "", "", 0, 0), "F").size(), c.pairs) << c.compoNames << c.segNames;
    }
    // A filter that does not exist filters nothing.
    EXPECT_EQ(series(h, selection("SetOut", "", "", 0, 0), "none").size(), 12u);
}

TEST(HRDiagramData, FilterKeyTextRoundTrip) {
    HRFilter filters[3];
    filters[1].CompoActive = 1;
    filters[1].CompoNames.append("Deck A", 0);
    // An empty name takes a line of its own in the key text and must come back as a name, not
    // vanish.
    filters[1].CompoNames.append("", 0);
    filters[1].SegActive = 0;
    filters[1].SegNames.append("Deck A: S1", 0);
    filters[1].StationActive = 1;
    filters[1].StationMin = -12.5;
    filters[1].StationMax = 1234.25;
    filters[2].SegActive = 1;
    // A byte beyond ASCII has to pass through unchanged.
    filters[2].SegNames.append("X: \xe4", 0);
    for (const HRFilter& f : filters) {
        AIString text;
        f.toKeyLines(text);
        HRFilter back;
        // Reading replaces the names of a block; were they appended, this one would show up in the
        // comparison below.
        back.CompoNames.append("stale", 0);
        back.fromKeyText(text.text());
        EXPECT_EQ(back.CompoActive, f.CompoActive);
        EXPECT_EQ(lines(back.CompoNames), lines(f.CompoNames));
        EXPECT_EQ(back.SegActive, f.SegActive);
        EXPECT_EQ(lines(back.SegNames), lines(f.SegNames));
        EXPECT_EQ(back.StationActive, f.StationActive);
        EXPECT_DOUBLE_EQ(back.StationMin, f.StationMin);
        EXPECT_DOUBLE_EQ(back.StationMax, f.StationMax);
    }
    AIString text;
    filters[1].toKeyLines(text);
    // Each block is a key line, the kind, the active key and a flag of 0 or 1. Names follow one
    // per line; the station block ends with minimum and maximum, written with six decimals.
    EXPECT_STREQ(text.text(), "_DiaFilterKey_FilterName\nComponent\n_DiaFilterKey_FilterActive\n1\nDeck A\n\n"
                              "_DiaFilterKey_FilterName\nSegments\n_DiaFilterKey_FilterActive\n0\nDeck A: S1\n"
                              "_DiaFilterKey_FilterRange\nStation\n_DiaFilterKey_FilterActive\n1\n-12.500000\n"
                              "1234.250000\n");

    // Missing blocks keep their part; a station line that is no number keeps the station filter as it was.
    const struct {
        // The station block counts as a whole: with "abc" as minimum, or with the maximum missing,
        // its flag 0 is not taken over either. A flag line " 1" with a leading blank reads as
        // inactive, and a block whose active key is not found is passed over.
        const char* text;
        int compoActive, stationActive;
        double min;
    } cases[] = {
        {"", 1, 1, 5.0},
        {"_DiaFilterKey_FilterRange\nStation\n_DiaFilterKey_FilterActive\n0\n1.5\n2\n", 1, 0, 1.5},
        {"_DiaFilterKey_FilterRange\nStation\n_DiaFilterKey_FilterActive\n0\nabc\n2\n", 1, 1, 5.0},
        {"_DiaFilterKey_FilterRange\nStation\n_DiaFilterKey_FilterActive\n0\n3\n", 1, 1, 5.0},
        {"_DiaFilterKey_FilterName\nComponent\n_DiaFilterKey_FilterActive\n 1\n", 0, 1, 5.0},
        {"_DiaFilterKey_FilterName\nComponent\nx\n0\n", 1, 1, 5.0},
    };
    for (const auto& c : cases) {
        HRFilter f;
        // Preset to values other than those in the texts, so that a part left alone can be told
        // from a part that was read.
        f.CompoActive = 1;
        f.StationActive = 1;
        f.StationMin = 5.0;
        f.fromKeyText(c.text);
        EXPECT_EQ(f.CompoActive, c.compoActive) << c.text;
        EXPECT_EQ(f.StationActive, c.stationActive) << c.text;
        EXPECT_DOUBLE_EQ(f.StationMin, c.min) << c.text;
    }
    // The same rule seen from a new filter: the flag 1 must not stick when the range after it
    // cannot be read.
    HRFilter fresh;
    fresh.fromKeyText("_DiaFilterKey_FilterRange\nStation\n_DiaFilterKey_FilterActive\n1\nx\n2\n");
    EXPECT_EQ(fresh.StationActive, 0);
}

TEST(HRDiagramData, FilterListXmlRoundTrip) {
    HRFilterList list;
    list.add("A")->CompoActive = 1;
    // The name holds characters with a meaning in XML, and it must be found again under exactly
    // this spelling.
    HRFilter* b = list.add("B & <C>");
    b->SegActive = 1;
    b->SegNames.append("C: S1", 0);
    AIXmlDomTag root(AIXML_DOM_TAG_NODE, nullptr);
    root.setName("Root");
    writeFilterList(list, &root);
    HRFilterList back;
    // Reading replaces the list, so this entry must be gone and the count must be 2, not 3.
    back.add("old");
    readFilterList(back, root.findChildTag("AiGlFilterXmlList", nullptr));
    ASSERT_EQ(back.count(), 2);
    EXPECT_EQ(back.at(0)->CompoActive, 1);
    EXPECT_EQ(back.find("B & <C>")->SegActive, 1);
    EXPECT_EQ(lines(back.find("B & <C>")->SegNames), (std::vector<std::string>{"C: S1"}));
    EXPECT_EQ(back.find(nullptr), nullptr);
    // Without a tag the list ends up empty; the former filters do not stay.
    readFilterList(back, nullptr);
    EXPECT_EQ(back.count(), 0);
}

TEST(HRDiagramData, NamesAndFilterKeys) {
    HrvData h;
    AIString keys;
    // Without segments the station range is given as 0 to 0, and the blocks hold no names.
    ASSERT_TRUE(h.getFilterKeys(&keys));
    EXPECT_STREQ(keys.text(), "_DiaFilterKey_FilterName\nComponent\n_DiaFilterKey_FilterRange\nStation\n0\n0\n"
                              "_DiaFilterKey_FilterName\nSegments\n");
    fillTwoComponents(h);
    // The range spans all components: the minimum -2.5 now comes from D, the maximum 8 from the
    // end of C's second segment. Segments are listed as "C: S1", the form in which a filter's
    // SegNames expect them.
    h.componentAt(1)->segment(0)->StationSt = -2.5;
    keys.clear();
    ASSERT_TRUE(h.getFilterKeys(&keys));
    EXPECT_STREQ(keys.text(), "_DiaFilterKey_FilterName\nComponent\nC\nD\n_DiaFilterKey_FilterRange\nStation\n-2.5\n8\n"
                              "_DiaFilterKey_FilterName\nSegments\nC: S1\nC: S2\nD: S1\n");

    // An invisible state is left out of the names. Extra is listed although only D has it, and
    // states that both components share appear once.
    h.componentAt(0)->addStateItem("Hidden", nullptr)->Visible = 0;
    h.componentAt(1)->addStateItem("Extra", nullptr);
    h.Filters.add("F1");
    AIStringList names;
    names.append("stale", 0);
    h.getItemNames(&names, HRItemNames_States);
    EXPECT_EQ(lines(names), (std::vector<std::string>{"AsCast", "SetOut", "Extra"}));
    h.getItemNames(&names, HRItemNames_Filters);
    EXPECT_EQ(lines(names), (std::vector<std::string>{"F1"}));
    // A kind that is not known still empties the list.
    h.getItemNames(&names, 2);
    EXPECT_TRUE(lines(names).empty());

    // Unlike getItemNames, getControlPointNames adds to what is there and skips names already
    // present: S1P1 stays in front and is not repeated after the means.
    names.append("S1P1", 0);
    h.getControlPointNames(&names, "SetOut", 1);
    EXPECT_EQ(lines(names), (std::vector<std::string>{"S1P1", "Mean_S", "Mean_E", "S1P2", "S2P1", "S2P2"}));
    h.getControlPointNames(&names, "SetOut", 2);
    EXPECT_EQ(lines(names).size(), 6u);
}

TEST(HRDiagramData, StateTableGolden) {
    HrvData h;
    AComponent* c = h.addComponent(makeLine("C", 2));
    HRSegState* s1 = c->segment(0)->findSegState("SetOut");
    // E0 and E4 lie right at the ends of S1 and so give its Mean_S and Mean_E real values. They
    // must be added before the state is copied, or Lifted would lack them.
    s1->Points.push_back({"E0", AiPoint3D(0, 0.5, 0.2), 0.0, 0});
    s1->Points.push_back({"E4", AiPoint3D(4, -0.5, 0.2), 4.0, 0});
    c->addStateCopy("SetOut", "Lifted", turned(AiPoint3D(0, 0, 1), 0, AiPoint3D(0, 0, 0.01)), "");
    // S2 then has its (GP) point in SetOut only; the row expected for it stops after the first
    // three coordinates.
    c->segment(1)->findSegState("Lifted")->GlobPoints.clear();
    HRMarker face;
    face.Name = "F1";
    face.Type = HRMarkerType_JointFace;
    face.Compo = "C";
    face.Seg = "S1";
    face.Pos.set(0, 0.3, 0.4);
    h.Markers.append(face);
    HRMarker linked;
    linked.Name = "K1";
    linked.Type = HRMarkerType_Linked;
    linked.Compo = "C";
    linked.Seg = "S2";
    linked.Cp = "S2P1";
    // K1 hangs on S2P1 with this shift, so its row shows z 0.5 + 0.1 = 0.600 at station 4.500.
    linked.Pos.set(0, 0, 0.1);
    h.Markers.append(linked);
    h.updateMarkerLinks();
    h.Settings.GlobalOffset.set(1000, 0, 0);
    h.Settings.GlobalOffsetFlag = 1;
    h.Settings.NumberOfDigits = 3;

    AIStringList out;
    exportStateTable(h, out, *c, "SetOut", "Lifted");
    AIString text;
    for (const AIStringListItem* i = out.first(); i; i = i->next) {
        text.append(i->text);
        text.append("\n");
    }
    // Within a segment the rows run JointA, Mean_S, joint face markers, points in stored order,
    // Mean_E, JointB, linked markers, then global points and two rows per global line. S2 has no
    // points near its ends, so its means are zero points and show the bare offset. The offset
    // cancels in the differences.
    EXPECT_STREQ(text.text(),
                 "Units\t[m]\n"
                 "State SetOut compare to state Lifted\n"
                 "Segment\tName\tStation\tX1\tY1\tZ1\tX2\tY2\tZ2\tX2-X1\tY2-Y1\tZ2-Z1\n"
                 "S1\tJointA\t0.000\t1000.000\t0.000\t0.000\t1000.000\t0.000\t0.010\t0.000\t0.000\t0.010\n"
                 "S1\tMean_S\t0.000\t1000.000\t0.500\t0.200\t1000.000\t0.500\t0.210\t0.000\t0.000\t0.010\n"
                 "S1\tF1\t0.000\t1000.000\t0.300\t0.400\t1000.000\t0.300\t0.410\t0.000\t0.000\t0.010\n"
                 "S1\tS1P1\t0.500\t1000.500\t1.000\t0.500\t1000.500\t1.000\t0.510\t0.000\t0.000\t0.010\n"
                 "S1\tS1P2\t3.500\t1003.500\t-1.000\t0.500\t1003.500\t-1.000\t0.510\t0.000\t0.000\t0.010\n"
                 "S1\tE0\t0.000\t1000.000\t0.500\t0.200\t1000.000\t0.500\t0.210\t0.000\t0.000\t0.010\n"
                 "S1\tE4\t4.000\t1004.000\t-0.500\t0.200\t1004.000\t-0.500\t0.210\t0.000\t0.000\t0.010\n"
                 "S1\tMean_E\t4.000\t1004.000\t-0.500\t0.200\t1004.000\t-0.500\t0.210\t0.000\t0.000\t0.010\n"
                 "S1\tJointB\t4.000\t1004.000\t0.000\t0.000\t1004.000\t0.000\t0.010\t0.000\t0.000\t0.010\n"
                 "S1\t(GP) G\t2.000\t1002.000\t0.000\t1.000\t1002.000\t0.000\t1.010\t0.000\t0.000\t0.010\n"
                 "S1\t(GL) L 1\t0.000\t1000.000\t0.000\t0.000\t1000.000\t0.000\t0.010\t0.000\t0.000\t0.010\n"
                 "S1\t(GL) L 2\t4.000\t1004.000\t0.000\t0.000\t1004.000\t0.000\t0.010\t0.000\t0.000\t0.010\n"
                 "S2\tJointA\t4.000\t1004.000\t0.000\t0.000\t1004.000\t0.000\t0.010\t0.000\t0.000\t0.010\n"
                 "S2\tMean_S\t4.000\t1000.000\t0.000\t0.000\t1000.000\t0.000\t0.000\t0.000\t0.000\t0.000\n"
                 "S2\tS2P1\t4.500\t1004.500\t1.000\t0.500\t1004.500\t1.000\t0.510\t0.000\t0.000\t0.010\n"
                 "S2\tS2P2\t7.500\t1007.500\t-1.000\t0.500\t1007.500\t-1.000\t0.510\t0.000\t0.000\t0.010\n"
                 "S2\tMean_E\t8.000\t1000.000\t0.000\t0.000\t1000.000\t0.000\t0.000\t0.000\t0.000\t0.000\n"
                 "S2\tJointB\t8.000\t1008.000\t0.000\t0.000\t1008.000\t0.000\t0.010\t0.000\t0.000\t0.010\n"
                 "S2\tK1\t4.500\t1004.500\t1.000\t0.600\t1004.500\t1.000\t0.610\t0.000\t0.000\t0.010\n"
                 "S2\t(GP) G\t6.000\t1006.000\t0.000\t1.000\n"
                 "S2\t(GL) L 1\t4.000\t1004.000\t0.000\t0.000\t1004.000\t0.000\t0.010\t0.000\t0.000\t0.010\n"
                 "S2\t(GL) L 2\t8.000\t1008.000\t0.000\t0.000\t1008.000\t0.000\t0.010\t0.000\t0.000\t0.010\n");

    // Millimetres without a compare state; invisible segments are left out.
    h.Settings.TypeOfUnits = HRUnits_Millimetres;
    h.Settings.NumberOfDigits = 0;
    c->segment(0)->Visible = 0;
    out.clear();
    // The project has no state called void, so each row carries a single set of coordinates and no
    // differences. The offset is added before scaling: x of S2's JointA is (4 + 1000) m, written
    // as 1004000.
    exportStateTable(h, out, *c, "SetOut", "void");
    EXPECT_EQ(lines(out),
              (std::vector<std::string>{"Units\t[mm]", "State SetOut", "Segment\tName\tStation\tX\tY\tZ",
                                        "S2\tJointA\t4000\t1004000\t0\t0", "S2\tMean_S\t4000\t1000000\t0\t0",
                                        "S2\tS2P1\t4500\t1004500\t1000\t500", "S2\tS2P2\t7500\t1007500\t-1000\t500",
                                        "S2\tMean_E\t8000\t1000000\t0\t0", "S2\tJointB\t8000\t1008000\t0\t0",
                                        "S2\tK1\t4500\t1004500\t1000\t600", "S2\t(GP) G\t6000\t1006000\t0\t1000",
                                        "S2\t(GL) L 1\t4000\t1004000\t0\t0", "S2\t(GL) L 2\t8000\t1008000\t0\t0"}));
}
