/*
 * Works out how a segment and its joint bulkhead are turned and shifted in the y-z plane, and
 * words the result as status texts. cyBuildJointList lists a segment's control points; the
 * rotation and translation texts look points up by their position in that list and store angle and
 * shift in CYSegAlignment. For the bulkhead, cyCollectJointMouldCps supplies points in the
 * bulkhead's own system, and cyEvaluateJointBHAlign fills CYJointBHAlign from them through
 * cyComputeJointBHAlign and, for AlignToFront, alignToFront. cyLongLineBulkheadSystem then applies
 * a CYJointBHAlign to the setting-out system, so its fields must be computed beforehand.
 */
#include "model/cy_aligneval.h"
#include "model/cy_alignment.h"
#include "model/cy_segstate.h"
#include "model/cy_settings.h"

#include <cmath>

namespace {

// The first hint of that name wins. The pointer refers into the list, so it must not outlive it.
const CYTopoHint* findHint(const CYTopoHintList& hints, const char* name) {
    for (const CYTopoHint& hint : hints)
        if (hint.m_name == name)
            return &hint;
    return nullptr;
}

// With duplicate names the first point is taken, whereas cyResolvePointChoices keeps the last one.
const CYJointMouldCp* findMouldCp(const CYJointMouldCpList& list, const AIString& name) {
    for (const CYJointMouldCp& cp : list)
        if (cp.m_name == name)
            return &cp;
    return nullptr;
}

// The entry at the index (counting every entry), or null.
const CYJointListEntry* entryAt(const CYJointList& list, int index) {
    int i = 0;
    for (const CYJointListEntry& entry : list) {
        if (i == index)
            return &entry;
        ++i;
    }
    return nullptr;
}

// Sorting key of an up-cast list: sub-segment first, then SegPos.
bool comesAfter(const CYJointListEntry& a, const CYJointListEntry& b) {
    // Both keys run downwards: the higher sub-segment comes first, and within it the higher
    // SegPos. Two sub-segments with SegPos 0 and 1 end up as sub 1 pos 1, sub 1 pos 0, sub 0 pos
    // 1, sub 0 pos 0. The comparisons are strict, so equal entries never swap and the sort ends.
    if (a.m_subIndex != b.m_subIndex)
        return a.m_subIndex < b.m_subIndex;
    return a.m_cp->m_segPos < b.m_cp->m_segPos;
}

// The cross-fall angle of the line from (y1, z1) to (y2, z2), taken left to right so that swapping the points keeps
// it; false for coinciding points.
bool crossFallAngle(double y1, double z1, double y2, double z2, double& rad) {
    double dy = y2 - y1;
    double dz = z2 - z1;
    // Example: (0, 0) to (4, 3) gives asin(3/5) = 36.87 degrees. From (4, 3) to (0, 0) the
    // differences are -4 and -3, both signs are turned here, and the angle is again 36.87.
    if (dy < 0.0) {
        dy = -dy;
        dz = -dz;
    }
    const double d2 = dy * dy + dz * dz;
    // Compared as squared distance; it also keeps the division below away from zero. rad stays
    // untouched on false.
    if (d2 < kCyAlignMinDist2)
        return false;
    rad = cpAsin(dz / std::sqrt(d2));
    return true;
}

double toDeg(double rad) {
    return rad * 180.0 / kCpPi;
}

// ", Rotation by %.3lf Deg"
void appendRotation(AIString& text, double rad) {
    text.appendFormat(", Rotation by %.3lf Deg", toDeg(rad));
}

// "Translation by y %s z %s" in the project's units.
void appendYZ(AIString& text, const char* format, double y, double z, CYSettings& settings) {
    // Each text gets its own AIString before the next formatLength call, so both are still intact
    // when appendFormat reads them. The format must hold exactly two %s, y first.
    const AIString yText(settings.formatLength(y));
    const AIString zText(settings.formatLength(z));
    text.appendFormat(format, yText.text(), zText.text());
}

// Turns the joint bulkhead so that it stands square to the front bulkhead; false with the reason in text.
bool alignToFront(AIString& text, CYJointBHAlign& align, const FinSegTrunc& segment, const CYSegAlignment& segAlign,
                  const CPLocSystem3D& B, bool longLineSecBH) {
    // F is the segment's casting system with the segment alignment applied, and R is the bulkhead
    // system B seen from F. All the vectors below are therefore in the front frame, where z = 0 is
    // the reference level.
    const CPLocSystem3D F = cpComposeSystems(cySegAlignSystem(segAlign), segment.m_sysCastCC);
    const CPLocSystem3D R = cpRelativeSystem(B, F);
    const AiPoint3D& o = R.origin;
    const AiPoint3D& y = R.dirY;
    const AiPoint3D& z = R.dirZ;
    const AiPoint3D n = cpVecCross(y, z);
    // n is the bulkhead plane's normal. Its x part must not vanish: v below has the components
    // (-n.y, n.x, 0) before normalizing, and q divides by n.x.
    if (std::fabs(n.x) < kCyAlignToFrontMinNx) {
        text = "'AlignToFront' align dirX wrong (< 0.1)! Must be an error!";
        return false;
    }
    // v is perpendicular to both the front z axis and n, so it is the direction within the
    // bulkhead plane that has no z part in the front frame. The bulkhead's y axis is to be turned
    // onto it.
    AiPoint3D v = cpVecCross(AiPoint3D(0.0, 0.0, 1.0), n);
    cpVecNormalize(v);
    const double d = cpVecDot(v, y);
    // The absolute value is tested because v may just as well point the opposite way; that case is
    // flipped right after, so the rotation is always the smaller of the two.
    if (std::fabs(d) < std::cos(kCyAlignToFrontMaxRad)) {
        text = "'AlignToFront' yields more than 80 degree alignment! Must be an error!";
        return false;
    }
    if (d < 0.0)
        v = cpVecNegate(v);
    // Angle from the chord between two unit vectors: 30 degrees apart they differ by 0.5176, and 2
    // x asin(0.2588) gives 30 degrees again. The chord has no sign, so the side of z on which v
    // lies supplies it.
    double rot = 2.0 * cpAsin(cpVecLength(cpVecSub(v, y)) / 2.0);
    if (cpVecDot(v, z) < 0.0)
        rot = -rot;
    align.m_rotRad = rot;
    // The point of R's y-z plane at p's y and at the front frame's z = 0.
    const AiPoint3D p = o + y * align.m_y + z * align.m_z;
    // x solves n · (q - o) = 0 with y = p.y and z = 0. For n = (0.8, 0.6, 0), o = (5, 0, 0) and
    // p.y = 2 it is (4 - 1.2) / 0.8 = 3.5. Since q lies in the bulkhead plane, its local y and z
    // describe it fully.
    const AiPoint3D q((cpVecDot(n, o) - n.y * p.y) / n.x, p.y, 0.0);
    const AiPoint3D local = cpGlobalToLocal(q, R);
    align.m_y = local.y;
    align.m_z = local.z;
    // Without a translation of its own, a long-line secondary bulkhead follows the segment's
    // translation instead of the point just found. The y sign is reversed and z kept: a segment
    // shift of (0.2, 0.1) becomes (-0.2, 0.1).
    if (align.m_transActive == 0 && longLineSecBH) {
        if (segAlign.m_trAlActive == 0) {
            align.m_y = 0.0;
            align.m_z = 0.0;
        } else {
            align.m_y = -segAlign.m_y;
            align.m_z = segAlign.m_z;
        }
    }
    return true;
}

} // namespace

