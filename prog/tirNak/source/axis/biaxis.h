// The data of an axis item: what the user enters (type, local parameters, plan view, elevation, 3D polygon and
// its reference direction, station offset and named stations, station-dependent parameters, secondary axes),
// what the resolution makes of it, and the queries, reports, listings and drawing data built on the result.
//
// The queries answer from whatever the last resolution left; those that involve a secondary axis rewrite the
// station-dependent values of the station parameter tree, so they are not const and must not run concurrently
// on one axis.
#ifndef TIRNAK_AXIS_BIAXIS_H
#define TIRNAK_AXIS_BIAXIS_H

#include "axis/biaxis_paramlist.h"
#include "axis/biaxis_planview.h"
#include "axis/biaxis_polygon.h"
#include "axis/biaxis_shearplan.h"
#include "axis/biaxis_sidelist.h"
#include "axis/biaxis_stationdata.h"
#include "model/ai_sys3d.h"
#include "model/tn_dependref.h"
#include "model/tn_paramtable.h"
#include "model/tn_paramtrees.h"

#include <memory>

class AiReport;
class AIStringList;
class AIXmlDomTag;
class AxisSideSketch2D;
class AxisSketch3D;
class BIAxisQueryCache;
class TirNakProject;
class TNProjSetting;

// How the geometry is given; the plan types (0, 1) combine a plan view with the elevation.
enum BIAxisType { BIAxisType_PlanShear = 0, BIAxisType_PlanElem = 1, BIAxisType_Polygon = 2 };

// "Axis by IP Polygon", "Axis by individual elements " (with the blank), "Axis by 3D Polygon"; "unknown".
const char* tnAxisTypeName(int type);
// The inverse for the type choice: a null or unknown text gives 0.
int tnAxisTypeFromName(const char* name);

// Report rows: numbers in the format, each followed by a tab. Station, x, y, z; station, x, y and "-"; x, y, z.
void tnReportAppendStation3D(AIString& line, double station, const AiPoint3D& point, const TNNumberFormat& format);
void tnReportAppendStation2D(AIString& line, double station, const AiPoint2D& point, const TNNumberFormat& format);
void tnReportAppendXyz(AIString& line, const AiPoint3D& point, const TNNumberFormat& format);

class BIAxis {
public:
    // Type 0, empty geometry and lists, RefDirZ (0, 0, 1), offset "0.0" StartUp, not valid, dependency
    // reference unset (a stand-alone copy records no parameter names).
    BIAxis();
    ~BIAxis();
    BIAxis(const BIAxis&) = delete;
    // Copies the input; the three value trees, the validity and the dependency reference stay.
    BIAxis& operator=(const BIAxis& other);

    // Stores the type; the plan view uses its element mode for type 1, the polygon mode otherwise.
    void setAxisType(int type);
    bool isPlanType() const { return m_axisType == BIAxisType_PlanShear || m_axisType == BIAxisType_PlanElem; }

    // The children of the item element. Every child is optional; reading resolves nothing. A number attribute
    // that is not a number throws AIStringException to the project reader.
    void openFromXml(const AIXmlDomTag* item);
    void saveToXml(AIXmlDomTag* item) const;

    // Empties the list, then the names of the named station positions in table order.
    void getStationPosNames(AIStringList* list) const;

    // ---- resolution ----
    // Evaluates every formula against the project values and the local parameters and builds the geometry,
    // the named stations, the station-dependent parameters and the secondary axes. Returns the error count;
    // the axis is valid when it is 0. The item name goes to the plan view's messages.
    int resolveAxis(TirNakProject* project, const char* itemName);

    // The values of the station-dependent parameters at a station into a value tree (see BIAxisParamList).
    bool makeStationParamValueTree(TNValueTree* tree, double station) const;
    bool buildParamValueTreeWithStaPos(TNValueTree* tree, double station, int mode) const;

    // ---- queries (any station; beyond the ends the axis goes on along its end tangents and grades) ----
    // Position on the main axis; dirOut gets the unit tangent towards growing stations.
    AiPoint3D getMainPointAtStation(double station, AiPoint3D* dirOut) const;
    // x along the tangent, y horizontal to the left, z = x cross y; the polygon's own system for type 2.
    AiSys3D getMainSysAtStation(double station) const;
    // The system of a secondary axis at a main-axis station; all zero without one, and on a type-2 axis
    // (which has no resolved secondary axes).
    AiSys3D getSideSysAtStation(double station, const TNCSSideAxis* side);
    AiSys3D getSysAtStation(double station, const TNCSSideAxis* side);
    // The value of a formula over the station parameter tree at the station (0 for a blank formula or one that
    // does not resolve); slopeOut gets its derivative by the station from values 0.01 either side.
    double buildParamValueTreeWithStaPosSide(const char* formula, double station, double* slopeOut);

    // The station (and system) of a named station position; false, with a warning and the outputs untouched,
    // when it has none.
    bool getStationByName(double* stationOut, const AIString& name) const;
    bool getSystemAtStation(AiSys3D* sysOut, double* stationOut, const AIString& name, const TNCSSideAxis* side);

