// The segment grid of the general tab: one row per segment of every component with its visibility check, its
// name and a request cell "Info" from which the segment's information is shown and additional control points are
// added, renamed or deleted.
#ifndef HASTROVE_VIEWS_HR_SEGGRID_H
#define HASTROVE_VIEWS_HR_SEGGRID_H

#include "ai_grid.h"
#include "ai_modaldialog.h"

struct HRSegment;
class HrvData;

enum HRSegGridColumn {
    HRSegGridCol_View = 0,
    HRSegGridCol_Name = 1,
    HRSegGridCol_Info = 2,
    kHRSegGridColumns = 3,
};

// The request list of the "Info" cell, in the order offered.
enum HRSegRequest {
    HRSegRequest_Info = 0,
    HRSegRequest_AddCp = 1,
    HRSegRequest_RenameCp = 2,
    HRSegRequest_DeleteCp = 3,
};

class AiSegGrid : public AiGrid {
public:
    // owner: the window told about toggles and edits (the general tab).
    AiSegGrid(wxWindow* parent, AiRemoteWindowBase* owner, HrvData* model, const wxString& name);

    // Rows and cells rebuilt from the model.
    void fill();
    // Visible of every segment, in row order: 1 when the row's "View" cell is exactly "1", else 0.
    void readVisibility();
    // The same for one row; a row beyond the segments changes nothing.
    void readRowVisibility(int row);
    // The request dialog of the row's segment; nothing for a row beyond the segments or on Cancel.
    void segmentRequest(int row);
    // The segment of the row; null beyond the last.
    HRSegment* segmentOfRow(int row) const;

    // Space in the "Info" column asks for the segment's request; the grid's own handling goes on.
    bool handleKeyDown(wxKeyEvent& event) override;
    // A click on an "Info" cell asks for the segment's request.
    bool cellLeftClicked() override;

private:
    void showInfo(const HRSegment& seg);
    void addControlPoints(HRSegment& seg);
    void renameControlPoint(HRSegment& seg);
    void deleteControlPoint(HRSegment& seg);
    // The project marked changed, the view redrawn and the diagram windows' series read again.
    void segmentChanged();

    AiSizePos m_addCpPlace;
    AiSizePos m_renamePlace;
    HrvData* m_model;
};

#endif
