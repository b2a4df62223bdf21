/*
 * Wraps the editor of a project node in an MDI child frame with Accept, Reset, comment and report
 * controls. Changes in the controls arrive at setChanged, which drives the two buttons and the
 * mark in the title. Accept first lets the fields and the editor object, then records an undo step
 * from the still unaltered item, and only then writes comment, report flag and editor data. Frame
 * and node point at each other; detachFromNode marks the link as cut, for frames that outlive
 * their node. Closing asks about unsaved changes and can be stopped by the user or by a refused
 * accept.
 */
#include "edit/ai_editframe.h"

#include "ai_appicon.h"
#include "ai_diatab.h"
#include "ai_displayfit.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_panekeys.h"
#include "ai_prompt.h"
#include "ai_textdialog.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "ai_xmldom.h"
#include "ai_xmledit.h"
#include "edit/ai_editwindow.h"
#include "edit/ai_formulawidget.h"
#include "edit/ai_notebookpages.h"
#include "edit/ai_projitemdata.h"
#include "model/tirnak_project.h"

#include <wx/button.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <memory>

// clang-format off
wxBEGIN_EVENT_TABLE(AiEditFrame, wxMDIChildFrame)
    EVT_MENU(wxID_ANY, AiEditFrame::OnTool)
    EVT_BUTTON(wxID_ANY, AiEditFrame::OnButton)
    EVT_CLOSE(AiEditFrame::OnClose)
    EVT_SET_FOCUS(AiEditFrame::OnSetFocus)
    EVT_CHILD_FOCUS(AiEditFrame::OnChildFocus)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace {

    // Used both to create the controls and to refresh them through updateCtrls, so the two uses
    // cannot drift apart.
    const char* const kCommentLineName = "CommentLine_Name";
    const char* const kReportActiveName = "ReportActive";

    wxButton* addButton(wxWindow * parent, wxSizer * row, int id, const wxString& label, int width,
                        const wxString& tip) {
        wxButton* button =
            new wxButton(parent, id, label, wxDefaultPosition, aiScaledRowSize(width, -2), wxBU_EXACTFIT);
        button->SetToolTip(tip);
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL);
        return button;
    }

    // "C" edits the comment in place through the prompt seam, so tests answer it like any other prompt.
    bool editComment(wxWindow * parent, AIString * comment) {
        const wxString caption = "Comment on Item";
        if (AiPromptScript* script = AiPromptScript::active()) {
            const AiPromptAnswer* answer = script->take(AiPrompt_TextEdit, "Comment on Item", "");
            // A script without an answer for this prompt counts as Cancel, and the comment stays
            // untouched.
            if (!answer || answer->result != wxID_OK)
                return false;
            *comment = answer->text;
            return true;
        }
        AiTextEditDialog dialog(parent, caption, comment, 0);
        dialog.CentreOnParent(wxBOTH);
        return dialog.ShowModal() == wxID_OK;
    }

} // namespace

// Without a node there are no controls at all: editor and button pointers stay null, which is why
// the methods below test them.
AiEditFrame::AiEditFrame(wxMDIParentFrame* parent, AiProjItemData* node, const wxString& title)
    : wxMDIChildFrame(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                      wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "AiEdit") {
    init(node, title);
    if (m_node)
        createControls();
}

// Binds the node but creates neither controls nor editor.
AiEditFrame::AiEditFrame(wxMDIParentFrame* parent, AiProjItemData* node, const wxString& title, AiEditFrameBare)
    : wxMDIChildFrame(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                      wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "AiEdit") {
    init(node, title);
}

void AiEditFrame::init(AiProjItemData* node, const wxString& title) {
    m_node = node;
    m_editor = nullptr;
    m_state = nullptr;
    m_titleText = title;
    // Starts as true so that setChanged(false) below sees a difference and sets the title instead
    // of returning early.
    m_changed = true;
    m_bound = true;
    m_acceptButton = nullptr;
    m_resetButton = nullptr;
    m_reportActive = 0;
    applyAiFont(this);
    setChanged(false);
    aiSetAppIcon(this);
    if (m_node) {
        // The node hands out its open frame through this pointer. Closing and destruction clear it
        // only while it still points here, so a newer frame of the same node is not cut off.
        m_node->m_frame = this;
        m_state = m_node->m_apperance;
    }
}

