// Station and coordinate-system queries along an axis and its secondary axes.
#include "axis/biaxis.h"

#include "axis/biaxis_querycache.h"
#include "model/tn_log.h"

#include <cmath>
#include <cstring>

namespace {

const double kLimit = 1e-5;     // iterations along the axis stop below this (m)
const int kMaxLoops = 1000;     // and after this many corrections
const double kSlopeStep = 0.01; // station step of the central differences of secondary-axis formulas

AiPoint3D unit(AiPoint3D v) {
    aiNormalize3D(v);
    return v;
}

// Compares bit patterns, not values: a NaN matches an identical NaN, so a NaN parameter does not
// force a new evaluation each time, while 0.0 and -0.0 count as different.
bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof(double)) == 0;
}

// Walks the tree by the same key order it is searched with, smaller names to the left, and returns
// nullptr when the name is missing. The pointer goes into the tree itself, so it is used at once
// and not kept.
const AiValue* findValue(const TNValueTree& tree, const AIString& name) {
    for (const TNValueTree::Node* node = tree.root; node; node = name < node->key ? node->left : node->right)
        if (name == node->key)
            return &node->value;
    return nullptr;
}

} // namespace

// ---- main axis -----------------------------------------------------------------------------------------------

AiPoint3D BIAxis::getMainPointAtStation(double station, AiPoint3D* dirOut) const {
    // Position and height take different arguments: the plan view is evaluated at a length, so the
    // station is converted first, while the height profile takes the station itself.
    if (isPlanType()) {
        AiPoint2D tangent;
        const AiPoint2D p = m_planView.evalAtLength(m_stationData.toLength(station), dirOut ? &tangent : nullptr);
        double grade = 0.0;
        const double z = m_shearPlan.getHeightAtStation(station, &grade);
        if (dirOut) {
            // Along the plan length the grade of a falling station runs the other way.
            const bool down = isDownKind();
            // Example for a falling axis: the height rises by 0.02 per station, so along the plan
            // tangent it drops by 0.02. The vector (tx, ty, -0.02) is normalized and then negated,
            // which gives (-tx, -ty, 0.02) before scaling, the direction of growing stations.
            AiPoint3D d(tangent.x, tangent.y, down ? -grade : grade);
            aiNormalize3D(d);
            if (down)
                d.negate();
            *dirOut = d;
        }
        return AiPoint3D(p.x, p.y, z);
    }
    if (m_axisType == BIAxisType_Polygon)
        return m_polygon.getPositionAtStation(station, dirOut, false);
    // An axis that is neither plan nor polygon has no geometry here: the direction is zero and the
    // point is the default one, so a caller cannot count on a unit vector.
    if (dirOut)
        dirOut->set(0.0, 0.0, 0.0);
    return AiPoint3D();
}

AiSys3D BIAxis::getMainSysAtStation(double station) const {
    AiSys3D sys;
    if (isPlanType()) {
        AiPoint3D dirX;
        sys.m_origin = getMainPointAtStation(station, &dirX);
        sys.setByDirX(dirX);
    } else if (m_axisType == BIAxisType_Polygon) {
        sys = m_polygon.getSystemAtStation(station);
    }
    return sys;
}

// A null side selects the main axis. The method is not const because the secondary-axis path
// writes station values into m_stationParamTree and fills the query cache.
AiSys3D BIAxis::getSysAtStation(double station, const TNCSSideAxis* side) {
    return side ? getSideSysAtStation(station, side) : getMainSysAtStation(station);
}

// ---- formulas of secondary axes ------------------------------------------------------------------------------

void BIAxis::setStationValues(double station) {
    // Puts the parameters' values at this station into the shared m_stationParamTree. Formulas
    // read whatever the tree holds, so this must run before stationFormulaValue, and the tree
    // stays at the last station set once the query is over.
    for (int i = 0; i < m_paramList.m_count; ++i) {
        const AxStaParam& param = *m_paramList.m_items[i];
        AiValue* value = m_stationParamTree.getObjectByLabel(param.m_name);
        if (!value) {
            aiLogMessage(TNLogLevel_Warning,
                         "Warning: BIAxis::buildParamValueTreeWithStaPos !valTree->getObjectByLabel with name '%s'",
                         param.m_name.text());
            return;
        }
        value->setFloat(param.getValueAtStation(station));
    }
}

