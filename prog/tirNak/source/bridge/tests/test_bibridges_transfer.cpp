// The transfer writers on bridge sketches filled by hand: which groups, sequences and segments the casting-yard
// content writes and in which order, positions in each segment's start system, the in-situ runs, and the
// document root with its tendons, selections and refusals.
#include "ai_container.h"
#include "ai_stringlist.h"
#include "ai_xmlwrite.h"
#include "bridge/bisegments.h"
#include "bridge/tests/tn_transfertest.h"
#include "model/baseitem_material.h"
#include "model/baseitem_tendonprop.h"
#include "model/baseitem_transfer.h"
#include "model/bitransfer.h"
#include "model/tests/tn_itemtest.h"
#include "model/tests/tn_logcapture.h"
#include "model/tests/tn_xmltest.h"
#include "vt_progress_stop.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace tntrans;

namespace {

// A face system with orthonormal directions read back from the document.
AiSys3D readSystem(const AIXmlDomTag* tag) {
    AiSys3D sys;
    sys.m_origin = xyz(kid(tag, "Pos"));
    // The document stores the Y and Z directions but no X, which has to be derived from them. They
    // were rounded to six decimals, so they are made orthonormal again before they are used for
    // converting points.
    sys.setDirYZ(xyz(kid(tag, "DirY")), xyz(kid(tag, "DirZ")));
    sys.orthonormalizeByZ();
    return sys;
}

// Six decimals on coordinates up to some hundred metres, and on unit directions scaled by up to 15 m.
const double kTol = 2e-5;

void expectNear(const AiPoint3D& a, const AiPoint3D& b, const std::string& what) {
    // Three separate non-fatal checks, so a failure shows each coordinate that is off and the test
    // goes on to the next point.
    EXPECT_NEAR(a.x, b.x, kTol) << what;
    EXPECT_NEAR(a.y, b.y, kTol) << what;
    EXPECT_NEAR(a.z, b.z, kTol) << what;
}

// One line per group of the written "Bridge": "G1(2) A:0,1 M!:2 | 0* 1* 2* 3" - the CountCastingSeq, the
// sequences with their indices ("!" for IsMatchBoth), then the segments ("*" with content).
std::string summary(const AIXmlDomTag* bridge) {
    std::string out;
    for (const AIXmlDomTag* group : kids(bridge, "Group")) {
        out += at(group, "Name") + "(" + at(group, "CountCastingSeq") + ")";
        for (const AIXmlDomTag* seq : kids(group, "CastingSequence")) {
            // A sequence without the IsMatchBoth attribute yields a text other than "1" here, so
            // an absent attribute and a zero both print no mark.
            out += " " + at(seq, "Name") + (at(seq, "IsMatchBoth") == "1" ? "!" : "") + ":";
            std::string sep;
            for (const AIXmlDomTag* s : kids(seq, "Segment")) {
                out += sep + at(s, "Index");
                sep = ",";
            }
        }
        out += " |";
        int j = 0;
        // The number is the position in the document, not something read from it. Content is
        // recognised by CountSub, which a segment written without content lacks.
        for (const AIXmlDomTag* s : kids(group, "Segment"))
            out += " " + std::to_string(j++) + (at(s, "CountSub") != "<absent>" ? "*" : "");
        out += "; ";
    }
    return out;
}

// B1: G1 of five segments (the middle one cast against neither bulkhead), sequences A {0,1}, M {2}, C {3,4};
// G2 of two segments with D {0,1}.
struct TwoGroups {
    TwoGroups() {
        bridge.m_considerPreCamber = 1;
        BridgesSegGroupItem* g1 = addGroup(bridge, "G1", 5, 0.0, "SegA");
        addSeq(g1, "A", {0, 1});
        addSeq(g1, "M", {2});
        addSeq(g1, "C", {3, 4});
        SegmentSketch3D& middle = bridge.m_bridgeSketch3D.m_segGroupSketches[0].m_segmentSketches[2];
        // Both face flags at zero are what makes sequence M a match-both one: segment 2 then needs
        // segment 1 from A and segment 3 from C in the same export.
        middle.m_faceFlag[0] = middle.m_faceFlag[1] = 0;
        // 62.5 is where G1 ends, five segments of 12.5 each.
        BridgesSegGroupItem* g2 = addGroup(bridge, "G2", 2, 62.5, "SegB");
        addSeq(g2, "D", {0, 1});
    }
    BIBridges bridge;
};

struct Written {
    bool ok;
    AIXmlDomTag root;
    AIXmlDomTag* base;
    // base points into root of the same object. root must stay declared before base, because
    // members are initialised in the order of declaration, and the struct should be passed by
    // reference, since a copy would keep pointing into the old tree.
    Written() : ok(false), base(root.addChildTag("TransferBaseTag", nullptr)) {}
};

void writeLumVar(Written& w, const BIBridges& bridge, const TNBridgeCastSeqTripleList& sel,
                 const AIStringList* longLines = nullptr) {
    TNProjSetting settings;
    AIStringList none;
    // The bridge goes out under the name passed here, so the selections have to say B1 to apply to
    // it. Without a list of long lines an empty one is handed over.
    w.ok = bridge.makeTransferXmlLumVar(w.base, settings, AIString("B1"), sel, longLines ? *longLines : none);
}

} // namespace

