// Input of tape measurements: pairs of control points chosen from the report's comparison list, the distance
// measured by hand, and its difference from the set-out and the as-cast distance.
#ifndef LUMVAR_SHARED_CY_TAPEMEASUREDIALOG_H
#define LUMVAR_SHARED_CY_TAPEMEASUREDIALOG_H

#include "ai_modaldialog.h"
#include "model/cy_report.h"
#include "model/cy_survey.h"

class AiGrid;
class CYSettings;

enum CYTapeColumn {
    CYTapeColumn_P1 = 0,
    CYTapeColumn_P2,
    CYTapeColumn_SetOut,
    CYTapeColumn_AsCast,
    CYTapeColumn_User,
    CYTapeColumn_ErrSetOut,
    CYTapeColumn_ErrAsCast,
    CYTapeColumn_Count
};

// Button ids.
constexpr int kCyTapeResizeId = 1;
constexpr int kCyTapeUpdateId = 2;

// Works on copies of the report and the list; on OK list() holds the rows as entries, Cancel leaves nothing.
class AiTapeMeasureDialog : public AiModalDialogBase {
public:
    AiTapeMeasureDialog(wxWindow* parent, CYSettings& settings, const CYCastReport& report, const TapeMeasList& tapes);

    bool acceptDialog() override;
    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;

    // Recomputes the distance and error columns of every row.
    void updateDistances();
    // Rows appended or removed at the end; the count is kept within 0..kCyTapeMaxRows.
    void resizeRows(int rows);

    const TapeMeasList& list() const { return m_tapes; }
    AiGrid* grid() const { return m_grid; }

private:
    TapeMeasList m_tapes;
    CYSettings& m_settings;
    CYCastReport m_report;
    AiGrid* m_grid = nullptr;
};

#endif