// Evaluates the formula against the tree as it stands; the station is not passed in, so the caller
// must have set it with setStationValues. A formula that does not resolve gives 0.0 and ok false.
double BIAxis::stationFormulaValue(const TNFormula& formula, bool* ok) {
    // A working copy: the formula itself keeps the state of its resolution.
    auto evaluate = [this, &formula](TNNameSet* used, bool* resolved) {
        TNFormula work;
        work.m_text = formula.m_text;
        *resolved = work.resolve(&m_stationParamTree, nullptr, "", used).total() == 0;
        return *resolved ? work.m_value : 0.0;
    };
    if (!m_useQueryCache)
        return evaluate(nullptr, ok);
    if (!m_queryCache)
        m_queryCache.reset(new BIAxisQueryCache);
    std::vector<BIAxisQueryCache::Slot>& slots = m_queryCache->m_slots;
    // The key's entries as the tree holds them now; true when that is how the slot saw them.
    auto refresh = [this](std::vector<BIAxisQueryCache::KeyEntry>& key) {
        // Tests and updates the key in one pass. The assignments run even after a mismatch has
        // been found, so the whole key is current afterwards; a second call would therefore report
        // true. A missing name is held as type -1 and number 0.0.
        bool same = true;
        for (BIAxisQueryCache::KeyEntry& entry : key) {
            const AiValue* value = findValue(m_stationParamTree, entry.name);
            const bool present = value != nullptr;
            const double number = present ? value->m_float : 0.0;
            const int type = present ? value->m_type : -1;
            same = same && present == entry.present && type == entry.type && sameBits(number, entry.number);
            entry.present = present;
            entry.number = number;
            entry.type = type;
        }
        return same;
    };
    for (BIAxisQueryCache::Slot& slot : slots) {
        // Slots are matched by exact text, so "a+b" and "a + b" take two slots even though they
        // compute the same value.
        if (std::strcmp(slot.text.text(), formula.m_text.text()) != 0)
            continue;
        // A changed key means a new evaluation, and the key already holds the new values by then.
        // A formula that reads no station-dependent name has an empty key, so its first result is
        // reused for as long as the slot exists.
        if (!refresh(slot.key))
            slot.result = evaluate(nullptr, &slot.ok);
        *ok = slot.ok;
        return slot.result;
    }

    // First evaluation of this text: the station-dependent names it reads become its key.
    if (static_cast<int>(slots.size()) >= BIAxisQueryCache::MaxSlots)
        slots.clear();
    TNNameSet used;
    BIAxisQueryCache::Slot slot;
    slot.text = formula.m_text;
    // The evaluation has to come before the key is built, because it is what collects the names in
    // used.
    slot.result = evaluate(&used, &slot.ok);
    for (int i = 0; i < m_paramList.m_count; ++i) {
        const AIString& name = m_paramList.m_items[i]->m_name;
        // Names the formula does not read start out as known and are skipped; the loop below also
        // drops names already in the key, so a parameter listed twice gets one entry.
        bool known = !tnTreeContains(used, name);
        for (const BIAxisQueryCache::KeyEntry& entry : slot.key)
            known = known || entry.name == name;
        if (!known)
            slot.key.push_back({name, false, 0.0, -1});
    }
    // Replaces the placeholder entries with the tree's current values. The tree has not been set
    // to another station since the evaluation above, so key and result belong together; the return
    // value has no meaning here.
    refresh(slot.key);
    // Failed evaluations are stored as well, with ok false and 0.0, so a bad formula is not parsed
    // again while its key stays the same.
    slots.push_back(slot);
    *ok = slot.ok;
    return slot.result;
}

