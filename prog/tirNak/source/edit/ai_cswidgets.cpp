/*
 * Edits the outlines, domains and topology hints of a cross section in small grids with buttons.
 * The outline and domain widgets show one list at a time: m_current is the list in the grid, and
 * its cells must be stored before the current index changes or the grid is reloaded, or typed text
 * is lost. The hint widget shows its whole list at once. Cell menus number their entries from one
 * first id, so a command's offset gives the row, outline or type it stands for. Changes in the
 * grids are passed on to the owner window.
 */
#include "edit/ai_cswidgets.h"

#include "ai_cliptext.h"
#include "ai_colour.h"
#include "ai_grideditors.h"
#include "ai_inputdialogs.h"
#include "ai_typedtext.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "bridge/bicrosssec.h"
#include "bridge/tn_conpoints.h"
#include "bridge/tn_csoutlines.h"
#include "edit/ai_choosers.h"
#include "edit/ai_formulawidget.h"
#include "model/tn_log.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <climits>
#include <cstring>

namespace {

// The combo and label names serve both to create a control and to recognise or find it later, in
// paramChanged, getComboSelection and updateCtrls, so both sides must use the same constant.
const char* const kTopoGridName = "AiTopoHintGridName";
const char* const kNodeGridName = "AiNodeListGridName";
const char* const kOutlineComboName = "AiOutlineCBName";
const char* const kDomainGridName = "AiOutlineListGridName";
const char* const kDomainComboName = "AiDomainCBName";
const char* const kMatName = "AiDomainMatName";
// Menu ids are this value plus a zero-based index: 6011 is the first entry, 6014 the fourth.
const int kFirstMenuId = 6011;
// The type menu offers 0 to 4 and handleMenuCommand accepts the same range, so both follow this
// count.
const int kTopoTypeCount = 5;

// The parent window owns the button; the returned pointer is only for enabling and disabling it
// later.
wxButton* addButton(wxWindow* parent, wxSizer* row, int id, const char* label, const char* tip) {
    wxButton* button = new wxButton(parent, id, label, wxDefaultPosition, aiScaledRowSize(50, -2));
    button->SetToolTip(tip);
    row->Add(button, 0, wxALL, 1);
    return button;
}

// The grids' "Resize": the new row count, rows appended or removed at the end and reported; false when unchanged.
bool resizeGrid(wxWindow* parent, AiGrid* grid) {
    // The variable is both the preset of the dialog and its result, so the old count is kept apart
    // for the comparison. Entering the same number counts as no change and leaves the grid
    // untouched.
    int rows = grid->GetNumberRows();
    const int before = rows;
    if (!enterAiInteger(parent, "Resize Table", "Number of rows", &rows, AiLimit_Lower, 0, 0) || rows == before ||
        rows < 0)
        return false;
    grid->setSize(rows, -1, true);
    return true;
}

// The grid's own event table ends at AiGridMenu_Last, but the name and outline menus number one entry per row
// of a list that may be far longer: the entries beyond reach the grid's command handler here.
void dispatchLongMenus(AiGrid* grid) {
    // Bound on the grid itself, so the captured pointer is used only while that grid receives
    // events. An id that the grid does not recognise is skipped and stays available to other
    // handlers.
    grid->Bind(
        wxEVT_MENU,
        [grid](wxCommandEvent& event) {
            if (!grid->handleMenuCommand(event))
                event.Skip();
        },
        AiGridMenu_Last + 1, kFirstMenuId + kAiFormulaMaxPasteRows);
}

} // namespace