TEST(TransferLumVar, SelectionDecidesGroupsSequencesAndContent) {
    struct Case {
        const char* what;
        std::vector<std::vector<const char*>> selection; // group, sequence
        bool ok;
        const char* summary; // "-" for no "Bridge" element
    };
    // Groups and sequences come in the order of the bridge, not of the selection: A, C, M is
    // written as A, M, C. A group is written when the selection names it and at least one sequence
    // of the bridge was found, so G1 with the unknown X appears with count 0 beside G2, but
    // nothing is written for X alone. After a match-both refusal the sequences stand in the tree
    // and the segments are missing.
    const std::vector<Case> cases = {
        {"nothing of the bridge selected", {}, true, "-"},
        {"only an unknown sequence", {{"G1", "X"}}, true, "-"},
        {"one sequence", {{"G1", "A"}}, true, "G1(1) A:0,1 | 0* 1* 2 3 4; "},
        {"a group named with a sequence it does not have",
         {{"G2", "D"}, {"G1", "X"}},
         true,
         "G1(0) | 0 1 2 3 4; G2(1) D:0,1 | 0* 1*; "},
        {"match-both with both neighbours",
         {{"G1", "A"}, {"G1", "C"}, {"G1", "M"}},
         true,
         "G1(3) A:0,1 M!:2 C:3,4 | 0* 1* 2* 3* 4*; "},
        {"match-both alone", {{"G1", "M"}}, false, "G1(1) M!:2 |; "},
        {"match-both lacking the next neighbour", {{"G1", "A"}, {"G1", "M"}}, false, "G1(2) A:0,1 M!:2 |; "},
        {"a sequence selected twice is written once", {{"G2", "D"}, {"G2", "D"}}, true, "G2(1) D:0,1 | 0* 1*; "},
    };
    TwoGroups fx;
    for (const Case& c : cases) {
        TNBridgeCastSeqTripleList sel;
        select(sel, "B2", "G1", "A"); // another bridge's selection never counts
        for (const auto& s : c.selection)
            select(sel, "B1", s[0], s[1]);
        // A new capture per case, so a message from an earlier case can't satisfy the check below.
        TNLogCapture log;
        Written w;
        writeLumVar(w, fx.bridge, sel);
        EXPECT_EQ(w.ok, c.ok) << c.what;
        // No element at all is a valid result here, hence the null check before summary.
        const AIXmlDomTag* bridge = kid(w.base, "Bridge");
        EXPECT_EQ(bridge ? summary(bridge) : "-", c.summary) << c.what;
        EXPECT_EQ(log.contains("Error: BIBridges::makeTransferXmlLumVar MatchBoth casting sequence can not be "
                               "exported without neighbouring casting sequences, bridge 'B1'"),
                  !c.ok)
            << c.what;
        // The group count is compared for successful exports only. A refused one may end before
        // the attribute is written, as SketchOutOfStepWithTheGroupList shows.
        if (bridge && c.ok) {
            EXPECT_EQ(at(bridge, "CountGroups"), std::to_string(kids(bridge, "Group").size())) << c.what;
        }
    }
}

TEST(TransferLumVar, GroupEndsAndIndicesOutsideTheGroup) {
    // A match-both segment at the end of its group can never have both neighbours; an index beyond the group
    // is written as given and gives no segment content and no match-both.
    TwoGroups fx;
    SegGroupSketch3D& g2 = fx.bridge.m_bridgeSketch3D.m_segGroupSketches[1];
    // Makes the last segment of G2 a match-both one. Its next neighbour would have index 2 in a
    // group that ends at 1.
    g2.m_segmentSketches[1].m_faceFlag[0] = g2.m_segmentSketches[1].m_faceFlag[1] = 0;
    BridgesSegGroupItem& e2 = *fx.bridge.m_segGroupList.m_items[1];
    // D would cover both segments at once, so it is replaced by sequences that can be selected one
    // by one.
    e2.m_castSeqs.clear();
    addSeq(&e2, "P", {0});
    addSeq(&e2, "Q", {1});
    addSeq(&e2, "R", {7});
    struct Case {
        std::vector<const char*> seqs;
        bool ok;
        const char* summary;
    };
    // With P and Q the previous neighbour is there and the next can't be, so the export is
    // refused. With P and R the index 7 is listed under its sequence, and of the two segments only
    // 0, from P, has content.
    for (const Case& c :
         std::vector<Case>{{{"P", "Q"}, false, "G2(2) P:0 Q!:1 |; "}, {{"P", "R"}, true, "G2(2) P:0 R:7 | 0* 1; "}}) {
        TNBridgeCastSeqTripleList sel;
        for (const char* s : c.seqs)
            select(sel, "B1", "G2", s);
        TNLogCapture log;
        Written w;
        writeLumVar(w, fx.bridge, sel);
        EXPECT_EQ(w.ok, c.ok) << c.summary;
        EXPECT_EQ(summary(kid(w.base, "Bridge")), c.summary);
    }
}

TEST(TransferLumVar, SketchOutOfStepWithTheGroupList) {
    TwoGroups fx;
    // Leaves one sketch group against two entries in the list. Walking both by the same index
    // would run past the sketch, so the writer has to stop first.
    fx.bridge.m_bridgeSketch3D.resize(1);
    TNBridgeCastSeqTripleList sel;
    select(sel, "B1", "G1", "A");
    TNLogCapture log;
    Written w;
    writeLumVar(w, fx.bridge, sel);
    EXPECT_FALSE(w.ok);
    EXPECT_TRUE(log.contains("Error: BIBridges::makeTransferXmlLumVar m_bridgeSketch3D.m_maxSegGroup != "
                             "m_segGroupList.m_count with bridge 'B1'"));
    // The element is already open with its first two attributes when the mismatch is found. A
    // caller that gets false must therefore not use the tree, although it isn't empty.
    EXPECT_EQ(attrNames(kid(w.base, "Bridge")), "Name,ConsiderPreCamber");
    EXPECT_EQ(kid(kid(w.base, "Bridge"), "Group"), nullptr);
}

