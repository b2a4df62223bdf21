// The designer's way through the program on the sample bridge, in the real main frame under Xvfb: open the sample,
// prepare the diagrams of its items, see them fitted, close frames by menu and keys.
#include "ai_container.h"
#include "ai_logview.h"
#include "ai_prompt.h"
#include "ai_remotewindow.h"
#include "axis/biaxis.h"
#include "axis/tests/tn_axis_fixture.h"
#include "diagram/ai_diagramframe.h"
#include "diagram/ai_glview.h"
#include "diagram/ai_glview3d.h"
#include "edit/ai_editframe.h"
#include "frame/ai_frame.h"
#include "frame/ai_projtree.h"
#include "frame/tests/tn_frame_fixture.h"
#include "gui_harness.h"
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"
#include "model/bitransfer.h"
#include "model/sketch3d.h"
#include "model/tirnak_project.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using tnTest::failTest;

// What a picture of a canvas shows in colour (grey raster, white or black background and grey lit surfaces left
// out): how many pixels, and how much of the width or height they span.
struct Coloured {
    int count = 0;
    double span = 0.0;
};

Coloured colouredPixels(const wxImage& image) {
    const int w = image.GetWidth(), h = image.GetHeight();
    int left = w, right = -1, top = h, bottom = -1;
    Coloured result;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            if (std::max({r, g, b}) - std::min({r, g, b}) < 60)
                continue;
            ++result.count;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (result.count > 0 && w > 0 && h > 0)
        result.span = std::max(double(right - left) / w, double(bottom - top) / h);
    return result;
}

class DesignerTest : public tnTest::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        m_sample = copyToFolder(tnTest::samplePath());
        startFrame(m_sample, wxSize(1000, 800));
        m_tree = m_frame->getTree();
    }

    // The canvas's picture as the user sees it, after a redraw.
    wxImage picture(AiGlViewBaseDialog* frame, const std::string& name) {
        wxWindow* window = frame->canvas()->getWindow();
        EXPECT_TRUE(guiTest::becomesDrawable(window)) << name;
        window->Refresh();
        guiTest::flushEvents();
        const std::string path = m_folder + "/" + name + ".png";
        AIString reason;
        if (!frame->canvas()->saveImage(path.c_str(), &reason)) {
            ADD_FAILURE() << "no picture of " << name << ": " << reason.text();
            return wxImage();
        }
        return wxImage(path, wxBITMAP_TYPE_PNG);
    }
    // Ctrl and the key as the keyboard gives it to the window with the focus.
    void pressCtrl(wxWindow* focus, int key) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.SetEventObject(focus);
        event.m_keyCode = key;
        event.SetControlDown(true);
        focus->GetEventHandler()->ProcessEvent(event);
        guiTest::flushEvents();
    }
    void menu(int id) {
        chooseMenu(id);
        guiTest::flushEvents();
    }
    bool reopensAfterSaveAndOpen(const char* name) {
        const std::string path = m_folder + "/saved.tnb";
        EXPECT_TRUE(m_frame->saveProject(path));
        EXPECT_TRUE(m_frame->openProject(path));
        guiTest::flushEvents();
        return node(name) && node(name)->m_frame;
    }

    std::string m_sample;
    AiProjTree* m_tree = nullptr;
};

} // namespace

TEST_F(DesignerTest, SampleOpensWithoutWarningsOrErrors) {
    EXPECT_EQ(m_frame->getFileName(), m_sample);
    EXPECT_EQ(logText(AiLogPage_Warning), "");
    EXPECT_EQ(logText(AiLogPage_Error), "");
    for (const char* name : {"Axis", "CS", "SB", "Block", "G3", "Bridge", "Bridge2", "Transfer", "Survey table",
                             "Section drawing", "Dia2D Axis", "Dia3D Bridge"})
        EXPECT_NE(node(name), nullptr) << name;
}