// The frame itself takes no keys: the focus it gets (opened, activated, a pane key) goes on to the control that last
// had it, else to the editor's first control, where the item's values are.
void AiEditFrame::OnSetFocus(wxFocusEvent& event) {
    if (!focusControl())
        event.Skip();
}

// Tries the control that last had the keys, then the editor's first control, then the first in the
// frame. False when there is none, and the focus is left alone.
bool AiEditFrame::focusControl() {
    wxWindow* target = m_keys.lastFocusIn(this);
    if (!target)
        target = aiFirstFocusable(m_editor);
    if (!target)
        target = aiFirstFocusable(this);
    // Focusing the frame itself would only lead back to OnSetFocus.
    if (!target || target == this)
        return false;
    target->SetFocus();
    return true;
}

// Gives the keys at once and checks again on idle, since the focus may still move before the frame
// is on screen.
void AiEditFrame::takeKeysWhenShown() {
    if (!focusControl())
        SetFocus();
    Bind(wxEVT_IDLE, &AiEditFrame::OnIdleUntilShown, this);
}

void AiEditFrame::OnIdleUntilShown(wxIdleEvent& event) {
    event.Skip();
    if (!IsShownOnScreen())
        return;
    // One-shot: taken off at the first idle event with the frame on screen, so later focus changes
    // by the user are not overruled.
    Unbind(wxEVT_IDLE, &AiEditFrame::OnIdleUntilShown, this);
    // Where the main frame's rule put the keys meanwhile (the tree), or on a window that only holds controls (a
    // notebook's page takes them as it is added), they come to a control of the new frame.
    if (!aiFocusOnAControlIn(this))
        focusControl();
}

void AiEditFrame::OnChildFocus(wxChildFocusEvent& event) {
    // Only a control counts: a page or panel that took the keys shows no focus and passes none on.
    wxWindow* focus = FindFocus();
    if (aiIsInside(focus, this))
        m_keys.remember(focus);
    event.Skip();
}

AiEditFrame::~AiEditFrame() {
    // A detached frame outlives its node (the tree deletes the node right after closing the frame).
    if (m_bound && m_node && m_node->m_frame == this)
        m_node->m_frame = nullptr;
}

