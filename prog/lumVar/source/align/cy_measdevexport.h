// The points of the alignment pane's tables as a measurement-device point list: each table's rows top to bottom,
// named by the file's naming mode, the coordinates exactly as the cells show them.
#ifndef LUMVAR_ALIGN_CY_MEASDEVEXPORT_H
#define LUMVAR_ALIGN_CY_MEASDEVEXPORT_H

#include "model/cy_finsegment.h"

class wxGrid;

// A grid whose column count differs from the one a table of that kind has contributes nothing.
class MeasPointList : public CYMeasPointList {
public:
    // "CS": conjugate control points; in mode 1 named by the segment of the row's "Seg" index, searched along the
    // segment and its chain of pre-segments.
    void addConjugateCps(wxGrid* grid, const FinSegment* segment, int mode);
    // "MC": the segment's own control points; in mode 1 named by the segment.
    void addMatchCastCps(wxGrid* grid, const FinSegment* segment, int mode);
    // Name in column 0 ("Info"), the point in columns 1 to 3.
    void addInfoGridPoints(wxGrid* grid, const char* prefix, int mode);
    void addGlobPoints(wxGrid* grid, int mode);
    // Two points per row: GL1 and GL2, TL1 and TL2.
    void addGlobLines(wxGrid* grid, int mode);
    void addTargLines(wxGrid* grid, int mode);

private:
    void add(wxGrid* grid, int row, const char* prefix, const char* second, int nameCol, int firstCoordCol, int mode);
};

#endif