// The sample opens on the plan of its axis: the frame its file keeps open shows, active, the axis drawn fitted;
// opening it marks nothing.
TEST_F(DesignerTest, SampleOpensOnThePlanOfItsAxis) {
    AiGlViewBaseDialog* frame = dynamic_cast<AiGlViewBaseDialog*>(node("Dia2D Axis")->m_frame);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(m_frame->GetActiveChild(), frame);
    EXPECT_EQ(node("Dia3D Bridge")->m_frame, nullptr);
    EXPECT_EQ(m_frame->editFrames().size(), 1u);
    const Coloured shown = colouredPixels(picture(frame, "opened"));
    EXPECT_GT(shown.count, 50) << "the axis is drawn";
    EXPECT_GT(shown.span, 0.5) << "fitted to the canvas";
    EXPECT_FALSE(m_frame->isModified());
}

// Panels open with room for their content: the tree pane shows every label of the tree whole, after the open and
// after the folders are expanded and fitted; the plan's selection pane keeps the width it has beside the sash at 250
// of a 400 wide frame, the canvas takes the rest; a stored sash position wins.
TEST_F(DesignerTest, PanelsOpenWithRoomForTheirContent) {
    auto expectLabelsWhole = [this](const char* when) {
        SCOPED_TRACE(when);
        const int width = m_tree->GetClientSize().x;
        int labels = 0;
        for (wxTreeItemId id = m_tree->GetFirstVisibleItem(); id.IsOk(); id = m_tree->GetNextVisible(id)) {
            wxRect rect;
            if (!m_tree->GetBoundingRect(id, rect, true))
                continue;
            ++labels;
            EXPECT_LE(rect.GetRight(), width) << m_tree->GetItemText(id);
        }
        EXPECT_GT(labels, 10);
    };
    expectLabelsWhole("opened");
    m_tree->ExpandAll();
    m_frame->fitTreePane();
    guiTest::flushEvents();
    expectLabelsWhole("expanded and fitted");

    AiGlViewBaseDialog* plan = dynamic_cast<AiGlViewBaseDialog*>(node("Dia2D Axis")->m_frame);
    ASSERT_NE(plan, nullptr);
    const wxSplitterWindow* splitter = plan->splitter();
    const int selection = splitter->GetWindow2()->GetSize().x;
    EXPECT_GE(selection, aiScale(400) - aiScale(250) - 2 * 5 - splitter->GetSashSize()) << "not squeezed to a strip";
    EXPECT_GT(splitter->GetWindow1()->GetSize().x, selection) << "the canvas takes the rest";

    // A sash position the frame stored is taken over the first one.
    Apperance* state = plan->getStateRecord();
    ASSERT_NE(state, nullptr);
    state->m_sizeX = plan->GetSize().x;
    state->m_sizeY = plan->GetSize().y;
    state->m_sashPos = 150;
    plan->restoreWindowState();
    guiTest::flushEvents();
    EXPECT_EQ(plan->splitter()->GetSashPosition(), 150);
}

