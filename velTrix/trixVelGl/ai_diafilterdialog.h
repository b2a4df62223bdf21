// The dialog in which the user edits a diagram's filters: one row per offered filter, laid out in bands, each with
// its "Active" check and either a table of selectable values or a range.
#ifndef VELTRIX_TRIXVELGL_AI_DIAFILTERDIALOG_H
#define VELTRIX_TRIXVELGL_AI_DIAFILTERDIALOG_H

#include "ai_diafilter.h"
#include "ai_grid.h"
#include "ai_modaldialog.h"

#include <vector>

// What the dialog reads (text) and writes on OK (count of active filters and text).
struct AiDiaFilterResult {
    AiDiaFilterResult() : countActive(0) {}
    int countActive;
    AIString text;
};

class AiDiagramFilterDialog : public wxDialog, public AiGridRemoteWindowBase, public AiModalDialogCore {
public:
    // Title "Diagram data source filter", with ": name" when a name is given.
    AiDiagramFilterDialog(wxWindow* parent, const AIString& offer, AiDiaFilterResult* result, const char* name);

    void createControls(wxSizer* mainSizer) override;
    bool acceptDialog() override;

    const std::vector<AiDiaFilterRow>& rows() const { return m_rows; }
    // The value table of row i; null for a range filter.
    AiGrid* rowGrid(int i) const { return i >= 0 && i < static_cast<int>(m_grids.size()) ? m_grids[i] : nullptr; }

private:
    void addFilterRow(int index, wxSizer* band);
    void OnButton(wxCommandEvent& event) { handleButton(event); }
    void OnCloseWindow(wxCloseEvent&) { handleClose(); }

    AiDiaFilterResult* m_result;
    AIString m_offer;
    std::vector<AiDiaFilterRow> m_rows;
    std::vector<AiGrid*> m_grids;
    int m_border;

    wxDECLARE_EVENT_TABLE();
};

#endif
