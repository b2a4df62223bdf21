// Recalculation of a segment: its formulas, the names of its points and its sketch in its own layout system
// (x along the segment from the start face, y and z those of the cross section).
#include "ai_stringlist.h"
#include "bridge/bicrosssec.h"
#include "bridge/bisegments.h"
#include "bridge/tn_bulkhead.h"
#include "bridge/tn_tendon.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"
#include "model/tn_projsetting.h"

#include <cmath>

namespace {

// Face angles are kept off the face's own direction (degrees).
const double kMaxFaceDeg = 89.0;

// Looks up a cross section by name. Gives null without a project, for an unknown name, for an item
// with no section data and for a section that is not resolved, so callers need one null test
// before they read outlines or points. The pointer is the one held by the project item, so callers
// must not free it.
const BICrossSec* resolvedCrossSec(TirNakProject* project, const AIString& name) {
    ProjBaseItem* item = project ? project->getBaseItem(ProjBaseItem_CrossSec, name) : nullptr;
    if (!item || !item->m_biCrossSec || !item->m_biCrossSec->isResolved())
        return nullptr;
    return item->m_biCrossSec;
}

// Holds an angle within -89 to 89 degrees, as the tangent grows without bound towards 90: 95 comes
// back as 89, whose tangent is about 57.3, while 30 passes unchanged. Both setFaceSystem and the
// tangents in buildSketchOfSubSegs go through it, which keeps the face systems and the points on
// the faces in agreement.
double clampFaceDeg(double deg) {
    return deg < -kMaxFaceDeg ? -kMaxFaceDeg : (deg > kMaxFaceDeg ? kMaxFaceDeg : deg);
}

// Turns the lateral axis of a face about z by its angle in plan. At 0 degrees y is (0, 1, 0) and
// the face is square to the segment; at 30 degrees it is (-0.5, 0.866, 0), so x falls as the
// lateral position grows. placeSubSegment follows the same sense with x - y * tan.
void setFaceSystem(AiSys3D& sys, const AiPoint3D& origin, double deg) {
    const double a = clampFaceDeg(deg) * AI_DEG_TO_RAD;
    sys.m_origin = origin;
    sys.setDirYZ(AiPoint3D(-std::sin(a), std::cos(a), 0.0), AiPoint3D(0.0, 0.0, 1.0));
}

// One outline per outline of the section with more than one node; each node gives an edge from its point on the
// start face to its point on the end face, at the x the faces have at its lateral position.
template <class FaceX> void placeOutlines(SubSegSketch3D& sketch, const BICrossSec& cs, FaceX faceX) {
    const TNOutlines& outlines = cs.m_csOutlines;
    // Counts first, as the sketch needs its number of outlines before they are filled. This test
    // and the skip in the second loop must stay alike: with node counts 5, 1 and 4 the sketch gets
    // two outlines and o takes the values 0 and 1.
    int n = 0;
    for (int i = 0; i < outlines.m_countNodeLists; ++i)
        n += outlines.m_nodeLists[i]->m_countNodes > 1 ? 1 : 0;
    sketch.resizeOutlines(n);
    int o = 0;
    for (int i = 0; i < outlines.m_countNodeLists; ++i) {
        const TNCSNodeList& outline = *outlines.m_nodeLists[i];
        if (outline.m_countNodes <= 1)
            continue;
        SketchOutline3D& out = sketch.m_outlines[o++];
        out.resize(outline.m_countNodes);
        for (int k = 0; k < outline.m_countNodes; ++k) {
            const AiPoint2D& p = outline.m_nodes[k].m_pos;
            // The section's x becomes the lateral y and its y the height z; the position along the
            // segment comes from faceX alone.
            for (int face = 0; face < 2; ++face)
                out.m_edges[k].m_point[face] = AiPoint3D(faceX(face, p.x), p.x, p.y);
        }
    }
}

// The connection points of air gaps and wet joints at their height, when it is resolved and not 0.
void placeZOffsetPoints(SubSegSketch3D& sketch, const TNFormula& zOffset, double length) {
    if (zOffset.m_state != TNParam_Ok || zOffset.m_value == 0.0)
        return;
    const double z = zOffset.m_value;
    // The points are appended, so the caller has to clear the sub-sketch first, or they would pile
    // up with each rebuild.
    sketch.m_facePoints[0][TNPointKind_XP].append(
        AiNamedPoint3D(AiPoint3D(0.0, 0.0, z), AIString("DEF_START(Z_Offset)")));
    sketch.m_facePoints[1][TNPointKind_XP].append(
        AiNamedPoint3D(AiPoint3D(length, 0.0, z), AIString("DEF_END(Z_Offset)")));
}

// Every build puts its own hints (gaps and joints none), so nothing stays from a segment of another type.
void clearTopoHints(SegmentSketch3D& sketch) {
    sketch.m_topoHints[0].clear();
    sketch.m_topoHints[1].clear();
}

// An unresolved length counts as 0, so the pieces after it can still be placed: lengths 3,
// unresolved and 2 put the pieces at 0 to 3, 3 to 3 and 3 to 5.
double resolvedLength(const TNFormula& length) {
    return length.m_state == TNParam_Ok ? length.m_value : 0.0;
}

// Adds the outcome of one formula to a running count, so that resolveFormulas goes on after a
// failed formula and gives the total at the end.
void resolveFormula(TNFormula& formula, TNValueTree* values, AIStringList* log, const char* label, TNNameSet* used,
                    TNResolveCount& count) {
    count.add(formula.resolve(values, log, label, used));
}

} // namespace

