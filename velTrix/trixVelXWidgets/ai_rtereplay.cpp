// Replay: one recorded item per timer tick on the window on top of the stack; Compare items check result grids
// and collect error lines. A command-line start with a parameter file runs unattended to the end, writes its
// logs and closes the program.
#include "ai_guireleasetestengine.h"

#include <algorithm>

#include <wx/log.h>

#include "ai_gtegrid.h"
#include "ai_pathtext.h"
#include "ai_prompt.h"
#include "ai_rtefile.h"
#include "ai_tedialog.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"

namespace {

// The engine of the automatic run in progress, for the prompt seam's fault handler.
AiTestEngineFrame* s_unattendedEngine = nullptr;

const int kMinTimerPeriod = 10; // ms, the lower limit of the "TimerMilSec" control

const char* kNoTopWindow = "Top Window is NULL";
const char* kNoTopInterface = "Top AiTERemoteWindowBase is NULL";

// Whether the window an entry named is still there; an entry given without a window cannot tell and counts as there.
class WindowWatch {
public:
    explicit WindowWatch(const RTEWinInfo* entry)
        : m_window(entry ? entry->window() : nullptr), m_watched(entry && entry->window()) {}
    bool alive() const { return !m_watched || m_window; }

private:
    wxWeakRef<wxWindow> m_window;
    bool m_watched;
};

const char* lastText(const AIStringList& list) {
    const AIStringListItem* last = nullptr;
    for (const AIStringListItem* item = list.first(); item; item = item->next)
        last = item;
    return last ? last->text.text() : "";
}

} // namespace

void AiTestEngineFrame::reportErrors(const char* heading, const AIStringList& lines) {
    wxString text = toWxString(heading);
    text << '\n';
    m_errorLines.append(heading, -1);
    for (const AIStringListItem* line = lines.first(); line; line = line->next) {
        text << toWxString(line->text) << '\n';
        m_errorLines.append(line->text, -1);
    }
    m_errorCtrl->AppendText(text);
}

void AiTestEngineFrame::failStep(AiGTEItem* item, const AIString& rowLine, const char* reason) {
    logLine(reason);
    AIStringList lines;
    lines.append(reason, -1);
    reportErrors(rowLine.text(), lines);
    item->result = "1";
    showItemInGrid(item);
}

void AiTestEngineFrame::commitCurAction() {
    if (!m_curActItem) {
        logLine("commitCurAction: !m_curActItem");
        return;
    }
    AiGTEItem* item = m_curActItem;
    AIString rowLine;
    rowLine.appendFormat("Row %d, commitCurAction: type %s, name %s", item->index, aiGTEItemTypeName(item->type),
                         item->name.text());
    logLine(rowLine.text());
    AiGTEItemCopy* copy = m_correctedRun.append(*item);

    const RTEWinInfo* entry = top();
    wxWindow* topWindow = entry ? entry->window() : nullptr;
    AiTERemoteWindowBase* topRemote = entry ? entry->remote() : nullptr;
    const bool needsInterface = item->type == AiGTE_Misc || item->type == AiGTE_SetParam ||
                                item->type == AiGTE_SetTable || item->type == AiGTE_Compare ||
                                item->type == AiGTE_PushTab;
    if (needsInterface && !topRemote) {
        failStep(item, rowLine, kNoTopInterface);
        return;
    }
    WindowWatch watch(entry);
    const int type = item->type;
    const AIString name = item->name;

    switch (type) {
        case AiGTE_Button:
            if (topWindow) {
                // Like a click: handled after this handler returned, at the latest before the next step.
                deliverQueuedButton();
                m_queuedButtonWindow = topWindow;
                m_queuedButtonId = item->id;
                CallAfter(&AiTestEngineFrame::deliverQueuedButton);
            } else {
                failStep(item, rowLine, kNoTopWindow);
            }
            return;
        case AiGTE_Misc: {
            AIString data = item->name == "OpenProj" ? aiOpenProjReplayPath(item->data, m_rtePath) : item->data;
            if (!topRemote->setGeneralParamToValue(name.text(), data))
                failStep(item, rowLine, "Unable to deliver misc param: !remWinBase->setGeneralParamToValue()");
            break;
        }
        case AiGTE_SetParam:
            replaySetParam(topRemote, *item);
            break;
        case AiGTE_SetTable: {
            AiGrid* grid = nullptr;
            AiGridFind found = findAiGridByName(topRemote, name.text(), &grid);
            if (found == AiGridFind_None)
                failStep(item, rowLine, "unknown aiGrid by req. name");
            else if (found == AiGridFind_Several)
                failStep(item, rowLine, "ambigous aiGrid by req. name");
            else if (setAiGridByGTETable(grid, item->table) != 0)
                failStep(item, rowLine, "error with setAiGridByGTETable");
            break;
        }
        case AiGTE_Compare:
            replayCompare(item, copy, topRemote, rowLine);
            break;
        case AiGTE_SetPaWin:
            replaySetPaWin(item, rowLine);
            return;
        case AiGTE_PushTab:
            topRemote->pushTab(name);
            return;
        case AiGTE_PopTab:
            if (!m_stack.empty())
                m_stack.pop_back();
            return;
        default:
            return;
    }
    // The program's command may have closed the window it was given to.
    if (watch.alive())
        topRemote->actionCommitted(type, name);
}