// The entries point at the segment's own control points, so the list is valid only while those
// stay in place. Without upCast the order is by sub-segment, then as stored.
void cyBuildJointList(CYJointList& list, const FinSegTrunc& segment, bool upCast) {
    list.clear();
    for (int i = 0; i < segment.countSub(); ++i)
        for (ControlPoint3D& cp : segment.sub(i).m_cps) {
            CYJointListEntry* entry = list.appendNew();
            entry->m_subIndex = i;
            entry->m_cp = &cp;
        }
    if (!upCast || list.count() < 2)
        return;
    // Adjacent swaps until a pass swaps nothing: equal keys keep their order.
    bool swapped = true;
    // The items are swapped and the nodes stay linked as they are, so walking on from node remains
    // valid.
    while (swapped) {
        swapped = false;
        for (auto* node = list.first(); node && node->next; node = node->next)
            if (comesAfter(node->item, node->next->item)) {
                std::swap(node->item, node->next->item);
                swapped = true;
            }
    }
}

// Turns point names into list positions. Only Joint2 points qualify, but index counts all entries,
// because alignmentRotationText and entryAt count that way too. If a name occurs twice, the last
// one wins.
void cyResolvePointChoices(const CYJointList& list, AIString texts[kCyMaskNameCount], int indices[kCyMaskNameCount]) {
    const CYJointListEntry* fallback = nullptr;
    int fallbackIndex = -1;
    for (int k = 0; k < kCyMaskNameCount; ++k)
        indices[k] = -1;
    int index = 0;
    for (const CYJointListEntry& entry : list) {
        if (entry.m_cp->m_jointMarker == CYJointMarker_Joint2) {
            if (!fallback) {
                fallback = &entry;
                fallbackIndex = index;
            }
            for (int k = 0; k < kCyMaskNameCount; ++k)
                if (texts[k] == entry.m_cp->m_name)
                    indices[k] = index;
        }
        ++index;
    }
    // A name without a match falls back to the first Joint2 point, and its text is rewritten so
    // that text and index agree. If the list has no Joint2 point, the index is -1 and the text
    // empty.
    for (int k = 0; k < kCyMaskNameCount; ++k)
        if (indices[k] < 0) {
            indices[k] = fallbackIndex;
            texts[k] = fallback ? fallback->m_cp->m_name : AIString();
        }
}

