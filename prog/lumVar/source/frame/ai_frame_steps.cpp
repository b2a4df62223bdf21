// The casting steps of the main frame: which pane the next step opens, what accepting, cancelling, correcting and
// clearing a step does to the project, the set-up of a segment cast between two cast segments, and the
// realignment of the segments in their moulds after the yard's equipment changed.
#include "frame/ai_frame.h"

#include "ai_apphooks.h"
#include "ai_busycursor.h"
#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_remotewindow.h"
#include "ai_techoicedlg.h"
#include "ai_textdialog.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "align/cy_setaligntab.h"
#include "align/cy_settingouttab.h"
#include "model/cp_system3d.h"
#include "model/cy_dump.h"
#include "model/cy_finsegment.h"
#include "model/cy_report.h"
#include "model/cy_setout.h"
#include "setup/cy_stepseqitems.h"
#include "shared/cy_castreportdialog.h"
#include "survey/cy_postcastsurvtab.h"
#include "survey/cy_precastsurvtab.h"

#include <wx/intl.h>
#include <wx/utils.h>

namespace {

const int kPaneSetOut = 2;
const int kPanePreCastSurvey = 4;
// Pi divided by 180. The manual setting-out angles are entered in degrees and stored in radians,
// so 2 degrees become about 0.0349.
const double kDegToRad = 0.017453292519943295;
// Results of the dialogs opened from here. Callers compare with kDialogOk alone, so any other
// result, kDialogBack included, counts as not accepted and leaves the step as it was.
const int kDialogOk = 5100;
const int kDialogBack = 5101;

// Reserved equipment names. A segment in the "Local" mould occupies no mould and is passed over
// when a mould or survey station changes; "Primitive" is likewise passed over when a joint
// bulkhead changes.
const char* const kLocalMould = "Local";
const char* const kPrimitiveBH = "Primitive";

wxString fromAI(const AIString& text) {
    return toWxString(text);
}

// Overwrites the segment's mould, survey station and bulkhead settings with those of its
// pre-segment. startNextStep calls this before the align pane is prepared, so the pane starts from
// the equipment the pre-segment used.
void takeOverEquipment(FinSegment* segment, const FinSegment* pre) {
    segment->m_mouldName = pre->m_mouldName;
    segment->m_surveName = pre->m_surveName;
    segment->m_jointBHName = pre->m_jointBHName;
    segment->m_secBHFixedSys = pre->m_secBHFixedSys;
    segment->m_secBHFixedDir = pre->m_secBHFixedDir;
}

// A list's unskipped lines name the pipe.
bool usesGuidePipe(const FinSegment& segment, const AIString& pipe) {
    // One matching unskipped line in either list is enough; the target lines are looked at when
    // the global lines give no match.
    for (const CpPosGlobLines& line : segment.m_cpPosGlobLinesAll)
        if (!line.m_posRealSkipped && line.m_pipeName == pipe)
            return true;
    for (const CpPosTargLines& line : segment.m_cpPosTargLinesAll)
        if (!line.m_posRealSkipped && line.m_pipeName == pipe)
            return true;
    return false;
}

// Every unskipped control point: PosReal taken in the casting-curve end joint, carried into the target joint;
// turned: x and y negated.
void namedPointsAtEnd(NamedPointList& list, const FinSegment* segment, const CPLocSystem3D& target, bool turned) {
    // Cleared before the null test, so a missing segment yields an empty list and not the points
    // of an earlier call.
    list.clear();
    if (!segment)
        return;
    for (int s = 0; s < segment->countSub(); ++s) {
        for (const ControlPoint3D& cp : segment->sub(s).m_cps) {
            if (cp.m_posRealSkipped != 0)
                continue;
            // Both joint systems are placed in global space, so the point goes from the
            // casting-curve end joint to global and from there into the target joint.
            const AiPoint3D global = cpLocalToGlobal(cp.m_posReal, segment->m_sysCCEnd);
            AiPoint3D local = cpGlobalToLocal(global, target);
            // A half turn about the joint's z axis: (1.5, -2.0, 0.3) becomes (-1.5, 2.0, 0.3). z
            // keeps its sign.
            if (turned) {
                local.x = -local.x;
                local.y = -local.y;
            }
            list.append(cp.m_name, local);
        }
    }
}

} // namespace

// The target system is worked out before the callee tests for null, hence the conditional. The
// default system passed for a null segment has no effect, because the list is returned empty.
void namedPointsAtAsCastEnd(NamedPointList& list, const FinSegment* segment) {
    namedPointsAtEnd(list, segment, segment ? segment->m_sysACEnd : CPLocSystem3D(), false);
}

// The counterpart for a neighbour met from its other side: the set-out end instead of the as-cast
// end, with the points turned. setupMatchBothSegment uses it for the post neighbour.
void namedPointsAtSetOutEndTurned(NamedPointList& list, const FinSegment* segment) {
    namedPointsAtEnd(list, segment, segment ? segment->m_sysSOEnd : CPLocSystem3D(), true);
}

