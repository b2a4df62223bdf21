// A plan view given by individual elements: a chain of points with the type of the piece that ends at each,
// resolved into lines, arcs, clothoids and cubic parabolas joined end to end.
#ifndef TIRNAK_AXIS_AXIS_PLANELEMS_H
#define TIRNAK_AXIS_AXIS_PLANELEMS_H

#include "model/ai_point2d.h"
#include "model/ai_pointchain.h"
#include "model/ai_value.h"
#include "model/tn_formula.h"

class AiReport;
class AIStringList;
class AIXmlDomTag;
class AxisPlanDrawData;
class BIAxisStationData;
class TNProjSetting;

// Piece types; a value outside 1..6 is treated and named as Line.
enum AxisPlanElemType {
    AxisPlanElemType_Line = 0,
    AxisPlanElemType_Arc = 1,
    AxisPlanElemType_ClothS = 2, // clothoid starting with curvature 0 in the arriving direction
    AxisPlanElemType_ClothE = 3, // clothoid ending with curvature 0 in the direction of the following Line
    AxisPlanElemType_CubePS = 4,
    AxisPlanElemType_CubePE = 5,
    AxisPlanElemType_ClothR = 6, // clothoid starting in the arriving direction, with the value P1
    AxisPlanElemType_Count = 7
};

// "Line" .. "ClothR"; "Line" for a value outside 1..6.
const char* tnAxisPlanElemTypeName(int type);
// The type whose text equals `text` exactly; Line for any other text or none.
int tnAxisPlanElemTypeFromName(const char* text);
// 0 "Easting", 1 "Northing", 2 "P1Phi0", else "unknown".
const char* tnAxisPlanElemColName(int column);

// One input row.
class BIAxisPlanElem {
public:
    BIAxisPlanElem() : m_type(AxisPlanElemType_Line) {}
    // Name cleared, type Line, formulas reset.
    void reset();

    AIString m_name;
    TNFormula m_easting;
    TNFormula m_northing;
    TNFormula m_p1Phi0; // row 0: start direction in degrees; ClothR rows: P1
    int m_type;         // type of the piece that ends at this point; not used in row 0
};

// The transition curve of one piece, placed in the plan.
class AxisPlanElemTransition {
public:
    enum Kind { Kind_Clothoid = 0, Kind_CubicParabola = 1 };

    AxisPlanElemTransition()
        : m_direction(1.0, 0.0), m_mirrored(false), m_length(0.0), m_param(0.0), m_startOffset(0.0),
          m_kind(Kind_Clothoid) {}

    // Point and unit tangent at the length x from the piece's start.
    AiPoint2D pointAt(double x) const;
    AiPoint2D directionAt(double x) const;
    // Curvature (unsigned, of the unmirrored curve) at the length x from the piece's start; negative along an
    // E type, whose curve runs towards its zero-curvature origin.
    double curvatureAt(double x) const;

    AiPoint2D m_origin;    // zero-curvature point: start for S types and ClothR, end for E types
    AiPoint2D m_direction; // unit tangent at the origin
    bool m_mirrored;       // turns to the right
    double m_length;
    double m_param;
    double m_startOffset; // 0, or -L for E types
    int m_kind;
};

// One resolved piece, from point i to point i + 1.
class AxisPlanElemItem {
public:
    AxisPlanElemItem()
        : m_type(AxisPlanElemType_Line), m_angle(0.0), m_radius(0.0), m_startLength(0.0), m_endLength(0.0) {}

    void resetResult();
    // Position at the length x from the piece's start; tangent and curvature vector when asked.
    AiPoint2D evalAt(double x, AiPoint2D* tangent, AiPoint2D* curvature) const;
    // Unit tangent at the start or end, negated when `reverse`.
    AiPoint2D getDirection(bool atEnd, bool reverse) const;
    // The point the reports print: the start, or for an arc the intersection of its end tangents (the
    // centre when the arc turns by nearly pi or more).
    AiPoint2D getTangentPoint() const;
    double length() const { return m_endLength - m_startLength; }
    bool isTransition() const { return m_type >= AxisPlanElemType_ClothS && m_type <= AxisPlanElemType_ClothR; }

    int m_type; // degenerate arcs and transitions become Line
    AxisPlanElemTransition m_transition;
    AiPoint2D m_start;
    AiPoint2D m_end;
    AiPoint2D m_centre;
    double m_angle; // arc angle, positive for a left turn, up to +-2 pi
    double m_radius;
    double m_startLength;
    double m_endLength;
};

class KEElems {
public:
    explicit KEElems(BIAxisStationData* owner);
    ~KEElems();
    KEElems(const KEElems&) = delete;
    KEElems& operator=(const KEElems&) = delete;

    // An unchanged count resets every row; another count makes n fresh rows (none for n < 1). Formulas are
    // no longer valid.
    void setCountElems(int n);
    // Copies the rows (names, formulas with state and value, types); the result of the resolution is dropped.
    void copyInputFrom(const KEElems& other);
    // Drops points and items.
    void clearResolved();

    // Resolves the three formulas of every row; returns the summed resolution count (0: valid).
    int resolveFormulas(TNValueTree* values, AIStringList* log = nullptr, TNNameSet* usedNames = nullptr);
    // Builds the pieces and stores the plan length in the owner; returns the number of errors.
    int resolveGeometry(const TNProjSetting& settings);
    // Position at the plan length l, extended along the end tangents beyond both ends; tangent and curvature
    // vector when asked. An unresolved plan answers (0, 0) and leaves the outputs alone.
    AiPoint2D evalAtLength(double l, AiPoint2D* tangent = nullptr, AiPoint2D* curvature = nullptr) const;
    // True when points and pieces belong to the rows.
    bool isResolved() const;

    // The element input table.
    void buildAiPrintingAxisInputPlan(AiReport* report, const TNNumberFormat* format) const;
    // The heading and the element table of the resolved plan.
    void buildAiPrintingAxisElementsPlan(AiReport* report, const TNProjSetting& settings) const;
    // Points, labels, polylines, transition starts, construction points and station marks; returns 0.
    int buildDrawData(AxisPlanDrawData* data, double tolerance) const;

    // XML: the "PlanElems" child (count "CountElem", one "BIAxisPlanElem" per row).
    void readXml(const AIXmlDomTag* planElems);
    void writeXml(AIXmlDomTag* planElems) const;

    BIAxisStationData* m_owner; // not owned
    AiPointChain m_points;      // resolved points after basis subtraction
    bool m_formulasValid;
    int m_countElems;
    BIAxisPlanElem* m_elems;
    int m_countItems;
    AxisPlanElemItem* m_items;

private:
    // One piece from the arriving direction, by its kind: an arc, a transition leaving along the direction,
    // or one arriving along the following line. Returns the errors counted.
    int resolvePiece(int i, AiPoint2D& direction);
};

#endif
