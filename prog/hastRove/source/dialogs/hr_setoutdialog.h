// "Set Out by control point input": fits the component's as-cast geometry onto target control points, or takes
// the set-out of another component already set out. The component changes only on OK.
#ifndef HASTROVE_DIALOGS_HR_SETOUTDIALOG_H
#define HASTROVE_DIALOGS_HR_SETOUTDIALOG_H

#include "ai_string.h"
#include "ai_tedialog.h"

class wxButton;
class AComponent;
class HrvData;
class SetOutGrid;

// Button ids of the dialog's own buttons.
enum HRSetOutButton {
    HRSetOut_PrecamberInfo = 0,
    HRSetOut_Resize = 1,
    HRSetOut_Fit = 5,
    HRSetOut_AllCp = 14,
    HRSetOut_TargetByAsCast = 15,
    HRSetOut_TargetByUCC = 16,
};

class HrvSetOutDialog : public AiTEModalDlg {
public:
    HrvSetOutDialog(wxWindow* parent, HrvData* project, AComponent* compo, bool readOnly);

    void createControls(wxSizer* mainSizer) override;
    bool createExtraButtons(wxSizer* buttonRow) override;
    // Logged as HrvSetOutDialog::onOk.
    bool acceptDialog() override;
    void onOtherButton(wxCommandEvent& event) override;
    void paramChanged(const char* name) override;
    void gridRowsChanged(const char* gridName) override;

    // Reads the table and fits; false when the table could not be read.
    bool validateAndFit();

    SetOutGrid* grid() const { return m_grid; }

private:
    void enableByLinkState();
    bool isRunningTest() const;

    HrvData* m_project;
    AComponent* m_compo;
    AIString m_linkedTo;
    bool m_readOnly;
    SetOutGrid* m_grid = nullptr;
    wxButton* m_resize = nullptr;
    wxButton* m_fit = nullptr;
    wxButton* m_allCp = nullptr;
    wxButton* m_byAsCast = nullptr;
    wxButton* m_byUCC = nullptr;
};

#endif
