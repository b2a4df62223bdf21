// The sample yard as a casting-yard engineer uses it, in the real frame under Xvfb: the pier segment and its two
// neighbours of the sample's first component cast in "Mould 1" through every step with the values their panes
// propose, the rebuilt casting reports written, and the assembly-control export of the completed component read by
// hastRove's reader.
// Prompts are answered through the prompt script.
#include "ai_prompt.h"
#include "align/cy_setaligntab.h"
#include "align/cy_setcastseqdialog.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/tests/lv_frametest.h"
#include "gui_harness.h"
#include "model/cp_system3d.h"
#include "model/cy_cellnumber.h"
#include "model/cy_finsegment.h"
#include "model/cy_segstate.h"
#include "setup/cy_fitmouldgrid.h"
#include "setup/cy_gridvec3.h"
#include "setup/cy_stepseqitems.h"
#include "setup/cy_stepseqtables.h"
#include "setup/cy_steptables.h"
#include "shared/cy_castreportdialog.h"
#include "survey/cy_postcastsurvey.h"
#include "survey/cy_postcastsurveydialog.h"
#include "survey/cy_precastsurvey.h"
#include "survey/cy_precastsurvtab.h"

#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/listbox.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class CastSampleTest : public LvFrameTest {
protected:
    CastSampleTest() { m_startSize = wxSize(1250, 800); }
    // Next, the step's pane filled as the engineer would (the yard's mould chosen in the alignment, the proposed
    // ideal values measured), Accept and the dialog the acceptance opens confirmed; the kind of the step.
    int castStep() {
        AiControlArea* area = frame()->controlPane();
        guiTest::pressButton(area, AiControl_Next);
        EXPECT_TRUE(area->isStepOpen());
        if (!area->isStepOpen())
            return 0;
        const int kind = area->openStepKind();
        switch (kind) {
            case FinSegState_AlignMould:
                // A match-cast segment stays in the mould of its pre-segment.
                if (!frame()->setAlignTab()->hasMould()) {
                    m_script.answerText(AiPrompt_Choice, "Mould 1");
                    frame()->setAlignTab()->onCommand(SetAlignTab_SetMould);
                }
                guiTest::pressButton(area, AiControl_Accept);
                break;
            case FinSegState_PreCastSurvey: {
                EXPECT_FALSE(frame()->preCastSurvTab()->skipInput()) << "a yard mould is surveyed";
                // Every mould point to measure is in view.
                auto* grid = dynamic_cast<wxGrid*>(frame()->preCastSurvTab()->mouldGrid());
                EXPECT_TRUE(grid && grid->GetNumberRows() == 4 && grid->IsVisible(3, 0, true));
                guiTest::pressButton(frame()->preCastSurvTab(), CYPreCastId_SetIdeal);
                guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                                    [&] { guiTest::pressButton(area, AiControl_Accept); });
                break;
            }
            case FinSegState_AsCast:
                guiTest::pressButton(frame()->stepSeqItems(), kCyStepSeqSetIdealId);
                if (!m_surveyOffsets.empty())
                    offsetAsCastSurvey();
                guiTest::driveModal({[&](wxDialog& d) {
                                        if (auto* report = dynamic_cast<AiTextEditCastStepDialog*>(&d))
                                            m_reports.push_back(report->analysis());
                                        guiTest::pressButton(&d, wxID_OK);
                                    }},
                                    [&] { guiTest::pressButton(area, AiControl_Accept); });
                break;
            default:
                guiTest::pressButton(area, AiControl_Accept);
                break;
        }
        EXPECT_FALSE(area->isStepOpen()) << "step kind " << kind;
        return kind;
    }

    // The as-cast pane's measured cells of the mould's control points and the segment's global points moved off the
    // proposed values by m_surveyOffsets in turn, in metres, as a careful surveyor measures.
    void offsetAsCastSurvey() {
        const CYSettings& settings = frame()->model().m_settings;
        CYStepSeqItems* pane = frame()->stepSeqItems();
        size_t next = 0;
        auto offset = [&](wxGrid* grid, int firstMeas) {
            for (int row = 0; grid && row < grid->GetNumberRows(); ++row)
                for (int col = firstMeas; col < firstMeas + 3; ++col) {
                    double value = 0.0;
                    if (!cyReadCellNumber(cyCellText(grid, row, col).text(), &value))
                        continue;
                    value += settings.toUnits(m_surveyOffsets[next++ % m_surveyOffsets.size()]);
                    AIString text;
                    text.appendFormat("%.9f", value);
                    cySetCellText(grid, row, col, text.text());
                }
        };
        if (pane->inMould())
            offset(pane->mouldCpTable(), CYBHStep_Meas);
        offset(pane->globPosTable(), CYGlobPosStep_Meas);
        EXPECT_GT(next, 0u) << "measured cells offset";
    }

    // Every offered control point measured where it was cast, in the shown station's frame and units, fitted.
    void typeAsCast(PostCastSegSurveyBase& survey) {
        const CYSettings& settings = frame()->model().m_settings;
        const CPLocSystem3D* station = survey.stationSystem();
        int row = 0;
        for (const CYNamedPoint& p : survey.m_fit.m_points) {
            const AiPoint3D shown = station ? cpGlobalToLocal(p.m_pos, *station) : p.m_pos;
            const AiPoint3D typed = settings.toUnitsVec(settings.TypeOfInMeas == 0 ? AiPoint3D() : shown);
            AIString x, y, z;
            x.appendFormat("%.9f", typed.x);
            y.appendFormat("%.9f", typed.y);
            z.appendFormat("%.9f", typed.z);
            survey.m_fit.m_fitGrid->setFitModeText(row, "fit all");
            survey.m_fit.m_fitGrid->setMeasTexts(x.text(), y.text(), z.text(), row++);
        }
    }

    // The segment's steps up to its cast; the kinds of the steps taken.
    std::vector<int> castSegment(FinSegment* segment) {
        std::vector<int> kinds;
        for (int step = 0; step < 6 && segment->m_state < FinSegState_AsCast && !HasFailure(); ++step)
            kinds.push_back(castStep());
        return kinds;
    }

    // Edit > Casting Sequence with exactly these sequences to cast.
    void chooseSequences(const std::vector<wxString>& labels) {
        guiTest::driveModal({[&](wxDialog& d) {
                                auto& dialog = dynamic_cast<CYSetCastSeqDialog&>(d);
                                guiTest::pressButton(&d, CYSetCastSeq_DelAll);
                                for (const wxString& label : labels) {
                                    const int at = dialog.availableList()->FindString(label, true);
                                    ASSERT_NE(at, wxNOT_FOUND) << label;
                                    dialog.availableList()->DeselectAll();
                                    dialog.availableList()->SetSelection(at);
                                    guiTest::pressButton(&d, CYSetCastSeq_Add);
                                }
                                guiTest::pressButton(&d, wxID_OK);
                            }},
                            [&] { command(AiFrameId_CastingSequence); });
    }

    AiPromptScript m_script{lvFailPrompt};
    // Metres added to the measured cells of an as-cast survey; none: the proposed values as they stand.
    std::vector<double> m_surveyOffsets;
    // The analysis of every casting report an as-cast step showed.
    std::vector<CYCastingReportResult> m_reports;
};

} // namespace