// Value of one formula at a station and, on request, its change per unit of station. Blank or
// unresolved text gives 0.0 for both, and blank text leaves the tree untouched.
double BIAxis::sideFormulaAt(const TNFormula& formula, double station, double* slopeOut) {
    if (slopeOut)
        *slopeOut = 0.0;
    if (formula.m_text.isBlank())
        return 0.0;
    setStationValues(station);
    bool ok = false;
    const double value = stationFormulaValue(formula, &ok);
    if (!ok)
        return 0.0;
    // Central difference over 0.02 of station: values 3.01 ahead and 2.99 behind give a slope of
    // 1. A neighbour that fails takes the middle value, so its side contributes no difference.
    if (slopeOut) {
        setStationValues(station + kSlopeStep);
        double plus = stationFormulaValue(formula, &ok);
        if (!ok)
            plus = value;
        // The tree is left at this lower station on return, so whoever evaluates next must set the
        // station again.
        setStationValues(station - kSlopeStep);
        double minus = stationFormulaValue(formula, &ok);
        if (!ok)
            minus = value;
        *slopeOut = (plus - minus) / (2.0 * kSlopeStep);
    }
    return value;
}

// The temporary formula still profits from the query cache, since slots are found by text and not
// by formula object.
double BIAxis::buildParamValueTreeWithStaPosSide(const char* formula, double station, double* slopeOut) {
    TNFormula f;
    f.m_text = formula;
    return sideFormulaAt(f, station, slopeOut);
}

// ---- secondary axis ------------------------------------------------------------------------------------------

AiSys3D BIAxis::getSideSysAtStation(double station, const TNCSSideAxis* side) {
    AiSys3D sys;
    // Secondary axes are defined as offsets from a plan and a height profile, so for other axis
    // types, or without a side, the default system is returned.
    if (!side || !isPlanType())
        return sys;
    AiPoint2D tangent, curvature;
    const AiPoint2D p = m_planView.evalAtLength(m_stationData.toLength(station), &tangent, &curvature);
    // The plan normal is the tangent turned 90 degrees to the left, so a positive v lies left of
    // the direction of growing plan length. Turning the curvature vector the same way gives the
    // normal's rate of change.
    const AiPoint2D normal(-tangent.y, tangent.x);
    const AiPoint2D normalRate(-curvature.y, curvature.x);
    double gradeMain = 0.0;
    const double zMain = m_shearPlan.getHeightAtStation(station, &gradeMain);
    double dv = 0.0;
    const AiPoint2D shiftOffset = side->m_sidePlan.getOffsetAtStation(station, &dv);
    const double u = shiftOffset.x;
    double v = shiftOffset.y;
    double de = 0.0;
    double e = side->m_elevOffset.getHeightAtStation(station, &de);

    const bool planFormula = !side->m_plan.m_text.isBlank();
    const bool elevFormula = !side->m_elev.m_text.isBlank();
    if (planFormula || elevFormula) {
        // Each pass sets the tree once and evaluates both formulas at that station, which saves
        // setting the values again per formula. The middle value shifts the axis, the outer two
        // give the slopes.
        const double at[3] = {station - kSlopeStep, station, station + kSlopeStep};
        double plan[3] = {0.0, 0.0, 0.0};
        double elev[3] = {0.0, 0.0, 0.0};
        for (int k = 0; k < 3; ++k) {
            setStationValues(at[k]);
            bool ok = false;
            if (planFormula)
                plan[k] = stationFormulaValue(side->m_plan, &ok);
            if (elevFormula)
                elev[k] = stationFormulaValue(side->m_elev, &ok);
        }
        // Formula offsets are added to the tabulated ones, and their slopes likewise, so both
        // sources act together.
        v += plan[1];
        e += elev[1];
        dv += (plan[2] - plan[0]) / (2.0 * kSlopeStep);
        de += (elev[2] - elev[0]) / (2.0 * kSlopeStep);
    }

    const bool down = isDownKind();
    // The rates so far are per station, but tangent and normalRate are per plan length. On a
    // falling axis the two run against each other, so an offset growing by 0.1 per station changes
    // by -0.1 per length.
    if (down) {
        gradeMain = -gradeMain;
        dv = -dv;
        de = -de;
    }
    // Derivative of p + normal * v along the plan length. Example: on a left curve of radius 100
    // with v = 10, the normalRate term shortens the tangent to 0.9, so a height rate of 0.03
    // becomes a true slope of 0.03 / 0.9 = 0.033 on the inner path.
    AiPoint3D dir(tangent.x + normal.x * dv + normalRate.x * v, tangent.y + normal.y * dv + normalRate.y * v,
                  gradeMain + de);
    // As on the main axis, the direction is turned back to point towards growing stations.
    if (down)
        dir.negate();
    aiNormalize3D(dir);
    sys.setByDirX(dir);
    sys.m_origin.set(p.x + tangent.x * u + normal.x * v, p.y + tangent.y * u + normal.y * v, zMain + e);
    return sys;
}

