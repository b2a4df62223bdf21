/*
 * Resolves a plan given as a table of rows, the first its start and each further one an end point
 * with the kind of piece leading there, into a chain of lines, arcs and transitions. Formulas come
 * first, then the geometry: points are formed, each piece is fitted to its chord, and the
 * direction at its end is handed to the next. Plan length runs on through the chain, so evaluation
 * finds a piece by searching the end lengths. The element report and the drawing read the finished
 * pieces, while the project file holds the input texts and not the results.
 */
#include "axis/axis_planelems.h"

#include "ai_report.h"
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "axis/axis_nodearray.h"
#include "axis/axis_plandrawdata.h"
#include "axis/axis_planreport.h"
#include "axis/axis_reporttable.h"
#include "axis/axis_util.h"
#include "axis/biaxis_stationdata.h"
#include "axis/tn_clothoid.h"
#include "axis/tn_cubicparabola.h"
#include "model/tn_log.h"
#include "model/tn_projsetting.h"

#include <cmath>

namespace {

// Reading and writing share this tag; under another one the rows of files already saved would not
// be found.
const char* const kElemTag = "BIAxisPlanElem";

// |angle| beyond which an arc's end tangents meet too far away to print: pi - 0.01.
const double MaxTangentPointAngle = 3.1315926535897933; // radians
// A chord shorter than MinChordLength (m), or whose |sine| with the tangent is below MinChordSine, takes no
// curve.
const double MinChordLength = 1e-5;
const double MinChordSine = 1e-10;
// |cosine| between chord and arriving direction above which an arc is a line.
const double MaxArcChordCosine = 0.9999999848;
// |determinant| of the two unit normals below which the arc's centre is taken at its start.
const double MinArcDeterminant = 1e-20;
// A ClothR from this start value P1 on (in the unit P1 is entered in) is refused.
const double MinClothRStartValue = 1e-6;
const double MinLength = 1e-10; // m: radii and lengths below count as zero
// Keeps the division by A^2 in curvatureAt finite for a parameter of 0.
const double MinArea = 1e-10;   // m^2: floor of A^2

AiPoint2D perpLeft(const AiPoint2D& v) {
    return AiPoint2D(-v.y, v.x);
}

AiPoint2D perpRight(const AiPoint2D& v) {
    return AiPoint2D(v.y, -v.x);
}

AiPoint2D normalized(AiPoint2D v) {
    v.normalize();
    return v;
}

// Maps a number outside Arc..ClothR to Line, so that a type can index the name table and steer the
// switch in resolvePiece. It relies on the enum keeping these types contiguous.
int normalizedType(int type) {
    return type >= AxisPlanElemType_Arc && type <= AxisPlanElemType_ClothR ? type : AxisPlanElemType_Line;
}

// Rows are logged counting from 1: row index 0 gives "PlanElem 1 Easting: ".
AIString rowPrefix(int row, const char* column) {
    AIString prefix;
    prefix.appendFormat("PlanElem %d %s: ", row + 1, column);
    return prefix;
}

// The chord of a piece, from its start to its end point.
struct PieceChord {
    explicit PieceChord(const AxisPlanElemItem& item)
        : w(item.m_end - item.m_start), length(w.length()), u(normalized(w)) {}
    // Too short, or (nearly) along `r`: no curve fits.
    bool degenerate(const AiPoint2D& r) const {
        // For unit vectors the product with the left normal is the sine of the angle between them:
        // u = (0.6, 0.8) against r = (1, 0) gives 0.8. A chord pointing straight back has sine 0
        // too, and so does any chord against a direction left at (0, 0).
        return length < MinChordLength || std::fabs(u.dot(perpLeft(r))) < MinChordSine;
    }

