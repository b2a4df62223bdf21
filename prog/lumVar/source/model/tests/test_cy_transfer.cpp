/*
 * Feeds transfer documents, built as tag trees by a fixture, to the reader and checks what ends up
 * in the project. A document is either read as a whole, replacing the bridges the project held, or
 * refused with a log message and the old project kept; several tests therefore read an old project
 * first and look for it afterwards. Further tests compare two bridge lists for compatibility,
 * where the first difference found decides the message, and check the writers for axis systems and
 * topo hints. The log capture is set up before the read whose messages it has to catch.
 */
#include "model/cy_cumuldata.h"
#include "model/cy_segstate.h"
#include "model/cy_transfer.h"
#include "model/tests/cy_transfer_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

std::vector<int> indicesOf(const CastSeqInfo& seq) {
    return cyTestInts(seq.m_indexList);
}

// Walks the linked list from its first node without testing for the end, so i must be below the
// number of sequences. The caller asserts the count first.
const CastSeqInfo& seqAt(const BridgeInfo& bridge, int kind, int i) {
    auto node = bridge.m_castSeqs[kind].first();
    while (i-- > 0)
        node = node->next;
    return node->item;
}

// Searches depth first, starting with the tag itself, and returns the first match in document
// order. If a segment has several elements of a name, such as CP, only the first is found; without
// a match the result is nullptr.
AIXmlDomTag* findDescendant(AIXmlDomTag* tag, const char* name) {
    if (tag->name == name)
        return tag;
    for (AIXmlDomTag* child = tag->firstChild; child; child = child->nextSibling)
        if (AIXmlDomTag* found = findDescendant(child, name))
            return found;
    return nullptr;
}

// A project holding one bridge "Old" with one segment, to see that a refused document changes nothing.
void readOldProject(CYCumulData& project) {
    CYTransferFixture old;
    old.addBridge("Old");
    old.addSegment("O1", 0.0, 3.0);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(project.getSegFromTransferFile(old.root()), CYTransferRead_Ok);
}

// The name tells the two projects apart, as the refused documents call their bridge 'New'. The
// version shows that a refused version string was not stored either.
void expectOldProject(const CYCumulData& project) {
    ASSERT_EQ(project.m_bridges.count(), 1);
    EXPECT_STREQ(project.m_bridges.first()->item.m_name.text(), "Old");
    EXPECT_STREQ(project.m_transferVersion.text(), "TazuTransV004");
}

TEST(TransferReader, VersionsAcceptedAndRefused) {
    struct Case {
        const char* version;
        int result;
    };
    // The match is exact, including upper and lower case. A nullptr version stands for a missing
    // attribute, which is refused just like an empty or unknown one.
    const Case cases[] = {{"TazuTransV001", 0}, {"TazuTransV002", 0},  {"TazuTransV003", 0},
                          {"TazuTransV004", 0}, {"TazuTransV005", -1}, {"", -1},
                          {nullptr, -1},        {"tazutransv004", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version ? c.version : "(missing)");
        CYCumulData project;
        // With a project already loaded, an accepted document must replace the bridge and a
        // refused one must leave it alone.
        readOldProject(project);
        CYTransferFixture doc(c.version);
        doc.addBridge("New");
        doc.addSegment("N1", 0.0, 3.0);
        CYTestLogCapture log;
        EXPECT_EQ(project.getSegFromTransferFile(doc.root()), c.result);
        if (c.result == 0) {
            EXPECT_STREQ(project.m_bridges.first()->item.m_name.text(), "New");
            EXPECT_STREQ(project.m_transferVersion.text(), c.version);
            EXPECT_STREQ(project.m_projName.text(), "Fixture");
        } else {
            EXPECT_TRUE(log.contains("CYCumulData::getSegFromTransferFile Invalid TransferData Version"));
            expectOldProject(project);
        }
    }
}

TEST(TransferReader, NoTransferBaseTagIsRefused) {
    CYCumulData project;
    readOldProject(project);
    AIXmlDomTag root;
    root.addChildTag("SomethingElse", nullptr);
    CYTestLogCapture log;
    // A tree without the base tag and no tree at all give the same result, and neither touches the
    // project.
    EXPECT_EQ(project.getSegFromTransferFile(&root), CYTransferRead_Refused);
    EXPECT_EQ(project.getSegFromTransferFile(nullptr), CYTransferRead_Refused);
    EXPECT_TRUE(log.contains("CYCumulData::getSegFromTransferFile !transferBaseTag"));
    expectOldProject(project);
}

