// Controls bound to program variables. A user change is written straight into the bound variable and then
// reported with the owner's paramChanged; programs fill the variables and call updateCtrls to show them.
// Number limits apply only when a control reloads (updateFromValue). Programmatic setters report nothing.
#ifndef VELTRIX_WIDGETS_AI_VALUECTRLS_H
#define VELTRIX_WIDGETS_AI_VALUECTRLS_H

#include <type_traits>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/event.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

class wxSpinCtrl;

#include "ai_remotewindow.h"
#include "ai_stringlist.h"

// Limit modes of the number controls.
enum AiLimitMode { AiLimit_None = 0, AiLimit_Lower = 1, AiLimit_Upper = 2, AiLimit_Both = 3 };

int aiClampInt(int value, int limitMode, int lower, int upper);
double aiClampDouble(double value, int limitMode, double lower, double upper);
// Value of a log bar at t = position / steps: linear for a curvature below 1e-10, else exponential.
double logBarValue(double t, double minimum, double maximum, double curvature);
// The text of a double control: "0.0" below the zero threshold 1e-8, otherwise the format ("%lg" when null).
AIString aiDoubleCtrlText(double value, const char* format);
// Parsing of typed text: the whole text must be one number, ',' or '.' its decimal point ("12,5" is 12.5). Doubles
// must be finite; an int whole and in range ("12,0" is 12). On false `*value` is not changed.
bool aiParseIntText(const wxString& text, int* value);
bool aiParseDoubleText(const wxString& text, double* value);

// A control a user types a number into (a number field, a grid's number cell editor), as the OK check sees it.
class AiTypedNumberEntry {
public:
    // True while the user can type into it and its text is not one number of its kind.
    virtual bool refusesTypedText() const = 0;
    // What a message calls it: a field's label, a cell's row and column.
    virtual wxString entryLabel() const = 0;
    // True where only a whole number is taken: the message says so.
    virtual bool wantsWholeNumber() const { return false; }

    // Set while a message has named the text as it stands (OK's check): the entry closing names it no second time.
    void setNamed(bool named) { m_named = named; }
    bool named() const { return m_named; }

protected:
    virtual ~AiTypedNumberEntry() = default;

private:
    bool m_named = false;
};

// The check every OK and Accept makes before it stores anything: the first typed-number entry of the window (at any
// depth, shown and enabled) whose text is not one number gets the keys, and a message names it ("<label> is not a
// number"). False then: the caller keeps the window open and stores nothing.
bool aiNumberFieldsAccepted(wxWindow* window);
// The same check for the typed texts of the window: the first editable text field, or editable grid cell, whose
// text holds a letter that the files' 8-bit text cannot hold gets the keys, and a message names the field and the
// letter (aiTypedTextStorable). False then: the text stays as typed, the caller keeps the window open and stores
// nothing.
bool aiTypedTextsAccepted(wxWindow* window);

// The message that names an entry whose typed text is not one number of its kind ("... is not a whole number: ...").
wxString aiNotANumberText(const AiTypedNumberEntry& entry, const wxString& typed);
// The same without the entry's name: "'<typed>' is not a (whole) number."
wxString aiNotANumberText(bool wholeNumber, const wxString& typed);
// The same for a control named by its label.
wxString aiNotANumberText(const wxString& label, bool wholeNumber, const wxString& typed);

// A spin control takes what its text says only when the text is one whole number: every character typed stays in the
// text (the toolkit's own filter would drop a ',' or a blank and join the digits around it), and a text that is not
// one whole number keeps the value before and a message names it with the label.
void aiCheckSpinText(wxSpinCtrl* spin, const wxString& label);

// Shared part of the text controls: enabling, the read-only switch and the colour, tool tip and focus.
class AiTextCtrlBase : public wxTextCtrl, public AiRemoteCtrl {
public:
    void enableCtrl(const char* name, bool enable) override;
    void setEditable(const char* name, bool editable) override;
    void setBackgroundColour(const wxColour& colour) override;
    void setToolTip(const wxString& text) override { SetToolTip(text); }
    void setFocus() override { SetFocus(); }

protected:
    AiTextCtrlBase(AiRemoteWindowBase* owner, const wxString& name) : AiRemoteCtrl(owner, name) {}
};

