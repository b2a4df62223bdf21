/*
 * Corrects the start angles of a bridge's joints so that they follow directions given by pairs of
 * face points. The constructor indexes one bridge, and joints are matched by position alone:
 * pre-camber row k belongs to the start face of the k-th segment of the sketch, and the last
 * segment's end face closes the list. calculate turns each input row into a unit vector, adds its
 * deviation from the joint axes to the start angles, and stops at the first error. The face index
 * points into the bridge's sketch, so the bridge must outlive this object and stay unchanged.
 */
#include "edit/ai_jointdircalc.h"

#include "ai_stringlist.h"
#include "bridge/bibridges.h"
#include "model/sketch3d.h"

#include <algorithm>
#include <cmath>

namespace {

const double kDegPerRad = 180.0 / 3.14159265358979323846;

std::string key(const AIString& text) {
    return std::string(text.text(), static_cast<size_t>(text.getLength()));
}

// asin of a cosine that rounding may have pushed just outside [-1, 1].
double asinDeg(double value) {
    // A value of 1.0000000002 becomes 1 and gives 90 degrees, where asin alone would return NaN.
    return std::asin(std::max(-1.0, std::min(1.0, value))) * kDegPerRad;
}

} // namespace

int aiSketchSegmentCount(const BridgeSketch3D& sketch) {
    int count = 0;
    for (int g = 0; g < sketch.m_maxSegGroup; ++g)
        count += sketch.m_segGroupSketches[g].m_maxSegment;
    return count;
}

// A chain of segments has one joint more than segments, so 4 segments need 5 rows. Null means that
// the counts fit.
const char* aiJointDirPreCamberProblem(int preCamberCount, int segmentCount) {
    if (preCamberCount < segmentCount + 1)
        return " preCamber.m_count < countSeg+1 ";
    if (preCamberCount > segmentCount + 1)
        return " preCamber.m_count > countSeg+1 ";
    return nullptr;
}

AiJointDirCalc::AiJointDirCalc(const BIBridges& bridge) {
    const BridgePreCamber& pre = bridge.m_preCamber;
    for (int k = 0; k < pre.m_count; ++k) {
        const PreCamberRow& row = pre.m_rows[k];
        AIString name;
        name.appendFormat("%.1lf %s to %s", row.m_station, row.m_segNamePre.text(), row.m_segNamePost.text());
        // The station is rounded to one decimal, so 12.34 between A and B gives "12.3 A to B".
        // Rows whose names come out equal share one entry, which keeps the first index.
        m_jointIndex.emplace(key(name), k);
        m_jointNames.push_back(name);
        // Formula 4 feeds x, which calculate corrects by the deviation along the z axis; formula 5
        // feeds y, corrected along the y axis.
        m_startAngles.push_back(AiPoint2D(row.m_formula[4].m_value, row.m_formula[5].m_value));
    }

    const BridgeSketch3D& sketch = bridge.m_bridgeSketch3D;
    const SegmentSketch3D* last = nullptr;
    for (int g = 0; g < sketch.m_maxSegGroup; ++g) {
        const SegGroupSketch3D& group = sketch.m_segGroupSketches[g];
        for (int s = 0; s < group.m_maxSegment; ++s) {
            const SegmentSketch3D& segment = group.m_segmentSketches[s];
            // Stored before the test for a blank name: a nameless segment still has a joint, and
            // leaving it out would shift all later joints by one.
            m_jointSystems.push_back(segment.m_faceSys[SketchFace_Start]);
            last = &segment;
            if (segment.m_name.isBlank())
                continue;
            for (int face = 0; face < 2; ++face) {
                AIString name;
                name.appendFormat("%s|%s|%s", group.m_name.text(), segment.m_name.text(), face == 0 ? "St" : "En");
                m_faceNames.push_back(name);
                // The face stays in the name list but gets no index entry, so looking it up ends
                // in AiJointDir_UnknownFace.
                if (segment.m_countSubSegs < 1)
                    continue;
                // The first of equal names wins, as a search in bridge order would find it.
                const int sub = face == 0 ? 0 : segment.m_countSubSegs - 1;
                // The start face comes from the first sub-segment and the end face from the last:
                // with three of them, "St" refers to sub-segment 0 and "En" to 2.
                m_faceIndex.emplace(key(name), FaceRef{&segment.m_subSegs[sub], face});
            }
        }
    }
    if (last)
        m_jointSystems.push_back(last->m_faceSys[SketchFace_End]);
}

int AiJointDirCalc::jointIndex(const AIString& name) const {
    const auto it = m_jointIndex.find(key(name));
    return it == m_jointIndex.end() ? -1 : it->second;
}

const AiJointDirCalc::FaceRef* AiJointDirCalc::findFace(const AIString& name) const {
    const auto it = m_faceIndex.find(key(name));
    return it == m_faceIndex.end() ? nullptr : &it->second;
}

