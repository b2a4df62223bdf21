// Test helpers for the transfer writers: bridge sketches filled by hand, segments 12.5 long laid along a line
// turned 0.1 rad from global x, with face systems that are not orthonormal as the build may leave them; every
// point is given in the segment's start system, so a test can map the written numbers back. And small readers
// of the written tree.
#ifndef TIRNAK_BRIDGE_TESTS_TN_TRANSFERTEST_H
#define TIRNAK_BRIDGE_TESTS_TN_TRANSFERTEST_H

#include "ai_xmldom.h"
#include "bridge/bibridges.h"
#include "model/tirnak_project.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace tntrans {

const double kSegLength = 12.5;
const double kTurn = 0.1; // radians from global x

// The start system of the segment: origin and directions as the build might leave them (dirZ not unit, dirY
// leaning slightly out of the face).
inline AiSys3D startSystem(double x0, int j) {
    AiSys3D sys;
    const double c = std::cos(kTurn), s = std::sin(kTurn);
    sys.m_origin = AiPoint3D(x0 + kSegLength * j * c, 100.0 + kSegLength * j * s, 20.0);
    sys.setDirYZ(AiPoint3D(-s, c, 0.02), AiPoint3D(0.0, 0.0, 2.0));
    return sys;
}

// The same system made orthonormal: the frame the written local coordinates are in.
inline AiPoint3D toGlobal(const AiSys3D& start, const AiPoint3D& local) {
    AiSys3D sys = start;
    sys.orthonormalizeByZ();
    return sys.localToGlobal(sys.getDirX(), local);
}

inline void addPoint(AiNamedPoint3DList& list, const AiSys3D& start, const char* name, const AiPoint3D& local) {
    list.append(AiNamedPoint3D(toGlobal(start, local), AIString(name)));
}

// Segment j of a group: `subs` sub-segments splitting it evenly, each with a control point per face, a setting
// out point, two square outlines, topology hints on both faces (Cent, F0, F1, PCRotCent), a global point, a
// global line, a pair of disagreeing names and a target line. Both faces are cast against bulkheads unless
// `matchBoth` is set.
inline void fillSegment(SegmentSketch3D& seg, const std::string& group, int j, double x0, const char* baseName,
                        int subs = 1, bool matchBoth = false) {
    seg.m_name = (group + "_S" + std::to_string(j)).c_str();
    seg.m_baseName = baseName;
    seg.m_typeName = "PreCast";
    seg.clearSubSegs();
    seg.resizeSubSegs(subs);
    for (int f = 0; f < 2; ++f)
        seg.m_topoHints[f].clear();
    for (int k = 0; k < SketchGlobalListCount; ++k)
        seg.m_globalItems[k].clear();
    const AiSys3D start = startSystem(x0, j);
    AiSys3D end = startSystem(x0, j + 1);
    seg.m_faceSys[SketchFace_Start] = start;
    seg.m_faceSys[SketchFace_End] = end;
    seg.m_faceFlag[SketchFace_Start] = matchBoth ? 0 : 1;
    seg.m_faceFlag[SketchFace_End] = matchBoth ? 0 : 1;
    for (int f = 0; f < 2; ++f) {
        seg.m_axisDirY[f] = AiPoint3D(-std::sin(kTurn), std::cos(kTurn), 0.0);
        seg.m_axisDirZ[f] = AiPoint3D(0.0, 0.0, 1.0);
        seg.m_pivot[f] = AiPoint2D(0.1 * (f + 1), -0.2);
        seg.m_rotAngle[f] = 0.05 * (f + 1);
        const double x = f * kSegLength;
        addPoint(seg.m_topoHints[f], start, "Cent", AiPoint3D(x, 0.0, -0.5));
        addPoint(seg.m_topoHints[f], start, "F0", AiPoint3D(x, -2.0, 0.0));
        addPoint(seg.m_topoHints[f], start, "F1", AiPoint3D(x, 2.0, 0.0));
        addPoint(seg.m_topoHints[f], start, "PCRotCent", AiPoint3D(x, 0.1, -0.2));
    }
    addPoint(seg.m_globalItems[0], start, "GP1", AiPoint3D(3.0, 1.0, 0.25));
    addPoint(seg.m_globalItems[1], start, "GL1_1", AiPoint3D(1.0, -1.0, 0.0));
    addPoint(seg.m_globalItems[1], start, "GL1_2", AiPoint3D(11.0, -1.0, 0.0));
    addPoint(seg.m_globalItems[1], start, "GXa1", AiPoint3D(2.0, 0.0, 0.0));
    addPoint(seg.m_globalItems[1], start, "GYb2", AiPoint3D(4.0, 0.0, 0.0));
    addPoint(seg.m_globalItems[2], start, "TL1_1", AiPoint3D(5.0, 1.5, 0.0));
    addPoint(seg.m_globalItems[2], start, "TL1_2", AiPoint3D(5.0, 1.5, -3.0));
    const double step = kSegLength / subs;
    for (int s = 0; s < subs; ++s) {
        SubSegSketch3D& sub = seg.m_subSegs[s];
        sub.m_name = "CS1";
        sub.resizeOutlines(2);
        for (int f = 0; f < 2; ++f) {
            const double x = (s + f) * step;
            sub.m_station[f] = 1000.0 + kSegLength * j + x;
            sub.m_preCamberVec[f] = AiPoint3D(0.0, 0.001 * j, 0.01 * (j + 1) + 0.001 * (s + f));
            const std::string suffix = std::to_string(s) + (f ? "E" : "S");
            addPoint(sub.m_facePoints[f][0], start, ("CP" + suffix).c_str(), AiPoint3D(x, 1.5, 0.5));
            addPoint(sub.m_facePoints[f][3], start, ("SP" + suffix).c_str(), AiPoint3D(x, -1.5, 0.5));
        }
        for (int o = 0; o < 2; ++o) {
            SketchOutline3D& line = sub.m_outlines[o];
            line.resize(4);
            const double r = o ? 0.5 : 2.0;
            const double corners[4][2] = {{-r, -r}, {r, -r}, {r, r}, {-r, r}};
            for (int e = 0; e < 4; ++e)
                for (int f = 0; f < 2; ++f)
                    line.m_edges[e].m_point[f] =
                        toGlobal(start, AiPoint3D((s + f) * step, corners[e][0], corners[e][1]));
        }
    }
}