AIString cyJointListLabel(const CYJointListEntry& entry) {
    AIString label;
    // Sub-segments are counted from 1 in the label but from 0 in the entry.
    label.appendFormat("Sub %d Name %s Align %s", entry.m_subIndex + 1, entry.m_cp->m_name.text(),
                       entry.m_cp->m_segPos == 0 ? "Start" : "End");
    return label;
}

bool alignmentRotationText(const FinSegTrunc* segment, const CYJointList& list, AIString& text, bool compute,
                           CYSegAlignment& align, int& state) {
    // Without a segment, text and state keep what the caller had in them.
    if (!segment)
        return false;
    const char* modeText = cyBHPlaneModeText(align.m_hzAlActive);
    if (align.m_hzAlActive == CYBHPlaneMode_Inactive) {
        text = modeText;
        state = CYAlignState_Unused;
        return false;
    }
    text.clear();
    AIString detail;
    AiPoint3D p1, p2;
    bool found1 = false;
    bool found2 = false;
    if (align.m_hzAlActive == CYBHPlaneMode_ByCp) {
        AIString label1("Undefined");
        AIString label2("Undefined");
        int index = 0;
        for (const CYJointListEntry& entry : list) {
            // An index of -1 matches no entry, so the label remains "Undefined" and the point
            // counts as not found.
            if (index == align.m_cpInd1) {
                label1 = cyJointListLabel(entry);
                p1 = entry.m_cp->m_posLocal;
                found1 = true;
            }
            if (index == align.m_cpInd2) {
                label2 = cyJointListLabel(entry);
                p2 = entry.m_cp->m_posLocal;
                found2 = true;
            }
            ++index;
        }
        detail.appendFormat(" CP1 [%s] - CP2 [%s]", label1.text(), label2.text());
    } else if (align.m_hzAlActive == CYBHPlaneMode_ByCSSurface) {
        const CYTopoHint* f0 = findHint(segment->otherJointPoints(), "F0");
        const CYTopoHint* f1 = findHint(segment->otherJointPoints(), "F1");
        if (f0 && f1) {
            p1 = f0->m_posLocal;
            p2 = f1->m_posLocal;
            found1 = found2 = true;
            detail = " Surface 1 + Surface 2";
        } else {
            text = "cross-section surface not defined!";
        }
    }
    text.appendFormat("%s - %s", modeText, detail.text());
    // Without compute the stored angle is shown as it stands; the points found above then serve
    // only the text.
    if (!compute) {
        appendRotation(text, align.m_rotRad);
        state = CYAlignState_Valid;
        return true;
    }
    if (!found1 || !found2) {
        text.prepend("Inactive by invalid data! ");
        // A failed computation resets the angle to 0, so that no earlier rotation stays in effect
        // next to the error state.
        align.m_rotRad = 0.0;
        state = CYAlignState_Error;
        return false;
    }
    double rad = 0.0;
    if (!crossFallAngle(p1.y, p1.z, p2.y, p2.z, rad)) {
        text.prepend("Inactive by error: points parallel to system! ");
        align.m_rotRad = 0.0;
        state = CYAlignState_Error;
        return false;
    }
    align.m_rotRad = rad;
    appendRotation(text, rad);
    state = CYAlignState_Valid;
    return true;
}