// Every Prepare command of the context menus makes its node at the end of its diagram folder, named after the
// source (numbered on a repeat), and opens its frame showing the content fitted; variants of which the sample's
// items have nothing (no secondary axes, no station parameters) stay empty.
TEST_F(DesignerTest, EveryPrepareCommandBuildsAndShowsItsDiagram) {
    struct Case {
        const char* source;
        int command;
        const char* name;
        bool content;
    } const cases[] = {
        {"Axis", AiProjMenu_Prepare2DFirst + 1, "Dia2D Axis (1)", true},
        {"Axis", AiProjMenu_Prepare2DFirst + 2, "Dia2D Axis (2)", true},
        {"Axis", AiProjMenu_Prepare2DFirst + 3, "Dia2D Axis (3)", false},
        {"Axis", AiProjMenu_Prepare2DFirst + 4, "Dia2D Axis (4)", false},
        {"Axis", AiProjMenu_Prepare2DFirst + 5, "Dia2D Axis (5)", false},
        {"Axis", AiProjMenu_Prepare3DFirst, "Dia3D Axis", true},
        {"CS", AiProjMenu_Prepare2DFirst, "Dia2D CS", true},
        {"SB", AiProjMenu_Prepare3DFirst, "Dia3D SB", true},
        {"Block", AiProjMenu_Prepare3DFirst, "Dia3D Block", true},
        {"Block", AiProjMenu_Prepare3DFirst + 1, "Dia3D Block (1)", true},
        {"Bridge", AiProjMenu_Prepare3DFirst, "Dia3D Bridge (1)", true},
        {"Bridge", AiProjMenu_Prepare3DFirst + 1, "Dia3D Bridge (2)", true},
        {"Bridge", AiProjMenu_Prepare3DFirst + 2, "Dia3D Bridge (3)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool is2D = c.command <= AiProjMenu_Prepare2DLast;
        const wxTreeItemId folder = m_tree->getThemeFolder(is2D ? ProjBaseItem_ViewGl2D : ProjBaseItem_ViewGl3D);
        m_tree->setAddressed(node(c.source)->GetId());
        guiTest::sendCommand(m_tree, c.command);
        guiTest::flushEvents();
        ASSERT_EQ(children(folder).back(), c.name);
        AiProjItemData* created = node(c.name);
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->m_item->m_selData->m_baseName.text(), std::string(c.source));
        AiGlViewBaseDialog* frame = dynamic_cast<AiGlViewBaseDialog*>(created->m_frame);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetTitle(), wxString(is2D ? "2D: " : "3D: ") + c.name);
        EXPECT_EQ(m_frame->GetActiveChild(), frame);
        const Coloured shown = colouredPixels(picture(frame, created->m_item->m_name.text()));
        if (c.content) {
            EXPECT_GT(shown.count, 50) << "drawn content";
            EXPECT_GT(shown.span, 0.5) << "fitted to the canvas";
        } else {
            EXPECT_EQ(shown.count, 0);
        }
        frame->Close(true);
        guiTest::flushEvents();
    }
    EXPECT_EQ(logText(AiLogPage_Warning), "");
}

// The bridge's commands as the user reaches them: a right click on its node and the menu entry.
TEST_F(DesignerTest, BridgeContextMenuPreparesItsDiagram) {
    guiTest::MenuScript script;
    script.choose(AiProjMenu_Prepare3DFirst);
    const wxTreeItemId bridge = node("Bridge")->GetId();
    m_tree->EnsureVisible(bridge);
    guiTest::flushEvents();
    wxRect rect;
    ASSERT_TRUE(m_tree->GetBoundingRect(bridge, rect, true));
    guiTest::mouseClick(m_tree, rect.GetPosition() + wxPoint(3, rect.height / 2), wxMOUSE_BTN_RIGHT);
    guiTest::flushEvents();
    EXPECT_EQ(script.shown(), 1);
    EXPECT_EQ(children(m_tree->getThemeFolder(ProjBaseItem_ViewGl3D)),
              (std::vector<std::string>{"Dia3D Bridge", "Dia3D Bridge (1)"}));
    ASSERT_NE(node("Dia3D Bridge (1)")->m_frame, nullptr);
}