TEST(TransferLumVar, SegmentContentInTheStartSystem) {
    TwoGroups fx;
    SegmentSketch3D& seg = fx.bridge.m_bridgeSketch3D.m_segGroupSketches[0].m_segmentSketches[1];
    // Refills segment 1 with two sub-segments. Counted from station 1000 with 12.5 per segment, it
    // runs from 1012.5 to 1025.
    fillSegment(seg, "G1", 1, 0.0, "SegA", 2);
    // A global point on the start system's origin.
    seg.m_globalItems[0].append(AiNamedPoint3D(seg.m_faceSys[0].m_origin, AIString("Origin")));
    TNBridgeCastSeqTripleList sel;
    select(sel, "B1", "G1", "A");
    AIStringList longLines;
    // Long lines are looked up by the base name of the segment, SegA, not by its own name G1_S1.
    longLines.append("SegA", -1);
    Written w;
    writeLumVar(w, fx.bridge, sel, &longLines);
    ASSERT_TRUE(w.ok);
    const AIXmlDomTag* bridge = kid(w.base, "Bridge");
    EXPECT_EQ(attrNames(bridge), "Name,ConsiderPreCamber,CountGroups");
    EXPECT_EQ(at(bridge, "ConsiderPreCamber"), "1");
    const AIXmlDomTag* group = kid(bridge, "Group");
    EXPECT_EQ(attrNames(group), "Name,CountCastingSeq");
    EXPECT_EQ(attrNames(kid(group, "CastingSequence")), "Name,CountSeg");
    // The index of kid counts from zero, so this is the second segment, the one refilled above.
    // Segment 2 is not in sequence A and keeps its names but has neither CountSub nor children.
    const AIXmlDomTag* tag = kid(group, "Segment", 1);
    EXPECT_EQ(attrNames(tag), "Name,BaseName,TypeName,IsLongLine,CountSub");
    EXPECT_EQ(at(tag, "Name") + " " + at(tag, "BaseName") + " " + at(tag, "TypeName") + " " + at(tag, "CountSub"),
              "G1_S1 SegA PreCast 2");
    EXPECT_EQ(attrNames(kid(group, "Segment", 2)), "Name,BaseName,TypeName,IsLongLine");
    EXPECT_EQ(kid(group, "Segment", 2)->firstChild, nullptr);

    std::string children;
    for (const AIXmlDomTag* c = tag->firstChild; c; c = c->nextSibling)
        children += c->name.text() + std::string(" ");
    // The order of the children is part of the format, so this one string catches a missing, an
    // extra and a moved element alike.
    EXPECT_EQ(children, "SystemStart SystemEnd AxisSystemStart AxisSystemEnd TopoHintStart TopoHintEnd "
                        "GlobalPointList GlobalLinesList TargetLinesList PreCamRotStart PreCamRotEnd SubSeg SubSeg ");

    // Systems are written orthonormal, in global coordinates.
    const AIXmlDomTag* sysTag = kid(tag, "SystemStart");
    EXPECT_EQ(at(kid(sysTag, "DirZ"), "X") + " " + at(kid(sysTag, "DirZ"), "Y") + " " + at(kid(sysTag, "DirZ"), "Z"),
              "0.000000 0.000000 1.000000");
    const AiSys3D start = readSystem(sysTag);
    expectNear(start.m_origin, seg.m_faceSys[0].m_origin, "start origin");
    expectNear(readSystem(kid(tag, "SystemEnd")).m_origin, seg.m_faceSys[1].m_origin, "end origin");
    // The axis systems carry directions without a position, so readSystem can't be used on them.
    EXPECT_EQ(kid(kid(tag, "AxisSystemStart"), "Pos"), nullptr);
    const AiPoint3D dirX = start.getDirX();
    // Turns a written position back into a global one, so it can be compared with the sketch it
    // came from. The attribute names are parameters because a line keeps two points in one
    // element, as P1X and P2X.
    auto global = [&](const AIXmlDomTag* t, const char* x = "X", const char* y = "Y", const char* z = "Z") {
        return start.localToGlobal(dirX, xyz(t, x, y, z));
    };

    // Hints of both faces: every hint, then Cent, F0, F1 again; all in the start system.
    for (int f = 0; f < 2; ++f) {
        const AIXmlDomTag* hints = kid(tag, f ? "TopoHintEnd" : "TopoHintStart");
        std::string names;
        for (const AIXmlDomTag* c = hints->firstChild; c; c = c->nextSibling)
            names += c->name.text() + std::string(c->getAttribute("Name") ? "=" + at(c, "Name") : "") + " ";
        // PCRotCent is present in the list of hints but is not among the three that are repeated
        // under their own element names.
        EXPECT_EQ(names, "TopoHintPos=Cent TopoHintPos=F0 TopoHintPos=F1 TopoHintPos=PCRotCent Cent F0 F1 ");
        int i = 0;
        // Walks the sketch list and the nth TopoHintPos side by side, so the order of the hints is
        // checked together with their positions.
        for (const AiNamedPoint3D& p : seg.m_topoHints[f])
            expectNear(global(kid(hints, "TopoHintPos", i++)), p, "hint");
        expectNear(global(kid(hints, "Cent")), seg.m_topoHints[f].first()->item, "Cent");
    }
    // Read without conversion: in the start system the centre of the end face lies one segment
    // length along X.
    EXPECT_NEAR(num(kid(kid(tag, "TopoHintEnd"), "Cent"), "X"), kSegLength, kTol);

    // Index 1, because fillSegment has already put GP1 in front of the point appended above. A
    // point on the origin of the start system must come out as three zeros.
    const AIXmlDomTag* origin = kid(kid(tag, "GlobalPointList"), "GlobalPoint", 1);
    EXPECT_EQ(at(origin, "Name") + " " + at(origin, "X") + " " + at(origin, "Y") + " " + at(origin, "Z"),
              "Origin 0.000000 0.000000 0.000000");
    expectNear(global(kid(kid(tag, "GlobalPointList"), "GlobalPoint")), seg.m_globalItems[0].first()->item, "GP1");
    // A line is made of two points that follow each other in the list and have the same name. The
    // first two are GL1.
    std::vector<AIXmlDomTag*> lines = kids(kid(tag, "GlobalLinesList"), "GlobalLine");
    ASSERT_EQ(lines.size(), 1u); // the pair with disagreeing names writes nothing
    EXPECT_EQ(attrNames(lines[0]), "Name,P1X,P1Y,P1Z,P2X,P2Y,P2Z");
    EXPECT_EQ(at(lines[0], "Name"), "GL1");
    expectNear(global(lines[0], "P1X", "P1Y", "P1Z"), seg.m_globalItems[1].first()->item, "GL1 P1");
    expectNear(global(lines[0], "P2X", "P2Y", "P2Z"), seg.m_globalItems[1].first()->next->item, "GL1 P2");
    const AIXmlDomTag* target = kid(kid(tag, "TargetLinesList"), "TargetLine");
    EXPECT_EQ(at(target, "Name"), "TL1");
    // The list for target lines ends with the second point of TL1, so last() is its P2.
    expectNear(global(target, "P2X", "P2Y", "P2Z"), seg.m_globalItems[2].last()->item, "TL1 P2");

    EXPECT_EQ(at(kid(tag, "PreCamRotEnd"), "pivY") + " " + at(kid(tag, "PreCamRotEnd"), "pivZ") + " " +
                  at(kid(tag, "PreCamRotEnd"), "AlfDeg"),
              "0.200000 -0.200000 0.100000");

    // Sub-segments: stations, precamber, control points and outlines of both faces in the start system.
    for (int s = 0; s < 2; ++s)
        for (int f = 0; f < 2; ++f) {
            const SubSegSketch3D& sub = seg.m_subSegs[s];
            const AIXmlDomTag* face = kid(kid(tag, "SubSeg", s), f ? "End" : "Start");
            const std::string what = "sub " + std::to_string(s) + " face " + std::to_string(f);
            std::string order;
            for (const AIXmlDomTag* c = face->firstChild; c; c = c->nextSibling)
                order += c->name.text() + std::string(" ");
            EXPECT_EQ(order, "PreCamber ControlPoints CrossSec ") << what;
            // Much tighter than kTol: stations such as 1018.75 fit into six decimals without
            // rounding.
            EXPECT_NEAR(num(face, "Station"), sub.m_station[f], 1e-9) << what;
            // Compared as it stands, without the conversion used for the points. Pre-camber is a
            // displacement, and taking it through the start system would add the origin to it.
            expectNear(xyz(kid(face, "PreCamber")), sub.m_preCamberVec[f], what);
            EXPECT_EQ(at(kid(face, "ControlPoints"), "Count"), "1") << what;
            const AIXmlDomTag* cp = kid(kid(face, "ControlPoints"), "CP");
            EXPECT_EQ(at(cp, "Name"), sub.m_facePoints[f][0].first()->item.m_name.text());
            expectNear(global(cp), sub.m_facePoints[f][0].first()->item, what);
            std::vector<AIXmlDomTag*> outlines = kids(kid(face, "CrossSec"), "Outline");
            ASSERT_EQ(outlines.size(), 2u) << what;
            // Each outline corner keeps one point per face, and the Start or End element must show
            // the one of its own face.
            for (int o = 0; o < 2; ++o)
                for (int e = 0; e < 4; ++e)
                    expectNear(global(kid(outlines[o], "Pos", e)), sub.m_outlines[o].m_edges[e].m_point[f], what);
        }
    // Two sub-segments share the 12.5, so the first ends at 1012.5 + 6.25 = 1018.75 and the second
    // at 1025.
    EXPECT_EQ(at(kid(kid(tag, "SubSeg", 0), "End"), "Station"), "1018.750000");
    EXPECT_EQ(at(kid(kid(tag, "SubSeg", 1), "End"), "Station"), "1025.000000");
}