// The checks come before the first change to the grid, so a refused paste leaves the old table as
// it was. An accepted one replaces the whole table, including its row count.
bool aiPasteGridTable(AiGrid* grid, const AIString& text, int cols) {
    AiClipTable table;
    // Rows beyond the formula tables' limit are refused like theirs.
    if (!aiReadClipText(text, 100000, cols, &table)) {
        aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: no valid data in clipboard");
        return false;
    }
    // The width must match exactly: a single column is refused for the two-column grids instead of
    // leaving the other column unfilled.
    if (table.cols() != cols) {
        aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: invalid size of max cols");
        return false;
    }
    if (table.rows() < 1) {
        aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: cbMaxRow < 1, does not make sense");
        return false;
    }
    if (table.rows() > 100000) {
        aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: too many rows, is %d but at most %d", table.rows(),
                     100000);
        return false;
    }
    // The rows must exist before the cells are written; surplus old rows disappear with the same
    // call.
    grid->setSize(table.rows(), -1, true);
    grid->BeginBatch();
    for (int r = 0; r < table.rows(); r++)
        for (int c = 0; c < cols && c < grid->GetNumberCols(); c++)
            grid->SetCellValue(r, c, toWxString(table.cell(r, c)));
    grid->EndBatch();
    return true;
}

void aiAppendPointNameItems(wxMenu* menu, wxGrid* pointsGrid) {
    if (!pointsGrid || pointsGrid->GetNumberCols() < 1 || pointsGrid->GetNumberRows() < 1)
        return;
    // The points grid keeps the reference in column 1. A grid with a single column has none, and
    // then only blank names are filtered out.
    const bool withRefer = pointsGrid->GetNumberCols() > 1;
    bool separated = false;
    for (int r = 0; r < pointsGrid->GetNumberRows(); r++) {
        const wxString name = pointsGrid->GetCellValue(r, 0);
        if (toAIString(name).isBlank() || (withRefer && tnStartsWithHash(toAIString(pointsGrid->GetCellValue(r, 1)))))
            continue;
        // Added together with the first usable name, so a list without one leaves no separator at
        // the end of the menu.
        if (!separated)
            menu->AppendSeparator();
        separated = true;
        // The id carries the row, not the position in the menu. With row 1 blank, rows 0 and 2 get
        // 6011 and 6013, and aiPointNameOfMenuId finds the right row without repeating the filter.
        menu->Append(kFirstMenuId + r, name);
    }
}

// The inverse of the numbering above: id 6013 reads row 2. The range test also turns away ids of
// other menus, and `name` is left alone when the result is false.
bool aiPointNameOfMenuId(wxGrid* pointsGrid, int id, wxString* name) {
    const int row = id - kFirstMenuId;
    if (!pointsGrid || row < 0 || row >= pointsGrid->GetNumberRows() || pointsGrid->GetNumberCols() < 1)
        return false;
    *name = pointsGrid->GetCellValue(row, 0);
    return true;
}

// The combo of a list: "<prefix> n/count" with the 1-based position; the current one selected when there is
// one (an empty list keeps its index 0 and selects nothing).
static void aiFillListCombo(AiRemoteWindowBase* window, const char* comboName, const char* prefix, int count,
                            int current) {
    AiComboBoxCtrl* combo = window->findComboBoxCtrl(comboName);
    if (!combo)
        return;
    AIStringList items;
    for (int i = 0; i < count; i++) {
        AIString text;
        // The second of three outlines reads "Outline 2/3". The texts depend on the count alone,
        // so the combo needs refilling only after an append or delete, not when another entry is
        // picked.
        text.appendFormat("%s %d/%d", prefix, i + 1, count);
        items.append(text, 0);
    }
    combo->setItems(items);
    if (count > 0) {
        combo->Enable();
        // An index outside the list selects the first entry: 5 with a count of 3 selects entry 0.
        // This changes only the combo, not the index in the model.
        combo->setSelection(current >= 0 && current < count ? current : 0);
    }
}

// ---- outlines ----------------------------------------------------------------------------------------------------

AiNodeListGrid::AiNodeListGrid(wxWindow* parent, AiRemoteWindowBase* owner, wxGrid* pointsGrid)
    : AiGrid(parent, owner, wxID_ANY, 0, 1, kNodeGridName), m_pointsGrid(pointsGrid) {
    SetColLabelValue(0, "Name");
    SetColSize(0, aiScale(100));
    // Needed because there is one menu entry per named point, which can run past the grid's own id
    // range.
    dispatchLongMenus(this);
}

void AiNodeListGrid::appendCellMenuItems(wxMenu* menu) {
    // A negative row means that the menu was not opened on a cell row, so there is nothing to set.
    if (getMenuRow() >= 0)
        aiAppendPointNameItems(menu, m_pointsGrid);
}

