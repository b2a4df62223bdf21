/*
 * Runs the joint fit in three steps over one table. cyCollectCCSegSets reads the rows into point
 * sets, cyFitCCSegSets fits start and end and leaves each result in its set's system, and
 * cyApplyCCSegFit reads the rows again to write fitted positions, errors and the mould's points.
 * The Skip column decides which set a row joins, so it must not change between collecting and
 * applying. Expected points are in start-joint coordinates; both steps need the same preEndSystem
 * to carry them to the end joint.
 */
#include "fit/cy_ccsegfit.h"

#include "model/cy_cellnumber.h"
#include "model/cy_equipment.h"
#include "model/cy_finsegment.h"
#include "model/cy_settings.h"

namespace {

const char* const kJointKinds[4] = {"Start", "End", "Free", "Skipped"};

bool holdsJointPoint(const FinSegSub& sub, int segPos, const AIString& name) {
    for (const ControlPoint3D& cp : sub.m_cps)
        if (cp.m_segPos == segPos && cp.m_name == name)
            return true;
    return false;
}

// Stops at the first bad cell, so p can be half replaced when allNumbers is false: "1", "x", "3"
// changes only p.x.
void readCells(const CYFitMouldTable& table, int row, int firstCol, AiPoint3D& p, bool& allNumbers) {
    double* v[3] = {&p.x, &p.y, &p.z};
    allNumbers = true;
    for (int c = 0; c < 3; ++c)
        if (!cyReadCellNumber(table.cellText(row, firstCol + c).text(), v[c])) {
            allNumbers = false;
            return;
        }
}

} // namespace

const char* cyJointKindText(int kind) {
    return kind >= 0 && kind < 4 ? kJointKinds[kind] : kJointKinds[CYJointKind_Skipped];
}

int cyJointKindFromText(const char* text) {
    const AIString t(text ? text : "");
    for (int kind = CYJointKind_Start; kind < CYJointKind_Skipped; ++kind)
        if (t == kJointKinds[kind])
            return kind;
    return CYJointKind_Skipped;
}

int cyInitialJointKind(const FinSegment* segment, const AIString& pointName) {
    if (!segment || segment->countSub() <= 0)
        return CYJointKind_Free;
    // Start is tested first, so a name found at both joints gives Start. With a single sub-segment
    // both tests look at the same points, and only the position, 0 or 1, tells the joints apart.
    if (holdsJointPoint(segment->sub(0), 0, pointName))
        return CYJointKind_Start;
    if (holdsJointPoint(segment->sub(segment->countSub() - 1), 1, pointName))
        return CYJointKind_End;
    return CYJointKind_Free;
}

bool cyReadCCSegRow(const CYFitMouldTable& table, int row, const CYSettings& settings, AiPoint3D& target,
                    AiPoint3D& local) {
    if (!table.inRange(row))
        return false;
    bool ok = false;
    readCells(table, row, CYFitMouldCol_Meas, target, ok);
    if (!ok)
        return false;
    target = cyVecFromUnits(target, settings.TypeOfUnits);
    // A Local cell that cannot be read does not fail the row, so the caller has to give local its
    // fallback value beforehand.
    double* v[3] = {&local.x, &local.y, &local.z};
    for (int c = 0; c < 3; ++c)
        cyReadCellNumber(table.cellText(row, CYFitMouldCol_Pre + c).text(), v[c]);
    local = cyVecFromUnits(local, settings.TypeOfUnits);
    return true;
}

bool cyCollectCCSegPoints(const CYFitMouldTable& table, CPFitPointSet& set, int kind, const CYSettings& settings) {
    const AIString kindText(cyJointKindText(kind));
    int count = 0;
    // Counts first so that the set is sized once. Rows Start, Free, Start give a count of 2 for
    // Start and fill points 0 and 1. After a false return the set keeps the full count although
    // its later points were not read.
    for (int row = 0; row < table.rowCount(); ++row)
        if (table.cellText(row, CYFitMouldCol_Skip) == kindText)
            ++count;
    cyFitPointsResize(set, count);
    int next = 0;
    for (int row = 0; row < table.rowCount() && next < count; ++row) {
        if (table.cellText(row, CYFitMouldCol_Skip) != kindText)
            continue;
        CPFitPoint& p = set.points[next++];
        p.mode = CPFitPointMode_XYZ;
        table.getRowName(row, p.name);
        if (!cyReadCCSegRow(table, row, settings, p.target, p.local))
            return false;
    }
    return true;
}