class AiLabelCtrl : public AiTextCtrlBase {
public:
    AiLabelCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name, AIString* boundText, bool editable,
                int width);
    AiLabelCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name, bool editable, int width);

    void updateFromValue(const char* name) override;
    void setLabelText(const char* name, const wxString& text) override;
    bool isLabel() const override { return true; }
    AiLabelCtrl* asLabelCtrl() override { return this; }

    void setText(const AIString& text);
    const AIString& getText() const { return m_text; }

private:
    void init(wxWindow* parent, bool editable, int width);
    void OnText(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    AIString m_text;
    AIString* m_boundText;

    wxDECLARE_EVENT_TABLE();
};

// What the int and double fields share apart from their value type: a text that is not one number. Such a text is
// never taken as its leading part: the value stays, the field shows a fixed error colour and says so in its tool
// tip, and it keeps the text when the focus leaves, so that OK (aiNumberFieldsAccepted) can name the field.
class AiNumberFieldBase : public AiTextCtrlBase, public AiTypedNumberEntry {
public:
    void setEditable(const char* name, bool editable) override;
    void setBackgroundColour(const wxColour& colour) override;
    void setToolTip(const wxString& text) override;
    bool refusesTypedText() const override { return !m_holdsNumber && isEditable(); }
    wxString entryLabel() const override { return fieldLabel(); }

    // False while the text is not one number of the field's type.
    bool holdsNumber() const { return m_holdsNumber; }
    // The field's name in messages: the label given (a row's label), else the text of a static label just before it
    // (a row "label, field"), else the control's name.
    void setFieldLabel(const wxString& label) { m_fieldLabel = label; }
    wxString fieldLabel() const;

protected:
    AiNumberFieldBase(AiRemoteWindowBase* owner, const wxString& name) : AiTextCtrlBase(owner, name) {}

    // The error look on (with the text of the value that stays) or back to the field's own colours and tip.
    void showHoldsNumber(bool holdsNumber, const wxString& keptValue);

private:
    // The current colours become the field's own; the error look goes over them.
    void keepOwnLook();

    bool m_holdsNumber = true;
    wxString m_fieldLabel;
    wxString m_ownToolTip;
    // The field's own colours, null when they follow the theme; kept while the error look is on.
    wxColour m_ownBackground;
    wxColour m_ownForeground;
};

// Shared part of the int and double controls: the value, its binding and limits, reloading, the wheel and the
// reload when the focus leaves. Instantiated for int and double only.
template <class T> class AiNumberTxtCtrl : public AiNumberFieldBase {
public:
    // Reads the bound value, clamps it to the limits, writes it back and shows it (a text that was not a number
    // goes).
    void updateFromValue(const char* name) override;
    bool wantsWholeNumber() const override { return std::is_integral<T>::value; }

    T getValue() const { return m_value; }

protected:
    AiNumberTxtCtrl(AiRemoteWindowBase* owner, const wxString& name, T* boundValue, int limitMode, T lower, T upper);
    // The typed text: a number becomes the value and the bound value (true); any other text leaves both.
    bool takeTypedText();
    virtual bool parseText(const wxString& text, T* value) const = 0;

    // Creates the wx control and shows the value; the concrete constructor calls it once its fields are set.
    void create(wxWindow* parent, int width);
    virtual wxString valueText() const = 0;
    // The value after the given wheel notches.
    virtual T steppedValue(int notches) const = 0;
    void OnMouseWheel(wxMouseEvent& event);
    // Reloads (clamps and shows the value) unless the text is not a number: that stays for OK to name.
    void OnKillFocus(wxFocusEvent& event);

    T m_value;
    T m_lower;
    T m_upper;
    T* m_boundValue;
    int m_limitMode;
};

class AiIntTxtCtrl : public AiNumberTxtCtrl<int> {
public:
    AiIntTxtCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name, int* boundValue, int limitMode,
                 int lower, int upper, int width);
    AiIntTxtCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name, int limitMode, int lower, int upper,
                 int width);

    AiIntTxtCtrl* asIntTxtCtrl() override { return this; }

    // Value and bound value := v, then reloads (clamps and shows); no notification.
    void setValue(int v);