void AiTestEngineFrame::replaySetParam(AiTERemoteWindowBase* topRemote, const AiGTEItem& item) {
    const char* name = item.name.text();
    AiRemoteCtrl* ctrl = topRemote->findCtrl(name);
    const wxString value = toWxString(item.data);
    bool set = true;
    if (!ctrl) {
        set = false;
    } else if (AiLabelCtrl* label = ctrl->asLabelCtrl()) {
        label->SetValue(value);
    } else if (AiIntTxtCtrl* number = ctrl->asIntTxtCtrl()) {
        number->SetValue(value);
    } else if (AiDoubleTxtCtrl* number = ctrl->asDoubleTxtCtrl()) {
        number->SetValue(value);
    } else if (AiCheckCtrl* check = ctrl->asCheckCtrl()) {
        int state = 0;
        if (!readIntFromText(&state, item.data.text()))
            state = 0;
        check->setValue(state);
    } else if (AiComboBoxCtrl* combo = ctrl->asComboBoxCtrl()) {
        combo->selectText(item.data);
    } else {
        set = false;
    }
    if (set)
        topRemote->paramChanged(name);
    else
        topRemote->setGeneralParamToValue(name, item.data);
}

void AiTestEngineFrame::replayCompare(AiGTEItem* item, AiGTEItemCopy* copy, AiTERemoteWindowBase* topRemote,
                                      const AIString& rowLine) {
    AiGrid* grid = nullptr;
    AiGridFind found = findAiGridByName(topRemote, item->name.text(), &grid);
    if (found != AiGridFind_One) {
        failStep(item, rowLine,
                 found == AiGridFind_None ? "unknown aiGrid by req. name" : "ambigous aiGrid by req. name");
        return;
    }
    AIStringList errors;
    int n = compareAiGridWithTable(errors, grid, item->table, copy->table);
    if (n > 0)
        reportErrors(rowLine.text(), errors);
    item->result = "";
    item->result.appendFormat("%d", n);
    showItemInGrid(item);
}

void AiTestEngineFrame::replaySetPaWin(AiGTEItem* item, const AIString& rowLine) {
    // A destroyed window with the name counts as missing: it leaves the stack like the entries above it.
    while (!m_stack.empty() && (m_stack.back().name() != item->name || m_stack.back().isGone()))
        m_stack.pop_back();
    if (!m_stack.empty())
        return;
    const RTEWinInfo* registered = findRegistered(item->name.text());
    if (registered && !registered->isGone())
        m_stack.push_back(*registered);
    else
        failStep(item, rowLine, "Unable to set required parent!");
}

