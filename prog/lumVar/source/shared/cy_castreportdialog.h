// The casting report that closes a fitted step: per surveyed item the error summaries and alert levels, the
// details, the sketch, the tape measurements and the printable report, and the text that goes into the project
// history. The user accepts with OK or goes back to the step with "Back". The checker shows the same window as a
// viewer of a stored report (its form).
#ifndef LUMVAR_SHARED_CY_CASTREPORTDIALOG_H
#define LUMVAR_SHARED_CY_CASTREPORTDIALOG_H

#include "ai_printout.h"
#include "ai_tedialog.h"
#include "model/cy_castingreport.h"
#include "model/cy_survey.h"

class wxButton;
class GuiRelTestEngIFA;

// Button ids of the casting report.
enum CYCastReportButton {
    CYCastReportButton_Text = 1,
    CYCastReportButton_Info = 2,
    CYCastReportButton_Report = 3,
    CYCastReportButton_SpreadSheet = 4,
    CYCastReportButton_Details = 5999, // + slot 0..5
    CYCastReportButton_TapeTable = 6006,
    CYCastReportButton_TapeEdit = 6007,
};

class AiTextEditCastStepDialog : public AiTEModalDlg {
public:
    // Works on a copy of the report (joint reference systems set) and of the tape list (validity recomputed);
    // the caller's list, when given, receives the edited list on OK only. kind: CYCastReportKind_*, form:
    // CYReportForm_*.
    AiTextEditCastStepDialog(wxWindow* parent, GuiRelTestEngIFA* engine, const wxString& caption, CYSettings& settings,
                             const CYCastReport& report, TapeMeasList* tapes, int kind, int form);

    // Refused, with a message, while a tape measurement is not valid.
    bool acceptDialog() override;
    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    bool createExtraButtons(wxSizer* buttonRow) override;

    const AIString& alertSummary() const { return m_result.alertSummary; }
    const CYCastingReportResult& analysis() const { return m_result; }
    const TapeMeasList& tapes() const { return m_tapes; }
    AiPrintSetup& printSetup() { return m_printSetup; }
    // Null for an empty slot.
    wxButton* detailsButton(int slot) const;
    bool unviewedAlert(int slot) const;

private:
    wxStaticText* addLabel(wxSizer* sizer, const wxString& text, int pointSize, int border);
    void showDetails(int slot);
    void showSketch();
    void showSpreadsheet();
    void showTapeMeasPointTable();
    void editTapeMeasurements();

    const CYReportFormTraits& m_form;
    int m_formId;
    CYCastReport m_report;
    CYSettings& m_settings;
    int m_kind;
    TapeMeasList m_tapes;
    TapeMeasList* m_callerTapes;
    AiSizePos m_sketchSizePos;
    wxButton* m_detailButtons[kCyReportSlotCount] = {};
    bool m_unviewedAlert[kCyReportSlotCount] = {};
    CYCastingReportResult m_result;
    AiPrintSetup m_printSetup;
};

// Shows the casting report modally, centred on the parent; afterwards appends the (possibly edited) alert summary
// to historyText when given. The modal result: 5100 OK, 5101 Back. Callers use the tape list and the text only on
// 5100.
int runCastingReportDialog(wxWindow* parent, GuiRelTestEngIFA* engine, const wxString& caption, CYSettings& settings,
                           const CYCastReport& report, TapeMeasList* tapes, AIString* historyText, int kind,
                           int form = CYReportForm_LumVar);

#endif
