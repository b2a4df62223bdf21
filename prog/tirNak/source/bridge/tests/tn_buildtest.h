// Test helpers for the bridge build engine: a straight or circular test axis and bridges of hand-built groups,
// blocks, segments and sub-segments placed on it, without project items.
#ifndef TIRNAK_BRIDGE_TESTS_TN_BUILDTEST_H
#define TIRNAK_BRIDGE_TESTS_TN_BUILDTEST_H

#include "axis/tests/tn_axis_fixture.h"
#include "bridge/bisegments.h"
#include "bridge/tn_bridgebuild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace tnbuild {

const double Pi = 3.141592653589793;

// Straight along +x at height 5, stations from 0; or a 60 degree arc of radius 300 between tangents.
struct BuildAxis {
    explicit BuildAxis(bool arc) {
        BIAxis& axis = ap.axis();
        if (arc) {
            const std::vector<std::string> t = tnaxis::kneeIpTexts(500.0, Pi / 3.0, 1000.0);
            tnaxis::setIps(axis, {{"0", "0"}, {t[0].c_str(), "0", "0", "300", "0"}, {t[1].c_str(), t[2].c_str()}});
        } else {
            tnaxis::setIps(axis, {{"0", "0"}, {"1000", "0"}});
        }
        tnaxis::setVerts(axis.m_shearPlan, {{"0", "5"}, {"3000", "5"}});
        axis.m_stationData.m_offset.m_text = "0";
        axis.m_stationData.m_offsetKind = StationOffsetKind_StartUp;
        EXPECT_EQ(ap.calc(), BIValidState_Valid);
    }
    BridgeJointPos at(double station) {
        BridgeJointPos p;
        p.station = station;
        p.sys = ap.axis().getSysAtStation(station, nullptr);
        return p;
    }
    tnaxis::AxisProject ap;
};

struct Sub {
    double length;
    bool var;
};
typedef std::vector<Sub> SegLayout;
typedef std::vector<SegLayout> BlockLayout;
typedef std::vector<BlockLayout> GroupLayout;

// A bridge of the given groups over the axis; segments may get segment data (types, angles) afterwards.
struct Bridge {
    Bridge(BuildAxis& anAxis, const std::vector<GroupLayout>& layout, int variLenType = 0) : axis(anAxis) {
        build.axis = &axis.ap.axis();
        build.isPlanAxis = true;
        build.variLenType = variLenType;
        build.setGroupCount(static_cast<int>(layout.size()));
        for (size_t g = 0; g < layout.size(); ++g) {
            BridgeGroupInfo& group = build.groups[g];
            group.setBlockCount(static_cast<int>(layout[g].size()));
            int segIndex = 0;
            for (size_t b = 0; b < layout[g].size(); ++b) {
                BridgeSegBlockInfo& block = group.blocks[b];
                block.axis = build.axis;
                block.groupIndex = static_cast<int>(g);
                block.setSegmentCount(static_cast<int>(layout[g][b].size()));
                for (size_t s = 0; s < layout[g][b].size(); ++s) {
                    BridgeSegmentInfo& seg = block.segments[s];
                    seg.groupIndex = static_cast<int>(g);
                    seg.segIndex = segIndex++;
                    seg.setSubCount(static_cast<int>(layout[g][b][s].size()));
                    for (size_t u = 0; u < layout[g][b][s].size(); ++u) {
                        seg.subs[u].origLength = seg.subs[u].curLength = layout[g][b][s][u].length;
                        seg.subs[u].isVar = layout[g][b][s][u].var ? 1 : 0;
                    }
                }
            }
        }
    }
    BridgeSegBlockInfo& block(int g, int b) {
        return build.groups[static_cast<size_t>(g)].blocks[static_cast<size_t>(b)];
    }
    BridgeSegmentInfo& seg(int g, int b, int s) { return block(g, b).segments[static_cast<size_t>(s)]; }
    // Pins a joint to the axis as a connection does.
    void fix(int g, int b, int s, int joint, double station) {
        BridgeJointPos& j = seg(g, b, s).joints[static_cast<size_t>(joint)];
        j = axis.at(station);
        j.isFixed = 1;
    }
    // Segment data of the given type for a segment; owned by the bridge.
    BISegments& data(int g, int b, int s, int type = TNSegmentType_PreCast) {
        owned.push_back(std::unique_ptr<BISegments>(new BISegments));
        BISegments& d = *owned.back();
        d.m_segmentType = type;
        seg(g, b, s).m_biSegments = &d;
        return d;
    }
    // Every joint's station, rounded to 1e-6, group by group.
    std::vector<double> stations() {
        std::vector<double> out;
        for (const BridgeGroupInfo& group : build.groups)
            for (const BridgeSegBlockInfo& b : group.blocks)
                for (const BridgeSegmentInfo& s : b.segments)
                    for (const BridgeJointPos& j : s.joints)
                        out.push_back(std::round(j.station * 1e6) / 1e6);
        return out;
    }

    BuildAxis& axis;
    BridgeInfoData build;
    std::vector<std::unique_ptr<BISegments>> owned;
};

inline bool hasNaN(const BridgeJointPos& j) {
    const AiSys3D& s = j.sys;
    for (double v : {j.station, s.m_origin.x, s.m_origin.y, s.m_origin.z, s.getDirY().x, s.getDirY().y, s.getDirY().z,
                     s.getDirZ().x, s.getDirZ().y, s.getDirZ().z})
        if (std::isnan(v))
            return true;
    return false;
}

// Joints shared by neighbouring segments of a block equal bit for bit; no NaN anywhere.
inline void expectSoundJoints(BridgeInfoData& build, const std::string& what) {
    for (const BridgeGroupInfo& group : build.groups)
        for (const BridgeSegBlockInfo& block : group.blocks)
            for (size_t i = 0; i < block.segments.size(); ++i) {
                for (const BridgeJointPos& j : block.segments[i].joints)
                    EXPECT_FALSE(hasNaN(j)) << what;
                if (i + 1 < block.segments.size()) {
                    const BridgeJointPos& a = block.segments[i].joints.back();
                    const BridgeJointPos& b = block.segments[i + 1].joints.front();
                    EXPECT_TRUE(tnaxis::sameBits(a.sys, b.sys)) << what << " segment " << i;
                    EXPECT_EQ(a.station, b.station) << what << " segment " << i;
                }
            }
}

} // namespace tnbuild

#endif