TEST(TransferReader, NonNumberRefusesWithoutChangeAndNamesTheAttribute) {
    struct Case {
        const char* element;
        const char* attribute;
    };
    // One count, two coordinates and a station, so that integer and floating-point attributes on
    // different elements are covered. Of the values tried below, the C library's strtod would take
    // nan, inf and 0x10 as numbers and 12 out of 12x; the reader must refuse them all.
    const Case cases[] = {{"Segment", "CountSub"}, {"Pos", "X"}, {"CP", "Z"}, {"Start", "Station"}};
    for (const Case& c : cases)
        for (const char* value : {"abc", "nan", "inf", "1e999", "12x", "", "0x10"}) {
            SCOPED_TRACE(std::string(c.element) + " " + value);
            CYCumulData project;
            readOldProject(project);
            CYTransferFixture doc;
            doc.addBridge("New");
            AIXmlDomTag* seg = doc.addSegment("N1", 0.0, 3.0);
            AIXmlDomTag* target = findDescendant(seg, c.element);
            ASSERT_NE(target, nullptr);
            // Attribute lookups return the first one of a name, so a second X added behind the old
            // one would not be seen. Clearing removes the old value first.
            target->attributes.clear();
            target->addAttribute(c.attribute, value);
            CYTestLogCapture log;
            EXPECT_EQ(project.getSegFromTransferFile(doc.root()), CYTransferRead_Refused);
            expectOldProject(project);
            // The message has to quote the value, the attribute and the element, so that the user
            // can find the place in the document.
            EXPECT_TRUE(log.contains(std::string("'") + value + "' in the attribute '" + c.attribute +
                                     "' of the element '" + c.element + "' is not a number"));
        }
}

// Any finite number within 1e9 m reads; a coordinate beyond it refuses the document as a non-number does, naming
// element and attribute, before a view fits itself to an extent of 1e308.
TEST(TransferReader, CoordinateBeyondLimitRefusesAndNamesTheAttribute) {
    struct Case {
        const char* element;
        const char* attribute;
    };
    const Case cases[] = {{"Pos", "X"}, {"CP", "Z"}, {"Start", "Station"}, {"DirY", "Y"}, {"GlobalPoint", "X"}};
    struct Value {
        const char* text;
        bool read;
    };
    // The limit itself is allowed: 1e9 and -1e9 are read, while half a metre more is refused.
    // 1e-310 is below the normal range of a double but is still a finite number and is read.
    const Value values[] = {{"1.7e308", false}, {"-1.7e308", false}, {"1e15", false},  {"1000000000.5", false},
                            {"1e9", true},      {"-1e9", true},      {"1e-310", true}, {"2147483648", false}};
    for (const Case& c : cases)
        for (const Value& v : values) {
            SCOPED_TRACE(std::string(c.element) + " " + v.text);
            CYCumulData project;
            readOldProject(project);
            CYTransferFixture doc;
            doc.addBridge("New");
            AIXmlDomTag* seg = doc.addSegment("N1", 0.0, 3.0);
            // Gives the GlobalPoint case an element to change.
            CYTransferFixture::addGlobalPoint(seg, "G", AiPoint3D(1.0, 2.0, 3.0));
            AIXmlDomTag* target = findDescendant(seg, c.element);
            ASSERT_NE(target, nullptr);
            // The other attributes of the element go as well. The accepted values show that their
            // absence alone does not refuse the document.
            target->attributes.clear();
            target->addAttribute(c.attribute, v.text);
            CYTestLogCapture log;
            AIString reason;
            const int result = project.getSegFromTransferFile(doc.root(), &reason);
            if (v.read) {
                EXPECT_EQ(result, CYTransferRead_Ok);
                EXPECT_STREQ(project.m_bridges.first()->item.m_name.text(), "New");
                continue;
            }
            EXPECT_EQ(result, CYTransferRead_Refused);
            expectOldProject(project);
            const std::string expected = std::string("'") + v.text + "' in the attribute '" + c.attribute +
                                         "' of the element '" + c.element + "' is beyond 1e9 m";
            // The reason handed to the caller is exactly this text, while the log only has to
            // contain it.
            EXPECT_EQ(std::string(reason.text()), expected);
            EXPECT_TRUE(log.contains(expected));
        }
}

