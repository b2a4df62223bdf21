/*
 * Runs a modal editor for the shims at the joints left and right of one build step. createControls
 * fills a working copy of the component and markers, then builds one notebook page per joint and
 * one calculation panel per side, all pointing into that copy. Edits come back through
 * paramChanged and gridChanged, which put a text in m_info; while it is not blank, pre-calculation
 * is refused. update() checks the pages, rebuilds previews and marker stages, then clears the
 * text. Applying writes calculated wedges into the selected page and asks for an update again, and
 * acceptDialog copies the checked result into the caller's component.
 */
#include "shims/hr_actiondialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/gdicmn.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "ai_displayfit.h"
#include "ai_gtegrid.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "dialogs/hr_dialoghelpers.h"
#include "dialogs/hr_help.h"
#include "model/hr_data.h"
#include "model/hr_stepcalc.h"
#include "shims/hr_shimcalc.h"
#include "shims/hr_shimwidget.h"

namespace {

const int kBorder = 3;             // design units
const int kScrollRate = 10;        // pixels
const int kPanelMinSize = 300;     // design units
const int kCsInfoFirstWidth = 500; // design units
const int kSketchBorder = 10;      // design units
const int kSideRowProportion = 10;
const int kNotebookProportion = 50;
const int kCalcProportion = 30;
// The name that binds the header's label to m_info; setInfo refreshes the label through the same
// name.
const char kInfoName[] = "AADInfo_Key";
// Names reported to paramChanged: the first only redraws the sketch, the second demands an Update.
const char kActive[] = "KeyWord_Active";
const char kDataChanged[] = "KeyWord_DataChanged";
const char kAcceptError[] = "HrvActionDialog::acceptActions Error";
const char kUpdateTitle[] = "Data Update is Needed";
const char kUpdateText[] = "Your must update the data before pre-calculating the shims.\nPress Button 'Update'";
// SetTable: the item type under which an accepted grid is recorded.
const int kRecordTable = 3;

// The dialog's scrolled panel. A notebook page that takes the focus as the dialog opens would scroll the panel past
// the units and the first rows of the calculation panels: pages do not scroll it, the controls on them do.
class ActionPanel : public wxScrolledWindow {
public:
    explicit ActionPanel(wxWindow* parent)
        : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL) {}

protected:
    // A null child is tested first, so the parent is never read through it. Only the direct parent
    // counts: a control nested inside a page still scrolls into view.
    bool ShouldScrollToChildOnFocus(wxWindow* child) override {
        return !child || !dynamic_cast<wxNotebook*>(child->GetParent());
    }
};

} // namespace