    // The order of these members matters: they are initialised as declared, and both length and u
    // are computed from w.
    AiPoint2D w;
    double length;
    AiPoint2D u;
};

// Changing the type makes evaluation, report and drawing treat the piece as a straight. The end
// length holds the piece's own length for now; resolveGeometry adds the plan length before it.
void becomeLine(AxisPlanElemItem& item, const PieceChord& chord) {
    item.m_type = AxisPlanElemType_Line;
    item.m_endLength = chord.length;
}

// The arc that leaves the start along `d` and passes through the end; a chord along `d` gives a line.
void resolveArc(AxisPlanElemItem& item, const PieceChord& chord, AiPoint2D& d) {
    const AiPoint2D u = chord.u;
    // The limit is about 0.01 degrees. The absolute value also turns a chord straight back against
    // d into a line, and the next piece then starts along the chord.
    if (std::fabs(u.dot(d)) > MaxArcChordCosine) {
        becomeLine(item, chord);
        d = u;
        return;
    }
    const AiPoint2D m = (item.m_start + item.m_end) * 0.5;
    const AiPoint2D n = perpLeft(d);
    // The centre is where the perpendicular bisector of the chord meets the normal at the start.
    // From (0, 0) along (1, 0) to (10, 10) the determinant is -0.7071 and the factor -5 / -0.7071
    // = 7.071, which leads from the midpoint (5, 5) to the centre (0, 10), radius 10.
    const double det = perpLeft(u).cross(n);
    // Parallel directions were sorted out above, so the determinant gets this small only when
    // chord or direction has no length, as with an unresolved start direction. The radius is then
    // 0.
    item.m_centre =
        std::fabs(det) < MinArcDeterminant ? item.m_start : m + perpLeft(u) * ((item.m_start - m).cross(n) / det);
    item.m_radius = (item.m_centre - item.m_start).length();
    double angle = aiAngleBetween2D(normalized(item.m_start - item.m_centre), normalized(item.m_end - item.m_centre));
    // The centre lies left of d here, so the arc must turn left and its angle be positive;
    // otherwise it must be negative. An angle found as -90 degrees with the centre on the left is
    // the long way round, 270 degrees.
    if (n.dot(item.m_start - item.m_centre) < 0.0) {
        if (angle < 0.0)
            angle += 2.0 * AI_PI;
    } else if (angle > 0.0) {
        angle -= 2.0 * AI_PI;
    }
    item.m_angle = angle;
    // A quarter circle of radius 10 is 15.708 long.
    item.m_endLength = std::fabs(angle) * item.m_radius;
    AiPoint2D turned;
    turned.setRotated(d, angle);
    d = normalized(turned);
}

// Puts the transition's zero-curvature point at `origin`, facing `direction` and mirrored for a chord that
// bends right; returns the chord in that frame (y not below 0).
AiPoint2D frameTransition(AxisPlanElemTransition& tr, const AiPoint2D& origin, const AiPoint2D& direction,
                          const PieceChord& chord) {
    // The chord's components along the direction and to its left. Along (1, 0) a chord (30, -4)
    // becomes (30, 4) with the mirror flag set, so the fits need to handle one side only.
    const double x = chord.w.dot(direction), y = chord.w.dot(perpLeft(direction));
    tr.m_origin = origin;
    tr.m_direction = direction;
    tr.m_mirrored = y < 0.0;
    return AiPoint2D(x, std::fabs(y));
}

// Fits the transition's curve (clothoid, or cubic parabola when `cubic`) to the chord told in its own frame;
// a chord it cannot reach leaves length and parameter 0.
bool fitTransitionToChord(AxisPlanElemTransition& tr, bool cubic, const AiPoint2D& local, const BIAxisPlanElem& row) {
    // The kind is set before the fit and stays after a failure. Length 0 is the mark of a failed
    // fit: evalAt then uses the chord and the element report leaves the piece out.
    double length = 0.0, param = 0.0;
    bool ok;
    if (cubic) {
        tr.m_kind = AxisPlanElemTransition::Kind_CubicParabola;
        ok = tnCubicParabolaFromChord(local, length, param, row.m_name.text());
    } else {
        tr.m_kind = AxisPlanElemTransition::Kind_Clothoid;
        ok = tnClothoidFromChord(local, length, param);
    }
    tr.m_length = ok ? length : 0.0;
    tr.m_param = ok ? param : 0.0;
    return ok;
}

void logUnreachedEnd(const AxisPlanElemItem& item, const BIAxisPlanElem& row, int i) {
    // The plan would jump to the end point: an invalid plan, not a silent gap.
    aiLogMessage(TNLogLevel_Error, "KEElems::resolveGeometry %s of row %d (Name '%s') cannot reach its end point",
                 tnAxisPlanElemTypeName(item.m_type), i + 2, row.m_name.text());
}

// ClothR: the start value P1 must be resolved, and only 0 (a start at the straight) has a curve.
int checkClothRStart(AxisPlanElemItem& item, const BIAxisPlanElem& row, int i, const PieceChord& chord,
                     const AiPoint2D& d, bool& refused) {
    // An unresolved P1 counts as an error but goes on as 0, so the piece still gets its curve and
    // the rest of the plan can be resolved.
    int errors = 0;
    double p1 = 0.0;
    if (row.m_p1Phi0.m_state != TNParam_Ok) {
        aiLogMessage(TNLogLevel_Error, "KEElems::resolveGeometry ClothR P1 of row %d (Name '%s') is not resolved",
                     i + 2, row.m_name.text());
        ++errors;
    } else {
        p1 = row.m_p1Phi0.m_value;
    }
    // A degenerate chord is not refused, because the caller makes it a line, for which P1 has no
    // meaning. Otherwise a P1 of 250 is refused and one of 0 is fitted.
    refused = !chord.degenerate(d) && std::fabs(p1) >= MinClothRStartValue;
    if (refused) {
        // No curve is defined for a clothoid that starts at a radius: refuse instead of leaving a piece of
        // length 0 that the plan would jump across.
        aiLogMessage(TNLogLevel_Error,
                     "KEElems::resolveGeometry ClothR with start value P1 %lg not implemented, row %d (Name '%s')", p1,
                     i + 2, row.m_name.text());
        item.m_endLength = 0.0;
        ++errors;
    }
    return errors;
}

// A transition that leaves the start along `d` (ClothS, CubePS, ClothR).
int resolveStartTransition(AxisPlanElemItem& item, const BIAxisPlanElem& row, int i, const PieceChord& chord,
                           AiPoint2D& d) {
    // From here on a ClothR that was not refused is fitted like a ClothS; an error over its P1 is
    // carried along in the count.
    int errors = 0;
    if (item.m_type == AxisPlanElemType_ClothR) {
        bool refused = false;
        errors = checkClothRStart(item, row, i, chord, d, refused);
        if (refused)
            return errors;
    }
    if (chord.degenerate(d)) {
        becomeLine(item, chord);
        return errors;
    }
    AxisPlanElemTransition& tr = item.m_transition;
    const AiPoint2D local = frameTransition(tr, item.m_start, d, chord);
    // The curve starts at its zero-curvature point, so the length along the piece is also the
    // length along the curve.
    tr.m_startOffset = 0.0;
    const bool ok = fitTransitionToChord(tr, item.m_type == AxisPlanElemType_CubePS, local, row);
    item.m_endLength = tr.m_length;
    if (!ok) {
        logUnreachedEnd(item, row, i);
        return errors + 1;
    }
    // Reached only after a successful fit; after a failure the next piece still gets the direction
    // that arrived here.
    d = normalized(tr.directionAt(tr.m_length));
    return errors;
}

// A transition that arrives along the following line (ClothE, CubePE), built backwards from the end.
int resolveEndTransition(AxisPlanElemItem& item, const AxisPlanElemItem* next, const BIAxisPlanElem& row, int i,
                         const PieceChord& chord, AiPoint2D& d) {
    // The successor has not been resolved yet, so its type is the one entered in its row: an arc
    // that will later turn out to be a line does not count. The last piece has no successor and
    // ends here too.
    if (!next || next->m_type != AxisPlanElemType_Line) {
        aiLogMessage(TNLogLevel_Error, "KEElems::resolveGeometry ClothE requires successor 'Line'");
        item.m_endLength = 0.0;
        return 1;
    }
    // Only the end points of the successor are used, which resolveGeometry has set for all pieces
    // beforehand.
    const AiPoint2D e = normalized(next->m_end - next->m_start);
    if (chord.degenerate(e)) {
        becomeLine(item, chord);
        d = e;
        return 0;
    }
    AxisPlanElemTransition& tr = item.m_transition;
    // The frame sits at the end point although the chord runs towards it. A clothoid is symmetric
    // about its zero-curvature point, so going back by the length lands at minus the chord, which
    // is the start.
    const AiPoint2D local = frameTransition(tr, item.m_end, e, chord);
    const bool ok = fitTransitionToChord(tr, item.m_type == AxisPlanElemType_CubePE, local, row);
    // Shifts the curve so that the piece still runs forwards: with length 60, x = 0 reads the
    // curve at -60 and x = 60 at 0, where it meets the line without curvature.
    tr.m_startOffset = -tr.m_length;
    item.m_endLength = tr.m_length;
    // The direction is that of the following line whether or not the fit succeeded, since it does
    // not depend on the curve.
    d = e;
    if (!ok) {
        logUnreachedEnd(item, row, i);
        return 1;
    }
    return 0;
}

} // namespace