// The row is checked again because it was recorded when the menu opened. False hands the event
// back to the handler set up by dispatchLongMenus, which skips it.
bool AiNodeListGrid::handleMenuCommand(wxCommandEvent& event) {
    const int row = getMenuRow();
    wxString name;
    if (row < 0 || row >= GetNumberRows() || !aiPointNameOfMenuId(m_pointsGrid, event.GetId(), &name))
        return false;
    SetCellValue(row, 0, name);
    // Setting a cell from code raises no grid event, so the change is announced here and reaches
    // the owner through the widget's gridChanged.
    notifyGridChanged(this);
    return true;
}

// clang-format off
wxBEGIN_EVENT_TABLE(AiOutlineWidget, wxWindow)
    EVT_SIZE(AiOutlineWidget::OnSize)
    EVT_BUTTON(wxID_ANY, AiOutlineWidget::OnButton)
wxEND_EVENT_TABLE()
    // clang-format on

    AiOutlineWidget::AiOutlineWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNOutlines* outlines,
                                     wxGrid* pointsGrid)
    : wxWindow(parent, wxID_ANY), m_owner(owner), m_outlines(outlines), m_current(nullptr) {
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    // The combo starts empty; fillOutlineCombo supplies the entries.
    AIStringList none;
    sizer->Add(new AiXmlComboBoxEdit(this, this, kOutlineComboName, &none, aiScale(102)), 0, wxALL, 1);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    addButton(this, row, AiCs_Append, "Append", "Append outline");
    // m_buttons gathers the buttons that need a current outline and are disabled without one.
    // Append is not among them, since it must work on an empty list.
    m_buttons[0] = addButton(this, row, AiCs_Delete, "Delete", "Delete current outline");
    sizer->Add(row, 0);
    row = new wxBoxSizer(wxHORIZONTAL);
    m_buttons[1] = addButton(this, row, AiCs_Paste, "Paste", "Paste Entire Table from clipboard, only Formulas");
    m_buttons[2] = addButton(this, row, AiCs_Resize, "Resize", "Resize table");
    m_buttons[3] = addButton(this, row, AiCs_Clean, "Clean", "Clear rows with empty first column cell");
    sizer->Add(row, 0);
    // The widget makes itself the owner of the grid, so grid reports arrive here first and are
    // then forwarded to m_owner.
    m_grid = new AiNodeListGrid(this, this, pointsGrid);
    setupAiGrid(m_grid, true, false, true);
    sizer->Add(m_grid, 10, wxEXPAND | wxALL, 1);
    SetSizer(sizer);
}

// Sets m_current and reloads the grid from it, overwriting what was typed; callers store first
// where that text matters. An index outside the list, such as 3 with three outlines, gives a null
// m_current, an empty grid and disabled controls.
void AiOutlineWidget::showCurrentOutline() {
    const int index = m_outlines ? m_outlines->m_currentIndex : -1;
    m_current =
        m_outlines && index >= 0 && index < m_outlines->m_countNodeLists ? m_outlines->m_nodeLists[index] : nullptr;
    const int rows = m_current ? m_current->m_countNodes : 0;
    m_grid->setSize(rows, -1, false);
    for (int r = 0; r < rows; r++)
        m_grid->SetCellValue(r, 0, toWxString(m_current->m_nodes[r].m_name));
    for (wxButton* button : m_buttons)
        button->Enable(m_current != nullptr);
    m_grid->Enable(m_current != nullptr);
}

void AiOutlineWidget::fillOutlineCombo() {
    if (m_outlines)
        aiFillListCombo(this, kOutlineComboName, "Outline", m_outlines->m_countNodeLists, m_outlines->m_currentIndex);
}

// Writes to the list the grid was loaded from, through m_current and not through the current
// index. It therefore has to run before showCurrentOutline picks another list. Without a current
// outline it does nothing.
void AiOutlineWidget::storeCurrentOutline() {
    if (!m_current)
        return;
    const int rows = m_grid->GetNumberRows();
    // Makes node r available for row r; removed rows are dropped from the outline here.
    m_current->resize(rows);
    for (int r = 0; r < rows; r++) {
        AIString name = toAIString(m_grid->GetCellValue(r, 0));
        aiTrimTyped(name);
        m_current->m_nodes[r].m_name = name;
    }
}

