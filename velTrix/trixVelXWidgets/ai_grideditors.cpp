/*
 * Edits grid cells in place with combo, number and check box controls, judges texts meant for such
 * cells, and draws the combo and check box cells. BeginEdit takes the cell's text from the table
 * and hands it to the control, which reports values to the owning window while the edit is still
 * open. EndEdit compares the result with the starting text and keeps it in a member, from which
 * ApplyEdit writes it to the table, so ApplyEdit relies on an EndEdit that answered true. Number
 * and combo controls point back into their editor and reread its limits or items, so the editor
 * must outlive its control.
 */
#include "ai_grideditors.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <wx/checkbox.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "ai_checkedint.h"
#include "ai_colour.h"
#include "ai_grid.h"
#include "ai_msgdialog.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"

namespace {

// An in-cell number editor whose text is not a number; the text colour is fixed with it.
const wxColour kNotNumberCell(255, 190, 190);

// The name is converted to a temporary, so the pointer the owner receives holds only during the
// call. Without an owner nothing is reported.
void tellDouble(AiRemoteWindowBase* owner, const wxString& gridName, int row, int col, double value) {
    if (owner)
        owner->gridDoubleCellChanged(toAIString(gridName).text(), row, col, value);
}

// Cells hold numbers with '.', as the programs read and write them.
wxString doubleCellText(const wxString& typed) {
    // Every comma becomes a point and the blanks at both ends go, while the digits stay as typed:
    // " 1,50 " becomes "1.50", not "1.5".
    wxString text = typed;
    text.Replace(",", ".");
    return text.Strip(wxString::both);
}

} // namespace

// Typed, pasted and stored texts of number cells all pass through this one parser, so a change
// here shifts what all three accept.
bool aiGridParseDouble(const wxString& text, double* value) {
    return aiParseDoubleText(text, value);
}

bool aiGridParseInt(const wxString& text, int* value) {
    return aiParseIntText(text, value);
}

// Names the cell by its labels, not its indexes: with wx's default labels, row 2 and column 0 give
// "Row 3, A". A null grid or a cell outside it gets the general wording, so a caller need not
// check first.
wxString aiGridCellLabel(const wxGrid* grid, int row, int col) {
    if (!grid || row < 0 || col < 0 || row >= grid->GetNumberRows() || col >= grid->GetNumberCols())
        return _("The cell");
    return wxString::Format(_("Row %s, %s"), grid->GetRowLabelValue(row), grid->GetColLabelValue(col));
}

// ---- AiGridCellEditorBase -----------------------------------------------------------------------------------------

AiGridCellEditorBase::AiGridCellEditorBase(AiRemoteWindowBase* owner, const wxString& gridName)
    : m_ctrl(nullptr), m_owner(owner), m_gridName(gridName), m_kind(0) {}

// Moves the control inside the cell's rectangle: one of 80 x 22 at (0, 40) becomes 78 x 20 at (2,
// 43).
void AiGridCellEditorBase::SetSize(const wxRect& rect) {
    wxRect r(rect);
    r.x = r.x == 0 ? 2 : r.x + 3;
    r.y = r.y == 0 ? 2 : r.y + 3;
    r.width -= 2;
    r.height -= 2;
    // Kind 5 is the combo editor. Its control is kept at least 20 high, so in a low row it may
    // reach below the cell: a height of 18 shrinks to 16 and is then raised to 20.
    if (m_kind == 5 && r.height < 20)
        r.height = 20;
    wxGridCellEditor::SetSize(r);
}

// The starting text is kept even without a control, because EndEdit measures the change against it
// and Reset returns to it.
void AiGridCellEditorBase::BeginEdit(int row, int col, wxGrid* grid) {
    m_startValue = grid->GetTable()->GetValue(row, col);
    if (!m_ctrl)
        return;
    // The cell must be set before the edit begins: a number control reports its value from within
    // beginEdit, and the report carries this row and column.
    m_ctrl->setCell(row, col);
    m_ctrl->beginEdit(m_startValue);
}

