/*
 * Builds the casting-yard pane and turns its buttons and list activations into commands on the
 * model. The constructor lays out the 3D view on the left and the lists on the right, then fills
 * the lists from the model, so the fill methods rely on the lists having been made. A button id
 * arrives in onCommand, which reads the name in the selected row and passes it to the edit, fit or
 * delete command; a row's activation goes straight to the edit command. Names are the sole link
 * between a row and its item. Switches and slider are given addresses inside the model, and a
 * change there just repaints the view.
 */
#include "setup/ai_castyardtab.h"

#include "ai_itemslist.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "model/cy_cumuldata.h"
#include "views/cyglwidget.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// The mould-error slider: 40 steps from 1 to 10000; the third exaggeration of the model.
const char* const kExagName = "Gen_ExagMoErr";
constexpr int kExagSteps = 40;
constexpr double kExagMin = 1.0;
constexpr double kExagMax = 10000.0;
constexpr double kExagCurvature = 10.0;
constexpr int kMouldErrorSlider = 2;
// The layer switches' grid: six columns where the pane is wide enough.
constexpr int kSwitchColumns = 6;
// fitSwitchColumns accepts this count without measuring it, so a pane too narrow even for two
// columns scrolls.
constexpr int kLeastSwitchColumns = 2;

// One layer switch: n is the index into the model's m_viewSwitches and also selects the control's
// name through cyViewSwitchName. The texts are stored untranslated and pass through
// wxGetTranslation when the control is built.
struct SwitchDef {
    const char* label;
    int n;
    const char* tip;
};
// The order here is the order on screen, as the grid fills row by row: with six columns the 11
// switches make a row of six and a row of five, with two columns six rows.
const SwitchDef kSwitches[] = {
    {"Main system", 17, "Coordinate system"},
    {"Bulkhead", 19, "Bulkhead of moulds, with longLine 'fixed bulkhead'"},
    {"Seg.SetOut", 21, "Outlines of segments in moulds"},
    {"LL Prep.", 23, "Long line casting curve (prepared)"},
    {"Seg.Sys", 26, "Segments systems in moulds"},
    {"Topo hint", 27, "topology hints (center, surface)"},
    {"Mould frames", 18, "Outlines of mould visualisation"},
    {"Sec-BH", 20, "Secondary bulkhead systems (moving BH with ll)"},
    {"Seg.Slab", 22, "Slab of segments in moulds"},
    {"LL Casted", 24, "Long line casted, use bar to exagerate error"},
    {"Seg.Cp", 25, "Segments control points (and global points)"},
};

// One command button; id becomes the window id and has to be a value that onCommand handles.
struct ButtonDef {
    int id;
    const char* label;
    const char* tip;
};

// The label and tip are translated here, so callers pass the source text. The button belongs to
// its parent window, which destroys it.
wxButton* makeButton(wxWindow* parent, const ButtonDef& def, int width) {
    wxButton* button =
        new wxButton(parent, def.id, wxGetTranslation(def.label), wxDefaultPosition, aiScaledRowSize(width, -2));
    button->SetToolTip(wxGetTranslation(def.tip));
    return button;
}

// The array reference fixes the row at three buttons; a table of another length does not compile.
// The sizer is returned without an owner, and the caller has to add it to another sizer.
wxSizer* buttonRow(wxWindow* parent, const ButtonDef (&defs)[3], int width, int proportion) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    for (const ButtonDef& def : defs)
        row->Add(makeButton(parent, def, width), proportion, wxALL, aiScale(1));
    return row;
}

// A null column2 gives a list with one column. The widths add up to the same 200 units either way,
// 100 + 100 or 200 alone, which is also the minimum width set below.
wxListCtrl* makeList(wxWindow* parent, int id, const char* column1, const char* column2) {
    wxListCtrl* list =
        new wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES);
    const int width = aiScale(column2 ? 100 : 200);
    list->InsertColumn(0, wxGetTranslation(column1), wxLIST_FORMAT_LEFT, width);
    if (column2)
        list->InsertColumn(1, wxGetTranslation(column2), wxLIST_FORMAT_LEFT, width);
    setAiListCtrlFullRowSelect(list);
    // The right column takes its width from its content: the columns show whole.
    list->SetMinSize(wxSize(aiScale(200), -1));
    return list;
}

