#include "bridge/tn_tendoncuts.h"

#include "model/ai_pointchain.h"
#include "model/sketch3d.h"
#include "model/tn_log.h"

#include <cmath>

namespace {

// The search is done when the point lies this close to the face plane [m].
const double kFaceCutTolerance = 1e-5;
// The curve's direction is taken over this part of its whole length.
const double kDirectionStep = 0.001;
// A curve direction whose cosine with the face normal is smaller counts as parallel to the face.
const double kMinCosine = 0.001;

// The length at the polyline point closest to p (the first of equally close ones).
double closestLength(const AiPointChain& chain, const AiPoint3D& p) {
    double best = 1e60;
    double length = 0.0;
    for (int k = 0; k < chain.m_count; ++k) {
        const double d = chain.m_points3D[k].distanceTo(p);
        if (d < best) {
            best = d;
            length = chain.m_values[k];
        }
    }
    return length;
}

// Ends a search that cannot go on: one error, one line.
AiPoint3D stopSearch(int* errors, const char* why, const AIString& label, const AiPoint3D& last) {
    aiLogMessage(TNLogLevel_Error, "getFaceCutTendonPos: %s with %s", why, label.text());
    if (errors)
        ++*errors;
    return last;
}

} // namespace

void tnChainWithLengths(const AiNamedChain3D& polyline, AiPointChain* chain) {
    const AiPointChain& source = polyline.m_chain;
    if (source.m_count < 2 || !source.m_points3D) {
        chain->clear();
        return;
    }
    chain->setCount3D(source.m_count, true);
    double length = 0.0;
    for (int k = 0; k < source.m_count; ++k) {
        if (k > 0)
            length += source.m_points3D[k].distanceTo(source.m_points3D[k - 1]);
        chain->m_points3D[k] = source.m_points3D[k];
        chain->m_values[k] = length;
    }
}

namespace {

// The search of tnFaceCutOnChain; `label()` gives the text that names the tendon and face, asked for only when a
// search fails: a build cuts every tendon with every face it passes.
template <class Label>
AiPoint3D faceCut(const AiPointChain& chain, double* length, const AiPoint3D& facePoint, const AiPoint3D& normal,
                  int* errors, const Label& label) {
    if (chain.m_count < 2 || !chain.m_values) {
        aiLogMessage(TNLogLevel_Error, "getFaceCutTendonPos: !chord");
        if (errors)
            ++*errors;
        return AiPoint3D();
    }
    const double total = chain.m_values[chain.m_count - 1];
    // A search that has to stop hands back the length it started from, so that the next face starts sensibly.
    const double start = *length;
    auto stop = [&](const char* why, const AiPoint3D& last) {
        *length = start;
        return stopSearch(errors, why, label(), last);
    };
    double c = start;
    AiPoint3D p;
    for (int step = 0; step < kFaceCutMaxSteps; ++step) {
        if (!std::isfinite(c))
            return stop("length is not a number", p);
        AiPoint3D q;
        if (!chain.getSmoothPoint3DSorted(c, q))
            return stop("no curve point at the length", p);
        p = q;
        const double d = (p - facePoint).dot(normal);
        if (!std::isfinite(d))
            return stop("distance is not a number", p);
        if (std::fabs(d) < kFaceCutTolerance) {
            *length = c;
            return p;
        }
        AiPoint3D p2;
        if (!chain.getSmoothPoint3DSorted(c + kDirectionStep * total, p2))
            return stop("no curve point at the length", p);
        AiPoint3D u = p2 - p;
        aiNormalize3D(u);
        const double s = normal.dot(u);
        if (std::fabs(s) < kMinCosine) {
            aiLogMessage(TNLogLevel_Error, "getFaceCutTendonPos: pFabs(scalDirVec) < 1.0E-3");
            if (errors)
                ++*errors;
            *length = c;
            return p;
        }
        c -= d / s;
        *length = c;
    }
    return stop("no cut found within the step limit", p);
}

} // namespace

AiPoint3D tnFaceCutOnChain(const AiPointChain& chain, double* length, const AiPoint3D& facePoint,
                           const AiPoint3D& normal, int* errors, const char* label) {
    return faceCut(chain, length, facePoint, normal, errors, [label] { return AIString(label); });
}