// ---- named stations ------------------------------------------------------------------------------------------

bool BIAxis::getStationByName(double* stationOut, const AIString& name) const {
    // A name counts as a station when its entry holds a float; otherwise a warning is logged,
    // false is returned and stationOut keeps its old value.
    const AiValue* value = findValue(m_stationPosTree, name);
    if (!value || value->m_type != AiValue_Float) {
        aiLogMessage(TNLogLevel_Warning, "Warning: BIAxis::getStationByName !stationPos with name '%s'", name.text());
        return false;
    }
    if (stationOut)
        *stationOut = value->m_float;
    return true;
}

// Both outputs are optional and stay untouched when the name fails. The coordinate system is
// computed just when sysOut is given.
bool BIAxis::getSystemAtStation(AiSys3D* sysOut, double* stationOut, const AIString& name, const TNCSSideAxis* side) {
    const AiValue* value = findValue(m_stationPosTree, name);
    if (!value || value->m_type != AiValue_Float) {
        aiLogMessage(TNLogLevel_Warning, "Warning: BIAxis::getSystemAtStation !stationPos with name '%s'", name.text());
        return false;
    }
    const double station = value->m_float;
    if (stationOut)
        *stationOut = station;
    if (sysOut)
        *sysOut = getSysAtStation(station, side);
    return true;
}

// ---- searches ------------------------------------------------------------------------------------------------

double BIAxis::getFitSysAndStation(const AiPoint3D& point, double station, const TNCSSideAxis* side) {
    // Finds the station whose cross plane contains the point: the point's offset along the local x
    // direction is added to the station until it vanishes. On a straight level axis a point at
    // 130, searched from 100, gives c = 30 and then 0.
    double s = station;
    for (int i = 1;; ++i) {
        const AiSys3D sys = getSysAtStation(s, side);
        const double c = (point - sys.m_origin).dot(sys.getDirX());
        s += c;
        // The last correction below the limit is taken too: where the search converges only linearly (a point
        // beside a curve, a graded axis) it brings the station from the limit's 1e-5 m to well below 1e-6 m.
        if (std::fabs(c) < kLimit)
            break;
        if (i > kMaxLoops) {
            aiLogMessage(TNLogLevel_Warning,
                         "Warning: BIAxis::getFitSysAndStation needs more than %d loops and still offset(%lg) > "
                         "limit(%lg)",
                         kMaxLoops, c, kLimit);
            break;
        }
    }
    return s;
}

double BIAxis::getFitSystemZOffset(AiSys3D* sysOut, double h, double station, const TNCSSideAxis* side) {
    // Other axis types get the warning and are still computed.
    if (!isPlanType())
        aiLogMessage(TNLogLevel_Warning, "Warning: BIAxis::getFitSystemZOffset axisType is no Plan, not sure about "
                                         "this method with this axisType!");
    double s = station;
    AiSys3D sys = getSysAtStation(s, side);
    // Start origin and plan direction stay fixed as the target. The search moves the station until
    // the point h along the local z lies level with that origin, measured along t; a sideways miss
    // is not corrected. If z leans back by 0.1 per metre, h = 2 puts q 0.2 behind, and the station
    // moves 0.2 forward.
    const AiPoint2D p0(sys.m_origin.x, sys.m_origin.y);
    AiPoint2D t(sys.getDirX().x, sys.getDirX().y);
    // The plan part of a graded direction is shorter than 1, so it is normalized for c to be a
    // true plan distance.
    t.normalize();
    AiPoint3D q = sys.m_origin + sys.getDirZ() * h;
    for (int i = 1;; ++i) {
        const double c = (p0 - AiPoint2D(q.x, q.y)).dot(t);
        if (std::fabs(c) < kLimit)
            break;
        s += c;
        // System and offset point are renewed right after the step, so the system handed out
        // belongs to the returned station.
        sys = getSysAtStation(s, side);
        q = sys.m_origin + sys.getDirZ() * h;
        if (i > kMaxLoops) {
            aiLogMessage(TNLogLevel_Warning,
                         "Warning: BIAxis::getFitSystemZOffset needs more than %d loops and still offset(%lg) > "
                         "limit(%lg)",
                         kMaxLoops, c, kLimit);
            break;
        }
    }
    if (sysOut)
        *sysOut = sys;
    return s;
}

