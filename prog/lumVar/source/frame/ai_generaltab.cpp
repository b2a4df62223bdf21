/*
 * Builds the control pane of the global 3D view and keeps view, segment grid and model in step.
 * The check boxes and sliders are given addresses inside the model, so a change lands there first
 * and the handlers then only have to couple the sliders and repaint. Grid edits and button
 * commands change the segments themselves, after which the grid is refilled or its names written
 * back before the view is redrawn. Repaints go through the model's view pointer, which may be
 * null. The model must outlive the pane, since the destructor still reads it.
 */
#include "frame/ai_generaltab.h"

#include "ai_colour.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_reltestengifa.h"
#include "ai_valuectrls.h"
#include "ai_xmledit.h"
#include "model/cy_bridge.h"
#include "model/cy_cumuldata.h"
#include "survey/ai_seggrid.h"
#include "views/mainglwidget.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/statline.h>
#include <wx/wrapsizer.h>

#include <algorithm>
#include <cstring>

namespace {

// These names are both the identity of the controls and the keys that paramChanged and gridChanged
// compare against, so creation and lookup have to use the same constants.
const char* const kSegGridName = "SegGrid_KeyWord";
const char* const kLinkName = "Gen_LinkWithSetOut";
const char* const kSetOutSlider = "Gen_ExagSetOut";
const char* const kAsCastSlider = "Gen_ExagAsCast";
// Index into the model's m_viewSwitches. This pane binds 0 to 2 to the geometry states, 3 to 12
// and 15 to the view items, and 16 to the slider link.
constexpr int kLinkSwitch = 16;
// The exaggeration sliders: 40 steps from 1 to 10000.
constexpr int kExagSteps = 40;
constexpr double kExagMin = 1.0;
constexpr double kExagMax = 10000.0;
constexpr double kExagCurvature = 10.0;
constexpr int kCheckWidth = 80;
// The least width of an exaggeration slider: on a narrow pane the sliders give up their room before anything else.
constexpr int kLeastSliderWidth = 40;
// Narrower than this beside the segment column, the view takes the whole visible width and the column scrolls. At
// the first-start size the column stays beside the view, so that nothing there is reached by scrolling sideways.
constexpr int kMinViewBesideGrid = 100;

// Both sliders are built here with the same steps, range and curvature. The link in paramChanged
// depends on that: it copies a position, which stands for the same factor on both only while their
// scales are equal.
AiLogBarEdit* exagSlider(wxWindow* parent, AiRemoteWindowBase* owner, const char* name, double* value, int* position) {
    AiLogBarEdit* bar =
        new AiLogBarEdit(parent, owner, name, value, position, kExagSteps, kExagMin, kExagMax, kExagCurvature);
    bar->ctrl()->SetMinSize(wxSize(aiScale(kLeastSliderWidth), -1));
    return bar;
}

// Label and tip arrive as plain literals and are translated here, when the button is built, so the
// tables of callers can stay constant data.
wxButton* rowButton(wxWindow* parent, int id, const char* label, const char* tip) {
    wxButton* button = new wxButton(parent, id, wxGetTranslation(label), wxDefaultPosition, aiScaledRowSize(-1, -2));
    button->SetToolTip(wxGetTranslation(tip));
    return button;
}

} // namespace

AiGeneralTab::AiGeneralTab(wxWindow* parent, CYCumulData* model)
    : AiScrolledDiaTab(parent), AiTERemoteWindowBase(model->m_settings.m_relTestEngine), m_model(model) {
    SetScrollRate(5, 5);
    // The engine is optional; without one the pane works unregistered.
    if (m_engine)
        m_engine->registerWindow(this, this, "WinGeneral");
    m_model->m_general = this;
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    makeContent(sizer);
    SetSizer(sizer);
    // The page scrolls: its content sets the scrolled area, not a minimum size that would push the frame's sash.
    FitInside();
    SetMinSize(aiScaledSize(50, 50));
    // Bound last, when view and segment column exist and the sizer is set.
    Bind(wxEVT_SIZE, &AiGeneralTab::onSize, this);
}

void AiGeneralTab::onSize(wxSizeEvent& event) {
    fitViewToVisibleWidth();
    // Skipping passes the event on, so that wxWidgets' own size handling for the scrolled window
    // still takes place.
    event.Skip();
}

