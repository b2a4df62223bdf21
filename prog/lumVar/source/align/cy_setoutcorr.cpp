/*
 * Computes the setting-out correction record of a segment and pushes it to the controls bound to
 * it. updateFromSegment reads the casting curve and the automatic setting out, takes their
 * difference and then calls updateFinal, which adds the manual adjustment and fills the
 * joint-point columns. After a manual change updateFinal alone is enough, because it builds on the
 * totals left by the last updateFromSegment. Length values are held in metres and formatted into
 * texts in project units; only the manual length itself is held in project units.
 */
#include "align/cy_setoutcorr.h"

#include "ai_remotewindow.h"
#include "model/cy_setout.h"
#include "model/cy_settings.h"

#include <cstring>

const char* const kCySetOutUpdateName = "UpdateLabel_Name";
const char* const kCySetOutAppliedName = "AppliedLabel_Name";
const char* const kCySetOutAdjustBetName = "AdjustLabelBet_Name";
const char* const kCySetOutAdjustGamName = "AdjustLabelGam_Name";
const char* const kCySetOutAdjustLenName = "AdjustLabelLen_Name";
// Indexed by CYSetOutLenCol, as are the header leads below; the two arrays must keep the same
// order.
const char* const kCySetOutUnitNames[kCySetOutLenColCount] = {"Units_Name", "Units_LOut0", "Units_LOut1", "Units_LCC"};

namespace {

constexpr double kRadToDeg = 57.29577951308232;
const char* const kUnitHeaderLeads[kCySetOutLenColCount] = {"SOL ", "Out0 ", "Out1 ", "Cent "};

// The joint-point distances with the manual adjustment applied once. A confirmed segment's setting-out joints
// already carry its stored correction, which re-opening the step loads as the manual adjustment: the distances are
// taken from the setting out without it (computed on a copy), or the correction would count twice.
void jointPointsOnce(const FinSegment& segment, CYSetOutJointPoint* out, const AiPoint3D& anglesDeg, double lengthM) {
    // Without a stored correction there is nothing to take out, so the copy is spared.
    if (!cySetOutCorrIsSet(segment.m_setOutCorr)) {
        segment.setOutJointPoints(out, anglesDeg, lengthM);
        return;
    }
    // The segment is const and must keep its correction, so the copy is the one reset to zero.
    // With 0.5 degrees stored and the same 0.5 loaded as the manual adjustment, the distances
    // would otherwise reflect 1.0.
    FinSegment plain(segment.m_length, segment.countSub(), segment.m_segIndex);
    plain.assign(segment);
    plain.setSetOutCorrection(AiPoint3D(0.0, 0.0, 0.0), 0.0);
    plain.setOutJointPoints(out, anglesDeg, lengthM);
}

} // namespace

bool cyIsSetOutManualCtrl(const char* name) {
    if (!name)
        return false;
    // Compares the characters, not the pointers, so a name held in another buffer matches too.
    for (const char* manual : {kCySetOutAdjustBetName, kCySetOutAdjustGamName, kCySetOutAdjustLenName})
        if (std::strcmp(name, manual) == 0)
            return true;
    return false;
}

CYSetOutLenColumn::CYSetOutLenColumn() : m_values{0.0, 0.0, 0.0, 0.0}, m_valid(false) {
    for (AIString& text : m_texts)
        text = "void";
}

CYSetOutCorrData::CYSetOutCorrData() : m_settings(nullptr), m_manualLength(0.0) {}

// The fallback is one static object shared by all records without settings, and it is returned by
// non-const reference: a change made through it would show in each of them.
CYSettings& CYSetOutCorrData::settings() const {
    // Without the project's settings: metres with the default decimals.
    static CYSettings defaults;
    return m_settings ? *m_settings : defaults;
}