// Rows are kept when the count matches (so is the selection); otherwise the list starts over with empty rows.
void matchRowCount(wxListCtrl* list, int count) {
    // Old texts stay in the rows in this case, so the caller has to overwrite them. The selection
    // is kept by row position: if the items changed places, the selected row shows another name
    // afterwards.
    if (list->GetItemCount() == count)
        return;
    list->DeleteAllItems();
    for (int i = 0; i < count; ++i)
        list->InsertItem(i, wxEmptyString);
}

// Writes column 0 alone; a list with a second column gets it from the caller afterwards. The rows
// must exist before SetItem can write to them, hence matchRowCount first.
template <class T> void fillNames(wxListCtrl* list, const TTAiList<T>& items) {
    matchRowCount(list, items.count());
    long row = 0;
    for (const T& item : items)
        list->SetItem(row++, 0, toWxString(item.m_name));
}

// Builds the text by plain appends, in the form "Pos ( x , y , z )", with the given number of
// decimals for each coordinate.
wxString positionText(const AiPoint3D& p, int decimals) {
    AIString x, y, z;
    cyFormatNumber(p.x, decimals, x);
    cyFormatNumber(p.y, decimals, y);
    cyFormatNumber(p.z, decimals, z);
    AIString text("Pos ( ");
    text.append(x.text());
    text.append(" , ");
    text.append(y.text());
    text.append(" , ");
    text.append(z.text());
    text.append(" )");
    return toWxString(text);
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(AiCastYardTab, AiScrolledDiaTab)
    EVT_LIST_ITEM_ACTIVATED(AiCastYardList_Moulds, AiCastYardTab::OnListActivated)
    EVT_LIST_ITEM_ACTIVATED(AiCastYardList_SecBHs, AiCastYardTab::OnListActivated)
    EVT_LIST_ITEM_ACTIVATED(AiCastYardList_Stations, AiCastYardTab::OnListActivated)
    EVT_LIST_ITEM_ACTIVATED(AiCastYardList_Pipes, AiCastYardTab::OnListActivated)
    EVT_LIST_ITEM_ACTIVATED(AiCastYardList_Crews, AiCastYardTab::OnListActivated)
    EVT_LIST_ITEM_ACTIVATED(AiCastYardList_Teams, AiCastYardTab::OnListActivated)
wxEND_EVENT_TABLE();
// clang-format on

AiCastYardTab::AiCastYardTab(wxWindow* parent, CYCumulData* model)
    : AiScrolledDiaTab(parent), AiTERemoteWindowBase(model->m_settings.m_relTestEngine), m_model(model) {
    // A scrolled window does not scroll until it has a scroll rate; the steps are 5 pixels in both
    // directions.
    SetScrollRate(5, 5);
    // The engine pointer comes from the settings and may be null, in which case the pane works
    // unregistered.
    if (m_engine)
        m_engine->registerWindow(this, this, "WinCastyard");
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* columns = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    makeLeftColumn(left);
    columns->Add(left, 100, wxEXPAND);
    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    makeRightColumn(right);
    // Proportion 0 holds the right column at its minimum width, and the left one, with the view,
    // takes up the rest.
    columns->Add(right, 0, wxEXPAND);
    sizer->Add(columns, 80, wxEXPAND);
    SetSizer(sizer);
    // The page scrolls: its content sets the scrolled area, not a minimum size that would push the frame's sash.
    FitInside();
    SetMinSize(aiScaledSize(50, 50));
    // From here on the commands reach the view through the model's pointer, which they test for
    // null before use. The view is made by makeLeftColumn, so this has to follow it.
    m_model->m_glMould = m_glView;
    // The fill methods use the pointer from list() without a test, so both columns must have been
    // built by now.
    refresh();
    // Bound last, so that the handler finds the sizer and the switch grid in place.
    Bind(wxEVT_SIZE, &AiCastYardTab::onSize, this);
}

// Skip lets the event go on to the scrolled window's own size handling; without it the scrollbars
// would not follow the new size.
void AiCastYardTab::onSize(wxSizeEvent& event) {
    fitSwitchColumns();
    event.Skip();
}

// Finds the column count by trial: it sets a count on the real grid, asks the whole pane's sizer
// for its minimum width and takes the first count that fits.
void AiCastYardTab::fitSwitchColumns() {
    // The client width is the visible part of the pane, not the scrolled area, which can be wider.
    const int visible = GetClientSize().GetWidth();
    if (!m_switchGrid || visible <= 0)
        return;
    const int before = m_switchGrid->GetCols();
    int columns = kSwitchColumns;
    // Tries 6, 5, 4 and 3 in turn. If none of them fits, the loop ends with columns at 2.
    for (; columns > kLeastSwitchColumns; --columns) {
        m_switchGrid->SetCols(columns);
        if (GetSizer()->CalcMin().GetWidth() <= visible)
            break;
    }
    // Needed when the loop ran out: the grid then still has the 3 columns of the last trial, while
    // columns is already 2.
    m_switchGrid->SetCols(columns);
    // The switch rows change the height of the content, so the scrolled area is worked out again,
    // but not when the trials ended at the old count.
    if (columns != before)
        FitInside();
}

AiCastYardTab::~AiCastYardTab() = default;

// Makes the switches, the slider, the view and its status line, and sets m_switchGrid and
// m_glView, on which the constructor and fitSwitchColumns depend.
void AiCastYardTab::makeLeftColumn(wxSizer* left) {
    const int border = aiScale(2);
    wxBoxSizer* switchRow = new wxBoxSizer(wxHORIZONTAL);
    wxFlexGridSizer* grid = new wxFlexGridSizer(kSwitchColumns, border, border);
    m_switchGrid = grid;
    for (const SwitchDef& s : kSwitches) {
        // The control and its tooltip are tied by this name, so the tooltip is set after the
        // control has been made with it.
        const char* name = cyViewSwitchName(s.n);
        // The control gets the address of the model's own switch, so the model must outlive the
        // pane and its switch array must stay where it is.
        grid->Add(new AiXmlCheckEdit(this, this, wxGetTranslation(s.label), name, &m_model->m_viewSwitches[s.n], -1), 0,
                  wxALL, border);
        setCtrlToolTip(name, wxGetTranslation(s.tip));
    }
    switchRow->Add(grid, 0, wxEXPAND);
    switchRow->Add(new wxButton(this, AiCastYard_FitView, _("Fit View"), wxDefaultPosition, aiScaledRowSize(90, -2)), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, border);
    left->Add(switchRow, 0, wxEXPAND);

    addLabelledLine(this, left, _("Segment Errors to Ideal"), 5, 2);
    wxBoxSizer* sliderRow = new wxBoxSizer(wxHORIZONTAL);
    // The slider is tied to two model values, and both must be taken at the same index for the
    // factor and the bar to belong together.
    sliderRow->Add(new AiLogBarEdit(this, this, kExagName, &m_model->m_exagFactors[kMouldErrorSlider],
                                    &m_model->m_sliderExag[kMouldErrorSlider], kExagSteps, kExagMin, kExagMax,
                                    kExagCurvature),
                   10, wxEXPAND);
    // The spacer has the same proportion as the slider, which thus gets half the width of the row.
    sliderRow->AddStretchSpacer(10);
    left->Add(sliderRow, 0, wxEXPAND);

    // Made before the view because the view's constructor takes it, though it is placed below the
    // view.
    wxStaticText* status = new wxStaticText(this, wxID_ANY, wxEmptyString);
    m_glView = new CYGlWidget(this, m_model, status);
    left->Add(m_glView, 80, wxEXPAND);
    left->Add(status, 0, wxEXPAND);
}

// Fills the six slots of m_lists: moulds and secondary bulkheads directly on the pane, the other
// four through addListPage on two notebooks.
void AiCastYardTab::makeRightColumn(wxSizer* right) {
    addLabelledLine(this, right, _("Moulds"), 20, 2);
    const ButtonDef mouldAdd[3] = {
        {AiCastYard_AddShortLine, "Add SL", "Append a short line mould"},
        {AiCastYard_AddLongLine, "Add LL", "Append a long line mould"},
        {AiCastYard_RemoveSegments, "Remove Seg.", "Remove casted segements from long line moulds"}};
    const ButtonDef mouldEdit[3] = {
        {AiCastYard_EditMould, "Edit", "Edit focused mould"},
        {AiCastYard_FitMould, "Fit", "Fit focused mould system to mould points or conjugate segment"},
        {AiCastYard_DeleteMould, "Delete", "Delete focused mould"}};
    right->Add(buttonRow(this, mouldAdd, 40, 40), 0, wxEXPAND);
    right->Add(buttonRow(this, mouldEdit, 40, 40), 0, wxEXPAND);
    // List ids start at 1 and array slots at 0, so the slot is the id less one, just as list()
    // reads it.
    m_lists[AiCastYardList_Moulds - 1] = makeList(this, AiCastYardList_Moulds, "Mould Name", "System");
    right->Add(m_lists[AiCastYardList_Moulds - 1], 10, wxEXPAND);

    addLabelledLine(this, right, _("Secondary-Bulkheads"), 20, 2);
    const ButtonDef secBH[3] = {{AiCastYard_AppendSecBH, "Append", "Append a secondary-bulkhead"},
                                {AiCastYard_EditSecBH, "Edit", "Edit focused secondary-bulkhead"},
                                {AiCastYard_DeleteSecBH, "Delete", "Delete focused secondary-bulkhead"}};
    right->Add(buttonRow(this, secBH, -1, 10), 0, wxEXPAND);
    m_lists[AiCastYardList_SecBHs - 1] = makeList(this, AiCastYardList_SecBHs, "Sec-Bulkhead Name", nullptr);
    right->Add(m_lists[AiCastYardList_SecBHs - 1], 10, wxEXPAND);

    wxNotebook* equipment = new wxNotebook(this, wxID_ANY);
    const char* const stationTips[3] = {"Append a survey station", "Edit focused survey station",
                                        "Delete focused survey station"};
    addListPage(equipment, "Survey stations", AiCastYard_AppendStation, stationTips, AiCastYardList_Stations,
                "Survey Name", "System");
    const char* const pipeTips[3] = {"Append a guide pipe", "Edit focused guide pipe", "Delete focused guide pipe"};
    addListPage(equipment, "Guide pipes", AiCastYard_AppendPipe, pipeTips, AiCastYardList_Pipes, "Guide Pipe Name",
                nullptr);
    right->Add(equipment, 16, wxEXPAND);

    wxNotebook* people = new wxNotebook(this, wxID_ANY);
    const char* const itemTips[3] = {"Append item", "Edit focused item", "Delete focused item"};
    addListPage(people, "Cast", AiCastYard_AppendCrew, itemTips, AiCastYardList_Crews, "Casting crew", nullptr);
    addListPage(people, "Surv", AiCastYard_AppendTeam, itemTips, AiCastYardList_Teams, "Survey team", nullptr);
    right->Add(people, 16, wxEXPAND);
}

// The three buttons take the ids firstId, firstId + 1 and firstId + 2, so the enum must keep
// append, edit and delete in sequence: the survey stations start at 10 and use 10, 11 and 12. The
// book has to be a wxNotebook, as the cast at the end relies on it.
void AiCastYardTab::addListPage(wxWindow* book, const char* title, int firstId, const char* const tips[3], int listId,
                                const char* column1, const char* column2) {
    AiOnSizeWindow* page = new AiOnSizeWindow(book);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    const ButtonDef defs[3] = {
        {firstId, "Append", tips[0]}, {firstId + 1, "Edit", tips[1]}, {firstId + 2, "Delete", tips[2]}};
    sizer->Add(buttonRow(page, defs, -1, 10), 0, wxEXPAND);
    // The page is the list's parent, not the pane. Activation events are command events and travel
    // up through page and notebook to the pane's event table.
    m_lists[listId - 1] = makeList(page, listId, column1, column2);
    sizer->Add(m_lists[listId - 1], 10, wxEXPAND);
    page->SetSizer(sizer);
    static_cast<wxNotebook*>(book)->AddPage(page, wxGetTranslation(title));
}

// Ids 1 to 6 give slots 0 to 5. Outside that range the result is null, which selectedName and
// OnListActivated test for and the fill methods, with their constant ids, do not.
wxListCtrl* AiCastYardTab::list(int listId) const {
    return listId >= 1 && listId <= kAiCastYardListCount ? m_lists[listId - 1] : nullptr;
}

void AiCastYardTab::refresh() {
    updateCtrls(nullptr);
    fillMouldList();
    fillJointBulkheadList();
    fillSurveyStationList();
    fillGuidePipeList();
    fillTeamList(AiCastYardTeam_Crews);
    fillTeamList(AiCastYardTeam_Surveys);
}

// The second column shows the origin of the system that counts for the mould's kind: m_secBHSys
// for a long-line mould, m_bhSys for a short-line one. cyComputeBHAlignment makes the same choice
// when it writes the system.
void AiCastYardTab::fillMouldList() {
    wxListCtrl* moulds = list(AiCastYardList_Moulds);
    // Comes first because it creates the rows whose second column the loop below writes, in the
    // same model order.
    fillNames(moulds, m_model->m_castYard.m_moulds);
    long row = 0;
    for (const CYMould& mould : m_model->m_castYard.m_moulds) {
        const CPLocSystem3D& sys = mould.m_longLineCast != 0 ? mould.m_secBHSys : mould.m_bhSys;
        moulds->SetItem(row++, 1, positionText(sys.origin, m_model->m_settings.NumberOfDigits));
    }
}

void AiCastYardTab::fillJointBulkheadList() {
    fillNames(list(AiCastYardList_SecBHs), m_model->m_castYard.m_jointBulkheads);
}

void AiCastYardTab::fillSurveyStationList() {
    wxListCtrl* stations = list(AiCastYardList_Stations);
    fillNames(stations, m_model->m_castYard.m_surveyStations);
    long row = 0;
    for (const CYSurveyStation& station : m_model->m_castYard.m_surveyStations)
        stations->SetItem(row++, 1, positionText(station.m_sys.origin, m_model->m_settings.NumberOfDigits));
}

void AiCastYardTab::fillGuidePipeList() {
    fillNames(list(AiCastYardList_Pipes), m_model->m_castYard.m_guidePipes);
}

// A kind other than AiCastYardTeam_Crews is taken as the survey teams.
void AiCastYardTab::fillTeamList(int kind) {
    if (kind == AiCastYardTeam_Crews)
        fillNames(list(AiCastYardList_Crews), m_model->m_castYard.m_castCrews);
    else
        fillNames(list(AiCastYardList_Teams), m_model->m_castYard.m_survTeams);
}

// Hands back the text shown in the row, not an item, so the list has to be in step with the model.
// With equal names in rows 0 and 3, a fit started from row 0 reaches the mould of row 3, since
// cyFindLastNamed returns the last match.
bool AiCastYardTab::selectedName(int listId, AIString& name) {
    wxListCtrl* control = list(listId);
    if (!control || control->GetSelectedItemCount() != 1) {
        showAiMessage(this, _("Invalid Selection"), _("You must select one item from the list!"));
        return false;
    }
    const long row = control->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0)
        return false;
    name = toAIString(control->GetItemText(row, 0));
    return true;
}

