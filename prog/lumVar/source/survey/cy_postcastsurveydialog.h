// The dialog "Additional Survey of Seg '%s'": a further post-cast survey set of a cast segment, or one of its sets
// edited, opened from the control area. Only here the set for setting out the next segments is chosen ("SetOut")
// and a set deleted.
#ifndef LUMVAR_SURVEY_CY_POSTCASTSURVEYDIALOG_H
#define LUMVAR_SURVEY_CY_POSTCASTSURVEYDIALOG_H

#include "ai_stringlist.h"
#include "ai_tedialog.h"
#include "survey/cy_postcastsurvey.h"

class FitMouldVirtualGrid;
class MouldSysGrid;

// Command id of "Delete".
enum { CYPostCastId_Delete = 5119 };

class CYPostCastSegSurveyDialog : public AiTEModalSizePosDlg, public PostCastSegSurveyBase {
public:
    // editSet: one of the segment's post-cast sets, or null for a new one.
    CYPostCastSegSurveyDialog(wxWindow* parent, FinSegment* segment, CYCumulData* model, PostCastSurvey* editSet,
                              GuiRelTestEngIFA* engine);
    ~CYPostCastSegSurveyDialog() override;

    // Stores the set (see applyPostCastSurvey); the segment is unchanged on false.
    bool acceptDialog() override;
    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    bool createExtraButtons(wxSizer* buttonRow) override;
    void paramChanged(const char* name) override;
    void gridChanged(const char* gridName) override;
    void gridComboCellTextChanged(const char* gridName, int row, int col, const wxString& text) override;

    // Asks, then unlinks and destroys the edited set and ends the dialog with OK; the choice for setting out is
    // cleared when it named that set.
    void deleteSurveySet();

    bool surveyEnabled() const { return m_surveyEnabled; }
    FitMouldVirtualGrid* fitGrid() const { return m_grid; }
    MouldSysGrid* pastFitGrid() const { return m_pastGrid; }

private:
    bool m_surveyEnabled = false;
    FitMouldVirtualGrid* m_grid = nullptr;
    MouldSysGrid* m_pastGrid = nullptr;
    AIString m_segmentName;
    AIString m_unitsText;
    AIStringList m_stationItems;
};

// "Additional Survey of Seg '%s'" with the segment's name.
wxString cyPostCastSurveyDialogTitle(const FinSegment* segment);

#endif