// Answers whether the cell changes, judged against the text read in BeginEdit and not against
// oldValue. A typed text that is no number ends the edit with the old text; otherwise the
// control's text counts. Without a control the text equals the starting one, so nothing changes.
bool AiGridCellEditorBase::EndEdit(int row, int col, const wxGrid* grid, const wxString& oldValue, wxString* newValue) {
    const AiTypedNumberEntry* entry = dynamic_cast<const AiTypedNumberEntry*>(m_ctrl);
    if (entry && entry->refusesTypedText()) {
        // Never the number before the typing went wrong: the cell keeps its text, and the owner hears its value
        // again, as after Escape. The message waits until the grid has closed the editor.
        const wxTextCtrl* typed = dynamic_cast<const wxTextCtrl*>(m_control);
        // Built before setValue replaces the typed text and before the starting text is cleared,
        // since the message quotes both.
        const wxString message = aiNotANumberText(*entry, typed ? typed->GetValue() : wxString()).BeforeFirst('\n') +
                                 wxString::Format(_("\nThe cell keeps '%s'."), m_startValue);
        // Named already when the window's OK named it and its message took the keys from the editor.
        const bool named = entry->named();
        m_ctrl->setValue(m_startValue);
        m_startValue.clear();
        // CallAfter needs a grid that is not const. The lambda holds its own copies of the grid
        // pointer and the message, so it does not depend on the editor when it runs.
        wxGrid* shown = const_cast<wxGrid*>(grid);
        if (!named)
            shown->CallAfter([shown, message] { showAiMessage(shown, _("Not a number"), message); });
        // With false the grid does not go on to ApplyEdit, so an m_newValue left from an earlier
        // edit is not written.
        return false;
    }
    wxString text = m_ctrl ? m_ctrl->getValue() : m_startValue;
    bool changed = text != m_startValue;
    if (changed) {
        if (newValue)
            *newValue = text;
        // Kept for ApplyEdit, which gets no text passed and does not ask the control again.
        m_newValue = text;
    }
    m_startValue.clear();
    return changed;
}

void AiGridCellEditorBase::ApplyEdit(int row, int col, wxGrid* grid) {
    grid->GetTable()->SetValue(row, col, m_newValue);
}

// Goes through the control's setValue, which also reports, so the owner hears the starting value
// again after having heard the values tried during the edit.
void AiGridCellEditorBase::Reset() {
    if (m_ctrl)
        m_ctrl->setValue(m_startValue);
}

// Backspace and both Delete keys open the editor whatever the base class decides, so that
// StartingKey can clear the cell with them.
bool AiGridCellEditorBase::IsAcceptedKey(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_BACK:
        case WXK_DELETE:
        case WXK_NUMPAD_DELETE:
            return true;
        default:
            return wxGridCellEditor::IsAcceptedKey(event);
    }
}

void AiGridCellEditorBase::StartingKey(wxKeyEvent& event) {
    if (!m_ctrl)
        return;
    // Characters above 127 are taken from the Unicode key, and the others from the key code, which
    // also carries Backspace and Delete for the test below.
    int key = event.GetUnicodeKey() > 127 ? static_cast<int>(event.GetUnicodeKey()) : event.GetKeyCode();
    if (key == WXK_BACK || key == WXK_DELETE || key == WXK_NUMPAD_DELETE)
        m_ctrl->clear();
    else
        m_ctrl->startingKey(key);
}

wxString AiGridCellEditorBase::GetValue() const {
    return m_ctrl ? m_ctrl->getValue() : wxString();
}

// ---- combo editor -------------------------------------------------------------------------------------------------

AiGridComboCellEditor::AiGridComboCellEditor(AiRemoteWindowBase* owner, const wxString& gridName,
                                             const wxArrayString& items)
    : AiGridCellEditorBase(owner, gridName), m_items(items) {
    m_kind = 5;
}

// The control receives the address of the item list, not only its contents, so that refreshItems
// can notice a later change of the editor's items.
void AiGridComboCellEditor::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* handler) {
    adoptCtrl(new AiGridComboCtrl(parent, m_owner, m_gridName, &m_items), parent, id, handler);
}

wxGridCellEditor* AiGridComboCellEditor::Clone() const {
    return new AiGridComboCellEditor(m_owner, m_gridName, m_items);
}

// clang-format off
wxBEGIN_EVENT_TABLE(AiGridComboCtrl, wxComboBox)
    EVT_COMBOBOX(wxID_ANY, AiGridComboCtrl::OnComboBox)
    EVT_KEY_DOWN(AiGridComboCtrl::OnKeyDown)
wxEND_EVENT_TABLE();
// clang-format on

