/*
 * Builds the pane with the view switches, the model canvas and the segment grid, and turns user
 * actions into changes of the model. Changes of switches and visibility go into the model first
 * and are then announced with changed(); in the other direction, refresh() and onModelChanged()
 * fill the grid again from the model. Where a release-test engine is set, button presses and,
 * while it records, ticks in the grid are reported to it, and a table it has set comes back
 * through actionCommitted().
 */
#include "views/hr_generaltab.h"

#include "ai_gtegrid.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_stringlist.h"
#include "ai_xmledit.h"
#include "dialogs/hr_help.h"
#include "dialogs/hr_showcompodialog.h"
#include "views/hr_seggrid.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/wrapsizer.h>

#include <cstring>

const char* const kHRSegGridName = "SegGrid_KeyWord";

namespace {

const char* const kWindowName = "WinGeneral";
// SetPaWin and SetTable items of the release-test engine.
constexpr int kEngineSetPaWin = 5;
constexpr int kEngineSetTable = 3;
// Help topic "GlobView".
constexpr int kHelpGlobView = 5;

// The check boxes in the order they stand, by switch index.
const int kCheckOrder[] = {HRView_ContPo, HRView_GlobPo, HRView_MeanPo, HRView_CPName, HRView_SeName, HRView_CrosSe,
                           HRView_SecCen, HRView_SegSys, HRView_AxisSy, HRView_TopoPo, HRView_Marker, HRView_ShimPo};

// The labels stand by switch index, not in the order of kCheckOrder, and toggle must be from 0 to
// HRView_DifAct - 1. They are translated at use, because a static table would keep the language of
// its first use.
const char* checkLabel(int toggle) {
    static const char* const labels[HRView_DifAct] = {"Control-pts",  "Globl-pts",      "Mean-pts",   "Pts Name",
                                                      "Seg. Name",    "Cross-sections", "Shims",      "Center-lines",
                                                      "Seg. Systems", "Axis Sys.",      "Topo. hint", "Marker"};
    return labels[toggle];
}

// onCommand() uses a button's id as the index into this table, so the ids have to be 0 to 3 in
// this order. The recorded name goes to the engine untranslated, which keeps a recording
// independent of the language.
const struct {
    int id;
    const char* label;
    const char* recorded;
    const char* tip;
} kButtons[4] = {{AiGeneralTab_FitView, "Fit View", "FitView", "Fit view to visualize alle displayed items"},
                 {AiGeneralTab_Component, "Component", "ViewCompo", "Activate view for all segments of one component"},
                 {AiGeneralTab_All, "All", "ViewAllSeg", "Make all segments visible"},
                 // Alt+N is the control area's Next.
                 {AiGeneralTab_None, "Non&e", "HideAllSeg", "Hide all segments"}};

bool isSegGrid(const char* name) {
    return name && std::strcmp(name, kHRSegGridName) == 0;
}

} // namespace

// model must not be null, since the base already reads the engine from it; calls may be null, and
// then the pane logs nothing.
AiGeneralTab::AiGeneralTab(wxWindow* parent, HrvData* model, HRPaneCalls* calls)
    : AiDiaTab(parent), AiTERemoteWindowBase(model->Settings.RelTestEngine), m_model(model), m_calls(calls) {
    SetName(kWindowName);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    addLabelledLine(this, sizer, _("View item"), 10, 1);
    wxScrolledWindow* area =
        new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL);
    area->SetScrollRate(10, 10);
    wxBoxSizer* areaSizer = new wxBoxSizer(wxVERTICAL);
    makeContent(area, areaSizer);
    area->SetSizer(areaSizer);
    area->FitInside();
    sizer->Add(area, 100, wxEXPAND);
    SetSizer(sizer);
    m_model->GeneralPane = this;
    m_model->MainView = m_glView;
}

AiGeneralTab::~AiGeneralTab() {
    // Another pane may have registered in the meantime, and its entry must stay. The model has to
    // outlive the pane for this access.
    if (m_model->GeneralPane == this)
        m_model->GeneralPane = nullptr;
}

void AiGeneralTab::makeContent(wxScrolledWindow* area, wxSizer* sizer) {
    const int border = getAiBorderSize();
    const int edge = aiScale(2);

    // The view switches wrap onto more lines where the pane is narrow: in one line they would make the scrolled
    // area wider than the pane, and the canvas with it.
    wxWrapSizer* checks = new wxWrapSizer(wxHORIZONTAL, 0);
    checks->AddSpacer(5);
    wxButton* help = new wxButton(area, AiGeneralTab_Help, "?", wxDefaultPosition, aiScaledSize(20, 20), wxBU_EXACTFIT);
    help->SetToolTip(_("Show hastRove help chm topic"));
    checks->Add(help, 0, wxALL, edge);
    checks->AddSpacer(5);
    // Each box is bound to its switch in the model by address, so ViewToggles must stay in place
    // as long as the pane lives.
    for (int toggle : kCheckOrder)
        checks->Add(new AiXmlCheckEdit(area, this, wxGetTranslation(checkLabel(toggle)), viewToggleKeyName(toggle),
                                       &m_model->ViewToggles[toggle], -1),
                    0, wxALL, edge);
    for (int toggle = 0; toggle < HRView_DifAct; ++toggle)
        setCtrlToolTip(viewToggleKeyName(toggle), wxGetTranslation(viewToggleToolTip(toggle)));
    sizer->Add(checks, 0, wxEXPAND);

    wxBoxSizer* body = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    wxStaticText* status = new wxStaticText(area, wxID_ANY, wxEmptyString);
    m_glView = new MainGlWidget(area, m_model, status);
    m_glView->setCallLog(m_calls);
    left->Add(m_glView, 10, wxEXPAND);
    left->Add(status, 0, wxEXPAND);
    body->Add(left, 80, wxEXPAND | wxALL, border);

    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    addLabelledLine(area, right, _("View segments"), 10, 1);
    for (int pair = 0; pair < 2; ++pair) {
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        row->AddStretchSpacer();
        for (int k = 0; k < 2; ++k) {
            // Two rows of two: pair 1 and k 0 give index 2, the All button.
            const auto& b = kButtons[pair * 2 + k];
            wxButton* button =
                new wxButton(area, b.id, wxGetTranslation(b.label), wxDefaultPosition, aiScaledRowSize(90, -2));
            button->SetToolTip(wxGetTranslation(b.tip));
            row->Add(button, 0);
        }
        row->AddStretchSpacer();
        right->Add(row, 0, wxEXPAND);
    }
    m_segGrid = new AiSegGrid(area, this, m_model, kHRSegGridName);
    m_segGrid->fill();
    right->Add(m_segGrid, 10, wxEXPAND);
    body->Add(right, 0, wxEXPAND | wxALL, border);
    sizer->Add(body, 10, wxEXPAND);
}

