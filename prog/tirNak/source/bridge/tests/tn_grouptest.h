// Test helpers for segment blocks, groups and bridges: segments of one rectangular piece, blocks and groups of
// named entries, all in one project.
#ifndef TIRNAK_BRIDGE_TESTS_TN_GROUPTEST_H
#define TIRNAK_BRIDGE_TESTS_TN_GROUPTEST_H

#include "bridge/baseitem_segblock.h"
#include "bridge/baseitem_seggroup.h"
#include "bridge/bisegblock.h"
#include "bridge/biseggroup.h"
#include "bridge/tests/tn_sectiontest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tngroup {

// The rectangle "CS" whose point B is also a report point (A: XP, C: TP as tnsec::addRectangle gives them).
inline void addSection(TirNakProject& project) {
    ProjBaseItem* cs = tnsec::addRectangle(project, "CS");
    cs->m_biCrossSec->m_csContPoints.m_nodes[1].m_rp = 1;
}

// A segment of one piece of "CS"; its report point B is used on the end face as "R<name>".
inline ProjBaseItem* addSegment(TirNakProject& project, const char* name, int precastType, const char* length = "2",
                                int segmentType = TNSegmentType_PreCast) {
    ProjBaseItem* item = tnitem::add(project, ProjBaseItem_Segments, name);
    BISegments& seg = *item->m_biSegments;
    seg.m_segmentType = segmentType;
    seg.m_precastType = precastType;
    tnsec::addSubSeg(seg, "CS", length);
    return item;
}

// Uses B on the end face of the segment's piece as a report point; call after a first calculation.
inline void useReportPoint(ProjBaseItem* segment, const char* reName) {
    BiSegPointDataArray& rp = segment->m_biSegments->m_subSegs.m_items[0]->m_points[TNPointKind_RP];
    BiSegPointData* b = rp.find(AIString("B"));
    ASSERT_NE(b, nullptr);
    b->m_face[1].m_used = 1;
    b->m_face[1].m_reName = reName;
}

struct Entry {
    const char* name;
    const char* xpName;
    const char* xpReName;
};

inline ProjBaseItem* addBlock(TirNakProject& project, const char* name, const std::vector<Entry>& entries) {
    ProjBaseItem* item = tnitem::add(project, ProjBaseItem_SegBlock, name);
    for (const Entry& e : entries) {
        SegBlockSegItem* entry = item->m_biSegBlock->insertNew(-1);
        entry->m_name = e.name;
        entry->m_xpName = e.xpName;
        entry->m_xpReName = e.xpReName;
    }
    return item;
}

inline ProjBaseItem* addGroup(TirNakProject& project, const char* name, const std::vector<Entry>& entries) {
    ProjBaseItem* item = tnitem::add(project, ProjBaseItem_SegGroup, name);
    for (const Entry& e : entries) {
        SegGroupItem* entry = item->m_biSegGroup->insertNew(-1);
        entry->m_name = e.name;
        entry->m_xpName = e.xpName;
        entry->m_xpReName = e.xpReName;
    }
    return item;
}

using tnsec::findPoint;

// Every point of a kind of a sketch, as "name@x".
inline std::vector<std::string> pointNames(const SegGroupSketch3D& sketch, int kind) {
    std::vector<std::string> out;
    for (int s = 0; s < sketch.m_maxSegment; ++s) {
        const SegmentSketch3D& seg = sketch.m_segmentSketches[s];
        for (int k = 0; k < seg.m_countSubSegs; ++k)
            for (int f = 0; f < 2; ++f)
                for (const AiNamedPoint3D& p : seg.m_subSegs[k].m_facePoints[f][kind])
                    out.push_back(std::string(p.m_name.text()) + "@" + std::to_string(static_cast<int>(p.x * 100)));
    }
    return out;
}

} // namespace tngroup

#endif