void AiGeneralTab::fitViewToVisibleWidth() {
    // The view is only as wide as the visible page, whatever the rows above make the scrolled area: a fit shows the
    // whole scene where the user sees it.
    const int visible = GetClientSize().GetWidth();
    if (!m_glView || !m_segColumn || visible <= 0)
        return;
    // The view has a border on its left and right side. At scale 1, a visible width of 500 and a
    // column of 300 give 500 - 300 - 4 = 196, and the column stays beside the view. With 380
    // visible only 76 would be left, less than 100, so the view takes 380 - 4 = 376 and the column
    // is reached by scrolling.
    const int border = 2 * aiScale(2);
    int width = visible - m_segColumn->CalcMin().GetWidth() - border;
    if (width < aiScale(kMinViewBesideGrid))
        width = visible - border;
    // A pane narrower than the border would give zero or a negative width, and wxWidgets reads -1
    // as "default".
    width = std::max(width, 1);
    // Ends the cycle: FitInside can show or hide a scrollbar, which changes the client width and
    // brings another size event. An unchanged width must not start a further round.
    if (m_glView->GetMinSize().GetWidth() == width)
        return;
    m_glView->SetMinSize(wxSize(width, aiScale(50)));
    FitInside();
}

// The pointer is cleared only if it still names this pane, so that a pane registered in the
// meantime is not cut off from the model.
AiGeneralTab::~AiGeneralTab() {
    if (m_model->m_general == this)
        m_model->m_general = nullptr;
}

void AiGeneralTab::addStateColumns(wxSizer* sizer) {
    const int border = aiScale(2);
    // The controls below get addresses of single elements of this array, so it must stay in place
    // as long as they exist.
    int* switches = m_model->m_viewSwitches;
    // The groups share one line where the pane is wide enough and wrap onto the next where it is not, so the pane
    // never scrolls sideways to reach one.
    wxWrapSizer* row = new wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES);

    wxBoxSizer* curve = new wxBoxSizer(wxVERTICAL);
    addLabelledLine(this, curve, _("Casting curve (CC)"), 10, 1);
    AiXmlCheckEdit* curveVisible =
        new AiXmlCheckEdit(this, this, _("visible"), "Gen_VisCastCurveState", &switches[0], kCheckWidth);
    // Each geometry state has its own background colour: red for the casting curve, blue for
    // setting out, green for as cast.
    aiSetFixedBackground(curveVisible->ctrl(), wxColour(250, 200, 200));
    curve->Add(curveVisible, 0, wxALL, border);
    row->Add(curve, 0, wxEXPAND);
    row->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
             wxEXPAND | wxLEFT | wxRIGHT, border);

    wxBoxSizer* setOut = new wxBoxSizer(wxVERTICAL);
    addLabelledLine(this, setOut, _("Setting out (SO)"), 10, 1);
    wxBoxSizer* setOutRow = new wxBoxSizer(wxHORIZONTAL);
    AiXmlCheckEdit* setOutVisible =
        new AiXmlCheckEdit(this, this, _("visible"), "Gen_VisSetOutState", &switches[1], kCheckWidth);
    aiSetFixedBackground(setOutVisible->ctrl(), wxColour(200, 200, 250));
    setOutRow->Add(setOutVisible, 0, wxALL, border);
    setOutRow->Add(exagSlider(this, this, kSetOutSlider, &m_model->m_exagFactors[0], &m_model->m_sliderExag[0]), 10,
                   wxEXPAND | wxALL, border);
    setOut->Add(setOutRow, 0, wxEXPAND);
    setOut->Add(createAiInfoWindow(this, _("Exageration based on 'Casting curve'"), -1), 0, wxEXPAND | wxALL, border);
    // The two groups with sliders have equal proportions and share the room left on their line;
    // the casting curve group has proportion 0 and keeps its own width.
    row->Add(setOut, 100, wxEXPAND);
    row->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
             wxEXPAND | wxLEFT | wxRIGHT, border);

    wxBoxSizer* asCast = new wxBoxSizer(wxVERTICAL);
    addLabelledLine(this, asCast, _("As cast (AC)"), 10, 1);
    wxBoxSizer* asCastRow = new wxBoxSizer(wxHORIZONTAL);
    AiXmlCheckEdit* asCastVisible =
        new AiXmlCheckEdit(this, this, _("visible"), "Gen_VisAsCastState", &switches[2], kCheckWidth);
    aiSetFixedBackground(asCastVisible->ctrl(), wxColour(200, 250, 200));
    asCastRow->Add(asCastVisible, 0, wxALL, border);
    asCastRow->Add(exagSlider(this, this, kAsCastSlider, &m_model->m_exagFactors[1], &m_model->m_sliderExag[1]), 10,
                   wxEXPAND | wxALL, border);
    asCast->Add(asCastRow, 0, wxEXPAND);
    // The link goes below the note where the group is narrower than both.
    wxWrapSizer* linkRow = new wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES);
    linkRow->Add(createAiInfoWindow(this, _("Exag. based on 'Setting out'"), -1), 0, wxALL, border);
    linkRow->AddStretchSpacer();
    linkRow->Add(new AiXmlCheckEdit(this, this, _("Link with 'Setting out'"), kLinkName, &switches[kLinkSwitch], 140),
                 0, wxALL, border);
    asCast->Add(linkRow, 0, wxEXPAND);
    row->Add(asCast, 100, wxEXPAND);
    sizer->Add(row, 0, wxEXPAND | wxALL, border);
}