// ---- formulas -------------------------------------------------------------------------------------------------

void tnResolvePointDistances(BiSegPointDataArray& points, int face, const TNFormula& defDistance, TNValueTree* values,
                             AIStringList* log, TNNameSet* usedNames, TNResolveCount& count) {
    // A face of -1 takes both faces; 0 or 1 limits the work to the start or the end.
    for (int f = 0; f < 2; ++f) {
        if (face != -1 && face != f)
            continue;
        for (int p = 0; p < points.m_count; ++p) {
            BiSegFaceData& data = points.m_points[p].m_face[f];
            // Unused faces are neither resolved nor counted, so a bad text left in one does not
            // make the segment invalid.
            if (!data.m_used)
                continue;
            // A face on the default takes over the state and value of defDistance, which therefore
            // must be resolved before this call. The face's own text is left as it is.
            if (data.m_isDef) {
                data.m_dist.m_state = defDistance.m_state;
                data.m_dist.m_value = defDistance.m_value;
                // Every used face on an unresolved default is an error of its own: with three such
                // faces one bad default adds three here.
                if (defDistance.m_state != TNParam_Ok)
                    ++count.m_errors;
                continue;
            }
            // The log label joins the face and the point name, for a point C1 at the start face
            // "StartC1".
            AIString label(f == 0 ? "Start" : "End");
            label.append(points.m_points[p].m_name);
            count.add(data.m_dist.resolve(values, log, label.text(), usedNames));
        }
    }
}

// Resolves the length and the point distances of each piece and returns the sum of their errors; a
// failed piece does not stop the ones after it. The defaults must be resolved already, as points
// on the default just copy them. A null defSPDistance leaves the SP distances untouched, and a
// null log drops the progress lines.
int BISubSegList::resolveAll(const TNFormula& defCPDistance, const TNFormula* defSPDistance, TNValueTree* values,
                             AIStringList* log, TNNameSet* usedNames) {
    int errors = 0;
    for (int i = 0; i < m_count; ++i) {
        BiSubSegItem& item = *m_items[i];
        if (log) {
            AIString line;
            line.appendFormat("Resolve BiSubSegItem %d/%d", i + 1, m_count);
            log->append(line.text(), -1);
        }
        // The count starts with the length and is then passed on by reference, so the total logged
        // below covers the length and both kinds of distance of this piece.
        TNResolveCount count = item.m_lengthString.resolve(values, log, "", usedNames);
        tnResolvePointDistances(item.m_points[TNPointKind_CP], -1, defCPDistance, values, log, usedNames, count);
        if (defSPDistance)
            tnResolvePointDistances(item.m_points[TNPointKind_SP], -1, *defSPDistance, values, log, usedNames, count);
        if (log) {
            AIString line;
            line.appendFormat("resolved with %d errors", count.total());
            log->append(line.text(), -1);
        }
        errors += count.total();
    }
    return errors;
}

