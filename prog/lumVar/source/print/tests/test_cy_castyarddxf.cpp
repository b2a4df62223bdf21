// The casting-yard DXF: the empty project's whole file, the entities per layer of the fixture project against the
// model, axis stations and their groups, a write that fails. Every file written here is read back by the ezdxf
// checker.
#include "dxf/tests/dxf_testout.h"
#include "model/cp_system3d.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_project_fixture.h"
#include "print/cy_castyarddxf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The model keeps a pointer to the history beside it. Declaring history first means it is
// destroyed after the model, so the pointer stays valid for the model's whole life. A copied
// Project would still point at the history of the one it was copied from.
struct Project {
    Project() { model.m_history = &history; }
    CYTestHistory history;
    CYCumulData model;
};

// LINE, CIRCLE and TEXT entities per layer.
typedef std::map<std::string, std::array<int, 3>> LayerCounts;

// Splits DXF text into its pairs of lines, group code and value. Blanks before a code are dropped
// so that " 10" and "10" compare alike, while values are kept as written. The text must consist of
// whole pairs with a newline after each value, because the loop resumes at the character behind
// it.
std::vector<std::pair<std::string, std::string>> pairsOf(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t at = 0;
    while (at < text.size()) {
        const size_t e1 = text.find('\n', at);
        const size_t e2 = text.find('\n', e1 + 1);
        std::string code = text.substr(at, e1 - at);
        code.erase(0, code.find_first_not_of(' '));
        pairs.emplace_back(code, text.substr(e1 + 1, e2 - e1 - 1));
        at = e2 + 1;
    }
    return pairs;
}

// An entity starts at a pair with code 0 and lasts until the next one. Within that span the first
// code 8 names its layer, which is where the entity is counted. Other kinds of record, such as
// SECTION or LAYER, are passed over.
LayerCounts countEntities(const std::string& text) {
    LayerCounts counts;
    const auto pairs = pairsOf(text);
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].first != "0")
            continue;
        // The result is the index into the LayerCounts array, so this order must match the one
        // used in expectedCounts: 0 LINE, 1 CIRCLE, 2 TEXT.
        const int kind = pairs[i].second == "LINE"     ? 0
                         : pairs[i].second == "CIRCLE" ? 1
                         : pairs[i].second == "TEXT"   ? 2
                                                       : -1;
        if (kind < 0)
            continue;
        for (size_t j = i + 1; j < pairs.size() && pairs[j].first != "0"; ++j)
            if (pairs[j].first == "8") {
                // A layer seen for the first time starts with three zeros, so layers without
                // entities never enter the map.
                ++counts[pairs[j].second][kind];
                break;
            }
    }
    return counts;
}

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    // The search resumes one character on, so overlapping matches count too. This matters for
    // patterns framed by newlines, where one match's last newline may be the next one's first.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// LINE entities needed for one segment's cross-sections. An open polyline of 5 points takes 4
// lines, and one with 0 or 1 points takes none. Each sub-segment adds its start outline, its end
// outline and two slab edges.
int outlineLines(const FinSegment& seg) {
    int n = 0;
    for (int i = 0; i < seg.countSub(); ++i) {
        for (const CYOutline* outline : {&seg.sub(i).m_outlineSt, &seg.sub(i).m_outlineEn})
            for (const CYPolyline& leg : *outline)
                n += leg.count() > 1 ? leg.count() - 1 : 0;
        n += 2; // slab edges
    }
    return n;
}