// The axis's "Diagram" submenu as the user reaches it: each entry builds the diagram it names and shows the axis
// fitted. The sample's axis gets a secondary axis and a station parameter, so that every variant has a line.
TEST_F(DesignerTest, AxisDiagramSubmenuBuildsTheDiagramEachEntryNames) {
    BIAxis& axis = *node("Axis")->m_item->m_biAxis;
    tnaxis::addSide(axis, "Kerb", {{"100", "-4"}, {"200", "-6"}}, {{"100", "0.5"}, {"200", "0.8"}});
    tnaxis::addParam(axis, "Width", {{"100", "2"}, {"200", "3"}});
    m_frame->getProject()->preCalcProject(true);
    ASSERT_EQ(node("Axis")->m_item->m_validState, BIValidState_Valid);

    struct Case {
        const char* entry;
        int variant;
        const char* titleX;
        const char* titleY;
        int firstKind;
    } const cases[] = {
        {"Prepare PlanView Diagram 2D", 1, "Easting", "Northing", AiSelDataType_AxisPlan2D},
        {"Prepare Elevation Diagram 2D", 2, "Station", "Height", AiSelDataType_AxisShear2D},
        {"Prepare Sec.Axis Plan. Offset 2D", 3, "Station", "Plan Offset", AiSelDataType_AxisSideOffset2D},
        {"Prepare Sec.Axis Elev. Offset 2D", 4, "Station", "Elev. Offset", AiSelDataType_AxisSideElevOf2D},
        {"Prepare AxisParams 2D", 5, "Station", "Value", AiSelDataType_AxisParam2D},
    };
    const wxTreeItemId axisNode = node("Axis")->GetId();
    wxRect rect;
    m_tree->EnsureVisible(axisNode);
    guiTest::flushEvents();
    ASSERT_TRUE(m_tree->GetBoundingRect(axisNode, rect, true));
    int repeat = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        {
            guiTest::MenuScript script;
            script.choose(std::string(c.entry));
            guiTest::mouseClick(m_tree, rect.GetPosition() + wxPoint(3, rect.height / 2), wxMOUSE_BTN_RIGHT);
            guiTest::flushEvents();
            ASSERT_EQ(script.shown(), 1);
        }
        const std::string name = "Dia2D Axis (" + std::to_string(++repeat) + ")";
        ASSERT_EQ(children(m_tree->getThemeFolder(ProjBaseItem_ViewGl2D)).back(), name);
        const ProjBaseItem* diagram = node(name.c_str())->m_item;
        EXPECT_EQ(diagram->m_selData->m_varIndex, c.variant);
        EXPECT_STREQ(diagram->m_perspect2D->m_nameX.text(), c.titleX);
        EXPECT_STREQ(diagram->m_perspect2D->m_nameY.text(), c.titleY);
        ASSERT_GT(diagram->m_selData->m_count, 0);
        EXPECT_EQ(diagram->m_selData->m_items[0]->m_kind, c.firstKind);

        AiGlViewBaseDialog* frame = dynamic_cast<AiGlViewBaseDialog*>(node(name.c_str())->m_frame);
        ASSERT_NE(frame, nullptr);
        const Coloured shown = colouredPixels(picture(frame, name));
        EXPECT_GT(shown.count, 50) << "the axis is drawn";
        EXPECT_GT(shown.span, 0.5) << "fitted to the canvas";
        frame->Close(true);
        guiTest::flushEvents();
    }
    EXPECT_EQ(logText(AiLogPage_Warning), "");
}

// What the bridge's 3D diagram holds of one bridge record, by name: segment face origins, tendon points and
// global items.
std::map<std::string, AiPoint3D> bridgePositions(const AiGl3D& canvas) {
    std::map<std::string, AiPoint3D> at;
    for (const AiGl3DBridgeData* r : const_cast<AiGl3D&>(canvas).content().m_bridge) {
        const BridgeSketch3D& bridge = r->m_sketch;
        for (int g = 0; g < bridge.m_maxSegGroup; ++g)
            for (int s = 0; s < bridge.m_segGroupSketches[g].m_maxSegment; ++s) {
                const SegmentSketch3D& segment = bridge.m_segGroupSketches[g].m_segmentSketches[s];
                const std::string name =
                    std::string(bridge.m_segGroupSketches[g].m_name.text()) + "|" + segment.m_name.text();
                at["segment " + name + " start"] = segment.m_faceSys[0].m_origin;
                at["segment " + name + " end"] = segment.m_faceSys[1].m_origin;
                for (int l = 0; l < SketchGlobalListCount; ++l)
                    for (const AiNamedPoint3D& p : segment.m_globalItems[l])
                        at["global " + std::string(p.m_name.text())] = p;
            }
        for (const AiNamedChain3D& tendon : bridge.m_polylines) {
            const std::string name = std::string("tendon ") + tendon.m_name.text();
            for (const AiNamedPoint3D& p : tendon.m_namedPoints)
                at[name + " " + p.m_name.text()] = p;
            if (tendon.m_chain.count() > 0) {
                at[name + " course start"] = tendon.m_chain.m_points3D[0];
                at[name + " course end"] = tendon.m_chain.m_points3D[tendon.m_chain.count() - 1];
            }
        }
    }
    return at;
}