// ---- the parts in panes and dialogs of their own ----------------------------------------------------------------

bool LVPendingSteps::checkAsCastInput(CYStepSeqItems& pane, CYCastReport& report) {
    return pane.onOkInputData(report);
}

int LVPendingSteps::runCastReportDialog(wxWindow* parent, LVCastReportRequest& request) {
    // Without settings or a report nothing can be shown: the step stays open.
    if (!request.report || !request.settings) {
        aiLog("AiFrame::acceptAsCastStep error: %s", "no report or settings for the casting report dialog");
        return kDialogBack;
    }
    // The tapes and the casting text go in by address, so the dialog can change them. Both belong
    // to the caller, which stores them in the segment and the history after an OK and drops them
    // otherwise.
    return runCastingReportDialog(parent, request.engine, _("Survey Summary"), *request.settings, *request.report,
                                  request.tapes, &request.castingText, CYCastReportKind_Casting);
}

// Takes ownership of the object and deletes the one held before, so a caller must neither delete
// it afterwards nor pass in the one already held. Null brings back the default steps, which keeps
// the pointer valid for acceptAsCastStep, where it is used without a test.
void AiFrame::setPendingSteps(LVPendingSteps* steps) {
    delete m_pendingSteps;
    m_pendingSteps = steps ? steps : new LVPendingSteps;
}

// ---- helpers -------------------------------------------------------------------------------------------------------

CYAlignMask AiFrame::alignMask() const {
    // Built from the names and options kept in the model. acceptStep writes the pane's mask back
    // there when an alignment is accepted, so the next alignment starts from the last accepted
    // choice.
    CYAlignMask mask;
    for (int i = 0; i < kCyMaskNameCount; ++i)
        mask.m_names[i] = m_model.m_maskNames[i];
    for (int i = 0; i < kCyMaskOptionCount; ++i)
        mask.m_modes[i] = m_model.m_maskOptions[i];
    return mask;
}

// Moulds other segments hold: theirs is not offered to this one.
void AiFrame::occupiedMoulds(AIStringList& list, const FinSegment* segment) const {
    list.clear();
    for (const FinSegment* other : m_model.m_castYard.m_segments) {
        // The segment's own mould stays on offer, and a segment whose state is outside the mould
        // holds none, whatever mould name it still carries.
        if (!other || other == segment || !cyIsStateInMould(other->m_state))
            continue;
        if (other->m_mouldName.isEmpty() || other->m_mouldName == kLocalMould)
            continue;
        list.append(other->m_mouldName, 0);
    }
}

// The same preparation as in realignSegmentMould except for the last argument: false here, where
// the user works in the pane, and true there, where the pane is merely borrowed for a calculation.
void AiFrame::prepareAlignStep(FinSegment* segment) {
    AIStringList occupied;
    occupiedMoulds(occupied, segment);
    m_setAlignTab->prepareForSegment(m_model.m_currentBridge, segment, occupied, alignMask(), false);
}

// Hands the pane the cast and base templates remembered in the model. After an accepted as-cast
// step, acceptStep copies the pane's templates back, so the choice carries over to the next
// segment.
void AiFrame::prepareAsCastStep(FinSegment* segment) {
    StepCastTemplate skip;
    skip.m_castTmpl = m_model.m_castTemplates;
    skip.m_baseTmpl = m_model.m_baseTemplates;
    m_stepSeqItems->prepareStep(m_model.m_currentBridge, segment, skip);
}

// Each case prepares its pane before showing it, so the pane does not come up with the contents of
// an earlier segment. Setting out and its confirmation share one pane. withLabel is true for a
// next step and false for a correction, where the pane gets a null sequence name. A kind without a
// pane changes nothing on screen.
void AiFrame::openStepPane(FinSegment* segment, int kind, bool withLabel) {
    // The pane fills its tables for the segment and the frame repaints around it: on a large project that lasts.
    AiBusyCursor busy;
    switch (kind) {
        case FinSegState_SettingOut:
        case FinSegState_SettingOutConf:
            m_setOutTab->prepareStep(&m_model, segment, withLabel ? &m_model.m_castSeqName : nullptr);
            showPane(kPaneSetOut);
            break;
        case FinSegState_AlignMould:
            prepareAlignStep(segment);
            showPane(kLvPaneSetAlign);
            break;
        case FinSegState_PreCastSurvey:
            m_preCastSurvTab->prepareStep(segment);
            showPane(kPanePreCastSurvey);
            break;
        case FinSegState_AsCast:
            prepareAsCastStep(segment);
            showPane(kLvPaneStepSeq);
            break;
        case FinSegState_PostCastSurvey:
            m_postCastSurvTab->prepareStep(segment);
            showPane(kLvPanePostCastSurvey);
            break;
        default:
            break;
    }
    // Repaints at once, while the busy cursor is still in force; otherwise the paint would wait
    // for the event loop, after the cursor had been restored.
    Update();
}