// ---- in-situ content -------------------------------------------------------------------------------------------

namespace {

// "<Bridge name>:<segment names>" per run.
std::string runs(const AIXmlDomTag* root) {
    std::string out;
    for (const AIXmlDomTag* b : kids(root, "Bridge")) {
        // The name of a run is built by the writer from the bridge, the group and the index of its
        // first segment, so checking it also checks where the run begins.
        out += at(b, "Name") + ":";
        for (const AIXmlDomTag* s : kids(b, "Segment"))
            out += " " + at(s, "Name");
        out += "; ";
    }
    return out;
}

} // namespace

TEST(TransferInSitu, ExportedSegmentsFormRuns) {
    TwoGroups fx;
    BridgesSegGroupItem& e1 = *fx.bridge.m_segGroupList.m_items[0];
    // Overlaps with A on purpose: selecting both A and Z must give each segment once.
    addSeq(&e1, "Z", {5 - 5, 1}); // 0 and 1 again
    addSeq(&e1, "F", {4});
    struct Case {
        std::vector<std::vector<const char*>> selection;
        const char* runs;
    };
    // A, M and F export 0, 1, 2 and 4. The gap at 3 ends the first run, and the next is named
    // after segment 4. With C instead of F there is no gap and one run remains. Segments of
    // different groups are not joined, as C with D shows. An unknown sequence writes nothing and
    // still counts as success.
    for (const Case& c : std::vector<Case>{
             {{{"G1", "A"}, {"G1", "M"}, {"G1", "F"}}, "B1-G1-Seg0: G1_S0 G1_S1 G1_S2; B1-G1-Seg4: G1_S4; "},
             {{{"G1", "A"}, {"G1", "M"}, {"G1", "C"}}, "B1-G1-Seg0: G1_S0 G1_S1 G1_S2 G1_S3 G1_S4; "},
             {{{"G1", "A"}, {"G1", "Z"}}, "B1-G1-Seg0: G1_S0 G1_S1; "},
             {{{"G1", "C"}, {"G2", "D"}}, "B1-G1-Seg3: G1_S3 G1_S4; B1-G2-Seg0: G2_S0 G2_S1; "},
             {{{"G1", "X"}}, ""},
         }) {
        TNBridgeCastSeqTripleList sel;
        for (const auto& s : c.selection)
            select(sel, "B1", s[0], s[1]);
        TNLogCapture log;
        AIXmlDomTag root;
        TNProjSetting settings;
        // True in all cases, also with the incomplete match-both. The casting-yard writer refuses
        // that selection; this one writes it and leaves an info line.
        EXPECT_TRUE(fx.bridge.makeTransferXmlHastRove(&root, settings, AIString("B1"), sel)) << c.runs;
        EXPECT_EQ(runs(&root), c.runs);
        // M without its neighbour 3 is only reported.
        EXPECT_EQ(log.count(TNLogLevel_Info), std::string(c.runs).find("Seg4: G1_S4;") != std::string::npos ? 1 : 0);
        // The words are searched in the whole text, names included, so no group, sequence or
        // segment of the fixture may contain them.
        const std::string text = tnxml::write(&root);
        EXPECT_EQ(text.find("CastingSequence"), std::string::npos);
        EXPECT_EQ(text.find("Group"), std::string::npos);
        EXPECT_EQ(text.find("IsMatchBoth"), std::string::npos);
    }
}