void AiTestEngineFrame::deliverQueuedButton() {
    if (m_queuedButtonId == kNoQueuedButton)
        return;
    const int id = m_queuedButtonId;
    m_queuedButtonId = kNoQueuedButton;
    wxWindow* window = m_queuedButtonWindow.get();
    m_queuedButtonWindow = nullptr;
    if (!window)
        return;
    // A replayed click takes the user's way: a button the user could not click (it or a window around it disabled,
    // as a dialog under a modal window is) takes nothing.
    wxWindow* button = window->FindWindow(id);
    if (!window->IsEnabled() || (button && !button->IsEnabled())) {
        AIString line;
        line.appendFormat("Button %d not taken: disabled", id);
        logLine(line.text());
        reportErrors(line.text(), AIStringList());
        return;
    }
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(click);
}

void AiTestEngineFrame::step() {
    deliverQueuedButton();
    stop();
    setMode(AiTEMode_Run);
    // The successor becomes current before the step runs: a step that opens a modal dialog lets the following
    // steps run inside that dialog's loop.
    AiGTEItem* item = m_curActItem;
    if (item && item->next)
        m_curActItem = item->next;
    AiGTEItem* following = m_curActItem;
    m_curActItem = item;
    commitCurAction();
    m_curActItem = following;
    showCurrentItem();
}

void AiTestEngineFrame::run() {
    m_replayTimer.Start(std::max(m_timerPeriod, kMinTimerPeriod), wxTIMER_CONTINUOUS);
    setMode(AiTEMode_Run);
}

void AiTestEngineFrame::OnActTimer(wxTimerEvent& event) {
    if (m_mode != AiTEMode_Run) {
        m_replayTimer.Stop();
        setMode(AiTEMode_Idle);
        return;
    }
    // A button replayed by the last tick takes effect before this one, also when the timer is faster than the
    // event loop's idle time.
    deliverQueuedButton();
    if (m_mode != AiTEMode_Run)
        return;
    if (m_curActItem) {
        // A SetPaWin item is carried out in the same tick as the item after it. The successor becomes current
        // before each commit, so that a tick met inside a modal dialog opened by the step goes on with the next.
        bool chained;
        do {
            AiGTEItem* item = m_curActItem;
            chained = item->type == AiGTE_SetPaWin;
            m_curActItem = item->next;
            AiGTEItem* following = m_curActItem;
            m_curActItem = item;
            commitCurAction();
            if (m_curActItem == item)
                m_curActItem = following;
        } while (chained && m_curActItem && m_mode == AiTEMode_Run);
        showCurrentItem();
        return;
    }
    logLine("OnActTimer !m_curActItem");
    stop();
    if (m_automaticRun)
        finishAutomaticRun();
}

void AiTestEngineFrame::breakRun(const char* reason) {
    if (m_mode != AiTEMode_Run)
        return;
    AIString line;
    line.appendFormat("Break run: %s", reason ? reason : "");
    logLine(line.text());
    m_replayTimer.Stop();
    setMode(AiTEMode_Idle);
    // An automatic run has no person to resume it: it ends here as at the end of its items.
    if (m_automaticRun) {
        reportErrors(line.text(), AIStringList());
        finishAutomaticRun();
    }
}

void AiTestEngineFrame::finishAutomaticRun() {
    if (m_automaticFinished)
        return;
    m_automaticFinished = true;
    if (m_runLog && fclose(m_runLog) != 0)
        m_automaticFailed = true;
    m_runLog = nullptr;
    if (m_errorLines.first()) {
        AIString path = aiRteErrorLogPath(m_rtePath, m_runName);
        FILE* file = fopen(aiRteFileSystemPath(path).text(), "wt");
        bool written = file != nullptr;
        for (const AIStringListItem* line = m_errorLines.first(); file && line; line = line->next)
            written = fprintf(file, "%s\n", line->text.text()) >= 0 && written;
        if (file && fclose(file) != 0)
            written = false;
        if (!written) {
            m_automaticFailed = true;
            showMessage(_("Unable to Open ErrorLog"),
                        wxString::Format(_("Unable to open error log file '%s'.. "), aiPathText(path)));
        }
    }
    sendQuitMainFrame();
}