TEST(TransferReader, SequenceIndicesCountWithinTheirGroup) {
    CYTransferFixture doc;
    doc.addBridge("B");
    doc.addGroup("G1");
    // Four segments in G1 put the first segment of G2 at bridge index 4. Index 0 in a sequence of
    // G2 therefore means segment 4 of the bridge.
    for (int i = 0; i < 4; ++i)
        doc.addSegment(("A" + std::to_string(i)).c_str(), i * 3.0, 3.0);
    doc.addGroup("G2");
    // The sequences come before the segments of their group in the document, so the offset must
    // come from the groups before and not from G2's own segments.
    doc.addSequence("Up", {0, 1, 2});
    doc.addSequence("Down", {2, 1, 0});
    doc.addSequence("One", {1});
    // The -1 has to be caught before the offset is added: -1 + 4 = 3 would be a valid segment, but
    // one of G1.
    doc.addSequence("Bad", {0, -1, INT_MAX, 1});
    for (int i = 0; i < 3; ++i)
        doc.addSegment(("C" + std::to_string(i)).c_str(), 12.0 + i * 3.0, 3.0);
    CYCumulData project;
    CYTestLogCapture log;
    ASSERT_EQ(project.getSegFromTransferFile(doc.root()), CYTransferRead_Ok);
    const BridgeInfo& bridge = project.m_bridges.first()->item;
    ASSERT_EQ(bridge.m_castSeqs[CastSeqKind_TransDef].count(), 4);
    const CastSeqInfo& up = seqAt(bridge, CastSeqKind_TransDef, 0);
    // The group name is put in front of the sequence name.
    EXPECT_STREQ(up.m_name.text(), "G2: Up");
    EXPECT_EQ(indicesOf(up), (std::vector<int>{4, 5, 6}));
    // The direction follows from the indices: 0, 1, 2 is up, 2, 1, 0 is down, and a single index
    // counts as up.
    EXPECT_EQ(up.m_isCastUp, 1);
    EXPECT_EQ(seqAt(bridge, CastSeqKind_TransDef, 1).m_isCastUp, 0);
    EXPECT_EQ(seqAt(bridge, CastSeqKind_TransDef, 2).m_isCastUp, 1);
    // -1 is skipped; INT_MAX after an offset of 4 would overflow and is skipped the same way.
    EXPECT_EQ(indicesOf(seqAt(bridge, CastSeqKind_TransDef, 3)), (std::vector<int>{4, 5}));
    // The log names the index as it stands in the document, before any offset.
    EXPECT_TRUE(log.contains("Error in CastSeqIndexList: index -1"));
    EXPECT_TRUE(log.contains("Error in CastSeqIndexList: index 2147483647"));
    // segInfoAt counts through all groups of the bridge, so 4 is the first segment of G2.
    const BridgeSegInfo* c0 = bridge.segInfoAt(4);
    ASSERT_NE(c0, nullptr);
    EXPECT_STREQ(c0->m_name.text(), "C0");
    EXPECT_STREQ(c0->m_groupName.text(), "G2");
    EXPECT_EQ(bridge.m_considerPreCamber, 2);
}

