// The dialog "Global Points Input": the global points and global lines of every segment not yet prepared in a
// mould, in two tables whose rows name their segment by index or name and give positions in the project's units,
// in the global-points system and with or without precamber as that system says. Nothing reaches the model before
// OK; after OK the open segments' points and lines are exactly the rows of the tables.
#ifndef LUMVAR_ALIGN_CY_GLOBPOINTSINPUTDIALOG_H
#define LUMVAR_ALIGN_CY_GLOBPOINTSINPUTDIALOG_H

#include "ai_grid.h"
#include "ai_modaldialog.h"
#include "model/cy_globinput.h"

#include <memory>

class CYCumulData;
class wxTextCtrl;

enum CYGlobInputButton {
    CYGlobInputButton_ResizePoints = 1,
    CYGlobInputButton_ResizeLines = 2,
    CYGlobInputButton_Check = 3,
};

// Columns of both tables: the segment and the item's name, then one (points) or two (lines) positions.
enum CYGlobInputCol {
    CYGlobInputCol_SegIndex = 0,
    CYGlobInputCol_SegName = 1,
    CYGlobInputCol_Name = 2,
    CYGlobInputCol_Pos1 = 3,
    CYGlobInputCol_Pos2 = 6,
};

class CYGlobPointInputTable : public AiGrid {
public:
    explicit CYGlobPointInputTable(wxWindow* parent);
};

class CYGlobLinesInputTable : public AiGrid {
public:
    explicit CYGlobLinesInputTable(wxWindow* parent);
};

// Segment index ("%d"), segment name and item name into the columns 0 to 2.
void writeGlobItemRowHead(AiGrid* table, int row, const FinSegment* segment, const AIString& itemName);

class CYGlobalPointsIntputDialog : public AiModalDialogBase {
public:
    CYGlobalPointsIntputDialog(wxWindow* parent, CYCumulData* model);
    ~CYGlobalPointsIntputDialog() override;

    void createControls(wxSizer* mainSizer) override;
    bool createExtraButtons(wxSizer* buttonRow) override;
    void onOtherButton(wxCommandEvent& event) override;
    // Refuses rows that name no open segment, coordinates that are no numbers and blank or repeated names (the
    // model is then not changed); otherwise replaces the open segments' points and lines by the rows. A row whose
    // texts are still those the dialog wrote keeps its stored record.
    bool acceptDialog() override;

    // The segment check of every row (see cyCheckGlobRowSegment); blank segment cells found are filled in.
    int checkSegmentColumns(AIStringList& errors, AiGrid* table, const char* tableName);
    // Three cells from firstCol in global metres (cells that are no numbers count by the cell rule).
    AiPoint3D readPosition(AiGrid* table, int row, int firstCol);
    void writePosition(AiGrid* table, int row, const AiPoint3D& ideal, const AiPoint3D& precamber, int firstCol);

    AiGrid* pointTable() const { return m_pointTable; }
    AiGrid* lineTable() const { return m_lineTable; }
    wxTextCtrl* segmentText() const { return m_segmentText; }
    const AIStringList& openSegments() const { return m_openSegments; }
    int countAmbiguous() const { return m_countAmbiguous; }

private:
    struct WrittenRows;

    void fillTables();
    // Both segment checks; false after showing their errors.
    bool checkBothTables(bool reportSuccess);
    // Coordinates and names of one table: appends the errors.
    void checkItems(AIStringList& errors, AiGrid* table, int posCols, const char* what);
    void takePoints();
    void takeLines();

    CYCumulData* m_cumulData;
    AIStringList m_openSegments;
    int m_countAmbiguous = 0;
    AiGrid* m_pointTable = nullptr;
    AiGrid* m_lineTable = nullptr;
    wxTextCtrl* m_segmentText = nullptr;
    std::unique_ptr<CYOpenSegmentIndex> m_segments;
    std::unique_ptr<WrittenRows> m_written;
};

#endif
