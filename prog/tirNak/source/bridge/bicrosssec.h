// The data of a cross-section item: parameter tables, control points, outlines, domains and topology, their
// resolution in the project's recalculation, the centres of gravity of the domains, the drawing data, and the
// evaluation of the section at a station of an axis.
#ifndef TIRNAK_BRIDGE_BICROSSSEC_H
#define TIRNAK_BRIDGE_BICROSSSEC_H

#include "ai_string.h"
#include "bridge/tn_conpoints.h"
#include "bridge/tn_csoutlines.h"
#include "model/ai_point2d.h"
#include "model/ai_pointchain.h"
#include "model/tn_dependref.h"
#include "model/tn_paramtable.h"
#include "model/tn_paramtrees.h"
#include "tt_ailist.h"

class AiReport;
class AIXmlDomTag;
class TirNakProject;
class TNProjSetting;

// Control-point kinds in the order of the segment point lists.
enum TNPointKind { TNPointKind_CP = 0, TNPointKind_XP = 1, TNPointKind_RP = 2, TNPointKind_SP = 3, TNPointKind_TP = 4 };
const int TNPointKindCount = 5;

// The kind flag of a control point (0 or 1); 0 for a kind outside 0..4.
int tnConPointKindFlag(const TNConPointNode& node, int kind);

// The centre of gravity of the whole section ("CG") or of one domain ("CG" and its 1-based number).
struct CsCgItem {
    CsCgItem() : m_valid(false), m_mass(0.0), m_area(0.0) {}

    bool m_valid;
    double m_mass; // kg/m
    double m_area; // m2
    AIString m_name;
    AiPoint2D m_center;
};

class CsCgArray {
public:
    CsCgArray() : m_count(0), m_items(nullptr) {}
    ~CsCgArray() { delete[] m_items; }

    // A new count makes fresh items; the same count only makes every item invalid.
    void resize(int n);
    void clear();
    // The first item of that name, or null.
    const CsCgItem* find(const AIString& name) const;

    int m_count;
    CsCgItem* m_items;

private:
    CsCgArray(const CsCgArray&) = delete;
    CsCgArray& operator=(const CsCgArray&) = delete;
};

typedef AiNamedPoint2DList TNNamedPoint2DList;

// A control point of the drawing data with its kind flags.
struct BICrossSecSketchPoint {
    AiPoint2D m_pos;
    AIString m_name;
    int m_kind[TNPointKindCount];
};

struct BICrossSecSketchLine {
    AIString m_name;
    AiPoint2D m_p0;
    AiPoint2D m_p1;
};

// What the 2D views draw of a resolved cross section.
class BICrossSecSketch {
public:
    void clear();

    AiPointChainList m_outlines;
    TTAiList<BICrossSecSketchPoint> m_points;
    TNNamedPoint2DList m_cgLabels;
    TNNamedPoint2DList m_topoLabels; // position and type name
    TTAiList<BICrossSecSketchLine> m_lines;
};

// A cross section evaluated at a station; also the section the bridge build places on each face. The caller owns
// it and clears it between stations.
class TNCrossSecAtStation {
public:
    // Empties the chains, the kind lists, the list of all points and the topology points (not the centres of
    // gravity, the tendon cuts or the axis points).
    void clear();
    void clearChains() { m_chains.clear(); }
    // Maps the chains, the kind lists, the list of all points and the centres of gravity by (x, y) -> x u + y v.
    void mapPlane(const AiPoint2D& u, const AiPoint2D& v);

    AiPointChainList m_chains;                         // one per outline of more than one node
    TNNamedPoint2DList m_kindPoints[TNPointKindCount]; // CP, XP, RP, SP, TP
    TNNamedPoint2DList m_allPoints;
    TNNamedPoint2DList m_cgPoints; // valid centres of gravity only
    TNNamedPoint2DList m_tendonCuts;
    TNNamedPoint2DList m_axisPoints;
    TNNamedPoint2DList m_topoPoints; // position and type name
};

class BICrossSec {
public:
    BICrossSec();
    ~BICrossSec();

    // Copies the input only (tables, control points, outlines, domains, topology); returns the topology flag.
    bool operator=(const BICrossSec& other);

    // The children TNDefaultParamTable, TNParamTable, TNConPoints, TNOutlines, TNDomains, TNTopoNode; reading
    // takes those present. A non-numeric count throws AIStringException (the project reader catches it).
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* element) const;

    // The section against the project values: 0 when resolved, else the error count (logged).
    int resolveCrossSec(TirNakProject* project);
    // Outlines, control points and topology all resolved.
    bool isResolved() const;
    // Refills the drawing data from whatever the last resolution left.
    void buildSketch();
    void buildReport(AiReport* report, const TNProjSetting* settings) const;

    // The parameter trees and control points at a station whose axis values are in `stationValues`; 0 = ok.
    int buildParamTreesAtStation(TirNakProject* project, const TNValueTree* stationValues);
    // The whole section at the station appended to `out`; 0 when complete, else the error count.
    int buildCrossSecAtStation(TNCrossSecAtStation& out, TirNakProject* project, const TNValueTree* stationValues);
    // The z of the named control point at the station; 0, or 1 (logged) when the trees fail or no point has it.
    int getZOfXPoint(double& z, TirNakProject* project, const AIString& name, const TNValueTree* stationValues);

    // Derived by the resolution.
    TirNakParamTrees m_defParamTree; // project values and the default parameters
    TirNakParamTrees m_locParamTree; // the above and the local parameters
    // Input.
    TNParamTable m_defParams; // parameters an axis may give per station
    TNParamTable m_locParams;
    TNConPoints m_csContPoints;
    TNOutlines m_csOutlines;
    TNDomains m_csDomains;
    TNTopoNode m_topoNodes;
    // Derived.
    BICrossSecSketch m_sketch;
    TNDependRef m_dependRef;
    // Scratch of the last station evaluation.
    TirNakParamTrees m_defParamTreeSta;
    TirNakParamTrees m_locParamTreeSta;
    TNParamTable m_defParamsSta;
    TNParamTable m_locParamsSta;
    TNOutlines m_csOutlinesSta;
    TNConPoints m_csContPointsSta;
    // Derived.
    CsCgArray m_cg;

private:
    BICrossSec(const BICrossSec&) = delete;
    int resolveParamTrees(TirNakProject* project);
    int resolveTopology();
};

// Area (absolute, m2) and centroid of a closed outline. An outline of fewer than three nodes has area 0.
void getAreaAndCenterOfNodeList(const TNCSNodeList& outline, double& area, AiPoint2D& center);
// Fills `cg` with "CG" and one item per domain; false (logged) on missing outlines, domains or materials, a bad
// outline index or a vanishing mass.
bool calculateCenterOfGravity(TirNakProject* project, const TNOutlines& outlines, const TNDomains& domains,
                              CsCgArray& cg);
// Moves every control point whose RefName is '#' and a centre-of-gravity name by that centre; false when any such
// name is not a valid item (each logged).
bool resolveNodesRefHash(TNConPoints& points, const CsCgArray& cg);
// The density of the named material item; false (logged) when it is missing or its density is not resolved.
bool getDensityOfMat(TirNakProject* project, const AIString& matName, double& density);
// The point stored under the name, or null.
const AiPoint2D* aiLookupPoint2D(const TTAIBinTree<AIString, AiPoint2D>& tree, const AIString& name);

#endif
