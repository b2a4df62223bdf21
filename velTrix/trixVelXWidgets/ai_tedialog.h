// Windows and dialogs that the release-test engine can reach: a test-aware window reports every change of its
// named controls to the engine and takes the engine's replayed commands; a test-aware modal dialog is on the
// engine's window stack while it exists and reports its OK and Cancel buttons.
//
//     class MouldDlg : public AiTEModalSizePosDlg {
//         void createControls(wxSizer* sizer) override;               // named controls report through paramChanged
//         bool setGeneralParamToValue(const char* name, const AIString& value) override;   // replayed commands
//     };
//     MouldDlg dialog(parent, engine, "Mould", &m_mouldDlgPlace, AI_DIALOG_OK | AI_DIALOG_CANCEL);
//     if (runAiTEModalDialogCentred(dialog) == wxID_OK) ...
//
// The engine is never owned and may be null: the window then works normally and reports nothing.
#ifndef VELTRIX_WIDGETS_AI_TEDIALOG_H
#define VELTRIX_WIDGETS_AI_TEDIALOG_H

#include "ai_grid.h"
#include "ai_modaldialog.h"

class GuiRelTestEngIFA;

class AiTERemoteWindowBase : public AiGridRemoteWindowBase {
public:
    explicit AiTERemoteWindowBase(GuiRelTestEngIFA* engine) : m_engine(engine) {}

    // Hands the value text of the named control to the engine's paramAltered.
    void paramChanged(const char* name) override;

    // A replayed Misc item, or a SetParam item whose name is no control of this window; true when the name was
    // known.
    virtual bool setGeneralParamToValue(const char* name, const AIString& value) { return false; }
    // After the engine replayed a Misc, SetParam, SetTable or Compare item on this window.
    virtual void actionCommitted(int type, const AIString& name) {}
    // Activates the named page and pushes it on the engine's window stack.
    virtual void pushTab(const AIString& tabName) {}

    GuiRelTestEngIFA* getEngine() const { return m_engine; }

protected:
    GuiRelTestEngIFA* m_engine;
};

// The text a control reports: the current text of a label, int or double control, "0" or "1" for a check
// control, the selected text of a combo box; empty for any other control and for null.
AIString aiRemoteCtrlValueText(AiRemoteCtrl* ctrl);

class AiTEModalDlg : public wxDialog, public AiTERemoteWindowBase, public AiModalDialogCore {
public:
    // Pushes the dialog on the engine's window stack under its title.
    AiTEModalDlg(wxWindow* parent, GuiRelTestEngIFA* engine, const wxString& title, int buttonMask);
    // Pops the top of the engine's window stack: test-aware dialogs end in the reverse order of their creation.
    ~AiTEModalDlg() override;

    // Both must be called before buildLayout.
    void setOkButtonTexts(const wxString& label, const wxString& toolTip);
    void setCancelButtonTexts(const wxString& label, const wxString& toolTip);

protected:
    // Reports the accepted OK as Button 5100 "OK" and Cancel as 5101 "CANCEL"; the close box is not reported.
    void buttonAccepted(int id) override;
    // Records the accepted button (when an engine is set), remembers size and position and ends with the id.
    void endWithButton(int id);

private:
    void OnButton(wxCommandEvent& event) { handleButton(event); }
    void OnCloseWindow(wxCloseEvent& event) { handleClose(); }

    wxDECLARE_EVENT_TABLE();
};

class AiTEModalSizePosDlg : public AiTEModalDlg {
public:
    // The record is the caller's and may be null.
    AiTEModalSizePosDlg(wxWindow* parent, GuiRelTestEngIFA* engine, const wxString& title, AiSizePos* record,
                        int buttonMask);

    AiSizePos* getSizePos() const { return m_sizePos; }

protected:
    AiSizePos* m_sizePos;
};

// Restores the record, builds the layout, centres the dialog when the record is missing or its size unset, shows
// it modally and stores its size and position back; the end code.
int runAiTEModalDialogCentred(AiTEModalSizePosDlg& dialog);
// The same without centring: the dialog keeps the remembered place, or where the toolkit puts it.
int runAiTEModalDialog(AiTEModalSizePosDlg& dialog);

#endif