// Returns true when the change is refused, after telling the user why. The states are ordered
// numbers: a successor that is merely set out does not block, one from mould alignment onwards
// does. The first such successor ends the search, so one message appears even if several would
// block.
bool AiFrame::refuseWhileSuccessorInMould(const FinSegment* segment) {
    for (const FinSegment* other : m_model.m_castYard.m_segments) {
        if (!other || other->m_finSegPre != segment || other->m_state < FinSegState_AlignMould)
            continue;
        AIString text;
        text.appendFormat("Segment '%s' is match cast against segment '%s' and already in state '%s'.\n",
                          other->m_name.text(), segment->m_name.text(), other->stateText());
        text.append("Clear its steps before changing the cast of this segment!");
        showAiMessage(this, _("Match-cast segment in progress!"), fromAI(text));
        return true;
    }
    return false;
}

// ---- next, cancel, correct -----------------------------------------------------------------------------------------

bool AiFrame::startNextStep(FinSegment* segment, int& kind) {
    // On each false return kind keeps the caller's value; it is set only when a pane is about to
    // be opened.
    if (!segment)
        return false;
    // A follower is set out from its cast pre-segment, never by the base segment's setting-out step: one whose
    // sequence was chosen after that cast (or read so from a file) is readied here.
    if (segment->m_state == FinSegState_CastingCurve && segment->m_finSegPre) {
        // Done before the state is examined again below. If readying moves the follower on from
        // the casting-curve state, its next step comes from cyNextFinSegState and not from the
        // setting-out branch.
        if (!CYCumulData::readyFromCastPre(segment)) {
            AIString text;
            text.appendFormat("Segment '%s' is match cast against segment '%s', which is not cast yet.\n"
                              "Cast segment '%s' first!",
                              segment->m_name.text(), segment->m_finSegPre->m_name.text(),
                              segment->m_finSegPre->m_name.text());
            showAiMessage2(this, _("Match pre-segment not casted, yet!"), fromAI(text));
            return false;
        }
        // Readying has changed the segment itself, before any pane is accepted. The project is
        // therefore marked modified and the views are refreshed here, and this holds even if the
        // user cancels the step afterwards.
        m_model.markModified();
        if (m_model.m_control)
            m_model.m_control->onModelChanged(0);
        if (m_model.m_glMain)
            m_model.m_glMain->refreshView();
        if (m_model.m_glMould)
            m_model.m_glMould->refreshView();
    }
    if (segment->m_state == FinSegState_CastingCurve) {
        kind = FinSegState_SettingOut;
        openStepPane(segment, kind, true);
        return true;
    }
    // The flag comes back as FinSegStep_FollowingSegment when the next step belongs to another
    // segment. There is then nothing to open for this one, and the caller gets false.
    int flag = FinSegStep_SameSegment;
    const int next = cyNextFinSegState(segment->m_state, segment, flag);
    if (flag == FinSegStep_FollowingSegment)
        return false;
    kind = next;
    // The names must be in the segment before openStepPane runs, because the align pane is filled
    // from the segment.
    if (kind == FinSegState_AlignMould && segment->m_finSegPre)
        takeOverEquipment(segment, segment->m_finSegPre);
    openStepPane(segment, kind, true);
    return true;
}

// Lets go of the segment in all five step panes. No segment state is rolled back here, as a step's
// state is stored on acceptance and not on opening.
bool AiFrame::cancelStep() {
    m_setAlignTab->reset();
    m_stepSeqItems->reset();
    // The other step panes forget their segment too: a later replay must not reach a freed one.
    m_setOutTab->reset();
    m_postCastSurvTab->reset();
    m_preCastSurvTab->reset();
    return true;
}

// Reopens the pane of the last accepted step with its state unchanged. The segment pointer is a
// local copy, so tookPre is how the caller learns that the step belongs to the pre-segment and
// that it must switch to that one itself.
bool AiFrame::correctLastStep(FinSegment* segment, int& kind, int& tookPre) {
    tookPre = 0;
    if (!segment)
        return false;
    // A follower at this stage has no step of its own to correct, since its setting out came from
    // the pre-segment's cast. With the follower in setting out and its pre-segment in as-cast,
    // kind becomes as-cast, tookPre becomes 1 and the pane opens for the pre-segment. A base
    // segment gets its own setting-out pane instead.
    if (segment->m_state <= FinSegState_SettingOut) {
        if (!segment->m_finSegPre) {
            kind = FinSegState_SettingOut;
            openStepPane(segment, kind, false);
            return true;
        }
        segment = segment->m_finSegPre;
        tookPre = 1;
    }
    kind = segment->m_state;
    // The pane of the last accepted step; a state no step leads to shows nothing.
    if (kind >= FinSegState_SettingOutConf)
        openStepPane(segment, kind, false);
    return true;
}