// With the sample's basis point on, the bridge's 3D diagram holds what it holds with the basis point off, moved
// by the basis point: tendons and global items stay on their segments.
TEST_F(DesignerTest, BasisPointMovesTheWholeBridgeIn3D) {
    AiGlViewBaseDialog* frame = dynamic_cast<AiGlViewBaseDialog*>(openFrame("Dia3D Bridge"));
    ASSERT_NE(frame, nullptr);
    const AiGl3D* canvas = dynamic_cast<AiGl3D*>(frame->canvas());
    ASSERT_NE(canvas, nullptr);
    TNProjSetting& settings = m_frame->getProject()->m_projSetting;
    ASSERT_EQ(settings.m_basisOnInput, 1);
    const AiPoint3D basis(settings.m_basis[0], settings.m_basis[1], settings.m_basis[2]);
    ASSERT_GT(basis.length(), 100.0);
    const std::map<std::string, AiPoint3D> on = bridgePositions(*canvas);

    settings.m_basisOnInput = 0;
    m_frame->getProject()->setAllAxesOutdated();
    m_frame->getProject()->preCalcProject(false);
    m_frame->refreshDiagrams();
    const std::map<std::string, AiPoint3D> off = bridgePositions(*canvas);

    int tendons = 0, globals = 0;
    ASSERT_EQ(on.size(), off.size());
    for (const auto& position : on) {
        SCOPED_TRACE(position.first);
        ASSERT_EQ(off.count(position.first), 1u);
        EXPECT_LT((position.second + basis - off.at(position.first)).length(), 1e-6);
        tendons += position.first.compare(0, 7, "tendon ") == 0 ? 1 : 0;
        globals += position.first.compare(0, 7, "global ") == 0 ? 1 : 0;
    }
    EXPECT_GT(tendons, 4);
    EXPECT_GT(globals, 4);
    // On the bridge: its two groups span 24 m from the first segment's start.
    const AiPoint3D first = on.at("segment G_1|CSD_1_2 start");
    for (const auto& position : on)
        EXPECT_LT((position.second - first).length(), 40.0) << position.first;
}

// A diagram shown for the first time opens on its content; FitView and closing change nothing the project counts
// as a change, while the fitted view stays with the diagram.
TEST_F(DesignerTest, FirstOpenedDiagramsShowFittedAndFitViewMarksNothing) {
    for (const char* name : {"Dia2D Axis", "Dia3D Bridge"}) {
        SCOPED_TRACE(name);
        AiGlViewBaseDialog* frame = dynamic_cast<AiGlViewBaseDialog*>(openFrame(name));
        ASSERT_NE(frame, nullptr);
        const Coloured shown = colouredPixels(picture(frame, name));
        EXPECT_GT(shown.count, 50) << "drawn content";
        EXPECT_GT(shown.span, 0.5) << "fitted to the canvas";
        guiTest::sendCommand(frame->toolBar(), AiGlViewTool_FitView);
        guiTest::flushEvents();
        EXPECT_FALSE(m_frame->isModified());
        pressCtrl(frame, 'W');
        EXPECT_EQ(node(name)->m_frame, nullptr);
        EXPECT_FALSE(m_frame->isModified());
        const ProjBaseItem* item = node(name)->m_item;
        const double length =
            item->m_perspect2D ? item->m_perspect2D->m_transLength : item->m_viewParam3D->m_transLength;
        EXPECT_GT(length, 100.0) << "the fitted view spans the bridge";
    }
}