bool alignmentTranslationText(const FinSegTrunc* segment, const CYJointList& list, AIString& text, bool compute,
                              CYSegAlignment& align, int& state, CYSettings& settings) {
    (void)compute; // the translation is always computed
    if (!segment)
        return false;
    const char* modeText = cyBHPlaneModeText(align.m_trAlActive);
    if (align.m_trAlActive == CYBHPlaneMode_Inactive) {
        text = modeText;
        state = CYAlignState_Unused;
        return false;
    }
    AIString detail("Undefined");
    AiPoint3D point;
    bool found = false;
    if (align.m_trAlActive == CYBHPlaneMode_ByCp) {
        // The index counts every entry of the list, whatever its joint marker.
        const CYJointListEntry* entry = align.m_cpInd >= 0 ? entryAt(list, align.m_cpInd) : nullptr;
        if (entry) {
            detail.clear();
            detail.appendFormat("CP [%s]", cyJointListLabel(*entry).text());
            point = entry->m_cp->m_posLocal;
            found = true;
        }
    } else if (align.m_trAlActive == CYBHPlaneMode_ByCSSurface) {
        const CYTopoHint* cent = findHint(segment->otherJointPoints(), "Cent");
        if (cent) {
            detail = "CenterHint";
            point = cent->m_posLocal;
            found = true;
        } else {
            detail = "undefined CenterHint";
        }
    }
    text.clear();
    text.appendFormat("%s - %s", modeText, detail.text());
    if (!found) {
        text.prepend("Error by invalid data! ");
        // Like the angle in alignmentRotationText, the shift is cleared on error instead of
        // keeping an older value.
        align.m_y = 0.0;
        align.m_z = 0.0;
        state = CYAlignState_Error;
        return false;
    }
    align.m_y = point.y;
    align.m_z = point.z;
    appendYZ(text, ", Translation by y %s z %s", point.y, point.z, settings);
    state = CYAlignState_Valid;
    return true;
}

bool cyComputeJointBHAlign(AIString& title, AIString& text, CYJointBHAlign& align, const CYJointMouldCpList& mouldCps,
                           const CYTopoHintList& jointPoints) {
    // Everything is reset first, so modes that are off yield 0. A later failure can leave a
    // partial result: if the rotation points are missing, y and z already hold the translation.
    align.m_y = 0.0;
    align.m_z = 0.0;
    align.m_rotRad = 0.0;
    if (align.m_transActive == CYBHPlaneMode_ByCp) {
        const CYJointMouldCp* cp = findMouldCp(mouldCps, align.m_cpTransName);
        if (!cp) {
            title = "Unable to find control point";
            text.appendFormat("Unable to find demanded control point '%s' with 'Translation'",
                              align.m_cpTransName.text());
            return false;
        }
        align.m_y = cp->m_y;
        align.m_z = cp->m_z;
    } else if (align.m_transActive == CYBHPlaneMode_ByCSSurface) {
        // jointPoints must already be in the bulkhead's system, as the mould points are; otherwise
        // translation and rotation would mix two frames.
        const CYTopoHint* cent = findHint(jointPoints, "Cent");
        if (!cent) {
            title = "Unable to find data";
            text.append("Unable to find cross-section center with 'Translation'");
            return false;
        }
        align.m_y = cent->m_posLocal.y;
        align.m_z = cent->m_posLocal.z;
    }
    double y1 = 0.0, z1 = 0.0, y2 = 0.0, z2 = 0.0;
    if (align.m_rotType == CYJointBHRotType_Rotate) {
        const CYJointMouldCp* cp1 = findMouldCp(mouldCps, align.m_cpRotName1);
        const CYJointMouldCp* cp2 = findMouldCp(mouldCps, align.m_cpRotName2);
        if (!cp1 || !cp2) {
            title = "Unable to find control point";
            text.appendFormat("Unable to find demanded control point '%s' with 'Rotate'",
                              (!cp1 ? align.m_cpRotName1 : align.m_cpRotName2).text());
            return false;
        }
        y1 = cp1->m_y;
        z1 = cp1->m_z;
        y2 = cp2->m_y;
        z2 = cp2->m_z;
    } else if (align.m_rotType == CYJointBHRotType_ByCSSurface) {
        const CYTopoHint* f0 = findHint(jointPoints, "F0");
        const CYTopoHint* f1 = findHint(jointPoints, "F1");
        if (!f0 || !f1) {
            title = "Unable to find data";
            text.append("Unable to find cross-section surface nodes with rotation!");
            return false;
        }
        y1 = f0->m_posLocal.y;
        z1 = f0->m_posLocal.z;
        y2 = f1->m_posLocal.y;
        z2 = f1->m_posLocal.z;
    } else {
        // None, and AlignToFront which the caller computes.
        return true;
    }
    double rad = 0.0;
    if (!crossFallAngle(y1, z1, y2, z2, rad)) {
        title = "Error on 'Rotate'";
        text.append("Singularity with the chosen control points, they have the same coordinates!\nPlease choose "
                    "another Control Point!");
        return false;
    }
    align.m_rotRad = rad;
    return true;
}