TEST(TransferReader, SubSegmentCounts) {
    struct Case {
        const char* countSub; // null: attribute missing
        int subSegElements;
        int expected;
        int result;
    };
    // CountSub alone fixes the number of sub-segments. With 2 and three elements the third is
    // dropped; with 1000 and one element there are still 1000; without the attribute there are
    // none. 1000 is the largest count accepted, and 1001 refuses the document.
    const Case cases[] = {{"2", 3, 2, 0},       {nullptr, 2, 0, 0}, {"0", 1, 0, 0},
                          {"1000", 1, 1000, 0}, {"1001", 1, 0, -1}, {"2147483647", 1, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countSub ? c.countSub : "(missing)");
        CYTransferFixture doc;
        doc.addBridge("B");
        AIXmlDomTag* seg = doc.addSegment("S1", 0.0, 3.0);
        // Added as a bare tag next to S1, so that CountSub can be left out altogether.
        AIXmlDomTag* fresh = seg->parent->addChildTag("Segment", nullptr);
        fresh->addAttribute("Name", "Big");
        if (c.countSub)
            fresh->addAttribute("CountSub", c.countSub);
        for (int i = 0; i < c.subSegElements; ++i) {
            // The station goes to the start side and the point to the end side of each
            // sub-segment; the checks below read them back from m_stationSt and m_cpNamesEn.
            CYTransferFixture::subSegEnd(fresh, i, 0)->addAttribute("Station", 10.0 + i, 1);
            CYTransferFixture::addControlPoint(fresh, i, 1, "P", AiPoint3D(i, 0.0, 0.0));
        }
        CYCumulData project;
        CYTestLogCapture log;
        ASSERT_EQ(project.getSegFromTransferFile(doc.root()), c.result);
        if (c.result != 0) {
            EXPECT_TRUE(log.contains("segment 'Big'"));
            // The good segment S1 comes first in the document, yet it is not kept either when a
            // later segment is refused.
            EXPECT_EQ(project.m_bridges.count(), 0);
            continue;
        }
        // S1 has index 0, so the added segment is at index 1.
        const BridgeSegInfo* big = project.m_bridges.first()->item.segInfoAt(1);
        ASSERT_EQ(big->countSub(), c.expected);
        // Stops at the smaller number, since only sub-segments with both an entry and an element
        // have values to compare.
        for (int i = 0; i < c.expected && i < c.subSegElements; ++i) {
            EXPECT_DOUBLE_EQ(big->sub(i).m_stationSt, 10.0 + i);
            EXPECT_EQ(big->sub(i).m_cpNamesEn.count(), 1);
        }
    }
}

TEST(TransferReader, SegmentContent) {
    CYTransferFixture doc;
    doc.addBridge("B", 1);
    AIXmlDomTag* seg = doc.addSegment("S1", 10.0, 3.0, true);
    CYTransferFixture::addTopoHint(seg, 1, "Cent", AiPoint3D(3.0, 0.0, 0.5));
    // The older form names each hint by its tag, with the coordinates on that tag. The end hint
    // above is written in the newer form, so one segment covers both.
    AIXmlDomTag* old = seg->addChildTag("TopoHintStart", nullptr);
    CYTransferFixture::setXYZ(old->addChildTag("Cent", nullptr), AiPoint3D(0.0, 0.0, 0.4));
    CYTransferFixture::setXYZ(old->addChildTag("F0", nullptr), AiPoint3D(0.0, 1.0, 0.4));
    // An empty tag is enough to mark the axis system as defined. The end has no such tag and must
    // stay undefined.
    seg->addChildTag("AxisSystemStart", nullptr);
    CYTransferFixture::addGlobalPoint(seg, "GP", AiPoint3D(1.0, 2.0, 3.0));
    // Global and target lines are written in the same way and differ only in the enclosing list,
    // which decides where the reader puts them.
    CYTransferFixture::addGlobalLine(seg, "GlobalLinesList", "GL", AiPoint3D(1, 0, 0), AiPoint3D(2, 0, 0));
    CYTransferFixture::addGlobalLine(seg, "TargetLinesList", "TL", AiPoint3D(1, 1, 0), AiPoint3D(2, 1, 0));
    // The arguments after the segment choose sub-segment 0 and the end side, so the value must
    // arrive in m_precamberEn of sub(0).
    CYTransferFixture::setPrecamber(seg, 0, 1, AiPoint3D(0.0, 0.0, 0.02));
    CYTransferFixture::setPreCamRot(seg, 1, 0.1, 0.2, 0.5);
    CYCumulData project;
    ASSERT_EQ(project.getSegFromTransferFile(doc.root()), CYTransferRead_Ok);
    const BridgeInfo& bridge = project.m_bridges.first()->item;
    EXPECT_EQ(bridge.m_considerPreCamber, 1);
    const BridgeSegInfo& info = bridge.m_segInfos.first()->item;
    EXPECT_EQ(info.m_isLongLine, 1);
    EXPECT_STREQ(info.m_baseName.text(), "Base S1");
    // Start station 10 plus a length of 3.
    EXPECT_DOUBLE_EQ(info.m_systemEnd.origin.x, 13.0);
    // Only Cent of the older form: F0 without F1 gives nothing.
    ASSERT_EQ(info.m_topoHintStart.count(), 1);
    EXPECT_STREQ(info.m_topoHintStart.first()->item.m_name.text(), "Cent");
    EXPECT_DOUBLE_EQ(info.m_topoHintStart.first()->item.m_pos.z, 0.4);
    ASSERT_EQ(info.m_topoHintEnd.count(), 1);
    EXPECT_EQ(info.m_axisSystemStart.m_defined, 1);
    EXPECT_EQ(info.m_axisSystemEnd.m_defined, 0);
    ASSERT_EQ(info.m_globPoints.count(), 1);
    EXPECT_DOUBLE_EQ(info.m_globPoints.first()->item.m_posIdeal.z, 3.0);
    ASSERT_EQ(info.m_globLines.count(), 1);
    EXPECT_DOUBLE_EQ(info.m_globLines.first()->item.m_posIdeal2.x, 2.0);
    ASSERT_EQ(info.m_targLines.count(), 1);
    EXPECT_DOUBLE_EQ(info.sub(0).m_precamberEn.z, 0.02);
    EXPECT_DOUBLE_EQ(info.m_preCamAlfDegEn, 0.5);
    EXPECT_DOUBLE_EQ(info.m_preCamPivZEn, 0.2);
    ASSERT_EQ(info.sub(0).m_outlineSt.count(), 1);
    EXPECT_EQ(info.sub(0).m_outlineSt.first()->item.count(), 4);
    EXPECT_STREQ(info.sub(0).m_cpNamesEn.first()->item.m_name.text(), "S1.E");
}

