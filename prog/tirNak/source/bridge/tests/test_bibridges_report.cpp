// The bridge report: the parts in their order, their units lines and rows, the "invalid" form of an incomplete
// bridge; the list of report points filtered by a name pattern.
#include "ai_report.h"
#include "ai_stringlist.h"
#include "bridge/bibridges.h"
#include "bridge/tests/tn_sketchtest.h"
#include "model/tn_projsetting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tnsketch::Seg;

namespace {

// Headings as "H<level> text", tables as their caption line and rows, cells joined by '|'.
std::vector<std::string> reportLines(const AiReport& report) {
    std::vector<std::string> out;
    for (const AiReportItem& item : report.m_items) {
        // Whatever isn't a table counts as a heading, so a text item of another kind would also
        // show up as an H line with its level.
        if (item.m_kind != AiReportItem_Table) {
            out.push_back("H" + std::to_string(item.m_level) + " " + item.m_text.text());
            continue;
        }
        AIStringList lines;
        item.m_table.toTextLines(&lines);
        for (AIStringListItem* line = lines.first(); line; line = line->next) {
            std::string text = line->text.text();
            // toTextLines separates cells by tabs. They become bars so the expected rows can be
            // read in the source; a name that itself holds a bar would look like an extra column.
            for (char& c : text)
                if (c == '\t')
                    c = '|';
            out.push_back(text);
        }
    }
    return out;
}

TNProjSetting allParts() {
    TNProjSetting settings;
    for (int& part : settings.m_bridgeReportParts)
        part = 1;
    // Two fixed decimals explain the expected cells: 12.5 shows as 12.50, and the quarter turn of
    // S1 in gon as 100.00.
    settings.m_reportFormat = TNNumberFormat(2, TNNumberFormat_Fixed);
    settings.m_angleUnit = TNAngleUnit_Gon;
    return settings;
}

// G1 with S1 (0..2, turned 100 gon in plan by its end point) and S2 (2..2, no station length); one connection.
struct ReportFixture {
    ReportFixture() {
        tnsketch::build(bridge.m_bridgeSketch3D, {{{0, 2}, {2, 0}}});
        SegmentSketch3D& s1 = bridge.m_bridgeSketch3D.m_segGroupSketches[0].m_segmentSketches[0];
        // The end point moves from the x axis to (0, 2, 0.1). The plan direction is then a quarter
        // turn, and a rise of 0.1 over the station length 2 gives the 5.00 % expected under dz/ds.
        s1.m_subSegs[0].m_facePoint[1] = AiPoint3D(0, 2, 0.1);
        // Shows up as 0.25 in the z pre-camber column of the first joint row, while the other
        // pre-camber cells stay at zero.
        s1.m_subSegs[0].m_preCamberVec[0] = AiPoint3D(0, 0, 0.25);
        s1.m_preCamberGlobalItems[1].append(AiNamedPoint3D(AiPoint3D(1, 2, 3), AIString("L_1")));
        // The sketch holds one group, so the group list needs exactly one entry. A second entry
        // makes the connection list invalid, which IncompleteBridgeShowsInvalidParts relies on.
        BridgesSegGroupItem* entry = bridge.m_segGroupList.insertNew(-1);
        entry->m_name = "G1";
        BridgeConnectInfo con;
        con.m_segGConPoiName = "PX";
        // The connection table prints this station, 12.50, and not the station of the face on
        // which the point lies.
        con.m_station = 12.5;
        entry->m_connections.push_back(con);
        bridge.m_buildState = BIBridgesBuildState_Complete;
    }
    std::vector<std::string> report(const TNProjSetting& settings) {
        // A fresh report for each call, so a test can ask several times with other settings
        // without collecting the earlier items.
        AiReport r;
        bridge.buildReport(&r, settings);
        return reportLines(r);
    }
    BIBridges bridge;
};

} // namespace