// Counts blank and repeated names among the used faces of one point kind, over all pieces of the
// segment. The name set is built anew per call, so two kinds may share a name. The start and end
// face of one point count as two names and must differ as well.
int BISubSegList::checkForAmbigousPPointNames(int kind) {
    kind = tnSegPointKind(kind);
    TNNameSet names;
    // XP names must also keep clear of the built-in names of the ends and of the joints between
    // pieces. Three pieces reserve DEF_START, DEF_END, DEF_MID1 and DEF_MID2; a single piece
    // reserves no DEF_MID name.
    if (kind == TNPointKind_XP) {
        aiCountName(&names, AIString("DEF_START"));
        aiCountName(&names, AIString("DEF_END"));
        for (int k = 1; k < m_count; ++k) {
            AIString name;
            name.appendFormat("DEF_MID%d", k);
            aiCountName(&names, name);
        }
    }
    int errors = 0;
    for (int i = 0; i < m_count; ++i) {
        const BiSegPointDataArray& points = m_items[i]->m_points[kind];
        for (int p = 0; p < points.m_count; ++p)
            for (const BiSegFaceData& face : points.m_points[p].m_face) {
                if (!face.m_used)
                    continue;
                if (face.m_reName.isBlank()) {
                    aiLogMessage(TNLogLevel_Error,
                                 "Error: BISubSegList::checkForAmbigousPPointNames empty name occured!");
                    ++errors;
                } else if (names.getObjectByLabel(face.m_reName)) {
                    aiLogMessage(TNLogLevel_Error,
                                 "Error: BISubSegList::checkForAmbigousPPointNames ambigous name '%s'",
                                 face.m_reName.text());
                    ++errors;
                } else {
                    aiCountName(&names, face.m_reName);
                }
            }
    }
    return errors;
}

// Derives the total from the pieces, whose lengths must be resolved before. Lengths 3, unresolved
// and 2 give the text "3 + Err + 2", the value 5 and an error state. Nothing is counted here, as
// resolveAll has already counted the failed length.
void BISegments::resolveEntireLength() {
    m_entireLength.m_text.clear();
    m_entireLength.m_state = TNParam_Ok;
    m_entireLength.m_value = 0.0;
    for (int i = 0; i < m_subSegs.m_count; ++i) {
        const TNFormula& length = m_subSegs.m_items[i]->m_lengthString;
        if (i > 0)
            m_entireLength.m_text.append(" + ");
        if (length.m_state != TNParam_Ok) {
            m_entireLength.m_text.append("Err");
            m_entireLength.m_state = TNParam_UnknownErr;
            // The loop goes on, so the text shows every piece; the error state stays, as later
            // good lengths do not set it back.
            continue;
        }
        m_entireLength.m_text.appendFormat("%lg", length.m_value);
        m_entireLength.m_value += length.m_value;
    }
    // A segment without pieces is 0 long, and says so rather than showing an empty length.
    if (m_subSegs.m_count == 0)
        m_entireLength.m_text = "0";
}

