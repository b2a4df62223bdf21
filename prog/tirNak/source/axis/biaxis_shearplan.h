// The elevation of an axis: a polygon of (station, height) nodes with a vertical curve at every inner node.
// A secondary axis uses the same class for its height offsets against the main axis.
#ifndef TIRNAK_AXIS_BIAXIS_SHEARPLAN_H
#define TIRNAK_AXIS_BIAXIS_SHEARPLAN_H

#include "ai_string.h"
#include "axis/axis_nodeinput.h"
#include "axis/axis_shearknee.h"
#include "model/ai_pointchain.h"
#include "model/ai_value.h"
#include "model/tn_formula.h"

class AiReport;
class AIStringList;
class AIXmlDomTag;
class AxisSketch2D;
class BIAxisStationData;
class TNProjSetting;

// Columns of the node table; "unknown" outside.
enum TNShearNodeField { TNShearNodeField_Station = 0, TNShearNodeField_Height = 1, TNShearNodeField_P = 2 };
const char* tnShearNodeFieldName(int field);

struct BIAxisShearNode {
    BIAxisShearNode() : m_form(TNVertCurveForm_Parab), m_param(TNVertCurveParam_Radius) {}
    // Blank name, formulas reset, Form and Param 0.
    void clear();

    AIString m_name;
    TNFormula m_station;
    TNFormula m_height;
    TNFormula m_p; // curve parameter, XML "R"; used at inner nodes only
    int m_form;    // TNVertCurveForm
    int m_param;   // TNVertCurveParam
};

class BIAxisShearPlan : public AxisKneeInput<BIAxisShearNode, AxisShearKneeItem> {
public:
    // Keeps the pointer (not owned; may be null) for the station positions of the drawing.
    explicit BIAxisShearPlan(BIAxisStationData* stationData = nullptr);
    ~BIAxisShearPlan() { clear(); }
    BIAxisShearPlan(const BIAxisShearPlan&) = delete;
    // Name and nodes; knees and points stay until the next resolution.
    BIAxisShearPlan& operator=(const BIAxisShearPlan& other);

    // Frees nodes, knees and points; count 0, formulas flag cleared.
    void clear();

    // Station and Height of every node and P of inner nodes against the value tree. Returns twice the
    // number of formulas that miss a variable; the formulas flag is set when that is 0.
    int resolveFormulas(TNValueTree* values, AIStringList* log, TNNameSet* usedNames);
    // Points and knees; with settings the basis height is taken off the heights. Returns the error count.
    int resolveGeometry(const TNProjSetting* setting);
    // Height (and grade, when asked) at the station; straights extend beyond both ends.
    double getHeightAtStation(double station, double* grade) const;

    // The caller names the element (BIAxisShearPlan, ElevOffset ...).
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* element) const;
    // Table No, Station, <heightColumn>, Form, Param, P.
    void buildReport(AiReport* report, const TNNumberFormat* format, const char* heightColumn) const;
    // Knee points, curves and straights in the (station, height) plane; -1 (nothing drawn) when the points
    // do not belong to the nodes.
    int buildSketch2D(AxisSketch2D* sketch, double tolerance) const;

    AiPointChain m_kneePoints; // (station, height) per node

private:
    static const NodeFormula kFormulas[];
};

#endif
