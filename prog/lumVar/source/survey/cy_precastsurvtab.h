// The pane "Precast survey" of the main frame: the pre-cast survey step of a casting sequence. The frame prepares it
// for the segment of the step and accepts it with Accept in the control area; the pane offers the segment's first
// pre-cast set (or a new one), the mould and conjugate fit grids and the match-cast segment's global items.
#ifndef LUMVAR_SURVEY_CY_PRECASTSURVTAB_H
#define LUMVAR_SURVEY_CY_PRECASTSURVTAB_H

#include "ai_diatab.h"
#include "ai_stringlist.h"
#include "ai_tedialog.h"
#include "survey/cy_precastsurvey.h"

class FitMouldGrid;
class FitMouldVirtualGrid;
class FitMouldWeightGrid;
class wxStaticText;

class PreCastSurvTab : public AiScrolledDiaTab, public AiTERemoteWindowBase, public PreCastSegSurveyBase {
public:
    PreCastSurvTab(wxWindow* parent, CYCumulData* model);
    ~PreCastSurvTab() override;

    // Fills the pane for the segment's survey; without a segment only the flags and grids in use are reset.
    void prepareStep(FinSegment* segment);
    // Forgets the segment and its set (the model is about to be refilled); the input shown stays.
    void reset();
    // True at once while "Skip Input" is ticked (nothing stored); else evaluated, checked and stored.
    bool acceptStep();
    // "Import": a device file chosen by the user; a file that cannot be read changes nothing.
    void importMeasDevice();

    bool onCommand(int id) override;
    void paramChanged(const char* name) override;
    void gridChanged(const char* gridName) override;
    void gridCheckCellToggled(const char* gridName, int row, int col, bool state) override;
    void gridComboCellTextChanged(const char* gridName, int row, int col, const wxString& text) override;

    int skipInput() const { return m_skipInput; }
    const AIString& infoText() const { return m_infoText; }
    FitMouldVirtualGrid* mouldGrid() const;
    FitMouldVirtualGrid* conjGrid() const;
    CYGlobPosStepItemsTable* globPosTable() const { return m_globPosTable; }
    CYGlobLineStepItemsTable* globLineTable() const { return m_globLineTable; }
    CYTargLineStepItemsTable* targLineTable() const { return m_targLineTable; }

private:
    void buildLayout();
    void enableInput();

    int m_skipInput = 0;
    AIString m_infoText;
    AIString m_unitsText;
    AIStringList m_stationItems;
    FitMouldGrid* m_mouldPlain = nullptr;
    FitMouldWeightGrid* m_mouldWeight = nullptr;
    FitMouldGrid* m_conjPlain = nullptr;
    FitMouldWeightGrid* m_conjWeight = nullptr;
    wxSizer* m_mouldBlock = nullptr;
    wxSizer* m_conjBlock = nullptr;
};

#endif