void AiTestEngineFrame::sendQuitMainFrame() {
    if (!m_mainWindow || (m_mainWindowWatched && !m_mainWindowRef))
        return;
    m_mainWindow->setGeneralParamToValue("QuitMainFrame", AIString());
}

bool AiTestEngineFrame::automaticRunFailed() const {
    return m_unattended && (m_automaticFailed || m_errorLines.first() != nullptr);
}

void AiTestEngineFrame::beginUnattended() {
    if (m_unattended)
        return;
    m_unattended = true;
    s_unattendedEngine = this;
    m_promptScript.reset(new AiPromptScript(onUnattendedPrompt));
    m_previousLog = wxLog::SetActiveTarget(new wxLogStderr);
}

void AiTestEngineFrame::onUnattendedPrompt(const char* text) {
    AiTestEngineFrame* engine = s_unattendedEngine;
    if (!engine)
        return;
    AIString line("Prompt answered Cancel in automatic run: ");
    AiPromptScript* script = AiPromptScript::active();
    if (script) {
        line.appendFormat("'%s' %s", lastText(script->captions()), lastText(script->shown()));
    } else {
        line.append(text);
    }
    engine->logLine(line.text());
    engine->reportErrors(line.text(), AIStringList());
}

void AiTestEngineFrame::endUnattended() {
    if (!m_unattended)
        return;
    m_promptScript.reset();
    if (s_unattendedEngine == this)
        s_unattendedEngine = nullptr;
    delete wxLog::SetActiveTarget(m_previousLog);
    m_previousLog = nullptr;
}

void AiTestEngineFrame::startFromCommandLine(const wxString& project, const wxString& parameterFile) {
    m_startedFromCommandLine = true;
    const AIString projectText = aiPathBytes(project);
    const AIString parameterText = aiPathBytes(parameterFile);
    if (parameterText.isBlank()) {
        loadRecentList();
        if (projectText.isBlank()) {
            setMode(AiTEMode_Rec);
        } else if (!readProject(project)) {
            showMessage(_("Error Open Xml File"),
                        wxString::Format(_("Unabel to open file %s '%s'"), "TAZUReleaseTestProject", project));
            setMode(AiTEMode_Rec);
        }
        return;
    }

    beginUnattended();
    AiRteParams params;
    params.timerMilliSec = m_timerPeriod;
    params.rtePath = m_rtePath;
    AIString error;
    if (readAiRteParams(parameterText.text(), &params, &error, nullptr, nullptr) != AiRteRead_Ok) {
        showMessage(_("Error Open Xml File"), wxString::Format(_("Unabel to open file '%s'"), parameterFile));
        failToStart();
        return;
    }
    m_timerPeriod = std::max(params.timerMilliSec, kMinTimerPeriod);
    m_rtePath = params.rtePath;
    updateCtrls("TETimerMS_Name");
    showPath("TERTEPath_Name", aiPathText(m_rtePath));
    appendBackslashIfMissing(m_rtePath);
    const wxString path = aiPathText(m_rtePath + projectText);
    if (!readProject(path)) {
        showMessage(_("Error Open Xml File"),
                    wxString::Format(_("Unabel to open file %s '%s'"), "TAZUReleaseTestProject", path));
        failToStart();
        return;
    }
    m_runName = aiRteRunName(projectText.text());
    m_automaticRun = true;
    run();
    AIString logPath = aiRteRunLogPath(m_rtePath, m_runName);
    m_runLog = fopen(aiRteFileSystemPath(logPath).text(), "wt");
    if (!m_runLog) {
        m_automaticFailed = true;
        showMessage(_("Unable to Open RunLog"),
                    wxString::Format(_("Unable to open run log file '%s'"), aiPathText(logPath)));
    }
}

void AiTestEngineFrame::failToStart() {
    m_automaticFailed = true;
    // After the program's start-up has returned to its event loop.
    CallAfter([this]() { sendQuitMainFrame(); });
}