TEST_F(CastSampleTest, TheFirstSegmentsOfTheSampleAreCastInTheYardAndGoToAssembly) {
    AiFrame* f = frame();
    ASSERT_TRUE(openSample());
    AiControlArea* area = f->controlPane();
    ASSERT_GE(f->model().m_slotCount, 2);
    FinSegment* first = f->model().m_slots[0];
    FinSegment* second = f->model().m_slots[1];
    ASSERT_EQ(second->m_finSegPre, first);

    std::vector<int> kinds;
    for (int step = 0; step < 6 && first->m_state < FinSegState_AsCast && !HasFailure(); ++step)
        kinds.push_back(castStep());
    // The cast pier segment surveyed after casting: measured where it was cast, the fit confirmed.
    guiTest::driveModal({[&](wxDialog& d) {
                            auto& survey = dynamic_cast<CYPostCastSegSurveyDialog&>(d);
                            typeAsCast(survey);
                            m_script.answer(AiPrompt_TextView, 5100);
                            guiTest::pressButton(&d, CYPostCastId_FitSystem);
                            EXPECT_TRUE(survey.m_validFit);
                            guiTest::pressButton(&d, wxID_OK);
                        }},
                        [&] { guiTest::pressButton(area, AiControl_PostCastAdd); });
    EXPECT_EQ(first->m_segSurveys.count(), 1);
    for (int step = 0; step < 6 && second->m_state < FinSegState_AsCast && !HasFailure(); ++step)
        kinds.push_back(castStep());
    EXPECT_EQ(kinds, (std::vector<int>{1, 3, 4, 5, 2, 3, 4, 5}));
    EXPECT_EQ(first->m_state, FinSegState_AsCast);
    EXPECT_EQ(second->m_state, FinSegState_AsCast);
    EXPECT_STREQ(first->m_mouldName.text(), "Mould 1");
    EXPECT_EQ(second->m_preCastSurveys.count(), 1);

    // The sequence cast up from the same pier segment completes the component: its next segment is cast too.
    const AIString upwards("Bridge: G_1: CSU_2");
    area->selectCastSeq(&upwards);
    ASSERT_EQ(f->model().m_castSeqName, upwards);
    FinSegment* third = area->currentSegment();
    ASSERT_NE(third, nullptr);
    ASSERT_EQ(third->m_finSegPre, first);
    kinds.clear();
    for (int step = 0; step < 6 && third->m_state < FinSegState_AsCast && !HasFailure(); ++step)
        kinds.push_back(castStep());
    EXPECT_EQ(kinds, (std::vector<int>{2, 3, 4, 5}));

    // The casting reports rebuilt from the cast segments (their mould's control points fitted again), written as a
    // dump file: one report per cast segment.
    const std::string reports = m_folder + "/casting-reports.xml";
    m_script.answerText(AiPrompt_File, reports.c_str());
    command(AiFrameId_DumpAFile);
    const std::string text = vtTest::fileBytes(reports);
    size_t count = 0;
    for (size_t at = text.find("<TAZULumVarDataDump "); at != std::string::npos;
         at = text.find("<TAZULumVarDataDump ", at + 1))
        ++count;
    EXPECT_EQ(count, 3u) << text;
    EXPECT_NE(text.find("Mould='Mould 1'"), std::string::npos);

    // The completed component for assembly control, taken by hastRove's reader.
    const std::string exported = m_folder + "/site.hrbt";
    m_script.answerText(AiPrompt_File, exported.c_str());
    command(AiFrameId_ExportHrCompleted);
    EXPECT_EQ(f->lastExportPath(), wxString(exported));
    const std::string check = std::string(VT_HR_IMPORT_CHECK) + " '" + exported + "' > '" + m_folder + "/hr.txt' 2>&1";
    EXPECT_EQ(std::system(check.c_str()), 0) << vtTest::fileBytes(m_folder + "/hr.txt");
    EXPECT_EQ(vtTest::fileBytes(m_folder + "/hr.txt"), "components 1\n");
    EXPECT_EQ(m_script.remaining(), 0);
}