void AiGeneralTab::makeContent(wxSizer* sizer) {
    const int border = aiScale(2);
    addStateColumns(sizer);

    addLabelledLine(this, sizer, _("View item"), 10, 1);
    // The number is the index into m_viewSwitches, and a row without a label becomes a stretching
    // gap instead of a check box. Labels and tips are literals here and are translated in the
    // loop.
    const struct {
        const char* label;
        int n;
        const char* tip;
    } items[] = {{"Control-points", 3, "Control points"},
                 {"CP Name", 4, "Controp point names"},
                 {"Seg. Name", 5, "Segment names"},
                 {"Seg. Edges", 6, "Segment edges"},
                 {"Seg. CentL", 7, "Segment center line"},
                 {"Slab", 8, "Slab"},
                 {"Segment-system", 9, "Segment system"},
                 {"Casting-system", 10, "Casting system"},
                 {"Global points", 11, "Global points"},
                 {"Topo hint", 12, "topology hints (center, surface)"},
                 {nullptr, -1, nullptr},
                 {"Glob. Dir", 15, "Global coodinate system"},
                 {nullptr, -1, nullptr}};
    // Twelve switches are wider than the pane on a laptop: they wrap onto a second line there.
    wxWrapSizer* itemRow = new wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES);
    for (const auto& item : items) {
        if (!item.label) {
            itemRow->AddStretchSpacer();
            continue;
        }
        // The switch's name serves both to create the control and to attach the tip, so the tip is
        // set after the control has been made.
        const char* name = cyViewSwitchName(item.n);
        itemRow->Add(
            new AiXmlCheckEdit(this, this, wxGetTranslation(item.label), name, &m_model->m_viewSwitches[item.n], -1), 0,
            wxALL, border);
        setCtrlToolTip(name, wxGetTranslation(item.tip));
    }
    sizer->Add(itemRow, 0, wxEXPAND);

    wxBoxSizer* viewRow = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    wxStaticText* status = new wxStaticText(this, wxID_ANY, wxEmptyString);
    m_glView = new MainGlWidget(this, m_model, status);
    // Published in the model at once, because refreshView and the Fit View button reach the view
    // through the model and not through m_glView.
    m_model->m_glMain = m_glView;
    left->Add(m_glView, 10, wxEXPAND | wxALL, border);
    left->Add(status, 0, wxEXPAND | wxALL, border);
    // The view's width follows the visible page (fitViewToVisibleWidth), not the scrolled area.
    viewRow->Add(left, 0, wxEXPAND);

    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    // Kept for fitViewToVisibleWidth, which asks this sizer for its least width on every resize.
    m_segColumn = right;
    addLabelledLine(this, right, _("View segments"), 10, 1);
    const struct {
        int id;
        const char* label;
        const char* tip;
    } buttons[] = {{AiGeneralTab_FitView, "Fit View", "Fit view to all visible segments"},
                   {AiGeneralTab_CastSeq, "CastSeq", "Make all segments of one casting sequence visible"},
                   {AiGeneralTab_All, "All", "Make all segments visible"},
                   {AiGeneralTab_None, "None", "Hide all segments"}};
    // Two rows of two buttons: pair 1 with k 0 takes entry 2, "All". The spacers on either side
    // centre each row.
    for (int pair = 0; pair < 2; ++pair) {
        wxBoxSizer* buttonRow = new wxBoxSizer(wxHORIZONTAL);
        buttonRow->AddStretchSpacer();
        for (int k = 0; k < 2; ++k) {
            const auto& b = buttons[pair * 2 + k];
            buttonRow->Add(rowButton(this, b.id, b.label, b.tip), 0, wxALL, border);
        }
        buttonRow->AddStretchSpacer();
        right->Add(buttonRow, 0, wxEXPAND);
    }
    m_segGrid = new AiSegGrid(this, this, m_model, kSegGridName);
    m_segGrid->fill();
    right->Add(m_segGrid, 10, wxEXPAND | wxALL, border);
    viewRow->Add(right, 0, wxEXPAND);
    // View and column have proportion 0, so this spacer takes all the spare width and neither of
    // them is stretched.
    viewRow->AddStretchSpacer(80);
    sizer->Add(viewRow, 10, wxEXPAND);
}