const char* tnAxisPlanElemTypeName(int type) {
    // Listed in the order of the type numbers, which index it; a new type needs its name at the
    // same place.
    static const char* const names[AxisPlanElemType_Count] = {"Line",   "Arc",    "ClothS", "ClothE",
                                                              "CubePS", "CubePE", "ClothR"};
    return names[normalizedType(type)];
}

// Reverses tnAxisPlanElemTypeName by trying each name in turn; null and unknown texts give Line.
int tnAxisPlanElemTypeFromName(const char* text) {
    if (!text)
        return AxisPlanElemType_Line;
    for (int type = AxisPlanElemType_Line; type < AxisPlanElemType_Count; ++type)
        if (isEqualText(text, tnAxisPlanElemTypeName(type), 5000))
            return type;
    return AxisPlanElemType_Line;
}

// The numbering must match the order of the formulas in resolveFormulas, which labels its log
// entries with these names.
const char* tnAxisPlanElemColName(int column) {
    switch (column) {
        case 0:
            return "Easting";
        case 1:
            return "Northing";
        case 2:
            return "P1Phi0";
        default:
            return "unknown";
    }
}

void BIAxisPlanElem::reset() {
    m_name.clear();
    m_type = AxisPlanElemType_Line;
    m_easting.reset();
    m_northing.reset();
    m_p1Phi0.reset();
}