TEST(TransferInSitu, SegmentContentInGlobalPositions) {
    TwoGroups fx;
    SegmentSketch3D& seg = fx.bridge.m_bridgeSketch3D.m_segGroupSketches[1].m_segmentSketches[0];
    // First segment of G2, so its stations begin at 1000 again, although its position along x
    // begins at 62.5.
    fillSegment(seg, "G2", 0, 62.5, "SegB", 2);
    TNBridgeCastSeqTripleList sel;
    select(sel, "B1", "G2", "D");
    AIXmlDomTag root;
    TNProjSetting settings;
    ASSERT_TRUE(fx.bridge.makeTransferXmlHastRove(&root, settings, AIString("B1"), sel));
    const AIXmlDomTag* run = kid(&root, "Bridge");
    EXPECT_EQ(attrNames(run), "Name,ConsiderPreCamber");
    const AIXmlDomTag* tag = kid(run, "Segment");
    EXPECT_EQ(attrNames(tag), "Name,BaseName,TypeName,StationSt,StationEn");
    EXPECT_EQ(at(tag, "StationSt") + " " + at(tag, "StationEn"), "1000.000000 1012.500000");
    std::string children;
    for (const AIXmlDomTag* c = tag->firstChild; c; c = c->nextSibling)
        children += c->name.text() + std::string(" ");
    EXPECT_EQ(children, "SysStart SysEnd AxisSystemStart AxisSystemEnd TopoHintStart TopoHintEnd PreCamberGlobStart "
                        "PreCamberGlobEnd CpPoints SpPoints Outlines ");
    // Positions are compared with the sketch directly, with no start system in between. The
    // attributes are lower case here, so their names are passed to xyz.
    expectNear(xyz(kid(kid(tag, "SysEnd"), "Pos"), "x", "y", "z"), seg.m_faceSys[1].m_origin, "SysEnd");
    expectNear(xyz(kid(kid(tag, "TopoHintEnd"), "F1"), "x", "y", "z"), seg.m_topoHints[1].first()->next->next->item,
               "F1");
    // The segment has one vector per end, and the one at its end comes from the end face of the
    // last sub-segment.
    expectNear(xyz(kid(tag, "PreCamberGlobEnd"), "x", "y", "z"), seg.m_subSegs[1].m_preCamberVec[1], "precamber");
    std::vector<AIXmlDomTag*> cps = kids(kid(tag, "CpPoints"), "CpPoint");
    // Two sub-segments with two faces each, written start before end: CP0S, CP0E, CP1S, CP1E.
    // Index 1 is therefore the joint at 1000 + 6.25, and index 3 the end of the segment.
    ASSERT_EQ(cps.size(), 4u);
    EXPECT_EQ(attrNames(cps[1]), "Name,x,y,z,Station");
    EXPECT_EQ(at(cps[1], "Name") + " " + at(cps[1], "Station"), "CP0E 1006.250000");
    expectNear(xyz(cps[3], "x", "y", "z"), seg.m_subSegs[1].m_facePoints[1][0].first()->item, "CP1E");
    EXPECT_EQ(at(kid(kid(tag, "SpPoints"), "SpPoint", 2), "Name"), "SP1S");
    const AIXmlDomTag* sub = kid(kid(tag, "Outlines"), "SubSegment", 1);
    EXPECT_EQ(at(sub, "StationSt") + " " + at(sub, "StationEn"), "1006.250000 1012.500000");
    // One element holds a corner on both faces, the St values from the start and the En values
    // from the end. The check takes the third corner of the second outline.
    const AIXmlDomTag* edge = kid(kid(sub, "Boundary", 1), "PosStEn", 2);
    EXPECT_EQ(attrNames(edge), "xSt,ySt,zSt,xEn,yEn,zEn");
    expectNear(xyz(edge, "xEn", "yEn", "zEn"), seg.m_subSegs[1].m_outlines[1].m_edges[2].m_point[1], "edge");
}

// ---- the document root, tendons and the transfer item ---------------------------------------------------------

namespace {

// B1 (precamber considered) and B2 (not), each with one group; B1 carries the tendons "A|B" (external) and
// "T2"; a long-line segments item SegA, a tendon property with a material, and a transfer item T.
struct ProjectFixture {
    ProjectFixture() {
        project.m_projName = "Small";
        ProjBaseItem* segA = tnitem::add(project, ProjBaseItem_Segments, "SegA");
        // The flag is set on the segments item and reaches the bridge through the base name, so
        // the segments of B1 come out as long lines.
        segA->m_biSegments->m_isLongLine = 1;
        tnitem::add(project, ProjBaseItem_Segments, "SegB");
        ProjBaseItem* material = tnitem::add(project, ProjBaseItem_Material, "Steel");
        resolveRows(material->m_biMaterial->m_paramTable);
        ProjBaseItem* prop = tnitem::add(project, ProjBaseItem_TendonProp, "TP1");
        // The property refers to its material by name, which is how the rows of Steel get into the
        // tendon's property list.
        prop->m_biTendonProp->m_matName = "Steel";
        resolveRows(prop->m_biTendonProp->m_paramTable);
        // Row 1 is put into an error state after all rows were resolved. The order matters, since
        // resolveRows would set it back.
        prop->m_biTendonProp->m_paramTable.m_params[1].m_formula.m_state = TNParam_ErrFormula;
        b1 = addBridge("B1", 1, "SegA", 0.0);
        b2 = addBridge("B2", 0, "SegB", 500.0);
        // The bar in the name tests the writer, which replaces it by an underscore.
        addTendon(*b1, "A|B", 1);
        addTendon(*b1, "T2", 0);
        transfer = tnitem::add(project, ProjBaseItem_Transfer, "T");
    }

    static void resolveRows(TNParamTable& table) {
        for (int i = 0; i < table.m_countParams; ++i) {
            table.m_params[i].m_formula.m_state = TNParam_Ok;
            // Row i gets 0.5 * (i + 1), that is 0.5, 1.0, 1.5, 2.0, so a value in the output tells
            // which row it came from.
            table.m_params[i].m_formula.m_value = 0.5 * (i + 1);
        }
    }

    ProjBaseItem* addBridge(const char* name, int preCamber, const char* base, double x0) {
        ProjBaseItem* item = tnitem::add(project, ProjBaseItem_Bridges, name);
        // Set by hand because no calculation runs in the fixture, and makeTransferXml refuses a
        // selected bridge that isn't valid.
        item->m_validState = BIValidState_Valid;
        BIBridges& bridge = *item->m_biBridges;
        bridge.m_considerPreCamber = preCamber;
        BridgesSegGroupItem* g = addGroup(bridge, "G1", 3, x0, base);
        addSeq(g, "S1", {0, 1, 2});
        // S9 shares segment 0 with S1 but has the other type, so lists and checks that go by type
        // can be told apart from those that don't.
        addSeq(g, "S9", {0}, 1); // of the in-situ type
        return item;
    }

    static void addTendon(ProjBaseItem* bridge, const char* name, int external) {
        AiNamedChain3D* chain = bridge->m_biBridges->m_bridgeSketch3D.m_polylines.appendNew();
        chain->m_name = name;
        chain->m_external = external;
        chain->m_tendonProp = "TP1";
        // The named point lies on the first point of the chain. The two lists are written
        // separately, one with names and one without.
        chain->m_namedPoints.append(AiNamedPoint3D(AiPoint3D(1.0, 2.0, 3.0), AIString("TA")));
        AiPoint3DList points;
        points.append(AiPoint3D(1.0, 2.0, 3.0));
        points.append(AiPoint3D(4.0, 5.0, 6.25));
        points.append(AiPoint3D(7.0, 8.0, 9.0));
        chain->m_chain.setFromPointList(points);
    }
    static void addTendon(ProjBaseItem& bridge, const char* name, int external) { addTendon(&bridge, name, external); }

