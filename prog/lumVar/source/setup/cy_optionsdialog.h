// The dialog "Options": the project settings (decimals, units, how measurements are entered and output, what the
// casting report holds, the long-line conjugate count, weighted mould fits) and the alert tolerances. It edits a
// copy; the project's settings change only on OK.
#ifndef LUMVAR_SETUP_CY_OPTIONSDIALOG_H
#define LUMVAR_SETUP_CY_OPTIONSDIALOG_H

#include "ai_stringlist.h"
#include "ai_tedialog.h"
#include "model/cy_settings.h"

class AiGrid;
class wxNotebook;

// The tolerance table: six groups (rows) of x, y, z, distance.
constexpr int kCyAlertTrgRows = 6;
constexpr int kCyAlertTrgCols = kCyToleranceGroupSize;
constexpr int kCyAlertOJRows = 3;
constexpr int kCyAlertOJCols = 6;

class CYOptionsDialog : public AiTEModalDlg {
public:
    // The release-test engine is the one the frame stored in the settings.
    CYOptionsDialog(wxWindow* parent, CYSettings* settings);

    void createControls(wxSizer* mainSizer) override;
    // Reads both tables (a cell that does not begin with a number gives its default), applies the warn level and
    // the field limits, and writes the copy into the project's settings. Always true.
    bool acceptDialog() override;

    AiGrid* alertGrid() const { return m_gridAlertTrg; }
    AiGrid* oppositeJointGrid() const { return m_gridAlertOJ; }
    wxNotebook* notebook() const { return m_notebook; }

private:
    void createGeneralPage(wxWindow* page, wxSizer* sizer);
    void createAlertPage(wxWindow* page, wxSizer* sizer);
    void createReportPage(wxWindow* page, wxSizer* sizer);

    CYSettings* m_settings;
    CYSettings m_copy;
    double m_warnLevelPercent;
    AIStringList m_unitItems;
    AIStringList m_measItems;
    AIStringList m_coordItems;
    wxNotebook* m_notebook = nullptr;
    AiGrid* m_gridAlertTrg = nullptr;
    AiGrid* m_gridAlertOJ = nullptr;
};

#endif
