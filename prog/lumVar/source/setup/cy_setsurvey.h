// The dialog in which a survey station of the casting yard is created or edited (name, fixed system, the system
// as origin and two directions), and the small calculator that gives its X direction from two points.
#ifndef LUMVAR_SETUP_CY_SETSURVEY_H
#define LUMVAR_SETUP_CY_SETSURVEY_H

#include "ai_modaldialog.h"
#include "ai_stringlist.h"
#include "model/cy_equipment.h"

class AiGrid;
class CYSettings;
class CYSysGrid;
class wxGrid;

enum CYSetSurveyButton {
    CYSetSurveyButton_Calculator = 1,
};
enum CalculatorDirXButton {
    CalculatorDirXButton_BySurveyOrigin = 0,
};

// Three cells from the first column on, by the cell number rule, unconverted; false when a cell holds no number
// (its coordinate is then 0).
bool readGridNumbers3(AiPoint3D& point, const wxGrid* grid, int row, int col);
// Three numbers with the project's decimals, unconverted.
void writeGridDirection(wxGrid* grid, int row, const AiPoint3D& dir, const CYSettings& settings);

class CYSetSurvey : public AiModalDialogBase {
public:
    // record is the opener's copy, changed in place (its system only by an accepted OK).
    CYSetSurvey(wxWindow* parent, const wxString& title, CYSurveyStation* record, const AIStringList* forbiddenNames,
                CYSettings* settings, AIString* remark, bool renamable);

    void createControls(wxSizer* mainSizer) override;
    // Refuses (first failure wins) a blank or forbidden name, then a cell that holds no number ("Not a number",
    // naming it), then directions that define no system ("Invalid input"); rows left as shown keep the stored system
    // bit for bit.
    bool acceptDialog() override;
    void onOtherButton(wxCommandEvent& event) override;
    void paramChanged(const char* name) override;

    // Metres for "Pos", plain numbers for the direction rows.
    AiPoint3D readGridRow(int row) const;
    void updateFixedSysCells();
    // Opens the DirX calculator with the Pos row as survey origin; names a Pos cell that holds no number instead.
    void runCalculator();

    CYSysGrid* grid() const { return m_grid; }
    // The last accepted Pos1 and Pos2 of the calculator.
    AiPoint3D m_calcPoints[2];

private:
    CYSurveyStation* m_record;
    const AIStringList* m_forbiddenNames;
    CYSettings* m_settings;
    AIString* m_remark;
    bool m_renamable;
    CYSysGrid* m_grid = nullptr;
    AIStringList m_fixedSysItems;
};

// Rows "Pos1" and "Pos2" in the display unit as typed; the result is the unit direction from Pos1 to Pos2.
class CalculatorDirXDialog : public AiModalDialogBase {
public:
    CalculatorDirXDialog(wxWindow* parent, const AiPoint3D& surveyOrigin, AiPoint3D* calcPoints, CYSettings* settings);

    void createControls(wxSizer* mainSizer) override;
    // Refuses a cell that holds no number, naming it, and two points closer than 0.001; otherwise keeps them as the
    // survey dialog's calculator points.
    bool acceptDialog() override;
    void onOtherButton(wxCommandEvent& event) override;
    bool createExtraButtons(wxSizer* buttonRow) override;

    AiGrid* grid() const { return m_grid; }
    const AiPoint3D& result() const { return m_result; }

private:
    AiPoint3D m_surveyOrigin;
    AiPoint3D* m_calcPoints;
    AiPoint3D m_result;
    AiGrid* m_grid = nullptr;
    CYSettings* m_settings;
};

#endif
