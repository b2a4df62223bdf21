// The pane "Postcast survey" of the main frame: the post-cast survey step of a casting sequence. The frame prepares
// it for the segment of the step and accepts it with Accept in the control area; the pane always offers the
// segment's first post-cast set (or a new one) and makes it the set for setting out the next segments.
#ifndef LUMVAR_SURVEY_CY_POSTCASTSURVTAB_H
#define LUMVAR_SURVEY_CY_POSTCASTSURVTAB_H

#include "ai_diatab.h"
#include "ai_stringlist.h"
#include "ai_tedialog.h"
#include "survey/cy_postcastsurvey.h"

class FitMouldGrid;
class FitMouldVirtualGrid;
class FitMouldWeightGrid;
class MouldSysGrid;
class wxButton;

class PostCastSurvTab : public AiScrolledDiaTab, public AiTERemoteWindowBase, public PostCastSegSurveyBase {
public:
    PostCastSurvTab(wxWindow* parent, CYCumulData* model);
    ~PostCastSurvTab() override;

    // Fills the pane for the segment's survey; without a segment only the flags are reset.
    void prepareStep(FinSegment* segment);
    // Forgets the segment and its set (the model is about to be refilled); the input shown stays.
    void reset();
    // True at once while "Skip Input" is ticked (nothing stored); else the set is checked and stored.
    bool acceptStep();

    bool onCommand(int id) override;
    void paramChanged(const char* name) override;
    void gridChanged(const char* gridName) override;
    void gridComboCellTextChanged(const char* gridName, int row, int col, const wxString& text) override;

    FitMouldVirtualGrid* fitGrid() const;
    FitMouldGrid* plainGrid() const { return m_plainGrid; }
    FitMouldWeightGrid* weightGrid() const { return m_weightGrid; }
    MouldSysGrid* beforeFitGrid() const { return m_beforeGrid; }
    MouldSysGrid* pastFitGrid() const { return m_pastGrid; }
    wxButton* fitButton() const { return m_fitButton; }
    int skipInput() const { return m_skipInput; }

private:
    void buildLayout();
    void enableInput();

    FitMouldGrid* m_plainGrid = nullptr;
    FitMouldWeightGrid* m_weightGrid = nullptr;
    MouldSysGrid* m_beforeGrid = nullptr;
    MouldSysGrid* m_pastGrid = nullptr;
    wxButton* m_fitButton = nullptr;
    int m_skipInput = 1;
    AIString m_segmentName;
    AIString m_unitsText;
    AIStringList m_stationItems;
};

#endif