private:
    wxString valueText() const override;
    int steppedValue(int notches) const override;
    bool parseText(const wxString& text, int* value) const override { return aiParseIntText(text, value); }
    void OnText(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

class AiDoubleTxtCtrl : public AiNumberTxtCtrl<double> {
public:
    AiDoubleTxtCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name, double* boundValue,
                    double wheelStep, int limitMode, double lower, double upper, int width);

    AiDoubleTxtCtrl* asDoubleTxtCtrl() override { return this; }

    // A copy of the format, or the default "%lg" for null; shown at the next updateFromValue.
    void setFormat(const char* format);

private:
    wxString valueText() const override;
    double steppedValue(int notches) const override;
    bool parseText(const wxString& text, double* value) const override { return aiParseDoubleText(text, value); }
    void OnText(wxCommandEvent& event);

    double m_wheelStep;
    AIString m_formatText;
    const char* m_format;

    wxDECLARE_EVENT_TABLE();
};

class AiCheckCtrl : public wxCheckBox, public AiRemoteCtrl {
public:
    AiCheckCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label, const wxString& name,
                int* boundValue, int width);

    void enableCtrl(const char* name, bool enable) override;
    void setEditable(const char* name, bool editable) override;
    void updateFromValue(const char* name) override;
    AiCheckCtrl* asCheckCtrl() override { return this; }
    void setToolTip(const wxString& text) override { SetToolTip(text); }
    void setFocus() override { SetFocus(); }

    void setValue(int v);
    int getValue() const { return m_value; }

protected:
    // The width asked for, but never narrower than the box and its label in the current font.
    wxSize DoGetBestSize() const override;

private:
    void OnCheck(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    int m_value;
    int* m_boundValue;
    int m_width; // pixels asked for; -1: the natural width

    wxDECLARE_EVENT_TABLE();
};

class AiComboBoxCtrl : public wxComboBox, public AiRemoteCtrl {
public:
    AiComboBoxCtrl(wxWindow* parent, AiRemoteWindowBase* owner, int count, const wxString items[], const wxString& name,
                   int width);
    AiComboBoxCtrl(wxWindow* parent, AiRemoteWindowBase* owner, int count, const wxString items[], const wxString& name,
                   int* boundIndex, int width);
    AiComboBoxCtrl(wxWindow* parent, AiRemoteWindowBase* owner, int count, const wxString items[], const wxString& name,
                   AIString* boundText, int width);
    ~AiComboBoxCtrl() override;

    void enableCtrl(const char* name, bool enable) override;
    void updateFromValue(const char* name) override;
    AiComboBoxCtrl* asComboBoxCtrl() override { return this; }
    void setToolTip(const wxString& text) override { SetToolTip(text); }
    void setFocus() override { SetFocus(); }

    void setItems(const AIStringList& lines);
    void selectText(const AIString& text);
    void setSelection(int index);
    int getSelection() const { return m_index; }
    AIString getSelectedText() const { return m_currentText; }
    int getItemCount() const { return m_count; }

private:
    void init(wxWindow* parent, int count, const wxString items[], int width);
    void copyItems(int count, const wxString items[]);
    int lastItemEqualTo(const AIString& text) const;
    void OnSelect(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    int m_count;
    wxString* m_items;
    AIString m_currentText;
    AIString* m_boundText;
    int m_index;
    int* m_boundIndex;
    bool m_enableWish;

    wxDECLARE_EVENT_TABLE();
};

class AiLogBarCtrl : public wxWindow, public AiRemoteCtrl {
public:
    AiLogBarCtrl(wxWindow* parent, AiRemoteWindowBase* owner, wxStaticText* valueLabel, const wxString& name,
                 double* boundValue, int* boundPosition, int steps, double minimum, double maximum, double curvature);

    void enableCtrl(const char* name, bool enable) override;
    void updateFromValue(const char* name) override;
    AiLogBarCtrl* asLogBarCtrl() override { return this; }
    void setToolTip(const wxString& text) override { m_slider->SetToolTip(text); }
    void setFocus() override { SetFocus(); }

    // Position clamped to 0..steps, written to the bound position and value; no notification.
    void setPosition(int position);
    int getPosition() const { return m_position; }
    double getValue() const { return *m_boundValue; }
    wxSlider* getSlider() const { return m_slider; }
    void updateLabel();

private:
    double valueAt(int position) const;
    void OnScroll(wxScrollEvent& event);
    void OnSize(wxSizeEvent& event);

    int m_position;
    int m_steps;
    double m_ownValue;
    int m_ownPosition;
    double* m_boundValue;
    int* m_boundPosition;
    double m_minimum;
    double m_maximum;
    double m_curvature;
    wxSlider* m_slider;
    wxStaticText* m_valueLabel;

    wxDECLARE_EVENT_TABLE();
};

#endif