void AiGeneralTab::refreshView() {
    if (m_model->m_glMain)
        m_model->m_glMain->refreshView();
}

void AiGeneralTab::refresh() {
    updateCtrls(nullptr);
    m_segGrid->fill();
}

// Other values are ignored, and the view is not repainted from here.
void AiGeneralTab::onModelChanged(int what) {
    if (what == 0)
        m_segGrid->fill();
}

// With the link on, the control that changed leads and the other slider follows. Ticking the link
// or moving the setting-out slider carries that position to the as-cast slider: 12 there becomes
// 12 here. Moving the as-cast slider works the other way round. Any other name, or null, leaves
// both sliders alone and only repaints. The link's new value must already be in the model when
// this is called, otherwise ticking it would not align the sliders.
void AiGeneralTab::paramChanged(const char* name) {
    if (name && m_model->m_viewSwitches[kLinkSwitch] != 0) {
        AiRemoteCtrl* setOut = findCtrl(kSetOutSlider);
        AiRemoteCtrl* asCast = findCtrl(kAsCastSlider);
        AiLogBarCtrl* from = nullptr;
        AiLogBarCtrl* to = nullptr;
        if (std::strcmp(name, kLinkName) == 0 || std::strcmp(name, kSetOutSlider) == 0) {
            from = setOut ? setOut->asLogBarCtrl() : nullptr;
            to = asCast ? asCast->asLogBarCtrl() : nullptr;
        } else if (std::strcmp(name, kAsCastSlider) == 0) {
            from = asCast ? asCast->asLogBarCtrl() : nullptr;
            to = setOut ? setOut->asLogBarCtrl() : nullptr;
        }
        // Both stay null for an unrelated control, and one is null when its slider was not found;
        // nothing is copied then.
        if (from && to)
            to->setPosition(from->getPosition());
    }
    refreshView();
}

void AiGeneralTab::gridChanged(const char* gridName) {
    if (!gridName || std::strcmp(gridName, kSegGridName) != 0)
        return;
    // The names have to be in the segments before the repaint, or the view would draw the old
    // ones. The control pane, if there is one, is told last.
    m_segGrid->writeBackNames();
    refreshView();
    if (m_model->m_control)
        m_model->m_control->onModelChanged(0);
}

// True means the id belongs to this pane, even if there was no view to fit or the user cancelled
// the choice; false leaves the id to the caller.
bool AiGeneralTab::onCommand(int id) {
    switch (id) {
        case AiGeneralTab_FitView:
            if (m_model->m_glMain)
                m_model->m_glMain->fitAllAnimated();
            return true;
        case AiGeneralTab_CastSeq:
            showCastSeq();
            return true;
        case AiGeneralTab_All:
            setAllVisible(1);
            return true;
        case AiGeneralTab_None:
            setAllVisible(0);
            return true;
        default:
            return false;
    }
}

// Adds to what is visible and hides nothing: with segments 1 to 3 shown, a sequence of 4 and 5
// leaves 1 to 5 shown. To see one sequence alone, "None" comes first. Cancelling changes nothing.
void AiGeneralTab::showCastSeq() {
    AIStringList labels = m_model->m_activeSeqTags;
    AIString chosen;
    if (!chooseAiItem(this, &chosen, &labels, &m_castSeqLabel, _("Choose casting sequence"),
                      _("Choose casting sequence")))
        return;
    // Remembered before the lookup, so the choice is handed to the next dialog even if no sequence
    // is found for it.
    m_castSeqLabel = chosen;
    CastSeqInfo* seq = nullptr;
    AIString name;
    BridgeInfo* bridge = cyFindCastSeq(*m_model, chosen, seq, name, 0);
    if (!bridge || !seq)
        return;
    // An index without a segment in the bridge is passed over.
    for (int index : seq->m_indexList)
        if (FinSegment* segment = bridge->finSegmentAt(index))
            segment->m_visible = 1;
    m_segGrid->fill();
    refreshView();
}

// Runs over the casting yard's own segment list, with 1 to show and 0 to hide. The grid is
// refilled because it displays the flags just changed.
void AiGeneralTab::setAllVisible(int visible) {
    for (FinSegment* segment : m_model->m_castYard.m_segments)
        segment->m_visible = visible;
    m_segGrid->fill();
    refreshView();
}
