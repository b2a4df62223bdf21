// Every pane and dialog of lumVar shows each of its controls whole, or scrolls to it with a scroll bar the user
// sees, under a window manager (whose title bar takes its share of the screen's height): the frame maximised on the
// screen the program runs on (a laptop's, a 1280 x 1024 one) and restored at the first-start size. The program runs
// once on its own at a larger desktop font (GDK_DPI_SCALE).
#include "ai_glselwindow.h"
#include "ai_glviewbasedialog.h"
#include "ai_prompt.h"
#include "ai_wxstring.h"
#include "align/cy_llcastseqdialog.h"
#include "align/cy_setaligntab.h"
#include "align/cy_settingouttab.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/ai_newprojectdialog.h"
#include "frame/tests/lv_frametest.h"
#include "gui_fit.h"
#include "gui_harness.h"
#include "model/cy_bridge.h"
#include "model/cy_castyard.h"
#include "model/cy_component.h"
#include "model/cy_finsegment.h"
#include "model/cy_gridvec3core.h"
#include "model/cy_segstate.h"
#include "setup/ai_castyardtab.h"
#include "setup/cy_bhbysegment.h"
#include "setup/cy_longlinefixmovtab.h"
#include "setup/cy_setmouldshortline.h"
#include "setup/cy_setsurvey.h"
#include "setup/cy_stepseqitems.h"
#include "shared/ai_diaparent.h"
#include "shared/ai_glmaindialog.h"
#include "shared/ai_reportinfo.h"
#include "shared/cy_castreportdialog.h"
#include "vt_layout_check.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class LvLayoutTest : public LvFrameTest {
protected:
    static void SetUpTestSuite() { s_manager = vtLayout::startWindowManager(); }
    static void TearDownTestSuite() { s_manager.reset(); }

    void SetUp() override {
        LvFrameTest::SetUp();
        ASSERT_TRUE(openSample());
        ASSERT_TRUE(chooseFirstSequence());
    }

    // Maximised on the screen the program runs on, or restored at the first-start size.
    void sizeFrame(bool maximised) {
        if (maximised) {
            vtLayout::maximiseAndSettle(frame());
            return;
        }
        frame()->Maximize(false);
        // The window manager answers in its own time: 5 s at most.
        for (int round = 0; round < 250 && frame()->IsMaximized(); ++round) {
            guiTest::flushEvents();
            wxMilliSleep(20);
        }
        frame()->SetSize(wxSize(kLvFirstStartWidth, kLvFirstStartHeight));
        vtLayout::waitUntilShown(frame());
    }

    static std::unique_ptr<guiTest::WindowManager> s_manager;
};
std::unique_ptr<guiTest::WindowManager> LvLayoutTest::s_manager;

// The run at a larger desktop font leaves its screenshots beside those of the plain run.
wxString shotSuffix() {
    const char* scale = std::getenv("GDK_DPI_SCALE");
    return scale ? wxString("_dpi") + scale : wxString();
}

// A pane opens at the top of its content.
testing::AssertionResult atTheTop(wxWindow* pane) {
    auto* scrolled = dynamic_cast<wxScrollHelperBase*>(pane);
    if (!scrolled || scrolled->GetViewStart() == wxPoint(0, 0))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the pane opens scrolled to " << scrolled->GetViewStart().x << ", "
                                       << scrolled->GetViewStart().y;
}

// The pane shows its whole width: nothing of it is reached only by scrolling sideways.
testing::AssertionResult fitsItsWidth(wxWindow* pane) {
    const int content = pane->GetVirtualSize().x, shown = pane->GetClientSize().x;
    if (content <= shown)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the pane scrolls sideways: " << content << " px in " << shown;
}

} // namespace