    // Iterations to 1e-5 m, at most 1000 corrections, a warning at the limit; outputs always written.
    // The station whose normal plane holds the point.
    double getFitSysAndStation(const AiPoint3D& point, double station, const TNCSSideAxis* side);
    // The station at which the point at height offset h along the system's z lies, in plan, in the vertical
    // plane through the origin of the system at the given station normal to its plan direction.
    double getFitSystemZOffset(AiSys3D* sysOut, double h, double station, const TNCSSideAxis* side);
    // The station whose axis point lies at the distance |d| from the reference point, searched from s0 + d.
    AiSys3D getMainSystemAtOffsetLength(AiSys3D* sysOut, double* stationOut, const AiPoint3D& reference, double s0,
                                        double d, const TNCSSideAxis* side);
    // A chord from sA < s0 to sB > s0 that cuts the normal plane at s0 at the distances a and b from its ends.
    void conductSekantCut(AiSys3D* sysA, double* stationA, AiSys3D* sysB, double* stationB, AiSys3D* sysCut, double s0,
                          double a, double b, const TNCSSideAxis* side);
    // One-sided: the chord from the searched station to a fixed reference point.
    void conductSekantCutDown(AiSys3D* sysA, double* stationA, AiSys3D* sysCut, const AiPoint3D& reference, double s0,
                              double a, const TNCSSideAxis* side);
    void conductSekantCutUp(AiSys3D* sysB, double* stationB, AiSys3D* sysCut, const AiPoint3D& reference, double s0,
                            double b, const TNCSSideAxis* side);

    // Drops what the secondary-axis queries remember of formula results. The resolution does this; code that
    // changes the station parameter tree by other means must call it.
    void invalidateQueryCache();

    // ---- reports (parts of the item report) and listings ----
    void reportInput(AiReport* report, const TNProjSetting& settings) const;
    void reportTangentPolygonPlan(AiReport* report, const TNProjSetting& settings) const;
    void reportTransPointsPlan(AiReport* report, const TNProjSetting& settings) const;
    void reportTangentPolygonElev(AiReport* report, const TNProjSetting& settings) const;
    void reportTransPointsElev(AiReport* report, const TNProjSetting& settings) const;
    void reportStationPoints(AiReport* report, const TNProjSetting& settings) const;
    void reportSecondaryAxes(AiReport* report, const TNProjSetting& settings) const;
    void reportConjugatedStations(AiReport* report, const TNProjSetting& settings);
    // "Axis Data" and "Axis Station Pos": lines appended to the list.
    void dumpAxisData(AIStringList* list) const;
    void dumpStationPositions(AIStringList* list) const;

    // ---- drawing data, sampled at the station spacing (2 to 10000 points) ----
    int buildAxisSketch3D(AxisSketch3D* sketch, double spacing) const;
    // 0 built; 1 nothing built (type 2, no such secondary axis, or no station range).
    int buildSideAxisSketch3D(AxisSketch3D* sketch, const AIString& sideName, double spacing);
    int buildSideElevationSketch2D(AxisSideSketch2D* sketch, const AIString& sideName, double spacing);
    int buildSidePlanSketch2D(AxisSideSketch2D* sketch, const AIString& sideName, double spacing);

    TirNakParamTrees m_localParamTree;   // project values plus the local parameters
    TirNakParamTrees m_stationParamTree; // the local tree plus the station-dependent parameters
    TNParamTable m_localParamTable;
    BIAxisPlanView m_planView;
    BIAxisShearPlan m_shearPlan;
    BIAxisPolygon m_polygon;
    TNFormula m_refDirZ[3]; // reference for the local z of a polygon axis
    BIAxisParamList m_paramList;
    BIAxisSideList m_sideList;
    BIAxisStationData m_stationData;
    TNValueTree m_stationPosTree; // resolved station of every named station position
    bool m_isValid;
    TNDependRef m_dependRef;
    int m_axisType; // BIAxisType

    // Secondary-axis queries remember formula results for the station values they were computed from; off,
    // every evaluation parses its formula again (same results, slower).
    bool m_useQueryCache;

private:
    bool isDownKind() const {
        return m_stationData.m_offsetKind == StationOffsetKind_StartDown ||
               m_stationData.m_offsetKind == StationOffsetKind_EndDown;
    }
    // Sets the station-dependent values of the station parameter tree to the station; stops, with a warning,
    // at a name the tree lacks.
    void setStationValues(double station);
    // A non-blank formula over the station parameter tree as it stands; ok false (and 0) when it fails.
    double stationFormulaValue(const TNFormula& formula, bool* ok);
    // The formula's value at the station, and the central difference when slopeOut is given.
    double sideFormulaAt(const TNFormula& formula, double station, double* slopeOut);
    // The displayed station range of a secondary axis: true with [lo, hi] when it is limited.
    static bool sideDisplayLimit(const TNCSSideAxis& side, double& lo, double& hi);

    std::unique_ptr<BIAxisQueryCache> m_queryCache;
};

#endif