// The grid comes first, because showing the outline sets m_current and the button states. The
// owner is told once grid and combo are up to date, and the colours are reset last, after whatever
// the owner did in its callback.
void AiOutlineWidget::refresh() {
    showCurrentOutline();
    fillOutlineCombo();
    if (m_owner)
        m_owner->gridChanged(kNodeGridName);
    resetCellColours();
}

// Changes the grid alone; the outline receives the names at the next storeCurrentOutline. The
// paste needs a current outline, as there would be nowhere to store it.
void AiOutlineWidget::pasteTable(const AIString& text) {
    if (!m_current || !aiPasteGridTable(m_grid, text, 1))
        return;
    if (m_owner)
        m_owner->gridChanged(kNodeGridName);
    resetCellColours();
}

void AiOutlineWidget::resetCellColours() {
    m_grid->BeginBatch();
    for (int r = 0; r < m_grid->GetNumberRows(); r++)
        for (int c = 0; c < m_grid->GetNumberCols(); c++)
            aiSetFixedCellBackground(m_grid, r, c, *wxWHITE);
    m_grid->EndBatch();
    m_grid->ForceRefresh();
}

// Switches to the outline picked in the combo. The order matters: the typed names are stored while
// m_current is still the old outline, then the index moves, then the grid is reloaded.
void AiOutlineWidget::paramChanged(const char* name) {
    if (!m_outlines || strcmp(name, kOutlineComboName) != 0)
        return;
    storeCurrentOutline();
    int index = 0;
    // Without a selection the index stays, and the same outline is shown again.
    if (getComboSelection(kOutlineComboName, &index))
        m_outlines->m_currentIndex = index;
    showCurrentOutline();
}

// The owner hears of the change first; the cells are set back to white afterwards.
void AiOutlineWidget::gridChanged(const char* gridName) {
    if (m_owner)
        m_owner->gridChanged(gridName);
    resetCellColours();
}

void AiOutlineWidget::gridRowsChanged(const char* gridName) {
    if (m_owner)
        m_owner->gridRowsChanged(gridName);
    resetCellColours();
}

void AiOutlineWidget::OnButton(wxCommandEvent& event) {
    if (!m_outlines)
        return;
    switch (event.GetId()) {
        case AiCs_Append:
            // refresh reloads the grid from the model, so names not stored by now would be lost.
            storeCurrentOutline();
            m_outlines->appendNew();
            refresh();
            break;
        case AiCs_Delete:
            if (!m_current)
                break;
            storeCurrentOutline();
            // After this call m_current may refer to a list that is no longer there. It must not
            // be used until refresh has set it again.
            m_outlines->removeAt(m_outlines->m_currentIndex);
            refresh();
            break;
        case AiCs_Clean:
            // Works on the grid only; the outline keeps its blank nodes until the next store.
            aiRemoveBlankRows(m_grid);
            break;
        case AiCs_Paste: {
            if (!m_current)
                break;
            AIString text;
            if (!readAiClipboardText(&text)) {
                aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: no valid data in clipboard");
                break;
            }
            pasteTable(text);
            break;
        }
        case AiCs_Resize:
            // New rows are coloured only when the count really changed; a cancelled or equal entry
            // gives false.
            if (m_current && resizeGrid(this, m_grid))
                resetCellColours();
            break;
        default:
            break;
    }
}

// ---- domains -----------------------------------------------------------------------------------------------------

AiOutlineListGrid::AiOutlineListGrid(wxWindow* parent, AiRemoteWindowBase* owner, BICrossSec* crossSec)
    : AiGrid(parent, owner, wxID_ANY, 0, 2, kDomainGridName), m_crossSec(crossSec) {
    SetColLabelValue(0, "Id");
    SetColLabelValue(1, "CutOut");
    SetColSize(0, aiScale(70));
    SetColSize(1, aiScale(70));
    // The Id menu has one entry per outline, so its ids can exceed the grid's own range as well.
    dispatchLongMenus(this);
}