AiGridComboCtrl::AiGridComboCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& gridName,
                                 const wxArrayString* itemSource)
    : wxComboBox(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, *itemSource,
                 wxCB_READONLY | wxCB_DROPDOWN | wxTE_PROCESS_ENTER | wxBORDER_NONE),
      AiGridCtrlBase(owner, gridName), m_index(-1), m_items(*itemSource), m_itemSource(itemSource) {}

// Brings the drop-down up to date when the editor's items have changed since the control last
// copied them. Clear also drops the selection, so callers run this before they select anything.
void AiGridComboCtrl::refreshItems() {
    if (m_items == *m_itemSource)
        return;
    Clear();
    m_items = *m_itemSource;
    if (!m_items.empty())
        Append(m_items);
}

// Finds the index the owner will be told: the first item equal to the text, case included, or -1.
// Of two equal items the first one counts.
void AiGridComboCtrl::findIndex(const wxString& text) {
    m_index = -1;
    for (size_t i = 0; i < m_items.size(); i++) {
        if (m_items[i] == text) {
            m_index = static_cast<int>(i);
            return;
        }
    }
}

// A text that is not among the items leaves nothing selected but is remembered, so getValue still
// returns it. A cell holding "x" with the items "A" and "B" therefore keeps "x" when the editor is
// opened and closed without a choice.
void AiGridComboCtrl::showText(const wxString& text) {
    m_cellText = text;
    int found = FindString(text, true);
    SetSelection(found);
}

// Unlike setValue this does not report: opening a combo cell alone tells the owner nothing.
void AiGridComboCtrl::beginEdit(const wxString& text) {
    refreshItems();
    showText(text);
    findIndex(text);
    SetFocus();
}

void AiGridComboCtrl::setValue(const wxString& text) {
    showText(text);
    findIndex(text);
    report();
}

// When no item begins with the key, the selection made by beginEdit stays and nothing is reported.
void AiGridComboCtrl::startingKey(int key) {
    refreshItems();
    m_index = -1;
    chooseByLetter(key);
    SetFocus();
}

// The first item whose first letter is the key's, either case, becomes current and is reported.
bool AiGridComboCtrl::chooseByLetter(int key) {
    // Comparing in upper case lets key-down events, which carry capitals, match small initials
    // too. With the items "Alpha", "Beta" and "beam", the key b gives index 1, and typing it again
    // stays there, since the search starts from the top each time.
    wxString typed = wxString(wxUniChar(key)).Upper();
    for (size_t i = 0; i < m_items.size(); i++) {
        if (!m_items[i].empty() && wxString(m_items[i][0]).Upper() == typed) {
            m_index = static_cast<int>(i);
            SetSelection(m_index);
            // SetSelection raises no combo box event, so OnComboBox does not run and the owner has
            // to be told here.
            report();
            return true;
        }
    }
    return false;
}

// A letter typed while the editor is open (a click opened it) chooses as the key that opens it does: a read-only
// combo box of the toolkit takes no typed letters of its own, and makes no character events of them.
void AiGridComboCtrl::OnKeyDown(wxKeyEvent& event) {
    const wxChar key = event.GetUnicodeKey();
    // Only a plain or shifted character chooses an item. Control characters, Delete and
    // combinations such as Ctrl+C are passed on, as is a letter that no item begins with.
    if (key == WXK_NONE || key < 32 || key == WXK_DELETE || (event.GetModifiers() & ~wxMOD_SHIFT) != 0) {
        event.Skip();
        return;
    }
    refreshItems();
    if (!chooseByLetter(key))
        event.Skip();
}

// Chooses like a key in the open editor, but without moving the focus.
void AiGridComboCtrl::typeLetter(int key) {
    refreshItems();
    chooseByLetter(key);
}

// Clearing means the first item, since a read-only combo box has no empty state of its own to
// type. With an empty list the index reported is -1.
void AiGridComboCtrl::clear() {
    refreshItems();
    m_index = -1;
    if (!m_items.empty()) {
        m_index = 0;
        SetSelection(0);
    }
    report();
}

// The selected item wins over the remembered cell text, which counts only while nothing is
// selected.
wxString AiGridComboCtrl::getValue() const {
    int selection = GetSelection();
    if (selection != wxNOT_FOUND && selection < static_cast<int>(GetCount()))
        return GetString(selection);
    return m_cellText;
}