// A group sketch of n segments (the names "<group>_S<j>") and its entry in the bridge's group list.
inline BridgesSegGroupItem* addGroup(BIBridges& bridge, const char* name, int n, double x0, const char* baseName) {
    const int g = bridge.m_segGroupList.m_count;
    BridgesSegGroupItem* entry = bridge.m_segGroupList.insertNew(-1);
    entry->m_name = name;
    entry->m_refName = "SG";
    BridgeSketch3D old = bridge.m_bridgeSketch3D;
    bridge.m_bridgeSketch3D.resize(g + 1);
    for (int i = 0; i < g; ++i)
        bridge.m_bridgeSketch3D.m_segGroupSketches[i] = old.m_segGroupSketches[i];
    SegGroupSketch3D& group = bridge.m_bridgeSketch3D.m_segGroupSketches[g];
    group.m_name = name;
    group.resize(n);
    for (int j = 0; j < n; ++j)
        fillSegment(group.m_segmentSketches[j], name, j, x0, baseName);
    return entry;
}

inline BridgeCastSeq* addSeq(BridgesSegGroupItem* entry, const char* name, const std::vector<int>& indices,
                             int type = 0) {
    entry->m_castSeqs.emplace_back();
    BridgeCastSeq& seq = entry->m_castSeqs.back();
    seq.m_name = name;
    seq.m_indices = indices;
    seq.m_type = type;
    return &seq;
}

inline void select(TNBridgeCastSeqTripleList& list, const char* bridge, const char* group, const char* seq) {
    TNBridgeCastSeqTriple* t = list.appendNew();
    t->m_bridge = bridge;
    t->m_group = group;
    t->m_castSeq = seq;
}

inline void selectTendon(TNBridgeTendonPairList& list, const char* bridge, const char* tendon) {
    TNBridgeTendonPair* p = list.appendNew();
    p->m_bridge = bridge;
    p->m_tendon = tendon;
}

// ---- reading the written tree ----
inline std::vector<AIXmlDomTag*> kids(const AIXmlDomTag* parent, const char* name) {
    std::vector<AIXmlDomTag*> out;
    for (AIXmlDomTag* c = parent ? parent->findChildTag(name, nullptr) : nullptr; c; c = parent->findChildTag(name, c))
        out.push_back(c);
    return out;
}

inline AIXmlDomTag* kid(const AIXmlDomTag* parent, const char* name, size_t n = 0) {
    std::vector<AIXmlDomTag*> all = kids(parent, name);
    return n < all.size() ? all[n] : nullptr;
}

// The attribute's text; "<absent>" when it is not there.
inline std::string at(const AIXmlDomTag* tag, const char* name) {
    const char* value = tag ? tag->getAttribute(name) : nullptr;
    return value ? value : "<absent>";
}

inline double num(const AIXmlDomTag* tag, const char* name) {
    return std::atof(at(tag, name).c_str());
}

inline AiPoint3D xyz(const AIXmlDomTag* tag, const char* x = "X", const char* y = "Y", const char* z = "Z") {
    return AiPoint3D(num(tag, x), num(tag, y), num(tag, z));
}

// The names of the attributes in written order.
inline std::string attrNames(const AIXmlDomTag* tag) {
    std::string out;
    for (int i = 0; tag && i < tag->attributes.getCount(); ++i)
        out += std::string(i ? "," : "") + tag->attributes.getName(i);
    return out;
}

} // namespace tntrans

#endif