// A sequence chosen after its base segment was cast in another one: its next segment is set out from that cast and
// goes through the steps of a match-cast segment; the cast base keeps its data.
TEST_F(CastSampleTest, ASequenceChosenAfterItsBaseWasCastCastsItsNextSegment) {
    ASSERT_TRUE(openSample());
    AiFrame* f = frame();
    AiControlArea* area = f->controlPane();
    chooseSequences({"Bridge: G_1: CSD_1"});
    const AIString downwards("Bridge: G_1: CSD_1");
    area->selectCastSeq(&downwards);
    FinSegment* base = area->currentSegment();
    ASSERT_NE(base, nullptr);
    ASSERT_EQ(base->m_finSegPre, nullptr);
    EXPECT_EQ(castSegment(base), (std::vector<int>{1, 3, 4, 5}));
    const AIString baseName = base->m_name;

    m_script.answer(AiPrompt_SaveClose, 5104); // not saved before the change
    chooseSequences({"Bridge: G_1: CSD_1", "Bridge: G_1: CSU_2"});
    const AIString upwards("Bridge: G_1: CSU_2");
    area->selectCastSeq(&upwards);
    ASSERT_EQ(f->model().m_castSeqName, upwards);
    FinSegment* next = area->currentSegment();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next->m_finSegPre, nullptr);
    // Applying the sequences kept the cast base segment and readied its follower.
    base = next->m_finSegPre;
    EXPECT_EQ(base->m_name, baseName);
    EXPECT_EQ(base->m_state, FinSegState_AsCast);
    EXPECT_STREQ(base->m_mouldName.text(), "Mould 1");
    EXPECT_EQ(base->m_preCastSurveys.count(), 1);
    EXPECT_EQ(next->m_state, FinSegState_SettingOut);

    EXPECT_EQ(castSegment(next), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(next->m_state, FinSegState_AsCast);
    EXPECT_EQ(m_script.remaining(), 0);
}

