// Walks over the segment sketches of a bridge sketch in bridge order: groups in order, segments in order, with
// the running index of the segment over the whole bridge (the precamber row of its start face).
#ifndef TIRNAK_BRIDGE_TN_SKETCHWALK_H
#define TIRNAK_BRIDGE_TN_SKETCHWALK_H

#include "model/sketch3d.h"

// visit(group index, segment index in the group, running index, group sketch, segment sketch); a visit that
// returns false ends the walk, and so does the answer.
template <class Sketch, class F> bool tnWalkSegments(Sketch& sketch, F&& visit) {
    int running = 0;
    for (int g = 0; g < sketch.m_maxSegGroup; ++g) {
        auto& group = sketch.m_segGroupSketches[g];
        for (int s = 0; s < group.m_maxSegment; ++s)
            if (!visit(g, s, running++, group, group.m_segmentSketches[s]))
                return false;
    }
    return true;
}

inline int tnCountSegments(const BridgeSketch3D& sketch) {
    int n = 0;
    for (int g = 0; g < sketch.m_maxSegGroup; ++g)
        n += sketch.m_segGroupSketches[g].m_maxSegment;
    return n;
}

// The station of the start face of the first sub-segment and of the end face of the last; 0 without any.
inline double tnSegmentStation(const SegmentSketch3D& segment, int face) {
    if (segment.m_countSubSegs < 1)
        return 0.0;
    return face == SketchFace_Start ? segment.m_subSegs[0].m_station[SketchFace_Start]
                                    : segment.m_subSegs[segment.m_countSubSegs - 1].m_station[SketchFace_End];
}

#endif
