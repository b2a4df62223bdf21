/*
 * Checks how a bridge's casting sequences are grouped into export components, and how those
 * components are written as XML and as a file. The first test builds bare bridges in memory and
 * looks at the grouping alone; the writer tests export a fixture or sample project and read the
 * result back. One mode argument runs through the counting, writing and saving calls alike: 0
 * takes complete components only, 1 takes incomplete ones too. The file tests work in a temporary
 * folder of their own, and the golden ones compare the saved bytes with stored copies.
 */
#include "ai_container.h"
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/cy_cumuldata.h"
#include "model/cy_export.h"
#include "model/cy_lvbfile.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_export_fixture.h"
#include "model/tests/cy_project_fixture.h"
#include "model/tests/cy_transfer_fixture.h"
#include "vt_progress_stop.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- component forming ------------------------------------------------------------------------------------------

// A bridge "B" of n positions; a position listed in missing has no segment, one in uncast stays on the casting
// curve, every other one is cast. The segments live as long as the bridge.
struct TestBridge {
    // Positions count from 0 but segment indexes from 1, so position 3 holds the segment with
    // index 4. Tests that set neighbour indexes depend on this offset.
    TestBridge(int n, std::initializer_list<int> missing = {}, std::initializer_list<int> uncast = {}) {
        bridge.m_name = "B";
        for (int i = 0; i < n; ++i) {
            // The entry is made before the missing check, so a gap keeps its place and the
            // segments after it do not slip down one position.
            BridgeSegInfo* info = bridge.m_segInfos.appendNew();
            bool skip = false;
            for (int m : missing)
                skip = skip || m == i;
            if (skip)
                continue;
            FinSegment* seg = new FinSegment(3.0, 1, i + 1);
            // The list owns the segment and the bridge entry merely points to it, which is why
            // both are held in this struct.
            segments.append(seg);
            seg->m_state = FinSegState_AsCast;
            for (int u : uncast)
                if (u == i)
                    seg->m_state = FinSegState_CastingCurve;
            info->m_finSegment = seg;
        }
    }
    // The positions stay in the order given, which is the casting order. It matters: {6, 5, 4}
    // forms the range 4..6 anchored at 6, while {4, 5, 6} would start from the other end.
    void add(int kind, const char* name, std::initializer_list<int> positions) {
        CastSeqInfo* seq = bridge.m_castSeqs[kind].appendNew();
        seq->m_name = name;
        for (int p : positions)
            seq->m_indexList.append(p);
    }
    FinSegment* at(int pos) { return bridge.finSegmentAt(pos); }

    BridgeInfo bridge;
    FinSegmentList segments;
};

// A component as plain values, so that a whole list can be compared in one EXPECT_EQ. The range
// first..last runs upwards whatever the casting direction was, and the anchor may lie outside it.
struct Formed {
    std::string name;
    int first, last, anchor;
    bool complete, absorbed;
    bool operator==(const Formed& o) const {
        return name == o.name && first == o.first && last == o.last && anchor == o.anchor && complete == o.complete &&
               absorbed == o.absorbed;
    }
};

// Lets a failed comparison print its components: the range 3..5 of "B - S", complete and anchored
// at 3, comes out as {B - S 3..5 @3 c}.
std::ostream& operator<<(std::ostream& out, const Formed& f) {
    return out << "{" << f.name << " " << f.first << ".." << f.last << " @" << f.anchor << (f.complete ? " c" : "")
               << (f.absorbed ? " a" : "") << "}";
}

// Keeps the order in which the components were formed, since the expected lists below check that
// order as well.
std::vector<Formed> form(const BridgeInfo& bridge) {
    ExportComponentList list;
    cyFormExportComponents(bridge, list);
    std::vector<Formed> out;
    for (const ExportComponent& c : list)
        out.push_back({c.m_name.text(), c.m_first, c.m_last, c.m_anchor, c.m_complete != 0, c.m_absorbed != 0});
    return out;
}