// The owner hears the index first, which may be -1 for a text outside the list, and then the text,
// but only when the index names an item.
void AiGridComboCtrl::report() {
    if (!m_owner)
        return;
    AIString name = toAIString(m_gridName);
    m_owner->gridComboCellChanged(name.text(), m_row, m_col, m_index);
    if (m_index >= 0 && m_index < static_cast<int>(m_items.size()))
        m_owner->gridComboCellTextChanged(name.text(), m_row, m_col, m_items[m_index]);
}

// The index is looked up from the chosen text, so picking the second of two equal items reports
// the first one's index.
void AiGridComboCtrl::OnComboBox(wxCommandEvent& event) {
    findIndex(getValue());
    report();
}

// Only an exact item is taken, case included: with the item "Beta", "beta" is refused. The refusal
// text is set only when the answer is false.
bool AiGridComboCellEditor::takesText(const wxString& text, wxString* cellText, wxString* refusal) const {
    if (m_items.Index(text, true) == wxNOT_FOUND) {
        *refusal = wxString::Format(_("'%s' is not one of the cell's choices."), text);
        return false;
    }
    *cellText = text;
    return true;
}

// ---- number editors -----------------------------------------------------------------------------------------------

AiGridDoubleCellEditor::AiGridDoubleCellEditor(AiRemoteWindowBase* owner, const wxString& gridName, double step,
                                               int limitMode, double low, double high)
    : AiGridCellEditorBase(owner, gridName), m_step(step), m_limitMode(limitMode), m_low(low), m_high(high) {}

void AiGridDoubleCellEditor::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* handler) {
    adoptCtrl(new AiGridDoubleCtrl(parent, m_owner, m_gridName, this), parent, id, handler);
}

wxGridCellEditor* AiGridDoubleCellEditor::Clone() const {
    return new AiGridDoubleCellEditor(m_owner, m_gridName, m_step, m_limitMode, m_low, m_high);
}

// The parsed value serves only as the check. The cell receives the text itself with points for
// commas, so its digits are not rounded or reformatted, and the editor's limits are not applied.
bool AiGridDoubleCellEditor::takesText(const wxString& text, wxString* cellText, wxString* refusal) const {
    double value = 0.0;
    if (!aiGridParseDouble(text, &value)) {
        *refusal = aiNotANumberText(false, text);
        return false;
    }
    *cellText = doubleCellText(text);
    return true;
}

AiGridIntCellEditor::AiGridIntCellEditor(AiRemoteWindowBase* owner, const wxString& gridName, int limitMode, int low,
                                         int high)
    : AiGridCellEditorBase(owner, gridName), m_limitMode(limitMode), m_low(low), m_high(high) {
    m_kind = 2;
}

void AiGridIntCellEditor::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* handler) {
    adoptCtrl(new AiGridIntCtrl(parent, m_owner, m_gridName, this), parent, id, handler);
}

wxGridCellEditor* AiGridIntCellEditor::Clone() const {
    return new AiGridIntCellEditor(m_owner, m_gridName, m_limitMode, m_low, m_high);
}

// Unlike in a double cell, the text is written anew from the parsed number, so the cell holds
// plain decimal digits. The editor's limits are not applied.
bool AiGridIntCellEditor::takesText(const wxString& text, wxString* cellText, wxString* refusal) const {
    int value = 0;
    if (!aiGridParseInt(text, &value)) {
        *refusal = aiNotANumberText(true, text);
        return false;
    }
    *cellText = wxString::Format("%d", value);
    return true;
}

// No character filter: what is typed is what the check sees, a blank or a letter inside a number included.
template <class T>
AiGridNumberCtrl<T>::AiGridNumberCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& gridName, T high)
    : wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                 wxBORDER_NONE | wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB),
      AiGridCtrlBase(owner, gridName), m_value(0), m_low(0), m_high(high), m_limitMode(0) {}

// The control's direct parent need not be the grid itself, as wxGrid shows its cells in a child
// window, so the parents are climbed until a grid is found. If there is none, aiGridCellLabel
// falls back to its general wording.
template <class T> wxString AiGridNumberCtrl<T>::entryLabel() const {
    const wxGrid* grid = nullptr;
    for (const wxWindow* w = GetParent(); w && !grid; w = w->GetParent())
        grid = dynamic_cast<const wxGrid*>(w);
    return aiGridCellLabel(grid, m_row, m_col);
}