// ---- transition -----------------------------------------------------------------------------------------

AiPoint2D AxisPlanElemTransition::pointAt(double x) const {
    // x counts from the start of the piece, s from the zero-curvature point; they differ only for
    // a piece that arrives at a line, where s is negative up to the end.
    const double s = x + m_startOffset;
    AiPoint2D l =
        m_kind == Kind_CubicParabola ? tnCubicParabolaPoint(s, m_param) : tnClothoidPoint(s, m_param, nullptr);
    if (m_mirrored)
        l.y = -l.y;
    // The local point is laid out along the direction and its left normal; the mirror has already
    // flipped the sideways part.
    return m_origin + m_direction * l.x + perpLeft(m_direction) * l.y;
}

AiPoint2D AxisPlanElemTransition::directionAt(double x) const {
    const double s = x + m_startOffset;
    AiPoint2D l = m_kind == Kind_CubicParabola ? tnCubicParabolaDirection(s, m_param) : tnClothoidDirection(s, m_param);
    if (m_mirrored)
        l.y = -l.y;
    return m_direction * l.x + perpLeft(m_direction) * l.y;
}

// The sign is that of the curve's own frame: negative before the zero-curvature point and not
// turned by the mirror flag, which evalAt applies itself. With A = 100 and s = 50 the clothoid
// gives 50 / 10000 = 0.005, a radius of 200.
double AxisPlanElemTransition::curvatureAt(double x) const {
    const double s = x + m_startOffset;
    if (m_kind == Kind_CubicParabola)
        return tnCubicParabolaCurvature(s, m_param);
    return s / std::fmax(m_param * m_param, MinArea);
}

// ---- piece ----------------------------------------------------------------------------------------------

void AxisPlanElemItem::resetResult() {
    // Start and end are not cleared, as resolveGeometry writes them next. The transition length of
    // 0 matters most: it stays if the piece is refused and sends evalAt to the chord.
    m_type = AxisPlanElemType_Line;
    m_transition.m_mirrored = false;
    m_transition.m_length = 0.0;
    m_transition.m_param = 0.0;
    m_transition.m_startOffset = 0.0;
    m_transition.m_kind = AxisPlanElemTransition::Kind_Clothoid;
    m_angle = 0.0;
    m_radius = 0.0;
    m_startLength = 0.0;
    m_endLength = 0.0;
}

