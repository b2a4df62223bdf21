// Base of the library's and the programs' modal dialogs: the derived dialog fills a vertical sizer and answers
// whether it may accept and cancel; the base adds the standard button row (OK 5100, Cancel 5101), routes the
// buttons and the close box through those answers and remembers size and position at closing.
#ifndef VELTRIX_WIDGETS_AI_MODALDIALOG_H
#define VELTRIX_WIDGETS_AI_MODALDIALOG_H

#include <wx/dialog.h>
#include <wx/sizer.h>

#include "ai_remotewindow.h"

class wxButton;

// Button mask bits.
const int AI_DIALOG_OK = 1;
const int AI_DIALOG_CANCEL = 2;

// Size and position of a dialog kept by the caller across openings; -1 is unset.
struct AiSizePos {
    AiSizePos() : width(-1), height(-1), x(-1), y(-1) {}

    int width;
    int height;
    int x;
    int y;
};

// What every modal dialog of the library shares, whatever its remote-control mixin: the hooks the derived dialog
// answers, the standard button row, the routing of OK, Cancel and the close box, and the remembered size and
// position. A dialog class derives from wxDialog first and from this, and sends its button and close events here.
class AiModalDialogCore {
public:
    // `dialog` is the wxDialog part of the same object, already constructed.
    AiModalDialogCore(wxDialog* dialog, int buttons);
    virtual ~AiModalDialogCore() {}

    // Asked on OK once every number field holds a number (aiNumberFieldsAccepted); false keeps the dialog open.
    virtual bool acceptDialog() { return true; }
    // Asked on Cancel and on the close box (where the answer is ignored).
    virtual bool cancelDialog() { return true; }
    virtual void createControls(wxSizer* mainSizer) = 0;
    // Every button other than OK and Cancel.
    virtual void onOtherButton(wxCommandEvent& event) {}
    // Buttons at the left end of the button row; true when something was added.
    virtual bool createExtraButtons(wxSizer* buttonRow) { return false; }

    // Builds the sizers and buttons once, after construction and before showing.
    void buildLayout();

    const wxSize& getRememberedSize() const { return m_size; }
    const wxPoint& getRememberedPos() const { return m_pos; }
    void setRemembered(const wxSize& size, const wxPoint& pos) {
        m_size = size;
        m_pos = pos;
    }
    int getButtonMask() const { return m_buttons; }

protected:
    // Called once OK (5100) or Cancel (5101) was accepted, before the dialog ends.
    virtual void buttonAccepted(int id) {}
    // The handlers of the dialog's button and close events.
    void handleButton(wxCommandEvent& event);
    void handleClose();
    // Remembers the current size and position and ends the dialog with the id.
    void rememberAndEnd(int id);

    int m_buttons;
    wxSize m_size;
    wxPoint m_pos;
    wxString m_okLabel;
    wxString m_okToolTip;
    wxString m_cancelLabel;
    wxString m_cancelToolTip;

private:
    wxDialog* m_dialog;
};

class AiModalDialogBase : public wxDialog, public AiRemoteWindowBase, public AiModalDialogCore {
public:
    AiModalDialogBase(wxWindow* parent, const wxString& title, int buttons);

private:
    void OnButton(wxCommandEvent& event) { handleButton(event); }
    void OnCloseWindow(wxCloseEvent& event) { handleClose(); }

    wxDECLARE_EVENT_TABLE();
};

class AiModalSizePosDialog : public AiModalDialogBase {
public:
    AiModalSizePosDialog(wxWindow* parent, const wxString& title, AiSizePos* record, int buttons);

    AiSizePos* getSizePos() const { return m_sizePos; }

protected:
    AiSizePos* m_sizePos;
};

// Restores the record (when given), builds the layout, centres the dialog when asked and the record is missing or
// its size unset, shows modally and stores the size and position back; the modal result.
int runAiSizePosDialog(wxDialog& dialog, AiModalDialogCore& core, AiSizePos* record, bool centred);
// Restores the record, builds the layout, shows modally, stores the size and position back; the modal result.
int runAiModalDialog(AiModalSizePosDialog& dialog);
// The same, centred (on the parent, or the screen without one) when there is no record or its size is unset.
int runAiModalDialogCentred(AiModalSizePosDialog& dialog);
// The window's current size and position; all four -1 for null.
AiSizePos aiSizePosOfWindow(wxWindow* window);
// The Escape key no longer closes the dialog.
void disableAiDialogEscape(wxDialog& dialog);
// A button of a dialog's button row, at the scaled row height.
wxButton* createAiRowButton(wxWindow* parent, int id, const wxString& label);
// A button of the given narrow size (design units, -1 and -2 as for the row size) that still shows its label: the
// toolkit's padding leaves no room for the label of a button narrower than label and padding together.
wxButton* createAiNarrowButton(wxWindow* parent, int id, const wxString& label, int width, int height);
// Ends the dialog's modal loop with the id; under the input policy a dialog under another modal window closes once
// the windows above it have closed. A dialog shown without a modal loop is hidden with the id as its return code.
void endAiDialog(wxDialog& dialog, int id);

#endif