// Two bridge lists read from fixtures that differ in one thing.
struct CompatCase {
    const char* name;
    // Called for both documents: with variant 0 for list A, which should stay as it is, and with 1
    // or 2 for list B.
    void (*change)(CYTransferFixture&, int variant);
    const char* message; // null: compatible
};

// Variant 2 renames the bridge and shifts all segments by 0.5 m. Neither counts as a difference,
// so those lists must still be compatible.
void buildCompat(CYTransferFixture& doc, int variant, void (*change)(CYTransferFixture&, int)) {
    doc.addBridge(variant == 2 ? "Renamed" : "B");
    doc.addGroup("G");
    doc.addSequence("S", {0, 1, 2});
    for (int i = 0; i < 3; ++i)
        doc.addSegment(("P" + std::to_string(i)).c_str(), i * 3.0 + (variant == 2 ? 0.5 : 0.0), 3.0);
    // Runs last, when the group, the sequence and the three segments exist and can be changed or
    // added to.
    if (change)
        change(doc, variant);
}

void readList(TTAiList<BridgeInfo>& list, CYTransferFixture& doc) {
    ASSERT_EQ(cyReadTransferBridges(list, doc.base()), CYTransferRead_Ok);
}

TEST(TransferReader, CompatibilityReportsTheFirstDifference) {
    // Changes one attribute of the segment at the given position and writes the others with their
    // normal values, so that the named attribute is the only difference.
    auto attr = [](CYTransferFixture& doc, int segment, const char* name, const char* value) {
        AIXmlDomTag* group = doc.base()->findChildTag("Bridge", nullptr)->findChildTag("Group", nullptr);
        AIXmlDomTag* seg = group->findChildTag("Segment", nullptr);
        for (int i = 0; i < segment; ++i)
            seg = group->findChildTag("Segment", seg);
        // Lookups find the first attribute of a name: the segment's attributes are written again.
        seg->attributes.clear();
        seg->addAttribute("CountSub", 1);
        // The temporary string behind c_str() lives until the end of the full expression, which
        // covers the call.
        seg->addAttribute("Name", std::string(name) == "Name" ? value : ("P" + std::to_string(segment)).c_str());
        seg->addAttribute("BaseName",
                          std::string(name) == "BaseName" ? value : ("Base P" + std::to_string(segment)).c_str());
        seg->addAttribute("TypeName", std::string(name) == "TypeName" ? value : "Standard");
    };
    // The changes say which check comes first when a document differs in more than one way. Cases
    // with an empty change, or none, get their difference in the loop below or must be compatible.
    const CompatCase cases[] = {
        {"same", nullptr, nullptr},
        {"bridge name and stations", [](CYTransferFixture&, int) {}, nullptr},
        {"bridge count",
         [](CYTransferFixture& d, int v) {
             if (v)
                 d.addBridge("B2");
         },
         "bridgeInfoListA.size() != bridgeInfoListB.size()"},
        {"segment count",
         [](CYTransferFixture& d, int v) {
             if (v)
                 d.addSegment("P3", 9.0, 3.0);
         },
         "isCompatibleSegInfoList: segInfoListA.size() != segInfoListB.size()"},
        {"name", [](CYTransferFixture&, int) {}, "isCompatibleSegInfo: segDataA.m_name != segDataB.m_name"},
        {"base name", [](CYTransferFixture&, int) {},
         "isCompatibleSegInfo: segDataA.m_baseName != segDataB.m_baseName"},
        {"type name", [](CYTransferFixture&, int) {},
         "isCompatibleSegInfo: segDataA.m_typeName != segDataB.m_typeName"},
        {"group name",
         [](CYTransferFixture& d, int v) {
             // This also alters the sequence name, which starts with the group name. The segment
             // message is still expected, because segments are compared before casting sequences.
             if (v)
                 d.group()->attributes.clear();
         },
         "isCompatibleSegInfo: segDataA.m_groupName != segDataB.m_groupName"},
        {"sequence count",
         [](CYTransferFixture& d, int v) {
             if (v)
                 d.addSequence("T", {0});
         },
         "castInfoListA.size() != castInfoListB.size()"},
        {"sequence name",
         [](CYTransferFixture& d, int v) {
             if (v)
                 d.group()->findChildTag("CastingSequence", nullptr)->attributes.clear();
         },
         "isCompatibleCastInfo: itA.m_name != itB.m_name"},
        {"direction", nullptr, "isCompatibleCastInfo: itA.m_isCastUp != itB.m_isCastUp"},
        {"both-match",
         [](CYTransferFixture& d, int v) {
             if (v)
                 d.group()->findChildTag("CastingSequence", nullptr)->addAttribute("IsMatchBoth", 1);
         },
         "isCompatibleCastInfo: itA.m_isMatchBoth != itB.m_isMatchBoth"},
        {"index list",
         [](CYTransferFixture& d, int v) {
             // Appends a second index 2, so the list becomes 0, 1, 2, 2. It still counts as up,
             // and only the index list differs.
             if (v)
                 d.group()
                     ->findChildTag("CastingSequence", nullptr)
                     ->addChildTag("Segment", nullptr)
                     ->addAttribute("Index", 2);
         },
         "isCompatibleCastInfo: itA.m_indexList != itB.m_indexList"},
    };
    for (const CompatCase& c : cases) {
        SCOPED_TRACE(c.name);
        CYTransferFixture a, b;
        buildCompat(a, 0, c.change);
        const std::string name = c.name;
        // Only the case of the renamed bridge uses variant 2; list B is built with variant 1 in
        // all others.
        buildCompat(b, name == "bridge name and stations" ? 2 : 1, c.change);
        if (name == "name")
            attr(b, 1, "Name", "Other");
        if (name == "base name")
            attr(b, 2, "BaseName", "Other");
        if (name == "type name")
            attr(b, 0, "TypeName", "Other");
        if (name == "direction") {
            AIXmlDomTag* seq = b.base()
                                   ->findChildTag("Bridge", nullptr)
                                   ->findChildTag("Group", nullptr)
                                   ->findChildTag("CastingSequence", nullptr);
            // Reversing the order changes both the direction and the index list. The expected
            // message is the one for the direction, so that is compared first.
            seq->deleteChildren();
            for (int i : {2, 1, 0})
                seq->addChildTag("Segment", nullptr)->addAttribute("Index", i);
        }
        TTAiList<BridgeInfo> listA, listB;
        readList(listA, a);
        readList(listB, b);
        // The message is added behind text that is already there. For compatible lists the text
        // must stay exactly as it was.
        AIString error("previous. ");
        const bool same = isCompatibleBridgeInfoList(error, listA, listB);
        EXPECT_EQ(same, c.message == nullptr);
        EXPECT_STREQ(error.text(), (std::string("previous. ") + (c.message ? c.message : "")).c_str());
        AIString selfError;
        // A list must be compatible with itself, whatever was changed in it.
        EXPECT_TRUE(isCompatibleBridgeInfoList(selfError, listA, listA));
        EXPECT_STREQ(selfError.text(), "");
    }
}