// The General pane and the Casting Yard View, and every step pane with its step open.
TEST_F(LvLayoutTest, EveryPaneShowsEachControlOrScrollsToIt) {
    AiControlArea* area = controlPane();
    CYCumulData& model = frame()->model();
    ASSERT_GE(model.m_slotCount, 2);
    const struct {
        const char* name;
        int slot; // the segments before it are cast
        int state;
        int reqPre;
        int reqPost;
        int pane;
    } steps[] = {
        {"setting out", 1, FinSegState_SettingOut, 0, 0, 2},
        {"alignment", 0, FinSegState_SettingOut, 0, 0, kLvPaneSetAlign},
        {"pre-cast survey", 0, FinSegState_AlignMould, 1, 0, kLvPanePreCastSurvey},
        {"as cast", 1, FinSegState_AlignMould, 0, 0, kLvPaneStepSeq},
        {"post-cast survey", 0, FinSegState_AsCast, 0, 1, kLvPanePostCastSurvey},
    };
    for (bool maximised : {true, false}) {
        SCOPED_TRACE(maximised ? "maximised" : "first start");
        sizeFrame(maximised);
        const wxSize size = frame()->GetSize();
        for (int pane : {0, kLvPaneCastYard}) {
            SCOPED_TRACE(frame()->paneName(pane).utf8_str().data());
            showPane(pane);
            EXPECT_TRUE(atTheTop(frame()->pane(pane)));
            // At the larger font the pane at the first-start size is narrower than the segment grid alone.
            if (pane == 0 && (maximised || !std::getenv("GDK_DPI_SCALE"))) {
                EXPECT_TRUE(fitsItsWidth(frame()->pane(pane)));
            }
            EXPECT_TRUE(guiTest::showsEveryControl(frame()));
            EXPECT_TRUE(guiTest::hasButtonMnemonics(frame()));
            guiTest::saveScreenshot(
                frame(), wxString::Format("lumvar_layout_pane%d_%dx%d%s.png", pane, size.x, size.y, shotSuffix()));
        }
        for (const auto& c : steps) {
            SCOPED_TRACE(c.name);
            for (int i = 0; i <= c.slot; ++i) {
                FinSegment* segment = model.m_slots[i];
                segment->m_state = i < c.slot ? FinSegState_AsCast : c.state;
                segment->m_reqSurvPreCast = i < c.slot ? 0 : c.reqPre;
                segment->m_reqSurvPostCast = i < c.slot ? 0 : c.reqPost;
            }
            area->updateCurrentSegment();
            guiTest::pressButton(area, AiControl_Next);
            ASSERT_TRUE(area->isStepOpen());
            guiTest::flushEvents();
            ASSERT_TRUE(frame()->pane(c.pane)->IsShown());
            EXPECT_TRUE(atTheTop(frame()->pane(c.pane)));
            EXPECT_TRUE(guiTest::showsEveryControl(frame()));
            EXPECT_TRUE(guiTest::hasButtonMnemonics(frame()));
            guiTest::pressButton(area, AiControl_Cancel);
        }
    }
}

namespace {

// A dialog that a button of the open one opens: the first of the ids from `button` to `last` that the dialog has.
struct Inner {
    int button;
    const char* name;
    int last = 0;
    std::function<void(wxDialog&)> before = {}; // what the user does first in the open dialog
};

// Checks the dialog that is open, each dialog that one of its buttons opens, and closes it as Cancel would.
std::vector<guiTest::Step> checkThenClose(const char* name, std::vector<Inner> inner = {}) {
    return {[name, inner](wxDialog& d) {
        vtLayout::waitUntilShown(&d);
        EXPECT_TRUE(vtLayout::opensInWorkArea(&d)) << name;
        EXPECT_TRUE(vtLayout::showsEveryControl(&d)) << name;
        EXPECT_TRUE(guiTest::showsEveryControl(&d)) << name;
        EXPECT_TRUE(guiTest::hasButtonMnemonics(&d)) << name;
        for (const Inner& i : inner) {
            int button = i.button;
            while (button < i.last && !d.FindWindow(button))
                ++button;
            if (i.before)
                i.before(d);
            guiTest::driveModal(checkThenClose(i.name),
                                [&] { EXPECT_TRUE(guiTest::pressButton(&d, button)) << i.name; });
        }
        d.EndModal(wxID_CANCEL);
    }};
}

class LvDialogLayoutTest : public LvLayoutTest {};

} // namespace