TEST(BridgeReport, PartsOfACompleteBridge) {
    ReportFixture f;
    // One connection gives two rows because both segments carry a point PX on their end face. Two
    // segments give three joint rows, one per segment start and one for the last end. The second
    // joint is at (2, 0, 0), which is S2's start, not S1's moved end point (0, 2, 0.1). S2 has no
    // station length, so its slope is Error instead of a division by zero.
    const std::vector<std::string> expected = {
        "H2 Connection List",
        "Group name|XP Name|Station|Easting|Northing|Elevation",
        "||[m]|[m]|[m]|[m]",
        "G1|PX|12.50|2.00|1.00|0.00", // S1's end face
        "G1|PX|12.50|2.00|1.00|0.00", // S2's end face
        "H2 Segment List",
        "Group name|Segment name|Station start|Station end|Dir. plan|dz/ds",
        "||[m]|[m]|[gon]|[%]",
        "G1|G1_S1|0.00|2.00|100.00|5.00",
        "G1|G1_S2|2.00|2.00|0.00|Error",
        "H2 Joint List",
        "Station|pre-c. x|pre-c. y|pre-c z|Easting|Northing|Elevation",
        "[m]|[m]|[m]|[m]|[m]|[m]|[m]",
        "0.00|0.00|0.00|0.25|0.00|0.00|0.00",
        "2.00|0.00|0.00|0.00|2.00|0.00|0.00",
        "2.00|0.00|0.00|0.00|2.00|0.00|0.00",
        "H2 Report Points",
        "Point|Segment|Station|Easting|Northing|Elevation",
        "||[m]|[m]|[m]|[m]",
        "SR|G1_S1|0.00|0.00|3.00|-1.00",
        "PR|G1_S1|2.00|2.00|3.00|-1.00",
        "SR|G1_S2|2.00|2.00|3.00|-1.00",
        "PR|G1_S2|2.00|2.00|3.00|-1.00",
        "H2 Global Lines",
        "Point|Segment|Easting|Northing|Elevation",
        "||[m]|[m]|[m]",
        "L_1|G1_S1|1.00|2.00|3.00",
    };
    // connection points "PX" on the end faces (the start faces hold "SX")
    for (int s = 0; s < 2; ++s)
        for (int j = 0; j < 1; ++j)
            for (int face = 0; face < 2; ++face) {
                SubSegSketch3D& sub = f.bridge.m_bridgeSketch3D.m_segGroupSketches[0].m_segmentSketches[s].m_subSegs[j];
                // Both faces get the same position, so only the point name decides which faces
                // make a row: the SX points stay out of the expected table. The list must already
                // hold a point, since first() is used unchecked.
                sub.m_facePoints[face][1].first()->item.set(2, 1, 0);
            }
    EXPECT_EQ(f.report(allParts()), expected);

    // A table continued beside itself repeats the column that names its rows: the connection point, the segment
    // (its points share their names with every other segment's), the joint's station, the global item.
    AiReport report;
    // A second report is built because the text lines don't show the key column. The captions are
    // collected in table order, one per part.
    f.bridge.buildReport(&report, allParts());
    std::vector<std::string> keys;
    for (const AiReportItem& item : report.m_items)
        if (item.m_kind == AiReportItem_Table)
            keys.push_back(item.m_table.m_columns[item.m_table.m_keyColumn].m_caption.text());
    EXPECT_EQ(keys, (std::vector<std::string>{"XP Name", "Segment name", "Station", "Segment", "Point"}));
}