// Needs a node: the report row and the editor both depend on it.
void AiEditFrame::createControls() {
    SetMinSize(aiScaledSize(100, 100));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);

    wxBoxSizer* first = new wxBoxSizer(wxHORIZONTAL);
    m_acceptButton = addButton(this, first, AiEditFrame_Accept, "&Accept", 60, "Accept data within dialog");
    m_resetButton = addButton(this, first, AiEditFrame_Reset, "&Reset", 60, "Reset to previous accepted data");
    first->AddSpacer(aiScale(5));
    addButton(this, first, AiEditFrame_Arrange, "A", 20, "Maximize frame in empty space");
    addButton(this, first, AiEditFrame_Comment, "C", 20, "Manage comment for this data item");
    AiLabelCtrl* line = new AiLabelCtrl(this, this, kCommentLineName, &m_commentLastLine, false, -2);
    line->SetToolTip("Last line of comment");
    first->Add(line, 1, wxALIGN_CENTER_VERTICAL);
    main->Add(first, 0, wxEXPAND);
    // Disabled by hand, because the setChanged(false) of init ran before the buttons existed and a
    // repeated call would return early.
    m_acceptButton->Enable(false);
    m_resetButton->Enable(false);

    addLabelledLine(this, main, wxEmptyString, 0, 2);

    // The root node has no report flag; storing and loading leave it out in the same way.
    if (m_node->isType() != AiProjDataType_Root) {
        wxBoxSizer* report = new wxBoxSizer(wxHORIZONTAL);
        report->Add(createAiBottomLabel(this, "Report"), 0, wxEXPAND);
        addButton(this, report, AiEditFrame_Preview, "&Preview", 50, "Show tabular report for this item");
        AiXmlCheckEdit* active = new AiXmlCheckEdit(this, this, "Active", kReportActiveName, &m_reportActive, -2);
        active->ctrl()->SetToolTip("Activate this item for report");
        report->Add(active, 0, wxEXPAND);
        main->Add(report, 0, wxEXPAND);
        main->AddSpacer(5);
    }

    // The main frame's page area may be smaller than the editor: the editor scrolls there rather than squeeze its
    // controls below the least size they draw in.
    wxScrolledWindow* scroller =
        new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL);
    scroller->SetScrollRate(aiScale(10), aiScale(10));
    aiShowScrollBars(scroller);
    // The editor is a child of the scroller, not of the frame, so the frame is passed separately.
    m_editor = aiCreateEditWindow(this, scroller, m_node);
    wxBoxSizer* editorRow = new wxBoxSizer(wxHORIZONTAL);
    editorRow->Add(m_editor, 1, wxEXPAND);
    scroller->SetSizer(editorRow);
    main->Add(scroller, 1, wxEXPAND);

    // Comes after all controls are built, since it refreshes the comment line and the report check
    // by name.
    loadCommentAndReport();
    SetSizer(main);
    // Fitted before the scroller's least size is lowered; the other way round the frame would be
    // fitted to that small size and not to the editor.
    main->SetSizeHints(this);
    // The frame opens at the editor's whole size; smaller, the editor scrolls.
    scroller->SetMinSize(aiScaledSize(100, 50));
    keepOriginInView(scroller);
    aiFitNotebookPages(this);
}

