// The content of a 2D diagram: the drawable geometry its selection entries ask for, taken from the project's
// items by their own 2D builders and kept in eight lists until the next rebuild, with its extents and DXF output.
#ifndef TIRNAK_DIAGRAM_AI_GL2DDATA_H
#define TIRNAK_DIAGRAM_AI_GL2DDATA_H

#include "axis/axis_drawrecords.h"
#include "axis/axis_plandrawdata.h"
#include "axis/axis_sketch2d.h"
#include "diagram/ai_glcontent.h"
#include "model/bidrawings.h"

class AiDxfWriter;
class AiSelDataAll;
class AiSelDataItem;
class ProjBaseItem;
class TirNakProject;

typedef AiNamedPoint2D AiGl2DNamedPoint;
typedef AiNamedPointDir2D AiGl2DStationPoint; // position, unit direction across the secondary axis, name

// A cross-section point with the kinds it belongs to.
struct AiGl2DFlaggedPoint {
    AiGl2DFlaggedPoint() : x(0.0), y(0.0), m_flags{0, 0, 0, 0, 0} {}
    enum { C = 0, X = 1, R = 2, S = 3, T = 4 };

    double x;
    double y;
    AIString m_name;
    int m_flags[5]; // C, X, R, S, T point
};

// An auxiliary line of a cross section: extended start, the defining points p1 and p2, extended end.
struct AiGl2DAuxLine {
    AIString m_name;
    AiPoint2D m_points[4];
};

// A stroke-font label: the anchor is the left end of the base line, the direction one glyph cell wide.
typedef TNDrawLabel2D AiGl2DLabel;

// The records: each points at the selection entry that made it (not owned). The axis records hold the sketch
// the axis's builder fills: its point chain is the polygon (the axis polyline), its labels the numbered
// polygon points, its polylines the knee or curve lines.
struct AiGl2DAxisPlanData {
    AxisPlanDrawData m_sketch; // symbol lists: curve starts, curve ends, construction points, junctions
    AiSelDataItem* m_entry = nullptr;
};
struct AiGl2DAxisShearData {
    AxisSketch2D m_sketch; // symbol lists: curve starts, curve ends, centres
    AiSelDataItem* m_entry = nullptr;
};
struct AiGl2DAxisSideData {
    AxisSideSketch2D m_sketch;
    AiSelDataItem* m_entry = nullptr;
};
struct AiGl2DAxisParamData {
    AxisSketch2D m_sketch; // the graph in its polylines
    AiSelDataItem* m_entry = nullptr;
};
struct AiGl2DCrossSecData {
    // With an auxiliary line and more than one point: every auxiliary line extended both ways by the
    // section's estimated diameter, so that it crosses the whole section.
    void extendAuxLines();

    AiPointChainList m_outlines;
    TTAiList<AiGl2DFlaggedPoint> m_points;
    TTAiList<AiGl2DFlaggedPoint> m_points2;
    AiNamedPoint2DList m_namedPoints;
    TTAiList<AiGl2DAuxLine> m_auxLines;
    AiSelDataItem* m_entry = nullptr;
};
struct AiGl2DDrawingsData {
    AiPointChainList m_lines;
    TNDrawLabel2DList m_labels;
    AiSelDataItem* m_entry = nullptr;
};
struct AiGl2DTableLineData {
    AiPointChainList m_lines;
    AiSelDataItem* m_entry = nullptr;
};
struct AiGl2DTableLabelData {
    AiNamedPoint2DList m_labels;
    AiSelDataItem* m_entry = nullptr;
};

class AiGl2DData {
public:
    AiGl2DData() {}
    virtual ~AiGl2DData() { clear(); }
    AiGl2DData(const AiGl2DData&) = delete;
    AiGl2DData& operator=(const AiGl2DData&) = delete;

    // Rebuilds from the list's entries and its project: clears, clears every used flag, builds each 2D entry
    // (a failing one logs a warning and is left out), numbers the entries as pick names. Each entry is a unit of
    // progress; false only when the work was cancelled there: the content is then empty.
    bool buildBySelData(AiSelDataAll* list, AIProgress* progress = nullptr);
    // Deletes every record, never the entries.
    void clear();
    // False once an entry of the list built from was deleted: read nothing then, rebuild first.
    bool isCurrent() const { return m_source.isCurrent(); }
    // Raised by every change: a build, a clear, records added or removed, and edited() for what changed in place.
    // A view makes its display lists again when it differs from the count they were made at.
    unsigned changeCount() const {
        return aiGlChangeCount(m_edits, m_axisPlan, m_axisShear, m_axisSide, m_axisParam, m_crossSec, m_drawings,
                               m_tableLine, m_tableLabel);
    }
    // The records or the selection entries they point at were edited in place (states, colour, line, show
    // options, group hide flags, geometry): the views draw them again.
    void edited() { ++m_edits; }

    // Widens {min x, max x, min y, max y} by the records of shown entries; the caller initialises it.
    void getExtents(double* box) const;
    // One layer per record whose entry is drawn in the normal pass, named after the entry.
    void writeDxfLayers(AiDxfWriter& writer) const;
    // The entities of those records, each on its layer (ids from 1 in the order of writeDxfLayers).
    void writeDxfEntities(AiDxfWriter& writer) const;

    // The builders, each (project, entry) -> true when the entry got its record.
    bool buildBySelData_AxisPlan2D(TirNakProject* project, AiSelDataItem* entry);
    bool buildBySelData_AxisShear2D(TirNakProject* project, AiSelDataItem* entry);
    bool buildBySelData_AxisSideOffset2D(TirNakProject* project, AiSelDataItem* entry, bool elevation);
    bool buildBySelData_AxisSidePlan2D(TirNakProject* project, AiSelDataItem* entry);
    bool buildBySelData_AxisSideElevat2D(TirNakProject* project, AiSelDataItem* entry);
    bool buildBySelData_AxisParam2D(TirNakProject* project, AiSelDataItem* entry);
    bool buildBySelData_CrossSec2D(TirNakProject* project, AiSelDataItem* entry);
    bool buildBySelData_Drawings2D(TirNakProject* project, AiSelDataItem* entry);
    bool buildBySelData_TableLine(TirNakProject* project, AiSelDataItem* entry);
    bool buildBySelData_TableLabel(TirNakProject* project, AiSelDataItem* entry);

    AiGlRecordList<AiGl2DAxisPlanData> m_axisPlan;     // 0
    AiGlRecordList<AiGl2DAxisShearData> m_axisShear;   // 1
    AiGlRecordList<AiGl2DAxisSideData> m_axisSide;     // 2
    AiGlRecordList<AiGl2DAxisParamData> m_axisParam;   // 3
    AiGlRecordList<AiGl2DCrossSecData> m_crossSec;     // 4
    AiGlRecordList<AiGl2DDrawingsData> m_drawings;     // 5
    AiGlRecordList<AiGl2DTableLineData> m_tableLine;   // 6
    AiGlRecordList<AiGl2DTableLabelData> m_tableLabel; // 7

private:
    bool buildSideSketch(TirNakProject* project, AiSelDataItem* entry, bool elevation);

    AiGlContentSource m_source;
    unsigned m_edits = 0;
};

// The pair "axis|sub": exactly one '|'; false otherwise.
bool aiSplitItemPair(const AIString& pair, AIString* base, AIString* sub);

#endif
