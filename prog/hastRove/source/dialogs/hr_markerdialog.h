// "Graphical Marker": the project's whole marker array in one table (colour, visibility, name, position, link,
// comment per row). The table is the working copy; the project's markers are replaced only by a successful OK.
#ifndef HASTROVE_DIALOGS_HR_MARKERDIALOG_H
#define HASTROVE_DIALOGS_HR_MARKERDIALOG_H

#include "ai_string.h"
#include "ai_tedialog.h"
#include "model/hr_records.h"

class HrvData;

enum HRMarkerColumn {
    HRMarkerCol_Colour = 0,
    HRMarkerCol_View = 1,
    HRMarkerCol_Name = 2,
    HRMarkerCol_Pos = 3, // X, Y, Z
    HRMarkerCol_Link = 6,
    HRMarkerCol_Comment = 7,
    kHRMarkerColumns = 8,
};

// Link menu entries of the Link column.
enum HRMarkerMenu {
    HRMarkerMenu_LinkCp = 6011,
    HRMarkerMenu_LinkTimeList = 6012,
    HRMarkerMenu_LinkJointFace = 6013,
};

enum HRMarkerButton {
    HRMarker_Resize = 0,
    HRMarker_ShowStages = 1,
};

// Background of a Link cell whose target is missing.
const unsigned char kHRInvalidCell[3] = {255, 150, 150};

class HrvMarkerGrid : public AiGrid {
public:
    // One row per project marker; the working copy starts as a copy of the project's markers.
    HrvMarkerGrid(wxWindow* parent, AiRemoteWindowBase* owner, HrvData* data);

    // Any edit recolours the colour and link columns of every row.
    void dataChanged() override;
    void appendCellMenuItems(wxMenu* menu) override;
    bool handleMenuCommand(wxCommandEvent& event) override;
    // A click on a colour cell opens the colour dialog (handled whether it ends with OK or Cancel).
    bool cellLeftClicked() override;

    // Link cells (one row, or all for -1) get the background of their link's type, or red when the target is
    // missing; the grid is refreshed when any changed.
    void colourLinkCells(int row);
    void fillRow(int row, const HRMarker& marker);
    void recolourAll();

    HRMarkerArray& markers() { return m_markers; }
    HrvData* data() const { return m_data; }

private:
    void setLink(int row, const AIString& text);

    HRMarkerArray m_markers;
    HrvData* m_data;
    AiSizePos m_linkDialogPlace;
};

// Colour cells (one row, or all for -1) get the colour of their text as background; a text that cannot be read is
// replaced by the grey's. The grid is refreshed when any background changed.
void colourMarkerColourCells(HrvMarkerGrid* grid, int row);
// The grid's marker array rebuilt from the cells (kept markers keep what the table does not show).
void readMarkersFromGrid(HrvMarkerGrid* grid);

class HrvMarkerDialog : public AiTEModalSizePosDlg {
public:
    HrvMarkerDialog(wxWindow* parent, HrvData* data, AiSizePos* record);

    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    void gridRowsChanged(const char* gridName) override;
    // Blank or repeated names keep the dialog open with "Invalid marker names"; otherwise the project's markers
    // become the table's.
    bool acceptDialog() override;

    HrvMarkerGrid* grid() const { return m_grid; }
    const AIString& stagesMarkerName() const { return m_stagesName; }

private:
    HrvData* m_data;
    HrvMarkerGrid* m_grid = nullptr;
    AIString m_stagesName;
    AiSizePos m_stagesPlace;
};

#endif
