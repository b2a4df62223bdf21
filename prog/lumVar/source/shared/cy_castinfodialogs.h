// The windows a casting report opens to look closer: the colour-coded error grids of a part, the details of one
// report part, the sketch of all parts and the report as a spreadsheet. They only display.
#ifndef LUMVAR_SHARED_CY_CASTINFODIALOGS_H
#define LUMVAR_SHARED_CY_CASTINFODIALOGS_H

#include "ai_grid.h"
#include "ai_modaldialog.h"
#include "ai_stringlist.h"
#include "ai_tedialog.h"
#include "model/cy_alertgrid.h"
#include "model/cy_report.h"

class GuiRelTestEngIFA;

// Screen colours of the alert levels (cell and button backgrounds).
extern const wxColour kCyWarningColour; // 255, 200, 200
extern const wxColour kCyAlertColour;   // 255, 100, 100

// A read-only grid showing one error table: texts, bold cells, warning and alert backgrounds. Keeps no reference
// to the table.
class AlertGrid : public AiGrid {
public:
    AlertGrid(wxWindow* parent, const AlertGridData& table);
};

// A section heading: a short line, the label on the colour, a line over the rest; an empty label gives one line.
void addColouredHeading(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxColour& colour, int lineWidth,
                        int lineHeight);

// The details of one report part: its error tables side by side with their alert levels, and the part's sketch;
// an empty slot shows its additional text. The part is copied.
class AiDisplayCastInfoDialog : public AiModalDialogBase {
public:
    AiDisplayCastInfoDialog(wxWindow* parent, const wxString& caption, CYSettings& settings, const CYGenSegData& part,
                            const AIString& additionalText, int form = 0 /* CYReportForm_LumVar */);

    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    bool createExtraButtons(wxSizer* buttonRow) override;

    // The error grids in block order (for tests and screenshots).
    const std::vector<AlertGrid*>& grids() const { return m_grids; }

private:
    void addErrorBlock(wxSizer* column, int measure, const wxColour& colour);

    wxString m_caption;
    CYSettings& m_settings;
    CYGenSegData m_part;
    AIString m_additionalText;
    int m_form;
    std::vector<AlertGrid*> m_grids;
};

// Button id of "Additional Info" in the details.
constexpr int kCyAdditionalInfoId = 6000;

// The sketch of all parts of a report, over its own copy of them.
class GenSegAllViewDialog : public AiModalSizePosDialog {
public:
    GenSegAllViewDialog(wxWindow* parent, const TTAiList<CYGenSegData>& parts, AiSizePos* record, int movement);
    void createControls(wxSizer* mainSizer) override;

private:
    TTAiList<CYGenSegData> m_parts;
    int m_movement;
};

// The report's text lines as a grid named "SpreadSheet"; while the engine records, the grid goes to it as a
// Compare item so that a replay checks the spreadsheet cell by cell. The lines are not owned.
class AiRTEGridDisplayDialog : public AiTEModalSizePosDlg {
public:
    AiRTEGridDisplayDialog(wxWindow* parent, GuiRelTestEngIFA* engine, const wxString& title, const AIStringList* lines,
                           AiSizePos* record, int buttonMask);
    void createControls(wxSizer* mainSizer) override;
    AiGrid* grid() const { return m_grid; }

private:
    const AIStringList* m_lines;
    AiGrid* m_grid = nullptr;
};

#endif