// ---- accept
// ----------------------------------------------------------------------------------------------------------

bool AiFrame::acceptSettingOut(FinSegment* segment, AIString& action, AIString& remark) {
    // Followers get their setting out from the cast of their pre-segment, so this step is meant
    // for base segments. Refusing here keeps a follower's derived position from being overwritten.
    if (segment->m_finSegPre) {
        showAiMessage(this, _("Internal Error"),
                      _("SettingOutStep with existing 'finSegPre', must be programming error!!"));
        return false;
    }
    AIString description;
    m_model.describeSegment(description, segment);
    // Three cases: without neighbours the bulkhead comes from the pane's mould setting; on a long
    // line it comes from the neighbouring segments; otherwise the segment is cast between two
    // existing ones and gets a mould and a joint bulkhead made from them.
    if (!segment->hasNeighbourSeg()) {
        cySetSegmentMould(m_setOutTab->mouldSetting(), segment);
        action.appendFormat("Set bulkhead for segment: %s", description.text());
    } else {
        const BridgeSegInfo* info = m_model.findSegInfo(segment);
        if (info && info->m_isLongLine) {
            AIString error;
            // A failure here is not final: the error text becomes a question, and a yes accepts
            // the step regardless. The long-line branch leaves the action text blank, so
            // acceptStep writes no history entry for it.
            if (!m_model.resetLongLineBHByNeighFinSegments(segment, error)) {
                error.append("\nDo you want to proceed anyway?");
                if (!askAiYesNo(this, _("Error Occured when Defining LongLine Bulkheads by Neigh. Segments"),
                                fromAI(error)))
                    return false;
            }
        } else if (!setupMatchBothSegment(segment, action)) {
            // One neighbour index alone sets nothing up: refused like missing neighbours.
            return false;
        }
    }
    remark = m_setOutTab->m_remark;
    if (m_model.m_control)
        m_model.m_control->onModelChanged(0);
    return true;
}

// Does the work of one step and, if that succeeds, stores kind as the segment's state. Each
// refusal returns before the state is set, leaving the panes with their segment so that the user
// can go on editing. After a correction, kind is the corrected step, so accepting it stores that
// state again.
bool AiFrame::acceptStep(FinSegment* segment, int kind) {
    if (!segment)
        return false;
    // A kind no step has would store a state no cycle knows.
    if (kind < FinSegState_SettingOut || kind > FinSegState_PostCastSurvey)
        return false;
    // A field of the setting-out pane holding a text that is not one number names itself: its value before would be
    // stored as if typed. The control area, whose Accept this answers, does not hold the pane.
    if (kind <= FinSegState_SettingOutConf && !aiNumberFieldsAccepted(m_setOutTab))
        return false;
    AIString description;
    m_model.describeSegment(description, segment);
    AIString action;
    AIString remark;
    switch (kind) {
        case FinSegState_SettingOut:
            if (!acceptSettingOut(segment, action, remark))
                return false;
            break;
        case FinSegState_SettingOutConf: {
            // The typed angles are in degrees and the typed length is in the project's display
            // units; the segment takes radians and model units. An angle of 0.5 is stored as about
            // 0.00873.
            const AiPoint3D phi = AiPoint3D() + m_setOutTab->m_corrData.m_manualAngles * kDegToRad;
            const double stretch = m_model.m_settings.fromUnits(m_setOutTab->m_corrData.m_manualLength);
            segment->setSetOutCorrection(phi, stretch);
            remark = m_setOutTab->m_remark;
            action.appendFormat("Setting out confirmation of segment: %s", description.text());
            break;
        }
        case FinSegState_AlignMould: {
            if (!m_setAlignTab->buildSurveySheet(false))
                return false;
            // The mask used for this alignment goes into the model before the pane is reset, so
            // that alignMask can offer it for the next segment.
            const CYAlignMask& mask = m_setAlignTab->mask();
            for (int i = 0; i < kCyMaskNameCount; ++i)
                m_model.m_maskNames[i] = mask.m_names[i];
            for (int i = 0; i < kCyMaskOptionCount; ++i)
                m_model.m_maskOptions[i] = mask.m_modes[i];
            m_setAlignTab->reset();
            remark = m_setAlignTab->remark();
            // Described again after the sheet has been built, so the history shows the segment as
            // it stands now and not as it was before the alignment.
            AIString fresh;
            m_model.describeSegment(fresh, segment);
            action.appendFormat("Set align mould: %s", fresh.text());
            break;
        }
        case FinSegState_PreCastSurvey:
            // A pane prepared for another segment, or for none, would store its survey on the wrong one.
            if (m_preCastSurvTab->m_segment != segment || !m_preCastSurvTab->acceptStep())
                return false;
            m_model.mouldChangedBySegment(segment, 1);
            break;
        case FinSegState_AsCast: {
            // This call has already set the state and written its own history entry, which is why
            // no action text is filled in here.
            if (!acceptAsCastStep())
                return false;
            // The templates are copied into the model before the pane is reset.
            const StepCastTemplate& skip = m_stepSeqItems->skipTemplate();
            m_model.m_castTemplates = skip.m_castTmpl;
            m_model.m_baseTemplates = skip.m_baseTmpl;
            m_stepSeqItems->reset();
            break;
        }
        case FinSegState_PostCastSurvey:
            if (!m_postCastSurvTab->acceptStep())
                return false;
            break;
    }
    // Reached when the chosen case has succeeded, so a refused step leaves the former state in
    // place.
    segment->m_state = kind;
    // The survey steps leave the action blank and so add no entry here; the as-cast step has added
    // its own.
    if (!action.isBlank())
        m_model.addHistory(action.text(), remark.text());
    m_model.markModified();
    if (m_model.m_glMain)
        m_model.m_glMain->refreshView();
    if (m_model.m_glMould)
        m_model.m_glMould->refreshView();
    // The step is over: no pane keeps its segment.
    m_setOutTab->reset();
    m_postCastSurvTab->reset();
    m_preCastSurvTab->reset();
    return true;
}