// Finds the station whose origin lies at the straight distance |d| from the reference. The sign of
// d picks the side through the starting station s0 + d.
AiSys3D BIAxis::getMainSystemAtOffsetLength(AiSys3D* sysOut, double* stationOut, const AiPoint3D& reference, double s0,
                                            double d, const TNCSSideAxis* side) {
    const double distance = std::fabs(d);
    double s = s0 + d;
    AiSys3D sys;
    for (int i = 1;; ++i) {
        sys = getSysAtStation(s, side);
        const AiPoint3D v = sys.m_origin - reference;
        const double e = v.length() - distance;
        if (std::fabs(e) < kLimit)
            break;
        // Newton step: c is how fast the distance grows with the station. With d = -10 and a
        // distance of 10.2, e is 0.2 and c about -1, so the station rises by 0.2, back towards the
        // reference.
        double c = sys.getDirX().dot(unit(v));
        // When the axis runs nearly square to the connecting line, e / c would throw the station
        // far off: an error of 0.1 m over 0.0005 is a 200 m jump. The plain error is used as the
        // step instead.
        if (std::fabs(c) < 0.001)
            c = 1.0;
        s -= e / c;
        if (i > kMaxLoops) {
            aiLogMessage(TNLogLevel_Warning,
                         "Warning: BIAxis::getMainSystemAtOffsetLength needs more than %d loops and still "
                         "errDist(%lg) > limit(%lg)",
                         kMaxLoops, std::fabs(e), kLimit);
            break;
        }
    }
    if (stationOut)
        *stationOut = s;
    if (sysOut)
        *sysOut = sys;
    return sys;
}

// Finds a chord with ends A and B on the axis that crosses the cross plane at s0, with length a
// from A to the crossing and b from there to B. Both ends are corrected together, since moving
// either one shifts the crossing point.
void BIAxis::conductSekantCut(AiSys3D* sysA, double* stationA, AiSys3D* sysB, double* stationB, AiSys3D* sysCut,
                              double s0, double a, double b, const TNCSSideAxis* side) {
    a = a < 0.0 ? 0.0 : a;
    b = b < 0.0 ? 0.0 : b;
    const AiSys3D sys0 = getSysAtStation(s0, side);
    double sA = s0 - a;
    double sB = s0 + b;
    AiSys3D atA, atB;
    AiPoint3D cut;
    for (int i = 1;; ++i) {
        atA = getSysAtStation(sA, side);
        atB = getSysAtStation(sB, side);
        cut = sys0.cutLineWithPlaneYZ(atA.m_origin, atB.m_origin);
        const AiPoint3D u = unit(atB.m_origin - atA.m_origin);
        const double eA = (cut - atA.m_origin).dot(u) - a;
        const double eB = (atB.m_origin - cut).dot(u) - b;
        // Written so that a NaN never passes for converged.
        if (std::fabs(eA) < kLimit && std::fabs(eB) < kLimit)
            break;
        // On a curve the chord part may come out as 9.98 for a = 10; eA is then -0.02 and A moves
        // back by 0.02. B has the opposite sign because its distance grows with the station.
        sA += eA;
        sB -= eB;
        if (i >= kMaxLoops) {
            aiLogMessage(TNLogLevel_Warning,
                         "Warning: BIAxis::conductSekantCut needs more than %d loops and still maxAbsErr(%lg) > "
                         "limit(%lg)",
                         kMaxLoops, std::fmax(std::fabs(eA), std::fabs(eB)), kLimit);
            break;
        }
    }
    if (sysA)
        *sysA = atA;
    if (stationA)
        *stationA = sA;
    if (sysB)
        *sysB = atB;
    if (stationB)
        *stationB = sB;
    // The cut system keeps the orientation of the one at s0; its origin moves to where the chord
    // crosses the plane.
    if (sysCut) {
        *sysCut = sys0;
        sysCut->m_origin = cut;
    }
}

