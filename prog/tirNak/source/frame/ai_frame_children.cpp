// The main frame's child frames: the ProjectFrame operations over them and their arrangement.
#include "frame/ai_frame.h"

#include "ai_msgdialog.h"
#include "edit/ai_editframe.h"
#include "frame/ai_projtree.h"
#include "frame/tn_framefit.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <wx/laywin.h>

#include <algorithm>

std::vector<AiEditFrame*> AiFrame::editFrames() const {
    std::vector<AiEditFrame*> frames;
    auto collect = [&frames](const wxWindowList& children) {
        for (wxWindow* child : children) {
            AiEditFrame* frame = dynamic_cast<AiEditFrame*>(child);
            if (frame && !frame->IsBeingDeleted() && std::find(frames.begin(), frames.end(), frame) == frames.end())
                frames.push_back(frame);
        }
    };
    // Depending on the platform the children hang below the frame or below its client window.
    collect(GetChildren());
    if (wxMDIClientWindowBase* client = GetClientWindow())
        collect(client->GetChildren());
    return frames;
}

bool AiFrame::isAnyEditChanged() {
    for (AiEditFrame* frame : editFrames()) {
        AiProjItemData* node = frame->getNode();
        if (node && node->isType() == AiProjDataType_Root)
            continue;
        if (frame->isChanged())
            return true;
    }
    return false;
}

void AiFrame::refreshTree() {
    m_tree->closeAndReopenFrames();
}

void AiFrame::reloadAllFrames() {
    m_tree->reloadAllFromItems();
    refreshDiagrams();
}

void AiFrame::clearAllEditResults() {
    for (AiEditFrame* frame : editFrames())
        frame->clearResults();
}

ProjBaseItem* AiFrame::createClone(ProjBaseItem* item, const AIString& name, bool accept) {
    return m_tree->createClone(item, name, accept);
}

// The project tells each change as it is made, often several in one command (a removal marks its successors, then
// removes): the windows follow once, when the command is done. What the windows do while they follow (a diagram
// rebuilding its automatic entries) is no change of its own.
void AiFrame::projectChanged(int changes) {
    if (m_showingChanges)
        return;
    const bool scheduled = m_pendingChanges != 0;
    m_pendingChanges |= changes;
    if (!scheduled && m_pendingChanges != 0)
        CallAfter(&AiFrame::showProjectChanges);
}

void AiFrame::showProjectChanges() {
    const int changes = m_pendingChanges;
    m_pendingChanges = 0;
    if (changes == 0 || IsBeingDeleted())
        return;
    m_showingChanges = true;
    if (changes & (TNProjectChange_Items | TNProjectChange_Content))
        m_tree->renameItems();
    for (AiEditFrame* frame : editFrames())
        frame->projectChanged(changes);
    m_showingChanges = false;
}

void AiFrame::refreshDiagrams() {
    for (AiEditFrame* frame : editFrames())
        frame->rebuildStep();
}

void AiFrame::reloadFramesOfKind(int nodeType) {
    for (AiEditFrame* frame : editFrames()) {
        AiProjItemData* node = frame->getNode();
        if (node && !frame->isDetached() && node->isType() == nodeType)
            frame->reloadFromItem();
    }
}

void AiFrame::aiFrameFit(const char* title) {
    std::vector<AiEditFrame*> frames = editFrames();
    std::vector<TNFitRect> rects;
    for (AiEditFrame* frame : frames) {
        if (frame->IsMaximized())
            frame->Restore();
        if (frame->IsIconized())
            frame->Iconize(false);
        const wxPoint pos = frame->GetPosition();
        const wxSize size = frame->GetSize();
        const bool marked = title && frame->GetTitle() == wxString(title, wxConvISO8859_1);
        rects.push_back(TNFitRect{pos.x, pos.y, pos.x + size.x, pos.y + size.y, marked});
    }
    const wxSize client = GetClientWindow() ? GetClientWindow()->GetClientSize() : GetClientSize();
    const bool some = std::any_of(rects.begin(), rects.end(), [](const TNFitRect& r) { return r.marked; });
    aiLogMessage(0, some ? "aiFrameFitOnlySome clientSize x y %d %d" : "aiFrameFit clientSize x y %d %d", client.x,
                 client.y);
    std::string error;
    std::vector<std::string> warnings;
    tnFitFrames(rects, client.x, client.y, &error, &warnings);
    for (const std::string& warning : warnings)
        aiLogMessage(1, "%s", warning.c_str());
    if (!error.empty()) {
        showAiMessage(this, _("Error occured when fitting frames!"), wxString(error.c_str(), wxConvISO8859_1));
        return;
    }
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i]->SetSize(rects[i].left, rects[i].top, rects[i].right - rects[i].left, rects[i].bottom - rects[i].top);
}

bool AiFrame::closeActiveChild() {
    wxMDIChildFrame* child = GetActiveChild();
    if (!child)
        return false;
    child->Close(false);
    return true;
}

void AiFrame::OnCloseChild(wxCommandEvent&) {
    closeActiveChild();
}

std::vector<wxWindow*> AiFrame::panes() {
    return {m_treePane, GetActiveChild(), m_logPane};
}

// The frame's own keys, seen before the pane keys' hook: Ctrl+W and Ctrl+F4 close the active child; the tree and
// the log are one control each, so Tab there goes on to the next pane as F6 does (in a child frame Tab walks the
// frame's controls); a pane key that lands on a tree without a selection selects its first node.
void AiFrame::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (event.GetModifiers() == wxMOD_CONTROL && (key == 'W' || key == WXK_F4) && closeActiveChild())
        return;
    bool forward = true;
    const wxWindow* focus = FindFocus();
    const bool tabOut = aiIsTabKey(event, &forward) && (aiIsInside(focus, m_treePane) || aiIsInside(focus, m_logPane));
    if ((tabOut || aiIsPaneKey(event, &forward)) && m_paneKeys.focusNext(panes(), forward)) {
        if (FindFocus() == m_tree && !m_tree->GetSelection().IsOk() && m_tree->GetRootItem().IsOk())
            m_tree->SelectItem(m_tree->GetRootItem());
        return;
    }
    event.Skip();
}