bool cyConductCCSegFit(AIString& report, CPFitPointSet& set, int fixedSys) {
    CPLocSystem3D fitted;
    if (!cyFitMouldPoints(set.points, fixedSys, CYMouldFitStyle_CCSeg, report, fitted))
        return false;
    set.system = fitted;
    return true;
}

const char* cyCCSegCollectMessage(int status) {
    switch (status) {
        case CYCCSegCollect_NumberStart:
            return "Number error in measurement data of 'SegStart'!";
        case CYCCSegCollect_NumberEnd:
            return "Number error in measurement data of 'SegEnd'!";
        case CYCCSegCollect_NumberFree:
            return "Number error in measurement data of 'Free'!";
        case CYCCSegCollect_FewStart:
            return "At least 3 positions required at 'SegStart'!";
        case CYCCSegCollect_FewEnd:
            return "At least 3 positions required at 'SegEnd'!";
        default:
            return "";
    }
}

int cyCollectCCSegSets(const CYFitMouldTable& table, CYCCSegFitSets& sets, const CPLocSystem3D& preEndSystem,
                       const CYSettings& settings) {
    // All three sets are read before the first check, so the status follows the order Start, End,
    // Free and not the row order, and number errors come before missing points.
    const bool a = cyCollectCCSegPoints(table, sets.start, CYJointKind_Start, settings);
    const bool b = cyCollectCCSegPoints(table, sets.end, CYJointKind_End, settings);
    const bool c = cyCollectCCSegPoints(table, sets.free, CYJointKind_Free, settings);
    if (!a)
        return CYCCSegCollect_NumberStart;
    if (!b)
        return CYCCSegCollect_NumberEnd;
    if (!c)
        return CYCCSegCollect_NumberFree;
    // Two points are refused, three are enough. Free points need no minimum because they enter
    // neither fit.
    if (sets.start.count() <= 2)
        return CYCCSegCollect_FewStart;
    if (sets.end.count() <= 2)
        return CYCCSegCollect_FewEnd;
    // The end-joint points are fitted in the coordinates of the end joint.
    for (CPFitPoint& p : sets.end.points)
        p.local = cpGlobalToLocal(p.local, preEndSystem);
    return CYCCSegCollect_Ok;
}

bool cyFitCCSegSets(CYCCSegFitSets& sets, int fixedSys, AIString& info) {
    AIString text1, text2;
    // Both fits run even when the first fails, so that info carries both reports.
    const bool startOk = cyConductCCSegFit(text1, sets.start, fixedSys);
    const bool endOk = cyConductCCSegFit(text2, sets.end, fixedSys);
    info = "Fitting joint system at segment start:\n\n";
    info.append(text1);
    info.append("\n\nFitting joint system at segment end:\n\n");
    info.append(text2);
    if (startOk && endOk)
        return true;
    info.append("\n\nError occured on fitting!\n\n");
    return false;
}

void cyApplyCCSegFit(CYFitMouldTable& table, CYMould& mould, const CPLocSystem3D& start, const CPLocSystem3D& end,
                     const CPLocSystem3D& preEndSystem, CYSettings& settings) {
    mould.m_mouldPoints.clear();
    const CYSkipFlags none;
    for (int row = 0; row < table.rowCount(); ++row) {
        const int kind = cyJointKindFromText(table.cellText(row, CYFitMouldCol_Skip).text());
        AiPoint3D target(0.0, 0.0, 0.0), local(0.0, 0.0, 0.0);
        // An unknown joint text or a row not measured gives no point: the mould never gets a made-up position.
        if (kind == CYJointKind_Skipped || !cyReadCCSegRow(table, row, settings, target, local)) {
            table.showFitResult(row, AiPoint3D(), AiPoint3D(), nullptr, settings);
            continue;
        }
        // The error is taken in start-joint coordinates for End rows too. With start at (10, 0, 0)
        // and axes parallel to the global ones, target (12, 1, 0) gives g = (2, 1, 0); against
        // local (2, 1, 0.5) the error is (0, 0, -0.5).
        const AiPoint3D g = cpGlobalToLocal(target, start);
        // An End row's expected point is first expressed in the planned end joint and then placed
        // with the fitted one, so it follows the end joint's own fit.
        const AiPoint3D fitted = kind == CYJointKind_End ? cpLocalToGlobal(cpGlobalToLocal(local, preEndSystem), end)
                                                         : cpLocalToGlobal(local, start);
        table.showFitResult(row, fitted, cpVecSub(g, local), &none, settings);
        AIString name;
        table.getRowName(row, name);
        mould.m_mouldPoints.append(name, g);
    }
    mould.m_bhSys = start;
    mould.m_ccLocSegEndSys = cpRelativeSystem(end, start);
}
