#include "ai_glmaindialog.h"

#include "ai_diaparent.h"
#include "ai_glviewbasedialog.h"
#include "ai_layouthelpers.h"
#include "ai_projseldata.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "cy_diadata.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// One Line2D item of the default diagram.
struct DefaultLine {
    const char* name;
    const char* base;  // "Name1"
    int hintEnd;       // -1 the centre hint, 0 the centre hint at start
    int valX;          // 9 "StaJntI", 8 "StaSegI"
    int labelText;     // 2 the segment name
    double exaggerate; // "Exergate"
    float colour[3];
};

const DefaultLine kDefaultLines[] = {
    {"CastingCurve precamber", "Casting curve, without precamber", -1, 9, 0, 1.0, {0.2f, 0.8f, 0.2f}},
    {"AsCast precamber", "As cast, without precamber", -1, 9, 0, 1.0, {0.9f, 0.2f, 0.2f}},
    {"SegName", "As cast, without precamber", 0, 8, 2, 0.0, {0.0f, 0.0f, 0.0f}},
};

enum Line2DValue { kName1 = 0, kName2 = 1, kNameCp = 2, kFilter = 3, kValX = 1, kValY = 2, kLabelTxt = 4 };

} // namespace

AIString aiDefaultDiagramName(const AIString& typed, const AIString& filter, const AIStringList& taken) {
    AIString name = typed;
    if (name.isBlank()) {
        name = kAiDefaultDiagramName;
        if (!filter.isBlank()) {
            name.append(" ");
            name.append(filter.text());
        }
    }
    AiNameSet set;
    for (const AIStringListItem* item = taken.first(); item; item = item->next)
        set.insertItem(item->text, 0);
    return aiUniqueName(name, set, " (%d)");
}

// ---- the "Default" dialog ---------------------------------------------------------------------------------------

DefDiagramDialog::DefDiagramDialog(wxWindow* parent, AiSizePos* place, const AIStringList& filterNames)
    : AiModalSizePosDialog(parent, _("Add Default Diagram"), place, AI_DIALOG_OK | AI_DIALOG_CANCEL) {
    for (const AIStringListItem* item = filterNames.first(); item; item = item->next)
        filters.append(item->text, -1);
    filters.append("", -1);
}

void DefDiagramDialog::createControls(wxSizer* mainSizer) {
    auto addRow = [&](const wxString& label, wxWindow* field) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxSize(aiScale(80), -1)), 0,
                 wxALIGN_CENTER_VERTICAL);
        row->Add(field, 1, wxEXPAND);
        mainSizer->Add(row, 0, wxEXPAND | wxALL, 3);
    };
    int count = 0;
    wxString* items = toWxStringArray(&filters, &count, -1);
    addRow(_("Filter"), new AiComboBoxCtrl(this, this, count, items, "filter", &filter, aiScale(150)));
    delete[] items;
    addRow(_("Dia-Name"), new AiLabelCtrl(this, this, "diaName", &diaName, true, aiScale(150)));
    mainSizer->AddStretchSpacer(100);
}

// ---- the manager ------------------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(AiGlMainDialog, wxMDIChildFrame)
    EVT_CLOSE(AiGlMainDialog::onClose)
    EVT_BUTTON(wxID_ANY, AiGlMainDialog::onButton)
wxEND_EVENT_TABLE()
    // clang-format on

    AiGlMainDialog::AiGlMainDialog(AiDiaParent* frame, AiDiagramStore* store)
    : wxMDIChildFrame(frame, wxID_ANY, _("Diagrams manager"), wxDefaultPosition, wxDefaultSize,
                      wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT,
                      "AiDiagrams"),
      m_store(store) {
    SetIcon(wxArtProvider::GetIcon(wxART_EXECUTABLE_FILE, wxART_FRAME_ICON, wxSize(16, 16)));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    for (AiGlListInterfaceBase* owner :
         {static_cast<AiGlListInterfaceBase*>(&m_diagrams), static_cast<AiGlListInterfaceBase*>(&m_filters)}) {
        owner->manager = this;
        owner->frame = frame;
        owner->store = store;
    }
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    const int lineHeight = aiScale(20);
    addLabelledLine(this, sizer, _("Diagramms"), aiScale(10), lineHeight);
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
    wxButton* button =
        new wxButton(this, kAiGlMainDefaultButton, _("Default"), wxDefaultPosition, aiScaledRowSize(-1, -2));
    button->SetToolTip(_("Build default diagram"));
    sizer->Add(button, 0, wxEXPAND);
    SetSizer(sizer);
    SetSize(aiScaledSize(300, 300));
    refreshLists();
}

void AiGlMainDialog::storeManagerGeometry() {
    aiStoreManagerGeometry(this, m_shownByUser, m_store->managerAppearance());
}

void AiGlMainDialog::restoreManagerGeometry() {
    aiRestoreManagerGeometry(this, m_store->managerAppearance());
    refreshLists();
}

bool AiGlMainDialog::Show(bool show) {
    m_shownByUser = show;
    return wxMDIChildFrame::Show(show);
}

void AiGlMainDialog::refreshLists() {
    m_diagrams.listBox->refresh();
    m_filters.listBox->refresh();
}

bool AiGlMainDialog::addDefaultDiagram() {
    AIStringList filterNames;
    aiFilterNames(*m_store, filterNames);
    DefDiagramDialog dialog(this, &m_defaultPlace, filterNames);
    if (runAiModalDialog(dialog) != wxID_OK)
        return false;
    AIStringList taken;
    aiDiagramNames(*m_store, taken);
    const AIString name = aiDefaultDiagramName(dialog.diaName, dialog.filter, taken);

    AiGlDiagramDef* def = m_store->addDiagram();
    def->name = name;
    def->view2D.nameX = "Segments along Station";
    def->view2D.nameY = "Offset Z [m]";
    for (const DefaultLine& line : kDefaultLines) {
        AiSelDataItem* item = def->selData.appendNewItem(line.name, 1, LVSelData_Line2D);
        if (!item)
            continue;
        item->privText[kName1] = line.base;
        item->privText[kName2] = "Casting curve";
        cyTopoHintPointName(item->privText[kNameCp], 0, line.hintEnd);
        item->privText[kFilter] = dialog.filter;
        item->privInt[kValX] = line.valX;
        item->privInt[kValY] = 3; // "z"
        item->privInt[kLabelTxt] = line.labelText;
        item->privDouble[0] = line.exaggerate;
        for (int c = 0; c < 3; ++c)
            item->colour[c] = line.colour[c];
    }
    static_cast<AiDiaParent*>(m_diagrams.frame)->openDiagram(*def, true);
    m_diagrams.listBox->refresh();
    m_store->markModified();
    return true;
}

void AiGlMainDialog::onButton(wxCommandEvent& event) {
    if (event.GetId() == kAiGlMainDefaultButton)
        addDefaultDiagram();
}

void AiGlMainDialog::onClose(wxCloseEvent& event) {
    if (event.CanVeto()) {
        event.Veto();
        Hide();
        return;
    }
    event.Skip();
}