// The dialogs of the casting yard, the menus and the control area, and the dialogs their buttons open, on the screen
// the program runs on.
TEST_F(LvDialogLayoutTest, EveryDialogShowsEachControlOrScrollsToIt) {
    AiPromptScript script(lvFailPrompt);
    AiCastYardTab* yard = frame()->castYardTab();
    frame()->showPane(kLvPaneCastYard);
    const auto select = [&](int list) {
        wxListCtrl* rows = yard->list(list);
        ASSERT_GT(rows->GetItemCount(), 0);
        rows->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    };
    // A secondary bulkhead and a survey team to edit.
    CYCastYardData& castYard = frame()->model().m_castYard;
    CYJointBulkhead* bulkhead = castYard.m_jointBulkheads.appendNew();
    bulkhead->m_name = "SB9";
    bulkhead->m_points.append(AIString("K1"), AiPoint3D(0.0, -1.25, 0.0));
    bulkhead->m_points.append(AIString("K2"), AiPoint3D(0.0, 1.25, 0.0));
    bulkhead->m_points.append(AIString("K3"), AiPoint3D(0.0, 0.0, -0.75));
    castYard.m_survTeams.appendNew()->m_name = "Team 9";
    frame()->refreshCastYardTab();
    const std::vector<Inner> mouldPoints = {{CYSetMouldButton_Edit, "Edit mould control points"}};
    const std::vector<Inner> longLine = {{CYLongLineTab_FixedSys, "Fixed bulkhead system"},
                                         {CYLongLineTab_FixedPoints, "Fixed bulkhead points"},
                                         {CYLongLineTab_MovingSegment, "Moving bulkhead by segment"},
                                         {CYLongLineTab_Help, "Long line systems"}};
    const struct {
        const char* name;
        int list; // the list whose first row is selected first, or 0
        int id;
        std::vector<Inner> inner;
    } yardDialogs[] = {
        {"Append Mould (short line)", 0, AiCastYard_AddShortLine, mouldPoints},
        {"Append Mould (long line)", 0, AiCastYard_AddLongLine, longLine},
        {"Edit Mould", AiCastYardList_Moulds, AiCastYard_EditMould, mouldPoints},
        {"Fit Mould", AiCastYardList_Moulds, AiCastYard_FitMould, {}},
        {"Append secondary bulkhead",
         0,
         AiCastYard_AppendSecBH,
         {{CYBHBySegmentButton_Segment, "Bulkhead by segment"}}},
        {"Edit secondary bulkhead",
         AiCastYardList_SecBHs,
         AiCastYard_EditSecBH,
         {{CYBHBySegmentButton_Segment, "Bulkhead by segment"}}},
        {"Append survey station", 0, AiCastYard_AppendStation, {{CYSetSurveyButton_Calculator, "Direction of X"}}},
        {"Edit survey station", AiCastYardList_Stations, AiCastYard_EditStation, {}},
        {"Append guide pipe", 0, AiCastYard_AppendPipe, {}},
        {"Edit guide pipe", AiCastYardList_Pipes, AiCastYard_EditPipe, {}},
        {"Append casting crew", 0, AiCastYard_AppendCrew, {}},
        {"Edit casting crew", AiCastYardList_Crews, AiCastYard_EditCrew, {}},
        {"Append survey team", 0, AiCastYard_AppendTeam, {}},
        {"Edit survey team", AiCastYardList_Teams, AiCastYard_EditTeam, {}},
        {"Remove casted segments", 0, AiCastYard_RemoveSegments, {}},
    };
    for (const auto& c : yardDialogs) {
        SCOPED_TRACE(c.name);
        if (c.list)
            select(c.list);
        guiTest::driveModal(checkThenClose(c.name, c.inner), [&] { yard->onCommand(c.id); });
    }
    // The first mould's bulkhead made to follow the first segment: the release test fits it by that segment.
    {
        select(AiCastYardList_Moulds);
        CYMould* mould =
            cyFindLastNamed(castYard.m_moulds, toAIString(yard->list(AiCastYardList_Moulds)->GetItemText(0)));
        ASSERT_TRUE(mould);
        const CYBulkheadBySeg bySeg = mould->m_bulkheadBySeg;
        const unsigned char releaseTest = frame()->model().m_settings.m_isReleaseTest;
        mould->m_bulkheadBySeg.m_ccType = 1;
        mould->m_bulkheadBySeg.m_segName = cySegmentTag(frame()->model().m_slots[0]);
        frame()->model().m_settings.m_isReleaseTest = 1;
        guiTest::driveModal(checkThenClose("Fit Mould CC Seg"), [&] { yard->onCommand(AiCastYard_FitMould); });
        frame()->model().m_settings.m_isReleaseTest = releaseTest;
        mould->m_bulkheadBySeg = bySeg;
    }
    const struct {
        const char* name;
        int id;
    } menuDialogs[] = {
        {"Casting Sequence", AiFrameId_CastingSequence},      {"Global Points System", AiFrameId_GlobalPointsSystem},
        {"Global Points Input", AiFrameId_GlobalPointsInput}, {"AutoSave settings", AiFrameId_AutoSaveSettings},
        {"Layout Settings", AiFrameId_LayoutSettings},
    };
    for (const auto& c : menuDialogs)
        guiTest::driveModal(checkThenClose(c.name), [&] { command(c.id); });
    AiControlArea* area = controlPane();
    for (int id : {AiControl_Options, AiControl_AllData})
        guiTest::driveModal(checkThenClose(area->button(id)->GetLabel().utf8_str()),
                            [&] { guiTest::pressButton(area, id); });

    // The dialogs of the step panes: the setting out of the second segment (the first cast) and the alignment of
    // the first.
    CYCumulData& model = frame()->model();
    ASSERT_GE(model.m_slotCount, 2);
    const int firstState = model.m_slots[0]->m_state, secondState = model.m_slots[1]->m_state;
    const struct {
        const char* name;
        int slot; // the segment whose step opens, the one before it cast
        wxWindow* pane;
        int button;
    } stepDialogs[] = {
        {"Setting out correction", 1, frame()->setOutTab(), 1},
        {"Additional control points", 0, frame()->setAlignTab(), SetAlignTab_AdditionalCps},
        {"Joint bulkhead alignment", 0, frame()->setAlignTab(), SetAlignTab_JointAlign},
    };
    // The first segment is cast against the secondary bulkhead.
    const AIString firstBulkhead = model.m_slots[0]->m_jointBHName;
    model.m_slots[0]->m_jointBHName = "SB9";
    for (const auto& c : stepDialogs) {
        SCOPED_TRACE(c.name);
        model.m_slots[0]->m_state = c.slot == 1 ? FinSegState_AsCast : FinSegState_SettingOut;
        model.m_slots[1]->m_state = c.slot == 1 ? FinSegState_SettingOut : secondState;
        area->updateCurrentSegment();
        guiTest::pressButton(area, AiControl_Next);
        ASSERT_TRUE(area->isStepOpen());
        ASSERT_TRUE(c.pane->IsShown());
        guiTest::driveModal(checkThenClose(c.name), [&] { guiTest::pressButton(c.pane, c.button); });
        guiTest::pressButton(area, AiControl_Cancel);
    }
    model.m_slots[0]->m_jointBHName = firstBulkhead;
    model.m_slots[0]->m_state = firstState;
    model.m_slots[1]->m_state = secondState;
    area->updateCurrentSegment();

    // The first segment's as-cast report with the windows its buttons open, then the pre-cast survey of the second,
    // aligned in its mould.
    FinSegment* first = model.m_slots[0];
    FinSegment* second = model.m_slots[1];
    first->m_state = FinSegState_AlignMould;
    area->updateCurrentSegment();
    guiTest::pressButton(area, AiControl_Next);
    ASSERT_EQ(area->openStepKind(), FinSegState_AsCast);
    guiTest::pressButton(frame()->stepSeqItems(), kCyStepSeqSetIdealId);
    guiTest::driveModal(checkThenClose("As-cast report", {{CYCastReportButton_Info, "Sketch of the casting"},
                                                          {CYCastReportButton_Details, "Details",
                                                           CYCastReportButton_Details + kCyReportSlotCount - 1},
                                                          {CYCastReportButton_TapeEdit, "Tape measures"}}),
                        [&] { guiTest::pressButton(area, AiControl_Accept); });
    ASSERT_TRUE(area->isStepOpen());
    guiTest::pressButton(area, AiControl_Cancel);
    first->m_state = FinSegState_AsCast;
    second->m_state = FinSegState_AlignMould;
    area->updateCurrentSegment();
    guiTest::driveModal(checkThenClose("Pre-cast survey", {{ID_REPORTINFO_ENVIRONMENT, "Environment"}}),
                        [&] { guiTest::pressButton(area, AiControl_PreCastAdd); });
    guiTest::driveModal(checkThenClose("Post-cast survey"), [&] { guiTest::pressButton(area, AiControl_PostCastAdd); });
    first->m_segSurveys.appendNew()->m_name = "Survey A";
    script.answerText(AiPrompt_Choice, "Survey A");
    guiTest::driveModal(checkThenClose("Edit post-cast survey"),
                        [&] { guiTest::pressButton(area, AiControl_PostCastEdit); });
    area->segmentList()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    guiTest::driveModal(checkThenClose("Data"), [&] { guiTest::pressButton(area, AiControl_Data); });

    // The first segment, cast, is the base of its component.
    AIStringList bases;
    cyCastBaseLabels(model.m_bridges, bases);
    ASSERT_TRUE(bases.first());
    script.answerText(AiPrompt_Choice, bases.first()->text.text());
    guiTest::driveModal(checkThenClose("Reset component"), [&] { command(AiFrameId_ResetComponent); });

    // A long-line mould and a pool sequence of the current bridge's second and third segments: a preparation
    // defined in the mould, with the sequence set from both rows; then a preparation of them edited, with the
    // alignment of the sequence's beginning.
    CYMould* llMould = castYard.m_moulds.appendNew();
    llMould->m_name = "LL9";
    llMould->m_longLineCast = CYLongLineKind_LongLine;
    llMould->m_len = 30.0;
    llMould->m_mouldPoints.append(AIString("M1"), AiPoint3D(0.0, -1.0, 0.5));
    llMould->m_mouldPoints.append(AIString("M2"), AiPoint3D(0.0, 1.0, 0.5));
    llMould->updateBedOutline();
    BridgeInfo* bridge = model.m_currentBridge;
    ASSERT_TRUE(bridge);
    CastSeqInfo* pool = bridge->m_castSeqs[CastSeqKind_LLPool].appendNew();
    pool->m_name = "Pool L";
    pool->m_indexList.append(1);
    pool->m_indexList.append(2);
    pool->updateCastUp();
    AIStringList pools;
    pools.append(cyJoinWithColon(bridge->m_name.text(), "Pool L"), -1);
    script.answerText(AiPrompt_Choice, "LL9").answerLines(pools);
    const auto selectRows = [](wxDialog& d) {
        static_cast<CYEditSetLLCastSeqDialog&>(d).grid()->SelectBlock(0, 0, 1, kLLCastSeqColCount - 1);
    };
    guiTest::driveModal(
        checkThenClose("Define LL sequence", {{CYLLPrepButton_Add, "Set LL casting sequence", 0, selectRows}}),
        [&] { command(AiFrameId_DefineLLSequence); });
    CYLongLinePrep* prep = bridge->m_longLinePreps.appendNew();
    prep->m_name = "Prep L";
    prep->m_mouldName = "LL9";
    CastSeqInfo* seq = prep->m_sequences.appendNew();
    *seq = *pool;
    seq->m_name = "Seq L";
    prep->m_namedAligns.appendNew()->m_name = "Seq L";
    script.answerText(AiPrompt_Choice, cyJoinWithColon(bridge->m_name.text(), "Prep L").text())
        .answerText(AiPrompt_Choice, "Seq L");
    guiTest::driveModal(checkThenClose("Edit LL sequence", {{CYLLPrepButton_Alignment, "Align segment"}}),
                        [&] { command(AiFrameId_EditLLSequence); });

    // The diagrams frame with its manager: a default diagram.
    command(AiFrameId_ShowDiagrams);
    guiTest::chooseMenu(frame()->diaParent(), AiDiaParentId_ShowManager);
    guiTest::flushEvents();
    guiTest::driveModal(checkThenClose("Default diagram"),
                        [&] { guiTest::pressButton(frame()->diaParent()->manager(), kAiGlMainDefaultButton); });
    // A default diagram made, and an item added to its selection from the first row: the data-item dialog.
    guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                        [&] { guiTest::pressButton(frame()->diaParent()->manager(), kAiGlMainDefaultButton); });
    guiTest::flushEvents();
    const std::vector<AiGlViewBaseDialog*> diagrams = frame()->diaParent()->diagramWindows();
    ASSERT_EQ(diagrams.size(), 1u);
    GridSelWindow* selection = diagrams.front()->selectionWindow(0);
    ASSERT_TRUE(selection);
    ASSERT_GT(selection->grid()->GetNumberRows(), 0);
    selection->grid()->SelectRow(0);
    guiTest::driveModal(checkThenClose("Data item"), [&] { guiTest::pressButton(selection, GridSelWindow::kAddId); });
    frame()->diaParent()->Hide();
    // The diagram changed the project: the first wizard goes on without saving it.
    script.answer(AiPrompt_SaveClose, 5104);

    // Last: the wizards close the project as they start.
    guiTest::driveModal(checkThenClose("New Project"), [&] { command(AiFrameId_NewProject); });
    guiTest::driveModal(checkThenClose("New by Clipboard", {{NewProjectStep_Transfer, "Tabular input"}}),
                        [&] { command(AiFrameId_NewByClipboard); });
    EXPECT_EQ(script.remaining(), 0);
}