// One-sided form of conductSekantCut: the upper end of the chord is the given reference, and the
// search moves just A until the part from A to the cross plane at s0 measures a.
void BIAxis::conductSekantCutDown(AiSys3D* sysA, double* stationA, AiSys3D* sysCut, const AiPoint3D& reference,
                                  double s0, double a, const TNCSSideAxis* side) {
    a = a < 0.0 ? 0.0 : a;
    const AiSys3D sys0 = getSysAtStation(s0, side);
    AiPoint3D ref = reference;
    // The reference must lie in or ahead of the cross plane, otherwise the segment from A would
    // not cross it. The origin at s0 then takes its place, so the chord meets the plane at that
    // origin.
    if ((ref - sys0.m_origin).dot(sys0.getDirX()) < 0.0) {
        aiLogMessage(
            TNLogLevel_Warning,
            "Warning: BIAxis::conductSekantCutDown refPos on wrong side of system, make coarse approximation!");
        ref = sys0.m_origin;
    }
    double s = s0 - a;
    AiSys3D atA;
    AiPoint3D cut;
    for (int i = 1;; ++i) {
        atA = getSysAtStation(s, side);
        cut = sys0.cutLineWithPlaneYZ(atA.m_origin, ref);
        const double e = (cut - atA.m_origin).dot(unit(ref - atA.m_origin)) - a;
        if (std::fabs(e) < kLimit)
            break;
        // A positive error means A is too far from the plane, so its station rises towards s0.
        s += e;
        if (i >= kMaxLoops) {
            aiLogMessage(TNLogLevel_Warning,
                         "Warning: BIAxis::conductSekantCutDown needs more than %d loops and still absErr0(%lg) > "
                         "limit(%lg)",
                         kMaxLoops, std::fabs(e), kLimit);
            break;
        }
    }
    if (sysA)
        *sysA = atA;
    if (stationA)
        *stationA = s;
    if (sysCut) {
        *sysCut = sys0;
        sysCut->m_origin = cut;
    }
}

// Mirror image of conductSekantCutDown: the reference is the lower end, in or behind the cross
// plane, and B is searched on the side of growing stations.
void BIAxis::conductSekantCutUp(AiSys3D* sysB, double* stationB, AiSys3D* sysCut, const AiPoint3D& reference, double s0,
                                double b, const TNCSSideAxis* side) {
    b = b < 0.0 ? 0.0 : b;
    const AiSys3D sys0 = getSysAtStation(s0, side);
    AiPoint3D ref = reference;
    if ((sys0.m_origin - ref).dot(sys0.getDirX()) < 0.0) {
        aiLogMessage(TNLogLevel_Warning,
                     "Warning: BIAxis::conductSekantCutUp refPos on wrong side of system, make coarse approximation!");
        ref = sys0.m_origin;
    }
    double s = s0 + b;
    AiSys3D atB;
    AiPoint3D cut;
    for (int i = 1;; ++i) {
        atB = getSysAtStation(s, side);
        cut = sys0.cutLineWithPlaneYZ(ref, atB.m_origin);
        const double e = (atB.m_origin - cut).dot(unit(atB.m_origin - ref)) - b;
        if (std::fabs(e) < kLimit)
            break;
        // The sign is opposite to the downward search: B lies ahead of the plane, so a part that
        // is too long is shortened by lowering the station.
        s -= e;
        if (i >= kMaxLoops) {
            aiLogMessage(TNLogLevel_Warning,
                         "Warning: BIAxis::conductSekantCutUp needs more than %d loops and still absErr1(%lg) > "
                         "limit(%lg)",
                         kMaxLoops, std::fabs(e), kLimit);
            break;
        }
    }
    if (sysB)
        *sysB = atB;
    if (stationB)
        *stationB = s;
    if (sysCut) {
        *sysCut = sys0;
        sysCut->m_origin = cut;
    }
}
