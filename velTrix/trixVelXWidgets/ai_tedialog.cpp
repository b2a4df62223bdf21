/*
 * Ties windows to the release-test engine. A change in a named control is turned into text and
 * handed on as name and value, and a modal dialog announces itself in its constructor and
 * withdraws in its destructor. OK and Cancel pass through buttonAccepted before the dialog ends.
 * Every call to the engine stands behind a null test, so the same path runs without one.
 */
#include "ai_tedialog.h"

#include <wx/button.h>

#include "ai_reltestengifa.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"

// ---- AiTERemoteWindowBase ----------------------------------------------------------------------------------------

void AiTERemoteWindowBase::paramChanged(const char* name) {
    AIString value = aiRemoteCtrlValueText(findCtrl(name));
    // When findCtrl gives null the change is still reported, with an empty text.
    if (m_engine)
        m_engine->paramAltered(name, value.text());
}

AIString aiRemoteCtrlValueText(AiRemoteCtrl* ctrl) {
    AIString text;
    if (!ctrl)
        return text;
    if (AiLabelCtrl* label = ctrl->asLabelCtrl())
        return toAIString(label->GetValue());
    // GetValue is the text in the field, not the stored number: a field showing 007 gives 007, not
    // 7.
    if (AiIntTxtCtrl* number = ctrl->asIntTxtCtrl())
        return toAIString(number->GetValue());
    if (AiDoubleTxtCtrl* number = ctrl->asDoubleTxtCtrl())
        return toAIString(number->GetValue());
    if (AiCheckCtrl* check = ctrl->asCheckCtrl()) {
        text.appendFormat("%d", check->getValue());
        return text;
    }
    if (AiComboBoxCtrl* combo = ctrl->asComboBoxCtrl())
        return combo->getSelectedText();
    return text;
}

// ---- AiTEModalDlg ------------------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(AiTEModalDlg, wxDialog)
    EVT_BUTTON(wxID_ANY, AiTEModalDlg::OnButton)
    EVT_CLOSE(AiTEModalDlg::OnCloseWindow)
wxEND_EVENT_TABLE();
// clang-format on

AiTEModalDlg::AiTEModalDlg(wxWindow* parent, GuiRelTestEngIFA* engine, const wxString& title, int buttonMask)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
               wxDialogNameStr),
      AiTERemoteWindowBase(engine), AiModalDialogCore(this, buttonMask) {
    // Runs while only the base parts exist: a virtual call made on the dialog from inside
    // pushWindow reaches this class's version, not a derived one.
    if (m_engine)
        m_engine->pushWindow(this, this, toAIString(title).text());
}

AiTEModalDlg::~AiTEModalDlg() {
    if (m_engine)
        m_engine->popWindow();
}

void AiTEModalDlg::setOkButtonTexts(const wxString& label, const wxString& toolTip) {
    m_okLabel = label;
    m_okToolTip = toolTip;
}

void AiTEModalDlg::setCancelButtonTexts(const wxString& label, const wxString& toolTip) {
    m_cancelLabel = label;
    m_cancelToolTip = toolTip;
}

void AiTEModalDlg::buttonAccepted(int id) {
    if (!m_engine)
        return;
    // Any other id, such as a further button of a derived dialog, passes without a report.
    if (id == wxID_OK)
        m_engine->buttonPressed(wxID_OK, "OK");
    else if (id == wxID_CANCEL)
        m_engine->buttonPressed(wxID_CANCEL, "CANCEL");
}

void AiTEModalDlg::endWithButton(int id) {
    // The report comes first, so the engine has the button before the dialog is told to end.
    buttonAccepted(id);
    rememberAndEnd(id);
}

// ---- AiTEModalSizePosDlg -----------------------------------------------------------------------------------------

AiTEModalSizePosDlg::AiTEModalSizePosDlg(wxWindow* parent, GuiRelTestEngIFA* engine, const wxString& title,
                                         AiSizePos* record, int buttonMask)
    : AiTEModalDlg(parent, engine, title, buttonMask), m_sizePos(record) {}

int runAiTEModalDialogCentred(AiTEModalSizePosDlg& dialog) {
    return runAiSizePosDialog(dialog, dialog, dialog.getSizePos(), true);
}

int runAiTEModalDialog(AiTEModalSizePosDlg& dialog) {
    return runAiSizePosDialog(dialog, dialog, dialog.getSizePos(), false);
}