// Offers outline Ids, counted from 1, and only on the Id column. The count is read each time the
// menu opens, so outlines added meanwhile appear.
void AiOutlineListGrid::appendCellMenuItems(wxMenu* menu) {
    const int count = m_crossSec ? m_crossSec->m_csOutlines.m_countNodeLists : 0;
    if (getMenuRow() < 0 || getMenuCol() != 0 || count < 1)
        return;
    menu->AppendSeparator();
    for (int i = 0; i < count; i++)
        menu->Append(kFirstMenuId + i, wxString::Format("%d", i + 1));
}

bool AiOutlineListGrid::handleMenuCommand(wxCommandEvent& event) {
    const int count = m_crossSec ? m_crossSec->m_csOutlines.m_countNodeLists : 0;
    // The offset is the zero-based outline, the cell shows it from 1: id 6013 gives offset 2 and
    // writes "3". The count is tested again, so an Id beyond the present outlines is not written.
    const int offset = event.GetId() - kFirstMenuId;
    const int row = getMenuRow();
    if (getMenuCol() != 0 || row < 0 || row >= GetNumberRows() || offset < 0 || offset >= count)
        return false;
    SetCellValue(row, 0, wxString::Format("%d", offset + 1));
    notifyGridChanged(this);
    return true;
}

// clang-format off
wxBEGIN_EVENT_TABLE(AiCsDomainWidget, wxWindow)
    EVT_SIZE(AiCsDomainWidget::OnSize)
    EVT_BUTTON(wxID_ANY, AiCsDomainWidget::OnButton)
wxEND_EVENT_TABLE()
    // clang-format on

    AiCsDomainWidget::AiCsDomainWidget(wxWindow* parent, AiRemoteWindowBase* owner, TirNakProject* project,
                                       BICrossSec* crossSec)
    : wxWindow(parent, wxID_ANY), m_owner(owner), m_project(project), m_crossSec(crossSec), m_current(nullptr) {
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    AIStringList none;
    sizer->Add(new AiXmlComboBoxEdit(this, this, kDomainComboName, &none, aiScale(102)), 0, wxALL, 1);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    addButton(this, row, AiCs_Append, "Append", "Append domain");
    // The four entries of m_buttons are enabled and disabled together, so their order carries no
    // meaning. Append stays outside, as it has to work without a domain.
    m_buttons[0] = addButton(this, row, AiCs_Delete, "Delete", "Delete current domain");
    sizer->Add(row, 0);
    row = new wxBoxSizer(wxHORIZONTAL);
    m_buttons[3] = addButton(this, row, AiCs_Material, "Material", "Set material by project material");
    // The label is tied to m_matName by address. A change to that string therefore needs
    // updateCtrls(kMatName) to show.
    row->Add(new AiLabelCtrl(this, this, kMatName, &m_matName, true, -2), 10, wxALL, 1);
    sizer->Add(row, 0, wxEXPAND);
    row = new wxBoxSizer(wxHORIZONTAL);
    m_buttons[1] = addButton(this, row, AiCs_Paste, "Paste", "Paste Entire Table from clipboard, only Formulas");
    m_buttons[2] = addButton(this, row, AiCs_Resize, "Resize", "Resize table");
    sizer->Add(row, 0);
    m_grid = new AiOutlineListGrid(this, this, crossSec);
    setupAiGrid(m_grid, true, false, true);
    wxGridCellAttr* attr = AiGrid::getColAttr(m_grid, 0);
    attr->SetEditor(new AiGridIntCellEditor(this, kDomainGridName, 1, 1, 1));
    m_grid->SetColAttr(0, attr);
    // The check column works on the texts "1" and "0", which showCurrentDomain writes and
    // storeCurrentDomain reads.
    m_grid->setCheckColumn(1, new AiGridCheckCellEditor(this, kDomainGridName, wxString()));
    sizer->Add(m_grid, 10, wxEXPAND | wxALL, 1);
    SetSizer(sizer);
}

