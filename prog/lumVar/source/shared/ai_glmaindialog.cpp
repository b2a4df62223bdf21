/*
 * Lays out the manager window with a list of diagrams, a list of filters and the program's button,
 * and connects each list to the object that carries out its commands. Both of those objects get
 * the same store, frame and parent window. The window also remembers whether it was last asked to
 * be shown or hidden, and this is what gets stored with its geometry. A user's close only hides
 * it, so it can be shown again.
 */
#include "shared/ai_glmaindialog.h"

#include "ai_appicon.h"
#include "ai_glviewbasedialog.h"
#include "ai_layouthelpers.h"
#include "shared/ai_diaparent.h"

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>

// ---- the manager ------------------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(AiGlMainDialog, AiMdiChildFrame)
    EVT_CLOSE(AiGlMainDialog::onClose)
    EVT_BUTTON(wxID_ANY, AiGlMainDialog::onButton)
wxEND_EVENT_TABLE()
    // clang-format on

    AiGlMainDialog::AiGlMainDialog(AiDiaParent* frame, AiDiagramStore* store)
    : AiMdiChildFrame(frame, wxID_ANY, _("Diagrams manager"), wxDefaultPosition, wxDefaultSize,
                      wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT,
                      "AiDiagrams"),
      m_store(store) {
    aiSetAppIcon(this);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    // Set before the list boxes are filled, because reading the names goes through the store
    // pointer. The casts give the two different types one common base for the loop.
    for (AiGlListInterfaceBase* owner :
         {static_cast<AiGlListInterfaceBase*>(&m_diagrams), static_cast<AiGlListInterfaceBase*>(&m_filters)}) {
        owner->manager = this;
        owner->frame = frame;
        owner->store = store;
    }
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    const int lineHeight = aiScale(20);
    AiDiaParentProgram& program = frame->program();
    // Made before the lists, so Tab reaches it first even where the sizer puts it at the bottom.
    wxButton* button = new wxButton(this, kAiGlMainDefaultButton, program.managerButtonLabel(), wxDefaultPosition,
                                    aiScaledRowSize(-1, -2));
    button->SetToolTip(program.managerButtonTip());
    addLabelledLine(this, sizer, _("Diagramms"), aiScale(10), lineHeight);
    if (program.managerButtonOnTop()) {
        // In a row of its own the button keeps its width; added straight to the vertical sizer
        // with wxEXPAND, as below, it is stretched.
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(button, 0, wxALL, aiScale(2));
        sizer->Add(row, 0);
    }
    m_diagrams.listBox = new AiItemsListBox(this, &m_diagrams, aiScaledSize(200, 100));
    sizer->Add(m_diagrams.listBox, 100, wxEXPAND);
    addLabelledLine(this, sizer, _("Filters"), aiScale(10), lineHeight);
    m_filters.listBox = new AiItemsListBox(this, &m_filters, aiScaledSize(200, 100));
    sizer->Add(m_filters.listBox, 100, wxEXPAND);
    for (AiItemsListBox* box : {m_diagrams.listBox, m_filters.listBox}) {
        box->canRename = true;
        box->canEdit = true;
        box->canReplace = false;
        box->canInsert = false;
        box->canPushUpDown = false;
    }
    if (!program.managerButtonOnTop())
        sizer->Add(button, 0, wxEXPAND);
    SetSizer(sizer);
    SetSize(aiScaledSize(300, 300));
    // Needs both list boxes and the store pointers, so it comes last.
    refreshLists();
}

// Passes the remembered state and not IsShown, which can differ when the toolkit hides the page.
void AiGlMainDialog::storeManagerGeometry() {
    aiStoreManagerGeometry(this, m_shownByUser, m_store->managerAppearance());
}

// The lists are read again as well, since the store may hold other names by now.
void AiGlMainDialog::restoreManagerGeometry() {
    aiRestoreManagerGeometry(this, m_store->managerAppearance());
    refreshLists();
}

// Hide goes through here too, so closing the window also records it as hidden.
bool AiGlMainDialog::Show(bool show) {
    m_shownByUser = show;
    return AiMdiChildFrame::Show(show);
}

void AiGlMainDialog::refreshLists() {
    m_diagrams.listBox->refresh();
    m_filters.listBox->refresh();
}

bool AiGlMainDialog::addDefaultDiagram() {
    return frame()->program().managerButton(*this);
}

void AiGlMainDialog::onButton(wxCommandEvent& event) {
    if (event.GetId() == kAiGlMainDefaultButton)
        addDefaultDiagram();
}

// A forced close is passed on to the default handling, which destroys the window.
void AiGlMainDialog::onClose(wxCloseEvent& event) {
    if (event.CanVeto()) {
        event.Veto();
        Hide();
        return;
    }
    event.Skip();
}
