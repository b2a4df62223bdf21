/*
 * Builds a project for the drawing and segment block editors, saves it and opens the saved file in
 * the main frame. fillProject adds the bridge and parameters first, then the items that name them,
 * then the tree nodes, and calculates last. The tests therefore see only what survived the round
 * trip through the file.
 */
#include "edit/tests/drawing_editors_fixture.h"

#include "ai_container.h"
#include "bridge/bisegblock.h"
#include "bridge/tests/tn_bridgegen.h"
#include "edit/ai_editframe.h"
#include "edit/ai_editwindow.h"
#include "edit/tests/edit_test_util.h"
#include "gui_harness.h"
#include "model/baseitem_drawitem.h"
#include "model/bidrawings.h"
#include "model/tests/tn_itemtest.h"
#include "model/tests/tn_logcapture.h"
#include "model/tirnak_project.h"

namespace drawTest {

namespace {

void addDrawItem(TirNakProject& project, const char* name, int kind) {
    ProjBaseItem* item = tnitem::add(project, ProjBaseItem_DrawItem, name);
    // The kind is set before the defaults, which are chosen for that same kind.
    item->m_biDrawItem->m_kind = kind;
    item->m_biDrawItem->m_paramTable.setDrawItemDefaults(kind);
}

// Texts go to the fields by position from 0; fields past the end of the list stay as they are, and
// the atom must have at least as many fields as there are texts.
void setEntry(DrawAtom& atom, const std::vector<const char*>& texts) {
    for (size_t f = 0; f < texts.size(); ++f)
        atom.m_fields[f].m_text = texts[f];
}

void fillProject(TirNakProject& project) {
    TNBridgeGenLayout layout;
    layout.segments = 6;
    layout.groupSize = 3;
    tnGenBridgeProject(project, layout);
    tnitem::addParams(project, "DrawParams", {{"Scale", "0.5"}});

    SegBlockSegmentList& block = *tnitem::add(project, ProjBaseItem_SegBlock, "Block")->m_biSegBlock;
    // Three items are created here, which is what makes the indices 0 and 2 below valid; the
    // middle one gets no start or end names.
    for (const char* segment : {"SME", "SB", "SMS"})
        block.insertNew(-1)->m_name = segment;
    block.m_items[0]->m_xpName = "DEF_START";
    block.m_items[0]->m_xpReName = "BS";
    block.m_items[2]->m_xpName = "DEF_END";
    block.m_items[2]->m_xpReName = "BE";

    addDrawItem(project, "DI_Sketch", TNDrawItemType_CSSketch);
    addDrawItem(project, "DI_CpList", TNDrawItemType_CSCpList);
    addDrawItem(project, "DI_Segment", TNDrawItemType_Segment);
    TNParamTable& sketch =
        project.getBaseItem(ProjBaseItem_DrawItem, AIString("DI_Sketch"))->m_biDrawItem->m_paramTable;
    // Depends on the project parameter added above: with Scale at 0.5 the formula comes to 0.05.
    sketch.findParam(AIString("TextSize"))->m_formula.m_text = "Scale*0.1";
    sketch.findParam(AIString("OrigX"))->m_formula.m_text = "1/3";

    DrawAtomArray& entries = tnitem::add(project, ProjBaseItem_Drawings, "Sheet")->m_biDrawings->m_entries;
    entries.resize(2);
    setEntry(entries.m_items[0], {"DI_Sketch", "Bridge", "0", "0", "1", "100.5", "", "keep"});
    setEntry(entries.m_items[1], {"DI_CpList", "Bridge", "10", "0", "0", "G_1|SB", "1", ""});

    tnitem::add(project, ProjBaseItem_Drawings, "EmptySheet");
    tnitem::add(project, ProjBaseItem_SegBlock, "EmptyBlock");

    for (int kind = 0; kind < ProjBaseItem_Max; ++kind)
        for (TNProjItemNode* node = project.m_itemLists[kind].m_head; node; node = node->m_next)
            project.m_folderRoots[kind].appendChild(BITreeNode_Item)->m_name = node->m_item->m_name;
    project.preCalcProject(true);
}

} // namespace

void DrawingEditorsFixture::SetUp() {
    FrameFixture::SetUp();
    const std::string path = m_folder + "/drawings.tnb";
    {
        // Lives until the block ends, as does the in-memory project, so both are gone before the
        // frame opens the file.
        TNLogCapture quiet;
        TirNakProject project;
        fillProject(project);
        AIStringList lines;
        ASSERT_TRUE(tnSaveProjectToLines(project, &lines));
        ASSERT_TRUE(aiSaveContToFile(&lines, path.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty());
    }
    openProjectFile(path);
}

std::string DrawingEditorsFixture::xml(const char* name) const {
    return editTest::itemXml(item(name));
}

// Kept out of the header so that the openEditor template needs no full editor types there; the
// frame must not be null, which openEditor checks first.
AiEditWindow* DrawingEditorsFixture::editorOf(AiEditFrame* frame) {
    return frame->getEditor();
}

} // namespace drawTest