AiPoint3D getFaceCutTendonPos(const AiNamedChain3D& polyline, double* length, const AiPoint3D& facePoint,
                              const AiPoint3D& normal, int* errors) {
    AiPointChain chain;
    tnChainWithLengths(polyline, &chain);
    AIString label("tendon ");
    label.append(polyline.m_name);
    return tnFaceCutOnChain(chain, length, facePoint, normal, errors, label.text());
}

namespace {

// The normal of a face: the segment's start or end direction at its outer faces, its chord inside.
AiPoint3D faceNormal(const SegmentSketch3D& segment, int subSeg, int face) {
    if (subSeg == 0 && face == SketchFace_Start)
        return segment.m_faceSys[SketchFace_Start].getDirX();
    if (subSeg == segment.m_countSubSegs - 1 && face == SketchFace_End)
        return segment.m_faceSys[SketchFace_End].getDirX();
    AiPoint3D n = segment.m_faceSys[SketchFace_End].m_origin - segment.m_faceSys[SketchFace_Start].m_origin;
    aiNormalize3D(n);
    return n;
}

} // namespace

int makeTendonCutsWithFaces(BridgeSketch3D* sketch, const AiNamedChain3D& polyline) {
    AiPointChain chain;
    tnChainWithLengths(polyline, &chain);
    const SketchFacePos& start = polyline.m_startFace;
    const SketchFacePos& end = polyline.m_endFace;
    double c = 0.0;
    int errors = 0;
    int cuts = 0;
    // Faces before the start face are skipped: the walk begins at the start face's group, segment, sub-segment
    // and face, or at the first face after it where it names none.
    bool prefix[3] = {true, true, true};
    for (int g = start.m_group > 0 ? start.m_group : 0; g < sketch->m_maxSegGroup; ++g) {
        SegGroupSketch3D& group = sketch->m_segGroupSketches[g];
        prefix[0] = g == start.m_group;
        for (int s = prefix[0] && start.m_segment > 0 ? start.m_segment : 0; s < group.m_maxSegment; ++s) {
            SegmentSketch3D& segment = group.m_segmentSketches[s];
            prefix[1] = prefix[0] && s == start.m_segment;
            for (int j = prefix[1] && start.m_subSeg > 0 ? start.m_subSeg : 0; j < segment.m_countSubSegs; ++j) {
                SubSegSketch3D& sub = segment.m_subSegs[j];
                prefix[2] = prefix[1] && j == start.m_subSeg;
                for (int f = prefix[2] && start.m_face > 0 ? start.m_face : 0; f < 2; ++f) {
                    const SketchFacePos here(g, s, j, f);
                    if (here == start) {
                        if (chain.m_count >= 2)
                            c = closestLength(chain, sub.m_facePoint[f]);
                        else
                            aiLogMessage(TNLogLevel_Error, "getChordOfClosestPoint: !chord");
                    }
                    auto label = [&] {
                        AIString text;
                        text.appendFormat("tendon %s at group %d segment %d sub-segment %d face %d",
                                          polyline.m_name.text(), g, s, j, f);
                        return text;
                    };
                    const AiPoint3D cut =
                        faceCut(chain, &c, sub.m_facePoint[f], faceNormal(segment, j, f), &errors, label);
                    sub.m_tendonCuts[f].append(AiNamedPoint3D(cut, polyline.m_name));
                    ++cuts;
                    if (here == end) {
                        if (errors)
                            aiLogMessage(TNLogLevel_Error, "makeTendonCutsWithFaces: countErr %d", errors);
                        return errors;
                    }
                }
            }
        }
    }
    if (errors)
        aiLogMessage(TNLogLevel_Error, "makeTendonCutsWithFaces: countErr %d", errors);
    if (cuts > 0)
        aiLogMessage(TNLogLevel_Error, "makeTendonCutsWithFaces: endface not found with tendon %s",
                     polyline.m_name.text());
    else
        aiLogMessage(TNLogLevel_Error, "makeTendonCutsWithFaces: no valid cut done with tendon %s",
                     polyline.m_name.text());
    return errors + 1;
}