    BITransfer& item() { return *transfer->m_biTransfer; }
    bool make(AIXmlDomTag& root, int type = TNTransferType_LumVar) {
        // Each call adds another root element to the tag it is given, so a test that exports twice
        // needs a second document.
        return project.makeTransferXml(root.addChildTag("KorantTransfer", nullptr), item().m_castSeqs, item().m_tendons,
                                       item().m_transText.text(), nullptr, type);
    }

    TirNakProject project;
    ProjBaseItem* b1;
    ProjBaseItem* b2;
    ProjBaseItem* transfer;
};

} // namespace

TEST(TransferDocument, BaseTagBasisAndTendons) {
    ProjectFixture fx;
    select(fx.item().m_castSeqs, "B1", "G1", "S1");
    selectTendon(fx.item().m_tendons, "B1", "A|B");
    // Neither an unknown tendon nor the unknown bridge in the next line makes the export fail.
    // They are dropped, and the tendons around them keep the order of the selection.
    selectTendon(fx.item().m_tendons, "B1", "missing");
    selectTendon(fx.item().m_tendons, "B7", "T2");
    selectTendon(fx.item().m_tendons, "B1", "T2");
    AIXmlDomTag doc;
    ASSERT_TRUE(fx.make(doc));
    const AIXmlDomTag* root = kid(&doc, "KorantTransfer");
    EXPECT_EQ(attrNames(root), "");
    const AIXmlDomTag* base = kid(root, "TransferBaseTag");
    EXPECT_EQ(attrNames(base), "TirNakVersion,TransferVersion,ProjName,TransferText");
    EXPECT_EQ(at(base, "TirNakVersion") + "|" + at(base, "TransferVersion") + "|" + at(base, "ProjName") + "|" +
                  at(base, "TransferText"),
              "V 2.51|TazuTransV004|Small|");
    EXPECT_EQ(kid(base, "BasisXYZ"), nullptr);
    std::vector<AIXmlDomTag*> bridges = kids(base, "Bridge");
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(at(kid(kid(bridges[0], "Group"), "Segment"), "IsLongLine"), "1");
    // The tendons come after all bridges, in one common element, each naming its bridge in an
    // attribute.
    EXPECT_EQ(base->lastChild->name, "TendonsBase");

    std::vector<AIXmlDomTag*> tendons = kids(kid(base, "TendonsBase"), "Tendon");
    ASSERT_EQ(tendons.size(), 2u); // missing bridges and tendons are left out
    EXPECT_EQ(attrNames(tendons[0]), "Bridge,Name,Type");
    EXPECT_EQ(at(tendons[0], "Bridge") + " " + at(tendons[0], "Name") + " " + at(tendons[0], "Type"), "B1 A_B Extern");
    EXPECT_EQ(at(tendons[1], "Name") + " " + at(tendons[1], "Type"), "T2 Intern");
    const AIXmlDomTag* prop = kid(tendons[0], "TendonProp");
    EXPECT_EQ(at(prop, "Name"), "TP1");
    std::string props;
    for (const AIXmlDomTag* p : kids(prop, "Prop"))
        props += at(p, "Name") + "=" + at(p, "Value") + " ";
    // The tendon property's second row did not resolve; the material's rows follow.
    EXPECT_EQ(props, "DuctDiameter=0.500000 WobbleFactor=1.500000 AnchorageSlip=2.000000 Density=0.500000 "
                     "EModulus=1.000000 ");
    const AIXmlDomTag* named = kid(tendons[0], "NamedPointList");
    EXPECT_EQ(at(named, "Size") + " " + attrNames(kid(named, "Pos")) + " " + at(kid(named, "Pos"), "Name"),
              "1 Name,X,Y,Z TA");
    const AIXmlDomTag* chain = kid(tendons[0], "PointChain");
    EXPECT_EQ(at(chain, "Size") + " " + attrNames(kid(chain, "Pos")) + " " + at(kid(chain, "Pos", 1), "Z"),
              "3 X,Y,Z 6.250000");

    // The basis is written only when this switch is on, which the check for a missing BasisXYZ
    // above covers from the other side. The Y value isn't set and appears as zero.
    fx.project.m_projSetting.m_basisOnInput = 1;
    fx.project.m_projSetting.m_basis[0] = 1.5;
    fx.project.m_projSetting.m_basis[2] = -12.345;
    fx.item().m_transText = "pour 1";
    AIXmlDomTag again;
    ASSERT_TRUE(fx.make(again));
    AIXmlDomTag* base2 = kid(kid(&again, "KorantTransfer"), "TransferBaseTag");
    EXPECT_EQ(base2->firstChild->name, "BasisXYZ");
    // The 56 characters reach just past the basis into the next tag, which shows that the first
    // bridge follows it directly.
    EXPECT_EQ(tnitem::flat(tnxml::write(base2)).substr(0, 56),
              "<BasisXYZ X='1.500000' Y='0.000000' Z='-12.345000'/><Bri");
    EXPECT_EQ(at(base2, "TransferText"), "pour 1");
}

TEST(TransferDocument, InSituRootAndUnknownType) {
    ProjectFixture fx;
    select(fx.item().m_castSeqs, "B1", "G1", "S9");
    // S1 is of the casting-yard type and yet its segments appear in the in-situ document below.
    // The writer goes by the selection alone; the type is checked by the transfer item in its
    // preCalc.
    select(fx.item().m_castSeqs, "B2", "G1", "S1");
    AIXmlDomTag doc;
    ASSERT_TRUE(fx.make(doc, TNTransferType_InSitu));
    const AIXmlDomTag* root = kid(&doc, "KorantTransfer");
    // The in-situ document has no base tag, so the attributes that sit there in the casting-yard
    // document are on the root.
    EXPECT_EQ(attrNames(root), "TirNakVersion,TransferVersion,ProjName,TransferText");
    EXPECT_EQ(at(root, "TransferVersion"), "InSituTransV0");
    EXPECT_EQ(kid(root, "TransferBaseTag"), nullptr);
    EXPECT_EQ(runs(root), "B1-G1-Seg0: G1_S0; B2-G1-Seg0: G1_S0 G1_S1 G1_S2; ");

    TNLogCapture log;
    AIXmlDomTag other;
    // An unknown type is answered by false alone, so a caller that wants a message has to provide
    // it.
    EXPECT_FALSE(fx.make(other, 2));
    EXPECT_TRUE(log.m_lines.empty());
}