// The result says whether the id belongs to the pane, not whether something was done: a command
// without a valid selection or cancelled by the user still returns true. Ids that need the same
// list share a case and are told apart inside it.
bool AiCastYardTab::onCommand(int id) {
    AIString name;
    switch (id) {
        case AiCastYard_FitView:
            if (m_model->m_glMould)
                m_model->m_glMould->fitViewAnimated();
            return true;
        case AiCastYard_AddShortLine:
        case AiCastYard_AddLongLine:
            appendMould(id == AiCastYard_AddLongLine ? 1 : 0);
            return true;
        case AiCastYard_RemoveSegments:
            removeCastSegments();
            return true;
        case AiCastYard_EditMould:
        case AiCastYard_FitMould:
        case AiCastYard_DeleteMould:
            // selectedName has already told the user about a wrong selection count, so the id
            // counts as handled.
            if (!selectedName(AiCastYardList_Moulds, name))
                return true;
            if (id == AiCastYard_EditMould)
                editMould(name);
            else if (id == AiCastYard_FitMould)
                fitMould(name);
            else
                deleteMould(name);
            return true;
        case AiCastYard_AppendSecBH:
            appendJointBulkhead();
            return true;
        case AiCastYard_EditSecBH:
        case AiCastYard_DeleteSecBH:
            if (selectedName(AiCastYardList_SecBHs, name))
                id == AiCastYard_EditSecBH ? editJointBulkhead(name) : deleteJointBulkhead(name);
            return true;
        case AiCastYard_AppendStation:
            appendSurveyStation();
            return true;
        case AiCastYard_EditStation:
        case AiCastYard_DeleteStation:
            if (selectedName(AiCastYardList_Stations, name))
                id == AiCastYard_EditStation ? editSurveyStation(name) : deleteSurveyStation(name);
            return true;
        case AiCastYard_AppendPipe:
            appendGuidePipe();
            return true;
        case AiCastYard_EditPipe:
        case AiCastYard_DeletePipe:
            if (selectedName(AiCastYardList_Pipes, name))
                id == AiCastYard_EditPipe ? editGuidePipe(name) : deleteGuidePipe(name);
            return true;
        case AiCastYard_AppendCrew:
        case AiCastYard_AppendTeam:
            appendTeamItem(id == AiCastYard_AppendCrew ? AiCastYardTeam_Crews : AiCastYardTeam_Surveys);
            return true;
        case AiCastYard_EditCrew:
        case AiCastYard_EditTeam:
            editSelectedTeamItem(id == AiCastYard_EditCrew ? AiCastYardTeam_Crews : AiCastYardTeam_Surveys);
            return true;
        case AiCastYard_DeleteCrew:
        case AiCastYard_DeleteTeam:
            deleteSelectedTeamItem(id == AiCastYard_DeleteCrew ? AiCastYardTeam_Crews : AiCastYardTeam_Surveys);
            return true;
        default:
            return false;
    }
}