// Colours are touched only when the state changes, not on each keystroke. Null colours hand the
// control back to its default look.
template <class T> void AiGridNumberCtrl<T>::showHoldsNumber(bool holdsNumber) {
    if (holdsNumber == m_holdsNumber)
        return;
    m_holdsNumber = holdsNumber;
    if (holdsNumber) {
        SetBackgroundColour(wxNullColour);
        SetForegroundColour(wxNullColour);
        Refresh();
    } else {
        aiSetFixedBackground(this, kNotNumberCell);
    }
}

// Runs on each change of the typed text. The limits are not applied here, since a number may pass
// through smaller ones while it is typed: with a lower limit of 10, the 1 of 15 must be allowed to
// stand. Only a text that parses is reported.
template <class T> void AiGridNumberCtrl<T>::takeTyped() {
    // The new text has not been named in a message yet; without this, EndEdit would keep silent
    // about it because an earlier text was named.
    setNamed(false);
    const bool number = parseTyped(GetValue(), &m_value);
    showHoldsNumber(number);
    if (number)
        report();
}

// Forces m_value into the limits, shows it and reports it. Mode 1 applies the lower limit, 2 the
// upper, 3 both, and another mode none. With limits 0 and 10 in mode 3, 12 becomes 10; should the
// lower limit exceed the upper, the lower one wins.
template <class T> void AiGridNumberCtrl<T>::showValue() {
    if (m_limitMode == 1)
        m_value = std::max(m_value, m_low);
    else if (m_limitMode == 2)
        m_value = std::min(m_value, m_high);
    else if (m_limitMode == 3)
        m_value = std::max(m_low, std::min(m_value, m_high));
    // ChangeValue raises no text event, so OnText does not parse the text again and the owner
    // hears a single report.
    ChangeValue(valueText());
    SetInsertionPointEnd();
    showHoldsNumber(true);
    report();
}

template <class T> void AiGridNumberCtrl<T>::setValue(const wxString& text) {
    setNamed(false);
    // The editor's lower limit stands for a text that is no number.
    takeParameters();
    // Set after takeParameters has fetched the current limit and before parseCell, whose failure
    // is not signalled to this method.
    m_value = m_low;
    parseCell(text, &m_value);
    showValue();
    SetInsertionPointEnd();
}

// As setValue reports, the owner hears the cell's number as soon as the editor opens. The whole
// text is selected, so the first key typed replaces it.
template <class T> void AiGridNumberCtrl<T>::beginEdit(const wxString& text) {
    setValue(text);
    SelectAll();
    SetFocus();
}

template <class T> void AiGridNumberCtrl<T>::startingKey(int key) {
    // The focus first: GTK selects an entry's whole text as it takes the focus, and the next key would replace the
    // one that opened the editor.
    SetFocus();
    wxString typed(wxUniChar(static_cast<wxUint32>(key)));
    ChangeValue(typed);
    // The limits are not needed for the typed key itself, but a wheel turn later in the same edit
    // steps and limits the value with them.
    takeParameters();
    takeTyped();
    SetInsertionPointEnd();
}

// An emptied number cell shows the editor's lower limit, then brought within the limits like any
// other value, and not a blank.
template <class T> void AiGridNumberCtrl<T>::clear() {
    takeParameters();
    m_value = m_low;
    showValue();
}

template <class T> wxString AiGridNumberCtrl<T>::getValue() const {
    const wxString text = GetValue();
    T typed = 0;
    // A text that parses is returned in its cell form, which for a double keeps the typed digits;
    // otherwise the last value stands in. EndEdit catches a refused text before it asks for this.
    return parseTyped(text, &typed) ? typedCellText(text, typed) : valueText();
}

template <class T> void AiGridNumberCtrl<T>::OnText(wxCommandEvent& event) {
    takeTyped();
}

template <class T> void AiGridNumberCtrl<T>::OnWheel(wxMouseEvent& event) {
    int delta = event.GetWheelDelta();
    // The rotation is divided by this value to count notches: 240 at a delta of 120 makes two
    // steps.
    if (delta == 0)
        return;
    // Steps from the last number held, not from the text, and showValue then applies the limits,
    // so the wheel cannot leave them.
    m_value = steppedValue(event.GetWheelRotation() / delta);
    showValue();
}

// The template's bodies stand in this source file only, so both number types are instantiated here
// for use from elsewhere.
template class AiGridNumberCtrl<int>;
template class AiGridNumberCtrl<double>;