// GTK's child frames have no close box: Window > Close, Ctrl+W and Ctrl+F4 close the active one through the
// frame's question, and a frame closed stays closed when the saved project is opened again.
TEST_F(DesignerTest, EditFrameClosesByMenuAndKeysThroughItsQuestion) {
    AiEditFrame* frame = openFrame("Steel");
    ASSERT_NE(frame, nullptr);
    auto editComment = [&frame](const char* text) {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_TextEdit, text);
        guiTest::pressButton(frame, AiEditFrame_Comment);
        EXPECT_TRUE(frame->isChanged());
    };
    auto closeWith = [](int answer, const std::function<void()>& close) {
        AiPromptScript script(failTest);
        script.answer(AiPrompt_SaveClose, answer);
        close();
        EXPECT_EQ(script.remaining(), 0);
    };
    ProjBaseItem* steel = node("Steel")->m_item;
    editComment("Checked steel");
    closeWith(5101, [&] { pressCtrl(frame, 'W'); });
    EXPECT_EQ(node("Steel")->m_frame, frame) << "Cancel keeps the frame";
    EXPECT_TRUE(frame->isChanged());
    EXPECT_FALSE(m_frame->isModified());

    closeWith(5100, [&] { menu(AiFrameId_CloseChild); });
    EXPECT_EQ(node("Steel")->m_frame, nullptr);
    EXPECT_STREQ(steel->m_comment.text(), "Checked steel") << "Yes accepts";
    EXPECT_NE(m_frame->GetTitle().Find(" * "), wxNOT_FOUND);

    frame = openFrame("Steel");
    editComment("Dropped");
    closeWith(5104, [&] { pressCtrl(frame, WXK_F4); });
    EXPECT_EQ(node("Steel")->m_frame, nullptr);
    EXPECT_STREQ(steel->m_comment.text(), "Checked steel") << "No drops the change";

    ASSERT_NE(openFrame("Steel"), nullptr);
    EXPECT_TRUE(reopensAfterSaveAndOpen("Steel"));
    // The sample's plan reopens too: the user clicks into the material's frame before the keys.
    node("Steel")->m_frame->Activate();
    guiTest::flushEvents();
    pressCtrl(node("Steel")->m_frame, 'W');
    EXPECT_EQ(node("Steel")->m_frame, nullptr) << "unchanged: closed without a question";
    EXPECT_FALSE(reopensAfterSaveAndOpen("Steel"));
}

TEST_F(DesignerTest, DiagramFrameClosesByKeysAndStaysClosed) {
    ASSERT_NE(openFrame("Dia3D Bridge"), nullptr);
    EXPECT_TRUE(reopensAfterSaveAndOpen("Dia3D Bridge"));
    AiEditFrame* frame = node("Dia3D Bridge")->m_frame;
    pressCtrl(dynamic_cast<AiGlViewBaseDialog*>(frame)->canvas()->getWindow(), 'W');
    EXPECT_EQ(node("Dia3D Bridge")->m_frame, nullptr);
    EXPECT_EQ(node("Dia3D Bridge")->m_item->m_apperance.m_isShown, 0);
    EXPECT_FALSE(reopensAfterSaveAndOpen("Dia3D Bridge"));
    // With no child left the keys do nothing.
    pressCtrl(m_tree, 'W');
    EXPECT_FALSE(m_frame->closeActiveChild());
}

