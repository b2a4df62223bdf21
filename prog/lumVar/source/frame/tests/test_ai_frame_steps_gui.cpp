// The frame's casting steps on the sample project in a real frame under Xvfb: which pane the next step opens,
// accepting each kind, clearing, the match-both set-up, realignment and the panes forgetting their segment.
// Prompts are answered through the prompt script.
#include "ai_guireleasetestengine.h"
#include "ai_prompt.h"
#include "ai_report.h"
#include "ai_valuectrls.h"
#include "align/cy_setaligntab.h"
#include "align/cy_setoutcorr.h"
#include "align/cy_settingouttab.h"
#include "align/cy_viewseqitemsdialog.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/tests/lv_frametest.h"
#include "gui_fit.h"
#include "gui_harness.h"
#include "model/cp_system3d.h"
#include "model/cy_dumpqueue.h"
#include "model/cy_finsegment.h"
#include "model/cy_report.h"
#include "model/cy_segstate.h"
#include "setup/cy_stepseqitems.h"
#include "shared/cy_castreportdialog.h"
#include "survey/cy_postcastsurveydialog.h"
#include "survey/cy_postcastsurvtab.h"
#include "survey/cy_precastsurvey.h"
#include "survey/cy_precastsurveydialog.h"
#include "survey/cy_precastsurvtab.h"

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <X11/keysym.h>

namespace fs = std::filesystem;

namespace {

bool contains(const AIStringList& lines, const char* text) {
    for (const AIStringListItem* line = lines.first(); line; line = line->next)
        if (std::string(line->text.text()).find(text) != std::string::npos)
            return true;
    return false;
}

// The project's dumps, or only those of the given type ("Casting-Report", "Precast-Survey-Report").
int dumpCount(CYCumulData& model, const char* type = nullptr) {
    int count = 0;
    for (AIXmlDomTag* tag = model.m_castReportDumps.firstChild; tag; tag = tag->nextSibling) {
        const char* its = tag->findAttribute("Type");
        if (!type || (its && std::string(its) == type))
            ++count;
    }
    return count;
}

class StepsTest : public LvFrameTest {
protected:
    void SetUp() override {
        LvFrameTest::SetUp();
        ASSERT_TRUE(openSample());
        // The first casting sequence chosen: the panes need its bridge.
        ASSERT_TRUE(chooseFirstSequence());
        for (FinSegment* s : model().m_castYard.m_segments) {
            if (!m_base && !s->m_finSegPre && !s->hasNeighbourSeg())
                m_base = s;
        }
        ASSERT_NE(m_base, nullptr);
        for (FinSegment* s : model().m_castYard.m_segments)
            if (s->m_finSegPre == m_base)
                m_successors.push_back(s);
        ASSERT_FALSE(m_successors.empty());
        m_built = m_successors[0];
    }
    bool paneShown(int index) { return frame()->pane(index)->IsShown(); }

    FinSegment* m_base = nullptr;
    FinSegment* m_built = nullptr;
    std::vector<FinSegment*> m_successors;
};

} // namespace

