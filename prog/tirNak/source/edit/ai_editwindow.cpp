/*
 * Holds what the item editors have in common, the plain fallback editor, and the function that
 * picks an editor for a node. Controls and grids report edits through virtual handlers that by
 * default all end in markChanged, which sets the frame's changed flag. Derived constructors set
 * m_node themselves, so the base code has to cope with its being null.
 */
#include "edit/ai_editwindow.h"

#include "edit/ai_editaxis.h"
#include "edit/ai_editbridges.h"
#include "edit/ai_editcrosssec.h"
#include "edit/ai_editdatatable.h"
#include "edit/ai_editdrawings.h"
#include "edit/ai_editdrawitem.h"
#include "edit/ai_editframe.h"
#include "edit/ai_editmaterial.h"
#include "edit/ai_editparams.h"
#include "edit/ai_editroot.h"
#include "edit/ai_editsegblock.h"
#include "edit/ai_editseggroup.h"
#include "edit/ai_editsegments.h"
#include "edit/ai_edittendonprop.h"
#include "edit/ai_edittransfer.h"
#include "edit/ai_projitemdata.h"
#include "model/proj_baseitem.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(AiEditWindow, wxWindow)
    EVT_SIZE(AiEditWindow::OnSize)
wxEND_EVENT_TABLE()
    // clang-format on

    AiEditWindow::AiEditWindow(AiEditFrame* frame, wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxPanelNameStr), m_frame(frame),
      m_node(nullptr) {}

// An editor built without a frame keeps no changed state; the call then does nothing.
void AiEditWindow::markChanged() {
    if (m_frame)
        m_frame->setChanged(true);
}

void AiEditWindow::paramChanged(const char*) {
    markChanged();
}

void AiEditWindow::gridChanged(const char*) {
    markChanged();
}

void AiEditWindow::gridRowsChanged(const char*) {
    markChanged();
}

// The layout is done in any case, but a size is recorded only once the node and its item are
// known, since the item type is the key it is kept under. Size events that arrive before a derived
// constructor sets m_node are therefore not recorded.
void AiEditWindow::OnSize(wxSizeEvent& event) {
    Layout();
    if (!m_frame || !m_node || !m_node->m_item)
        return;
    // The last size a frame of a kind was given is where the next new frame of that kind starts.
    const wxSize size = m_frame->GetSize();
    // Both sides must exceed 10 pixels: 640 by 8 is ignored, so a collapsed frame does not become
    // the starting size of the next one.
    if (size.x > 10 && size.y > 10)
        aiSetDefaultFrameSize(m_node->m_item->m_itemType, size);
}

AiXmlTxtCtrl::AiXmlTxtCtrl(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node)
    : AiEditWindow(frame, parent), m_loading(false) {
    m_node = node;
    m_text = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_text, 1, wxEXPAND);
    SetSizer(sizer);
    // The plain window's sizing: the kind's default frame size is left alone.
    Bind(wxEVT_SIZE, &AiXmlTxtCtrl::OnPlainSize, this);
    m_text->Bind(wxEVT_TEXT, &AiXmlTxtCtrl::OnText, this);
    if (m_frame)
        m_frame->setChanged(false);
}

// wxWidgets tries handlers added with Bind before those of the event table. As this one does not
// call Skip, the event ends here and AiEditWindow::OnSize is not reached.
void AiXmlTxtCtrl::OnPlainSize(wxSizeEvent&) {
    Layout();
}

void AiXmlTxtCtrl::loadData() {
    // Clearing a text control sends a text event like typing does. The flag makes OnText ignore
    // it, so that loading does not count as an edit.
    m_loading = true;
    m_text->Clear();
    m_loading = false;
    if (m_frame)
        m_frame->setChanged(false);
}

void AiXmlTxtCtrl::storeData() {
    const wxString text = m_text->GetValue(); // read and dropped: there is nothing to store into
    (void)text;
}

void AiXmlTxtCtrl::OnText(wxCommandEvent&) {
    if (!m_loading)
        markChanged();
}

// Chooses the editor by the node's type number; a null node becomes -1 and so reaches the default.
// A type without a case here gets the plain text window, whose storeData keeps nothing, so a new
// editable type needs its own case. The window is created as a child of parent, which destroys it
// in the usual wxWidgets way.
AiEditWindow* aiCreateEditWindow(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node) {
    switch (node ? node->isType() : -1) {
        case AiProjDataType_Root:
            return new AiEditRoot(frame, parent, node);
        case 2:
            return new AiEditParams(frame, parent, node);
        case 8:
            return new AiEditMaterial(frame, parent, node);
        case 11:
            return new AiEditTendonProp(frame, parent, node);
        case 32:
            return new AiEditDataTable(frame, parent, node);
        case 5:
            return new AiEditAxis(frame, parent, node);
        case 14:
            return new AiEditCrossSec(frame, parent, node);
        case 17:
            return new AiEditSegments(frame, parent, node);
        case 29:
            return new AiEditTransfer(frame, parent, node);
        case 26:
            return new AiEditBridges(frame, parent, node);
        case 23:
            return new AiEditSegGroup(frame, parent, node);
        case 20:
            return new AiEditSegBlock(frame, parent, node);
        case 35:
            return new AiEditDrawItem(frame, parent, node);
        case 38:
            return new AiEditDrawings(frame, parent, node);
        default:
            return new AiXmlTxtCtrl(frame, parent, node);
    }
}
