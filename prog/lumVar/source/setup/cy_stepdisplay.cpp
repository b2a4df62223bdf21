/*
 * Carries points between their stored and their shown form, orders the rows of the step tables and
 * writes the precamber text. On the way to the display the alignment is undone first and the mould
 * system applied second; measuredPosition takes the same steps backwards, so a change on one side
 * needs its mirror on the other. The row builders hand out pointers into the segment, which must
 * outlive the rows and keep its records in place.
 */
#include "setup/cy_stepdisplay.h"

#include "model/cy_alignment.h"
#include "model/cy_settings.h"

#include <algorithm>

AiPoint3D CYStepDisplay::ideal(const AiPoint3D& p) const {
    AiPoint3D q;
    cyUndoSegAlignment(m_align, q, p);
    return m_inMould ? cpLocalToGlobal(q, m_measSysPre) : q;
}

AiPoint3D CYStepDisplay::realPosition(const AiPoint3D& measured) const {
    AiPoint3D q;
    cyUndoSegAlignment(m_align, q, measured);
    return m_inMould ? cpLocalToGlobal(q, m_measSysPost) : q;
}

AiPoint3D CYStepDisplay::real(const AiPoint3D& measured, const AiPoint3D& planned) const {
    const AiPoint3D q = realPosition(measured);
    // Both points are brought to display form before subtracting, each with its own mould system.
    // Without mould or alignment, measured 5.012 against planned 5.000 shows 0.012.
    return m_typeOfInMeas == 0 ? cpVecSub(q, ideal(planned)) : q;
}

AiPoint3D CYStepDisplay::measuredPosition(const AiPoint3D& shown, const AiPoint3D& planned) const {
    AiPoint3D v = shown;
    // The planned display form goes back in before the mould system is removed, because the
    // deviation was taken in display coordinates.
    if (m_typeOfInMeas == 0)
        v = cpVecAdd(v, ideal(planned));
    if (m_inMould)
        v = cpGlobalToLocal(v, m_measSysPost);
    AiPoint3D out;
    return m_align.apply(out, v);
}

AiPoint3D angleDiffs(const CPLocSystem3D& a, const CPLocSystem3D& b) {
    AiPoint3D d = cpVecCross(b.dirY, b.dirZ);
    cpVecNormalize(d);
    const AiPoint3D dy = cpVecSub(a.dirY, b.dirY);
    const AiPoint3D dz = cpVecSub(a.dirZ, b.dirZ);
    const double toDeg = 180.0 / kCpPi;
    // With B along the coordinate axes and A.dirY = (-0.01745, 0.99985, 0), the product of dy and
    // d is -0.01745 and the first angle is +1 degree.
    return AiPoint3D(-cpAsin(cpVecDot(dy, d)) * toDeg, -cpAsin(cpVecDot(dz, d)) * toDeg,
                     cpAsin(cpVecDot(dy, b.dirZ)) * toDeg);
}

void cyBuildStepCpRows(CYJointList& rows, const FinSegTrunc& segment, bool castUp) {
    std::vector<CYJointListEntry> entries;
    for (int i = 0; i < segment.countSub(); ++i)
        for (ControlPoint3D& cp : segment.sub(i).m_cps)
            entries.push_back(CYJointListEntry{i, &cp});
    if (castUp)
        std::stable_sort(entries.begin(), entries.end(), [](const CYJointListEntry& a, const CYJointListEntry& b) {
            // Sub-segments 0, 1, 2 appear as 2, 1, 0.
            if (a.m_subIndex != b.m_subIndex)
                return a.m_subIndex > b.m_subIndex;
            return a.m_cp->m_segPos > b.m_cp->m_segPos;
        });
    rows.clear();
    for (const CYJointListEntry& entry : entries)
        *rows.appendNew() = entry;
}

void cyBuildStepConjRows(std::vector<CpPosPreSeg*>& rows, FinSegTrunc& segment, bool longLine, bool castUp) {
    rows.clear();
    for (CpPosPreSeg& record : segment.m_cpPosPreSegAll)
        rows.push_back(&record);
    if (longLine)
        for (CpPosPreSeg& record : segment.m_longLineCpPosPreSegAll.m_list)
            rows.push_back(&record);
    // The sort covers both groups, so long-line records move in among the others by their keys.
    if (castUp)
        std::stable_sort(rows.begin(), rows.end(), [](const CpPosPreSeg* a, const CpPosPreSeg* b) {
            if (a->m_segIndex != b->m_segIndex)
                return a->m_segIndex > b->m_segIndex;
            if (a->m_subSeg != b->m_subSeg)
                return a->m_subSeg > b->m_subSeg;
            return a->m_segPos > b->m_segPos;
        });
}

void appendPrecamberLines(AIString& text, const double values[12], const char* stationStart, const char* stationEnd,
                          CYSettings* settings) {
    const char* stations[2] = {stationStart, stationEnd};
    for (int end = 0; end < 2; ++end) {
        // Six values per station; the vector (3 to 5) is printed before angle and pivot (0 to 2).
        // A null station name prints as empty.
        const double* v = values + 6 * end;
        text.appendFormat("Precamber at station %s XYZ: ", stations[end] ? stations[end] : "");
        text.appendFormat("%s | ", settings->formatNumber(v[3]));
        text.appendFormat("%s | ", settings->formatNumber(v[4]));
        text.appendFormat("%s", settings->formatNumber(v[5]));
        text.append(" Rotation alf (Deg), locY, locZ: ");
        text.appendFormat("%s | ", settings->formatNumber(v[0]));
        text.appendFormat("%s | ", settings->formatNumber(v[1]));
        text.appendFormat("%s", settings->formatNumber(v[2]));
        text.append("\n");
    }
}

void cyPrecamberValues(const CYPrecamberData& data, double values[12]) {
    // This order is what appendPrecamberLines indexes, so the two must change together.
    const double all[12] = {data.m_alfDegSt, data.m_pivYSt,  data.m_pivZSt,   data.m_vecSt.x,
                            data.m_vecSt.y,  data.m_vecSt.z, data.m_alfDegEn, data.m_pivYEn,
                            data.m_pivZEn,   data.m_vecEn.x, data.m_vecEn.y,  data.m_vecEn.z};
    std::copy(all, all + 12, values);
}
