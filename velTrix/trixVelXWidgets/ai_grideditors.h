// Cell editors of AiGrid that tell the grid's owner about an edit while it happens, not only when the cell is
// written: check cells ("1"/"0"), choice cells with an in-cell combo box, and number cells with an in-cell text
// control that clamps, formats and steps its value with the mouse wheel. Choice cells are drawn framed.
//
// Editors are reference-counted wx objects owned by the grid's cell attributes; each creates its in-cell control
// once, as a child of the grid window, and reuses it for every cell it serves.
#ifndef VELTRIX_WIDGETS_AI_GRIDEDITORS_H
#define VELTRIX_WIDGETS_AI_GRIDEDITORS_H

#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <map>
#include <type_traits>
#include <utility>

#include "ai_remotewindow.h"
#include "ai_valuectrls.h"

// Mixin of the in-cell controls: the cell being edited and whom to tell.
class AiGridCtrlBase {
public:
    AiGridCtrlBase(AiRemoteWindowBase* owner, const wxString& gridName)
        : m_gridName(gridName), m_owner(owner), m_row(-1), m_col(-1) {}
    virtual ~AiGridCtrlBase() {}

    // Editing starts on a cell holding text.
    virtual void beginEdit(const wxString& text) = 0;
    // The grid resets the edit to this text.
    virtual void setValue(const wxString& text) = 0;
    // The key that opened the editor.
    virtual void startingKey(int key) = 0;
    // Backspace or Delete opened the editor.
    virtual void clear() = 0;
    // The text that the cell receives at the end of the edit.
    virtual wxString getValue() const = 0;
    virtual void report() = 0;

    void setCell(int row, int col) {
        m_row = row;
        m_col = col;
    }

protected:
    wxString m_gridName;
    AiRemoteWindowBase* m_owner;
    int m_row;
    int m_col;
};

// Shared base of the combo and number editors.
class AiGridCellEditorBase : public wxGridCellEditor {
public:
    AiGridCellEditorBase(AiRemoteWindowBase* owner, const wxString& gridName);

    void SetSize(const wxRect& rect) override;
    void BeginEdit(int row, int col, wxGrid* grid) override;
    bool EndEdit(int row, int col, const wxGrid* grid, const wxString& oldValue, wxString* newValue) override;
    void ApplyEdit(int row, int col, wxGrid* grid) override;
    void Reset() override;
    void StartingKey(wxKeyEvent& event) override;
    bool IsAcceptedKey(wxKeyEvent& event) override;
    wxString GetValue() const override;

    virtual void finishEditing() {}

    // A text given to the cell from outside the editor (pasted) passes the check a typed one passes: false (and
    // *refusal, the reason) when the cell cannot take it; else *cellText is what the cell stores.
    virtual bool takesText(const wxString& text, wxString* cellText, wxString* refusal) const {
        *cellText = text;
        return true;
    }

    AiGridCtrlBase* getCtrl() const { return m_ctrl; }
    int getKind() const { return m_kind; }

protected:
    // Takes the new in-cell control as the editor's control, then lets wx finish the creation.
    template <class Ctrl> void adoptCtrl(Ctrl* ctrl, wxWindow* parent, wxWindowID id, wxEvtHandler* handler) {
        m_control = ctrl;
        m_ctrl = ctrl;
        wxGridCellEditor::Create(parent, id, handler);
    }

    AiGridCtrlBase* m_ctrl;
    AiRemoteWindowBase* m_owner;
    wxString m_gridName;
    int m_kind;
    wxString m_startValue;
    wxString m_newValue;
};

class AiGridComboCellEditor : public AiGridCellEditorBase {
public:
    AiGridComboCellEditor(AiRemoteWindowBase* owner, const wxString& gridName, const wxArrayString& items);

    // The in-cell combo takes the new items over the next time it is used.
    void setItems(const wxArrayString& items) { m_items = items; }
    const wxArrayString& getItems() const { return m_items; }

    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* handler) override;
    wxGridCellEditor* Clone() const override;
    bool takesText(const wxString& text, wxString* cellText, wxString* refusal) const override;

private:
    wxArrayString m_items;
};