// The working copy is still empty after construction; createControls fills it, so hasCurrentStep
// and the page accessors mean nothing before that.
HrvActionDialog::HrvActionDialog(wxWindow* parent, HrvData* model, AComponent* component, int step, AiSizePos* record,
                                 bool readOnly)
    : AiTEModalSizePosDlg(parent, model->Settings.RelTestEngine, _("Corrective action"), record,
                          readOnly ? AI_DIALOG_CANCEL : AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_model(model), m_component(component), m_step(step), m_readOnly(readOnly) {
    // Only the width is preset. All pages receive a pointer to this one record.
    m_csInfoRecord.width = aiScale(kCsInfoFirstWidth);
    disableAiDialogEscape(*this);
}

// Members are destroyed before the base class destructor runs, and that is where wxWidgets would
// otherwise delete the child windows. Destroying them here keeps m_work, m_markers and
// m_csInfoRecord alive for as long as a child may use them.
HrvActionDialog::~HrvActionDialog() {
    DestroyChildren();
}

bool HrvActionDialog::hasCurrentStep() const {
    // The last build step has no corrective action.
    return m_step >= 0 && m_step <= static_cast<int>(m_work.BuildSteps.size()) - 2;
}

// The index i counts pages of the side, not segments; m_bridgeIndex translates it to a segment.
HrvShimWidget* HrvActionDialog::page(int side, int i) const {
    if (side < 0 || side > 1 || i < 0 || i >= jointCount(side))
        return nullptr;
    return m_pages[side][static_cast<size_t>(i)];
}

// ---- layout ------------------------------------------------------------------------------------------------------

void HrvActionDialog::createControls(wxSizer* mainSizer) {
    const int border = aiScale(kBorder);
    wxScrolledWindow* panel = new ActionPanel(this);
    panel->SetScrollRate(kScrollRate, kScrollRate);
    mainSizer->Add(panel, 100, wxEXPAND);
    // Rows ask for their least heights only: the first size below is the content's, not the proportions'.
    wxBoxSizer* sizer = new AiFitBoxSizer(wxVERTICAL);

    m_markers.copyFrom(m_model->Markers);
    // The units, the hint and Update in one row: below it the two sides' rows and the sketch fit a 1024-pixel
    // screen.
    wxBoxSizer* header = new wxBoxSizer(wxHORIZONTAL);
    addUnitsRow(panel, this, header, m_model->Settings, border);
    header->Add(createAiInfoWindow(panel, _("Distance values in local coordinates (x in member direction)"), -1), 0,
                wxALL | wxALIGN_CENTER_VERTICAL, border);
    wxButton* update =
        new wxButton(panel, HR_ACTION_UPDATE_ID, _("Update"), wxDefaultPosition, aiScaledRowSize(-1, -2));
    update->SetToolTip(_("Update action transformation..."));
    update->Enable(!m_readOnly);
    header->Add(update, 0, wxALL | wxALIGN_CENTER_VERTICAL, border);
    header->Add(new AiLabelCtrl(panel, this, kInfoName, &m_info, false, -1), 100, wxALL | wxALIGN_CENTER_VERTICAL,
                border);
    sizer->Add(header, 0, wxEXPAND);

    // The copy must be filled before the sides are built, because the pages take pointers to its
    // joints and segments. Marker stages are built from the copy too, so refreshMarkers follows
    // the preview.
    if (m_work.assign(*m_component))
        m_work.makePreview(m_step);
    refreshMarkers();

    if (hasCurrentStep()) {
        addSide(panel, sizer, 0);
        addSide(panel, sizer, 1);
        // Without any page there is no sketch, and m_sketch stays null; paramChanged tests for
        // that.
        if (jointCount(0) > 0 || jointCount(1) > 0) {
            addLabelledLine(panel, sizer, _("Symbolic sketch"), -1, -1);
            m_sketch = new HrvShimSketch(panel, &m_work, m_step);
            sizer->Add(m_sketch, 0, wxALL | wxEXPAND, aiScale(kSketchBorder));
        }
    }
    panel->SetSizer(sizer);
    sizer->SetSizeHints(panel);
    const wxSize content = sizer->GetMinSize();
    // SetSizeHints has just made the whole content the panel's least size. This lowers it again so
    // that the dialog can be made smaller and scroll; the content size was read before for the
    // first opening.
    panel->SetMinSize(aiScaledSize(kPanelMinSize, kPanelMinSize));
    // A record never written (the caller may preset one side, such as the width): the first opening shows the
    // content whole where the work area allows; a preset larger than that stays, and later openings keep the record.
    if (m_size.x == wxDefaultCoord || m_size.y == wxDefaultCoord) {
        const wxWindow* parent = GetParent();
        const wxRect area = aiWorkAreaFor(parent ? parent->GetScreenRect() : wxRect(), parent);
        // The window size for an empty client area is the width and height of the frame alone.
        const wxSize frame = ClientToWindowSize(wxSize(0, 0));
        wxSize want(content.x + frame.x, content.y + aiDialogButtonRowHeight() + frame.y);
        // On a low screen the panel scrolls in height only: room for its scroll bar.
        if (want.y > area.height)
            want.x += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
        // An unset side is -1 and loses to the wanted size. With 900 wanted and an area of 1024,
        // an unset width becomes 900, while a preset of 1200 is cut to 1024.
        m_size.Set(std::min(std::max(m_size.x, want.x), area.width), std::min(std::max(m_size.y, want.y), area.height));
    }
}

// Builds one side's notebook and panel. With 6 segments, SegA = 2 and SegB = 3, the left pages
// have bridge segments 2 and 1, the right ones 3 and 4. The min and max keep a step range beyond
// the segments from producing indices outside them.
void HrvActionDialog::addSide(wxWindow* panel, wxSizer* sizer, int side) {
    const HRBuildStep& step = m_work.BuildSteps[static_cast<size_t>(m_step)];
    const int n = m_work.segmentCount();
    // Left: the joints from the assembled part outwards, bridge segment SegA down to 1; right: SegB up to n - 2.
    std::vector<int> bridges;
    if (side == 0)
        for (int t = std::min(step.SegA, n - 1); t >= 1; --t)
            bridges.push_back(t);
    else
        for (int i = std::max(step.SegB, 0); i <= n - 2; ++i)
            bridges.push_back(i);
    // A side without joints leaves its notebook and panel pointers null, so users of either must
    // test them.
    if (bridges.empty())
        return;

    addLabelledLine(panel, sizer, side == 0 ? _("Left hand side") : _("Right hand side"), -1, -1);
    // The row needs no more than the pages and the panel side by side; a wider dialog widens both.
    wxBoxSizer* row = new AiFitBoxSizer(wxHORIZONTAL);
    wxNotebook* notebook = new wxNotebook(panel, wxID_ANY);
    m_notebooks[side] = notebook;
    for (int s : bridges) {
        // Joint j lies between segments j and j + 1: bridge 2 uses joint 1 on the left, towards
        // segment 1, and bridge 3 uses joint 3 on the right, towards segment 4.
        HrvShimWidget* page = createShimWidget(notebook, m_work.joint(side == 0 ? s - 1 : s), s, side);
        if (!page)
            continue;
        // The notebook, m_pages and m_bridgeIndex grow together, and a skipped joint enters none
        // of them. So the notebook's selection can index both vectors. The label counts from 1:
        // bridge 2 shows as "Seg 3".
        notebook->AddPage(page, wxString::Format("Seg %d", s + 1));
        m_pages[side].push_back(page);
        m_bridgeIndex[side].push_back(s);
    }
    row->Add(notebook, kNotebookProportion, wxALL | wxEXPAND, aiScale(kBorder));
    if (side == 0)
        row->Add(new wxStaticLine(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                 wxALL | wxEXPAND, aiScale(kBorder));
    m_calc[side] =
        new HrvShimCalcWidget(panel, this, &m_work, m_step, side, &m_markers, &m_model->Settings, m_readOnly);
    row->Add(m_calc[side], kCalcProportion, wxALL | wxEXPAND, aiScale(kBorder));
    sizer->Add(row, kSideRowProportion, wxEXPAND);
}

HrvShimWidget* HrvActionDialog::createShimWidget(wxNotebook* notebook, HRShimDef* def, int s, int side) {
    const int n = m_work.segmentCount();
    // The new segment is the neighbour further away from the assembled part.
    const int newSeg = side == 0 ? s - 1 : s + 1;
    if (!def || s < 0 || s >= n || newSeg < 0 || newSeg >= n)
        return nullptr;
    return new HrvShimWidget(notebook, this, m_work.segment(s), m_work.segment(newSeg), def, side, m_model, s,
                             m_readOnly, &m_csInfoRecord);
}

bool HrvActionDialog::createExtraButtons(wxSizer* buttonRow) {
    addHelpButton(buttonRow, this);
    return true;
}

// ---- buttons and reports -----------------------------------------------------------------------------------------

void HrvActionDialog::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() == HR_ACTION_UPDATE_ID)
        update();
    else if (event.GetId() == HR_HELP_BUTTON_ID)
        openHelpTopic(HRHelp_CorAction);
}