int cyEvaluateJointBHAlign(AIString& text, CYJointBHAlign& align, const FinSegTrunc* segment,
                           const CYSegAlignment& segAlign, bool longLineSecBH, const AIString& jointBHName,
                           const CYJointMouldCpList& mouldCps, CYSettings& settings) {
    text.clear();
    // A segment with a predecessor takes no bulkhead alignment here; cyLongLineBulkheadSystem
    // likewise ignores align in that case.
    if (!segment || segment->m_finSegPre ||
        (align.m_transActive == CYBHPlaneMode_Inactive && align.m_rotType == CYJointBHRotType_None)) {
        text = "Unused";
        return CYAlignState_Unused;
    }
    // An alignment needs a real joint bulkhead to act on; the long-line secondary bulkhead is
    // exempt from this name test.
    if (!longLineSecBH && cyIsNoJointBulkhead(jointBHName)) {
        text = "Invalid due to false secBulkhead";
        return CYAlignState_Error;
    }
    const CPLocSystem3D B = segment->bulkheadSideSystem(FinSegState_SettingOutConf);
    // Works on a copy because the conversion to B changes the points in place, and the segment's
    // own points must keep their coordinates.
    CYTopoHintList points = cyCopyJointPoints(segment->castJointPoints());
    cyJointPointsToLocal(points, B);
    AIString title;
    AIString reason;
    // Only the short title reaches the status text; the longer reason is dropped.
    if (!cyComputeJointBHAlign(title, reason, align, mouldCps, points)) {
        text = title;
        return CYAlignState_Error;
    }
    // Has to follow cyComputeJointBHAlign, which leaves the rotation at 0 for this type but sets
    // the y and z that alignToFront starts from and replaces.
    if (align.m_rotType == CYJointBHRotType_AlignToFront &&
        !alignToFront(text, align, *segment, segAlign, B, longLineSecBH))
        return CYAlignState_Error;

    // AlignToFront yields a shift even when no translation mode is active, so it is reported then
    // as well.
    if (align.m_transActive != CYBHPlaneMode_Inactive || align.m_rotType == CYJointBHRotType_AlignToFront) {
        appendYZ(text, "Translation by y %s z %s", align.m_y, align.m_z, settings);
        if (align.m_rotType != CYJointBHRotType_None) {
            // The same shift expressed in axes turned by the angle: y = 1, z = 2 and 90 degrees
            // give y = 2, z = -1.
            const double s = std::sin(align.m_rotRad);
            const double c = std::cos(align.m_rotRad);
            appendYZ(text, " (past rot y %s z %s)", s * align.m_z + c * align.m_y, c * align.m_z - s * align.m_y,
                     settings);
        }
        if (align.m_transActive == CYBHPlaneMode_ByCp)
            text.appendFormat(" CP [%s]", align.m_cpTransName.text());
    }
    if (align.m_rotType != CYJointBHRotType_None) {
        if (!text.isBlank())
            text.append(", ");
        text.appendFormat("'%s' rotates by %.3lf Deg", cyJointBHRotTypeText(align.m_rotType), toDeg(align.m_rotRad));
        if (align.m_rotType == CYJointBHRotType_Rotate)
            text.appendFormat(", CP [%s] and CP [%s]", align.m_cpRotName1.text(), align.m_cpRotName2.text());
    }
    return CYAlignState_Valid;
}

void cyCollectJointMouldCps(CYJointMouldCpList& out, const CYJointList& list, const FinSegTrunc& segment) {
    out.clear();
    const CPLocSystem3D B = segment.bulkheadSideSystem(FinSegState_SettingOutConf);
    for (const CYJointListEntry& entry : list) {
        // Only Joint1 points are offered to the bulkhead, while cyResolvePointChoices picks from
        // Joint2.
        if (entry.m_cp->m_jointMarker != CYJointMarker_Joint1)
            continue;
        // From the casting system to global and then into the bulkhead system B, the frame
        // cyEvaluateJointBHAlign also uses for its joint points. The x part is not kept, as the
        // alignment acts in the y-z plane only.
        const AiPoint3D local = cpGlobalToLocal(cpLocalToGlobal(entry.m_cp->m_posLocal, segment.m_sysCastCC), B);
        CYJointMouldCp* cp = out.appendNew();
        cp->m_name = entry.m_cp->m_name;
        cp->m_y = local.y;
        cp->m_z = local.z;
    }
}