TEST(TransferReader, EmptyBaseNameOnSideAIsIncompatible) {
    TTAiList<BridgeInfo> list;
    BridgeInfo* bridge = list.appendNew();
    bridge->m_segInfos.appendNew()->m_name = "S";
    AIString error;
    // Both sides are the same list, so nothing differs. The base name left unset on side A is
    // enough to fail, with the message otherwise used for differing names.
    EXPECT_FALSE(isCompatibleBridgeInfoList(error, list, list));
    EXPECT_STREQ(error.text(), "isCompatibleSegInfo: segDataA.m_baseName != segDataB.m_baseName");
}

TEST(TransferReader, AppendErrorTextIsBounded) {
    AIString error("a");
    const std::string longText(5000, 'x');
    // The false result is no sign of failure, as the text has been added. The 'a' is kept, and at
    // most 1023 characters of the new text follow it.
    EXPECT_FALSE(cyAppendErrorText(error, "%s", longText.c_str()));
    EXPECT_EQ(error.getLength(), 1 + 1023);
}

TEST(TransferReader, ExportWriters) {
    AIXmlDomTag parent;
    CYAxisSystemRec axis;
    // Nothing is written for an axis system that is not defined, nor without a parent tag; both
    // give false.
    EXPECT_FALSE(cyWriteAxisSystemXml(axis, &parent, "AxisSystemStart"));
    axis.m_defined = 1;
    axis.m_dirY = AiPoint3D(0.0, 1.0, 0.0);
    EXPECT_FALSE(cyWriteAxisSystemXml(axis, nullptr, "AxisSystemStart"));
    ASSERT_TRUE(cyWriteAxisSystemXml(axis, &parent, "AxisSystemStart"));
    const AIXmlDomTag* dirY = parent.findChildTag("AxisSystemStart", nullptr)->findChildTag("DirY", nullptr);
    ASSERT_NE(dirY, nullptr);
    // The writer uses a lower-case attribute name and six decimals.
    EXPECT_STREQ(dirY->getAttribute("y"), "1.000000");

    FinSegment segment(3.0, 1, 1);
    CYTopoHint* hint = segment.m_topoHintsStart.appendNew();
    hint->m_name = "Cent";
    hint->m_posGlobal = AiPoint3D(0.0, 0.0, 1.0);
    segment.m_sysCCStart = CPLocSystem3D();
    segment.m_sysACStart = CPLocSystem3D();
    // The hint is at z = 1.0 with the CC system at the origin. Taken over into the AC system,
    // which lies 0.1 higher, it is written as z = 1.1.
    segment.m_sysACStart.origin = AiPoint3D(0.0, 0.0, 0.1);
    AIXmlDomTag out;
    // One state below as-cast: the writer must return -1 and add no tags at all.
    segment.m_state = FinSegState_AsCast - 1;
    EXPECT_EQ(cyWriteTopoHintsXml(&segment, &out), -1);
    EXPECT_EQ(out.firstChild, nullptr);
    segment.m_state = FinSegState_AsCast;
    ASSERT_EQ(cyWriteTopoHintsXml(&segment, &out), 0);
    const AIXmlDomTag* pos = out.findChildTag("TopoHintStart", nullptr)->findChildTag("TopoHintPos", nullptr);
    ASSERT_NE(pos, nullptr);
    EXPECT_STREQ(pos->getAttribute("Name"), "Cent");
    EXPECT_STREQ(pos->getAttribute("z"), "1.100000");
    // The end tag is written although no hint was added for the end.
    EXPECT_NE(out.findChildTag("TopoHintEnd", nullptr), nullptr);
}

} // namespace