// Loads the domain at the current index into grid and label, overwriting both. A missing section
// or an index outside the list gives a null m_current, no rows, an empty material name and
// disabled controls.
void AiCsDomainWidget::showCurrentDomain() {
    TNDomains* domains = m_crossSec ? &m_crossSec->m_csDomains : nullptr;
    const int index = domains ? domains->m_currentIndex : -1;
    m_current = domains && index >= 0 && index < domains->m_countDomain ? domains->m_domains[index] : nullptr;
    const int rows = m_current ? m_current->m_outlineCount : 0;
    m_grid->setSize(rows, -1, false);
    for (int r = 0; r < rows; r++) {
        // Wide: an index read from a file may be the largest int.
        m_grid->SetCellValue(r, 0,
                             wxString::Format("%lld", static_cast<long long>(m_current->m_items[r].m_olIndex) + 1));
        m_grid->SetCellValue(r, 1, m_current->m_items[r].m_isCutOut ? "1" : "0");
    }
    for (wxButton* button : m_buttons)
        button->Enable(m_current != nullptr);
    m_grid->Enable(m_current != nullptr);
    setCtrlsEditable(kMatName, m_current != nullptr);
    // The widget keeps its own copy of the material name, which goes back to the domain only in
    // storeCurrentDomain.
    m_matName = m_current ? m_current->m_matName : AIString();
    updateCtrls(kMatName);
}

void AiCsDomainWidget::fillDomainCombo() {
    if (m_crossSec)
        aiFillListCombo(this, kDomainComboName, "Domain", m_crossSec->m_csDomains.m_countDomain,
                        m_crossSec->m_csDomains.m_currentIndex);
}

// Copies the material name and the rows to the domain they were loaded from, so it must run before
// another domain is shown. m_crossSec needs no test, because m_current is set only when there is a
// section.
void AiCsDomainWidget::storeCurrentDomain() {
    if (!m_current)
        return;
    m_current->m_matName = m_matName;
    const int rows = m_grid->GetNumberRows();
    m_current->resizeItems(rows);
    const int outlines = m_crossSec->m_csOutlines.m_countNodeLists;
    for (int r = 0; r < rows; r++) {
        TNCSDomainItem& item = m_current->m_items[r];
        // If the cell does not read as a number, this loop leaves the item's m_olIndex unchanged;
        // the cut-out flag is stored regardless.
        int id = 0;
        wxString text = m_grid->GetCellValue(r, 0);
        // The smallest int has no index below it: it does not read, like a number beyond int.
        if (aiGridParseInt(text.Trim(true).Trim(false), &id) && id > INT_MIN) {
            // Stored as typed: files keep such numbers, and the resolve of the section reports them.
            item.m_olIndex = id - 1;
            // The warning does not stop the store. With three outlines, Id 7 is kept as index 6
            // and Id 0 as index -1, each with a message; Ids 1 to 3 pass silently.
            if (id < 1 || id > outlines)
                aiLogMessage(TNLogLevel_Warning, "Domain %d, row %d: outline Id %d is not between 1 and %d",
                             m_crossSec->m_csDomains.m_currentIndex + 1, r + 1, id, outlines);
        }
        // Only the exact text "1" sets the flag; an empty cell or a pasted word gives 0.
        item.m_isCutOut = m_grid->GetCellValue(r, 1) == "1" ? 1 : 0;
    }
}

// Shows the domain before filling the combo and tells the owner last, so the owner finds the
// widget already up to date.
void AiCsDomainWidget::refresh() {
    showCurrentDomain();
    fillDomainCombo();
    if (m_owner)
        m_owner->gridChanged(kDomainGridName);
}

// Both columns, Id and CutOut, must be on the clipboard. The domain itself changes only at the
// next storeCurrentDomain.
void AiCsDomainWidget::pasteTable(const AIString& text) {
    if (!m_current || !aiPasteGridTable(m_grid, text, 2))
        return;
    if (m_owner)
        m_owner->gridChanged(kDomainGridName);
}