// Picks the list by kind first, as crews and teams have their own lists but share the edit
// command.
void AiCastYardTab::editSelectedTeamItem(int kind) {
    AIString name;
    if (selectedName(kind == AiCastYardTeam_Crews ? AiCastYardList_Crews : AiCastYardList_Teams, name))
        editTeamItem(kind, name);
}

void AiCastYardTab::deleteSelectedTeamItem(int kind) {
    AIString name;
    if (selectedName(kind == AiCastYardTeam_Crews ? AiCastYardList_Crews : AiCastYardList_Teams, name))
        deleteTeamItem(kind, name);
}

void AiCastYardTab::paramChanged(const char*) {
    refreshView();
}

void AiCastYardTab::refreshView() {
    if (m_model->m_glMould)
        m_model->m_glMould->refreshView();
}

// Takes the row from the event, not from the selection, so it needs no selectedName and shows no
// message. The event id is the list's window id, which doubles as the index for list().
void AiCastYardTab::OnListActivated(wxListEvent& event) {
    wxListCtrl* control = list(event.GetId());
    // The event's index can be -1 when no row is meant, and there is no text to read then.
    if (!control || event.GetIndex() < 0)
        return;
    const AIString name = toAIString(control->GetItemText(event.GetIndex(), 0));
    switch (event.GetId()) {
        case AiCastYardList_Moulds:
            editMould(name);
            break;
        case AiCastYardList_SecBHs:
            editJointBulkhead(name);
            break;
        case AiCastYardList_Stations:
            editSurveyStation(name);
            break;
        case AiCastYardList_Pipes:
            editGuidePipe(name);
            break;
        case AiCastYardList_Crews:
            editTeamItem(AiCastYardTeam_Crews, name);
            break;
        case AiCastYardList_Teams:
            editTeamItem(AiCastYardTeam_Surveys, name);
            break;
    }
}