// Resolves the formulas that matter for the segment's type, returns the number of errors and sets
// m_valid from it. For pieces the order counts: the default distances come first as the points
// copy them, and the entire length follows the pieces it adds up. The names used in formulas are
// gathered in the name set of m_dependRef.
int BISegments::resolveFormulas(TNValueTree* values, AIStringList* log) {
    TNNameSet* used = m_dependRef.getParamNameSet();
    TNResolveCount count;
    int errors = 0;
    switch (m_segmentType) {
        case TNSegmentType_PreCast:
        case TNSegmentType_InSitu: {
            const bool precast = m_segmentType == TNSegmentType_PreCast;
            // Both angles start from 0 because the precast type decides which of them is resolved
            // below. Without this an angle from an earlier type would live on in m_value.
            if (precast) {
                m_bulkHeadDeg[0].m_value = 0.0;
                m_bulkHeadDeg[1].m_value = 0.0;
            }
            resolveFormula(m_defCPDistance, values, log, "DefCPDistance", used, count);
            resolveFormula(m_defSPDistance, values, log, "DefSPDistance", used, count);
            errors += m_subSegs.resolveAll(m_defCPDistance, &m_defSPDistance, values, log, used);
            // Base resolves both angles, MatchEnd the start, MatchStart the end, and the other
            // precast types neither.
            if (precast) {
                if (m_precastType == TNPrecastType_Base || m_precastType == TNPrecastType_MatchEnd)
                    resolveFormula(m_bulkHeadDeg[0], values, log, "BulkHeadDegStart", used, count);
                if (m_precastType == TNPrecastType_Base || m_precastType == TNPrecastType_MatchStart)
                    resolveFormula(m_bulkHeadDeg[1], values, log, "BulkHeadDegEnd", used, count);
            } else {
                resolveFormula(m_jointElevDeg[0], values, log, "JointElevDegStart", used, count);
                resolveFormula(m_jointElevDeg[1], values, log, "JointElevDegEnd", used, count);
                resolveFormula(m_jointPlanDeg[0], values, log, "JointPlanDegStart", used, count);
                resolveFormula(m_jointPlanDeg[1], values, log, "JointPlanDegEnd", used, count);
            }
            resolveEntireLength();
            // Runs after the pieces are resolved but does not depend on them, as it compares names
            // alone; its errors make the segment invalid just as a bad formula does.
            for (int kind = 0; kind < TNPointKindCount; ++kind)
                errors += m_subSegs.checkForAmbigousPPointNames(kind);
            break;
        }
        // Gaps and joints have no entered pieces, so their entire length is a formula of its own
        // and not a sum.
        case TNSegmentType_AirGap:
            resolveFormula(m_rpYOffset, values, log, "RpYOffset", used, count);
            resolveFormula(m_rpZOffset, values, log, "RpZOffset", used, count);
            resolveFormula(m_entireLength, values, log, "EntireLength", used, count);
            resolveFormula(m_xpZOffset, values, log, "XpZOffset", used, count);
            break;
        default:
            resolveFormula(m_entireLength, values, log, "EntireLength", used, count);
            resolveFormula(m_xpZOffset, values, log, "XpZOffset", used, count);
            break;
    }
    // errors holds what the pieces and the name checks returned, count the formulas resolved
    // directly here; the two do not overlap.
    errors += count.total();
    // The sketch builders write m_valid again, so after a build it tells how the build went and no
    // longer how the formulas did.
    m_valid = errors == 0 ? 1 : 0;
    return errors;
}

// In-situ segments have a bulkhead at both faces, whatever resolvedMatch is. For precast ones the
// precast type and resolvedMatch decide, and the remaining types have none.
void BISegments::getBulkheadFaces(int resolvedMatch, bool& start, bool& end) const {
    start = false;
    end = false;
    if (m_segmentType == TNSegmentType_InSitu) {
        start = true;
        end = true;
    } else if (m_segmentType == TNSegmentType_PreCast) {
        start = tnHasBulkheadAtStart(m_precastType, m_segmentType, resolvedMatch);
        end = tnHasBulkheadAtEnd(m_precastType, m_segmentType, resolvedMatch);
    }
}

// ---- sketches -------------------------------------------------------------------------------------------------

