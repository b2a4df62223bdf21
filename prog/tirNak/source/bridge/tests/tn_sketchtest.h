// Test helpers: bridge sketches built by hand along the x axis (station = x), with face systems, face points,
// point lists, outlines and topology hints, and a precamber of rows of constant formulas.
#ifndef TIRNAK_BRIDGE_TESTS_TN_SKETCHTEST_H
#define TIRNAK_BRIDGE_TESTS_TN_SKETCHTEST_H

#include "bridge/bibridges.h"
#include "model/sketch3d.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tnsketch {

// One segment: its start station, length and number of sub-segments, and its bulkhead flags.
struct Seg {
    double start;
    double length;
    int subSegs = 1;
    int bulkStart = 0;
    int bulkEnd = 0;
};

inline void fillFace(SubSegSketch3D& sub, int face, double x, const std::string& prefix) {
    sub.m_facePoint[face] = AiPoint3D(x, 0, 0);
    sub.m_station[face] = x;
    const char* kinds[SketchPointKindCount] = {"C", "X", "R", "S", "T"};
    for (int k = 0; k < SketchPointKindCount; ++k)
        sub.m_facePoints[face][k].append(
            AiNamedPoint3D(AiPoint3D(x, 1.0 + k, -0.5 * k), AIString((prefix + kinds[k]).c_str())));
    for (int e = 0; e < sub.m_outlines[0].m_countEdges; ++e)
        sub.m_outlines[0].m_edges[e].m_point[face] = AiPoint3D(x, e == 1 || e == 2 ? 2 : -2, e >= 2 ? 1 : -1);
}

inline void fillSegment(SegmentSketch3D& seg, const Seg& s, const std::string& name) {
    seg.m_name = name.c_str();
    seg.resizeSubSegs(s.subSegs);
    const double step = s.length / s.subSegs;
    for (int j = 0; j < s.subSegs; ++j) {
        SubSegSketch3D& sub = seg.m_subSegs[j];
        sub.m_name = "CS";
        sub.resizeOutlines(1);
        sub.m_outlines[0].resize(4);
        for (int f = 0; f < 2; ++f)
            fillFace(sub, f, s.start + step * (j + f), j == 0 && f == 0 ? "S" : "P");
    }
    for (int f = 0; f < 2; ++f) {
        AiSys3D& sys = seg.m_faceSys[f];
        sys.m_origin = AiPoint3D(s.start + f * s.length, 0, 0);
        sys.setDirYZ(AiPoint3D(0, 1, 0), AiPoint3D(0, 0, 1));
        seg.m_topoHints[f].append(AiNamedPoint3D(sys.m_origin + AiPoint3D(0, 1, 1), AIString("H")));
    }
    seg.m_faceFlag[0] = static_cast<unsigned char>(s.bulkStart);
    seg.m_faceFlag[1] = static_cast<unsigned char>(s.bulkEnd);
    for (int f = 0; f < 2; ++f) {
        seg.m_bulkPoint[f] = seg.m_faceSys[f].m_origin + AiPoint3D(0, 3, 0);
        seg.m_bulkDir[f] = AiPoint3D(0, 1, 0);
    }
}

// Groups named "G1", "G2" ..., segments "S1", "S2" ... in each group.
inline void build(BridgeSketch3D& sketch, const std::vector<std::vector<Seg>>& groups) {
    sketch.clear();
    sketch.resize(static_cast<int>(groups.size()));
    for (size_t g = 0; g < groups.size(); ++g) {
        SegGroupSketch3D& group = sketch.m_segGroupSketches[g];
        group.m_name = ("G" + std::to_string(g + 1)).c_str();
        group.resize(static_cast<int>(groups[g].size()));
        for (size_t s = 0; s < groups[g].size(); ++s)
            fillSegment(group.m_segmentSketches[s], groups[g][s], "S" + std::to_string(s + 1));
    }
}

// Consecutive touching segments of the lengths, one group.
inline std::vector<std::vector<Seg>> chain(const std::vector<double>& lengths, int subSegs = 1) {
    std::vector<Seg> segs;
    double x = 0;
    for (double l : lengths) {
        Seg s{x, l, subSegs};
        segs.push_back(s);
        x += l;
    }
    return {segs};
}

// Every point a segment holds (face points, point lists, outline vertices, hints, bulkhead points, system
// origins), in a fixed order.
inline std::vector<AiPoint3D> allPoints(const BridgeSketch3D& sketch) {
    std::vector<AiPoint3D> out;
    for (int g = 0; g < sketch.m_maxSegGroup; ++g)
        for (int s = 0; s < sketch.m_segGroupSketches[g].m_maxSegment; ++s) {
            const SegmentSketch3D& seg = sketch.m_segGroupSketches[g].m_segmentSketches[s];
            for (int j = 0; j < seg.m_countSubSegs; ++j) {
                const SubSegSketch3D& sub = seg.m_subSegs[j];
                for (int f = 0; f < 2; ++f) {
                    out.push_back(sub.m_facePoint[f]);
                    for (int k = 0; k < SketchPointKindCount; ++k)
                        for (const AiNamedPoint3D& p : sub.m_facePoints[f][k])
                            out.push_back(p);
                    for (int e = 0; e < sub.m_outlines[0].m_countEdges; ++e)
                        out.push_back(sub.m_outlines[0].m_edges[e].m_point[f]);
                }
            }
            for (int f = 0; f < 2; ++f) {
                for (const AiNamedPoint3D& p : seg.m_topoHints[f])
                    if (!(p.m_name == "PCRotCent"))
                        out.push_back(p);
                if (seg.m_faceFlag[f] == 1)
                    out.push_back(seg.m_bulkPoint[f]);
                out.push_back(seg.m_faceSys[f].m_origin);
            }
        }
    return out;
}

inline void expectNear(const AiPoint3D& a, const AiPoint3D& b, double tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// Rows for the segments of the sketch, each row's six formulas from the function (row index, formula index).
inline void setRows(BIBridges& bridge, const std::function<double(int, int)>& value) {
    BIBridges::buildRefPreCamber(&bridge.m_preCamber, bridge.m_bridgeSketch3D);
    BridgePreCamber& pc = bridge.m_preCamber;
    for (int i = 0; i < pc.m_count; ++i)
        for (int f = 0; f < 6; ++f) {
            pc.m_rows[i].m_formula[f].m_value = value(i, f);
            pc.m_rows[i].m_formula[f].m_state = TNParam_Ok;
        }
    for (TNFormula& f : pc.m_factor) {
        f.m_value = 1.0;
        f.m_state = TNParam_Ok;
    }
}

} // namespace tnsketch

#endif
