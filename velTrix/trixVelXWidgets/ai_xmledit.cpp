/*
 * Builds the rows of an edit window as horizontal sizers. A labelled row adds its label through
 * addRowLabel, then creates its control and adds it through addRowCtrl; the order of these calls
 * is the order on screen, left to right. The windows are children of the parent passed in, not of
 * the sizer, which only places them. The owner supplies the label colour and the share of width
 * each part gets, and the row helpers accept a null owner. Combo box rows also turn their list
 * into a temporary array, which has to last until the control is constructed.
 */
#include "ai_xmledit.h"

#include "ai_colour.h"
#include "ai_diatab.h"
#include "ai_layouthelpers.h"
#include "ai_wxstring.h"

namespace {

// Steps 2 to 4 of every labelled row: the bottom-aligned label, coloured when the window asks for it.
void addRowLabel(wxBoxSizer* row, wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label, int labelWidth) {
    // The resolved width is fixed here and the height of -1 is left to wxWidgets. A label too long
    // for its width loses its middle, so its start and end stay readable.
    AiBottomTextLabel* text = new AiBottomTextLabel(parent, label, wxSize(aiResolveLabelWidth(labelWidth, owner), -1),
                                                    wxALIGN_CENTRE_HORIZONTAL | wxST_ELLIPSIZE_MIDDLE);
    if (owner && owner->getColourLabels())
        aiSetFixedBackground(text, owner->getLabelColour());
    // In a horizontal sizer wxEXPAND stretches the height, so the label is as tall as the row and
    // its text can sit at the bottom. Without an owner the label has proportion 0 and the control
    // 10: the label keeps its width and the control takes all the spare width.
    row->Add(text, owner ? owner->getLabelProportion() : 0, wxEXPAND, 0);
}

void addRowCtrl(wxBoxSizer* row, AiRemoteWindowBase* owner, wxWindow* ctrl) {
    // There is no wxEXPAND here, so the control keeps its own height in a taller row; wxALL with a
    // border of 0 adds no space.
    row->Add(ctrl, owner ? owner->getCtrlProportion() : 10, wxALL, 0);
}

// The combo box's items; the caller frees them with delete[].
wxString* comboItems(const AIStringList* items, int* count) {
    wxString* array = nullptr;
    *count = 0;
    if (items)
        array = toWxStringArray(items, count, -1);
    // A null array stands both for no list and for a list that gave no items. The count is set
    // together with the array, so callers can pass the two on without a test.
    if (!array) {
        *count = 1;
        // Even a single item needs the array form of new, because the callers free the result with
        // delete[].
        array = new wxString[1];
        array[0] = "undefined";
    }
    return array;
}

} // namespace

AiXmlLabelEdit::AiXmlLabelEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label, const wxString& name,
                               int labelWidth, int ctrlWidth, AIString* boundText)
    : wxBoxSizer(wxHORIZONTAL) {
    addRowLabel(this, parent, owner, label, labelWidth);
    m_ctrl = new AiLabelCtrl(parent, owner, name, boundText, true, ctrlWidth);
    addRowCtrl(this, owner, m_ctrl);
}

// Passes -2 for both widths and otherwise builds the same row as the full constructor.
AiXmlLabelEdit::AiXmlLabelEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label, const wxString& name,
                               AIString* boundText)
    : AiXmlLabelEdit(parent, owner, label, name, -2, -2, boundText) {}

// This row is bound to no variable: startText is set once after construction, and a null startText
// leaves the control as it was created.
AiXmlLabelEdit::AiXmlLabelEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label, const wxString& name,
                               const char* startText, int labelWidth, int ctrlWidth)
    : wxBoxSizer(wxHORIZONTAL) {
    addRowLabel(this, parent, owner, label, labelWidth);
    m_ctrl = new AiLabelCtrl(parent, owner, name, true, ctrlWidth);
    if (startText)
        m_ctrl->setText(AIString(startText));
    addRowCtrl(this, owner, m_ctrl);
}

AiXmlIntEdit::AiXmlIntEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label, const wxString& name,
                           int* boundValue, int limitMode, int lower, int upper, int labelWidth, int ctrlWidth)
    : wxBoxSizer(wxHORIZONTAL) {
    addRowLabel(this, parent, owner, label, labelWidth);
    m_ctrl = new AiIntTxtCtrl(parent, owner, name, boundValue, limitMode, lower, upper, ctrlWidth);
    // The label on screen is a separate window, so the control is told the label's text here.
    m_ctrl->setFieldLabel(label);
    addRowCtrl(this, owner, m_ctrl);
}

// The same row without a bound variable; the limits still go to the control.
AiXmlIntEdit::AiXmlIntEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label, const wxString& name,
                           int limitMode, int lower, int upper, int labelWidth, int ctrlWidth)
    : wxBoxSizer(wxHORIZONTAL) {
    addRowLabel(this, parent, owner, label, labelWidth);
    m_ctrl = new AiIntTxtCtrl(parent, owner, name, limitMode, lower, upper, ctrlWidth);
    m_ctrl->setFieldLabel(label);
    addRowCtrl(this, owner, m_ctrl);
}

AiXmlDoubleEdit::AiXmlDoubleEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label,
                                 const wxString& name, double* boundValue, double wheelStep, int limitMode,
                                 double lower, double upper, int labelWidth, int ctrlWidth)
    : wxBoxSizer(wxHORIZONTAL) {
    addRowLabel(this, parent, owner, label, labelWidth);
    m_ctrl = new AiDoubleTxtCtrl(parent, owner, name, boundValue, wheelStep, limitMode, lower, upper, ctrlWidth);
    m_ctrl->setFieldLabel(label);
    addRowCtrl(this, owner, m_ctrl);
}