void AiEditFrame::keepOriginInView(wxScrolledWindow* scroller) {
    // GTK gives a new frame its size in steps: the keys given to a control while the view was still narrow scrolled
    // it away from the editor's left edge, its labels cut. Once the view has a size, it shows the editor's origin
    // again where the control with the keys shows whole there; a view the user scrolled keeps its place.
    auto userScrolled = std::make_shared<bool>(false);
    // The flag outlives this function and is shared by all the handlers, hence the shared pointer
    // copied into each lambda.
    for (wxEventType type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
          wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        scroller->Bind(wxEventTypeTag<wxScrollWinEvent>(type), [userScrolled](wxScrollWinEvent& event) {
            *userScrolled = true;
            // Passed on so that the scroller still does its own scrolling.
            event.Skip();
        });
    scroller->Bind(wxEVT_SIZE, [scroller, userScrolled](wxSizeEvent& event) {
        event.Skip();
        // Deferred until the size event is through, so the view start and client size read below
        // belong to the finished layout.
        scroller->CallAfter([scroller, userScrolled] {
            int x = 0, y = 0;
            scroller->GetViewStart(&x, &y);
            if (*userScrolled || (x == 0 && y == 0))
                return;
            const wxWindow* focus = wxWindow::FindFocus();
            if (focus && focus != scroller && aiIsInside(focus, scroller)) {
                // Where the control would be with the view at the origin.
                const wxPoint at =
                    scroller->CalcUnscrolledPosition(scroller->ScreenToClient(focus->GetScreenPosition()));
                // Example: in a client area 300 wide, a control at x 250 and 80 wide would end at
                // 330 from the origin. It would be cut there, so the view stays where it is.
                if (!wxRect(scroller->GetClientSize()).Contains(wxRect(at, focus->GetSize())))
                    return;
            }
            scroller->Scroll(0, 0);
        });
    });
}

TirNakProject* AiEditFrame::getProject() const {
    return m_node ? m_node->getProject() : nullptr;
}

ProjectFrame* AiEditFrame::getProjectFrame() const {
    TirNakProject* project = getProject();
    return project ? project->m_projectFrame : nullptr;
}

// Does nothing when the state stays the same, so a run of edits sets the title and buttons only
// once.
void AiEditFrame::setChanged(bool changed) {
    if (m_changed == changed)
        return;
    m_changed = changed;
    if (m_acceptButton)
        m_acceptButton->Enable(changed);
    if (m_resetButton)
        m_resetButton->Enable(changed);
    // The mark is added on display only; m_titleText never contains it, so repeated changes cannot
    // pile marks up.
    SetTitle(m_changed ? " * " + m_titleText : m_titleText);
}

void AiEditFrame::setTitleText(const wxString& text) {
    m_titleText = text;
    SetTitle(m_changed ? " * " + m_titleText : m_titleText);
}

void AiEditFrame::setTitleText(const char* text) {
    if (text)
        setTitleText(toWxString(text));
}

// To be called before the node is deleted while the frame lives on. m_node keeps its old value, so
// m_bound is what tells whether it may still be used; the destructor and acceptIfChanged test it
// first.
void AiEditFrame::detachFromNode() {
    m_bound = false;
}

// The name does not matter: a change in any control reported here makes the frame changed, the
// report check included.
void AiEditFrame::paramChanged(const char* name) {
    setChanged(true);
}

void AiEditFrame::clearResults() {
    if (m_editor)
        m_editor->clearResults();
}

void AiEditFrame::forwardCommand(wxCommandEvent& event) {
    if (m_editor)
        m_editor->onCommand(event);
}

void AiEditFrame::storeToItem() {
    if (m_editor)
        m_editor->storeData();
}

// Saves the item as it is at the moment of the call, so it has to run before the store; afterwards
// the step would hold the new data. For the root node the project settings are saved in place of
// an item. Does nothing while undo is inactive.
void AiEditFrame::appendUndoOfItem(const char* info) {
    ProjectFrame* frame = getProjectFrame();
    TirNakProject* project = getProject();
    if (!frame || !project || !frame->isUndoActive())
        return;
    const bool root = m_node->isType() == AiProjDataType_Root;
    if (!root && !m_node->m_item)
        return;
    AIXmlDomTag holder;
    AIXmlDomTag* change = holder.addChildTag("ChangeTag", nullptr);
    change->addAttribute("Type", "AlteredItems");
    if (root)
        project->m_projSetting.saveToXml(change->addChildTag("ProjSettings", nullptr));
    else
        m_node->m_item->saveToXml(change->addChildTag(tnItemTypeTag(m_node->m_item->m_itemType), nullptr));
    frame->appendUndoStep(change, info);
}

void AiEditFrame::storeCommentAndReport() {
    if (!m_node)
        return;
    if (m_node->isType() == AiProjDataType_Root) {
        if (TirNakProject* project = getProject())
            project->m_projComment = m_comment;
    } else if (m_node->m_item) {
        m_node->m_item->m_comment = m_comment;
        m_node->m_item->m_reportActive = m_reportActive;
    }
}

void AiEditFrame::loadCommentAndReport() {
    if (!m_node)
        return;
    if (m_node->isType() == AiProjDataType_Root) {
        if (TirNakProject* project = getProject())
            m_comment = project->m_projComment;
    } else if (m_node->m_item) {
        m_comment = m_node->m_item->m_comment;
    }
    setCommentLine();
    if (m_node->isType() != AiProjDataType_Root && m_node->m_item) {
        m_reportActive = m_node->m_item->m_reportActive;
        updateCtrls(kReportActiveName);
    }
}

void AiEditFrame::setCommentLine() {
    // Trims a copy, so m_comment keeps its exact text. "Checked\nLoad changed" shows "Load
    // changed"; a comment without a line break is shown whole.
    AIString text = m_comment;
    text.trim();
    const char* all = text.text();
    const char* last = strrchr(all, '\n');
    AIString line(last ? last + 1 : all);
    line.trim();
    m_commentLastLine = line;
    updateCtrls(kCommentLineName);
}

// Tells the main frame that data was stored, so callers send it only after a successful accept.
// The parent gets the event only if nothing handled it at the frame.
void AiEditFrame::notifyAccepted() {
    wxCommandEvent event(wxEVT_NULL, kEditAcceptedEventId);
    event.SetEventObject(this);
    // Where the platform's child frames are top-level windows the event stops at the frame: hand it on.
    if (!ProcessWindowEvent(event) && GetMDIParent())
        GetMDIParent()->ProcessWindowEvent(event);
}

bool AiEditFrame::editorAgrees() const {
    // A number field holding a text that is no number, or a text with a letter 8-bit text cannot hold, names itself
    // before anything is stored.
    if (!aiNumberFieldsAccepted(const_cast<AiEditFrame*>(this)) ||
        !aiTypedTextsAccepted(const_cast<AiEditFrame*>(this)))
        return false;
    // Asked last, and only when all fields hold valid input, so the editor never judges half-typed
    // values. A frame without an editor agrees.
    return !m_editor || m_editor->checkStore();
}

// False means that nothing was written: the checks come before the undo step, so a refusal leaves
// no empty step behind and the frame stays changed.
bool AiEditFrame::acceptItem(const char* info) {
    // Takes the focus from the field being typed in, so a field that hands over its text on losing
    // focus has done so before the checks.
    SetFocus();
    if (!editorAgrees())
        return false;
    appendUndoOfItem(info);
    storeCommentAndReport();
    storeToItem();
    setChanged(false);
    return true;
}

// Accepts even when nothing was changed and, unlike the Accept button, also marks the node as
// edited.
bool AiEditFrame::acceptChangesConduct() {
    if (!acceptItem("triggered by acceptChangesConduct"))
        return false;
    if (m_node)
        m_node->markEdited();
    notifyAccepted();
    return true;
}

// Accepts quietly: no undo step and no notification. False covers a detached frame, no changes and
// a refusal alike, so the caller cannot tell these apart by the result.
bool AiEditFrame::acceptIfChanged() {
    if (!m_bound)
        return false;
    // Recorded even when there is nothing to accept; only a detached frame leaves it out.
    storeWindowState(true);
    if (!m_changed || !editorAgrees())
        return false;
    storeCommentAndReport();
    storeToItem();
    setChanged(false);
    return true;
}

void AiEditFrame::reloadFromItem() {
    loadCommentAndReport();
    if (m_editor)
        m_editor->loadData();
}

void AiEditFrame::storeWindowState(bool open) {
    if (!m_state)
        return;
    // An iconized window does not report its normal size and position, so it is restored for the
    // measurement and iconized again afterwards.
    const bool iconized = IsIconized();
    if (iconized)
        Iconize(false);
    const wxSize size = GetSize();
    const wxPoint pos = GetPosition();
    if (iconized)
        Iconize(true);
    m_state->m_sizeX = size.x;
    m_state->m_sizeY = size.y;
    m_state->m_posX = pos.x;
    m_state->m_posY = pos.y;
    m_state->m_isIcon = iconized ? 1 : 0;
    m_state->m_isShown = open ? 1 : 0;
}

void AiEditFrame::restoreWindowState() {
    Show(true);
    if (!m_state)
        return;
    // A size of -1 in the record lets the toolkit choose, and a position of -1 leaves the frame
    // where it is.
    SetSize(m_state->m_posX, m_state->m_posY, m_state->m_sizeX, m_state->m_sizeY, wxSIZE_AUTO);
    if (m_state->m_isIcon == 1)
        Iconize(true);
    else
        Restore();
}

// Fills in a size only while both stored ones are negative, so a size kept from earlier wins. It
// changes the record, not the window, and therefore has to run before restoreWindowState. Example:
// 1200 x 900 in a work area of 1024 x 768 is stored as 1024 x 768.
void aiDefaultFrameSize(AiEditFrame* frame, const wxSize& size) {
    Apperance* state = frame ? frame->getStateRecord() : nullptr;
    if (!state || size == wxDefaultSize || state->m_sizeX >= 0 || state->m_sizeY >= 0)
        return;
    // A kind's size larger than the screen would hide the frame's buttons.
    wxWindow* parent = frame->GetParent();
    const wxRect area = aiWorkAreaFor(parent ? parent->GetScreenRect() : wxRect(), parent);
    state->m_sizeX = std::min(size.x, area.width);
    state->m_sizeY = std::min(size.y, area.height);
}

void AiEditFrame::arrangeInFreeSpace() {
    ProjectFrame* frame = getProjectFrame();
    if (!frame)
        return;
    // The frame is named by its title as shown at the moment, change mark included.
    frame->aiFrameFit(toAIString(GetTitle()).text());
}

void AiEditFrame::editComment() {
    const AIString before = m_comment;
    // The leading :: picks the helper at the top of the file; without it the name would mean this
    // method.
    if (!::editComment(this, &m_comment))
        return;
    // OK on an unaltered text does not make the frame changed.
    if (m_comment == before)
        return;
    setCommentLine();
    setChanged(true);
}

void AiEditFrame::showPreview() {
    if (!m_node) {
        showAiMessage(this, "Internal error!", "!m_itemData, inform programmer, please!");
        return;
    }
    // The report is made from the item, not from the fields, so unaccepted input would be missing
    // from it.
    if (m_changed) {
        showAiMessage(this, "Accept data first!", "You must accept data before comitting this action!");
        return;
    }
    TirNakProject* project = getProject();
    AiFormulaWidget::itemReport(this, m_node->m_item, project ? &project->m_projSetting : nullptr, project);
}

void AiEditFrame::OnButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case AiEditFrame_Accept:
            if (acceptItem("triggered by accept item"))
                notifyAccepted();
            break;
        case AiEditFrame_Reset:
            // Moves the focus away before the reload, so a field that writes on losing focus
            // cannot put its old text over the reloaded values.
            SetFocus();
            reloadFromItem();
            // Comes after the reload, to clear any change mark set while the controls were
            // refilled.
            setChanged(false);
            break;
        case AiEditFrame_Arrange:
            arrangeInFreeSpace();
            break;
        case AiEditFrame_Comment:
            editComment();
            break;
        case AiEditFrame_Preview:
            showPreview();
            break;
        default:
            // Button events of the editor's controls travel up to the frame and are handed back to
            // the editor here. An editor button must not use one of the ids above, or it would
            // never arrive.
            forwardCommand(event);
            break;
    }
}