TEST(BridgeReport, IncompleteBridgeShowsInvalidParts) {
    ReportFixture f;
    f.bridge.m_buildState = BIBridgesBuildState_Geometry;
    // The connection list has its own wording for the invalid case. The global lines are switched
    // on too, yet an incomplete bridge writes neither their heading nor an invalid line.
    const std::vector<std::string> expected = {
        "H2 Connection List", "H2 invalid sketch3D", "H2 Segment List",  "H2 invalid",
        "H2 Joint List",      "H2 invalid",          "H2 Report Points", "H2 invalid",
    };
    EXPECT_EQ(f.report(allParts()), expected);

    TNProjSetting some = allParts();
    // A part that is switched off loses its heading as well as its invalid line, so four headings
    // remain of eight.
    some.m_bridgeReportParts[TNBridgeReportPart_ConnectList] = 0;
    some.m_bridgeReportParts[TNBridgeReportPart_JointList] = 0;
    const std::vector<std::string> two = {"H2 Segment List", "H2 invalid", "H2 Report Points", "H2 invalid"};
    EXPECT_EQ(f.report(some), two);

    // a complete bridge whose group entries no longer match its sketch
    f.bridge.m_buildState = BIBridgesBuildState_Complete;
    // Two entries now face one sketch group. The joint list is still off from above, so after the
    // next switches the connection list is the one part left.
    f.bridge.m_segGroupList.insertNew(-1);
    some.m_bridgeReportParts[TNBridgeReportPart_ConnectList] = 1;
    some.m_bridgeReportParts[TNBridgeReportPart_SegmentList] = 0;
    some.m_bridgeReportParts[TNBridgeReportPart_ReportPoints] = 0;
    some.m_bridgeReportParts[TNBridgeReportPart_GlobalItems] = 0;
    const std::vector<std::string> mismatch = {"H2 Connection List", "H2 invalid sketch3D"};
    EXPECT_EQ(f.report(some), mismatch);
}

TEST(BridgeReport, SegmentWithoutSubSegmentsAndDegreeUnits) {
    ReportFixture f;
    f.bridge.m_bridgeSketch3D.m_segGroupSketches[0].m_segmentSketches[1].resizeSubSegs(0);
    TNProjSetting settings = allParts();
    settings.m_angleUnit = TNAngleUnit_Degree;
    // Leaves the segment list and the joint list, whose lines the indices below count.
    for (int p : {TNBridgeReportPart_ConnectList, TNBridgeReportPart_ReportPoints, TNBridgeReportPart_GlobalItems})
        settings.m_bridgeReportParts[p] = 0;
    const std::vector<std::string> lines = f.report(settings);
    // Five lines for the segment list (heading, caption, units, two rows) and six for the joint
    // list, which has three rows. The assert stops the test before an index up to 10 could run
    // past the end.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[2], "||[m]|[m]|[degree]|[%]");
    // The error text fills the first cell and the rest stay empty, so the row keeps the six
    // columns of its table; the joint row below keeps seven.
    EXPECT_EQ(lines[4], "Internal Error: maxCrossSec < 1|||||");
    EXPECT_EQ(lines[9], "Internal Error: maxCrossSec < 1||||||");
    EXPECT_EQ(lines[10], "0.00|0.00|0.00|0.00|0.00|0.00|0.00") << "the last segment has no end face";

    // directions in radians are labelled so
    settings.m_angleUnit = TNAngleUnit_Radiant;
    EXPECT_EQ(f.report(settings)[2], "||[m]|[m]|[radiant]|[%]");
}

namespace {

// One group, three segments; report points per segment as given.
std::vector<std::string> positions(const std::vector<std::vector<const char*>>& points, const char* filter,
                                   int buildState = BIBridgesBuildState_Complete) {
    BIBridges bridge;
    tnsketch::build(bridge.m_bridgeSketch3D, tnsketch::chain({1, 1, 1}, 2));
    for (int s = 0; s < 3; ++s) {
        SegmentSketch3D& seg = bridge.m_bridgeSketch3D.m_segGroupSketches[0].m_segmentSketches[s];
        // Removes the report points that the sketch builder may have placed, so that the lines
        // show the given names alone.
        for (int j = 0; j < 2; ++j)
            for (int f = 0; f < 2; ++f)
                seg.m_subSegs[j].m_facePoints[f][2].clear();
        int i = 0;
        for (const char* name : points[s]) {
            // the first name on the last face, the next ones on earlier faces: the lines follow the faces
            const int j = i == 0 ? 1 : 0;
            // The first name goes to sub-segment 1, end face; the second to sub-segment 0, end
            // face; the third to sub-segment 0, start face. RA1, RB2, XA1 therefore come back as
            // XA1, RB2, RA1. A fourth name would share the face of the second.
            const int f = i == 0 ? 1 : i % 2;
            // The index serves as the x coordinate, so LinesAndHeader can tell the points apart: A
            // has x 0 and B has x 1.
            seg.m_subSegs[j].m_facePoints[f][2].append(AiNamedPoint3D(AiPoint3D(i, 0.5, -1), AIString(name)));
            ++i;
        }
    }
    bridge.m_buildState = buildState;
    AIStringList lines;
    bridge.reportPositions(&lines, AIString(filter));
    std::vector<std::string> out;
    for (AIStringListItem* line = lines.first(); line; line = line->next)
        out.push_back(line->text.text());
    return out;
}

// The point names of each line after the header.
std::vector<std::string> matchedNames(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    // Starts behind the header. When nothing matches, the header is the only line and the result
    // is empty.
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string names;
        size_t pos = 0;
        int field = 0;
        while (pos != std::string::npos) {
            const size_t next = lines[i].find('\t', pos);
            const std::string cell = lines[i].substr(pos, next == std::string::npos ? std::string::npos : next - pos);
            // Two leading cells name the group and the segment, then each point takes five: name,
            // station, x, y, z. The names are in cells 2, 7, 12 and so on.
            if (field >= 2 && (field - 2) % 5 == 0)
                names += (names.empty() ? "" : ",") + cell;
            pos = next == std::string::npos ? next : next + 1;
            ++field;
        }
        out.push_back(names);
    }
    return out;
}

} // namespace