// The container's messages begin with the names tirNak's reader and writer carry, logged as errors.
TEST_F(DesignerTest, ContainerMessagesNameTirNaksReaderAndWriter) {
    const std::string missing = m_folder + "/missing.tnb";
    const std::string wrongTag = m_folder + "/wrongtag.tnb";
    std::ofstream(wrongTag, std::ios::binary) << "Other_Tag_Text_";
    const std::string cut = m_folder + "/cut.tnb";
    const std::string bytes = tnTest::fileBytes(m_sample);
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    const std::string unwritable = m_folder + "/nofolder/p.tnb";
    const std::string transfer = m_folder + "/nofolder/t.xtb";
    TirNakProject* project = m_frame->getProject();
    BITransfer* transferItem = node("Transfer")->m_item->m_biTransfer;
    struct Case {
        std::function<bool()> action;
        std::string text;  // in the log
        std::string shown; // in the message the frame's commands show; empty: none shown
    } const cases[] = {
        {[&] { return m_frame->openProject(missing); }, "openTirNakContFromFile: !fp, error when open file " + missing,
         "'!\nNo such file or directory"},
        {[&] { return m_frame->openProject(wrongTag); }, "openTirNakContFromFile: wrong keyHead in file " + wrongTag,
         "'!\nthe file is not a tirNak project or is damaged"},
        {[&] { return m_frame->openProject(cut); }, "openTirNakContFromFile: file error in file " + cut,
         "'!\nthe file ends at line "},
        {[&] { return m_frame->saveProject(unwritable); }, "saveTirNakContToFile: ", "'!\nNo such file or directory"},
        {[&] { return transferItem->writeTransferFile(transfer.c_str(), project) == TNTransferWrite_Ok; },
         "saveTirNakContToFile: ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_frame->getLogCtrl(AiLogPage_Error)->Clear();
        AiPromptScript script(failTest);
        if (!c.shown.empty())
            script.answer(AiPrompt_Message, 5100);
        EXPECT_FALSE(c.action());
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_NE(logText(AiLogPage_Error).find(c.text), std::string::npos) << logText(AiLogPage_Error);
        if (!c.shown.empty())
            EXPECT_NE(std::string(script.shown().tail->text.text()).find(c.shown), std::string::npos)
                << script.shown().tail->text.text();
    }
}

// The transfer item depends on the bridges it names: renamed away, the bridge takes the transfer's validity with
// it at the next Update; renamed back, the next Update makes the transfer valid again.
TEST_F(DesignerTest, TransferRecalculatesWithTheBridgesItNames) {
    ProjBaseItem* transfer = node("Transfer")->m_item;
    auto rename = [this](const char* from, const char* to) {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_Text, to);
        m_tree->setAddressed(node(from)->GetId());
        m_tree->renameItem();
        EXPECT_EQ(script.remaining(), 0);
    };
    menu(AiFrameId_Update);
    ASSERT_EQ(transfer->m_validState, BIValidState_Valid);
    rename("Bridge", "Bridge moved");
    EXPECT_NE(transfer->m_validState, BIValidState_Valid) << "outdated by the rename";
    menu(AiFrameId_Update);
    EXPECT_EQ(transfer->m_validState, BIValidState_Error);
    rename("Bridge moved", "Bridge");
    menu(AiFrameId_Update);
    EXPECT_EQ(transfer->m_validState, BIValidState_Valid);
    EXPECT_EQ(node("Bridge")->m_item->m_validState, BIValidState_Valid);
}

// An automatic diagram's frame rebuilds it from its bridge after a calculation: an entry the user removed comes back.
TEST_F(DesignerTest, AutomaticDiagramIsRebuiltAfterUpdate) {
    AiGlViewBaseDialog* frame = dynamic_cast<AiGlViewBaseDialog*>(openFrame("Dia3D Bridge"));
    ASSERT_NE(frame, nullptr);
    AiSelDataAll& working = frame->workingSelection();
    const int count = working.m_count;
    ASSERT_GT(count, 1);
    const std::string removed = working.m_items[count - 1]->m_name.text();
    ASSERT_TRUE(working.removeItem(working.m_items[count - 1]));
    frame->acceptView();
    EXPECT_EQ(node("Dia3D Bridge")->m_item->m_selData->m_count, count - 1);
    menu(AiFrameId_Update);
    ASSERT_EQ(working.m_count, count);
    EXPECT_EQ(working.m_items[count - 1]->m_name.text(), removed);
}