// Fits the measured control points and lets the user confirm the report before anything is stored.
// Up to the dialog's OK the work is done on copies, so a refusal, a failed fit or "Back" leaves
// the project's segment as it was. The segment is the one the pane was prepared for.
bool AiFrame::acceptAsCastStep() {
    FinSegment* segment = m_stepSeqItems->segment();
    if (!segment)
        return false;
    // A correction: successors set out from this cast would be thrown back, surveys made on it deleted.
    if (segment->m_state >= FinSegState_AsCast) {
        // Asked before the surveys are, because a successor already in its mould rules the
        // correction out altogether, while deleting surveys is left to the user.
        if (refuseWhileSuccessorInMould(segment))
            return false;
        const int surveys = segment->m_segSurveys.count();
        if (surveys > 0) {
            const wxString question = wxString::Format(
                _("Segment '%s' has %d post-cast survey(s).\nAccepting the corrected as-cast step deletes them.\n"
                  "Do you want to proceed?"),
                fromAI(segment->m_name), surveys);
            if (!askAiYesNo(this, _("Delete post-cast surveys?"), question))
                return false;
        }
    }
    // A reference into the pane, not a copy. Its state is remembered because the pane stays in use
    // after "Back" and must then show the state it had before.
    FinSegTrunc& work = m_stepSeqItems->work();
    const int stateBefore = work.m_state;
    CYCastReport report;
    if (!m_pendingSteps->checkAsCastInput(*m_stepSeqItems, report))
        return false;
    if (m_engine)
        m_engine->flushBufferAction();

    // The fits are the segment's: a full copy carries the working part through them. The pane's rows point into
    // its working copy, so that copy is never assigned over: after "Back" the pane is edited and accepted again.
    FinSegment fitted(segment->m_length, segment->countSub(), segment->m_segIndex);
    // The order matters: the whole segment first, then the pane's edited part over it. The cast to
    // the base class limits the second assignment to the FinSegTrunc members; the other way round,
    // the edits would be lost under the stored values.
    fitted.assign(*segment);
    static_cast<FinSegTrunc&>(fitted) = work;
    // A base segment has no pre-segment to lean on and is fitted by its end system; other types
    // are fitted to the system of the pre-segment.
    const bool fitOk = cyIsBaseType(fitted.m_type) ? fitted.fitEndSystem(report, segment->m_name.text())
                                                   : fitted.fitToPreSystem(report, segment->m_name.text());
    if (!fitOk) {
        showAiText(this, _("Error on Fitting"), fromAI(report.m_text), wxDefaultSize);
        return false;
    }
    fitted.fillGlobalItemsReport(report);
    // A copy for the dialog to work on. It replaces the segment's own tapes after the OK, so tape
    // entries made before a "Back" do not reach the segment.
    TapeMeasList tapes = segment->m_tapeMeas;

    LVCastReportRequest request;
    request.report = &report;
    request.tapes = &tapes;
    request.projectName = m_model.m_projName;
    request.bridgeName = m_model.m_currentBridge ? m_model.m_currentBridge->m_name : AIString();
    request.castSeqLabel = m_model.m_castSeqName;
    request.surveyStation = segment->m_surveName;
    request.settings = &m_model.m_settings;
    request.engine = m_engine;
    // The report's General chapter and header name them.
    report.m_projectName = request.projectName;
    report.m_bridgeName = request.bridgeName;
    report.m_castSeqName = request.castSeqLabel;
    report.m_surveyStation = request.surveyStation;
    // Any result but OK restores the working copy's state and keeps the pane open with its input,
    // ready for another accept.
    if (m_pendingSteps->runCastReportDialog(this, request) != kDialogOk) {
        work.m_state = stateBefore;
        return false;
    }

    AIString description;
    m_model.describeSegment(description, segment);
    m_model.dumpAsCastToServer(segment, report, CYDumpKind_CastingReport);
    CYMouldRef mould = cyFindMouldRef(fitted.m_mouldName, m_model.m_castYard);
    // From here on the project is changed. The cast data must be in the segment before its
    // successors are updated, because they are derived from this cast.
    segment->copyCastData(&fitted);
    segment->m_reportInfo = report.m_reportInfo;
    segment->m_tapeMeas = tapes;
    // A long-line mould passes on its ideal set-out value; for other moulds the value is 0.
    m_model.updateSuccessorsOf(segment, mould.isLongLine() ? mould.llSetOutIdeal() : 0);
    segment->m_errorState = 0;
    AIString action;
    action.appendFormat("As Cast: %s", description.text());
    m_model.addHistory(action.text(), request.castingText.text());
    segment->m_state = FinSegState_AsCast;
    // The pane's working copy follows, so that it agrees with the segment it was made from.
    work.m_state = FinSegState_AsCast;
    // Moves the mould to the position found after the cast. clearStep undoes this by setting the
    // pre-cast position again.
    mould.setSystem(fitted.m_mouldPostCastEye);
    // Post-cast surveys refer to the cast just replaced. In a correction the user has agreed to
    // their deletion above.
    segment->m_segSurveys.clear();
    segment->m_surNameToSOCh.clear();
    return true;
}

