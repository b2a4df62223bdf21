// The projects in testdata/tirnak. sample.tnb, what ./run.sh opens, is the shared small bridge of
// testdata/transfer/small-bridge-project.xml with a segment block, folders, a frozen folder, a data table, a drawing
// and the diagrams the tree's Prepare commands make of its axis and its bridge; sample.xml holds its decoded lines.
// frame-fixture.tnb, what the frame and tree tests work on, is our writer's container of the readable
// frame-fixture.xml. Set VT_REGENERATE_SAMPLE=1 to rewrite the written files after a deliberate change.
#include "ai_container.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "bridge/bisegblock.h"
#include "model/ai_seldata.h"
#include "model/bitransfer.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

const char* const kTag = "Plomtri_Vexaduk";

std::string testdata(const char* name) {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/" + name;
}

bool regenerate() {
    return std::getenv("VT_REGENERATE_SAMPLE") != nullptr;
}

class CountingLog : public TNLogSink {
public:
    CountingLog() : m_previous(aiSetLogSink(this)) {}
    ~CountingLog() override { aiSetLogSink(m_previous); }
    void logMessage(int level, const char* text) override {
        if (level > 0)
            warnings += std::string(text) + "\n";
    }
    std::string warnings;

private:
    TNLogSink* m_previous;
};

bool readProject(TirNakProject& project, const std::string& path) {
    AIXmlDomTag* base = nullptr;
    std::unique_ptr<AIXmlDomTag> document(
        readAIXmlDomObjectFromFile(&base, path.c_str(), "TirNakProject", nullptr, nullptr, nullptr));
    AIString message;
    return document && base && project.openFromXml(message, base) && message.isEmpty();
}

std::string invalidItems(TirNakProject& project) {
    std::string invalid;
    for (int type = 0; type <= ProjBaseItem_Drawings; ++type)
        for (TNProjItemNode* node = project.m_itemLists[type].m_head; node; node = node->m_next)
            if (node->m_item->m_validState != BIValidState_Valid)
                invalid += std::string(node->m_item->m_name.text()) + " ";
    return invalid;
}

ProjBaseItem* item(TirNakProject& project, int type, const char* name) {
    return project.getBaseItem(type, AIString(name));
}

BITreeNode* folder(TirNakProject& project, int type, const char* name) {
    BITreeNode* node = project.m_folderRoots[type].appendChild(BITreeNode_Folder);
    node->m_name = name;
    return node;
}

void entry(BITreeNode* parent, const char* name) {
    parent->appendChild(BITreeNode_Item)->m_name = name;
}

// The bridge's segments in one folder per bridge.
void addSegmentFolders(TirNakProject& project) {
    project.m_folderRoots[ProjBaseItem_Segments].clear();
    BITreeNode* main = folder(project, ProjBaseItem_Segments, "Segments of Bridge");
    for (const char* name : {"SB", "SMS", "SME", "SMB"})
        entry(main, name);
    BITreeNode* second = folder(project, ProjBaseItem_Segments, "Segments of Bridge2");
    for (const char* name : {"SLL", "SB2", "SIS", "SAG", "SWJ"})
        entry(second, name);
}

// Match end, base, match start, as the first group of Bridge casts them.
void addBlock(TirNakProject& project) {
    ProjBaseItem* block = project.appendProjItem(ProjBaseItem_SegBlock);
    block->m_name = "Block";
    for (const char* segment : {"SME", "SB", "SMS"})
        block->m_biSegBlock->insertNew(-1)->m_name = segment;
    entry(&project.m_folderRoots[ProjBaseItem_SegBlock], "Block");
}

// The data table in a frozen folder and the cross-section drawing, as the frame fixture holds them.
void addTableAndDrawing(TirNakProject& project) {
    TirNakProject fixture;
    ASSERT_TRUE(readProject(fixture, testdata("tirnak/frame-fixture.xml")));
    struct Copy {
        int type;
        const char* name;
    } const copies[] = {{ProjBaseItem_DataTable, "Survey table"}, {ProjBaseItem_DrawItem, "Section drawing"}};
    for (const Copy& c : copies) {
        ProjBaseItem* source = item(fixture, c.type, c.name);
        ASSERT_NE(source, nullptr) << c.name;
        ProjBaseItem* copy = project.appendProjItem(c.type);
        copy->m_name = c.name;
        *copy = *source;
    }
    BITreeNode* frozen = folder(project, ProjBaseItem_DataTable, "Frozen tables");
    entry(frozen, "Survey table");
    frozen->setFrozen(1);
    entry(&project.m_folderRoots[ProjBaseItem_DrawItem], "Section drawing");
}

// What the tree's Prepare commands make: named "Dia2D " / "Dia3D " and the source's name, at the end of the
// diagram folders. The axis's plan is stored open, so that the program shows the bridge at once.
void addPreparedDiagrams(TirNakProject& project) {
    ProjBaseItem* plan = project.newAutoDiagram2D(item(project, ProjBaseItem_Axis, "Axis"), 1);
    ASSERT_NE(plan, nullptr);
    plan->m_name = "Dia2D Axis";
    plan->m_apperance.m_isShown = 1;
    entry(&project.m_folderRoots[ProjBaseItem_ViewGl2D], "Dia2D Axis");
    ProjBaseItem* bridge = project.newAutoDiagram3D(item(project, ProjBaseItem_Bridges, "Bridge"), 0);
    ASSERT_NE(bridge, nullptr);
    bridge->m_name = "Dia3D Bridge";
    entry(&project.m_folderRoots[ProjBaseItem_ViewGl3D], "Dia3D Bridge");
}

