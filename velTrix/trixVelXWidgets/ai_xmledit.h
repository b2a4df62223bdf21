// Labelled edit rows: a horizontal sizer with a label and one named value control bound to a program
// variable. The row only lays out and creates; the control does the work. Widths in design units, -2 the
// owner's default.
#ifndef VELTRIX_WIDGETS_AI_XMLEDIT_H
#define VELTRIX_WIDGETS_AI_XMLEDIT_H

#include <wx/sizer.h>

#include "ai_valuectrls.h"

class AiXmlLabelEdit : public wxBoxSizer {
public:
    AiXmlLabelEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label, const wxString& name,
                   int labelWidth, int ctrlWidth, AIString* boundText);
    AiXmlLabelEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label, const wxString& name,
                   AIString* boundText);
    AiXmlLabelEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label, const wxString& name,
                   const char* startText, int labelWidth, int ctrlWidth);

    AiLabelCtrl* ctrl() const { return m_ctrl; }

private:
    AiLabelCtrl* m_ctrl;
};

class AiXmlIntEdit : public wxBoxSizer {
public:
    AiXmlIntEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label, const wxString& name,
                 int* boundValue, int limitMode, int lower, int upper, int labelWidth, int ctrlWidth);
    AiXmlIntEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label, const wxString& name,
                 int limitMode, int lower, int upper, int labelWidth, int ctrlWidth);

    AiIntTxtCtrl* ctrl() const { return m_ctrl; }

private:
    AiIntTxtCtrl* m_ctrl;
};

class AiXmlDoubleEdit : public wxBoxSizer {
public:
    AiXmlDoubleEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label, const wxString& name,
                    double* boundValue, double wheelStep, int limitMode, double lower, double upper, int labelWidth,
                    int ctrlWidth);

    AiDoubleTxtCtrl* ctrl() const { return m_ctrl; }

private:
    AiDoubleTxtCtrl* m_ctrl;
};

class AiXmlCheckEdit : public wxBoxSizer {
public:
    AiXmlCheckEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label, const wxString& name,
                   int* boundValue, int width);

    AiCheckCtrl* ctrl() const { return m_ctrl; }

private:
    AiCheckCtrl* m_ctrl;
};

// Items are the texts of the list's lines (tags ignored); a null or empty list gives the one item "undefined".
class AiXmlComboBoxEdit : public wxBoxSizer {
public:
    AiXmlComboBoxEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label, const wxString& name,
                      const AIStringList* items, int labelWidth);
    AiXmlComboBoxEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label, const wxString& name,
                      const AIStringList* items, int* boundIndex, int labelWidth, int ctrlWidth);
    AiXmlComboBoxEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label, const wxString& name,
                      const AIStringList* items, AIString* boundText, int labelWidth, int ctrlWidth);
    // Without a label.
    AiXmlComboBoxEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name, const AIStringList* items,
                      int* boundIndex, int width);
    AiXmlComboBoxEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name, const AIStringList* items,
                      int width);

    AiComboBoxCtrl* ctrl() const { return m_ctrl; }

private:
    AiComboBoxCtrl* m_ctrl;
};

// The slider takes the row's width; its value text stands at the right.
class AiLogBarEdit : public wxBoxSizer {
public:
    AiLogBarEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name, double* boundValue,
                 int* boundPosition, int steps, double minimum, double maximum, double curvature);

    AiLogBarCtrl* ctrl() const { return m_ctrl; }

private:
    AiLogBarCtrl* m_ctrl;
};

#endif