// What the drawing must hold, counted from the model: a mark is a CIRCLE and a LINE, a triad three LINEs.
LayerCounts expectedCounts(const CYCumulData& model) {
    LayerCounts c;
    // Index 0 counts the LINE and index 1 the CIRCLE of each mark.
    auto mark = [&c](const char* layer, int n) {
        c[layer][0] += n;
        c[layer][1] += n;
    };
    for (const CYStationMark& mark : model.m_stationMarks) {
        (void)mark;
        c["Station_Text"][2] += 1;
        c["Axis_Sys"][0] += 3;
    }
    for (const FinSegment* seg : model.m_castYard.m_segments) {
        int cps = 0, realCps = 0;
        for (int i = 0; i < seg->countSub(); ++i)
            for (const ControlPoint3D& cp : seg->sub(i).m_cps) {
                ++cps;
                // Points flagged as skipped have no measured position, so they are missing from
                // the as-cast layers only.
                realCps += cp.m_posRealSkipped ? 0 : 1;
            }
        // A global point gives one mark, while both kinds of line record give two each: 3 points,
        // 2 lines and 1 target line make 3 + 4 + 2 = 9.
        const int globs = seg->m_cpPosGlobPointAll.count() + 2 * seg->m_cpPosGlobLinesAll.count() +
                          2 * seg->m_cpPosTargLinesAll.count();
        int realGlobs = 0;
        for (const CpPosGlobPoint& p : seg->m_cpPosGlobPointAll)
            realGlobs += p.m_posRealSkipped ? 0 : 1;
        for (const CpPosGlobLines& l : seg->m_cpPosGlobLinesAll)
            realGlobs += l.m_posRealSkipped ? 0 : 2;
        for (const CpPosTargLines& l : seg->m_cpPosTargLinesAll)
            realGlobs += l.m_posRealSkipped ? 0 : 2;
        c["Casting_Curve_CS"][0] += outlineLines(*seg);
        c["Casting_Curve_CastingSys"][0] += 3;
        mark("Casting_Curve_CtrPoints", cps);
        mark("Casting_Curve_GlobPoints", globs);
        // The states add up: an as-cast segment is drawn on its casting curve and setting-out
        // layers as well. Setting out has no layer for global points, so none are counted here.
        if (seg->m_state >= FinSegState_SettingOut) {
            c["Setting_Out_CS"][0] += outlineLines(*seg);
            c["Setting_Out_CastingSys"][0] += 3;
            mark("Setting_Out_CtrPoints", cps);
        }
        if (seg->m_state >= FinSegState_AsCast) {
            c["As_Cast_CS"][0] += outlineLines(*seg);
            c["As_Cast_CastingSys"][0] += 3;
            // As cast uses the measured counts, where the two earlier stages use the full ones.
            mark("As_Cast_CtrPoints", realCps);
            mark("As_Cast_GlobPoints", realGlobs);
        }
        // Names are written once per segment and point, however many states the segment is drawn
        // in, and skipped points keep theirs.
        c["Segment_Name"][2] += 1;
        c["CtrPoints_Name"][2] += cps;
        c["GlobPoints_Name"][2] += globs;
    }
    // mark() with a count of 0 still creates an entry. countEntities never yields an all-zero
    // layer, so such entries must go before the two maps are compared for equality. erase()
    // returns the following iterator, which keeps the loop valid.
    for (auto it = c.begin(); it != c.end();)
        it = it->second == std::array<int, 3>{0, 0, 0} ? c.erase(it) : std::next(it);
    return c;
}

} // namespace

TEST(CastYardDxf, EmptyProjectIsACompleteFileWithUnitExtents) {
    Project p;
    const std::string path = dxfTestOutput("castyard_empty");
    ASSERT_TRUE(cyWriteCastYardDxf(p.model, path.c_str()));
    const std::string text = dxfReadFile(path);
    // The whole file is compared, so a changed blank or number format fails the test too. With
    // nothing to enclose the extents are 0 to 1, and the limits lie 0.1 outside them. The layer
    // table announces 18 entries: layer "1" and the 17 named below.
    std::string expected = "999\nDXF created from <lumVar>\n0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1006\n"
                           "9\n$INSBASE\n10\n0.0\n20\n0.0\n30\n0.0\n"
                           "9\n$EXTMIN\n10\n0.0\n20\n0.0\n9\n$EXTMAX\n10\n1.0\n20\n1.0\n"
                           "9\n$LINMIN\n10\n-0.1\n20\n-0.1\n9\n$LINMAX\n10\n1.1\n20\n1.1\n"
                           "0\nENDSEC\n0\nSECTION\n2\nTABLES\n"
                           "0\nTABLE\n2\nLTYPE\n70\n1\n0\nLTYPE\n2\nCONTINUOUS\n70\n64\n3\nSolid line\n72\n65\n73\n0\n"
                           "40\n0.000000\n0\nENDTAB\n0\nTABLE\n2\nLAYER\n70\n18\n"
                           "0\nLAYER\n2\n1\n70\n64\n62\n7\n6\nContinuous\n";
    const char* names[] = {"Casting_Curve_CS",
                           "Casting_Curve_CastingSys",
                           "Casting_Curve_CtrPoints",
                           "Casting_Curve_GlobPoints",
                           "Setting_Out_CS",
                           "Setting_Out_CastingSys",
                           "Setting_Out_CtrPoints",
                           "As_Cast_CS",
                           "As_Cast_CastingSys",
                           "As_Cast_CtrPoints",
                           "As_Cast_GlobPoints",
                           "Axis_Line",
                           "Axis_Sys",
                           "Segment_Name",
                           "CtrPoints_Name",
                           "GlobPoints_Name",
                           "Station_Text"};
    // Code 62 is the layer's colour number, which runs from 1 to 17 in the order of the names.
    // Reordering the list therefore changes colours as well.
    for (int i = 0; i < 17; ++i)
        expected +=
            std::string("0\nLAYER\n2\n") + names[i] + "\n70\n64\n62\n" + std::to_string(i + 1) + "\n6\nContinuous\n";
    expected += "0\nENDTAB\n0\nTABLE\n2\nSTYLE\n70\n0\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nENDSEC\n"
                "0\nSECTION\n2\nENTITIES\n  0\nENDSEC\n0\nEOF\n";
    EXPECT_EQ(text, expected);
}

