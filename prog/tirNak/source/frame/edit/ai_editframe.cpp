/*
 * Ties an MDI child frame to a tree node and carries the editor's state between them. The node
 * points to the frame and the frame to the node, so both links have to be undone together when the
 * frame closes. Accepting stores the window geometry, then the editor's data, then clears the
 * changed mark. Once detached, the frame leaves item and window state alone.
 */
#include "ai_editframe.h"

#include "ai_projitemdata.h"
#include "ai_xmldom.h"
#include "tirnak_project.h"

const int kEditAcceptedEventId = 6041;

wxBEGIN_EVENT_TABLE(AiEditFrame, wxMDIChildFrame) EVT_CLOSE(AiEditFrame::OnClose)
    EVT_TOOL(wxID_ANY, AiEditFrame::OnTool) wxEND_EVENT_TABLE()

        AiEditFrame::AiEditFrame(wxMDIParentFrame* parent, AiProjItemData* node, const wxString& title)
    : wxMDIChildFrame(parent, wxID_ANY, node ? title : wxString("AiEdit")), m_node(node),
      m_titleText(node ? title : wxString("AiEdit")), m_changed(false), m_detached(false) {
    if (m_node)
        m_node->m_frame = this;
}

AiEditFrame::~AiEditFrame() {
    if (m_node && m_node->m_frame == this)
        m_node->m_frame = nullptr;
}

TirNakProject* AiEditFrame::getProject() const {
    return m_node && !m_detached ? m_node->getProject() : nullptr;
}

ProjectFrame* AiEditFrame::getProjectFrame() const {
    TirNakProject* project = getProject();
    return project ? project->m_projectFrame : nullptr;
}

bool AiEditFrame::acceptIfChanged() {
    if (m_detached || !m_node)
        return false;
    // Comes before the check of the changed mark, so the geometry is kept even when there is
    // nothing to accept.
    storeWindowState(true);
    if (!m_changed)
        return false;
    storeToItem();
    setChanged(false);
    return true;
}

void AiEditFrame::storeWindowState(bool open) {
    if (m_detached || !m_node || !m_node->m_apperance)
        return;
    Apperance* state = m_node->m_apperance;
    const wxSize size = GetSize();
    const wxPoint pos = GetPosition();
    state->m_sizeX = size.x;
    state->m_sizeY = size.y;
    state->m_posX = pos.x;
    state->m_posY = pos.y;
    state->m_isIcon = IsIconized() ? 1 : 0;
    state->m_isShown = open ? 1 : 0;
}

void AiEditFrame::restoreWindowState() {
    if (!m_detached && m_node && m_node->m_apperance) {
        const Apperance* state = m_node->m_apperance;
        // A size of zero or less means that no geometry has been stored, and the frame keeps its
        // default size and position.
        if (state->m_sizeX > 0 && state->m_sizeY > 0)
            SetSize(state->m_posX, state->m_posY, state->m_sizeX, state->m_sizeY, wxSIZE_USE_EXISTING);
        if (state->m_isIcon)
            Iconize(true);
    }
    Show(true);
}

void AiEditFrame::reloadFromItem() {
    setChanged(false);
}

void AiEditFrame::setChanged(bool changed) {
    // Avoids setting the same title again when the mark does not change.
    if (m_changed == changed)
        return;
    m_changed = changed;
    setTitleText(m_titleText);
}

void AiEditFrame::setTitleText(const wxString& text) {
    m_titleText = text;
    // m_titleText keeps the plain title, so the mark is never added twice: "Axis" becomes " *
    // Axis" and then "Axis" again.
    SetTitle(m_changed ? " * " + text : text);
}

void AiEditFrame::detachFromNode() {
    m_detached = true;
}

void AiEditFrame::appendUndoOfItem(const char* info) {
    ProjectFrame* frame = getProjectFrame();
    TirNakProject* project = getProject();
    // A project is returned only with a node present, so m_node can be used below without a check
    // of its own.
    if (!frame || !project || !frame->isUndoActive())
        return;
    AIXmlDomTag record;
    AIXmlDomTag* change = record.addChildTag("ChangeTag", nullptr);
    change->addAttribute("Type", "AlteredItems");
    if (m_node->m_item)
        m_node->m_item->saveToXml(change->addChildTag(tnItemTypeTag(m_node->m_item->m_itemType), nullptr));
    else if (m_node->isType() == AiProjDataType_Root)
        project->m_projSetting.saveToXml(change->addChildTag("ProjSettings", nullptr));
    frame->appendUndoStep(change, info);
}

void AiEditFrame::notifyAccepted() {
    wxCommandEvent event(wxEVT_NULL, kEditAcceptedEventId);
    event.SetEventObject(this);
    // Where the platform's child frames are top-level windows the event stops at the frame: hand it on.
    if (!ProcessWindowEvent(event) && GetMDIParent())
        GetMDIParent()->ProcessWindowEvent(event);
}

void AiEditFrame::OnClose(wxCloseEvent& event) {
    if (!m_detached && m_node) {
        // Must run while m_node is still set, since storeWindowState does nothing without it. The
        // false records the frame as closed.
        storeWindowState(false);
        m_node->m_frame = nullptr;
        m_node = nullptr;
    }
    Destroy();
}

void AiEditFrame::OnTool(wxCommandEvent& event) {
    // Skip passes an unhandled command on to the next handler.
    if (!onToolCommand(event.GetId()))
        event.Skip();
}
