/*
 * Shows a list of named points as grid rows and redraws grids for a chosen survey station. The
 * grid class holds pointers to its list and settings; the free functions do the work, so a changed
 * list or station shows up after the next fill call. Stored points and systems are converted on
 * the way to the cells and are not modified here.
 */
#include "setup/cy_mouldpointgrid.h"

#include "ai_colour.h"
#include "ai_wxstring.h"
#include "setup/cy_sysgrid.h"

// Starts with no rows and four columns, and keeps the list pointer without reading it. The
// editable flag covers the whole grid, names as well as coordinates.
CYMouldBHPointGrid::CYMouldBHPointGrid(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name,
                                       CYSettings* settings, NamedPointList* points, bool editable)
    : AiGrid(parent, -1, owner, 0, 4, name), m_settings(settings), m_pointList(points) {
    setupAiGrid(this, false, false, false);
    m_colMenu = false;
    SetMinSize(aiScaledSize(230, 100));
    SetColLabelSize(aiScale(20));
    SetRowLabelSize(aiScale(45));
    const char* labels[4] = {"Name", "X", "Y", "Z"};
    const int widths[4] = {60, 50, 50, 50};
    for (int c = 0; c < 4; ++c) {
        SetColLabelValue(c, wxGetTranslation(labels[c]));
        SetColSize(c, aiScale(widths[c]));
    }
    EnableEditing(editable);
}

void fillMouldPointGrid(CYMouldBHPointGrid* grid, bool stationIsLocal, const CPLocSystem3D& bhSys, bool stationFound,
                        const CPLocSystem3D& stationSys) {
    if (!grid || !grid->m_pointList || !grid->m_settings)
        return;
    const CYSettings& settings = *grid->m_settings;
    // Fitting the row count to the list first gives each point below a row to write to.
    grid->setSize(grid->m_pointList->count(), -1, true);
    int row = 0;
    AIString x, y, z;
    grid->BeginBatch();
    for (const CYNamedPoint& point : *grid->m_pointList) {
        // The coordinate change comes first because it works in metres; the conversion to project
        // units follows.
        const AiPoint3D shown =
            settings.toUnitsVec(cyMouldPointShown(point.m_pos, stationIsLocal, bhSys, stationFound, stationSys));
        grid->SetCellValue(row, 0, toWxString(point.m_name));
        grid->SetCellValue(row, 1, cyFormatNumber(shown.x, settings.NumberOfDigits, x).text());
        grid->SetCellValue(row, 2, cyFormatNumber(shown.y, settings.NumberOfDigits, y).text());
        grid->SetCellValue(row, 3, cyFormatNumber(shown.z, settings.NumberOfDigits, z).text());
        ++row;
    }
    grid->EndBatch();
}

void showSystemRelativeToStation(CYSysGrid* grid, bool stationFound, const CPLocSystem3D& stationSys) {
    if (!grid || !grid->getSystem())
        return;
    // Works on a copy, so the system the grid is bound to keeps its yard coordinates. Without a
    // found station it is shown unconverted.
    CPLocSystem3D sys = *grid->getSystem();
    if (stationFound)
        sys = cpRelativeSystem(sys, stationSys);
    grid->showOtherSystem(sys);
}

// The colour is set cell by cell, so rows added later need another call.
void colourGridCells(wxGrid* grid, bool current) {
    if (!grid || grid->GetNumberRows() <= 0)
        return;
    const wxColour colour = current ? wxColour(255, 255, 255) : wxColour(155, 155, 155);
    // Batching holds back repainting until all cells have their colour.
    grid->BeginBatch();
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        for (int col = 0; col < grid->GetNumberCols(); ++col)
            aiSetFixedCellBackground(grid, row, col, colour);
    grid->EndBatch();
    grid->ForceRefresh();
}
