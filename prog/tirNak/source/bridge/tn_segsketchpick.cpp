/*
 * Filters the named points on the sub-segment faces of a copied segment sketch, in place. Report
 * and tendon points go through a renamer, while the connection point is matched against a pick
 * that also counts the hits. One pick can serve several sketches: its count adds up over the
 * calls, so the check belongs after the last sketch it covers.
 */
#include "bridge/tn_segsketchpick.h"

#include "model/sketch3d.h"
#include "model/tn_log.h"

#include <cstdio>

namespace {

// Builds the kept points in a second list and swaps it in, so the list being walked is not
// changed. Points with a blank name are dropped before the renamer is asked.
void pickList(AiNamedPoint3DList& list, const TNPointRenamer& renamer) {
    AiNamedPoint3DList kept;
    for (const AiNamedPoint3D& p : list) {
        if (p.m_name.isBlank())
            continue;
        if (const AIString* to = renamer.rename(p.m_name))
            kept.append(AiNamedPoint3D(p, *to));
    }
    list.swap(kept);
}

// Second index of m_facePoints, after the face.
const int kKindXP = 1;
const int kKindRP = 2;
const int kKindTP = 4;

} // namespace

void tnPickReportAndTendonPoints(SegmentSketch3D& sketch, const TNPointRenamer& rp, const TNPointRenamer& tp) {
    for (int k = 0; k < sketch.m_countSubSegs; ++k)
        for (int face = 0; face < 2; ++face) {
            pickList(sketch.m_subSegs[k].m_facePoints[face][kKindRP], rp);
            pickList(sketch.m_subSegs[k].m_facePoints[face][kKindTP], tp);
        }
}

// The pick holds references to both names, so the strings must outlive it. The selection is
// decided here once and does not follow later changes of the names.
TNConnectionPick::TNConnectionPick(const AIString& xpName, const AIString& xpReName)
    : m_selected(!xpName.isBlank() && !xpReName.isBlank()), m_xpName(xpName), m_xpReName(xpReName), m_found(0),
      m_subSeg(-1), m_face(0) {}

int tnPickConnectionPoint(SegmentSketch3D& sketch, TNConnectionPick& pick, bool withDefNames, double length, double z) {
    int found = 0;
    const int last = sketch.m_countSubSegs - 1;
    for (int k = 0; k < sketch.m_countSubSegs; ++k) {
        SubSegSketch3D& sub = sketch.m_subSegs[k];
        for (int face = 0; face < 2; ++face) {
            AiNamedPoint3DList& xp = sub.m_facePoints[face][kKindXP];
            // Without a selection the sketch's own connection points go too, and nothing is
            // counted.
            if (!pick.m_selected) {
                xp.clear();
                continue;
            }
            AiNamedPoint3DList kept;
            for (const AiNamedPoint3D& p : xp)
                if (p.m_name == pick.m_xpName) {
                    kept.append(AiNamedPoint3D(p, pick.m_xpReName));
                    ++found;
                    pick.m_subSeg = k;
                    pick.m_face = face;
                }
            xp.swap(kept);
            if (!withDefNames)
                continue;
            bool add = false;
            AiPoint3D at;
            // With 3 sub-segments, DEF_START belongs to the start face of 0, DEF_MID1 and DEF_MID2
            // to the start faces of 1 and 2, and DEF_END to the end face of 2. A sketch point that
            // itself bears the reserved name is kept as well, so the two count as 2.
            if (face == 0 && k == 0 && pick.m_xpName == "DEF_START") {
                add = true;
                at = AiPoint3D(0.0, 0.0, z);
            } else if (face == 0 && k > 0 && sketch.m_countSubSegs > 1) {
                char mid[32];
                std::snprintf(mid, sizeof mid, "DEF_MID%d", k);
                if (pick.m_xpName == mid) {
                    add = true;
                    at = sub.m_facePoint[0];
                }
            } else if (face == 1 && k == last && pick.m_xpName == "DEF_END") {
                add = true;
                at = AiPoint3D(length, 0.0, z);
            }
            if (add) {
                xp.append(AiNamedPoint3D(at, pick.m_xpReName));
                ++found;
                pick.m_subSeg = k;
                pick.m_face = face;
            }
        }
    }
    pick.m_found += found;
    return found;
}

// Any count but 1 is an error, so a name found twice is reported like one not found.
int tnCheckConnectionPick(const TNConnectionPick& pick, const char* where, int segment) {
    if (!pick.m_selected || pick.m_found == 1)
        return 0;
    aiLogMessage(TNLogLevel_Error, "Error: %s countSetXP %d, did not find XP named '%s' in segment %d", where,
                 pick.m_found, pick.m_xpName.text(), segment);
    return 1;
}