// x is measured from the start of the piece and is not clamped. Tangent and curvature are
// optional; the curvature is a vector towards the centre, with 1 / radius as its length.
AiPoint2D AxisPlanElemItem::evalAt(double x, AiPoint2D* tangent, AiPoint2D* curvature) const {
    if (m_type == AxisPlanElemType_Arc) {
        // Length over radius is the angle turned: 50 m on a radius of 200 are 0.25 rad,
        // anticlockwise when the arc's angle is positive.
        const double a = std::fmax(m_radius, MinLength);
        AiPoint2D p = aiRotate2DAround(m_start, m_centre, m_angle < 0.0 ? -x / a : x / a);
        AiPoint2D k = normalized(m_centre - p);
        // k points to the centre. In a left turn the centre is on the left, so the tangent is k
        // turned right, and in a right turn the reverse.
        if (tangent)
            *tangent = m_angle > 0.0 ? perpRight(k) : perpLeft(k);
        if (curvature)
            *curvature = k * (1.0 / a);
        return p;
    }
    // A refused transition has no curve: it is evaluated as its chord.
    if (isTransition() && m_transition.m_length > 0.0) {
        AiPoint2D t = m_transition.directionAt(x);
        if (tangent)
            *tangent = t;
        if (curvature) {
            // A negative curvature reverses t, and with it the normal taken from it, so the vector
            // also points to the inner side on a transition that runs towards its zero-curvature
            // point.
            AiPoint2D k = t * m_transition.curvatureAt(x);
            *curvature = m_transition.m_mirrored ? perpRight(k) : perpLeft(k);
        }
        return m_transition.pointAt(x);
    }
    if (tangent)
        *tangent = normalized(m_end - m_start);
    if (curvature)
        curvature->set(0.0, 0.0);
    // The share of the chord covered after x. The piece's length is the difference of its plan
    // lengths, so both must be set; the floor keeps a piece of length 0 at its start for x = 0.
    return m_start + (m_end - m_start) * (x / std::fmax(m_endLength - m_startLength, MinLength));
}

AiPoint2D AxisPlanElemItem::getDirection(bool atEnd, bool reverse) const {
    AiPoint2D t;
    evalAt(atEnd ? length() : 0.0, &t, nullptr);
    return reverse ? t * -1.0 : t;
}

// A piece that is no arc answers with its start point.
AiPoint2D AxisPlanElemItem::getTangentPoint() const {
    if (m_type != AxisPlanElemType_Arc)
        return m_start;
    // Near a half circle the tangents are almost parallel, and beyond it they no longer meet ahead
    // of the arc, so the centre stands in.
    if (std::fabs(m_angle) > MaxTangentPointAngle)
        return m_centre;
    AiPoint2D m = aiRotate2DAround(m_start, m_centre, m_angle / 2.0);
    // The tangents meet on the ray through the middle of the arc, at radius / cos(angle / 2), here
    // written as radius * sqrt(1 + tan^2). Radius 10 and 90 degrees give 14.142 from the centre.
    const double h = std::tan(m_angle / 2.0);
    return m_centre + (m - m_centre) * std::sqrt(1.0 + h * h);
}

// ---- element plan ---------------------------------------------------------------------------------------

KEElems::KEElems(BIAxisStationData* owner)
    : m_owner(owner), m_formulasValid(false), m_countElems(0), m_elems(nullptr), m_countItems(0), m_items(nullptr) {}

// The rows and the pieces belong to this object; the station data behind m_owner is not freed
// here.
KEElems::~KEElems() {
    aiFreeItems(m_items, m_countItems);
    aiFreeItems(m_elems, m_countElems);
}

// The rows are fresh or reset even when the count stays the same. Points and pieces of the last
// resolution are not touched.
void KEElems::setCountElems(int n) {
    m_formulasValid = false;
    aiResizeOrResetItems(m_elems, m_countElems, n);
}

// Without pieces isResolved answers false, so evaluation and element report do nothing until the
// next resolveGeometry.
void KEElems::clearResolved() {
    m_points.clear();
    aiFreeItems(m_items, m_countItems);
}

void KEElems::copyInputFrom(const KEElems& other) {
    // Copying onto itself would reset the rows before they are read.
    if (this == &other)
        return;
    // This comes first because the copy needs equal counts, and because it clears the flag that is
    // taken over afterwards.
    setCountElems(other.m_countElems);
    aiCopyItems(m_elems, other.m_elems, m_countElems);
    m_formulasValid = other.m_formulasValid;
    // The old points and pieces were made from other rows.
    clearResolved();
}