// The text is also a lock: preCalculateShims refuses while it is not blank, so passing an empty
// string permits calculation again.
void HrvActionDialog::setInfo(const char* text) {
    m_info = text;
    updateCtrls(kInfoName);
}

// Routes reports by name; the "St" names belong to the left side (0), the "En" names to the right
// (1). Unknown names are ignored.
void HrvActionDialog::paramChanged(const char* name) {
    if (isEqualText(name, kActive, 5000)) {
        if (m_sketch)
            m_sketch->redraw();
    } else if (isEqualText(name, kDataChanged, 5000)) {
        setInfo("Data is changed! 'Update' is needed!");
    } else if (isEqualText(name, "CalcSt_Name", 5000) || isEqualText(name, "CalcEn_Name", 5000)) {
        preCalculateShims(isEqualText(name, "CalcSt_Name", 5000) ? 0 : 1);
    } else if (isEqualText(name, "ApplySt_Name", 5000) || isEqualText(name, "ApplyEn_Name", 5000)) {
        applyShims(isEqualText(name, "ApplySt_Name", 5000) ? 0 : 1);
        // Set after applyShims, not before: a text in m_info would make the pre-calculation inside
        // it refuse.
        setInfo("'Update' is needed!");
    }
}

// An edit in any grid counts as changed data, whichever grid reports it.
void HrvActionDialog::gridChanged(const char* gridName) {
    paramChanged(kDataChanged);
}