void BISegments::placeSubSegment(int index, const BICrossSec& cs, double x0, double x1, const double tanFace[2]) {
    const BiSubSegItem& sub = *m_subSegs.m_items[index];
    SubSegSketch3D& sketch = m_sketch.m_subSegs[index];
    sketch.clear();
    sketch.m_name = sub.m_name;
    sketch.m_facePoint[0] = AiPoint3D(x0, 0.0, 0.0);
    // In a segment of a single piece both are true, so that piece has two inclined faces.
    const bool first = index == 0;
    const bool last = index == m_subSegs.m_count - 1;
    // Where a face lies at lateral position y: only the segment's own end faces may be inclined.
    auto faceX = [&](int face, double y) {
        // With a start face of 45 degrees at x0 = 0, a point at y = 2 lies at x = -2 and one at y
        // = -2 at x = 2. Faces between pieces stay square, so neighbours meet without a gap.
        if (face == 0)
            return first ? x0 - y * tanFace[0] : x0;
        return last ? x1 - y * tanFace[1] : x1;
    };

    // Topology nodes lie in the face plane, as the outlines and points beside them.
    for (int face = 0; face < 2; ++face) {
        // The hints belong to the segment's end faces, so the inner faces between pieces add none.
        if ((face == 0 && !first) || (face == 1 && !last))
            continue;
        for (const TopoNodeItem& node : cs.m_topoNodes.m_items)
            m_sketch.m_topoHints[face].append(
                AiNamedPoint3D(AiPoint3D(faceX(face, node.m_pos.x), node.m_pos.x, node.m_pos.y), node.m_typeName));
    }

    placeOutlines(sketch, cs, faceX);

    const TNConPoints& points = cs.m_csContPoints;
    for (int n = 0; n < points.m_countNodes; ++n) {
        const TNConPointNode& node = points.m_nodes[n];
        const double y = node.m_pos.x;
        const double z = node.m_pos.y;
        // Data is matched to the section's points by name; an entry stays null when the piece has
        // no point of that name in the kind.
        const BiSegPointData* entry[TNPointKindCount];
        for (int k = 0; k < TNPointKindCount; ++k)
            entry[k] = sub.m_points[k].find(node.m_name);
        for (int face = 0; face < 2; ++face) {
            const double i = faceX(face, y);
            // Distances run from the face into the segment, so they are added at the start and
            // taken off at the end: 0.5 gives x = 0.5 from a start face at 0 and x = 4.5 from an
            // end face at 5.
            const double sign = face == 0 ? 1.0 : -1.0;
            const double kx = entry[TNPointKind_CP] ? i + sign * entry[TNPointKind_CP]->m_face[face].m_dist.m_value : i;
            const double jx = entry[TNPointKind_SP] ? i + sign * entry[TNPointKind_SP]->m_face[face].m_dist.m_value : i;
            bool cpAdded = false;
            for (int k = 0; k < TNPointKindCount; ++k) {
                const BiSegFaceData* data = entry[k] ? &entry[k]->m_face[face] : nullptr;
                // A point appears in the sketch only when its face is used and has a name.
                if (!data || !data->m_used || data->m_reName.isBlank())
                    continue;
                // Kinds without a distance stay on the face. An RP moves to the x of the CP, but
                // only if the CP was added on this same face before it, so the result hangs on CP
                // coming before RP in the order of kinds.
                double x = i;
                if (k == TNPointKind_CP)
                    x = kx;
                else if (k == TNPointKind_SP)
                    x = jx;
                else if (k == TNPointKind_RP && cpAdded)
                    x = kx;
                sketch.m_facePoints[face][k].append(AiNamedPoint3D(AiPoint3D(x, y, z), data->m_reName));
                if (k == TNPointKind_CP)
                    cpAdded = true;
            }
        }
        // Each connection point of the section gets its line, even if none of its faces is used.
        // The line runs from face to face and leaves the CP and SP distances out.
        AiNamedLine3D* line = sketch.m_lines.appendNew();
        line->m_name = node.m_name;
        line->m_start = AiPoint3D(faceX(0, y), y, z);
        line->m_end = AiPoint3D(faceX(1, y), y, z);
    }
    sketch.m_facePoint[1] = AiPoint3D(x1, 0.0, 0.0);
}