TEST(ExportComponents, FormedFromPreparationAndCastableSequences) {
    {
        SCOPED_TRACE("a jump of two or more starts a component anchored at the position before it");
        TestBridge b(10);
        b.add(CastSeqKind_LLPrep, "S", {3, 4, 5, 8, 9});
        // From 5 to 8 is a jump of three, so 8 and 9 form a second component with the suffix _1.
        // Its anchor is 5, the last position before the jump, although 5 belongs to the first
        // component.
        EXPECT_EQ(form(b.bridge),
                  (std::vector<Formed>{{"B - S", 3, 5, 3, true, false}, {"B - S_1", 8, 9, 5, true, false}}));
    }
    {
        SCOPED_TRACE("a sequence running downwards is one component");
        TestBridge b(10);
        b.add(CastSeqKind_LLPrep, "S", {9, 8, 7});
        // Steps of minus one do not split the sequence. The range is turned to 7..9, but the
        // anchor stays at 9, where casting began.
        EXPECT_EQ(form(b.bridge), (std::vector<Formed>{{"B - S", 7, 9, 9, true, false}}));
    }
    {
        SCOPED_TRACE("sequences sharing an end merge");
        TestBridge b(10);
        b.add(CastSeqKind_LLPrep, "A", {1, 2, 3});
        b.add(CastSeqKind_LLPrep, "C", {3, 4, 5});
        // Position 3 ends A and starts C. The merged component keeps A's anchor, lists both names
        // and covers 1..5.
        EXPECT_EQ(form(b.bridge), (std::vector<Formed>{{"B - A, C", 1, 5, 1, true, false}}));
    }
    {
        SCOPED_TRACE("a castable sequence at an anchor extends that component; any other is a component of its own");
        TestBridge b(10, {}, {7});
        b.add(CastSeqKind_LLPrep, "P", {2, 3});
        b.add(CastSeqKind_Def, "D", {2, 1, 0});
        b.add(CastSeqKind_Def, "E", {6, 7});
        // D starts at 2, the anchor of P, so the two become 0..3 still anchored at 2. E touches no
        // anchor and stands alone, and as position 7 is not cast yet it is incomplete.
        EXPECT_EQ(form(b.bridge),
                  (std::vector<Formed>{{"B - P, D", 0, 3, 2, true, false}, {"B - E", 6, 7, 6, false, false}}));
    }
    {
        SCOPED_TRACE("a both-match segment takes in its complete neighbours");
        TestBridge b(7);
        b.add(CastSeqKind_Def, "Up", {0, 1, 2});
        b.add(CastSeqKind_Def, "Down", {6, 5, 4});
        b.add(CastSeqKind_Def, "Both", {3});
        // Neighbours are given by segment index, not by position: indexes 3 and 5 are the segments
        // at positions 2 and 4, on either side of the both-match one.
        b.at(3)->m_preNeighIndex = 3;
        b.at(3)->m_postNeighIndex = 5;
        // The two sides stay in the list but turn absorbed and lose their complete mark, although
        // all their segments are cast. The joined component spans 0..6, is anchored at the
        // both-match position 3 and names its parts from low to high.
        EXPECT_EQ(form(b.bridge), (std::vector<Formed>{{"B - Up", 0, 2, 0, false, true},
                                                       {"B - Down", 4, 6, 6, false, true},
                                                       {"B - Up, B - Both, B - Down", 0, 6, 3, true, false}}));
    }
    {
        SCOPED_TRACE("complete components meeting at a long-line segment join, the absorbed one's name first");
        TestBridge b(6);
        b.add(CastSeqKind_Def, "A", {0, 1, 2});
        b.add(CastSeqKind_Def, "L", {3, 4, 5});
        // The long-line mark on the first segment of L is what lets L join A, which ends just
        // before it at position 2.
        b.at(3)->m_longLinePrep = 1;
        // The joined component stands in A's place with A's anchor 0, while L stays behind as
        // absorbed, with its own range and anchor.
        EXPECT_EQ(form(b.bridge),
                  (std::vector<Formed>{{"B - L, B - A", 0, 5, 0, true, false}, {"B - L", 3, 5, 3, false, true}}));
    }
}

// ---- the export over a project ----------------------------------------------------------------------------------

// The export fixture's both-match project, owned here.
struct BothMatchProject {
    explicit BothMatchProject(std::initializer_list<const char*> bridges,
                              const std::function<void(AIXmlDomTag*, int)>& decorate = nullptr) {
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor. A failure here is reported, and the test then goes on.
        EXPECT_TRUE(cyMakeBothMatchProject(model, bridges, decorate));
    }
    CYCumulData model;
};

AiPoint3D xyz(const AIXmlDomTag* tag) {
    AiPoint3D p;
    tag->getAttribute(p.x, "x");
    tag->getAttribute(p.y, "y");
    tag->getAttribute(p.z, "z");
    return p;
}

