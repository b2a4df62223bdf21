// Controls bound to program variables. A user change is written straight into the bound variable and then
// reported with the owner's paramChanged; programs fill the variables and call updateCtrls to show them.
// Number limits apply only when a control reloads (updateFromValue). Programmatic setters report nothing.
#ifndef VELTRIX_WIDGETS_AI_VALUECTRLS_H
#define VELTRIX_WIDGETS_AI_VALUECTRLS_H

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/event.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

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
// Parsing of typed text: the whole text must be one number. Doubles must be finite.
bool aiParseIntText(const wxString& text, int* value);
bool aiParseDoubleText(const wxString& text, double* value);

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

// Shared part of the int and double controls: the value, its binding and limits, reloading, the wheel and the
// reload when the focus leaves. Instantiated for int and double only.
template <class T> class AiNumberTxtCtrl : public AiTextCtrlBase {
public:
    // Reads the bound value, clamps it to the limits, writes it back and shows it.
    void updateFromValue(const char* name) override;

    T getValue() const { return m_value; }

protected:
    AiNumberTxtCtrl(AiRemoteWindowBase* owner, const wxString& name, T* boundValue, int limitMode, T lower, T upper);

    // Creates the wx control and shows the value; the concrete constructor calls it once its fields are set.
    void create(wxWindow* parent, int width);
    virtual wxString valueText() const = 0;
    // The value after the given wheel notches.
    virtual T steppedValue(int notches) const = 0;
    void OnMouseWheel(wxMouseEvent& event);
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