TEST(TransferDocument, InvalidBridgeFailsOnlyWhenSelected) {
    // Any invalid bridge used to fail every export and hide the bridges after it from the item's check.
    struct Case {
        const char* what;
        std::function<void(BITransfer&)> select;
        int type;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"another bridge selected", [](BITransfer& t) { tntrans::select(t.m_castSeqs, "B2", "G1", "S1"); }, 0, true},
        {"its casting sequence", [](BITransfer& t) { tntrans::select(t.m_castSeqs, "B1", "G1", "S1"); }, 0, false},
        {"its tendon", [](BITransfer& t) { selectTendon(t.m_tendons, "B1", "T2"); }, 0, false},
        {"in situ, another bridge", [](BITransfer& t) { tntrans::select(t.m_castSeqs, "B2", "G1", "S9"); }, 1, true},
        {"in situ, its sequence", [](BITransfer& t) { tntrans::select(t.m_castSeqs, "B1", "G1", "S9"); }, 1, false},
    };
    for (const Case& c : cases) {
        // Built anew for each case, because the selections are added to the item and would pile
        // up.
        ProjectFixture fx;
        fx.b1->m_validState = BIValidState_Outdated;
        c.select(fx.item());
        TNLogCapture log;
        AIXmlDomTag doc;
        EXPECT_EQ(fx.make(doc, c.type), c.ok) << c.what;
        EXPECT_EQ(log.contains("Error: TirNakProject::makeTransferXml item 'B1' is not valid!"), !c.ok) << c.what;
        if (c.ok) {
            // B1 must not show up anywhere in the text of an export that succeeded, not just lack
            // an element of its own.
            EXPECT_EQ(tnxml::write(&doc).find("B1"), std::string::npos) << c.what;
        }
    }

    ProjectFixture fx;
    fx.b1->m_validState = BIValidState_Error;
    TNBridgeCastSeqTripleList triples;
    // False reports that a bridge was skipped, not that the list is unusable. The sequences of the
    // valid B2 are still added, and of its two only S1 has type 0, hence a count of one.
    EXPECT_FALSE(fx.project.appendAllBridgeCastSeqs(&triples, 0));
    ASSERT_EQ(triples.count(), 1);
    EXPECT_EQ(triples.first()->item.m_bridge, "B2");
    TNBridgeTendonPairList pairs;
    EXPECT_FALSE(fx.project.appendAllBridgeTendons(&pairs));
    // Both tendons belong to B1, so with that bridge in error nothing is left to list.
    EXPECT_EQ(pairs.count(), 0);

    select(fx.item().m_castSeqs, "B1", "G1", "S1");
    select(fx.item().m_castSeqs, "B2", "G1", "S1");
    TNLogCapture log;
    // Two selections are checked and one is missing. The log must name that one and stay silent
    // about the sequence of B2.
    EXPECT_EQ(fx.item().allCastSeqAndTendonsExisting(&fx.project), 1);
    EXPECT_TRUE(log.contains("Br: B1 Grp: G1 CaSe: S1"));
    EXPECT_FALSE(log.contains("Br: B2"));
}

TEST(TransferDocument, ContentErrorNamesTheBridge) {
    ProjectFixture fx;
    // B2 keeps its valid state, so it passes the first check and fails later, when its sketch no
    // longer matches its group list. The outer function then adds the line that names the item.
    fx.b2->m_biBridges->m_bridgeSketch3D.resize(0);
    select(fx.item().m_castSeqs, "B2", "G1", "S1");
    TNLogCapture log;
    AIXmlDomTag doc;
    EXPECT_FALSE(fx.make(doc));
    EXPECT_TRUE(log.contains("Error: TirNakProject::makeTransferXml item 'B2' yields error when makeTransferXml"));
}

TEST(BaseItemTransfer, ValidWhileItsSelectionsExist) {
    ProjectFixture fx;
    select(fx.item().m_castSeqs, "B1", "G1", "S1");
    selectTendon(fx.item().m_tendons, "B1", "A|B");
    fx.transfer->preCalc(&fx.project);
    EXPECT_EQ(fx.transfer->m_validState, BIValidState_Valid);
    // Selected through a sequence and through a tendon, B1 is still a single dependency.
    EXPECT_EQ(tnitem::keys(fx.transfer->m_dependItems), (std::vector<std::string>{"B1"}));

    struct Case {
        const char* what;
        std::function<void(ProjectFixture&)> change;
        const char* message;
    };
    // Each change breaks one of the two selections made below. Switching the item to in situ
    // leaves S1 in place but with the wrong type, which counts as not existing.
    const std::vector<Case> cases = {
        {"tendon deleted", [](ProjectFixture& f) { f.b1->m_biBridges->m_bridgeSketch3D.m_polylines.clear(); },
         "inexisting tendon! Br: B1 Tendon: A|B"},
        {"transfer type changed", [](ProjectFixture& f) { f.item().m_transType = TNTransferType_InSitu; },
         "inexisting or wrong type, casting sequence! Br: B1 Grp: G1 CaSe: S1"},
    };
    for (const Case& c : cases) {
        ProjectFixture f;
        select(f.item().m_castSeqs, "B1", "G1", "S1");
        selectTendon(f.item().m_tendons, "B1", "A|B");
        // The change comes after the selection and before preCalc, so the item has to notice that
        // something it already refers to is gone.
        c.change(f);
        TNLogCapture log;
        f.transfer->preCalc(&f.project);
        EXPECT_EQ(f.transfer->m_validState, BIValidState_Error) << c.what;
        EXPECT_TRUE(log.contains(c.message)) << c.what;
    }
}