// A follower left in state 0 beside its cast pre-segment (a project saved by an earlier version): Next readies it
// from that cast and offers its setting-out confirmation, never the setting out of a base segment.
TEST_F(CastSampleTest, NextReadiesAFollowerLeftBesideItsCastPreSegment) {
    ASSERT_TRUE(openSample());
    AiFrame* f = frame();
    AiControlArea* area = f->controlPane();
    FinSegment* base = area->currentSegment();
    ASSERT_NE(base, nullptr);
    castSegment(base);
    ASSERT_EQ(base->m_state, FinSegState_AsCast);
    FinSegment* follower = nullptr;
    for (int i = 0; i < f->model().m_slotCount; ++i)
        if (f->model().m_slots[i] && f->model().m_slots[i]->m_finSegPre == base)
            follower = f->model().m_slots[i];
    ASSERT_NE(follower, nullptr);
    follower->m_state = FinSegState_CastingCurve;
    guiTest::pressButton(area, AiControl_Next);
    ASSERT_TRUE(area->isStepOpen());
    EXPECT_EQ(area->openStepKind(), FinSegState_SettingOutConf);
    EXPECT_EQ(follower->m_state, FinSegState_SettingOut);
    guiTest::pressButton(area, AiControl_Accept);
    EXPECT_FALSE(area->isStepOpen());
    EXPECT_EQ(follower->m_state, FinSegState_SettingOutConf);
    EXPECT_EQ(m_script.remaining(), 0);
}

// A careful survey of the sample's pier segment (the mould's control points and the global points measured within
// half a millimetre of their design positions) stays within the tolerances: the global points lie at their segment,
// so the slight turn such a survey gives the fitted mould moves them by about as much as the points themselves.
TEST_F(CastSampleTest, ACarefulSurveyOfTheSampleStaysWithinTheTolerances) {
    ASSERT_TRUE(openSample());
    AiFrame* f = frame();
    FinSegment* base = f->controlPane()->currentSegment();
    ASSERT_NE(base, nullptr);
    m_surveyOffsets = {0.0004, -0.0003, 0.0002, -0.0004, 0.0003, -0.0001, 0.0004, -0.0002, 0.0001, -0.0003};
    EXPECT_EQ(castSegment(base), (std::vector<int>{1, 3, 4, 5}));
    ASSERT_EQ(m_reports.size(), 1u);
    const CYCastingReportResult& report = m_reports[0];
    EXPECT_FALSE(report.anyAlert) << report.alertSummary.text();
    EXPECT_TRUE(report.alertSummary.isBlank()) << report.alertSummary.text();
    for (int slot = 0; slot < kCyReportSlotCount; ++slot)
        EXPECT_LT(report.slots[slot].level, CYAlertLevel_Alert)
            << "slot " << slot << ": " << report.slots[slot].firstText.text() << " "
            << report.slots[slot].secondText.text();
    EXPECT_EQ(base->m_state, FinSegState_AsCast);
    EXPECT_EQ(m_script.remaining(), 0);
}
