// The content of a 3D diagram: axes as 3D polylines with their stations, copies of the 3D sketches of segments,
// segment blocks and groups and bridges, and data tables as 3D lines and labels; with extents and DXF output.
#ifndef TIRNAK_DIAGRAM_AI_GL3DDATA_H
#define TIRNAK_DIAGRAM_AI_GL3DDATA_H

#include "axis/axis_drawrecords.h"
#include "diagram/ai_glcontent.h"
#include "model/sketch3d.h"

class AiDxfWriter;
class TirNakProject;

typedef AiNamedPoint3D AiGl3DNamedPoint;
typedef AiNamedSys3D AiGl3DStationPoint; // the axis system at a station, origin first, and its name

struct AiGl3DAxisData {
    AxisSketch3D m_sketch; // the 3D chain and the station systems
    AiSelDataItem* m_entry = nullptr;
};
struct AiGl3DSegmentData {
    AiSelDataItem* m_entry = nullptr;
    SegmentSketch3D m_sketch;
};
struct AiGl3DSegGroupData {
    AiSelDataItem* m_entry = nullptr;
    SegGroupSketch3D m_sketch;
};
struct AiGl3DBridgeData {
    AiSelDataItem* m_entry = nullptr;
    BridgeSketch3D m_sketch;
};
struct AiGl3DTableLineData {
    AiPointChainList m_lines; // 3D chains
    AiSelDataItem* m_entry = nullptr;
};
struct AiGl3DTableLabelData {
    AiNamedPoint3DList m_labels;
    AiSelDataItem* m_entry = nullptr;
};

class AiGl3DData {
public:
    AiGl3DData() {}
    virtual ~AiGl3DData() { clear(); }
    AiGl3DData(const AiGl3DData&) = delete;
    AiGl3DData& operator=(const AiGl3DData&) = delete;

    // As the 2D content: clear, used flags 0, every 3D entry built (2D kinds skipped), pick names, each entry a
    // unit of progress. False only when the work was cancelled: the content is then empty.
    bool buildBySelData(AiSelDataAll* list, AIProgress* progress = nullptr);
    // The segments the records draw (single ones, and those of groups and bridges).
    long long segmentCount() const;
    void clear();
    // False once an entry of the list built from was deleted: read nothing then, rebuild first.
    bool isCurrent() const { return m_source.isCurrent(); }
    // Raised by every change: a build, a clear, records added or removed, and edited() for what changed in place.
    // A view makes its display lists again when it differs from the count they were made at.
    unsigned changeCount() const {
        return aiGlChangeCount(m_edits, m_axis, m_segment, m_segGroup, m_bridge, m_tableLine, m_tableLabel);
    }
    // The records or the selection entries they point at were edited in place (states, colour, line, show
    // options, group hide flags, geometry): the views draw them again.
    void edited() { ++m_edits; }

    // Widens {min x, max x, min y, max y, min z, max z} by the records of shown entries.
    void getExtents(double* box) const;
    void writeDxfLayers(AiDxfWriter& writer) const;
    void writeDxfEntities(AiDxfWriter& writer) const;

    bool buildBySelData_Axis(TirNakProject* project, AiSelDataItem* entry);
    bool buildBySelData_Segment_Pure(TirNakProject* project, AiSelDataItem* entry);
    bool buildBySelData_Segment_BySegBlockOrGroup(TirNakProject* project, AiSelDataItem* entry,
                                                  const AIString& baseName, const AIString& subName);
    bool buildBySelData_Segment_ByBridge(TirNakProject* project, AiSelDataItem* entry);
    bool buildBySelData_SegGroup(TirNakProject* project, AiSelDataItem* entry);
    bool buildBySelData_Bridge(TirNakProject* project, AiSelDataItem* entry);
    bool buildBySelData_TableLine(TirNakProject* project, AiSelDataItem* entry);
    bool buildBySelData_TableLabel(TirNakProject* project, AiSelDataItem* entry);

    AiGlRecordList<AiGl3DAxisData> m_axis;             // 0
    AiGlRecordList<AiGl3DSegmentData> m_segment;       // 1
    AiGlRecordList<AiGl3DSegGroupData> m_segGroup;     // 2
    AiGlRecordList<AiGl3DBridgeData> m_bridge;         // 3
    AiGlRecordList<AiGl3DTableLineData> m_tableLine;   // 4
    AiGlRecordList<AiGl3DTableLabelData> m_tableLabel; // 5

private:
    AiGlContentSource m_source;
    unsigned m_edits = 0;
};

#endif