// Searches the same point set that controlPointNames lists. On failure the output point stays
// untouched and the error text is replaced.
AiJointDirStatus AiJointDirCalc::lookupPoint(const AIString& face, const AIString& point, AiPoint3D* out,
                                             AIString* error) const {
    const FaceRef* ref = findFace(face);
    if (!ref) {
        error->clear();
        error->appendFormat("Unknown segFace '%s'", face.text());
        return AiJointDir_UnknownFace;
    }
    for (const AiNamedPoint3D& p : ref->subSeg->m_facePoints[ref->face][0])
        if (p.m_name == point) {
            *out = p;
            return AiJointDir_Ok;
        }
    error->clear();
    error->appendFormat("Unknown segFace '%s' control point '%s'", face.text(), point.text());
    return AiJointDir_UnknownPoint;
}

void AiJointDirCalc::controlPointNames(const AIString& face, std::vector<AIString>* out) const {
    out->clear();
    if (const FaceRef* ref = findFace(face))
        for (const AiNamedPoint3D& p : ref->subSeg->m_facePoints[ref->face][0])
            out->push_back(p.m_name);
}

// An error leaves the corrections of earlier rows in m_angles, so the angles are complete only
// with AiJointDir_Ok.
AiJointDirStatus AiJointDirCalc::calculate(const JointDirData& rows, AiJointDirResult* result) const {
    result->m_angles = m_startAngles;
    result->m_dirs.clear();
    result->m_error.clear();
    std::vector<bool> set(m_startAngles.size(), false);
    for (int r = 0; r < rows.m_count; ++r) {
        const JointDirRecord& row = rows.m_records[r];
        AiPoint3D a, b;
        AiJointDirStatus status =
            lookupPoint(row.m_text[AiJointDirCol_FaceA], row.m_text[AiJointDirCol_PointA], &a, &result->m_error);
        if (status == AiJointDir_Ok)
            status =
                lookupPoint(row.m_text[AiJointDirCol_FaceB], row.m_text[AiJointDirCol_PointB], &b, &result->m_error);
        if (status != AiJointDir_Ok)
            return status;
        AiPoint3D d = b - a;
        const double length = d.length();
        // Points that nearly coincide give no usable direction; the x direction stands in and
        // avoids a division by zero.
        d = length < kJointDirMinLength ? AiPoint3D(1, 0, 0) : d * (1.0 / length);
        result->m_dirs.push_back(d);

        const int first = jointIndex(row.m_text[AiJointDirCol_JointA]);
        const int lastJoint = jointIndex(row.m_text[AiJointDirCol_JointB]);
        // Both names are checked before either index is used, as -1 would otherwise reach the loop
        // below.
        for (int k : {AiJointDirCol_JointA, AiJointDirCol_JointB})
            if (jointIndex(row.m_text[k]) < 0) {
                result->m_error.appendFormat("Unknown joint name '%s' in row %d", row.m_text[k].text(), r + 1);
                return AiJointDir_UnknownJoint;
            }
        if (lastJoint < first) {
            result->m_error.appendFormat("Wrong joint seqence in row %d", r + 1);
            return AiJointDir_WrongSequence;
        }
        // Both ends are included: joints 2 to 4 set three joints, and equal names set just one.
        // Messages count joints and rows from 1.
        for (int j = first; j <= lastJoint; ++j) {
            if (set[j]) {
                result->m_error.appendFormat("Ambigous input, joint %d is to be set more than once!", j + 1);
                return AiJointDir_Ambiguous;
            }
            // A stale pre-camber may list joints the sketch no longer has.
            if (j >= static_cast<int>(m_jointSystems.size())) {
                result->m_error.appendFormat("Joint %d has no segment system", j + 1);
                return AiJointDir_NoSystem;
            }
            const AiSys3D& sys = m_jointSystems[j];
            if (d.dot(sys.getDirX()) < kJointDirMinCos) {
                result->m_error.appendFormat("More than 60 degree to correct is not supported, direction %d, joint %d",
                                             r + 1, j + 1);
                return AiJointDir_TooSteep;
            }
            // With a unit direction whose share along z is 0.1, asin gives about 5.74 degrees, so
            // a start angle of 1 becomes 6.74.
            result->m_angles[j].x += asinDeg(d.dot(sys.getDirZ()));
            result->m_angles[j].y += asinDeg(d.dot(sys.getDirY()));
            set[j] = true;
        }
    }
    return AiJointDir_Ok;
}

// One line per joint in joint order, x and y separated by a tab. The format keeps six significant
// digits, so 1.23456789 is written as 1.23457.
void AiJointDirCalc::resultLines(const AiJointDirResult& result, AIStringList* lines) {
    lines->clear();
    for (const AiPoint2D& a : result.m_angles)
        lines->appendNew()->text.appendFormat("%lg\t%lg", a.x, a.y);
}

// Splits at blanks, tabs and line ends: "  12.5 -3 x" gives "12.5" and "-3", and the rest is
// ignored. Missing words come out empty. Neither output may be the line itself, because it is
// cleared while p still points into the text.
void aiFirstTwoWords(const AIString& line, AIString* first, AIString* second) {
    AIString* out[2] = {first, second};
    const char* p = line.text();
    for (AIString* word : out) {
        word->clear();
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
            ++p;
        const char* start = p;
        while (*p && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
            ++p;
        word->append(start, static_cast<int>(p - start));
    }
}