TEST(BridgeReportPositions, FilterWithStars) {
    const std::vector<std::vector<const char*>> points = {{"RA1", "RB2", "XA1"}, {"RA12", "R1"}, {"Q"}};
    struct Case {
        const char* filter;
        std::vector<std::string> names;
    };
    // A blank filter lets every point through. Otherwise the whole name must match, so RA1 does
    // not find RA12. A star may stand for nothing, as R*1 finds R1, but the fixed pieces may not
    // overlap: RA1*1 does not find RA1, whose single 1 is already used. A segment without a match
    // gets no line at all.
    const std::vector<Case> cases = {
        {"", {"XA1,RB2,RA1", "R1,RA12", "Q"}},
        {"  ", {"XA1,RB2,RA1", "R1,RA12", "Q"}},
        {"*", {"XA1,RB2,RA1", "R1,RA12", "Q"}},
        {"RA1", {"RA1"}},
        {"*1", {"XA1,RA1", "R1"}},
        {"R*", {"RB2,RA1", "R1,RA12"}},
        {"R*A*2", {"RA12"}},
        {"*A*", {"XA1,RA1", "RA12"}},
        {"R*1", {"RA1", "R1"}},
        {"RA1*1", {}},
        {"Z*", {}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = positions(points, c.filter);
        EXPECT_EQ(matchedNames(lines), c.names) << "'" << c.filter << "'";
    }
}

TEST(BridgeReportPositions, LinesAndHeader) {
    const std::vector<std::string> lines = positions({{"A", "B"}, {"C"}, {}}, "");
    ASSERT_EQ(lines.size(), 3u);
    // The header repeats its five point columns as often as the fullest line needs, here twice for
    // S1.
    EXPECT_EQ(lines[0], "SegGroup\tSegName\tRpName\tstation\tx\ty\tz\tRpName\tstation\tx\ty\tz");
    // B sits on the end face of the first sub-segment (station 0.5), A on the end face of the second (1)
    EXPECT_EQ(lines[1], "G1\tS1\tB\t0.50000\t1.00000\t0.50000\t-1.00000\tA\t1.00000\t0.00000\t0.50000\t-1.00000");
    // S2 runs from station 1 to 2 and C is on its last face. The line ends after its one point and
    // isn't padded to the header's width; S3 has no points and so no line.
    EXPECT_EQ(lines[2], "G1\tS2\tC\t2.00000\t0.00000\t0.50000\t-1.00000");

    const std::vector<std::string> none = positions({{}, {}, {}}, "");
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0], "SegGroup\tSegName\tRpName\tstation\tx\ty\tz");

    const std::vector<std::string> invalid = positions({{"A"}, {}, {}}, "", BIBridgesBuildState_Geometry);
    ASSERT_EQ(invalid.size(), 1u);
    EXPECT_EQ(invalid[0], "Bridges is not valid!!");
}