TEST(CastYardDxf, LayerNamesByState) {
    struct Case {
        int state;
        const char *cs, *sys, *cps, *globs;
    };
    // The rows sit on the borders between the ranges: 0 alone, 1 to 4, and 5 upwards. Global
    // points have no setting-out layer, so their name there is "Undefined".
    const Case cases[] = {
        {0, "Casting_Curve_CS", "Casting_Curve_CastingSys", "Casting_Curve_CtrPoints", "Casting_Curve_GlobPoints"},
        {1, "Setting_Out_CS", "Setting_Out_CastingSys", "Setting_Out_CtrPoints", "Undefined"},
        {4, "Setting_Out_CS", "Setting_Out_CastingSys", "Setting_Out_CtrPoints", "Undefined"},
        {5, "As_Cast_CS", "As_Cast_CastingSys", "As_Cast_CtrPoints", "As_Cast_GlobPoints"},
        {6, "As_Cast_CS", "As_Cast_CastingSys", "As_Cast_CtrPoints", "As_Cast_GlobPoints"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_STREQ(dxfLayerCs(c.state), c.cs);
        EXPECT_STREQ(dxfLayerCastingSys(c.state), c.sys);
        EXPECT_STREQ(dxfLayerCtrPoints(c.state), c.cps);
        EXPECT_STREQ(dxfLayerGlobPoints(c.state), c.globs);
    }
}

// Segments in every state 0 to 6, one as-cast control point and one global point not measured.
TEST(CastYardDxf, FixtureEntitiesPerLayerFollowTheModel) {
    Project p;
    cyMakeFixtureProject(p.model);
    std::vector<int> states;
    bool skippedCp = false;
    for (FinSegment* seg : p.model.m_castYard.m_segments) {
        states.push_back(seg->m_state);
        // Marks just one point, in the first as-cast segment that has any. Without it the as-cast
        // counts would equal the full counts, and a writer that ignores the flag would pass.
        if (seg->m_state >= FinSegState_AsCast && !skippedCp && seg->countSub() > 0 && seg->sub(0).m_cps.count()) {
            seg->sub(0).m_cps.first()->item.m_posRealSkipped = 1;
            skippedCp = true;
        }
    }
    ASSERT_TRUE(skippedCp);
    // Guards the fixture itself: each state-dependent branch of expectedCounts is exercised only
    // while all seven states occur.
    for (int s = 0; s <= 6; ++s)
        EXPECT_NE(std::find(states.begin(), states.end(), s), states.end()) << "no segment in state " << s;

    const std::string path = dxfTestOutput("castyard_fixture");
    ASSERT_TRUE(cyWriteCastYardDxf(p.model, path.c_str()));
    const std::string text = dxfReadFile(path);
    EXPECT_EQ(countEntities(text), expectedCounts(p.model));
    // No entity may land on the placeholder layer that dxfLayerGlobPoints returns for the
    // setting-out states.
    EXPECT_EQ(countOf(text, "\nUndefined\n"), 0);
    EXPECT_EQ(countOf(text, "\n5\n72\n"), 0); // no repeated LINE handle
    // Each TEXT carries height 0.5 (code 40) directly before its string (code 1), so the two
    // counts agree.
    EXPECT_EQ(countOf(text, "\n40\n0.5\n1\n"), countOf(text, "\nTEXT\n"));
    const FinSegment* first = p.model.m_castYard.m_segments.first()->item;
    AIString name;
    // The newlines at both ends make the match cover a whole value, not part of a longer label.
    name.appendFormat("\n1\nSeg%d:%s\n", first->m_segIndex, first->m_name.text());
    EXPECT_NE(text.find(name.text()), std::string::npos);
}

TEST(CastYardDxf, SegmentsWithoutOutlinesKeepOrderedUnitExtents) {
    Project p;
    p.model.m_castYard.m_segments.append(new FinSegment(3.0, 1, 0));
    AiPoint3D lo, hi;
    // A segment without outline points gives the bounds nothing to grow from; they must fall back
    // to 0 and 1 and not come out reversed.
    dxfProjectBounds(p.model.m_castYard.m_segments, lo, hi);
    EXPECT_EQ(lo.x, 0.0);
    EXPECT_EQ(hi.x, 1.0);
    const std::string path = dxfTestOutput("castyard_no_outlines");
    ASSERT_TRUE(cyWriteCastYardDxf(p.model, path.c_str()));
    // The same fallback has to reach the header of the written file.
    EXPECT_NE(dxfReadFile(path).find("$EXTMIN\n10\n0.0\n20\n0.0\n9\n$EXTMAX\n10\n1.0\n20\n1.0\n"), std::string::npos);
}

TEST(CastYardDxf, AxisStationsJoinWithinAGroupOnly) {
    Project p;
    // The last mark returns to group 1 after group 2, which shows that only neighbours are joined,
    // not all stations sharing a group. The first station has a fourth decimal to show the
    // rounding of 12.3456 to 12.346.
    const struct {
        double station;
        int group;
        double x;
    } marks[] = {{12.3456, 1, 0.0}, {15.0, 1, 3.0}, {18.0, 2, 6.0}, {21.0, 2, 9.0}, {24.0, 1, 12.0}};
    for (const auto& m : marks) {
        CYStationMark* mark = p.model.m_stationMarks.appendNew();
        mark->m_station = m.station;
        mark->m_group = m.group;
        mark->m_pos = AiPoint3D(m.x, 0.0, 0.0);
    }
    const std::string path = dxfTestOutput("castyard_stations");
    ASSERT_TRUE(cyWriteCastYardDxf(p.model, path.c_str()));
    const std::string text = dxfReadFile(path);
    // Not const, because looking a layer up with [] inserts it when it is missing.
    LayerCounts counts = countEntities(text);
    EXPECT_EQ(counts["Axis_Line"][0], 2); // 1-1 and 2-2; not across 1-2 or 2-1
    // Five stations with three axis lines each.
    EXPECT_EQ(counts["Axis_Sys"][0], 15);
    EXPECT_EQ(counts["Station_Text"][2], 5);
    EXPECT_NE(text.find("\n1\n12.346\n"), std::string::npos);
    // the first triad: X out of the origin, Y and Z into it
    EXPECT_NE(text.find("Axis_Sys\n 10\n0.00000000\n 20\n0.00000000\n 30\n0.00000000\n 11\n1.00000000\n"),
              std::string::npos);
}

TEST(CastYardDxf, FailedWriteReportsFalseAndKeepsThePreviousFile) {
    Project p;
    // The folder does not exist, so the write fails before any file is made.
    EXPECT_FALSE(cyWriteCastYardDxf(p.model, "/nonexistent-folder/yard.dxf"));
    // mkdtemp writes the generated name over the X characters, so this must be a writable array
    // and not a pointer to a literal.
    char dir[] = "/tmp/castyarddxfXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/yard.dxf";
    {
        FILE* fp = fopen(path.c_str(), "w");
        fputs("old", fp);
        fclose(fp);
    }
    chmod(dir, 0555); // no temporary file can be made beside it
    // Root may write regardless of the folder's mode, so the failure cannot be provoked when the
    // tests run as root.
    if (geteuid() != 0) {
        EXPECT_FALSE(cyWriteCastYardDxf(p.model, path.c_str()));
        // The old content must survive unchanged, neither emptied nor half overwritten.
        EXPECT_EQ(dxfReadFile(path), "old");
    }
    // Write permission has to come back first, since removing a file changes its folder.
    chmod(dir, 0755);
    unlink(path.c_str());
    rmdir(dir);
}