void AiCsDomainWidget::paramChanged(const char* name) {
    if (!m_crossSec)
        return;
    if (strcmp(name, kDomainComboName) == 0) {
        // Stored before the index moves, while m_current still is the domain whose rows are in the
        // grid.
        storeCurrentDomain();
        int index = 0;
        if (getComboSelection(kDomainComboName, &index))
            m_crossSec->m_csDomains.m_currentIndex = index;
        showCurrentDomain();
    } else if (strcmp(name, kMatName) == 0 && m_owner) {
        // A change of the material label concerns no other control here, so it is only passed on.
        m_owner->paramChanged(kMatName);
    }
}

void AiCsDomainWidget::gridChanged(const char* gridName) {
    if (m_owner)
        m_owner->gridChanged(gridName);
}

void AiCsDomainWidget::gridRowsChanged(const char* gridName) {
    if (m_owner)
        m_owner->gridRowsChanged(gridName);
}

void AiCsDomainWidget::OnButton(wxCommandEvent& event) {
    if (!m_crossSec)
        return;
    TNDomains& domains = m_crossSec->m_csDomains;
    // Handled ahead of the test for a current domain, since it is the way to get the first one.
    // The rows on display are stored before refresh reloads the grid.
    if (event.GetId() == AiCs_Append) {
        storeCurrentDomain();
        domains.appendNew();
        refresh();
        return;
    }
    if (!m_current)
        return;
    switch (event.GetId()) {
        case AiCs_Delete:
            storeCurrentDomain();
            // From here until refresh, m_current may refer to the removed domain and must not be
            // used.
            domains.removeAt(domains.m_currentIndex);
            refresh();
            break;
        case AiCs_Material: {
            AIString chosen;
            // Cancel, or a project without candidates, leaves the material as it is.
            if (!aiChooseItemName(&chosen, m_matName, m_project, 2))
                break;
            // Sets the widget's copy only, hence the label update. The owner is told under the
            // grid's name, as for a changed row.
            m_matName = chosen;
            updateCtrls(kMatName);
            if (m_owner)
                m_owner->gridChanged(kDomainGridName);
            break;
        }
        case AiCs_Paste: {
            AIString text;
            if (!readAiClipboardText(&text)) {
                aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: no valid data in clipboard");
                break;
            }
            pasteTable(text);
            break;
        }
        case AiCs_Resize:
            // The result is not needed: this table has no colours to reset, and the grid reports
            // the new rows itself.
            resizeGrid(this, m_grid);
            break;
        default:
            break;
    }
}

// ---- topology hints ----------------------------------------------------------------------------------------------

AiTopoHintGrid::AiTopoHintGrid(wxWindow* parent, AiRemoteWindowBase* owner, wxGrid* pointsGrid)
    : AiGrid(parent, owner, wxID_ANY, 0, 2, kTopoGridName), m_pointsGrid(pointsGrid) {
    SetColLabelValue(0, "Name");
    SetColLabelValue(1, "Type");
    SetColSize(0, aiScale(40));
    SetColSize(1, aiScale(40));
    // Point names can run past the grid's own ids here too; the five types alone would not need
    // this.
    dispatchLongMenus(this);
}

void AiTopoHintGrid::appendCellMenuItems(wxMenu* menu) {
    if (getMenuRow() < 0)
        return;
    // Names and types share the same id range, which works because a menu is built for one column
    // only.
    if (getMenuCol() == 0) {
        aiAppendPointNameItems(menu, m_pointsGrid);
    } else if (getMenuCol() == 1) {
        menu->AppendSeparator();
        for (int t = 0; t < kTopoTypeCount; t++)
            menu->Append(kFirstMenuId + t, tnTopoNodeTypeName(t));
    }
}

bool AiTopoHintGrid::handleMenuCommand(wxCommandEvent& event) {
    const int row = getMenuRow();
    const int col = getMenuCol();
    if (row < 0 || row >= GetNumberRows())
        return false;
    const int id = event.GetId();
    wxString text;
    // The column decides what an id means: 6012 writes the name of type 1 in column 1, but the
    // name of point row 1 in column 0. An id beyond the five types in column 1 falls to the next
    // test and is refused.
    if (col == 1 && id >= kFirstMenuId && id < kFirstMenuId + kTopoTypeCount)
        text = tnTopoNodeTypeName(id - kFirstMenuId);
    else if (col != 0 || !aiPointNameOfMenuId(m_pointsGrid, id, &text))
        return false;
    SetCellValue(row, col, text);
    notifyGridChanged(this);
    return true;
}