AiXmlCheckEdit::AiXmlCheckEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label, const wxString& name,
                               int* boundValue, int width)
    : wxBoxSizer(wxHORIZONTAL) {
    // A null owner also takes this branch, so the code below can use the owner without testing it.
    if (!owner || !owner->getColourLabels()) {
        m_ctrl = new AiCheckCtrl(parent, owner, label, name, boundValue, width);
        Add(m_ctrl, 10, wxEXPAND | wxALL, 0);
        return;
    }
    // GTK restyles a coloured check box's indicator so that its tick no longer shows: the colour goes on a
    // holder behind the check box instead.
    AiOnSizeWindow* holder = new AiOnSizeWindow(parent);
    // The holder is the parent window here, so the check box lies on the holder's coloured
    // background.
    m_ctrl = new AiCheckCtrl(holder, owner, label, name, boundValue, width);
    aiSetFixedBackground(holder, owner->getLabelColour());
    wxBoxSizer* fill = new wxBoxSizer(wxHORIZONTAL);
    fill->Add(m_ctrl, 1, wxEXPAND, 0);
    holder->SetSizer(fill);
    // Fits the holder to the check box and makes that its least size; the check box must already
    // be in the inner sizer, or there would be nothing to measure.
    fill->SetSizeHints(holder);
    // The row gets the holder, not the check box, which already belongs to the inner sizer; a
    // window can be in only one sizer.
    Add(holder, 10, wxEXPAND | wxALL, 0);
}

AiXmlComboBoxEdit::AiXmlComboBoxEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label,
                                     const wxString& name, const AIStringList* items, int labelWidth)
    : wxBoxSizer(wxHORIZONTAL) {
    addRowLabel(this, parent, owner, label, labelWidth);
    int count = 0;
    wxString* array = comboItems(items, &count);
    m_ctrl = new AiComboBoxCtrl(parent, owner, count, array, name, -2);
    // Freed only after the constructor that reads it has returned.
    delete[] array;
    addRowCtrl(this, owner, m_ctrl);
}

AiXmlComboBoxEdit::AiXmlComboBoxEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label,
                                     const wxString& name, const AIStringList* items, int* boundIndex, int labelWidth,
                                     int ctrlWidth)
    : wxBoxSizer(wxHORIZONTAL) {
    addRowLabel(this, parent, owner, label, labelWidth);
    int count = 0;
    wxString* array = comboItems(items, &count);
    m_ctrl = new AiComboBoxCtrl(parent, owner, count, array, name, boundIndex, ctrlWidth);
    delete[] array;
    addRowCtrl(this, owner, m_ctrl);
}

// Differs from the constructor above only in the type of the bound pointer, which selects the
// overload. A bare nullptr would fit both and not compile, so a caller needs a typed pointer.
AiXmlComboBoxEdit::AiXmlComboBoxEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label,
                                     const wxString& name, const AIStringList* items, AIString* boundText,
                                     int labelWidth, int ctrlWidth)
    : wxBoxSizer(wxHORIZONTAL) {
    addRowLabel(this, parent, owner, label, labelWidth);
    int count = 0;
    wxString* array = comboItems(items, &count);
    m_ctrl = new AiComboBoxCtrl(parent, owner, count, array, name, boundText, ctrlWidth);
    delete[] array;
    addRowCtrl(this, owner, m_ctrl);
}

// With no label to share the row, the control gets the fixed proportion 10 instead of the owner's.
AiXmlComboBoxEdit::AiXmlComboBoxEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name,
                                     const AIStringList* items, int* boundIndex, int width)
    : wxBoxSizer(wxHORIZONTAL) {
    int count = 0;
    wxString* array = comboItems(items, &count);
    m_ctrl = new AiComboBoxCtrl(parent, owner, count, array, name, boundIndex, width);
    delete[] array;
    Add(m_ctrl, 10, wxALL, 0);
}

AiXmlComboBoxEdit::AiXmlComboBoxEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name,
                                     const AIStringList* items, int width)
    : wxBoxSizer(wxHORIZONTAL) {
    int count = 0;
    wxString* array = comboItems(items, &count);
    m_ctrl = new AiComboBoxCtrl(parent, owner, count, array, name, width);
    delete[] array;
    Add(m_ctrl, 10, wxALL, 0);
}

AiLogBarEdit::AiLogBarEdit(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name, double* boundValue,
                           int* boundPosition, int steps, double minimum, double maximum, double curvature)
    : wxBoxSizer(wxHORIZONTAL) {
    // Created before the slider, whose constructor takes a pointer to it, but added to the sizer
    // after it, so that it stands on the right.
    wxStaticText* valueText =
        new wxStaticText(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(aiScale(50), -1), 0);
    m_ctrl =
        new AiLogBarCtrl(parent, owner, valueText, name, boundValue, boundPosition, steps, minimum, maximum, curvature);
    int border = aiScale(2);
    // The slider's proportion of 100 against the text's 0 gives the slider all the spare width;
    // the text keeps its scaled width of 50.
    Add(m_ctrl, 100, wxEXPAND | wxALL, border);
    Add(valueText, 0, wxEXPAND | wxALL, border);
}