TEST_F(StepsTest, NextStepKindAndPaneByState) {
    const struct {
        const char* what;
        bool built;
        int state;
        int reqPre;
        int reqPost;
        bool opens;
        int kind; // and its pane: kinds 1 and 2 show pane 2, the others the pane of their number
    } cases[] = {
        {"casting curve: setting out", false, 0, 0, 0, true, 1},
        {"base set out: align mould", false, 1, 0, 0, true, 3},
        {"built set out: confirmation", true, 1, 0, 0, true, 2},
        {"confirmed: align mould", true, 2, 0, 0, true, 3},
        {"aligned, pre-cast survey asked", false, 3, 1, 0, true, 4},
        {"aligned, no survey: as cast", false, 3, 0, 0, true, 5},
        {"cast, post-cast survey asked", false, 5, 0, 1, true, 6},
        {"cast, none asked: nothing left", false, 5, 0, 0, false, 0},
        {"post-cast surveyed: nothing left", false, 6, 0, 1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FinSegment* segment = c.built ? m_built : m_base;
        segment->m_state = c.state;
        segment->m_reqSurvPreCast = c.reqPre;
        segment->m_reqSurvPostCast = c.reqPost;
        frame()->showPane(0);
        int kind = -1;
        EXPECT_EQ(frame()->startNextStep(segment, kind), c.opens);
        EXPECT_EQ(segment->m_state, c.state);
        if (!c.opens) {
            EXPECT_EQ(kind, -1);
            EXPECT_TRUE(paneShown(0));
            continue;
        }
        EXPECT_EQ(kind, c.kind);
        EXPECT_TRUE(paneShown(c.kind <= 2 ? 2 : c.kind));
        EXPECT_TRUE(frame()->cancelStep());
    }
    int kind = 0;
    EXPECT_FALSE(frame()->startNextStep(nullptr, kind));
}

TEST_F(StepsTest, AlignStepTakesTheEquipmentOfThePreSegment) {
    m_base->m_mouldName = "M-pre";
    m_base->m_surveName = "Station-pre";
    m_base->m_jointBHName = "BH-pre";
    m_base->m_secBHFixedSys = 2;
    m_base->m_secBHFixedDir = AiPoint3D(0, 1, 0);
    m_built->m_mouldName = "Own";
    m_built->m_state = FinSegState_SettingOutConf;
    int kind = 0;
    ASSERT_TRUE(frame()->startNextStep(m_built, kind));
    EXPECT_EQ(kind, FinSegState_AlignMould);
    EXPECT_EQ(m_built->m_mouldName, "M-pre");
    EXPECT_EQ(m_built->m_surveName, "Station-pre");
    EXPECT_EQ(m_built->m_jointBHName, "BH-pre");
    EXPECT_EQ(m_built->m_secBHFixedSys, 2);
    EXPECT_EQ(m_built->m_secBHFixedDir.y, 1.0);
    frame()->cancelStep();
}

// A mould another segment holds in its mould is not offered; the segment's own or a cast one's is.
TEST_F(StepsTest, AlignStepOffersNoMouldAnotherSegmentHolds) {
    model().m_castYard.m_moulds.appendNew()->m_name = "M1";
    ASSERT_GE(m_successors.size(), 2u);
    FinSegment* other = m_successors[1];
    const struct {
        const char* what;
        int otherState;
        const char* otherMould;
        const char* offered;
    } cases[] = {
        {"held by a segment in its mould", FinSegState_AlignMould, "M1", "Local"},
        {"held by a surveyed segment", FinSegState_PreCastSurvey, "M1", "Local"},
        {"the other is cast already", FinSegState_AsCast, "M1", "M1"},
        {"the other names no yard mould", FinSegState_AlignMould, "Local", "M1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_base->m_state = FinSegState_AsCast;
        m_base->m_mouldName = "M1";
        other->m_state = c.otherState;
        other->m_mouldName = c.otherMould;
        m_built->m_state = FinSegState_SettingOutConf;
        int kind = 0;
        ASSERT_TRUE(frame()->startNextStep(m_built, kind));
        ASSERT_EQ(kind, FinSegState_AlignMould);
        EXPECT_EQ(frame()->setAlignTab()->yardRefs().m_mouldName, c.offered);
        frame()->cancelStep();
    }
}

TEST_F(StepsTest, AcceptByKindAndRefusals) {
    AiPromptScript script(lvFailPrompt);
    script.answer(AiPrompt_Message, 5100);
    // Kinds no step has, and a setting out for a built segment, change nothing.
    for (int kind : {0, 7, -1}) {
        EXPECT_FALSE(frame()->acceptStep(m_base, kind)) << kind;
        EXPECT_EQ(m_base->m_state, 0);
    }
    EXPECT_FALSE(frame()->acceptStep(nullptr, 1));
    EXPECT_FALSE(frame()->acceptStep(m_built, 1));
    EXPECT_EQ(m_built->m_state, 0);
    EXPECT_TRUE(contains(script.captions(), "Internal Error"));
    EXPECT_EQ(script.remaining(), 0);

    // Setting out of the base segment: the bulkhead choice, a history line; the pane forgets its segment.
    int kind = 0;
    ASSERT_TRUE(frame()->startNextStep(m_base, kind));
    ASSERT_EQ(frame()->setOutTab()->segment(), m_base);
    frame()->setOutTab()->m_bulkheadChoice = 1;
    frame()->setOutTab()->m_remark = "by test";
    ASSERT_TRUE(frame()->acceptStep(m_base, kind));
    EXPECT_EQ(m_base->m_state, FinSegState_SettingOut);
    EXPECT_EQ(m_base->m_type, FinSegType_BaseUp);
    EXPECT_NE(history().find("Set bulkhead for segment: "), std::string::npos);
    EXPECT_NE(history().find("by test"), std::string::npos);
    EXPECT_EQ(frame()->setOutTab()->segment(), nullptr);

    // Confirmation of a built segment: degrees become radians, the stretch metres.
    m_built->m_state = FinSegState_SettingOut;
    ASSERT_TRUE(frame()->startNextStep(m_built, kind));
    ASSERT_EQ(kind, FinSegState_SettingOutConf);
    frame()->setOutTab()->m_corrData.m_manualAngles = AiPoint3D(0.0, 0.5, -0.25);
    frame()->setOutTab()->m_corrData.m_manualLength = model().m_settings.toUnits(0.002);
    ASSERT_TRUE(frame()->acceptStep(m_built, kind));
    EXPECT_EQ(m_built->m_state, FinSegState_SettingOutConf);
    EXPECT_NEAR(m_built->m_setOutCorr.m_setOutCorrPhi.y, 0.5 * M_PI / 180.0, 1e-15);
    EXPECT_NEAR(m_built->m_setOutCorr.m_setOutCorrPhi.z, -0.25 * M_PI / 180.0, 1e-15);
    EXPECT_NEAR(m_built->m_setOutCorr.m_stretch, 0.002, 1e-12);
    EXPECT_NE(history().find("Setting out confirmation of segment: "), std::string::npos);

    // The alignment pane refuses a sheet for a segment it was not prepared for: the step stays open.
    m_built->m_state = FinSegState_SettingOutConf;
    EXPECT_FALSE(frame()->acceptStep(m_built, FinSegState_AlignMould));
    EXPECT_EQ(m_built->m_state, FinSegState_SettingOutConf);

    // The as-cast step with nothing measured is refused by its pane; the pre-cast step whose pane was prepared for
    // no segment: both stay open.
    m_base->m_state = FinSegState_AlignMould;
    ASSERT_TRUE(frame()->startNextStep(m_base, kind));
    ASSERT_EQ(kind, FinSegState_AsCast);
    script.answer(AiPrompt_Message, 5100);
    EXPECT_FALSE(frame()->acceptStep(m_base, kind));
    EXPECT_TRUE(contains(script.shown(), "Some control point position data are invalid!"));
    EXPECT_EQ(m_base->m_state, FinSegState_AlignMould);
    EXPECT_EQ(dumpCount(model()), 0);
    EXPECT_FALSE(frame()->acceptStep(m_base, FinSegState_PreCastSurvey));
    EXPECT_EQ(m_base->m_state, FinSegState_AlignMould);
    frame()->cancelStep();
    EXPECT_EQ(frame()->stepSeqItems()->segment(), nullptr);

    // A pre-cast survey with nothing to fit is accepted for its own segment only: not for another one, and not
    // after Cancel, though "Skip Input" is still ticked.
    m_base->m_reqSurvPreCast = 1;
    ASSERT_TRUE(frame()->startNextStep(m_base, kind));
    ASSERT_EQ(kind, FinSegState_PreCastSurvey);
    ASSERT_EQ(frame()->preCastSurvTab()->skipInput(), 1);
    m_built->m_state = FinSegState_AlignMould;
    EXPECT_FALSE(frame()->acceptStep(m_built, kind));
    EXPECT_EQ(m_built->m_state, FinSegState_AlignMould);
    frame()->cancelStep();
    EXPECT_FALSE(frame()->acceptStep(m_base, kind));
    EXPECT_EQ(m_base->m_state, FinSegState_AlignMould);
    ASSERT_TRUE(frame()->startNextStep(m_base, kind));
    ASSERT_TRUE(frame()->acceptStep(m_base, kind));
    EXPECT_EQ(m_base->m_state, FinSegState_PreCastSurvey);
    EXPECT_EQ(frame()->preCastSurvTab()->m_segment, nullptr);
    m_base->m_reqSurvPreCast = 0;

    // The post-cast survey with "Skip Input" ticked: accepted, nothing stored, the step is done.
    m_base->m_state = FinSegState_AsCast;
    m_base->m_reqSurvPostCast = 1;
    ASSERT_TRUE(frame()->startNextStep(m_base, kind));
    ASSERT_EQ(kind, FinSegState_PostCastSurvey);
    ASSERT_EQ(frame()->postCastSurvTab()->skipInput(), 1);
    ASSERT_TRUE(frame()->acceptStep(m_base, kind));
    EXPECT_EQ(m_base->m_state, FinSegState_PostCastSurvey);
    EXPECT_EQ(m_base->m_segSurveys.count(), 0);
    EXPECT_FALSE(frame()->startNextStep(m_base, kind));
}

// The manual adjustment of a setting-out confirmation as typed: a decimal comma is the decimal point; a text that is
// not one number refuses the step and names the field, and the segment keeps its correction.
TEST_F(StepsTest, SettingOutAdjustmentTakesADecimalCommaAndNamesAFieldThatIsNotANumber) {
    const struct {
        const char* field;
        const char* typed;
        const char* refused; // the start of the message, null when the step is accepted
        AiPoint3D degrees;   // the correction's angles once accepted
        double length;       // its stretch in the project's unit
    } cases[] = {
        {kCySetOutAdjustBetName, "0,5", nullptr, AiPoint3D(0, 0.5, 0), 0},
        {kCySetOutAdjustGamName, "-0,25", nullptr, AiPoint3D(0, 0, -0.25), 0},
        {kCySetOutAdjustLenName, "1,5e0", nullptr, AiPoint3D(), 1.5},
        {kCySetOutAdjustBetName, "0,5x", "Manual adjustment Beta [deg] is not a number: '0,5x'", AiPoint3D(), 0},
        {kCySetOutAdjustLenName, "1.2,5", "Manual adjustment length is not a number: '1.2,5'", AiPoint3D(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        m_built->m_state = FinSegState_SettingOut;
        m_built->setSetOutCorrection(AiPoint3D(), 0.0);
        int kind = 0;
        ASSERT_TRUE(frame()->startNextStep(m_built, kind));
        ASSERT_EQ(kind, FinSegState_SettingOutConf);
        AiRemoteCtrl* field = frame()->setOutTab()->findCtrl(c.field);
        ASSERT_TRUE(field && field->asDoubleTxtCtrl());
        guiTest::setText(field->asDoubleTxtCtrl(), c.typed);
        AiPromptScript script(lvFailPrompt);
        if (c.refused)
            script.answer(AiPrompt_Message, 5100);
        EXPECT_EQ(frame()->acceptStep(m_built, kind), c.refused == nullptr);
        EXPECT_EQ(script.remaining(), 0);
        const CYSetOutCorrection& corr = m_built->m_setOutCorr;
        if (c.refused) {
            ASSERT_TRUE(script.shown().first());
            EXPECT_EQ(std::string(script.shown().first()->text.text()).rfind(c.refused, 0), 0u)
                << script.shown().first()->text.text();
            EXPECT_EQ(m_built->m_state, FinSegState_SettingOut);
            EXPECT_EQ(corr.m_setOutCorrPhi.y, 0.0);
            EXPECT_EQ(corr.m_stretch, 0.0);
            frame()->cancelStep();
            continue;
        }
        EXPECT_EQ(m_built->m_state, FinSegState_SettingOutConf);
        EXPECT_NEAR(corr.m_setOutCorrPhi.y, c.degrees.y * M_PI / 180.0, 1e-15);
        EXPECT_NEAR(corr.m_setOutCorrPhi.z, c.degrees.z * M_PI / 180.0, 1e-15);
        EXPECT_NEAR(corr.m_stretch, model().m_settings.fromUnits(c.length), 1e-12);
    }
}

TEST_F(StepsTest, ClearStepByState) {
    AiPromptScript script(lvFailPrompt);
    // State 0: nothing to clear.
    script.answer(AiPrompt_Message, 5100);
    EXPECT_FALSE(frame()->clearStep(m_base));
    EXPECT_TRUE(contains(script.shown(), "Nothing to clear!"));
    EXPECT_FALSE(frame()->clearStep(nullptr));

    // Cancelled question: nothing changes.
    m_built->setSetOutCorrection(AiPoint3D(0, 0.01, 0), 0.003);
    m_built->m_state = FinSegState_SettingOutConf;
    script.answer(AiPrompt_TextEdit, 5101);
    EXPECT_FALSE(frame()->clearStep(m_built));
    EXPECT_EQ(m_built->m_state, FinSegState_SettingOutConf);
    EXPECT_EQ(m_built->m_setOutCorr.m_stretch, 0.003);

    // Confirmation cleared: back to set out, the correction gone, the history names the state cleared.
    script.answerText(AiPrompt_TextEdit, "wrong angle");
    EXPECT_TRUE(frame()->clearStep(m_built));
    EXPECT_EQ(m_built->m_state, FinSegState_SettingOut);
    EXPECT_EQ(m_built->m_setOutCorr.m_stretch, 0.0);
    EXPECT_EQ(m_built->m_setOutCorr.m_setOutCorrPhi.y, 0.0);
    EXPECT_NE(history().find("Clear step 'Setting out - confirmed': "), std::string::npos);
    EXPECT_NE(history().find("wrong angle"), std::string::npos);
    EXPECT_EQ(script.remaining(), 0);
}

// The pier segment cast first, its cantilevers in two sequences: clearing its cast throws every successor back.
TEST_F(StepsTest, ClearingACastPierResetsItsSuccessorsUnlessOneIsInItsMould) {
    ASSERT_GE(m_successors.size(), 2u) << "the sample's pier segment starts two sequences";
    FinSegment* first = m_successors[0];
    FinSegment* other = m_successors[1];
    AiPromptScript script(lvFailPrompt);

    // The other cantilever is prepared in its mould: clearing from either sequence is refused, naming it.
    m_base->m_state = FinSegState_AsCast;
    first->m_state = FinSegState_SettingOut;
    other->m_state = FinSegState_AlignMould;
    script.answer(AiPrompt_Message, 5100).answer(AiPrompt_Message, 5100);
    EXPECT_FALSE(frame()->clearStep(first));
    EXPECT_FALSE(frame()->clearStep(m_base));
    EXPECT_TRUE(contains(script.shown(), other->m_name.text()));
    EXPECT_EQ(m_base->m_state, FinSegState_AsCast);
    EXPECT_EQ(first->m_state, FinSegState_SettingOut);
    EXPECT_EQ(other->m_state, FinSegState_AlignMould);

    // Below the mould: the segment in state 1 stands for its pre-segment; both successors go to 0.
    other->m_state = FinSegState_SettingOutConf;
    const std::string before = history();
    script.answerText(AiPrompt_TextEdit, "");
    EXPECT_TRUE(frame()->clearStep(first));
    EXPECT_EQ(m_base->m_state, FinSegState_AlignMould);
    EXPECT_EQ(first->m_state, FinSegState_CastingCurve);
    EXPECT_EQ(other->m_state, FinSegState_CastingCurve);
    EXPECT_NE(history().find("Clear step 'As cast': "), std::string::npos);
    EXPECT_EQ(script.remaining(), 0);
}

TEST_F(StepsTest, MatchBothSetUpFindsItsItemsTheSecondTime) {
    ASSERT_GE(m_successors.size(), 1u);
    FinSegment* a = m_base;
    FinSegment* b = nullptr;
    FinSegment* segment = nullptr;
    for (FinSegment* s : model().m_castYard.m_segments) {
        if (s == a || s->m_finSegPre)
            continue;
        if (!b)
            b = s;
        else if (!segment)
            segment = s;
    }
    ASSERT_NE(segment, nullptr);
    a->m_state = b->m_state = FinSegState_AsCast;
    segment->m_preNeighIndex = a->m_segIndex;
    segment->m_postNeighIndex = b->m_segIndex;
    const int moulds = model().m_castYard.m_moulds.count();
    const int bulkheads = model().m_castYard.m_jointBulkheads.count();
    AIString mouldName;
    mouldName.appendFormat("MatchBoth-Mould:%d-%d", segment->m_segIndex, a->m_segIndex);
    AIString bhName;
    bhName.appendFormat("MatchBoth-SecBH:%d-%d", segment->m_segIndex, b->m_segIndex);

    AiPromptScript script(lvFailPrompt);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        script.answer(AiPrompt_TextView, 5100);
        frame()->setOutTab()->m_bulkheadChoice = 0;
        AIString action;
        ASSERT_TRUE(frame()->setupMatchBothSegment(segment, action));
        EXPECT_EQ(model().m_castYard.m_moulds.count(), moulds + 1);
        EXPECT_EQ(model().m_castYard.m_jointBulkheads.count(), bulkheads + 1);
        EXPECT_EQ(segment->m_mouldName, mouldName);
        EXPECT_EQ(segment->m_jointBHName, bhName);
        EXPECT_TRUE(std::string(action.text()).rfind("Set matchboth for segment: ", 0) == 0);
        const CYMould* mould = cyFindMould(mouldName, model().m_castYard, kCyAnyMouldKind);
        ASSERT_NE(mould, nullptr);
        AIString comment;
        comment.appendFormat("Automatic by segment '%s' to 'match-both' segment '%s'", a->m_name.text(),
                             segment->m_name.text());
        EXPECT_EQ(mould->m_comment, comment);
        NamedPointList expected;
        namedPointsAtAsCastEnd(expected, a);
        EXPECT_EQ(mould->m_mouldPoints.count(), expected.count());
    }
    int shownCount = 0;
    for (const AIStringListItem* line = script.shown().first(); line; line = line->next)
        ++shownCount;
    EXPECT_EQ(shownCount, 2);
    EXPECT_TRUE(contains(script.shown(), "Mould name: MatchBoth-Mould:"));

    // One neighbour index alone: refused like missing neighbours, nothing set up.
    segment->m_postNeighIndex = -1;
    segment->m_mouldName = "Local";
    segment->m_state = FinSegState_CastingCurve;
    int kind = 0;
    ASSERT_TRUE(frame()->startNextStep(segment, kind));
    script.answer(AiPrompt_Message, 5100);
    EXPECT_FALSE(frame()->acceptStep(segment, kind));
    EXPECT_TRUE(contains(script.captions(), "Severe error with 'matchboth' segment!"));
    EXPECT_EQ(segment->m_state, 0);
    EXPECT_EQ(segment->m_mouldName, "Local");
    frame()->cancelStep();
    EXPECT_EQ(script.remaining(), 0);
}

TEST_F(StepsTest, NamedPointsAtTheEndJointsWithEqualSystems) {
    CPLocSystem3D sys;
    sys.origin = AiPoint3D(10.0, -2.0, 3.0);
    sys.dirY = AiPoint3D(-1.0, 0.0, 0.0);
    sys.dirZ = AiPoint3D(0.0, 0.0, 1.0);
    m_base->m_sysCCEnd = m_base->m_sysACEnd = m_base->m_sysSOEnd = sys;
    std::vector<std::pair<std::string, AiPoint3D>> unskipped;
    int i = 0;
    for (int s = 0; s < m_base->countSub(); ++s)
        for (ControlPoint3D& cp : m_base->sub(s).m_cps) {
            cp.m_posReal = AiPoint3D(0.1 * i, 1.0 + i, -0.5 * i);
            cp.m_posRealSkipped = i % 3 == 1 ? 1 : 0;
            if (!cp.m_posRealSkipped)
                unskipped.push_back({cp.m_name.text(), cp.m_posReal});
            ++i;
        }
    ASSERT_GE(i, 3);
    NamedPointList asCast, turned;
    asCast.append(AIString("stale"), AiPoint3D());
    namedPointsAtAsCastEnd(asCast, m_base);
    namedPointsAtSetOutEndTurned(turned, m_base);
    ASSERT_EQ(asCast.count(), int(unskipped.size()));
    ASSERT_EQ(turned.count(), int(unskipped.size()));
    size_t k = 0;
    for (const CYNamedPoint& p : asCast) {
        EXPECT_EQ(p.m_name, unskipped[k].first.c_str());
        EXPECT_NEAR(p.m_pos.x, unskipped[k].second.x, 1e-12);
        EXPECT_NEAR(p.m_pos.y, unskipped[k].second.y, 1e-12);
        EXPECT_NEAR(p.m_pos.z, unskipped[k].second.z, 1e-12);
        ++k;
    }
    k = 0;
    for (const CYNamedPoint& p : turned) {
        EXPECT_NEAR(p.m_pos.x, -unskipped[k].second.x, 1e-12);
        EXPECT_NEAR(p.m_pos.y, -unskipped[k].second.y, 1e-12);
        EXPECT_NEAR(p.m_pos.z, unskipped[k].second.z, 1e-12);
        ++k;
    }
}

TEST_F(StepsTest, RealignmentMatchesByNameAndState) {
    const std::string before = history();
    EXPECT_EQ(frame()->realignSegmentsOfMould(AIString("No such mould"), 1), 0);
    EXPECT_EQ(frame()->realignSegmentsOfSurveyStation(AIString("No such station")), 0);
    EXPECT_EQ(frame()->realignSegmentsOfJointBulkhead(AIString("Primitive")), 0);
    EXPECT_EQ(frame()->realignSegmentsOfGuidePipe(AIString("No guide pipe")), 0);
    EXPECT_EQ(history(), before);
    // "Local" is no mould of the yard, even when the segment names it and sits in its mould.
    m_base->m_state = FinSegState_AlignMould;
    EXPECT_EQ(frame()->realignSegmentsOfMould(AIString("Local"), 1), 0);
    // A segment not in its mould is not realigned, whatever it names.
    CpPosGlobLines* line = m_built->m_cpPosGlobLinesAll.appendNew();
    line->m_pipeName = "Pipe-1";
    m_built->m_state = FinSegState_SettingOutConf;
    EXPECT_EQ(frame()->realignSegmentsOfGuidePipe(AIString("Pipe-1")), 0);
    EXPECT_EQ(history(), before);

    // In its mould a segment whose line uses the pipe is realigned, once; a skipped line does not count.
    m_built->m_state = FinSegState_AlignMould;
    line->m_posRealSkipped = 1;
    EXPECT_EQ(frame()->realignSegmentsOfGuidePipe(AIString("Pipe-1")), 0);
    line->m_posRealSkipped = 0;
    EXPECT_EQ(frame()->realignSegmentsOfGuidePipe(AIString("Pipe-1")), 1);
    EXPECT_EQ(m_built->m_state, FinSegState_AlignMould);
    EXPECT_NE(history().find("automatic past reset moulds, surveys or joint-bulkheads or clear step"),
              std::string::npos);
    EXPECT_EQ(frame()->setAlignTab()->segment(), nullptr);
}

// After Cancel and a new project no pane holds a freed segment: a replayed field of the setting-out pane is safe.
TEST_F(StepsTest, CancelledStepLeavesNoSegmentInThePanes) {
    int kind = 0;
    m_built->m_state = FinSegState_SettingOut;
    ASSERT_TRUE(frame()->startNextStep(m_built, kind));
    ASSERT_EQ(frame()->setOutTab()->segment(), m_built);
    EXPECT_TRUE(frame()->cancelStep());
    EXPECT_EQ(frame()->setOutTab()->segment(), nullptr);
    EXPECT_EQ(frame()->setAlignTab()->segment(), nullptr);
    EXPECT_EQ(frame()->stepSeqItems()->segment(), nullptr);
    model().clear();
    m_base = m_built = nullptr;
    frame()->setOutTab()->m_corrData.m_manualAngles.y = 0.2;
    frame()->setOutTab()->paramChanged("AdjustLabelBet_Name");
    EXPECT_EQ(frame()->setOutTab()->segment(), nullptr);
}

namespace {

// The as-cast input taken as set out (what "Set ideal" enters) and the casting report confirmed with a text.
class IdealCast : public LVPendingSteps {
public:
    bool checkAsCastInput(CYStepSeqItems& pane, CYCastReport&) override {
        FinSegTrunc& work = pane.work();
        for (int s = 0; s < work.countSub(); ++s)
            for (ControlPoint3D& cp : work.sub(s).m_cps) {
                cp.m_posReal = cp.m_posLocal2;
                cp.m_posRealSkipped = 0;
            }
        for (CpPosPreSeg& p : work.m_cpPosPreSegAll)
            p.m_posReal = p.m_pos;
        for (CpPosJointBH& p : work.m_cpPosJointBHAll)
            p.m_posReal = p.m_posIdeal;
        for (CpPosGlobPoint& p : work.m_cpPosGlobPointAll)
            p.m_posReal = p.idealPosWithPrecamber();
        // The opposite bulkhead of a base segment where it was set out, not turned.
        const CPLocSystem3D& opposite = work.m_type == FinSegType_BaseUp ? work.m_sysSOStart : work.m_sysSOEnd;
        work.m_cpPosBaseEndPostCastSeg = cpGlobalToLocal(opposite.origin, work.m_sysCastCC);
        work.m_cpRotBaseEndPostCastSeg = AiPoint3D();
        return true;
    }
    int runCastReportDialog(wxWindow*, LVCastReportRequest& request) override {
        ++dialogs;
        bridgeName = request.bridgeName.text();
        castSeqLabel = request.castSeqLabel.text();
        request.castingText = "cast by test";
        return answer;
    }

    int answer = 5100;
    int dialogs = 0;
    std::string bridgeName;
    std::string castSeqLabel;
};

} // namespace

TEST_F(StepsTest, AsCastAcceptAndItsCorrection) {
    IdealCast* cast = new IdealCast;
    frame()->setPendingSteps(cast);
    m_base->m_state = FinSegState_AlignMould;
    int kind = 0;

    // The report not confirmed: nothing changes.
    ASSERT_TRUE(frame()->startNextStep(m_base, kind));
    ASSERT_EQ(kind, FinSegState_AsCast);
    cast->answer = 5101;
    EXPECT_FALSE(frame()->acceptStep(m_base, kind));
    EXPECT_EQ(m_base->m_state, FinSegState_AlignMould);
    EXPECT_EQ(frame()->stepSeqItems()->work().m_state, FinSegState_AlignMould);
    EXPECT_EQ(dumpCount(model()), 0);

    cast->answer = 5100;
    ASSERT_TRUE(frame()->acceptStep(m_base, kind));
    EXPECT_EQ(m_base->m_state, FinSegState_AsCast);
    EXPECT_EQ(cast->castSeqLabel, model().m_castSeqName.text());
    EXPECT_EQ(cast->bridgeName, model().m_currentBridge->m_name.text());
    EXPECT_NE(history().find("As Cast: "), std::string::npos);
    EXPECT_NE(history().find("cast by test"), std::string::npos);
    EXPECT_EQ(dumpCount(model()), 1);
    for (FinSegment* s : m_successors)
        EXPECT_EQ(s->m_state, FinSegState_SettingOut) << s->m_name.text();
    EXPECT_EQ(frame()->stepSeqItems()->segment(), nullptr);

    // A correction while the other cantilever is in its mould is refused, naming it; nothing changes.
    ASSERT_GE(m_successors.size(), 2u);
    FinSegment* other = m_successors[1];
    other->m_state = FinSegState_AlignMould;
    m_base->m_segSurveys.appendNew()->m_name = "Survey 1";
    int tookPre = 0;
    AiPromptScript script(lvFailPrompt);
    ASSERT_TRUE(frame()->correctLastStep(m_base, kind, tookPre));
    ASSERT_EQ(kind, FinSegState_AsCast);
    script.answer(AiPrompt_Message, 5100);
    EXPECT_FALSE(frame()->acceptStep(m_base, kind));
    EXPECT_TRUE(contains(script.shown(), other->m_name.text()));
    EXPECT_EQ(other->m_state, FinSegState_AlignMould);
    EXPECT_EQ(m_base->m_segSurveys.count(), 1);
    EXPECT_EQ(dumpCount(model()), 1);

    // Below the mould: the surveys it would delete are asked for; No keeps the step open and the surveys.
    other->m_state = FinSegState_SettingOutConf;
    script.answer(AiPrompt_YesNo, 5101);
    EXPECT_FALSE(frame()->acceptStep(m_base, kind));
    EXPECT_TRUE(contains(script.shown(), "1 post-cast survey"));
    EXPECT_EQ(m_base->m_segSurveys.count(), 1);
    EXPECT_EQ(other->m_state, FinSegState_SettingOutConf);
    script.answer(AiPrompt_YesNo, 5100);
    ASSERT_TRUE(frame()->acceptStep(m_base, kind));
    EXPECT_EQ(m_base->m_segSurveys.count(), 0);
    EXPECT_EQ(other->m_state, FinSegState_SettingOut);
    EXPECT_EQ(dumpCount(model()), 2);
    EXPECT_EQ(script.remaining(), 0);
}

// The first two segments of the sample's first sequence cast with Next and Accept, saved and opened again. The
// pre-cast and as-cast values are their panes' "Set ideal", checked by the panes; the pre-cast survey report and
// "Survey Summary" are the real dialogs.
// A large project's global view takes long to paint after a step: Accept paints it while the step's busy cursor
// shows, not after the cursor is gone.
TEST_F(StepsTest, AcceptPaintsTheGlobalViewUnderTheBusyCursor) {
    frame()->SetSize(1100, 800);
    frame()->Show();
    frame()->Layout();
    guiTest::flushEvents();
    wxWindow* view = dynamic_cast<wxWindow*>(model().m_glMain);
    ASSERT_NE(view, nullptr);
    auto busyAtPaint = std::make_shared<std::vector<bool>>();
    view->Bind(wxEVT_PAINT, [busyAtPaint](wxPaintEvent& event) {
        busyAtPaint->push_back(wxIsBusy());
        event.Skip();
    });
    AiControlArea* area = frame()->controlPane();
    AiPromptScript script(lvFailPrompt);
    guiTest::pressButton(area, AiControl_Next);
    ASSERT_TRUE(area->isStepOpen());
    busyAtPaint->clear();
    guiTest::pressButton(area, AiControl_Accept);
    ASSERT_FALSE(area->isStepOpen());
    ASSERT_TRUE(view->IsShownOnScreen());
    ASSERT_FALSE(busyAtPaint->empty()) << "the step left the view to paint after its busy cursor";
    EXPECT_EQ(std::count(busyAtPaint->begin(), busyAtPaint->end(), false), 0);
    EXPECT_FALSE(wxIsBusy());
}

TEST_F(StepsTest, GoalCastTwoSegmentsSaveAndReopen) {
    frame()->SetSize(1100, 800);
    frame()->Layout();
    AiControlArea* area = frame()->controlPane();
    ASSERT_GE(model().m_slotCount, 2);
    FinSegment* first = model().m_slots[0];
    FinSegment* second = model().m_slots[1];
    ASSERT_EQ(second->m_finSegPre, first);

    fs::remove_all(cyDumpQueueFolder().text());
    AiPromptScript script(lvFailPrompt);
    std::vector<int> kinds;
    std::vector<std::string> summaries; // what each "Survey Summary" names
    bool wentBack = false;
    int skipRows = 0;                        // rows of the last saved skip template
    std::vector<int> preCastSkips;           // the pane's "Skip Input" as each pre-cast step opened
    std::vector<std::string> preCastReports; // titles of the pre-cast survey reports
    auto nameTheReport = [&](wxDialog& d) {
        const AiReport& report = dynamic_cast<AiTextEditCastStepDialog&>(d).printSetup().report();
        std::string names = std::string(d.GetTitle().utf8_str()) + "|" + report.m_headerTexts[3].text();
        for (const char* label : {"Bridge: ", "Casting sequence: "})
            for (const AiReportItem& item : report.m_items)
                if (std::string(item.m_text.text()).rfind(label, 0) == 0)
                    names += std::string("|") + item.m_text.text();
        summaries.push_back(names);
    };
    for (int step = 0; step < 16 && second->m_state < FinSegState_AsCast; ++step) {
        guiTest::pressButton(area, AiControl_Next);
        ASSERT_TRUE(area->isStepOpen()) << "step " << step;
        const int kind = area->openStepKind();
        kinds.push_back(kind);
        if (kind == FinSegState_PreCastSurvey) {
            // The pre-cast survey pane: a base segment on no yard mould has nothing to fit; the built one's joint
            // is measured where it is planned and its report confirmed.
            PreCastSurvTab* pane = frame()->preCastSurvTab();
            ASSERT_TRUE(paneShown(kLvPanePreCastSurvey));
            ASSERT_NE(pane->m_segment, nullptr);
            preCastSkips.push_back(pane->skipInput());
            if (pane->skipInput()) {
                guiTest::pressButton(area, AiControl_Accept);
            } else {
                guiTest::pressButton(pane, CYPreCastId_SetIdeal);
                guiTest::driveModal({[&](wxDialog& d) {
                                        preCastReports.push_back(std::string(d.GetTitle().utf8_str()));
                                        guiTest::pressButton(&d, wxID_OK);
                                    }},
                                    [&] { guiTest::pressButton(area, AiControl_Accept); });
            }
            ASSERT_FALSE(area->isStepOpen()) << "pre-cast survey, step " << step;
            EXPECT_EQ(pane->m_segment, nullptr);
            continue;
        }
        if (kind != FinSegState_AsCast) {
            guiTest::pressButton(area, AiControl_Accept);
            ASSERT_FALSE(area->isStepOpen()) << "kind " << kind;
            continue;
        }
        guiTest::pressButton(frame()->stepSeqItems(), kCyStepSeqSetIdealId);
        guiTest::pressButton(frame()->stepSeqItems(), kCyStepSeqSaveTemplateId);
        skipRows = frame()->stepSeqItems()->skipTemplate().m_castTmpl.count();
        if (!wentBack) {
            // "Back" leaves the step open and the segment as it was.
            wentBack = true;
            const int stateBefore = first->m_state;
            guiTest::driveModal({[&](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }},
                                [&] { guiTest::pressButton(area, AiControl_Accept); });
            ASSERT_TRUE(area->isStepOpen());
            EXPECT_EQ(first->m_state, stateBefore);
            EXPECT_EQ(dumpCount(model(), "Casting-Report"), 0);
        }
        script.answerText(AiPrompt_TextEdit, "cast as set out");
        guiTest::driveModal({[&](wxDialog& d) {
                                 nameTheReport(d);
                                 guiTest::pressButton(&d, CYCastReportButton_Text);
                             },
                             [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                            [&] { guiTest::pressButton(area, AiControl_Accept); });
        ASSERT_FALSE(area->isStepOpen()) << "as cast, step " << step;
    }
    EXPECT_EQ(kinds, (std::vector<int>{1, 3, 4, 5, 2, 3, 4, 5}));
    EXPECT_EQ(first->m_state, FinSegState_AsCast);
    EXPECT_EQ(second->m_state, FinSegState_AsCast);
    EXPECT_EQ(preCastSkips, (std::vector<int>{1, 0}));
    EXPECT_EQ(preCastReports, (std::vector<std::string>{"Pre-cast Survey Information"}));
    // The skipped survey stores nothing; the measured one its set and one dump beside the two casting reports.
    EXPECT_EQ(first->m_preCastSurveys.count(), 0);
    EXPECT_EQ(second->m_preCastSurveys.count(), 1);
    EXPECT_EQ(dumpCount(model(), "Casting-Report"), 2);
    EXPECT_EQ(dumpCount(model(), "Precast-Survey-Report"), 1);
    EXPECT_EQ(area->segmentList()->GetItemText(0, 3), "As cast");
    ASSERT_FALSE(model().m_projName.isBlank());
    const std::string names = std::string("Survey Summary|") + model().m_projName.text() +
                              "|Bridge: " + model().m_currentBridge->m_name.text() +
                              "|Casting sequence: " + model().m_castSeqName.text();
    EXPECT_EQ(summaries, (std::vector<std::string>{names, names}));
    // The accepted step's skip template is the project's, the default of the next as-cast step.
    ASSERT_GT(skipRows, 0);
    EXPECT_EQ(model().m_castTemplates.count(), skipRows);
    // Without a service host the dumps wait in the user's queue.
    int queued = 0;
    for (const auto& entry : fs::directory_iterator(cyDumpQueueFolder().text()))
        queued += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(queued, 3);

    EXPECT_EQ(script.remaining(), 0);
    guiTest::flushEvents();
    guiTest::saveScreenshot(area, "lumvar_control_area_goal.png");

    const std::string path = m_folder + "/goal.lvb";
    ASSERT_TRUE(frame()->saveToFile(path));
    const std::string firstName = first->m_name.text();
    const std::string secondName = second->m_name.text();
    startFrame();
    ASSERT_TRUE(openProject(path));
    frame()->controlPane()->selectCastSeq(nullptr);
    ASSERT_GE(model().m_slotCount, 2);
    EXPECT_EQ(model().m_slots[0]->m_state, FinSegState_AsCast);
    EXPECT_EQ(model().m_slots[1]->m_state, FinSegState_AsCast);
    EXPECT_EQ(model().m_slots[1]->m_finSegPre, model().m_slots[0]);
    for (const std::string& name : {firstName, secondName})
        EXPECT_NE(history().find("As Cast: "), std::string::npos) << name;
    EXPECT_NE(history().find("Set bulkhead for segment: "), std::string::npos);
    EXPECT_NE(history().find("Setting out confirmation of segment: "), std::string::npos);
    EXPECT_NE(history().find("Set align mould: "), std::string::npos);
    EXPECT_NE(history().find("cast as set out"), std::string::npos);
    EXPECT_EQ(model().m_castTemplates.count(), skipRows);
    EXPECT_EQ(dumpCount(model()), 3);
    EXPECT_EQ(model().m_slots[1]->m_preCastSurveys.count(), 1);
}

namespace {

// The engine's recorded rows as text, one per item: its cells joined by '|'.
std::vector<std::string> recordedRows(AiTestEngineFrame* engine) {
    std::vector<std::string> rows;
    wxGrid* grid = engine->getGrid();
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        std::string row;
        for (int c = 0; c < grid->GetNumberCols(); ++c)
            row += std::string(grid->GetCellValue(r, c).utf8_str()) + "|";
        rows.push_back(row);
    }
    return rows;
}

// Records what the engine holds when the casting report dialog opens.
class RecordedCast : public IdealCast {
public:
    explicit RecordedCast(AiTestEngineFrame* engine) : m_engine(engine) {}
    int runCastReportDialog(wxWindow* parent, LVCastReportRequest& request) override {
        atDialog = recordedRows(m_engine);
        return IdealCast::runCastReportDialog(parent, request);
    }
    std::vector<std::string> atDialog;

private:
    AiTestEngineFrame* m_engine;
};

} // namespace

// Accept's button reaches the recording before anything the casting report dialog records.
TEST_F(StepsTest, AcceptIsRecordedBeforeTheReportDialog) {
    RecordedCast* cast = new RecordedCast(frame()->testEngine());
    frame()->setPendingSteps(cast);
    FinSegment* first = model().m_slots[0];
    first->m_state = FinSegState_PreCastSurvey;
    frame()->controlPane()->updateCurrentSegment();
    frame()->testEngine()->setMode(AiTEMode_Rec);
    guiTest::pressButton(frame()->controlPane(), AiControl_Next);
    ASSERT_EQ(frame()->controlPane()->openStepKind(), FinSegState_AsCast);
    guiTest::pressButton(frame()->controlPane(), AiControl_Accept);
    frame()->testEngine()->setMode(AiTEMode_Idle);
    EXPECT_EQ(first->m_state, FinSegState_AsCast);
    ASSERT_GE(cast->atDialog.size(), 2u);
    const size_t n = cast->atDialog.size();
    EXPECT_EQ(cast->atDialog[n - 2], "SetPaWin||WinAiControlArea|-1||");
    EXPECT_EQ(cast->atDialog[n - 1], "Button||AcceptStep|8||");
}

// The control area's post-cast survey buttons open the survey dialog for the latest cast segment.
TEST_F(StepsTest, PostCastSurveyButtonsOpenTheDialogOfTheCastSegment) {
    AiControlArea* area = frame()->controlPane();
    FinSegment* first = model().m_slots[0];
    FinSegment* second = model().m_slots[1];
    AiPromptScript script(lvFailPrompt);
    script.answer(AiPrompt_Message, 5100);
    guiTest::pressButton(area, AiControl_PostCastAdd);
    EXPECT_TRUE(contains(script.shown(), "No casted segment available!"));

    // The current segment is below the cast: its pre-segment is surveyed. Cancel leaves the project unchanged.
    first->m_state = FinSegState_AsCast;
    second->m_state = FinSegState_SettingOut;
    area->updateCurrentSegment();
    // The title of the dialog the button opens, closed with Cancel.
    auto cancelledDialogTitle = [&](int button) {
        wxString title;
        guiTest::driveModal({[&](wxDialog& d) {
                                title = d.GetTitle();
                                guiTest::pressButton(&d, wxID_CANCEL);
                            }},
                            [&] { guiTest::pressButton(area, button); });
        return title;
    };
    EXPECT_EQ(cancelledDialogTitle(AiControl_PostCastAdd), cyPostCastSurveyDialogTitle(first));
    EXPECT_EQ(first->m_segSurveys.count(), 0);
    EXPECT_FALSE(frame()->fileState().modified());

    // Edit offers the segment's sets; a cancelled choice opens nothing.
    first->m_segSurveys.appendNew()->m_name = "Survey A";
    first->m_segSurveys.appendNew()->m_name = "Survey B";
    script.answer(AiPrompt_Choice, 5101);
    guiTest::pressButton(area, AiControl_PostCastEdit);
    EXPECT_TRUE(contains(script.captions(), "Select Survey Name"));
    script.answerText(AiPrompt_Choice, "Survey B");
    EXPECT_EQ(cancelledDialogTitle(AiControl_PostCastEdit), cyPostCastSurveyDialogTitle(first));
    EXPECT_EQ(first->m_segSurveys.count(), 2);
    EXPECT_EQ(script.remaining(), 0);
}

// The pre-cast survey dialog from the keyboard only: Tab goes through its controls on to OK and Cancel. The main
// window's buttons each have a mnemonic of their own once Alt, which shows them, goes down.
TEST_F(StepsTest, TabReachesThePreCastSurveyButtons) {
    guiTest::keyboardChord(frame(), {XK_Alt_L});
    EXPECT_TRUE(guiTest::hasButtonMnemonics(frame()));
    AiControlArea* area = frame()->controlPane();
    model().m_slots[0]->m_state = FinSegState_AsCast;
    model().m_slots[1]->m_state = FinSegState_AlignMould;
    area->updateCurrentSegment();
    guiTest::driveModal({[](wxDialog& d) {
                             EXPECT_TRUE(guiTest::tabReachesButtons(&d, {wxID_OK, wxID_CANCEL}));
                         },
                         [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }},
                        [&] { guiTest::pressButton(area, AiControl_PreCastAdd); });
}

// The pre-cast survey buttons open the survey dialog for the current segment once it is in its mould; Data and All
// Data show the items of the selected segments or of all.
TEST_F(StepsTest, PreCastSurveyAndDataButtonsOpenTheirDialogs) {
    AiControlArea* area = frame()->controlPane();
    FinSegment* first = model().m_slots[0];
    FinSegment* second = model().m_slots[1];
    AiPromptScript script(lvFailPrompt);
    script.answer(AiPrompt_Message, 5100);
    guiTest::pressButton(area, AiControl_PreCastAdd);
    EXPECT_TRUE(contains(script.shown(), "No segment available prepared to be casted!"));

    first->m_state = FinSegState_AsCast;
    second->m_state = FinSegState_AlignMould;
    area->updateCurrentSegment();
    ASSERT_EQ(area->currentSegment(), second);
    // Add starts a new set; a cancelled dialog leaves the project unchanged, "Update Mould" ticked or not.
    PreCastSurvey* opened = nullptr;
    wxString title;
    auto cancelled = [&](int button) {
        title.clear();
        opened = nullptr;
        guiTest::driveModal({[&](wxDialog& d) {
                                title = d.GetTitle();
                                CYPreCastSegSurveyDialog& dialog = dynamic_cast<CYPreCastSegSurveyDialog&>(d);
                                opened = dialog.m_editSet;
                                dialog.m_updateMould = 1; // ticked, then cancelled: no mould moved
                                guiTest::pressButton(&d, wxID_CANCEL);
                            }},
                            [&] { guiTest::pressButton(area, button); });
    };
    cancelled(AiControl_PreCastAdd);
    EXPECT_EQ(title, cyPreCastSurveyDialogTitle(second));
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(second->m_preCastSurveys.count(), 0);
    EXPECT_FALSE(frame()->fileState().modified());

    // Edit opens the chosen set; a cancelled choice opens nothing.
    second->m_preCastSurveys.appendNew()->m_name = "Pre A";
    PreCastSurvey* b = second->m_preCastSurveys.appendNew();
    b->m_name = "Pre B";
    script.answer(AiPrompt_Choice, 5101);
    guiTest::pressButton(area, AiControl_PreCastEdit);
    EXPECT_TRUE(contains(script.captions(), "Select Survey Name"));
    script.answerText(AiPrompt_Choice, "Pre B");
    cancelled(AiControl_PreCastEdit);
    EXPECT_EQ(opened, b);
    EXPECT_EQ(second->m_preCastSurveys.count(), 2);
    EXPECT_EQ(script.remaining(), 0);

    // Data shows the segments of the selected rows, All Data every segment of the sequence's bridge.
    std::vector<FinSegment*> shown;
    auto dataShown = [&](int button) {
        shown.clear();
        guiTest::driveModal({[&](wxDialog& d) {
                                shown = dynamic_cast<CYViewSeqItemsDialog&>(d).shownSegments();
                                guiTest::pressButton(&d, wxID_OK);
                            }},
                            [&] { guiTest::pressButton(area, button); });
    };
    area->segmentList()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    dataShown(AiControl_Data);
    EXPECT_EQ(shown, (std::vector<FinSegment*>{second}));
    dataShown(AiControl_AllData);
    EXPECT_GT(shown.size(), 2u);
    area->fillListSelSeq("no such sequence");
    script.answer(AiPrompt_Message, 5100);
    guiTest::pressButton(area, AiControl_AllData);
    EXPECT_TRUE(contains(script.shown(), "There is no valid casting sequence with items to display!"));
    EXPECT_EQ(script.remaining(), 0);
}