// Makes a mould out of one neighbour and a joint bulkhead out of the other, so the segment between
// them can be cast like an ordinary one. The pane's bulkhead choice decides which is which: with 0
// the pre neighbour becomes the mould and the post neighbour the bulkhead, otherwise the reverse.
bool AiFrame::setupMatchBothSegment(FinSegment* segment, AIString& action) {
    const int up = m_setOutTab->m_bulkheadChoice != 0 ? 1 : 0;
    // A negative index means that there is no neighbour on that side. Both must be found; with one
    // missing the step is refused before the segment or the yard is touched.
    FinSegment* a = segment->m_preNeighIndex >= 0 ? m_model.findSegment(segment->m_preNeighIndex) : nullptr;
    FinSegment* b = segment->m_postNeighIndex >= 0 ? m_model.findSegment(segment->m_postNeighIndex) : nullptr;
    if (!a || !b) {
        showAiMessage2(this, _("Severe error with 'matchboth' segment!"),
                       _("Severe error with 'matchboth' segment: Conjugate segments could not be detected!"));
        return false;
    }
    // Must come before the swap: the neighbours go in as pre and post, and the choice goes in as a
    // flag of its own. After the swap, a stands for the mould and b for the bulkhead.
    segment->setFromNeighbours(a, b, up != 0, 1);
    if (up)
        std::swap(a, b);

    bool created = false;
    AIString mouldName;
    // The name doubles as the key for finding the mould again. For segment index 7 between 6 and
    // 8, choice 0 gives "MatchBoth-Mould:7-6" and "MatchBoth-SecBH:7-8"; the other choice gives
    // 7-8 and 7-6.
    mouldName.appendFormat("MatchBoth-Mould:%d-%d", segment->m_segIndex, a->m_segIndex);
    AIString mouldComment;
    mouldComment.appendFormat("Automatic by segment '%s' to 'match-both' segment '%s'", a->m_name.text(),
                              segment->m_name.text());
    segment->m_mouldName = mouldName;
    // Accepting the step again finds the entry by its name and refreshes its comment and points
    // instead of adding a second mould.
    CYMould* mould = cyFindMould(mouldName, m_model.m_castYard, kCyAnyMouldKind);
    if (!mould) {
        mould = m_model.m_castYard.m_moulds.appendNew();
        mould->m_name = mouldName;
        created = true;
    }
    mould->m_comment = mouldComment;
    // Whichever role it plays, the pre neighbour gives its as-cast end and the post neighbour its
    // set-out end, turned. With the choice set, a is the post neighbour, hence the turned points
    // for the mould here and the as-cast points for the bulkhead below.
    if (up)
        namedPointsAtSetOutEndTurned(mould->m_mouldPoints, a);
    else
        namedPointsAtAsCastEnd(mould->m_mouldPoints, a);

    AIString bhName;
    bhName.appendFormat("MatchBoth-SecBH:%d-%d", segment->m_segIndex, b->m_segIndex);
    AIString bhComment;
    bhComment.appendFormat("Automatic by segment '%s' to 'match-both' segment '%s'", b->m_name.text(),
                           segment->m_name.text());
    segment->m_jointBHName = bhName;
    CYJointBulkhead* bulkhead = nullptr;
    // Looked up by name for the same reason as the mould: a repeated accept updates the existing
    // bulkhead.
    for (CYJointBulkhead& item : m_model.m_castYard.m_jointBulkheads)
        if (item.m_name == bhName) {
            bulkhead = &item;
            break;
        }
    if (!bulkhead) {
        bulkhead = m_model.m_castYard.m_jointBulkheads.appendNew();
        bulkhead->m_name = bhName;
        created = true;
    }
    bulkhead->m_comment = bhComment;
    if (up)
        namedPointsAtAsCastEnd(bulkhead->m_points, b);
    else
        namedPointsAtSetOutEndTurned(bulkhead->m_points, b);

    // The tab needs a refresh when an entry was added; a repeated accept that finds both entries
    // changes just their contents.
    if (created)
        refreshCastYardTab();
    AIString description;
    m_model.describeSegment(description, segment);
    action.clear();
    action.appendFormat("Set matchboth for segment: %s", description.text());

    if (m_engine)
        m_engine->flushBufferAction();
    AIString text("Note: this casting sequence refers to a single segment that is match cast between two existing "
                  "segments.\n\nA casting mould has been created automatically to host the first of the two "
                  "segments.\n");
    // a and b are already swapped here, so the text names the segment that actually became the
    // mould first and the one that became the bulkhead second, whatever the choice.
    text.appendFormat("Segment name: %s\n", a->m_name.text());
    text.appendFormat("Mould name: %s\n", mouldName.text());
    text.append("\nA joint bulkhead has been created representing the second segment.\n");
    text.appendFormat("Segment name: %s\n", b->m_name.text());
    text.appendFormat("Joint bulkhead name: %s\n", bhName.text());
    text.append("\nThe following workflow applies:\n");
    text.appendFormat("1) Survey control points of segment '%s'.\n", a->m_name.text());
    text.append("2) Go to <ViewCastYard> and use 'Fit mould' to enter survey data and adjust the virtual mould.\n");
    text.appendFormat("3) Proceed using <Next> and obtain the setting out positions for the second segment '%s'.\n",
                      b->m_name.text());
    text.append("\nRefer to the corresponding FAQ document for more detail available from the TAZU website\n");
    text.append("https://www.example.com/lumvar/faq\n");
    showAiTEInfoText(this, m_engine, _("Information on workflow with 'matchboth' segments"), fromAI(text),
                     wxSize(aiScale(600), -1));
    return true;
}

