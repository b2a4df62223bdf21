// The report points of a built bridge as a read-only table, filtered by a wildcard on the point names. The filter
// of the last "Apply" and the dialog's size and position are kept for the program run.
#ifndef TIRNAK_EDIT_AI_REPORTPOINTS_H
#define TIRNAK_EDIT_AI_REPORTPOINTS_H

#include "ai_modaldialog.h"
#include "ai_string.h"
#include "ai_stringlist.h"

class AiGrid;
class ProjBaseItem;

enum AiEditShowReportPointsId { AiEditShowReportPoints_Apply = 13730 };

class AiEditShowReportPoints : public AiModalSizePosDialog {
public:
    AiEditShowReportPoints(wxWindow* parent, ProjBaseItem* item, const wxString& title);

    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;

    // The table's lines for the filter now typed; the filter becomes the remembered one.
    void apply();
    AiGrid* getGrid() const { return m_grid; }

    // The table's lines: the bridge's name, then what the bridge lists for the filter.
    static void buildLines(const ProjBaseItem* item, const AIString& filter, AIStringList* lines);
    // Rows and columns from the lines, a cell per TAB-separated text.
    static void fillTable(AiGrid* grid, const AIStringList& lines);

    static AIString& rememberedFilter();
    static AiSizePos& rememberedSizePos();

private:
    ProjBaseItem* m_item;
    AIString m_filter;
    AiGrid* m_grid;
};

// False without a dialog when there is no item or it holds no bridge; otherwise true once the dialog closed.
bool aiShowReportPoints(wxWindow* parent, ProjBaseItem* item, const wxString& title);

#endif
