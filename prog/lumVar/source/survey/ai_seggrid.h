// The segment table of the "Global View" pane: one row per segment of the project with its display switch in the
// global view ("View"), its name ("Name", editable) and a cell that shows the segment's data ("Info"). The grid
// keeps no copy of the data: each row is looked up in the model's segment list by its index.
#ifndef LUMVAR_SURVEY_AI_SEGGRID_H
#define LUMVAR_SURVEY_AI_SEGGRID_H

#include "ai_grid.h"
#include "ai_string.h"

class CYCumulData;
class FinSegment;

enum AiSegGridColumn {
    AiSegGrid_View = 0,
    AiSegGrid_Name = 1,
    AiSegGrid_Info = 2,
};

class AiSegGrid : public AiGrid {
public:
    // The General pane passes itself as owner and the name "SegGrid_KeyWord"; every edit is reported to it.
    AiSegGrid(wxWindow* parent, AiRemoteWindowBase* owner, CYCumulData* model, const wxString& name);

    // One row per segment of the model, in list order.
    void fill();
    // The segment's data, state and places in the casting sequences, shown in the text dialog.
    void segmentInfoText(int row);
    // The text segmentInfoText shows; empty for a row without segment.
    AIString segmentInfo(int row) const;
    // The names of column 1 into the segments, as typed (empty and duplicate names too). When a name changed the
    // project is marked modified, so that closing asks before the rename is dropped.
    void writeBackNames();

    bool handleKeyDown(wxKeyEvent& event) override;
    bool cellLeftClicked() override;

private:
    FinSegment* segmentAt(int row) const;
    // A click or Space on a cell: the view switch of column 0, the information of column 2.
    void actOnCell(int row, int col);

    CYCumulData* m_model;
};

#endif