// The sample with its diagrams' stored views set to what no user types, opened through the frame: a view no canvas
// can draw (a width of 1.7e308; a camera 1e-310 wide and stretched by 1e-310) opens fitted on the content with a line
// in the log, a view the canvas can draw (a plan stretched by 1e15) is kept; one wheel step on each keeps it drawn.
TEST_F(DesignerTest, StoredViewsNoCanvasCanDrawOpenFitted) {
    AIStringList sample;
    ASSERT_TRUE(aiOpenContFromFile(&sample, m_sample.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty());
    const char* const kStoredOpen =
        "<Apperance SizeX='400' SizeY='400' PosX='0' PosY='0' SashPos='-1' IsIcon='0' IsShown='1'/>";
    struct Case {
        const char* name;
        const char* element; // the diagram's element and item, opened with a stored size
        const char* item;
        const char* from;    // the text in its view ...
        const char* to;      // ... and what it becomes
        const char* warning; // the log's line, or null when the view is kept
    };
    // The kept view first: the log gathers the lines of every open.
    const Case cases[] = {
        {"plan stretched by 1e15", "ViewGl2D", "Dia2D Axis", "AspectRatX='1.000000'", "AspectRatX='1e15'", nullptr},
        {"plan 1.7e308 wide", "ViewGl2D", "Dia2D Axis", "TransLength='4.000000'", "TransLength='1.7e308'",
         "AiGlView2D: the stored view of 'Dia2D Axis' cannot be drawn: it is fitted to the diagram"},
        {"camera 1e-310 wide and stretched", "ViewGl3D", "Dia3D Bridge",
         "glTransLength='1.000000' zNearFar='10.000000'", "glTransLength='1e-310' zNearFar='10.000000'",
         "AiGlView3D: the stored view of 'Dia3D Bridge' cannot be drawn: it is fitted to the diagram"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIStringList lines;
        // The diagram looked at opens alone.
        bool inDiagram = false, otherDiagram = false, changed = false;
        for (const AIStringListItem* line = sample.first(); line; line = line->next) {
            std::string text = line->text.text();
            if (text.find(std::string("<") + c.element + " Name='" + c.item + "'") != std::string::npos) {
                inDiagram = true;
            } else if (text.find("<ViewGl2D ") != std::string::npos || text.find("<ViewGl3D ") != std::string::npos) {
                otherDiagram = true;
            } else if (otherDiagram && text.find("<Apperance ") != std::string::npos) {
                text.replace(text.find("IsShown='"), std::strlen("IsShown='0'"), "IsShown='0'");
                otherDiagram = false;
            } else if (inDiagram && text.find("<Apperance ") != std::string::npos) {
                text = text.substr(0, text.find('<')) + kStoredOpen;
            } else if (inDiagram && text.find(c.from) != std::string::npos) {
                text.replace(text.find(c.from), std::strlen(c.from), c.to);
                inDiagram = false;
                changed = true;
            }
            lines.append(text.c_str(), -1);
        }
        ASSERT_TRUE(changed);
        const std::string path = m_folder + "/views.tnb";
        ASSERT_TRUE(aiSaveContToFile(&lines, path.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty());
        ASSERT_TRUE(m_frame->openProject(path));
        guiTest::flushEvents();
        std::string warnings;
        for (int page : {AiLogPage_General, AiLogPage_IO, AiLogPage_Warning, AiLogPage_Error})
            warnings += logText(page);
        if (c.warning)
            EXPECT_NE(warnings.find(c.warning), std::string::npos) << warnings;
        else
            EXPECT_EQ(warnings.find("cannot be drawn"), std::string::npos) << warnings;
        AiGlViewBaseDialog* frame = dynamic_cast<AiGlViewBaseDialog*>(node(c.item)->m_frame);
        ASSERT_NE(frame, nullptr);
        const Coloured opened = colouredPixels(picture(frame, "opened"));
        auto width = [frame] {
            return frame->is2D() ? frame->workingView2D().m_transLength : frame->workingView3D().m_transLength;
        };
        const double before = width();
        guiTest::turnWheel(frame->canvas()->getWindow(), 1);
        EXPECT_DOUBLE_EQ(width(), 1.2 * before) << "one step out";
        const Coloured zoomed = colouredPixels(picture(frame, "zoomed"));
        if (c.warning) {
            EXPECT_GT(opened.count, 50) << "the content is drawn";
            EXPECT_GT(opened.span, 0.5) << "fitted to the canvas";
            EXPECT_GT(zoomed.count, 50) << "drawn after a step out";
        } else {
            EXPECT_EQ(frame->workingView2D().m_aspectRatX, 1e15);
        }
    }
}