void buildSample(TirNakProject& project) {
    ASSERT_TRUE(readProject(project, testdata("transfer/small-bridge-project.xml")));
    project.m_projComment = "Sample project of the run script: the shared small bridge (axis, cross section, segments, "
                            "a segment block, segment groups, two bridges, tendons and the transfer item), a data "
                            "table in a frozen folder, a cross-section drawing, the plan of the axis as a 2D diagram, "
                            "stored open, and a 3D diagram of the bridge.";
    addSegmentFolders(project);
    addBlock(project);
    addTableAndDrawing(project);
    project.preCalcProject(true);
    addPreparedDiagrams(project);
}

// The container bytes of the project and its decoded lines.
void written(const TirNakProject& project, std::string* container, std::string* text) {
    AIStringList lines;
    ASSERT_TRUE(tnSaveProjectToLines(project, &lines));
    const std::string path = ::testing::TempDir() + "sample_written.tnb";
    ASSERT_TRUE(aiSaveContToFile(&lines, path.c_str(), kTag, kTag).isEmpty());
    *container = vtTest::fileBytes(path);
    std::remove(path.c_str());
    text->clear();
    for (const AIStringListItem* line = lines.first(); line; line = line->next)
        *text += std::string(line->text.text()) + "\n";
}

void compareOrRegenerate(const std::string& bytes, const char* name) {
    if (regenerate())
        std::ofstream(testdata(name), std::ios::binary) << bytes;
    EXPECT_EQ(bytes, vtTest::fileBytes(testdata(name))) << name << " differs from what the test writes";
}

} // namespace

TEST(SampleProject, IsTheSmallBridgeWithItsDiagrams) {
    setAIXmlWriteIndent(1, 0);
    CountingLog log;
    TirNakProject project;
    buildSample(project);
    EXPECT_EQ(invalidItems(project), "");
    EXPECT_EQ(log.warnings, "");
    std::string container, text;
    written(project, &container, &text);
    compareOrRegenerate(container, "tirnak/sample.tnb");
    compareOrRegenerate(text, "tirnak/sample.xml");

    // The file as the program reads it: every item valid, and its transfer item writes the shared transfer file.
    AIStringList lines;
    ASSERT_TRUE(aiOpenContFromFile(&lines, testdata("tirnak/sample.tnb").c_str(), kTag, kTag).isEmpty());
    TirNakProject read;
    AIString message;
    ASSERT_TRUE(tnOpenProjectFromLines(read, &lines, message));
    EXPECT_TRUE(message.isEmpty()) << message.text();
    read.preCalcProject(true);
    EXPECT_EQ(invalidItems(read), "");
    EXPECT_EQ(log.warnings, "");
    const std::string exported = ::testing::TempDir() + "sample_transfer.xtb";
    ProjBaseItem* transfer = item(read, ProjBaseItem_Transfer, "Transfer");
    ASSERT_NE(transfer, nullptr);
    ASSERT_EQ(transfer->m_biTransfer->writeTransferFile(exported.c_str(), &read), TNTransferWrite_Ok);
    EXPECT_EQ(vtTest::fileBytes(exported), vtTest::fileBytes(testdata("transfer/small-bridge.xtb")));
    std::remove(exported.c_str());
    for (int type : {ProjBaseItem_SegBlock, ProjBaseItem_DataTable, ProjBaseItem_DrawItem, ProjBaseItem_ViewGl2D,
                     ProjBaseItem_ViewGl3D})
        EXPECT_EQ(read.m_itemLists[type].m_count, 1) << tnItemTypeTag(type);
    EXPECT_EQ(read.m_itemLists[ProjBaseItem_ViewGl3D].m_head->m_item->m_selData->m_baseName.text(),
              std::string("Bridge"));
    // The frames the program opens with the sample: the axis's plan only.
    const ProjBaseItem* plan = read.m_itemLists[ProjBaseItem_ViewGl2D].m_head->m_item;
    EXPECT_EQ(plan->m_selData->m_varIndex, 1);
    int open = 0;
    for (int type = 0; type < ProjBaseItem_Max; ++type)
        for (TNProjItemNode* node = read.m_itemLists[type].m_head; node; node = node->m_next)
            open += node->m_item->m_apperance.m_isShown;
    EXPECT_EQ(open, 1);
    EXPECT_EQ(plan->m_apperance.m_isShown, 1);
}

TEST(SampleProject, FrameFixtureIsOurWriterOfTheReadableXml) {
    setAIXmlWriteIndent(1, 0);
    CountingLog log;
    TirNakProject project;
    ASSERT_TRUE(readProject(project, testdata("tirnak/frame-fixture.xml"))) << "frame-fixture.xml does not parse";

    std::string container, text;
    written(project, &container, &text);
    compareOrRegenerate(container, "tirnak/frame-fixture.tnb");

    project.preCalcProject(true);
    EXPECT_EQ(invalidItems(project), "");
    EXPECT_EQ(log.warnings, "");
    int kinds = 0;
    for (int type : {ProjBaseItem_Params, ProjBaseItem_Axis, ProjBaseItem_Material, ProjBaseItem_DataTable,
                     ProjBaseItem_DrawItem, ProjBaseItem_ViewGl2D})
        kinds += project.m_itemLists[type].m_count > 0 ? 1 : 0;
    EXPECT_EQ(kinds, 6);
}