// Goes through all formulas even after a failure, so that the log shows every one. P1Phi0 counts
// in each row, also where the geometry does not read it.
int KEElems::resolveFormulas(TNValueTree* values, AIStringList* log, TNNameSet* usedNames) {
    int total = 0;
    for (int i = 0; i < m_countElems; ++i) {
        BIAxisPlanElem& row = m_elems[i];
        TNFormula* formulas[3] = {&row.m_easting, &row.m_northing, &row.m_p1Phi0};
        for (int c = 0; c < 3; ++c)
            total +=
                formulas[c]->resolve(values, log, rowPrefix(i, tnAxisPlanElemColName(c)).text(), usedNames).total();
    }
    m_formulasValid = total == 0;
    return total;
}

// Four rows need four points and three pieces. Only the counts are compared: a plan whose pieces
// reported errors passes as well, with refused transitions evaluated as chords.
bool KEElems::isResolved() const {
    return m_countElems >= 2 && m_points.count() == m_countElems && m_points.m_points2D &&
           m_countItems == m_countElems - 1;
}

// Returns the number of errors, 1 for fewer than two rows. The formulas must have been resolved
// before, as values and states are read from them.
int KEElems::resolveGeometry(const TNProjSetting& settings) {
    // Cleared before any return, so that a failed resolution leaves no earlier plan length in the
    // station data.
    if (m_owner)
        m_owner->m_planLength = 0.0;
    if (m_countElems < 2)
        return 1;
    m_points.setCount2D(m_countElems, false);
    int errors = 0;
    for (int i = 0; i < m_countElems; ++i) {
        double x = m_elems[i].m_easting.m_value, y = m_elems[i].m_northing.m_value;
        // Works on coordinates relative to the project's basis; the points, and the pieces built
        // from them, are all in that system.
        settings.subtractBasis2D(x, y);
        m_points.m_points2D[i].set(x, y);
        errors += m_elems[i].m_easting.m_state != TNParam_Ok ? 1 : 0;
        errors += m_elems[i].m_northing.m_state != TNParam_Ok ? 1 : 0;
    }
    // All rows have been counted by now; no piece is built while a coordinate lacks its value.
    if (errors)
        return errors;

    aiReallocOrResetItems(m_items, m_countItems, m_countElems - 1, [](AxisPlanElemItem& item) { item.resetResult(); });

    AiPoint2D direction(0.0, 0.0);
    // A line finds its direction from its own chord, so row 1 needs a start direction only when
    // the first piece is something else.
    if (normalizedType(m_elems[1].m_type) != AxisPlanElemType_Line) {
        if (m_elems[0].m_p1Phi0.m_state != TNParam_Ok) {
            aiLogMessage(TNLogLevel_Error,
                         "KEElems::resolveGeometry start direction P1Phi0 of row 1 (Name '%s') is not resolved",
                         m_elems[0].m_name.text());
            ++errors;
        } else {
            // Degrees, anticlockwise from the Easting axis: 0 gives (1, 0) and 90 gives (0, 1).
            const double phi = m_elems[0].m_p1Phi0.m_value * AI_PI / 180.0;
            direction.set(std::cos(phi), std::sin(phi));
        }
    }
    // Type and end points of all pieces are set before the first one is resolved, because ClothE
    // and CubePE look at the piece after them.
    for (int i = 0; i < m_countItems; ++i) {
        m_items[i].m_type = normalizedType(m_elems[i + 1].m_type);
        m_items[i].m_start = m_points.m_points2D[i];
        m_items[i].m_end = m_points.m_points2D[i + 1];
    }
    double total = 0.0;
    for (int i = 0; i < m_countItems; ++i) {
        // Each piece starts where the one before ended: lengths of 100 and 50 give 0 to 100 and
        // 100 to 150.
        m_items[i].m_startLength = total;
        double length = 0.0;
        errors += resolvePiece(i, direction);
        length = m_items[i].m_endLength; // resolvePiece leaves the piece's own length there
        m_items[i].m_endLength = total + length;
        total = m_items[i].m_endLength;
    }
    // Written even when pieces reported errors; a piece refused with length 0 adds nothing.
    if (m_owner)
        m_owner->m_planLength = total;
    return errors;
}