// ---- clear ---------------------------------------------------------------------------------------------------------

bool AiFrame::clearStep(FinSegment* segment) {
    if (!segment)
        return false;
    // A follower in setting out owes that state to the cast of its pre-segment, so the step to
    // clear is the pre-segment's. If that is the as-cast step, resetSuccessorStates below puts the
    // follower back to the casting curve.
    if (segment->m_state == FinSegState_SettingOut && segment->m_finSegPre)
        segment = segment->m_finSegPre;
    // Kept in a local, because the segment's state is overwritten halfway through while the later
    // branches and the history text still need the step being cleared.
    const int state = segment->m_state;
    if (state == FinSegState_CastingCurve) {
        showAiMessage2(this, _("Information"), _("Nothing to clear!"));
        return false;
    }
    // Clearing a cast takes away what the successors were set out from, so it is refused once one
    // of them is in its mould. Successors not that far are reset below.
    if (state == FinSegState_AsCast && refuseWhileSuccessorInMould(segment))
        return false;
    AIString description;
    m_model.describeSegment(description, segment);
    AIString question;
    question.appendFormat("Ok to clear step '%s' with segment:\n%s", cyFinSegStateText(state), description.text());
    AIString remark;
    // Nothing has been changed up to this point, so declining leaves the project as it was. The
    // text typed here becomes the remark of the history entry.
    if (editAiText(this, _("Clear step?"), fromAI(question), &remark) != kDialogOk)
        return false;

    int flag = FinSegStep_SameSegment;
    const int previous = cyPrevFinSegState(state, segment, flag);
    // Zero angles and zero stretch take the confirmed correction back out of the setting out.
    if (state == FinSegState_SettingOutConf)
        segment->setSetOutCorrection(AiPoint3D(), 0.0);
    if (state == FinSegState_AsCast) {
        // Accepting the cast had moved the mould to its post-cast position; this returns it to
        // where it stood before the cast.
        CYMouldRef mould = cyFindMouldRef(segment->m_mouldName, m_model.m_castYard);
        mould.setSystem(segment->m_mouldPreCastEye);
    }
    segment->m_errorState = 0;
    segment->m_state = previous;
    // With the survey gone, the alignment is worked out afresh. The realignment writes its own
    // history entry, which therefore comes before the one for the cleared step.
    if (state == FinSegState_PreCastSurvey)
        realignSegmentMould(segment, false);
    if (state == FinSegState_AsCast) {
        segment->m_segSurveys.clear();
        segment->m_surNameToSOCh.clear();
        realignSegmentMould(segment, true);
        resetSuccessorStates(segment);
    }
    if (m_model.m_glMain)
        m_model.m_glMain->refreshView();
    if (m_model.m_glMould)
        m_model.m_glMould->refreshView();
    AIString action;
    action.appendFormat("Clear step '%s': %s", cyFinSegStateText(state), description.text());
    m_model.addHistory(action.text(), remark.text());
    m_model.markModified();
    return true;
}