// Places the pieces one behind the other from x = 0, inclining only the first start face and the
// last end face. m_valid is 0 until the end is reached, and the sections are all checked first, so
// a missing one returns with the sketch untouched.
void BISegments::buildSketchOfSubSegs(TirNakProject* project, const double faceDeg[2], bool bulkheadLines) {
    m_valid = 0;
    for (int i = 0; i < m_subSegs.m_count; ++i)
        if (!resolvedCrossSec(project, m_subSegs.m_items[i]->m_name))
            return;
    const int n = m_subSegs.m_count;
    m_sketch.resizeSubSegs(n);
    // Square faces at the origin serve a segment without pieces, which returns as valid below;
    // otherwise the loop replaces them.
    setFaceSystem(m_sketch.m_faceSys[0], AiPoint3D(), 0.0);
    setFaceSystem(m_sketch.m_faceSys[1], AiPoint3D(), 0.0);
    m_sketch.m_faceFlag[0] = 1;
    m_sketch.m_faceFlag[1] = 1;
    clearTopoHints(m_sketch);
    if (n == 0) {
        m_valid = 1;
        return;
    }
    double tanFace[2];
    // The same clamp as in setFaceSystem, so that the placed points lie in the plane of the face
    // system.
    for (int face = 0; face < 2; ++face)
        tanFace[face] = std::tan(clampFaceDeg(faceDeg[face]) * AI_DEG_TO_RAD);
    double x0 = 0.0;
    for (int i = 0; i < n; ++i) {
        const BiSubSegItem& sub = *m_subSegs.m_items[i];
        const BICrossSec* cs = resolvedCrossSec(project, sub.m_name);
        if (!cs)
            return;
        const double x1 = x0 + resolvedLength(sub.m_lengthString);
        if (i == 0) {
            setFaceSystem(m_sketch.m_faceSys[0], AiPoint3D(x0, 0.0, 0.0), faceDeg[0]);
            // The direction is square to the face and points into the segment: at 0 degrees it is
            // (1, 0, 0) here and (-1, 0, 0) at the end face below.
            if (bulkheadLines) {
                const double a = clampFaceDeg(faceDeg[0]) * AI_DEG_TO_RAD;
                m_sketch.m_bulkPoint[0] = AiPoint3D(x0, 0.0, 0.0);
                m_sketch.m_bulkDir[0] = AiPoint3D(std::cos(a), std::sin(a), 0.0);
            }
        }
        if (i == n - 1) {
            setFaceSystem(m_sketch.m_faceSys[1], AiPoint3D(), faceDeg[1]);
            if (bulkheadLines) {
                const double b = clampFaceDeg(faceDeg[1]) * AI_DEG_TO_RAD;
                m_sketch.m_bulkPoint[1] = AiPoint3D(x1, 0.0, 0.0);
                m_sketch.m_bulkDir[1] = AiPoint3D(-std::cos(b), -std::sin(b), 0.0);
            }
        }
        placeSubSegment(i, *cs, x0, x1, tanFace);
        x0 = x1;
    }
    // The end face gets its origin only now, when x0 has run through all the pieces and holds
    // their total length.
    m_sketch.m_faceSys[1].m_origin = AiPoint3D(x0, 0.0, 0.0);
    m_valid = 1;
}

// Sections are checked before any TP point is marked or renamed, so a segment that cannot be built
// keeps its point data.
void BISegments::buildSketchPreCast(TirNakProject* project) {
    m_valid = 0;
    for (int i = 0; i < m_subSegs.m_count; ++i)
        if (!resolvedCrossSec(project, m_subSegs.m_items[i]->m_name))
            return;
    TNPointLabels labels;
    tnSetTendonPointLabels(labels);
    // The marks and names must be in place before the sketch is built, because placeSubSegment
    // leaves out points that are unused or unnamed.
    m_subSegs.setPointsUsed(TNPointKind_TP, 1, -1);
    m_subSegs.setPointRenames(TNPointKind_TP, false, -1, labels.m_label[TNPointLabels_Segments]);
    // A match-auto segment's angles count as 0 here; its stored texts and references stay for the user.
    const double faceDeg[2] = {bulkHeadDeg(0), bulkHeadDeg(1)};
    buildSketchOfSubSegs(project, faceDeg, true);
}

// Only the plan angles incline the faces; the elevation angles have no part in this sketch, and no
// bulkhead lines are set.
void BISegments::buildSketchInSitu(TirNakProject* project) {
    const double faceDeg[2] = {m_jointPlanDeg[0].m_value, m_jointPlanDeg[1].m_value};
    buildSketchOfSubSegs(project, faceDeg, false);
}