CPLocSystem3D cySegAlignSystem(const CYSegAlignment& align) {
    CPLocSystem3D sys;
    // Applying cyUnalignSystem to a default system gives the alignment as a system of its own,
    // which alignToFront can compose with the casting system.
    cyUnalignSystem(sys, CPLocSystem3D(), align);
    return sys;
}

bool cyLongLineBulkheadSystem(CPLocSystem3D& out, const CYMouldRef& ref, const FinSegTrunc& segment,
                              const CYJointBHAlign& align) {
    // On false, here and for the "Local" mould below, out is left unchanged.
    if (!ref.isLongLine())
        return false;
    const bool down = cyIsCastDown(segment);
    // The segment's far joint seen from the joint it is cast against.
    const CPLocSystem3D joint =
        down ? cpRelativeSystem(segment.m_sysSOStart, segment.m_sysSOEnd)
             : cpRelativeSystem(cpTurnedSystem(segment.m_sysSOEnd), cpTurnedSystem(segment.m_sysSOStart));
    const FinSegment* conjugate = segment.m_finSegPre;
    if (conjugate) {
        if (conjugate->m_mouldName == "Local")
            return false;
        // The choice is crosswise: a down-cast segment attaches to its predecessor's up-cast yard
        // system, and an up-cast one to the down-cast system.
        out = cpComposeSystems(joint, down ? conjugate->yardSystemForUpCast() : conjugate->yardSystemForDownCast());
        return true;
    }
    CPLocSystem3D M = ref.sysForSetOut();
    if (align.hasRotation() || align.usesTranslation()) {
        CPLocSystem3D D;
        if (align.hasRotation()) {
            const double r = align.m_rotRad;
            // These axes are turned by -r, the reverse of the alignment's rotation.
            D.dirY = AiPoint3D(0.0, std::cos(r), -std::sin(r));
            D.dirZ = AiPoint3D(0.0, std::sin(r), std::cos(r));
        }
        M = cpComposeSystems(D, M);
        if (align.usesTranslation()) {
            // The rotation must be composed first, since the shift runs along the turned axes.
            // With y = 1, z = 2 and 90 degrees the origin moves by -2 along the old y axis and +1
            // along the old z axis, the negative of the "past rot" values in
            // cyEvaluateJointBHAlign.
            cpVecAddScaledTo(M.origin, M.dirY, -align.m_y);
            cpVecAddScaledTo(M.origin, M.dirZ, -align.m_z);
        }
    }
    out = cpComposeSystems(joint, cpTurnedSystem(M));
    return true;
}

bool cyIsNoJointBulkhead(const AIString& name) {
    // A blank name and "Primitive" both count as having no joint bulkhead; the comparison is with
    // the exact name.
    return name.isBlank() || name == "Primitive";
}

AIString cyActiveSurveyText(const AIString& name) {
    AIString text;
    text.appendFormat(" (active survey = '%s')", name.text());
    return text;
}

void extendLineByGuidePipe(AiPoint3D& outStart, AiPoint3D& outEnd, const AiPoint3D& start, const AiPoint3D& end,
                           const CYGuidePipe* pipe) {
    // Both points are copied before anything is written, so the outputs may be the same variables
    // as the inputs.
    const AiPoint3D a = start;
    const AiPoint3D b = end;
    outStart = a;
    outEnd = b;
    if (!pipe)
        return;
    AiPoint3D d = cpVecSub(b, a);
    // Coinciding points give no direction; the line is then returned without extension.
    if (cpVecNormalize(d) <= 0.0)
        return;
    // m_len1 lengthens the line before the start and m_len2 beyond the end: from x = 0 to 10 with
    // lengths 0.5 and 0.3 the result runs from -0.5 to 10.3.
    outStart = cpVecAddScaled(a, d, -pipe->m_len1);
    outEnd = cpVecAddScaled(b, d, pipe->m_len2);
}

CYTopoHintList cyCopyJointPoints(const CYTopoHintList& points) {
    return CYTopoHintList(points);
}