// Commands that are not recognised go on to the next handler.
void AiEditFrame::OnTool(wxCommandEvent& event) {
    if (!onToolCommand(event.GetId()))
        event.Skip();
}

void AiEditFrame::OnClose(wxCloseEvent& event) {
    OnCloseFrame(event);
}

void AiEditFrame::OnCloseFrame(wxCloseEvent& event) {
    SetFocus();
    if (m_bound)
        storeWindowState(false);
    // The question comes only when the close can be stopped. A forced close, or one of a detached
    // frame, drops the changes without asking.
    if (event.CanVeto() && m_changed && m_bound) {
        const int answer =
            askAiSaveClose(this, "Save changes before closing dialog?", "Press 'Cancel' to cancel closing this dialog!",
                           "Data has been changed!\nAccept data before closing this dialog?");
        // wxID_OK (5100) accepts and closes, wxID_CANCEL (5101) keeps the frame open, and any
        // other answer closes without storing.
        if (answer == 5100) {
            // A refused accept stops the close, so the user can correct the input instead of
            // losing it.
            if (!acceptItem("triggered by accept item on close")) {
                event.Veto();
                return;
            }
            notifyAccepted();
        } else if (answer == 5101) {
            event.Veto();
            return;
        }
    }
    // The frame goes: the tree must not hand it out again while it waits for deletion.
    if (m_node && m_node->m_frame == this)
        m_node->m_frame = nullptr;
    // Lets the default handling go on, which destroys the frame.
    event.Skip();
}