// clang-format off
wxBEGIN_EVENT_TABLE(AiGridDoubleCtrl, AiGridNumberCtrl<double>)
    EVT_TEXT(wxID_ANY, AiGridDoubleCtrl::OnText)
    EVT_MOUSEWHEEL(AiGridDoubleCtrl::OnWheel)
wxEND_EVENT_TABLE();
// clang-format on

AiGridDoubleCtrl::AiGridDoubleCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& gridName,
                                   const AiGridDoubleCellEditor* editor)
    : AiGridNumberCtrl<double>(parent, owner, gridName, 1.0), m_step(1.0), m_editor(editor) {}

wxString AiGridDoubleCtrl::formatValue(double value) {
    return toWxString(aiDoubleCtrlText(value, nullptr));
}

// Copies step and limits from the editor at the start of an edit or a new value, so changes made
// to the editor after the control was created take effect.
void AiGridDoubleCtrl::takeParameters() {
    m_step = m_editor->getStep();
    m_low = m_editor->getLow();
    m_high = m_editor->getHigh();
    m_limitMode = m_editor->getLimitMode();
}

bool AiGridDoubleCtrl::parseTyped(const wxString& text, double* value) const {
    return aiGridParseDouble(text, value);
}

void AiGridDoubleCtrl::parseCell(const wxString& text, double* value) const {
    aiGridParseDouble(text, value);
}

wxString AiGridDoubleCtrl::typedCellText(const wxString& typed, double value) const {
    return doubleCellText(typed);
}

wxString AiGridDoubleCtrl::valueText() const {
    return formatValue(m_value);
}

double AiGridDoubleCtrl::steppedValue(int notches) const {
    return m_value + notches * m_step;
}

void AiGridDoubleCtrl::report() {
    tellDouble(m_owner, m_gridName, m_row, m_col, m_value);
}

// clang-format off
wxBEGIN_EVENT_TABLE(AiGridIntCtrl, AiGridNumberCtrl<int>)
    EVT_TEXT(wxID_ANY, AiGridIntCtrl::OnText)
    EVT_MOUSEWHEEL(AiGridIntCtrl::OnWheel)
wxEND_EVENT_TABLE();
// clang-format on

AiGridIntCtrl::AiGridIntCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& gridName,
                             const AiGridIntCellEditor* editor)
    : AiGridNumberCtrl<int>(parent, owner, gridName, 1), m_editor(editor) {}

void AiGridIntCtrl::takeParameters() {
    m_low = m_editor->getLow();
    m_high = m_editor->getHigh();
    m_limitMode = m_editor->getLimitMode();
}

bool AiGridIntCtrl::parseTyped(const wxString& text, int* value) const {
    return aiGridParseInt(text, value);
}

// Reads the cell as a double first, so that an integer cell holding "3.0" still gives a number. A
// text that does not parse leaves the value as the caller preset it.
void AiGridIntCtrl::parseCell(const wxString& text, int* value) const {
    double v = 0.0;
    if (aiGridParseDouble(text, &v))
        aiToInt(v, value);
}

wxString AiGridIntCtrl::typedCellText(const wxString& typed, int value) const {
    return wxString::Format("%d", value);
}

wxString AiGridIntCtrl::valueText() const {
    return wxString::Format("%d", m_value);
}

int AiGridIntCtrl::steppedValue(int notches) const {
    // Added in 64 bits, where the sum cannot overflow, and then held within int: one notch up from
    // INT_MAX stays at INT_MAX.
    long long v = static_cast<long long>(m_value) + notches;
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v)));
}

void AiGridIntCtrl::report() {
    if (m_owner)
        m_owner->gridIntCellChanged(toAIString(m_gridName).text(), m_row, m_col, m_value);
}

// ---- check editor -------------------------------------------------------------------------------------------------

AiGridCheckCellEditor::AiGridCheckCellEditor(AiRemoteWindowBase* owner, const wxString& gridName, const wxString& text)
    : m_owner(owner), m_gridName(gridName), m_text(text), m_grid(nullptr), m_row(-1), m_col(-1), m_startState(false) {
    // wx keeps these two strings for all its bool editors together, not per object, and
    // IsTrueValue, which the check renderer uses for text cells, compares with them.
    UseStringValues("1", "0");
}

