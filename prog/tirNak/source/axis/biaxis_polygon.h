// An axis given as a 3D polygon: a smooth curve through the nodes, parametrised by the polygon's cumulative
// chord length; nodes may fix stations, which then replace the chord length piecewise linearly.
#ifndef TIRNAK_AXIS_BIAXIS_POLYGON_H
#define TIRNAK_AXIS_BIAXIS_POLYGON_H

#include "ai_string.h"
#include "axis/axis_nodeinput.h"
#include "model/ai_point3d.h"
#include "model/ai_pointchain.h"
#include "model/ai_sys3d.h"
#include "model/ai_value.h"
#include "model/tn_formula.h"

class AiReport;
class AIStringList;
class AIXmlDomTag;
class AxisSketch2D;
class BIAxisStationData;
class TNProjSetting;

// Columns of the node table; "unknown" outside.
enum TNPolyNodeField {
    TNPolyNodeField_East = 0,
    TNPolyNodeField_North = 1,
    TNPolyNodeField_Height = 2,
    TNPolyNodeField_Station = 3
};
const char* tnPolyNodeFieldName(int field);

struct BIAxisPolyNode {
    BIAxisPolyNode() : m_resolvedStation(0.0) {}
    // Blank name, formulas reset, resolved station 0.
    void clear();

    AIString m_name;
    TNFormula m_east;
    TNFormula m_north;
    TNFormula m_height;
    TNFormula m_station; // blank: the node gives no station
    double m_resolvedStation;
};

class BIAxisPolygon : public AxisNodeInput<BIAxisPolyNode> {
public:
    explicit BIAxisPolygon(BIAxisStationData* stationData = nullptr);
    BIAxisPolygon(const BIAxisPolygon&) = delete;
    // Name, StationByPlanView and nodes (with their resolved stations).
    BIAxisPolygon& operator=(const BIAxisPolygon& other);

    // The four formulas of every node; twice the number missing a variable (formulas flag set when 0).
    int resolveFormulas(TNValueTree* values, AIStringList* log, TNNameSet* usedNames);
    // Chain, chord lengths, reference check and stations; with settings the basis point is taken off the
    // input. Returns the error count. The steps: build the chain, refuse coinciding nodes and a reference
    // direction along the axis, then resolve the stations.
    int resolveGeometry(const TNProjSetting* setting);

    // Position at the station (or, with byLength, at the chord length); the axis runs straight on beyond
    // both ends. dirOut gets the unit direction towards growing stations. (0, 0, 0) before a resolution.
    AiPoint3D getPositionAtStation(double station, AiPoint3D* dirOut, bool byLength) const;
    // Origin at the station, x along the axis, z as near refDirZ as x allows.
    AiSys3D getSystemAtStation(double station) const;
    // Widens [min, max] by the stations of the first and the last node; false without nodes.
    bool extendStationRange(double& min, double& max) const;
    // The chord length at a station (the stations as resolved).
    double stationToLength(double station) const;

    // The element of the polygon inside an axis element: "BIAxisPolygon", or the older "BIAxisPolygone".
    static const AIXmlDomTag* findInAxisElement(const AIXmlDomTag* axisElement);
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* element) const;
    // Tables No, Easting, Northing, Height, Station, Name: the formula texts, and the values.
    void buildReportInput(AiReport* report, const TNNumberFormat* format) const;
    void buildReportPoints(AiReport* report, const TNNumberFormat* format) const;
    // Plan (East, North) and elevation (station, height) drawings; -1 (nothing drawn) when the chain does not
    // belong to the nodes.
    int buildSketchPlan2D(AxisSketch2D* sketch, double tolerance) const;
    int buildSketchElevation2D(AxisSketch2D* sketch, double tolerance) const;

    int m_stationByPlanView; // chord lengths in plan only
    int m_ascending;         // 1: stations grow along the polygon
    int m_stationOverwritten;
    AiPoint3D m_refDirZ;
    AiPointChain m_chain; // points and, as values, cumulative chord lengths

private:
    static const NodeFormula kFormulas[];

    bool chainMatchesNodes() const;
    void appendStationPoints(AxisSketch2D* sketch, bool plan) const;

    // The steps of resolveGeometry; each logs what it counts.
    // Points and cumulative chord lengths; the formulas of the nodes that are not resolved.
    int buildChain(const TNProjSetting* setting);
    int countCoincidingNodes() const;
    int countNodesAlignedWithRefDir() const;
    // The nodes' stations; the error count.
    int resolveStations();
    // Given stations that do not keep the direction of the first to the last one.
    int countUnorderedStations(int first, int last, bool falling) const;
    // 0, or 1 when two nodes with given stations share a chord length.
    int overwriteStations(int first, int last, bool falling);
};

#endif