// Follows the match-cast chain downwards: if B is cast against A and C against B, a call for A
// resets B and, through the recursion, C. It ends because each level moves on to segments further
// along, so the pre-segment links must not form a loop.
void AiFrame::resetSuccessorStates(FinSegment* segment) {
    if (!segment)
        return;
    for (FinSegment* other : m_model.m_castYard.m_segments) {
        if (!other || other == segment || other->m_finSegPre != segment)
            continue;
        if (other->m_state != FinSegState_CastingCurve)
            other->m_state = FinSegState_CastingCurve;
        resetSuccessorStates(other);
    }
}

// ---- realignment ---------------------------------------------------------------------------------------------------

int AiFrame::realignSegmentMould(FinSegment* segment, bool asCast) {
    // Returns 1 when the segment was realigned, -1 when the sheet could not be built and 0 without
    // a segment. realignMatching counts the 1s; history is written for them alone.
    if (!segment)
        return 0;
    AIStringList occupied;
    occupiedMoulds(occupied, segment);
    m_setAlignTab->prepareForSegment(m_model.m_currentBridge, segment, occupied, alignMask(), true);
    const bool done = m_setAlignTab->buildSurveySheet(asCast);
    // The pane was borrowed: it must not keep the segment.
    m_setAlignTab->reset();
    if (!done)
        return -1;
    AIString description;
    m_model.describeSegment(description, segment);
    AIString action;
    action.appendFormat("Set align mould: %s", description.text());
    m_model.addHistory(action.text(), "automatic past reset moulds, surveys or joint-bulkheads or clear step");
    return 1;
}

// Shared loop of the four functions below. flagFor decides for each segment in a mould: negative
// skips it, 0 realigns it with asCast false, a positive value with asCast true. Flags of -1, 0 and
// 1 on three segments give a count of 2 if both realignments succeed.
int AiFrame::realignMatching(const std::function<int(const FinSegment&)>& flagFor) {
    int count = 0;
    for (FinSegment* segment : m_model.m_castYard.m_segments) {
        if (!segment || !cyIsStateInMould(segment->m_state))
            continue;
        const int flag = flagFor(*segment);
        if (flag < 0)
            continue;
        if (realignSegmentMould(segment, flag != 0) == 1)
            ++count;
    }
    // Marked once after the loop, and not at all if no segment was realigned, so a change to
    // unused equipment does not make the project modified by this route.
    if (count > 0)
        setModified();
    return count;
}

int AiFrame::realignSegmentsOfMould(const AIString& mouldName, int) {
    // The conditional applies to both tests together: a segment in exactly this mould gets 1,
    // while others, and those in the local mould, get -1.
    return realignMatching(
        [&](const FinSegment& s) { return s.m_mouldName != kLocalMould && s.m_mouldName == mouldName ? 1 : -1; });
}

int AiFrame::realignSegmentsOfSurveyStation(const AIString& stationName) {
    return realignMatching([&](const FinSegment& s) {
        if (s.m_mouldName == kLocalMould || s.m_surveName != stationName)
            return -1;
        // The flag depends on how far the segment has come: with an accepted pre-cast survey it is
        // realigned with asCast true, in any other in-mould state with false. Joint bulkheads and
        // guide pipes follow the same rule.
        return s.m_state == FinSegState_PreCastSurvey ? 1 : 0;
    });
}

int AiFrame::realignSegmentsOfJointBulkhead(const AIString& bulkheadName) {
    return realignMatching([&](const FinSegment& s) {
        if (s.m_jointBHName == kPrimitiveBH || s.m_jointBHName != bulkheadName)
            return -1;
        return s.m_state == FinSegState_PreCastSurvey ? 1 : 0;
    });
}

int AiFrame::realignSegmentsOfGuidePipe(const AIString& pipeName) {
    // A name that stands for no guide pipe cannot match a segment's lines in a meaningful way, so
    // the search is skipped and no segment is realigned.
    if (!cyHasGuidePipe(pipeName))
        return 0;
    return realignMatching([&](const FinSegment& s) {
        if (!usesGuidePipe(s, pipeName))
            return -1;
        return s.m_state == FinSegState_PreCastSurvey ? 1 : 0;
    });
}
