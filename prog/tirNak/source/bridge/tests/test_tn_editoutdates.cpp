// An accepted edit of any item a bridge is built from outdates the bridge and the transfer item at once: the
// transfer writer refuses until an Update has rebuilt them, and then writes the new geometry; the project report
// prints them marked as outdated until then. The edits go the way an editor stores them (the item's data replaced,
// then the accepted-edit recalculation), over the shared small-bridge fixture project.
#include "ai_report.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "axis/biaxis.h"
#include "model/bitransfer.h"
#include "model/proj_baseitem.h"
#include "model/tests/tn_logcapture.h"
#include "model/tests/tn_reportchapter.h"
#include "model/tirnak_project.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::string fixturePath() {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/transfer/small-bridge-project.xml";
}

// The n-th element (from 0, depth first) named `tag` whose Name is `name` (any name for null).
AIXmlDomTag* findElement(AIXmlDomTag* at, const char* tag, const char* name, int& n) {
    for (AIXmlDomTag* child = at->firstChild; child; child = child->nextSibling) {
        const char* own = child->findAttribute("Name");
        if (child->m_type == AIXML_DOM_TAG_NODE && std::strcmp(child->name.text(), tag) == 0 &&
            (!name || (own && std::strcmp(own, name) == 0)) && n-- == 0)
            return child;
        if (AIXmlDomTag* found = findElement(child, tag, name, n))
            return found;
    }
    return nullptr;
}

struct Edit {
    const char* kind;
    const char* item;
    const char* element;
    const char* elementName; // the element's Name, or null to count elements of the tag
    int index;
    const char* attribute;
    const char* value;
    const char* bridge; // a bridge built from the item
    bool movesBridge;   // the bridge report shows the change (it lists no tendon and no section point)
};

// One change per kind of item upstream of a bridge; each changes what the transfer file carries. Bridge2 takes
// the length change: Bridge considers precamber, which a new length makes wait for a sync.
const Edit kEdits[] = {
    {"parameter value", "Params", "TNParam", "AxisShiftX", 0, "Formula", "5", "Bridge", true},
    {"axis node", "Axis", "BIAxisPlanNode", nullptr, 1, "R", "400", "Bridge", true},
    {"cross-section point", "CS", "TNConPointNode", "A", 0, "FY", "-3.5", "Bridge", false},
    {"segment length", "SB2", "BiSubSegItem", nullptr, 0, "LengthString", "4.2", "Bridge2", true},
    {"segment group tendon point", "G3", "AiTendonPt", "C/1/2", 0, "Offset", "0.1", "Bridge", false},
    {"tendon property", "TP1", "TNParam", "DuctDiameter", 0, "Formula", "0.06", "Bridge", false},
};

void PrintTo(const Edit& edit, std::ostream* out) {
    *out << edit.kind;
}

class EditOutdatesTest : public ::testing::TestWithParam<Edit> {
protected:
    void SetUp() override {
        setAIXmlWriteIndent(1, 0);
        AIXmlDomTag* base = nullptr;
        std::unique_ptr<AIXmlDomTag> document(
            readAIXmlDomObjectFromFile(&base, fixturePath().c_str(), "TirNakProject", nullptr, nullptr, nullptr));
        AIString message;
        ASSERT_TRUE(document && base && m_project.openFromXml(message, base));
        update(true);
        ASSERT_EQ(invalidNames(), "");
    }
    // Calculate > All or Calculate > Update as the frame runs them.
    void update(bool all) {
        m_project.setRecalcAll(all);
        m_project.preCalcProject(all);
        m_project.setRecalcAll(false);
    }
    std::string invalidNames() const {
        std::string names;
        for (int type = 0; type <= ProjBaseItem_Drawings; ++type)
            for (TNProjItemNode* node = m_project.m_itemLists[type].m_head; node; node = node->m_next)
                if (node->m_item->m_validState != BIValidState_Valid)
                    names += std::string(node->m_item->m_name.text()) + " ";
        return names;
    }
    int state(const char* name) const { return m_project.getBaseItemByName(AIString(name))->m_validState; }
    // The bytes the transfer item writes; "" (and no file) when the writer refuses.
    std::string exported() {
        const std::string path = ::testing::TempDir() + "edit_outdates.xtb";
        std::remove(path.c_str());
        BITransfer* transfer = m_project.getBaseItemByName(AIString("Transfer"))->m_biTransfer;
        if (transfer->writeTransferFile(path.c_str(), &m_project) != TNTransferWrite_Ok) {
            EXPECT_FALSE(std::filesystem::exists(path));
            return "";
        }
        const std::string bytes = vtTest::fileBytes(path);
        std::remove(path.c_str());
        return bytes;
    }
    std::vector<std::string> chapter(const char* name) const {
        AiReport report;
        m_project.buildReport(&report);
        return tnTest::reportChapter(report, name);
    }
    // What an editor's Accept does: the item's data replaced by the edited copy, then the accepted-edit
    // recalculation.
    void accept(const Edit& edit) {
        ProjBaseItem* item = m_project.getBaseItemByName(AIString(edit.item));
        ASSERT_NE(item, nullptr);
        AIXmlDomTag holder;
        AIXmlDomTag* element = holder.addChildTag(tnItemTypeTag(item->m_itemType), nullptr);
        item->saveToXml(element);
        int n = edit.index;
        AIXmlDomTag* target = findElement(element, edit.element, edit.elementName, n);
        ASSERT_NE(target, nullptr) << edit.element;
        bool set = false;
        for (int i = 0; i < target->attributes.getCount(); ++i)
            if (std::strcmp(target->attributes.getName(i), edit.attribute) == 0) {
                target->attributes.valueAt(i) = edit.value;
                set = true;
            }
        ASSERT_TRUE(set) << edit.attribute;
        item->openFromXml(element);
        m_project.recalcEditedItem(item);
    }

