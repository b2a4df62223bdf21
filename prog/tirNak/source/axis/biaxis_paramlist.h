// Station-dependent parameters: named numbers that vary along an axis, given by nodes (station, value) joined
// by lines, steps, parabolas or cubics. Wherever a formula is evaluated at a station of the axis, each
// parameter's value there enters the formula's value tree under its name.
#ifndef TIRNAK_AXIS_BIAXIS_PARAMLIST_H
#define TIRNAK_AXIS_BIAXIS_PARAMLIST_H

#include "ai_string.h"
#include "axis/axis_itemlist.h"
#include "axis/axis_nodearray.h"
#include "model/ai_value.h"
#include "model/tn_formula.h"

class AiReport;
class AIStringList;
class AIXmlDomTag;
class AxisSketch2D;
class BIAxisStationData;

// The curve on the interval that ends at a node.
enum AxStaParamForm {
    AxStaParamForm_Line = 0,
    AxStaParamForm_Step = 1,   // the previous value held
    AxStaParamForm_Parab = 2,  // starts with the previous interval's end slope
    AxStaParamForm_Cubic = 3,  // that start slope, and an end slope from the next interval
    AxStaParamForm_ParEnd = 4, // horizontal at its end
    AxStaParamForm_Count = 5
};
// Each answers "unknown" outside its range.
const char* tnStaParamFormName(int form);
const char* tnStaParamColumnName(int column); // 0 "Station", 1 "Value"
// The form of that name; 0 (Line) for any other text or none.
int tnStaParamFormFromName(const char* name);

struct AxStaParamNode {
    AxStaParamNode() : m_form(AxStaParamForm_Line), m_k1(0.0), m_slopeEnd(0.0), m_k2(0.0), m_kTop(0.0) {}

    TNFormula m_station;
    TNFormula m_value;
    int m_form; // of the interval ending here; ignored at the first node
    // Coefficients of that interval in t = station - previous node's station.
    double m_k1;       // slope at its start
    double m_slopeEnd; // slope at its end
    double m_k2;       // t^2 of a Cubic
    double m_kTop;     // t^2 of a Parab or ParEnd, t^3 of a Cubic
};

class AxStaParam : public AxisNodeArray<AxStaParamNode> {
public:
    explicit AxStaParam(BIAxisStationData* stationData = nullptr);
    AxStaParam(const AxStaParam&) = delete;
    // Name and nodes with their coefficients; the valid flag is not copied.
    AxStaParam& operator=(const AxStaParam& other);

    // Another count frees the nodes, clears the valid flag and makes max(n, 0) new ones; the same count
    // changes nothing.
    void setCountNodes(int n);

    // Resolves the nodes and computes the coefficients. Returns twice the number of formulas that miss a
    // variable plus one per station that falls; the parameter is valid when that is 0.
    int resolve(TNValueTree* values, AIStringList* log, TNNameSet* usedNames);
    // 0 while not valid; the first and the last value beyond the ends.
    double getValueAtStation(double station) const;

    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* element) const;
    // The graph: one polyline per interval and the values at the named station positions. 1 (nothing drawn,
    // logged) while not valid, else 0.
    int buildTNO2D(AxisSketch2D* sketch) const;

    AIString m_name;
    bool m_valid;
    BIAxisStationData* m_stationData;
};

class BIAxisParamList : public TNAxisItemList<AxStaParam> {
public:
    explicit BIAxisParamList(BIAxisStationData* stationData = nullptr) : TNAxisItemList(stationData) {}

    AxStaParam* insertNewParam(int index) { return insertNew(index); }
    void removeParam(int n) { remove(n); }

    // Every parameter in list order; with a log, a line per parameter. A name that an earlier parameter
    // already bears counts as an error and leaves that parameter invalid. Returns the sum of the results.
    int resolve(TNValueTree* values, AIStringList* log, TNNameSet* usedNames);

    // The values at a station into a value tree (as floats). makeStationParamValueTree empties the tree first;
    // buildParamValueTreeWithStaPos inserts (mode 0) or updates (mode 1) without emptying it. False, after a
    // warning, when a name could not be inserted (or, in mode 1, was not found); the other names are still
    // entered.
    bool makeStationParamValueTree(TNValueTree* tree, double station) const;
    bool buildParamValueTreeWithStaPos(TNValueTree* tree, double station, int mode) const;

    // The element BIAxisParamList, which the axis makes.
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* element) const;
    void buildReport(AiReport* report, const TNNumberFormat* format) const;
};

#endif