// Resolves piece i from the arriving direction, which it updates; the piece's length is left in its end
// length. Returns the errors counted.
int KEElems::resolvePiece(int i, AiPoint2D& d) {
    AxisPlanElemItem& item = m_items[i];
    const BIAxisPlanElem& row = m_elems[i + 1];
    const PieceChord chord(item);
    switch (item.m_type) {
        case AxisPlanElemType_Arc:
            resolveArc(item, chord, d);
            return 0;
        case AxisPlanElemType_ClothS:
        case AxisPlanElemType_CubePS:
        case AxisPlanElemType_ClothR:
            return resolveStartTransition(item, row, i, chord, d);
        case AxisPlanElemType_ClothE:
        case AxisPlanElemType_CubePE:
            return resolveEndTransition(item, i + 1 < m_countItems ? &m_items[i + 1] : nullptr, row, i, chord, d);
        default:
            // A line ignores the arriving direction, so the plan may have a corner at its start.
            d = chord.u;
            item.m_endLength = chord.length;
            return 0;
    }
}

AiPoint2D KEElems::evalAtLength(double l, AiPoint2D* tangent, AiPoint2D* curvature) const {
    // Without a resolved plan tangent and curvature are left unwritten.
    if (!isResolved())
        return AiPoint2D();
    // Before the start the plan goes on straight, backwards along the first tangent since l is
    // negative, and has no curvature; l = 0 itself is treated the same way.
    if (l <= 0.0) {
        AiPoint2D t;
        AiPoint2D p = m_items[0].evalAt(0.0, &t, nullptr);
        if (tangent)
            *tangent = t;
        if (curvature)
            curvature->set(0.0, 0.0);
        return p + t * l;
    }
    // The first piece whose end length lies beyond l: the end lengths never fall.
    int lo = 0, hi = m_countItems;
    // The strict comparison gives a joint to the piece that follows and passes over pieces of
    // length 0: with end lengths 100 and 150, l = 100 is the second piece at x = 0.
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (l < m_items[mid].m_endLength)
            hi = mid;
        else
            lo = mid + 1;
    }
    if (lo < m_countItems)
        return m_items[lo].evalAt(l - m_items[lo].m_startLength, tangent, curvature);
    // At or beyond the total length the plan is extended straight along the last tangent, without
    // curvature.
    const AxisPlanElemItem& last = m_items[m_countItems - 1];
    AiPoint2D t;
    AiPoint2D p = last.evalAt(last.length(), &t, nullptr);
    if (tangent)
        *tangent = t;
    if (curvature)
        curvature->set(0.0, 0.0);
    return p + t * (l - last.m_endLength);
}

// ---- XML ------------------------------------------------------------------------------------------------

void KEElems::readXml(const AIXmlDomTag* planElems) {
    // Without the element the rows stay as they are.
    if (!planElems)
        return;
    m_formulasValid = false;
    // A count beyond the rows present is cut to them.
    setCountElems(aiReadChildCount(planElems, "CountElem", kElemTag));
    // Only texts are read; values and states come with the next resolveFormulas. An unknown type
    // text becomes Line.
    aiReadItemTags(planElems, kElemTag, m_elems, m_countElems, [](const AIXmlDomTag& c, BIAxisPlanElem& row) {
        row.reset();
        row.m_name = c.getAttribute("Name");
        row.m_type = tnAxisPlanElemTypeFromName(c.getAttribute("Type"));
        row.m_easting.m_text = c.getAttribute("Easting");
        row.m_northing.m_text = c.getAttribute("Northing");
        row.m_p1Phi0.m_text = c.getAttribute("P1Phi0");
    });
}

void KEElems::writeXml(AIXmlDomTag* planElems) const {
    if (!planElems)
        return;
    planElems->addAttribute("CountElem", m_countElems);
    aiWriteItemTags(planElems, kElemTag, m_elems, m_countElems, [](AIXmlDomTag& c, const BIAxisPlanElem& row) {
        if (!row.m_name.isBlank())
            c.addAttribute("Name", row.m_name.text());
        // The name is written rather than the number, so a type out of range is stored as Line.
        c.addAttribute("Type", tnAxisPlanElemTypeName(row.m_type));
        c.addAttribute("Easting", row.m_easting.m_text.text());
        c.addAttribute("Northing", row.m_northing.m_text.text());
        c.addAttribute("P1Phi0", row.m_p1Phi0.m_text.text());
    });
}

// ---- reports --------------------------------------------------------------------------------------------

