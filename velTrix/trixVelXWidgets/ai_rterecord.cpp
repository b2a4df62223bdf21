// Recording: reported actions become items; buffered actions wait for their flush; the registry and the stack
// of windows that replay reaches are kept in every mode.
#include "ai_guireleasetestengine.h"

#include "ai_rtefile.h"
#include "ai_tedialog.h"

namespace {
// Misc data longer than this is cut in the log line (the item keeps it whole).
const int kLoggedDataLength = 80;
} // namespace

// Common end of the reporting methods, which have checked the recording mode before. When append
// yields no item, the current item stays as it was and is only shown again.
void AiTestEngineFrame::recordItem(int type, int id, const char* name, const char* data, const AiGTETable* table,
                                   bool normalisePath) {
    AiGTEItem* item = append(type, id, name, data, table);
    if (item) {
        // This may also set m_rtePath, from the first project opened, so that later items are
        // shortened against it.
        if (normalisePath)
            aiNormaliseOpenProjPath(item, m_rtePath);
        appendGridRow();
        m_curActItem = item;
    }
    showCurrentItem();
}

void AiTestEngineFrame::buttonPressed(int id, const char* name) {
    if (!isRecording())
        return;
    logFormat("Button pressed: id %d, name '%s'", id, name ? name : "");
    recordItem(AiGTE_Button, id, name, "", nullptr, false);
}

void AiTestEngineFrame::paramAltered(const char* paramName, const char* paramValue) {
    if (!isRecording())
        return;
    logFormat("Param altered: paramName '%s', paramValue '%s'", paramName ? paramName : "",
              paramValue ? paramValue : "");
    // A parameter is identified by its name alone, so the id is -1.
    recordItem(AiGTE_SetParam, -1, paramName, paramValue ? paramValue : "", nullptr, false);
}

void AiTestEngineFrame::miscAction(int type, const char* key, const char* data, const AiGTETable* table) {
    if (!isRecording())
        return;
    AIString shown;
    const AIString whole(data ? data : "");
    if (whole.getLength() >= kLoggedDataLength) {
        whole.copyLeftTo(shown, kLoggedDataLength);
        shown.append("...");
    } else {
        shown = whole;
    }
    logFormat("miscAction %s: key '%s' data '%s'", aiGTEItemTypeName(type), key ? key : "", shown.text());
    // The one caller that asks for path normalisation, as opened projects are reported as
    // "OpenProj" actions. The item gets the whole data, not the shortened log text.
    recordItem(type, -1, key, whole.text(), table, true);
}

void AiTestEngineFrame::pushTab(const char* tabName) {
    if (!isRecording())
        return;
    logFormat("Push tab: tabName '%s'", tabName ? tabName : "");
    recordItem(AiGTE_PushTab, -1, tabName, "", nullptr, false);
}

void AiTestEngineFrame::popTab() {
    if (!isRecording())
        return;
    logLine("Pop tab");
    recordItem(AiGTE_PopTab, -1, "", "", nullptr, false);
}

// The mode is checked here and again when the flush calls buttonPressed, so an action still
// waiting when recording ends is dropped.
void AiTestEngineFrame::bufferButtonPressed(int id, const char* name) {
    if (isRecording())
        m_actionBuffer.append(AiGTE_Button, id, name, "", nullptr);
}

void AiTestEngineFrame::bufferAction(int type, const char* key, const char* data, const AiGTETable* table) {
    if (isRecording())
        m_actionBuffer.append(type, -1, key, data ? data : "", table);
}

// Unlike the actions, windows are buffered in every mode, because replay needs the stack as well.
// They reach m_stack at the next flush.
void AiTestEngineFrame::bufferPushWindow(wxWindow* window, AiTERemoteWindowBase* remote, const char* name) {
    m_pendingPushes.emplace_back(window, remote, name);
}

void AiTestEngineFrame::flushBufferAction() {
    if (!m_actionBuffer.m_first && m_pendingPushes.empty())
        return;
    logLine("flushBufferAction Start");
    // Actions go before windows: a click that opens a dialog is recorded before the dialog joins
    // the stack. The buffer is cleared after the loop, since copy points into it.
    for (AiGTEItemCopy* copy = m_actionBuffer.m_first; copy; copy = copy->next) {
        switch (copy->type) {
            case AiGTE_Button:
                buttonPressed(copy->id, copy->name.text());
                break;
            case AiGTE_Misc:
            case AiGTE_SetPaWin:
                miscAction(copy->type, copy->name.text(), copy->data.text(), &copy->table);
                break;
            case AiGTE_SetParam:
                paramAltered(copy->name.text(), copy->data.text());
                break;
            default:
                break;
        }
    }
    m_actionBuffer.clear();
    std::vector<RTEWinInfo> pushes;
    // Emptying the member first means that a push buffered during the loop waits for the next
    // flush and does not disturb the iteration.
    pushes.swap(m_pendingPushes);
    for (const RTEWinInfo& push : pushes)
        pushEntry(push);
    logLine("flushBufferAction End");
}

void AiTestEngineFrame::registerWindow(wxWindow* window, AiTERemoteWindowBase* remote, const char* name) {
    const AIString key(name ? name : "");
    RTEWinInfo info(window, remote, name);
    // There is one entry per name: registering a name again overwrites its window and interface in
    // place. A null name counts as "".
    if (RTEWinInfo* entry = m_registry.getObjectByLabel(key))
        *entry = info;
    else
        m_registry.insertItem(key, info);
}

// Null when the name is unknown. The result points into m_registry, so replaySetPaWin copies the
// entry when it pushes it.
const RTEWinInfo* AiTestEngineFrame::findRegistered(const char* name) {
    return m_registry.getObjectByLabel(AIString(name ? name : ""));
}

void AiTestEngineFrame::pushWindow(wxWindow* window, AiTERemoteWindowBase* remote, const char* name) {
    pushEntry(RTEWinInfo(window, remote, name));
}

void AiTestEngineFrame::pushEntry(const RTEWinInfo& entry) {
    // Only the top is compared, and only by name: pushing A, A leaves one entry, while A, B, A
    // leaves three.
    if (!m_stack.empty() && m_stack.back().name() == entry.name()) {
        logFormat("SKIPPED Push window: winName '%s'", entry.name().text());
        return;
    }
    m_stack.push_back(entry);
    logFormat("Push window: winName '%s'", entry.name().text());
}

// Takes off whatever is on top without asking which window closed, so pushes and pops must pair
// up. An empty stack is tolerated.
void AiTestEngineFrame::popWindow() {
    if (!m_stack.empty())
        m_stack.pop_back();
    if (m_stack.empty())
        logLine("Pop window, stag is empty");
    else
        logFormat("Pop window, next on stag: '%s'", m_stack.back().name().text());
}

// The pointer refers into m_stack and must not be kept across a push or pop.
const RTEWinInfo* AiTestEngineFrame::top() const {
    return m_stack.empty() ? nullptr : &m_stack.back();
}

std::vector<const RTEWinInfo*> AiTestEngineFrame::stackEntries() const {
    std::vector<const RTEWinInfo*> entries;
    // Lists the top first: pushes of A, B and C come out as C, B, A. These pointers refer into
    // m_stack too.
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
        entries.push_back(&*it);
    return entries;
}
