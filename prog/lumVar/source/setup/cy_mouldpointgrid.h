// The grid of a mould's or bulkhead's named control points, shown in the coordinates of the mould's survey
// station, and the shading that marks such a grid as current or stale.
#ifndef LUMVAR_SETUP_CY_MOULDPOINTGRID_H
#define LUMVAR_SETUP_CY_MOULDPOINTGRID_H

#include "ai_grid.h"
#include "model/cy_settings.h"
#include "setup/cy_mouldpoints.h"

class CYSysGrid;

// Columns "Name", "X", "Y", "Z"; empty until fillMouldPointGrid.
class CYMouldBHPointGrid : public AiGrid {
public:
    CYMouldBHPointGrid(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name, CYSettings* settings,
                       NamedPointList* points, bool editable);

    CYSettings* m_settings;
    NamedPointList* m_pointList;
};

// One row per point of the grid's list, in the station's coordinates (see cyMouldPointShown), project units.
void fillMouldPointGrid(CYMouldBHPointGrid* grid, bool stationIsLocal, const CPLocSystem3D& bhSys, bool stationFound,
                        const CPLocSystem3D& stationSys);
// The system grid's system, in the found station's coordinates.
void showSystemRelativeToStation(CYSysGrid* grid, bool stationFound, const CPLocSystem3D& stationSys);
// Every cell white when current, else grey; a grid without rows is left alone.
void colourGridCells(wxGrid* grid, bool current);

#endif
