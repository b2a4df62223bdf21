// The shared transfer files in testdata/transfer (see its README): small-bridge.xtb is what the export writes from
// the fixture project small-bridge-project.xml beside it, small-bridge.xml its decoded lines, small-bridge-moved.xtb
// the export after the axis moved (a compatible re-transfer). lumVar's reader tests read the same files. Compared
// byte for byte; set VT_REGENERATE_TRANSFER=1 to rewrite the three files after a deliberate change.
#include "ai_container.h"
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "bridge/tests/tn_transfertest.h"
#include "model/baseitem_params.h"
#include "model/bitransfer.h"
#include "model/tests/tn_itemtest.h"
#include "model/tests/tn_logcapture.h"
#include "model/tirnak_project.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

using namespace tntrans;

namespace {

const char* const kShiftRow = "AxisShiftX"; // moves the whole axis along global x
// A string, because it replaces the text of the row's formula.
const char* const kShiftMoved = "25.0";

// Without VT_TESTDATA the path is relative to the working directory, so the test must then be
// started where testdata lies.
std::string testdata(const char* name) {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/transfer/" + name;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    // Binary mode keeps line ends as they are; a translated line end would break the comparison
    // byte for byte.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Only the presence of the variable counts; setting it to 0 also rewrites the files.
bool regenerate() {
    return std::getenv("VT_REGENERATE_TRANSFER") != nullptr;
}

// The fixture project, calculated; every item valid.
struct Fixture {
    Fixture() {
        setAIXmlWriteIndent(1, 0);
        AIXmlDomTag* base = nullptr;
        // The document is released at the end of the constructor, while the project stays. A
        // failed read or open leaves loaded false, and the test must check that before using the
        // project.
        std::unique_ptr<AIXmlDomTag> document(readAIXmlDomObjectFromFile(
            &base, testdata("small-bridge-project.xml").c_str(), "TirNakProject", nullptr, nullptr, nullptr));
        loaded = document && base && project.openFromXml(message, base);
        if (loaded)
            recalc();
    }
    void recalc() {
        project.preCalcProject(true);
        // Cleared first, so that after a shift the text speaks only for the latest calculation. It
        // lists the names of items that are not valid, and empty means that all are.
        invalid.clear();
        for (int type = 0; type <= ProjBaseItem_Drawings; ++type)
            for (TNProjItemNode* node = project.m_itemLists[type].m_head; node; node = node->m_next)
                if (node->m_item->m_validState != BIValidState_Valid)
                    invalid += std::string(node->m_item->m_name.text()) + " ";
    }
    // Changes the row in each parameter table that has it and recalculates, since a new formula
    // text alone does not update the items. A table without the row is left as it is.
    void shiftAxis(const char* value) {
        for (TNProjItemNode* node = project.m_itemLists[ProjBaseItem_Params].m_head; node; node = node->m_next)
            if (TNParam* row = node->m_item->m_biParams->m_paramTable.findParam(AIString(kShiftRow)))
                row->m_formula.m_text = value;
        recalc();
    }
    BITransfer* transfer() const {
        TNProjItemNode* node = project.m_itemLists[ProjBaseItem_Transfer].m_head;
        return node ? node->m_item->m_biTransfer : nullptr;
    }
    // The written container's bytes.
    std::string exported(const char* name) const {
        const std::string path = ::testing::TempDir() + name;
        // The cast is needed because the writer takes a non-const project while this method is
        // const.
        if (transfer()->writeTransferFile(path.c_str(), const_cast<TirNakProject*>(&project)) != TNTransferWrite_Ok)
            return "";
        const std::string bytes = vtTest::fileBytes(path);
        std::remove(path.c_str());
        return bytes;
    }

    // Declared before the project, so it exists while the project is constructed and loaded, and
    // it is destroyed after it.
    TNLogCapture log;
    TirNakProject project;
    AIString message;
    bool loaded = false;
    std::string invalid;
};

} // namespace

TEST(TransferGolden, FilesAreTheExportOfTheFixtureProject) {
    Fixture fx;
    ASSERT_TRUE(fx.loaded) << fx.message.text();
    ASSERT_EQ(fx.invalid, "");
    ASSERT_NE(fx.transfer(), nullptr);
    EXPECT_EQ(fx.log.count(TNLogLevel_Error), 0);

    AIStringList lines;
    ASSERT_TRUE(fx.transfer()->makeTransferLines(&fx.project, &lines));
    const std::string xtb = fx.exported("golden.xtb");
    ASSERT_FALSE(xtb.empty());
    // The files are written before they are compared, so a regenerating run checks that they read
    // back as exported.
    if (regenerate()) {
        writeBytes(testdata("small-bridge.xml"), tnitem::joined(lines));
        writeBytes(testdata("small-bridge.xtb"), xtb);
    }
    // Compared with == inside EXPECT_TRUE so that a failure prints the message and not the binary
    // contents.
    EXPECT_TRUE(xtb == vtTest::fileBytes(testdata("small-bridge.xtb"))) << "small-bridge.xtb differs from the export";
    EXPECT_EQ(tnitem::joined(lines), vtTest::fileBytes(testdata("small-bridge.xml")));

    // The stored file decodes to the same lines.
    AIStringList read;
    // The call returns an error text, so empty means success. It reads the stored file and not the
    // fresh export, which ties the two stored files to each other.
    ASSERT_TRUE(
        aiOpenContFromFile(&read, testdata("small-bridge.xtb").c_str(), kTnTransferTag, kTnTransferKey).isEmpty());
    EXPECT_EQ(tnitem::joined(read), vtTest::fileBytes(testdata("small-bridge.xml")));

    // Must come after the exports above, because the shift changes the project and is not undone.
    fx.shiftAxis(kShiftMoved);
    ASSERT_EQ(fx.invalid, "");
    const std::string moved = fx.exported("golden-moved.xtb");
    ASSERT_FALSE(moved.empty());
    if (regenerate())
        writeBytes(testdata("small-bridge-moved.xtb"), moved);
    EXPECT_TRUE(moved == vtTest::fileBytes(testdata("small-bridge-moved.xtb"))) << "small-bridge-moved.xtb differs";
    // Shows that the shift reached the export. If no table had the row, both exports would be
    // alike.
    EXPECT_NE(moved, xtb);
}

namespace {

// Parses the decoded lines into a tag tree. If the text cannot be read or the base tag is not
// there, base stays null, so a test has to check it first.
struct Doc {
    Doc() {
        AIStringList lines;
        std::istringstream in(vtTest::fileBytes(testdata("small-bridge.xml")));
        for (std::string line; std::getline(in, line);)
            lines.append(line.c_str(), -1);
        AIStringListCont container(&lines);
        document.reset(readAIXmlDomObjectFromContainer(&root, &container, "KorantTransfer", nullptr, nullptr, nullptr));
        base = root ? kid(root, "TransferBaseTag") : nullptr;
    }
    std::unique_ptr<AIXmlDomTag> document;
    // Plain pointers for reading the tree; they are usable only while document lives.
    AIXmlDomTag* root = nullptr;
    AIXmlDomTag* base = nullptr;
};

// Every element below `tag` of that name, at any depth.
void collect(const AIXmlDomTag* tag, const char* name, std::vector<const AIXmlDomTag*>& out) {
    for (const AIXmlDomTag* c = tag->firstChild; c; c = c->nextSibling) {
        if (c->m_type != AIXML_DOM_TAG_NODE)
            continue;
        if (c->name == name)
            out.push_back(c);
        // Goes on below a match too, so nested elements of the same name are found. The result is
        // in document order, a parent before its children.
        collect(c, name, out);
    }
}

std::vector<const AIXmlDomTag*> all(const AIXmlDomTag* tag, const char* name) {
    std::vector<const AIXmlDomTag*> out;
    collect(tag, name, out);
    return out;
}

bool anyNonZero(const AIXmlDomTag* tag, std::initializer_list<const char*> attrs) {
    for (const char* a : attrs)
        if (num(tag, a) != 0.0)
            return true;
    return false;
}

} // namespace

TEST(TransferGolden, DecodedDocumentCoversWhatLumVarReads) {
    // The fixture must keep exercising every part of the reader when it is regenerated.
    const std::string text = vtTest::fileBytes(testdata("small-bridge.xml"));
    // A second, independent parser reads the text, with network access switched off.
    xmlDocPtr parsed =
        xmlReadMemory(text.data(), static_cast<int>(text.size()), "small-bridge.xml", nullptr, XML_PARSE_NONET);
    EXPECT_NE(parsed, nullptr) << "libxml2 refuses the decoded document";
    // Accepts null, so the test can go on after a failed parse.
    xmlFreeDoc(parsed);

    Doc doc;
    ASSERT_NE(doc.base, nullptr);
    EXPECT_EQ(at(doc.base, "TransferVersion"), "TazuTransV004");
    EXPECT_NE(at(doc.base, "ProjName"), "");
    EXPECT_NE(at(doc.base, "TransferText"), "");
    EXPECT_NE(kid(doc.base, "BasisXYZ"), nullptr);

    std::vector<AIXmlDomTag*> bridges = kids(doc.base, "Bridge");
    ASSERT_EQ(bridges.size(), 2u);
    std::set<std::string> preCamber;
    for (const AIXmlDomTag* b : bridges)
        preCamber.insert(at(b, "ConsiderPreCamber"));
    EXPECT_EQ(preCamber, (std::set<std::string>{"0", "1"}));
    // An index of 0 in the second group is possible only if counting restarts there; counted
    // through the whole bridge, the first group would have used it up.
    bool twoGroups = false, secondGroupRelative = false;
    for (const AIXmlDomTag* b : bridges) {
        std::vector<AIXmlDomTag*> groups = kids(b, "Group");
        twoGroups = twoGroups || groups.size() == 2;
        if (groups.size() == 2)
            for (const AIXmlDomTag* s : all(groups[1], "CastingSequence"))
                for (const AIXmlDomTag* i : kids(s, "Segment"))
                    secondGroupRelative = secondGroupRelative || at(i, "Index") == "0";
    }
    EXPECT_TRUE(twoGroups);
    EXPECT_TRUE(secondGroupRelative) << "the second group's indices count from its own first segment";

    // Sequences: down, up, one segment, match-both.
    int down = 0, up = 0, single = 0, matchBoth = 0;
    for (const AIXmlDomTag* s : all(doc.base, "CastingSequence")) {
        std::vector<AIXmlDomTag*> idx = kids(s, "Segment");
        // Each comparison adds 0 or 1. A sequence can count in more than one of these numbers, as
        // match-both is independent of length and direction.
        single += idx.size() == 1;
        matchBoth += at(s, "IsMatchBoth") == "1";
        // The first two indices decide the direction: 4 then 3 is down, 3 then 4 is up.
        if (idx.size() >= 2) {
            down += num(idx[1], "Index") < num(idx[0], "Index");
            up += num(idx[1], "Index") > num(idx[0], "Index");
        }
    }
    EXPECT_GT(down, 0);
    EXPECT_GT(up, 0);
    EXPECT_GT(single, 0);
    EXPECT_GT(matchBoth, 0);

    int unexported = 0, longLine = 0, countSub2 = 0, pcRot = 0, twoOutlines = 0, cps = 0;
    std::set<std::string> types;
    for (const AIXmlDomTag* seg : all(doc.base, "Segment")) {
        // The search finds elements of this name at any depth, including those inside casting
        // sequences. The latter have no name, and "<absent>" is what a missing attribute reads as.
        if (at(seg, "Name") == "<absent>")
            continue; // an index of a casting sequence
        types.insert(at(seg, "TypeName"));
        longLine += at(seg, "IsLongLine") == "1";
        // Type and long-line flag are counted before this point, so a segment without CountSub
        // still contributes them. The checks below need the sub-segment data.
        if (at(seg, "CountSub") == "<absent>") {
            ++unexported;
            continue;
        }
        countSub2 += at(seg, "CountSub") == "2";
        for (const char* rot : {"PreCamRotStart", "PreCamRotEnd"})
            pcRot += anyNonZero(kid(seg, rot), {"pivY", "pivZ", "AlfDeg"});
        const AIXmlDomTag* start = kid(kid(seg, "SubSeg"), "Start");
        twoOutlines += kids(kid(start, "CrossSec"), "Outline").size() == 2;
        cps += kids(kid(start, "ControlPoints"), "CP").size() > 0;
    }
    EXPECT_GT(unexported, 0);
    EXPECT_GT(longLine, 0);
    EXPECT_GT(countSub2, 0);
    EXPECT_GT(pcRot, 0);
    EXPECT_GT(twoOutlines, 0);
    EXPECT_GT(cps, 0);
    for (const char* type : {"InSitu", "AirGap", "WetJoint"})
        EXPECT_TRUE(types.count(type)) << type;

    std::set<std::string> hints;
    for (const AIXmlDomTag* h : all(doc.base, "TopoHintPos"))
        hints.insert(at(h, "Name"));
    EXPECT_TRUE(hints.count("PCRotCent"));
    for (const char* repeat : {"Cent", "F0", "F1"})
        EXPECT_FALSE(all(doc.base, repeat).empty()) << repeat;
    for (const char* list : {"GlobalPoint", "GlobalLine", "TargetLine"})
        EXPECT_FALSE(all(doc.base, list).empty()) << list;
    bool precamber = false;
    // Values of 0 alone would not show whether a reader takes them over, so one component must
    // differ from 0.
    for (const AIXmlDomTag* p : all(doc.base, "PreCamber"))
        precamber = precamber || anyNonZero(p, {"X", "Y", "Z"});
    EXPECT_TRUE(precamber);

    // Tendons of both kinds; a selected name with '|' is written with '_'.
    std::set<std::string> tendonTypes, tendonNames;
    for (const AIXmlDomTag* t : all(doc.base, "Tendon")) {
        tendonTypes.insert(at(t, "Type"));
        tendonNames.insert(at(t, "Name"));
    }
    EXPECT_EQ(tendonTypes, (std::set<std::string>{"Extern", "Intern"}));
    AIXmlDomTag* project = nullptr;
    // The selected names come from the project file, as the transfer document holds only the
    // changed ones.
    std::unique_ptr<AIXmlDomTag> projectDoc(readAIXmlDomObjectFromFile(
        &project, testdata("small-bridge-project.xml").c_str(), "TirNakProject", nullptr, nullptr, nullptr));
    ASSERT_NE(project, nullptr);
    int barred = 0;
    for (const AIXmlDomTag* item : all(project, "TendonItem")) {
        std::string name = at(item, "Tendon");
        if (name.find('|') == std::string::npos)
            continue;
        ++barred;
        // Repeats the export's replacement: "A|B" must be found as "A_B".
        for (char& c : name)
            c = c == '|' ? '_' : c;
        EXPECT_TRUE(tendonNames.count(name)) << name;
    }
    // Without a barred name in the fixture the loop would have checked nothing.
    EXPECT_GT(barred, 0);
}