void AiGeneralTab::refresh() {
    if (m_calls)
        m_calls->push_back("AiGeneralTab::refresh");
    updateCtrls(nullptr);
    m_segGrid->fill();
}

void AiGeneralTab::onModelChanged(int what) {
    if (m_calls)
        m_calls->push_back("GeneralIfa::onModelChanged");
    if (what == 0)
        m_segGrid->fill();
}

// m_engine must not be null here, so callers check it first. The window is pushed and named before
// the action itself is reported, which ties the action to this pane.
void AiGeneralTab::pushToEngine() {
    m_engine->pushWindow(this, this, kWindowName);
    m_engine->miscAction(kEngineSetPaWin, kWindowName, "", nullptr);
}

void AiGeneralTab::reportPress(int id, const char* name) {
    if (!m_engine)
        return;
    pushToEngine();
    m_engine->buttonPressed(id, name);
}

bool AiGeneralTab::onCommand(int id) {
    // Reported before the action runs, so the press that opens the component dialog comes ahead of
    // whatever happens in it. The help button has no row in kButtons and is not reported.
    if (id >= AiGeneralTab_FitView && id <= AiGeneralTab_None)
        reportPress(id, kButtons[id].recorded);
    switch (id) {
        case AiGeneralTab_FitView:
            m_glView->fitScene();
            return true;
        case AiGeneralTab_Component:
            showComponents();
            return true;
        case AiGeneralTab_All:
            setAllVisible(1);
            return true;
        case AiGeneralTab_None:
            setAllVisible(0);
            return true;
        case AiGeneralTab_Help:
            openHelpTopic(kHelpGlobView);
            return true;
        default:
            return false;
    }
}

// Works on a copy: the list carries each name with its ShowFlag as tag, the dialog gets the list,
// and only OK writes the tags back. Components are looked up again by name, and a name that is not
// found is skipped.
void AiGeneralTab::showComponents() {
    AIStringList list;
    for (int c = 0; c < m_model->componentCount(); ++c) {
        const AComponent* compo = m_model->componentAt(c);
        list.append(compo->Name, compo->ViewInfo.ShowFlag);
    }
    if (list.count(-1) == 0) {
        showAiMessage(this, _("No component to make visible!"), _("No component available to make visible!"));
        return;
    }
    HrvShowCompoDialog dialog(this, &list, &m_compoPlace);
    if (runAiModalDialogCentred(dialog) != wxID_OK)
        return;
    for (const AIStringListItem* item = list.first(); item; item = item->next) {
        AComponent* compo = m_model->findComponent(item->text.text());
        if (!compo)
            continue;
        for (int i = 0; i < compo->segmentCount(); ++i)
            compo->segment(i)->Visible = item->tag;
        compo->ViewInfo.ShowFlag = item->tag;
    }
    // One call after the loop announces the change once and not for each component.
    m_model->changed(HRChange_Segments);
}

void AiGeneralTab::setAllVisible(int visible) {
    for (int c = 0; c < m_model->componentCount(); ++c) {
        AComponent* compo = m_model->componentAt(c);
        for (int i = 0; i < compo->segmentCount(); ++i)
            compo->segment(i)->Visible = visible;
    }
    m_model->changed(HRChange_Segments);
}

// The boxes are bound to their switches by the pointers given in makeContent(), so the name is not
// needed and only the news is passed on.
void AiGeneralTab::paramChanged(const char*) {
    m_model->changed(HRChange_Shown);
}

void AiGeneralTab::gridChanged(const char* gridName) {
    if (!isSegGrid(gridName))
        return;
    m_segGrid->readVisibility();
    m_model->changed(HRChange_Shown);
}

void AiGeneralTab::gridCheckCellToggled(const char* gridName, int row, int, bool) {
    // The in-cell editor reports as "unnamed": its edit comes back through gridChanged.
    if (!isSegGrid(gridName))
        return;
    m_segGrid->readRowVisibility(row);
    m_model->changed(HRChange_Shown);
    if (!m_engine || !m_engine->isRecording())
        return;
    pushToEngine();
    // The recording holds the whole table and not the single tick, which fits actionCommitted(),
    // where all rows are read back from the grid.
    AiGTETable table;
    readFromGrid(table, m_segGrid, "0 ");
    m_engine->miscAction(kEngineSetTable, kHRSegGridName, "", &table);
}

// Brings the model in line after the engine has set the grid: visibility is read from the rows as
// after a manual edit. Other action types and other grids are ignored.
void AiGeneralTab::actionCommitted(int type, const AIString& name) {
    if (type != kEngineSetTable || !isSegGrid(name.text()))
        return;
    m_segGrid->readVisibility();
    m_model->changed(HRChange_Shown);
}