// Finds the page by its table's name, the same name under which acceptDialog records it. The left
// side is searched first and the first match ends the search; an unmatched name changes nothing.
void HrvActionDialog::actionCommitted(int type, const AIString& name) {
    for (int side = 0; side < 2; ++side)
        for (HrvShimWidget* p : m_pages[side])
            if (p && toAIString(p->table()->getName()) == name.text()) {
                p->activate();
                // The replayed table is the page's content: it must be editable like a ticked page.
                p->updateEnabling();
                paramChanged(kDataChanged);
                return;
            }
}

void HrvActionDialog::pushTab(const AIString& tabName) {
    for (int side = 0; side < 2; ++side)
        for (HrvShimWidget* p : m_pages[side])
            if (p && toAIString(p->table()->getName()) == tabName.text()) {
                if (m_engine)
                    m_engine->pushWindow(p, p, tabName.text());
                return;
            }
}

// ---- checks and calculation --------------------------------------------------------------------------------------

bool HrvActionDialog::acceptActions() {
    AIString text;
    bool passed = true;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < jointCount(side); ++i) {
            HrvShimWidget* p = page(side, i);
            if (!p) {
                showAiMessage(this, kAcceptError, wxString::Format("Internal error: !m_shimWidget[%d][%d]", side, i));
                return false;
            }
            AIString message;
            if (p->checkShimSystem(message) == HRShimCheck_Passed)
                continue;
            // The number matches the page's tab: bridge index 2 is reported as segment 3.
            text.appendFormat("Shim Error with segment No %d, %s hand side:\n",
                              m_bridgeIndex[side][static_cast<size_t>(i)] + 1, side == 0 ? "Left" : "Right");
            text.append(message);
            text.append("\n\n");
            passed = false;
        }
    if (!passed)
        showAiMessage(this, kAcceptError, toWxString(text));
    return passed;
}

// The order matters: the pages are checked into their definitions, the preview is rebuilt, then
// the markers that depend on it, then the panels. Wedges calculated earlier belong to the old
// state and are invalidated. If the check fails, the info text stays and pre-calculation remains
// locked.
void HrvActionDialog::update() {
    if (!acceptActions())
        return;
    m_work.makePreview(m_step);
    refreshMarkers();
    for (HrvShimCalcWidget* calc : m_calc)
        if (calc) {
            calc->refresh();
            calc->invalidateShims();
        }
    setInfo("");
}

int HrvActionDialog::refreshMarkers() {
    int invalid = 0;
    for (int i = 0; i < m_markers.count(); ++i) {
        HRMarker& m = *m_markers.at(i);
        const bool linked = m.Type == HRMarkerType_Linked, face = m.Type == HRMarkerType_JointFace;
        // Only linked and joint face markers of this component are rebuilt. Others keep their flag
        // but still count if invalid.
        if ((linked || face) && m.Compo == m_work.Name) {
            // Reset first, so a marker that failed before can become valid again; old stages are
            // cleared before new ones are built.
            m.Valid = 1;
            m.Stages.clear();
            const bool ok = linked ? m.buildLinkedStages(&m_work) : m.buildJointFaceStages(&m_work);
            if (!ok)
                m.Valid = 0;
        }
        if (m.Valid == 0)
            ++invalid;
    }
    return invalid;
}

