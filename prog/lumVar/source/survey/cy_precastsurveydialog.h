// The dialog "PreCast Survey to Seg '%s'": a further pre-cast survey set of a segment prepared in its mould, or one
// of its sets edited, opened from the control area. The mould is moved only when "Update Mould" is ticked; the
// global items are not surveyed here.
#ifndef LUMVAR_SURVEY_CY_PRECASTSURVEYDIALOG_H
#define LUMVAR_SURVEY_CY_PRECASTSURVEYDIALOG_H

#include "ai_stringlist.h"
#include "ai_tedialog.h"
#include "survey/cy_precastsurvey.h"

class FitMouldVirtualGrid;

// Command id of "Delete".
enum { CYPreCastId_Delete = 5119 };

class CYPreCastSegSurveyDialog : public AiTEModalSizePosDlg, public PreCastSegSurveyBase {
public:
    // editSet: one of the segment's pre-cast sets, or null for a new one.
    CYPreCastSegSurveyDialog(wxWindow* parent, FinSegment* segment, CYCumulData* model, const CYMouldRef& mouldRef,
                             const TTAiList<CYSurveyStation>* stations, PreCastSurvey* editSet,
                             GuiRelTestEngIFA* engine);
    ~CYPreCastSegSurveyDialog() override;

    // Evaluates, checks and stores; the project is marked modified when a set was stored.
    bool acceptDialog() override;
    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    bool createExtraButtons(wxSizer* buttonRow) override;
    void paramChanged(const char* name) override;
    void gridChanged(const char* gridName) override;
    void gridComboCellTextChanged(const char* gridName, int row, int col, const wxString& text) override;

    // Asks, then unlinks and destroys the edited set, marks the project modified and ends the dialog with OK.
    void deleteSurveySet();

    bool surveyEnabled() const { return m_surveyEnabled; }
    FitMouldVirtualGrid* mouldGrid() const;
    FitMouldVirtualGrid* conjGrid() const;

private:
    bool m_surveyEnabled = false;
    AIString m_unitsText;
    AIStringList m_stationItems;
};

// "PreCast Survey to Seg '%s'" with the segment's name.
wxString cyPreCastSurveyDialogTitle(const FinSegment* segment);

#endif