wxGridActivationResult AiGridCheckCellEditor::TryActivate(int row, int col, wxGrid* grid,
                                                          const wxGridActivationSource& source) {
    // Shown like any editor, so that a click or key reaches StartingClick or StartingKey and is reported.
    return wxGridActivationResult::DoEdit();
}

// Remembers grid and cell, because StartingKey and StartingClick are not given them but need them
// to close the editor and to report.
void AiGridCheckCellEditor::BeginEdit(int row, int col, wxGrid* grid) {
    m_grid = grid;
    m_row = row;
    m_col = col;
    // wx's own start asserts on a text other than "1" and "0"; any other text reads as unchecked here.
    m_startText = grid->GetTable()->GetValue(row, col);
    m_startState = isTrueText(m_startText);
    CBox()->SetValue(m_startState);
    CBox()->SetFocus();
}

bool AiGridCheckCellEditor::EndEdit(int row, int col, const wxGrid* grid, const wxString& oldValue,
                                    wxString* newValue) {
    m_newText = boolToText(CBox()->GetValue());
    // Texts are compared, not states: an empty cell counts as unchecked, yet closing its editor
    // untouched changes it to the unchecked text.
    if (m_newText == m_startText)
        return false;
    if (newValue)
        *newValue = m_newText;
    return true;
}

void AiGridCheckCellEditor::ApplyEdit(int row, int col, wxGrid* grid) {
    grid->GetTable()->SetValue(row, col, m_newText);
}

// Restores the box without a report, unlike the number and combo editors.
void AiGridCheckCellEditor::Reset() {
    CBox()->SetValue(m_startState);
}

wxString AiGridCheckCellEditor::GetValue() const {
    return boolToText(CBox()->GetValue());
}

// Space flips the state, plus checks and minus unchecks. Plus on a checked cell is still reported,
// although its text does not change. Other keys are passed on and leave the editor open.
void AiGridCheckCellEditor::StartingKey(wxKeyEvent& event) {
    bool state;
    switch (event.GetKeyCode()) {
        case WXK_SPACE:
            state = !CBox()->GetValue();
            break;
        case '+':
            state = true;
            break;
        case '-':
            state = false;
            break;
        default:
            event.Skip();
            return;
    }
    CBox()->SetValue(state);
    // Closing comes first here, so the grid has already taken the new text through EndEdit when
    // the owner is told.
    finishEditing();
    reportToggle(state);
}

// A click toggles wherever in the cell it lands, as no position is looked at. The report comes
// before the editor closes, so the table still holds the old text at that moment and the owner has
// to go by the state it is passed.
void AiGridCheckCellEditor::StartingClick() {
    CBox()->SetValue(!CBox()->GetValue());
    reportToggle(CBox()->GetValue());
    finishEditing();
}

void AiGridCheckCellEditor::finishEditing() {
    // Without a control or before the first BeginEdit there is nothing to close.
    if (m_control && m_grid)
        m_grid->EnableCellEditControl(false);
}

void AiGridCheckCellEditor::reportToggle(bool state) {
    if (m_owner)
        m_owner->gridCheckCellToggled(toAIString(m_gridName).text(), m_row, m_col, state);
}

// The copy keeps the owner and grid name, so its toggles are reported alike, but starts without a
// grid or cell until its own BeginEdit.
wxGridCellEditor* AiGridCheckCellEditor::Clone() const {
    return new AiGridCheckCellEditor(m_owner, m_gridName, m_text);
}

// ---- combo renderer -------------------------------------------------------------------------------------------------

void AiGridComboCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
                                   bool isSelected) {
    wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    dc.SetPen(*wxGREY_PEN);
    // With a filling brush the frame would paint over the text just drawn.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
}