TEST(TransferFile, WrittenFileReadsBackAndFailuresKeepThePreviousFile) {
    setAIXmlWriteIndent(1, 0);
    ProjectFixture fx;
    select(fx.item().m_castSeqs, "B1", "G1", "S1");
    selectTendon(fx.item().m_tendons, "B1", "A|B");
    const std::string path = ::testing::TempDir() + "transfer_test.xtb";
    ASSERT_EQ(fx.item().writeTransferFile(path.c_str(), &fx.project), TNTransferWrite_Ok);
    AIStringList expected;
    // The lines are made a second time in memory and compared with what is read back, so the check
    // covers the way through the file and not the content itself.
    ASSERT_TRUE(fx.item().makeTransferLines(&fx.project, &expected));
    AIStringList read;
    // The reader answers with an error text, so an empty string means success.
    ASSERT_TRUE(aiOpenContFromFile(&read, path.c_str(), kTnTransferTag, kTnTransferKey).isEmpty());
    EXPECT_EQ(tnitem::joined(read), tnitem::joined(expected));
    const std::string text = tnitem::joined(read);
    // rfind with position 0 can match at the very start only, which makes it a test for the
    // beginning of the text.
    EXPECT_EQ(text.rfind("<KorantTransfer>", 0), 0u) << "no declaration before the root";
    xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "transfer.xml", nullptr, XML_PARSE_NONET);
    // Not fatal, so that xmlFreeDoc is still reached. It accepts a null pointer, which
    // xmlReadMemory returns for text that is not well formed.
    EXPECT_NE(doc, nullptr);
    xmlFreeDoc(doc);

    const std::string before = vtTest::fileBytes(path);
    TNLogCapture log;
    // The export now fails while its content is made, before any writing. The file must keep its
    // bytes, and the log must not blame the writing.
    fx.b1->m_validState = BIValidState_Outdated;
    EXPECT_EQ(fx.item().writeTransferFile(path.c_str(), &fx.project), TNTransferWrite_Failed);
    EXPECT_EQ(vtTest::fileBytes(path), before);
    EXPECT_FALSE(log.contains("Error occured when writing file"));

    // Valid again, so that the missing folder is the one reason left to fail. The same log capture
    // goes on, which is why the check that the message is absent has to stand before this second
    // attempt.
    fx.b1->m_validState = BIValidState_Valid;
    const std::string nowhere = ::testing::TempDir() + "no-such-folder/transfer.xtb";
    EXPECT_EQ(fx.item().writeTransferFile(nowhere.c_str(), &fx.project), TNTransferWrite_Failed);
    EXPECT_TRUE(log.contains("Error occured when writing file '" + nowhere + "'"));
    std::remove(path.c_str());
}

// The export hears its two steps and how far each got; stopped at any of them, or by a Cancel still on its way when
// it finishes, it answers so without a log line, the file there keeps its bytes and no temporary file is left. Not
// stopped, it writes what it writes without a watcher.
TEST(TransferFile, StoppedExportKeepsThePreviousFile) {
    setAIXmlWriteIndent(1, 0);
    ProjectFixture fx;
    select(fx.item().m_castSeqs, "B1", "G1", "S1");
    selectTendon(fx.item().m_tendons, "B1", "A|B");
    const std::string dir = ::testing::TempDir() + "transfer_cancel";
    // Clears what an aborted run may have left, since the folder is later compared name by name.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/out.xtb";
    ASSERT_EQ(fx.item().writeTransferFile(path.c_str(), &fx.project), TNTransferWrite_Ok);
    const std::string before = vtTest::fileBytes(path);
    // A whole export from here would write other bytes.
    fx.item().m_transText = "changed since";

    // A Cancel pressed while the last call before the rename lets the window answer.
    class CancelWhenFinishing : public AIProgress {
    public:
        bool step(const char*) override { return !m_cancelled; }
        bool advance(long long, long long) override { return !m_cancelled; }
        bool cancelled() const override { return m_cancelled; }
        // step and advance let the export go on up to here. The cancel is set and false returned
        // in the same call, so this is the last moment at which the export can still give way.
        bool finishing() override {
            m_cancelled = true;
            return false;
        }

    private:
        bool m_cancelled = false;
    };
    struct Case {
        const char* step;
        int advances; // 0: at the step itself
    };
    // Covers a stop at the start of each step, after later advances within it, and in the
    // finishing call, which is not a step of its own.
    const Case cases[] = {{"Making the transfer data", 0},  {"Making the transfer data", 1},
                          {"Making the transfer data", 2},  {"Writing the transfer file", 0},
                          {"Writing the transfer file", 1}, {"finishing", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.advances));
        vtTest::StopAt stopAt(c.step, c.advances);
        CancelWhenFinishing whenFinishing;
        // The cast gives both branches the common type AIProgress&. Without it the two classes are
        // unrelated to the conditional operator and the line would not compile.
        AIProgress& stop = std::string(c.step) == "finishing" ? static_cast<AIProgress&>(whenFinishing) : stopAt;
        TNLogCapture log;
        AIString error;
        EXPECT_EQ(fx.item().writeTransferFile(path.c_str(), &fx.project, &error, &stop), TNTransferWrite_Cancelled);
        // Guards the test itself: if the export made fewer advances than a case asks for, it would
        // run to its end and the case would prove nothing.
        EXPECT_TRUE(stop.cancelled()) << "the export ended before it was stopped";
        // A stop by the user is an answer of its own, told by the return value, with neither an
        // error text nor a log line.
        EXPECT_TRUE(error.isEmpty()) << error.text();
        EXPECT_FALSE(log.contains("Error"));
        // Compared inside EXPECT_TRUE, so a failure doesn't print the contents of both files.
        EXPECT_TRUE(vtTest::fileBytes(path) == before);
        // An exact list of names, so a temporary file left beside the target fails the test.
        EXPECT_EQ(vtTest::folderNames(dir), std::vector<std::string>{"out.xtb"});
    }

    vtTest::StopAt never("", -1);
    ASSERT_EQ(fx.item().writeTransferFile(path.c_str(), &fx.project, nullptr, &never), TNTransferWrite_Ok);
    // The recorded names fix the order and the wording of the steps, which the cases above use as
    // their stopping points.
    EXPECT_EQ(never.steps, (std::vector<std::string>{"Making the transfer data", "Writing the transfer file"}));
    const std::string written = vtTest::fileBytes(path);
    // Shows that the changed text does alter the bytes, on which the comparisons in the loop
    // depend.
    EXPECT_FALSE(written == before);
    const std::string other = dir + "/unwatched.xtb";
    ASSERT_EQ(fx.item().writeTransferFile(other.c_str(), &fx.project), TNTransferWrite_Ok);
    // Equal bytes under another file name and without a watcher, so neither of the two may have an
    // influence on the content.
    EXPECT_TRUE(vtTest::fileBytes(other) == written);
    std::filesystem::remove_all(dir);
}