void KEElems::buildAiPrintingAxisInputPlan(AiReport* report, const TNNumberFormat* format) const {
    if (!report)
        return;
    static const char* const headers[5] = {"No", "Easting", "Northing", "Type", "P1Phi0"};
    static const int widths[5] = {6, 16, 16, 10, 16};
    static const int aligns[5] = {2, 1, 1, 2, 1};
    AiReportTable& table = aiAppendReportTable(report, m_countElems, 8, headers, widths, aligns, 5);
    for (int i = 0; i < m_countElems; ++i) {
        const BIAxisPlanElem& row = m_elems[i];
        table.cell(i, 0)->appendFormat("%d", i + 1);
        table.cell(i, 1)->setText(row.m_easting.valueText(format));
        table.cell(i, 2)->setText(row.m_northing.valueText(format));
        // The type describes the piece that leads to a row, and none leads to the first.
        table.cell(i, 3)->setText(i == 0 ? " - " : tnAxisPlanElemTypeName(row.m_type));
        // P1Phi0 is shown just where resolveGeometry can use it: as the start direction in row 1
        // and as the start value of a ClothR.
        const bool withP1 = i == 0 || normalizedType(row.m_type) == AxisPlanElemType_ClothR;
        table.cell(i, 4)->setText(withP1 ? row.m_p1Phi0.valueText(format) : AIString(" - "));
    }
}

void KEElems::buildAiPrintingAxisElementsPlan(AiReport* report, const TNProjSetting& settings) const {
    if (!report || !isResolved())
        return;
    AxisPlanReportRows rows(settings);
    for (int i = 0; i < m_countItems; ++i) {
        const AxisPlanElemItem& item = m_items[i];
        // A piece is labelled by the names of the rows at its two ends, as in "A - B".
        AIString label(m_elems[i].m_name);
        label.append(" - ");
        label.append(m_elems[i + 1].m_name);
        if (item.m_type == AxisPlanElemType_Arc) {
            rows.addCurve("arc", label.text(), std::fabs(item.m_radius * item.m_angle), nullptr, item.m_radius,
                          item.m_radius, item.getDirection(false, false), item.getDirection(true, false));
        } else if (item.isTransition()) {
            const AxisPlanElemTransition& tr = item.m_transition;
            // Written as a negation so that a length that is not a number is skipped along with
            // the zero length of a refused transition.
            if (!(tr.m_length > MinLength))
                continue;
            AIString param = tnFormatNumber(tr.m_param, settings.m_reportFormat);
            // The curve is read at both ends of the piece, so the same row serves transitions that
            // leave a line and those that arrive at one.
            rows.addCurve("clothoid", label.text(), tr.m_length, param.text(),
                          axisPlanRadiusOfCurvature(tr.curvatureAt(0.0)),
                          axisPlanRadiusOfCurvature(tr.curvatureAt(tr.m_length)), tr.directionAt(0.0),
                          tr.directionAt(tr.m_length));
        } else {
            rows.addStraight(item.m_start, item.m_end, label.text());
        }
    }
    rows.appendTable(report, "A");
}

// ---- drawing data ---------------------------------------------------------------------------------------

int KEElems::buildDrawData(AxisPlanDrawData* data, double tolerance) const {
    if (!data)
        return 0;
    // The points are drawn even when the plan is not resolved. They may outnumber the rows after a
    // change of count, hence the check before a name is read.
    data->setPlanPoints(m_points, [this](int i) { return i < m_countElems ? m_elems[i].m_name : AIString(); });
    if (isResolved()) {
        for (int i = 0; i < m_countItems; ++i) {
            const AxisPlanElemItem& item = m_items[i];
            if (item.m_type == AxisPlanElemType_Arc) {
                data->m_polylines.appendNew()->setArc2D(tolerance, item.m_radius, item.m_angle, item.m_start,
                                                        item.m_centre);
                data->addConstructionPoint(item.m_start);
                data->addConstructionPoint(item.m_centre);
                data->addConstructionPoint(item.m_end);
                data->addConstructionPoint(item.getTangentPoint());
            } else if (item.isTransition()) {
                data->addElemTransition(tolerance, item.m_transition);
            } else {
                data->addStraight(item.m_start, item.m_end);
            }
        }
        // evalAtLength extends the plan at both ends, so a station outside it is marked on the
        // straight extension.
        data->addStationMarks(m_owner, [this](double l) { return evalAtLength(l); });
    }
    return 0;
}