// Needs neither project nor cross section, so it ends valid in every case; an unresolved length
// gives a gap of length 0.
void BISegments::buildSketchAirGap() {
    // The one piece a gap can have is the RP carrier made below. It is dropped first, so that
    // rebuilding does not add a second one and switching the RP off removes it.
    m_subSegs.clear();
    m_sketch.resizeSubSegs(1);
    SubSegSketch3D& sub = m_sketch.m_subSegs[0];
    sub.clear();
    sub.m_name.clear();
    clearTopoHints(m_sketch);
    const double length = resolvedLength(m_entireLength);
    // A small triangle stands for the gap in views.
    sub.resizeOutlines(1);
    SketchOutline3D& outline = sub.m_outlines[0];
    // Three corners and the first one again to close the outline: (y, z) runs through (0, 0),
    // (0.866, 1.5), (-0.866, 1.5) and back to (0, 0).
    outline.resize(4);
    for (int k = 0; k < 4; ++k) {
        const double t = k * 120.0 * AI_DEG_TO_RAD;
        const double y = std::sin(t);
        const double z = 1.0 - std::cos(t);
        outline.m_edges[k].m_point[0] = AiPoint3D(0.0, y, z);
        outline.m_edges[k].m_point[1] = AiPoint3D(length, y, z);
    }
    sub.m_facePoint[0] = AiPoint3D();
    sub.m_facePoint[1] = AiPoint3D(length, 0.0, 0.0);
    placeZOffsetPoints(sub, m_xpZOffset, length);
    // Both offsets must be resolved; with one of them in error the gap gets no RP at all rather
    // than one in a wrong place.
    if (m_addAirGapRP && m_rpYOffset.m_state == TNParam_Ok && m_rpZOffset.m_state == TNParam_Ok) {
        const double ry = m_rpYOffset.m_value;
        const double rz = m_rpZOffset.m_value;
        // The RP is kept twice, as point data of a piece and as a placed point in the sketch. The
        // names given here and in the two appends below must stay the same.
        BiSubSegItem* item = m_subSegs.insertNew(-1);
        BiSegPointDataArray& rp = item->m_points[TNPointKind_RP];
        rp.resize(1);
        rp.m_points[0].m_name = "RP";
        rp.m_points[0].m_face[0].m_used = 1;
        rp.m_points[0].m_face[0].m_reName = "DEF_START_RP";
        rp.m_points[0].m_face[1].m_used = 1;
        rp.m_points[0].m_face[1].m_reName = "DEF_END_RP";
        sub.m_facePoints[0][TNPointKind_RP].append(AiNamedPoint3D(AiPoint3D(0.0, ry, rz), AIString("DEF_START_RP")));
        sub.m_facePoints[1][TNPointKind_RP].append(AiNamedPoint3D(AiPoint3D(length, ry, rz), AIString("DEF_END_RP")));
    }
    setFaceSystem(m_sketch.m_faceSys[0], AiPoint3D(), 0.0);
    setFaceSystem(m_sketch.m_faceSys[1], AiPoint3D(length, 0.0, 0.0), 0.0);
    m_valid = 1;
}

// A wet joint has the shape of one cross section, drawn from x = 0 to its length. Without a
// resolved section it returns early, with m_valid 0 and the former sketch still in place.
void BISegments::buildSketchWetJoint(TirNakProject* project) {
    m_valid = 0;
    const BICrossSec* cs = resolvedCrossSec(project, m_wetJointCS);
    if (!cs)
        return;
    m_sketch.resizeSubSegs(1);
    SubSegSketch3D& sub = m_sketch.m_subSegs[0];
    sub.clear();
    sub.m_name.clear();
    clearTopoHints(m_sketch);
    const double length = resolvedLength(m_entireLength);
    // Both faces are square, so the lateral position plays no part in x.
    placeOutlines(sub, *cs, [length](int face, double) { return face == 0 ? 0.0 : length; });
    sub.m_facePoint[1] = AiPoint3D(length, 0.0, 0.0);
    placeZOffsetPoints(sub, m_xpZOffset, length);
    setFaceSystem(m_sketch.m_faceSys[0], AiPoint3D(), 0.0);
    setFaceSystem(m_sketch.m_faceSys[1], AiPoint3D(length, 0.0, 0.0), 0.0);
    m_valid = 1;
}