// clang-format off
wxBEGIN_EVENT_TABLE(AiTopoHintWidget, wxWindow)
    EVT_SIZE(AiTopoHintWidget::OnSize)
    EVT_BUTTON(wxID_ANY, AiTopoHintWidget::OnButton)
wxEND_EVENT_TABLE()
    // clang-format on

    AiTopoHintWidget::AiTopoHintWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNTopoNode* hints,
                                       wxGrid* pointsGrid)
    : wxWindow(parent, wxID_ANY), m_owner(owner), m_hints(hints) {
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    // The button pointers are not kept, as this widget has no current entry whose absence would
    // disable them.
    addButton(this, row, AiCs_Paste, "Paste", "Paste Entire Table from clipboard, only Formulas");
    addButton(this, row, AiCs_Resize, "Resize", "Resize table");
    sizer->Add(row, 0);
    m_grid = new AiTopoHintGrid(this, this, pointsGrid);
    setupAiGrid(m_grid, true, false, true);
    sizer->Add(m_grid, 10, wxEXPAND | wxALL, 1);
    SetSizer(sizer);
}

void AiTopoHintWidget::showHints() {
    // The row count comes from the list itself, so r stays inside the grid while the loop walks
    // the items.
    const int rows = m_hints ? m_hints->m_items.count() : 0;
    m_grid->setSize(rows, -1, false);
    int r = 0;
    if (m_hints)
        for (const TopoNodeItem& item : m_hints->m_items) {
            m_grid->SetCellValue(r, 0, toWxString(item.m_name));
            m_grid->SetCellValue(r, 1, toWxString(item.m_typeName));
            ++r;
        }
}

// Rebuilds the list from the grid, one item per row in row order, blank rows included and texts
// untrimmed. Pointers to earlier items must not be kept across this call.
void AiTopoHintWidget::storeHints() {
    if (!m_hints)
        return;
    m_hints->m_items.clear();
    for (int r = 0; r < m_grid->GetNumberRows(); r++) {
        TopoNodeItem* item = m_hints->appendNew();
        item->m_name = toAIString(m_grid->GetCellValue(r, 0));
        item->m_typeName = toAIString(m_grid->GetCellValue(r, 1));
    }
}

// A refused paste ends here, without a report to the owner. An accepted one fills only the grid;
// the hints follow with storeHints.
void AiTopoHintWidget::pasteTable(const AIString& text) {
    if (!aiPasteGridTable(m_grid, text, 2))
        return;
    if (m_owner)
        m_owner->gridChanged(kTopoGridName);
    resetCellColours();
}

void AiTopoHintWidget::resetCellColours() {
    m_grid->BeginBatch();
    for (int r = 0; r < m_grid->GetNumberRows(); r++)
        for (int c = 0; c < m_grid->GetNumberCols(); c++)
            aiSetFixedCellBackground(m_grid, r, c, *wxWHITE);
    m_grid->EndBatch();
    m_grid->ForceRefresh();
}

// Forwards the report before whitening the cells, so colours set by the owner during the call do
// not remain.
void AiTopoHintWidget::gridChanged(const char* gridName) {
    if (m_owner)
        m_owner->gridChanged(gridName);
    resetCellColours();
}

void AiTopoHintWidget::gridRowsChanged(const char* gridName) {
    if (m_owner)
        m_owner->gridRowsChanged(gridName);
    resetCellColours();
}

void AiTopoHintWidget::OnButton(wxCommandEvent& event) {
    if (event.GetId() == AiCs_Paste) {
        AIString text;
        // An unreadable clipboard is only logged, and the table keeps its rows.
        if (!readAiClipboardText(&text)) {
            aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: no valid data in clipboard");
            return;
        }
        pasteTable(text);
    } else if (event.GetId() == AiCs_Resize) {
        if (resizeGrid(this, m_grid))
            resetCellColours();
    }
}