// Collects the child tags of that name in document order by handing the last hit back to the
// search. A null parent gives an empty list, so a missing tag shows up as a wrong count and not as
// a crash. The tags still belong to the tree.
std::vector<AIXmlDomTag*> children(const AIXmlDomTag* parent, const char* name) {
    std::vector<AIXmlDomTag*> out;
    for (AIXmlDomTag* t = parent ? parent->findChildTag(name, nullptr) : nullptr; t; t = parent->findChildTag(name, t))
        out.push_back(t);
    return out;
}

// The tolerance holds for each coordinate on its own, not for the distance between the points.
void expectNear(const AiPoint3D& a, const AiPoint3D& b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(ExportWriter, PointsAsCastAndMovedAfterTheBothMatchSegment) {
    BothMatchProject p({"B", "C"});
    AIXmlDomTag document;
    AIXmlDomTag* root = document.addChildTag(kCyExportRoot, nullptr);
    AIString error;
    ASSERT_TRUE(cyWriteExportToHastRove(p.model, root, 0, &error)) << error.text();
    EXPECT_TRUE(error.isEmpty());
    // The count is of components, not of segments: each of the two bridges has seven segments but
    // forms one both-match component.
    EXPECT_EQ(cyCountExportSegments(p.model, 0), 2);
    const std::vector<AIXmlDomTag*> components = children(root, "Bridge");
    ASSERT_EQ(components.size(), 2u);
    int b = 0;
    for (const BridgeInfo& bridge : p.model.m_bridges) {
        SCOPED_TRACE(bridge.m_name.text());
        EXPECT_STREQ(components[b]->getAttribute("Name"),
                     (std::string(bridge.m_name.text()) + " - G: Up, " + bridge.m_name.text() + " - G: Both, " +
                      bridge.m_name.text() + " - G: Down")
                         .c_str());
        // The index moves on here, after the name check above has used it, so both lines look at
        // the same component.
        const std::vector<AIXmlDomTag*> segs = children(components[b++], "Segment");
        ASSERT_EQ(segs.size(), 7u);
        const FinSegment* both = bridge.finSegmentAt(3);
        for (int pos = 0; pos < 7; ++pos) {
            const FinSegment* seg = bridge.finSegmentAt(pos);
            EXPECT_STREQ(segs[pos]->getAttribute("Name"), seg->m_name.text());
            EXPECT_STREQ(segs[pos]->getAttribute("PrelimState"), "0");
            const std::vector<AIXmlDomTag*> cps = children(segs[pos]->findChildTag("CpPoints", nullptr), "CpPoint");
            // The points are written sub-segment by sub-segment in list order, and the expected
            // list is built in the same order so that the two can be compared index by index.
            std::vector<AiPoint3D> expected;
            for (int i = 0; i < seg->countSub(); ++i)
                for (const ControlPoint3D& cp : seg->sub(i).m_cps) {
                    // The real positions are local to the segment's as-cast system, so this gives
                    // where the point was cast in the yard.
                    AiPoint3D g = cpLocalToGlobal(cp.m_posReal, seg->m_sysCastAC);
                    // The point is expressed in the end joint system as set out and then placed by
                    // the same coordinates in the one as cast. Shift and rotation between the two
                    // systems thus carry over to positions 4 to 6, while 0 to 3 stay where they
                    // were cast.
                    if (pos > 3) // moved by where the both-match end joint was cast against its setting out
                        g = cpLocalToGlobal(cpGlobalToLocal(g, both->m_sysSOEnd), both->m_sysACEnd);
                    expected.push_back(g);
                }
            // Fatal on a mismatch, as the loop below indexes both lists with one counter.
            ASSERT_EQ(cps.size(), expected.size());
            for (size_t i = 0; i < cps.size(); ++i)
                expectNear(xyz(cps[i]), expected[i], 1e-6);
        }
        // The segment after the both-match one has really moved: its start joint lies on the cast end joint.
        const AIXmlDomTag* sysStart = segs[4]->findChildTag("SysStart", nullptr);
        expectNear(xyz(sysStart->findChildTag("Pos", nullptr)), both->m_sysACEnd.origin, 1e-6);
    }
}

TEST(ExportWriter, MissingSegmentIsSkippedAndNamedTheRestWritten) {
    BothMatchProject p({"B"});
    BridgeInfo& bridge = p.model.m_bridges.first()->item;
    bridge.segInfoAt(1)->m_finSegment = nullptr; // the segment stays owned by the model
    // Without position 1 the Up side is incomplete, so mode 0 counts just the both-match component
    // with Down, and mode 1 adds Up to make two.
    EXPECT_EQ(cyCountExportSegments(p.model, 0), 1) << "the Down side and the both-match one stay complete";
    EXPECT_EQ(cyCountExportSegments(p.model, 1), 2);
    AIXmlDomTag document;
    AIXmlDomTag* root = document.addChildTag(kCyExportRoot, nullptr);
    AIString error;
    // The result is false because a segment was left out, yet the tree has been filled as far as
    // possible; the checks below read it.
    EXPECT_FALSE(cyWriteExportToHastRove(p.model, root, 1, &error));
    EXPECT_STREQ(
        error.text(),
        "Bridge 'B', component 'B - G: Up': no segment at position 1; choose the casting sequence 'B: G: Up' first\n");
    const std::vector<AIXmlDomTag*> components = children(root, "Bridge");
    ASSERT_EQ(components.size(), 2u);
    // Up covers three positions, of which two still have a segment. The both-match segment and the
    // three of Down make four.
    EXPECT_EQ(children(components[0], "Segment").size(), 2u);
    EXPECT_EQ(children(components[1], "Segment").size(), 4u);
    EXPECT_STREQ(components[1]->getAttribute("Name"), "B - G: Both, B - G: Down");
}

// A bridge whose casting sequences were not chosen has no segment: its components are neither counted nor
// written, in either mode, and the export of the other bridge goes through.
TEST(ExportWriter, ComponentsWithoutAnySegmentAreLeftOut) {
    BothMatchProject one({"B"});
    BothMatchProject two({"B", "C"});
    // Only bridge C is emptied, so what remains to export should match the project that has bridge
    // B alone.
    for (BridgeSegInfo& info : two.model.m_bridges.last()->item.m_segInfos)
        info.m_finSegment = nullptr; // the segments stay owned by the model
    for (unsigned char all : {0, 1}) {
        SCOPED_TRACE(all);
        EXPECT_EQ(cyCountExportSegments(two.model, all), cyCountExportSegments(one.model, all));
        AIXmlDomTag document;
        AIXmlDomTag* root = document.addChildTag(kCyExportRoot, nullptr);
        AIString error;
        EXPECT_TRUE(cyWriteExportToHastRove(two.model, root, all, &error)) << error.text();
        EXPECT_TRUE(error.isEmpty());
        for (const AIXmlDomTag* component : children(root, "Bridge"))
            EXPECT_EQ(std::string(component->getAttribute("Name")).rfind("B - ", 0), 0u);
    }
}

// A truncated export would pass for a whole one on site: nothing is written, the previous file stays, and the
// reason names the position.
TEST(ExportWriter, TruncatedExportWritesNoFile) {
    BothMatchProject p({"B"});
    // mkdtemp replaces the six X in place, so the pattern has to be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/cyexportXXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string path = dir + "/site.hrbt";
    AIString error;
    // A full export first, so that there is a previous file for the failing one to leave alone.
    ASSERT_TRUE(cySaveAssemblyControlFile(p.model, path.c_str(), 1, error)) << error.text();
    auto bytes = [&path] { return vtTest::fileBytes(path); };
    const std::string before = bytes();
    p.model.m_bridges.first()->item.segInfoAt(1)->m_finSegment = nullptr; // the segment stays owned by the model
    // Writing to a tree keeps the remaining segments and reports the gap, whereas saving to a file
    // refuses altogether, with the same text.
    EXPECT_FALSE(cySaveAssemblyControlFile(p.model, path.c_str(), 1, error));
    EXPECT_STREQ(
        error.text(),
        "Bridge 'B', component 'B - G: Up': no segment at position 1; choose the casting sequence 'B: G: Up' first\n");
    EXPECT_EQ(bytes(), before);
    std::system(("rm -rf '" + dir + "'").c_str());
}

// Cancelled at a step or part way through the segments, the export makes no file (no temporary left) and an
// existing one keeps its bytes; not cancelled, the steps come in order and the file is the one written without.
TEST(ExportWriter, CancelledExportLeavesTheFileAsItWas) {
    BothMatchProject p({"B", "C"});
    char pattern[] = "/tmp/cyexportXXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string path = dir + "/site.hrbt";
    const std::string fresh = dir + "/fresh.hrbt";
    AIString error;
    // The reference is written without a progress object. It is removed once its bytes are read,
    // because the folder listing in the loop must show site.hrbt alone.
    ASSERT_TRUE(cySaveAssemblyControlFile(p.model, fresh.c_str(), 1, error)) << error.text();
    const std::string whole = vtTest::fileBytes(fresh);
    std::filesystem::remove(fresh);
    std::ofstream(path) << "previous export";
    struct Case {
        const char* step;
        int advances; // 0: at the step itself
    };
    // Each step is stopped at its start and again after some advances. The counts must be reached
    // before the step ends, which the cancelled() check confirms; otherwise the case would test
    // nothing.
    for (const Case& c : {Case{"Writing the segments", 0}, Case{"Writing the segments", 1},
                          Case{"Writing the segments", 9}, Case{"Writing the file", 0}, Case{"Writing the file", 2}}) {
        vtTest::StopAt stop(c.step, c.advances);
        AIString cancelled;
        EXPECT_FALSE(cySaveAssemblyControlFile(p.model, path.c_str(), 1, cancelled, nullptr, &stop))
            << c.step << " " << c.advances;
        EXPECT_TRUE(stop.cancelled()) << c.step << " " << c.advances << ": the export ended before it was stopped";
        // A cancelled save returns false just as a failed one does, and the empty error text is
        // what tells them apart.
        EXPECT_TRUE(cancelled.isEmpty()) << cancelled.text();
        EXPECT_EQ(vtTest::fileBytes(path), "previous export");
        // A leftover temporary file would show up here as a second name.
        EXPECT_EQ(vtTest::folderNames(dir), std::vector<std::string>{"site.hrbt"}) << c.step << " " << c.advances;
    }
    vtTest::StopAt never("", -1);
    ASSERT_TRUE(cySaveAssemblyControlFile(p.model, path.c_str(), 1, error, nullptr, &never)) << error.text();
    EXPECT_EQ(never.steps, (std::vector<std::string>{"Writing the segments", "Writing the file"}));
    // Compared inside EXPECT_TRUE so that a difference does not print two whole files into the
    // test output.
    EXPECT_TRUE(vtTest::fileBytes(path) == whole);
    std::filesystem::remove_all(dir);
}

TEST(ExportWriter, AbsorbedComponentsWrittenOnceAndUncastOnesOnlyInAllMode) {
    BothMatchProject p({"B"});
    BridgeInfo& bridge = p.model.m_bridges.first()->item;
    AIXmlDomTag document;
    AIXmlDomTag* root = document.addChildTag(kCyExportRoot, nullptr);
    EXPECT_TRUE(cyWriteExportToHastRove(p.model, root, 1));
    EXPECT_EQ(children(root, "Bridge").size(), 1u) << "Up and Down live inside the both-match component";
    EXPECT_EQ(cyCountExportSegments(p.model, 1), 1);

    // Down covers 4..6, so leaving 5 and 6 uncast makes it incomplete, and the both-match
    // component can no longer take it in.
    bridge.finSegmentAt(5)->m_state = FinSegState_CastingCurve;
    bridge.finSegmentAt(6)->m_state = FinSegState_SettingOut;
    // Mode 0 still finds Up joined with the both-match segment; mode 1 adds Down as a component of
    // its own.
    EXPECT_EQ(cyCountExportSegments(p.model, 0), 1);
    EXPECT_EQ(cyCountExportSegments(p.model, 1), 2);
    AIXmlDomTag again;
    root = again.addChildTag(kCyExportRoot, nullptr);
    EXPECT_TRUE(cyWriteExportToHastRove(p.model, root, 1));
    const std::vector<AIXmlDomTag*> components = children(root, "Bridge");
    ASSERT_EQ(components.size(), 2u);
    EXPECT_STREQ(components[0]->getAttribute("Name"), "B - G: Down") << "no longer taken in by the both-match one";
    const std::vector<AIXmlDomTag*> down = children(components[0], "Segment");
    ASSERT_EQ(down.size(), 3u);
    // The segments are written by rising position, so index 0 is position 4, which is still cast
    // and keeps its hints.
    for (int i : {1, 2}) { // positions 5 and 6: provisional, without hints
        EXPECT_STREQ(down[i]->getAttribute("PrelimState"), "1");
        EXPECT_EQ(down[i]->findChildTag("TopoHintStart", nullptr), nullptr);
        EXPECT_NE(down[i]->findChildTag("CpPoints", nullptr), nullptr);
    }
    EXPECT_NE(down[0]->findChildTag("TopoHintStart", nullptr), nullptr);

    AIXmlDomTag completedOnly;
    root = completedOnly.addChildTag(kCyExportRoot, nullptr);
    EXPECT_TRUE(cyWriteExportToHastRove(p.model, root, 0));
    EXPECT_EQ(children(root, "Bridge").size(), 1u);
    // Without a parent tag there is nowhere to write, and the call reports failure.
    EXPECT_FALSE(cyWriteExportToHastRove(p.model, nullptr, 0));
}

// Without VT_TESTDATA the path is relative to the working directory, so the tests must then be
// started from the folder that holds testdata.
std::string testdataPath(const std::string& name) {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/" + name;
}

// The export of all components written as a file, byte for byte the golden copy of that name under
// testdata/assembly; VT_WRITE_GOLDEN=1 writes the copy anew after an intended change. The golden copy's path.
std::string expectExportIsGolden(const CYCumulData& model, const char* name) {
    // The indent changes the bytes being compared and outlives this call, so it is set before
    // saving and put at 4 again straight after, before any later test writes XML.
    setAIXmlWriteIndent(1, 0);
    char pattern[] = "/tmp/cyexportXXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string path = dir + "/" + name;
    AIString error;
    EXPECT_TRUE(cySaveAssemblyControlFile(model, path.c_str(), 1, error)) << error.text();
    setAIXmlWriteIndent(4, 0);
    const std::string golden = testdataPath(std::string("assembly/") + name);
    // The stream is a temporary that closes at the end of the statement, so the comparison below
    // already reads the new copy and passes in this mode.
    if (std::getenv("VT_WRITE_GOLDEN"))
        std::ofstream(golden, std::ios::binary) << vtTest::fileBytes(path);
    EXPECT_TRUE(vtTest::fileBytes(path) == vtTest::fileBytes(golden)) << "the export differs from " << golden;
    std::system(("rm -rf '" + dir + "'").c_str());
    return golden;
}

// hastRove reads this file: two bridges, the second with an incomplete component (a segment set out but not cast
// and one still on its casting curve), hints, precamber, global points and lines and a target line, the later
// segments moved by a both-match segment.
TEST(ExportWriter, GoldenAssemblyControlFile) {
    CYCumulData model;
    ASSERT_TRUE(cyMakeGoldenExportProject(model));
    // All three components count in mode 1; mode 0 drops the incomplete one of the second bridge.
    EXPECT_EQ(cyCountExportSegments(model, 1), 3);
    EXPECT_EQ(cyCountExportSegments(model, 0), 2);
    const std::string golden = expectExportIsGolden(model, "golden.hrbt");
    AIStringList lines;
    // Opens the stored copy with the container tag and key of the export; an empty result text
    // means that it could be read.
    EXPECT_TRUE(aiOpenContFromFile(&lines, golden.c_str(), kCyExportContainerTag, kCyExportKey).isEmpty());
}

// hastRove's run sample is made of this file: lumVar's sample project with every segment cast as set out, all
// components. Its cross sections give each segment control points off one line, so that an as-built survey fits.
TEST(ExportWriter, SampleAssemblyControlFile) {
    CYCumulData model;
    AIString message;
    // Any result except NotRead will do, so a file that is read with remarks passes too.
    ASSERT_NE(cyOpenProjectFile(model, testdataPath("lumvar/sample.lvb").c_str(), message), CYFileRead_NotRead)
        << message.text();
    int cast = 0;
    for (FinSegment* seg : model.m_castYard.m_segments) {
        // Every segment has to reach at least the as-cast state, or its component would be written
        // as provisional and the sample would differ.
        cyCastAsSetOut(*seg);
        EXPECT_GE(seg->m_state, FinSegState_AsCast) << seg->m_baseName.text();
        ++cast;
    }
    // Guards against a sample that loads without segments, for which the loop would pass without
    // checking anything.
    EXPECT_EQ(cast, 8);
    expectExportIsGolden(model, "small-bridge.hrbt");
}

} // namespace