void CYSetOutCorrData::updateFromSegment(AiRemoteWindowBase* window, double lengthM, const FinSegment* segment) {
    CYSettings& s = settings();
    CYSetOutLenColumn& sol = m_lenColumns[CYSetOutLenCol_SOL];
    AiPoint3D angles;
    double length = 0.0;
    if (segment)
        segment->setOutTiltAngles(angles, length, false);
    m_castCurveAngles = angles * kRadToDeg;
    sol.m_values[CYSetOutRow_CastCurve] = length;
    // Reset before the second reading, so that without a segment the total is zero as well and
    // nothing is carried over from the casting curve.
    angles = AiPoint3D();
    length = 0.0;
    if (segment)
        segment->setOutTiltAngles(angles, length, true);
    m_totalAngles = angles * kRadToDeg;
    sol.m_values[CYSetOutRow_Total] = length;
    m_correctionAngles = m_totalAngles - m_castCurveAngles;
    // Stored in project units because the manual control edits this field directly; updateFinal
    // converts it back to metres.
    m_manualLength = s.toUnits(lengthM);
    // A casting curve length of 3.000 m and a total of 3.004 m give a correction of 0.004 m.
    sol.m_values[CYSetOutRow_Correction] = sol.m_values[CYSetOutRow_Total] - sol.m_values[CYSetOutRow_CastCurve];
    for (int row : {CYSetOutRow_CastCurve, CYSetOutRow_Correction, CYSetOutRow_Total})
        sol.m_texts[row] = s.formatLength(sol.m_values[row]);

    // Needs the totals and the manual length set above. The manual angles are not touched in this
    // method, so the caller sets them beforehand.
    updateFinal(window, segment);
    if (!window)
        return;
    for (const char* name :
         {kCySetOutUpdateName, kCySetOutAdjustBetName, kCySetOutAdjustGamName, kCySetOutAdjustLenName})
        window->updateCtrls(name);
    // Again at every filling: a change of the project's units shows here.
    showUnitHeaders(window);
}

void CYSetOutCorrData::updateFinal(AiRemoteWindowBase* window, const FinSegment* segment) {
    CYSettings& s = settings();
    const double lengthM = s.fromUnits(m_manualLength);
    CYSetOutLenColumn& sol = m_lenColumns[CYSetOutLenCol_SOL];
    // Both terms are in metres: a manual 0.010 on a total of 3.004 gives 3.014.
    sol.m_values[CYSetOutRow_Final] = lengthM + sol.m_values[CYSetOutRow_Total];
    sol.m_texts[CYSetOutRow_Final] = s.formatLength(sol.m_values[CYSetOutRow_Final]);
    m_finalAngles = m_totalAngles + m_manualAngles;

    if (segment) {
        CYSetOutJointPoint points[kCySetOutJointPointCount];
        jointPointsOnce(*segment, points, m_manualAngles, lengthM);
        for (int k = 0; k < kCySetOutJointPointCount; ++k) {
            // Joint point 0 goes to Out0 in column 1 and joint point 2 to Cent in column 3. SOL in
            // column 0 is filled separately, so the number of joint points must not exceed three.
            CYSetOutLenColumn& column = m_lenColumns[CYSetOutLenCol_Out0 + k];
            const CYSetOutJointPoint& p = points[k];
            column.m_valid = p.m_valid;
            column.m_values[CYSetOutRow_CastCurve] = p.m_distIdeal;
            column.m_values[CYSetOutRow_Correction] = p.m_distDiff;
            column.m_values[CYSetOutRow_Total] = p.m_distSetOut;
            column.m_values[CYSetOutRow_Final] = p.m_distCorrected;
            // The values have been overwritten by now even if the joint points are missing, so
            // check m_valid before using m_values.
            if (!column.m_valid)
                continue;
            for (int row = 0; row < kCySetOutRowCount; ++row)
                column.m_texts[row] = s.formatLength(column.m_values[row]);
        }
    }
    if (window)
        window->updateCtrls(kCySetOutAppliedName);
}

void CYSetOutCorrData::showUnitHeaders(AiRemoteWindowBase* window) const {
    if (!window)
        return;
    // The unit is read afresh at each call, giving headers such as "Cent [m]".
    const AIString unit = cyUnitsLabel(settings().TypeOfUnits);
    for (int c = 0; c < kCySetOutLenColCount; ++c) {
        AIString text(kUnitHeaderLeads[c]);
        text.append(unit);
        window->setLabelText(kCySetOutUnitNames[c], text.text());
    }
}