namespace {

// Between a cell's edge and its check box, as wxGrid leaves it.
constexpr int kCheckBoxMargin = 2;

// Where wxGrid puts a check box of that size in the cell: shrunk to a square that fits when the cell is smaller,
// placed by the cell's alignment.
wxRect checkBoxRect(wxSize size, const wxRect& cell, int hAlign, int vAlign) {
    // The shorter side of the cell decides. A 16 x 16 box in a cell of 60 x 14 becomes 10 x 10,
    // which is 14 less a margin of 2 on both sides; in a tiny cell the size stays at least 1.
    const int room = std::min(cell.width, cell.height);
    if (size.x >= room || size.y >= room)
        size.x = size.y = std::max(1, room - 2 * kCheckBoxMargin);
    wxRect box(size);
    // Left and top alignment have no bits of their own in wx, so they can only be what remains
    // after the other tests. In the 60 wide cell a right-aligned box of 10 starts at 48.
    if (hAlign & wxALIGN_CENTER_HORIZONTAL)
        box = box.CentreIn(cell, wxHORIZONTAL);
    else if (hAlign & wxALIGN_RIGHT)
        box.SetX(cell.x + cell.width - size.x - kCheckBoxMargin);
    else
        box.SetX(cell.x + kCheckBoxMargin);
    if (vAlign & wxALIGN_CENTER_VERTICAL)
        box = box.CentreIn(cell, wxVERTICAL);
    else if (vAlign & wxALIGN_BOTTOM)
        box.SetY(cell.y + cell.height - size.y - kCheckBoxMargin);
    else
        box.SetY(cell.y + kCheckBoxMargin);
    return box;
}

// The colour wxGridCellRenderer::Draw gives the cell.
wxColour cellGround(const wxGrid& grid, const wxGridCellAttr& attr, bool isSelected) {
    // The same order of cases as the background drawing must hold, because the box picture is
    // opaque and a different colour would show as a square around the box.
    if (!grid.IsThisEnabled())
        return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    if (!isSelected)
        return attr.GetBackgroundColour();
    return grid.HasFocus() ? grid.GetSelectionBackground() : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
}

} // namespace

// Returns the picture of a box in this state on this ground, drawn on first need and then reused.
// The reference points into the cache and holds only until a later call empties it, so the caller
// draws with it at once.
const wxBitmap& AiGridCheckCellRenderer::boxPicture(wxGrid& grid, bool checked, const wxColour& ground,
                                                    const wxSize& size) {
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    const double scale = grid.GetDPIScaleFactor();
    // Size, system colours and scale are not part of the key, so a change in one of them makes the
    // stored pictures stale and empties the whole cache.
    if (size != m_boxSize || window != m_window || text != m_text || scale != m_scale) {
        m_boxes.clear();
        m_boxSize = size;
        m_window = window;
        m_text = text;
        m_scale = scale;
    }
    // A missing entry is created here as an invalid bitmap, which the next test takes as the sign
    // to draw it. A size of zero leaves it invalid.
    wxBitmap& box = m_boxes[std::make_pair(checked, ground.GetRGB())];
    if (!box.IsOk() && size.x > 0 && size.y > 0) {
        // At the screen's scale, so that a box on a high-resolution screen is as sharp as GTK draws it there.
        box.CreateWithDIPSize(size, scale);
        // The memory DC ends with this block, which frees the bitmap from it before the caller
        // draws the picture.
        wxMemoryDC dc(box);
        dc.SetBrush(wxBrush(ground));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(wxRect(size));
        wxRendererNative::Get().DrawCheckBox(&grid, dc, wxRect(size),
                                             wxCONTROL_CELL | (checked ? wxCONTROL_CHECKED : wxCONTROL_NONE));
    }
    return box;
}

void AiGridCheckCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
                                   bool isSelected) {
    // Calls the general renderer, not the bool renderer it descends from, so that only the
    // background is painted and no second box appears under the picture.
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    int hAlign = wxALIGN_LEFT;
    int vAlign = wxALIGN_CENTRE_VERTICAL;
    // Overwrites the two defaults only where the cell's attribute sets an alignment, so an
    // unaligned cell has its box at the left, centred vertically.
    attr.GetNonDefaultAlignment(&hAlign, &vAlign);
    const wxRect box = checkBoxRect(GetBestSize(grid, attr, dc, row, col), rect, hAlign, vAlign);
    // A table that offers real bool values is asked for one; otherwise the text is compared with
    // the checked text set through UseStringValues.
    const bool checked = grid.GetTable()->CanGetValueAs(row, col, wxGRID_VALUE_BOOL)
                             ? grid.GetTable()->GetValueAsBool(row, col)
                             : wxGridCellBoolEditor::IsTrueValue(grid.GetTable()->GetValue(row, col));
    const wxBitmap& picture = boxPicture(grid, checked, cellGround(grid, attr, isSelected), box.GetSize());
    // Without a usable picture, as for an empty size, wx's own renderer draws the cell.
    if (picture.IsOk())
        dc.DrawBitmap(picture, box.GetPosition());
    else
        wxGridCellBoolRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
}