// Limit modes of the number editors: 0 none, 1 lower limit, 2 upper limit, 3 both.
class AiGridDoubleCellEditor : public AiGridCellEditorBase {
public:
    AiGridDoubleCellEditor(AiRemoteWindowBase* owner, const wxString& gridName, double step, int limitMode, double low,
                           double high);

    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* handler) override;
    wxGridCellEditor* Clone() const override;
    bool takesText(const wxString& text, wxString* cellText, wxString* refusal) const override;

    double getStep() const { return m_step; }
    int getLimitMode() const { return m_limitMode; }
    double getLow() const { return m_low; }
    double getHigh() const { return m_high; }

private:
    double m_step;
    int m_limitMode;
    double m_low;
    double m_high;
};

// Integer form of the number editor (wheel step 1).
class AiGridIntCellEditor : public AiGridCellEditorBase {
public:
    AiGridIntCellEditor(AiRemoteWindowBase* owner, const wxString& gridName, int limitMode, int low, int high);

    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* handler) override;
    wxGridCellEditor* Clone() const override;
    bool takesText(const wxString& text, wxString* cellText, wxString* refusal) const override;

    int getLimitMode() const { return m_limitMode; }
    int getLow() const { return m_low; }
    int getHigh() const { return m_high; }

private:
    int m_limitMode;
    int m_low;
    int m_high;
};

// Check cells: a check box that stores "1" and "0" and reports every toggle. A blank toggles, '+' checks, '-'
// unchecks; after a key the cell is written before the owner hears the toggle, after a click the owner hears it
// first. Cells holding other texts read as unchecked.
class AiGridCheckCellEditor : public wxGridCellBoolEditor {
public:
    AiGridCheckCellEditor(AiRemoteWindowBase* owner, const wxString& gridName, const wxString& text);

    wxGridActivationResult TryActivate(int row, int col, wxGrid* grid, const wxGridActivationSource& source) override;
    void BeginEdit(int row, int col, wxGrid* grid) override;
    bool EndEdit(int row, int col, const wxGrid* grid, const wxString& oldValue, wxString* newValue) override;
    void ApplyEdit(int row, int col, wxGrid* grid) override;
    void Reset() override;
    void StartingKey(wxKeyEvent& event) override;
    void StartingClick() override;
    wxString GetValue() const override;
    wxGridCellEditor* Clone() const override;

    virtual void finishEditing();
    void reportToggle(bool state);

    const wxString& getText() const { return m_text; }

private:
    AiRemoteWindowBase* m_owner;
    wxString m_gridName;
    wxString m_text;
    wxGrid* m_grid;
    int m_row;
    int m_col;
    bool m_startState;
    wxString m_startText;
    wxString m_newText;
};

class AiGridComboCtrl : public wxComboBox, public AiGridCtrlBase {
public:
    AiGridComboCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& gridName,
                    const wxArrayString* itemSource);

    void beginEdit(const wxString& text) override;
    void setValue(const wxString& text) override;
    void startingKey(int key) override;
    void clear() override;
    wxString getValue() const override;
    void report() override;

    int getIndex() const { return m_index; }
    // A letter typed while the editor is open: the first item it begins becomes current and is reported.
    void typeLetter(int key);

private:
    void refreshItems();
    void findIndex(const wxString& text);
    void showText(const wxString& text);
    bool chooseByLetter(int key);
    void OnComboBox(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    int m_index;
    wxArrayString m_items;
    const wxArrayString* m_itemSource;
    // The cell's text while no item is chosen: a read-only combo cannot show a text outside its items, and
    // opening and closing the editor must not lose it.
    wxString m_cellText;

    wxDECLARE_EVENT_TABLE();
};