    TNLogCapture m_log;
    TirNakProject m_project;
};

TEST_P(EditOutdatesTest, BridgeAndTransferWaitForTheUpdate) {
    const Edit& edit = GetParam();
    const std::string before = exported();
    ASSERT_FALSE(before.empty());

    accept(edit);
    EXPECT_EQ(state(edit.bridge), BIValidState_Outdated);
    EXPECT_EQ(state("Transfer"), BIValidState_Outdated);
    const ProjBaseItem* transfer = m_project.getBaseItemByName(AIString("Transfer"));
    const std::string refusal = m_project.invalidItemsText(transfer).text();
    EXPECT_NE(refusal.find("Outdated: "), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(std::string("'") + edit.bridge + "'"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("'Transfer' (Calculate > Update)."), std::string::npos) << refusal;
    EXPECT_TRUE(exported().empty()) << "the writer must refuse outdated bridges";

    update(false);
    EXPECT_EQ(invalidNames(), "") << ::testing::PrintToString(m_log.texts(TNLogLevel_Error));
    EXPECT_STREQ(m_project.invalidItemsText(transfer).text(), "");
    const std::string after = exported();
    ASSERT_FALSE(after.empty());
    EXPECT_TRUE(after != before) << "the new geometry must reach the file";
}

// The report of an outdated bridge says so at its heading over the old values; after the Update it prints the new
// values without the mark. The question before the report names what the refused export names.
TEST_P(EditOutdatesTest, ReportMarksTheBridgeUntilTheUpdate) {
    const Edit& edit = GetParam();
    const std::vector<std::string> before = chapter(edit.bridge);
    ASSERT_GT(before.size(), 2u);
    ASSERT_EQ(before[0], edit.bridge);
    EXPECT_STREQ(m_project.invalidReportText().text(), "");

    accept(edit);
    std::vector<std::string> marked = chapter(edit.bridge);
    ASSERT_GT(marked.size(), 2u);
    EXPECT_EQ(marked[0], std::string(edit.bridge) + " - OUTDATED, not the accepted design");
    EXPECT_EQ(marked[1], "Changed since its last calculation: what follows is the old result (Calculate > Update).");
    marked.erase(marked.begin(), marked.begin() + 2);
    EXPECT_EQ(marked, std::vector<std::string>(before.begin() + 1, before.end())) << "the old values";
    const std::string question = m_project.invalidReportText().text();
    EXPECT_NE(question.find(std::string("'") + edit.bridge + "'"), std::string::npos) << question;
    EXPECT_NE(question.find("'Transfer' (Calculate > Update)."), std::string::npos) << question;

    update(false);
    const std::vector<std::string> after = chapter(edit.bridge);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after[0], edit.bridge);
    if (edit.movesBridge) {
        EXPECT_NE(after, before) << "the new values";
    }
    EXPECT_STREQ(m_project.invalidReportText().text(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryKindUpstreamOfABridge, EditOutdatesTest, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<Edit>& info) {
                             std::string name = info.param.kind;
                             for (char& c : name)
                                 if (c == ' ' || c == '-')
                                     c = '_';
                             return name;
                         });

// An item in error is named as such, before the items it outdates.
TEST(InvalidItemsText, NamesErrorsAndOutdatedItemsInTypeOrder) {
    setAIXmlWriteIndent(1, 0);
    TNLogCapture log;
    TirNakProject project;
    AIXmlDomTag* base = nullptr;
    std::unique_ptr<AIXmlDomTag> document(
        readAIXmlDomObjectFromFile(&base, fixturePath().c_str(), "TirNakProject", nullptr, nullptr, nullptr));
    AIString message;
    ASSERT_TRUE(document && base && project.openFromXml(message, base));
    project.preCalcProject(true);
    ProjBaseItem* axis = project.getBaseItemByName(AIString("Axis"));
    ProjBaseItem* bridge = project.getBaseItemByName(AIString("Bridge"));
    EXPECT_STREQ(project.invalidItemsText(bridge).text(), "");
    axis->m_biAxis->m_planView.m_knees.m_nodes[1].m_fx.m_text = "1+";
    project.recalcEditedItem(axis);
    ASSERT_EQ(axis->m_validState, BIValidState_Error);
    const std::string text = project.invalidItemsText(bridge).text();
    EXPECT_EQ(text.rfind("Outdated: 'Bridge'", 0), 0u) << text;
    EXPECT_NE(text.find(" (Calculate > Update). In error: 'Axis' (see the Error tab)."), std::string::npos) << text;
    // Bridge2 is built on the same axis but was not asked about.
    EXPECT_EQ(text.find("Bridge2"), std::string::npos) << text;
}

} // namespace