// Returns false in every case, so callers can refuse in a single return statement. The panel is
// tested because a refusal may concern a side that has none.
bool HrvActionDialog::refuse(int side, const char* title, const AIString& text, bool invalidate) {
    if (invalidate && m_calc[side])
        m_calc[side]->invalidateShims();
    showAiMessage(this, title, toWxString(text));
    return false;
}

// The guards run from general to specific: pending changes, then the selection, then the
// definition's own state. Later lines rely on them when they index the vectors and dereference the
// panel.
bool HrvActionDialog::preCalculateShims(int side) {
    if (side != 0 && side != 1)
        return false;
    if (!m_info.isBlank())
        return refuse(side, kUpdateTitle, AIString(kUpdateText), true);
    // A notebook without pages also gives -1 (wxNOT_FOUND), so a missing notebook and an empty one
    // end in the same refusal.
    const int p = m_notebooks[side] ? m_notebooks[side]->GetSelection() : -1;
    if (p < 0 || p >= jointCount(side) || !page(side, p) || !m_calc[side])
        return refuse(side, "Internal error",
                      AIString("Internal error 'selAction < 0 || selAction >= m_countSeg[side] '"), false);
    const HRShimDef& def = *page(side, p)->definition();
    if (!def.Active)
        return refuse(side, "Inactive Action",
                      AIString("Your must activate the current action before pre-calculating the shims.\nTick "
                               "'Active'"),
                      true);
    // A definition without a passed check has no shim system to turn: a reference picked from the table's menu or
    // a new custom system leaves it so until the next Update.
    if (!def.ShimOnSeg.Present)
        return refuse(side, kUpdateTitle, AIString(kUpdateText), true);
    const HrvShimCalcWidget& calc = *m_calc[side];
    // Not initialised: the values may be read only when the result is HRPreCalc_Done.
    double t[3];
    AIString error;
    const HRPreCalcResult result =
        hrPreCalculateShims(m_work, def, m_bridgeIndex[side][static_cast<size_t>(p)], side, *calc.stepCalc(),
                            calc.markerPosition(), calc.targetPosition(), t, error);
    if (result != HRPreCalc_Done)
        return refuse(side, hrPreCalcTitle(result), error, true);
    m_calc[side]->showShims(t);
    return true;
}

void HrvActionDialog::applyShims(int side) {
    if ((side != 0 && side != 1) || !m_notebooks[side])
        return;
    const int p = m_notebooks[side]->GetSelection();
    // Calculates anew each time, so the wedges belong to the page selected now and not to one
    // selected earlier.
    if (p < 0 || p >= jointCount(side) || !preCalculateShims(side))
        return;
    AIString texts[3];
    // The wedges are read back from the panel as text, so the page receives what preCalculateShims
    // has just put there.
    m_calc[side]->readShims(texts);
    page(side, p)->setMainWedges(texts);
    page(side, p)->computeAdditionalShims();
}

// The component is written only after every page has passed. An outstanding Update does not block
// this, since acceptActions checks the pages itself.
bool HrvActionDialog::acceptDialog() {
    if (!acceptActions())
        return false;
    m_component->copyJointShimsFrom(m_work);
    m_component->copyStepCalcFrom(m_work, m_step);
    // While recording, each active page's grid is stored under its table name, by which
    // actionCommitted finds the page on replay. Inactive pages are left out.
    if (m_engine && m_engine->isRecording())
        for (int side = 0; side < 2; ++side)
            for (HrvShimWidget* p : m_pages[side])
                if (p && p->definition()->Active) {
                    AiGTETable table;
                    readFromGrid(table, p->table(), nullptr);
                    m_engine->miscAction(kRecordTable, toAIString(p->table()->getName()).text(), "", &table);
                }
    return true;
}