// Shared part of the in-cell number controls: the value, its limits, the texts the cell gets, typing and the
// wheel. Instantiated for int and double only. A typed text that is not one number shows in a fixed error colour;
// the edit then ends with the cell as it was (AiGridCellEditorBase::EndEdit).
template <class T> class AiGridNumberCtrl : public wxTextCtrl, public AiGridCtrlBase, public AiTypedNumberEntry {
public:
    void beginEdit(const wxString& text) override;
    void setValue(const wxString& text) override;
    void startingKey(int key) override;
    void clear() override;
    // The text typed when it is a number (typedCellText); otherwise the value last reported.
    wxString getValue() const override;
    bool refusesTypedText() const override { return !m_holdsNumber; }
    bool wantsWholeNumber() const override { return std::is_integral<T>::value; }
    // "Row <row label>, <column label>" of the cell being edited.
    wxString entryLabel() const override;

    T getNumber() const { return m_value; }

protected:
    AiGridNumberCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& gridName, T high);

    // Reads the editor's step and limits.
    virtual void takeParameters() = 0;
    // A typed text: true when it is a number of the value type.
    virtual bool parseTyped(const wxString& text, T* value) const = 0;
    // The cell's text when editing starts or is reset; the value stays as it is when the text is no number.
    virtual void parseCell(const wxString& text, T* value) const = 0;
    // The text a cell gets for a typed number, written with '.'.
    virtual wxString typedCellText(const wxString& typed, T value) const = 0;
    virtual wxString valueText() const = 0;
    // The value after the given wheel notches.
    virtual T steppedValue(int notches) const = 0;
    void showValue();
    // The typed text: a number becomes the value and is reported; the error colour shows while it is none.
    void takeTyped();
    void showHoldsNumber(bool holdsNumber);
    void OnText(wxCommandEvent& event);
    void OnWheel(wxMouseEvent& event);

    T m_value;
    T m_low;
    T m_high;
    int m_limitMode;
    bool m_holdsNumber = true;
};

class AiGridDoubleCtrl : public AiGridNumberCtrl<double> {
public:
    AiGridDoubleCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& gridName,
                     const AiGridDoubleCellEditor* editor);

    void report() override;

    // "0.0" below 1e-8 in magnitude, else "%lg".
    static wxString formatValue(double value);

private:
    void takeParameters() override;
    bool parseTyped(const wxString& text, double* value) const override;
    void parseCell(const wxString& text, double* value) const override;
    // The digits as typed, the decimal comma as a point.
    wxString typedCellText(const wxString& typed, double value) const override;
    wxString valueText() const override;
    double steppedValue(int notches) const override;

    double m_step;
    const AiGridDoubleCellEditor* m_editor;

    wxDECLARE_EVENT_TABLE();
};

class AiGridIntCtrl : public AiGridNumberCtrl<int> {
public:
    AiGridIntCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& gridName,
                  const AiGridIntCellEditor* editor);

    void report() override;

private:
    void takeParameters() override;
    bool parseTyped(const wxString& text, int* value) const override;
    // The cell's text is read as a double and truncated; one beyond int does not count as a number.
    void parseCell(const wxString& text, int* value) const override;
    // "12,0" is written "12".
    wxString typedCellText(const wxString& typed, int value) const override;
    wxString valueText() const override;
    int steppedValue(int notches) const override;

    const AiGridIntCellEditor* m_editor;

    wxDECLARE_EVENT_TABLE();
};

// Draws the cell text as wx does and frames the cell, so that choice cells stand out.
class AiGridComboCellRenderer : public wxGridCellStringRenderer {
public:
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxGridCellRenderer* Clone() const override { return new AiGridComboCellRenderer; }
};

// The check boxes of a check column as wxGridCellBoolRenderer draws them (same place, same look), each copied from a
// picture of the box on the cell's colour, made once for its state, size, colour and the theme: the toolkit builds
// its box anew for every cell from the theme's images, a millisecond or more each, so that a grid of a few hundred
// rows took tens of milliseconds to paint.
class AiGridCheckCellRenderer : public wxGridCellBoolRenderer {
public:
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxGridCellRenderer* Clone() const override { return new AiGridCheckCellRenderer; }

private:
    // The box of that state on that colour; made again when the size, the screen's scale or the theme's colours
    // change.
    const wxBitmap& boxPicture(wxGrid& grid, bool checked, const wxColour& ground, const wxSize& size);

    std::map<std::pair<bool, wxUint32>, wxBitmap> m_boxes;
    wxSize m_boxSize;
    wxColour m_window;
    wxColour m_text;
    double m_scale = 0;
};

// Number texts of the number cells, typed or stored: true when the whole text is one finite number that the value
// type holds, ',' or '.' its decimal point ("12,5" is 12.5; an int "12,0" is 12). On false `*value` is unchanged.
bool aiGridParseDouble(const wxString& text, double* value);
bool aiGridParseInt(const wxString& text, int* value);

// What a message calls a cell: "Row <row label>, <column label>", or "The cell" outside the grid.
wxString aiGridCellLabel(const wxGrid* grid, int row, int col);

#endif
