// Secondary (side) axes: lines beside the main axis given by a side plan (offset and skew against the main
// axis's station, with curves at inner nodes) and an elevation offset, plus offsets by formulas in the
// station-dependent parameters.
#ifndef TIRNAK_AXIS_BIAXIS_SIDELIST_H
#define TIRNAK_AXIS_BIAXIS_SIDELIST_H

#include "ai_string.h"
#include "axis/axis_itemlist.h"
#include "axis/axis_nodeinput.h"
#include "axis/axis_shearknee.h"
#include "axis/biaxis_shearplan.h"
#include "model/ai_pointchain.h"
#include "model/ai_value.h"
#include "model/tn_formula.h"

class AiReport;
class AIStringList;
class AIXmlDomTag;
class AxisSketch2D;
class BIAxisStationData;

// Columns of the side-plan node table; "unknown" outside.
enum TNSideNodeField {
    TNSideNodeField_Station = 0,
    TNSideNodeField_Height = 1,
    TNSideNodeField_Skew = 2,
    TNSideNodeField_P = 3
};
const char* tnSideNodeFieldName(int field);
// "Radius", "Length", "StaLen"; "unknown" outside (a side plan has no K-value).
const char* tnSideCurveParamName(int param);

struct BIAxisSidePlanNode {
    BIAxisSidePlanNode() : m_form(TNVertCurveForm_Parab), m_param(TNVertCurveParam_Radius) {}
    void clear();

    AIString m_name;
    TNFormula m_station;
    TNFormula m_offset; // XML "Height"
    TNFormula m_skew;   // degrees
    TNFormula m_p;      // XML "R"
    int m_form;
    int m_param; // 0 Radius, 1 Length, 2 (and above) station length
};

// A curve of the side plan, built in the skewed plane (x = station + offset sin(skew), y = offset cos(skew)).
class AxisSidePlanKneeItem : public TNVertCurve {
public:
    AxisSidePlanKneeItem() : m_startStation(0.0), m_endStation(0.0) {}
    void reset();

    // As the elevation's knee, in the skewed plane; 0 done, 1 after a logged error.
    int buildKnee(const AiPoint2D pts[3], double p, int form, int param);
    // The point (skewed x, offset) at a main-axis station inside the curve; slopeOut gets dy/dx.
    AiPoint2D getPointAtStation(double station, double* slopeOut) const;

    double m_startStation; // main-axis stations of the curve's ends
    double m_endStation;
};

class BIAxisSidePlan : public AxisKneeInput<BIAxisSidePlanNode, AxisSidePlanKneeItem> {
public:
    explicit BIAxisSidePlan(BIAxisStationData* stationData = nullptr);
    ~BIAxisSidePlan() { clear(); }
    BIAxisSidePlan(const BIAxisSidePlan&) = delete;
    // Name and nodes; knees and points stay until the next resolution.
    BIAxisSidePlan& operator=(const BIAxisSidePlan& other);

    void clear();

    // Station, Offset and Skew of every node and P of inner nodes; twice the number missing a variable.
    int resolveFormulas(TNValueTree* values, AIStringList* log, TNNameSet* usedNames);
    // Points, knees and the main-axis stations of the curves; the error count.
    int resolveGeometry();
    // (shift, offset) at a main-axis station: the secondary axis passes through skewed x = station + shift at
    // that perpendicular offset; slopeOut gets dy/dx in the skewed plane. Straights extend beyond both ends.
    AiPoint2D getOffsetAtStation(double station, double* slopeOut) const;

    // The caller names the element ("PlanOffset", or the secondary axis's own element in older files).
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* element) const;
    // Table No, Station, Offset, Skew, Form, Param, P.
    void buildReport(AiReport* report, const TNNumberFormat* format) const;
    // As the elevation's drawing, in the skewed plane; -1 when the points do not belong to the nodes.
    int buildSketch2D(AxisSketch2D* sketch, double tolerance) const;

    AiPointChain m_skewedPoints; // per node (station + d sin(skew), d cos(skew))
    AiPointChain m_mainPoints;   // per node (station, 0)

private:
    static const NodeFormula kFormulas[];

    bool pointsMatchNodes() const;
};

class TNCSSideAxis {
public:
    explicit TNCSSideAxis(BIAxisStationData* stationData = nullptr);
    TNCSSideAxis(const TNCSSideAxis&) = delete;
    TNCSSideAxis& operator=(const TNCSSideAxis& other);

    AIString m_name;
    BIAxisSidePlan m_sidePlan;    // XML PlanOffset
    BIAxisShearPlan m_elevOffset; // XML ElevOffset: heights are offsets against the main axis
    int m_active;                 // display limited to [Start, End]
    TNFormula m_start;
    TNFormula m_end;
    TNFormula m_plan; // added plan offset, in the station-dependent parameters; blank: none
    TNFormula m_elev; // added height offset, likewise
};

class BIAxisSideList : public TNAxisItemList<TNCSSideAxis> {
public:
    explicit BIAxisSideList(BIAxisStationData* stationData = nullptr) : TNAxisItemList(stationData) {}

    TNCSSideAxis* insertNewSideAxis(int index) { return insertNew(index); }
    void removeSideAxis(int n) { remove(n); }

    // Side plans and elevation offsets against the axis's values, then Start and End (not counted) and the
    // Plan and Elev formulas against the station parameter tree. Returns the error count.
    int resolve(TNValueTree* axisValues, TNValueTree* stationValues, AIStringList* log, TNNameSet* usedNames);

    // The element BIAxisSideList, which the axis makes. Reading also takes the older form whose side-plan
    // nodes sit directly in the secondary axis's element.
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* element) const;
    void buildReport(AiReport* report, const TNNumberFormat* format) const;
};

#endif
