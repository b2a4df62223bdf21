/*
 * Converts, formats and names the project's options. Lengths are held in metres and scaled where
 * they are shown or read, so formatLength converts first and formatNumber then sets the decimals.
 * The lookups from a code to a text go through nameAt, which gives a fallback outside the table,
 * and the position of an entry in its table is the code itself.
 */
#include "model/cy_settings.h"

#include "model/cy_segstate.h"

#include <cmath>

namespace {

// The first three are angles, and cyDefaultAlertTolerances relies on that position for its default
// in degrees.
const char* const kValOINames[kCyValOICount] = {"degAlf", "degBet", "degGam", "dX", "dY", "dZ", "dL", "dO"};

const char* const kViewSwitchNames[kCyViewSwitchCount] = {
    "NGL_View_Constr", "NGL_View_PreCas", "NGL_View_PostCa", "NGL_View_ContPo", "NGL_View_CPName", "NGL_View_SeName",
    "NGL_View_SeEdge", "NGL_View_SeCenL", "NGL_View_SlabVi", "NGL_View_AxisLo", "NGL_View_AxisCa", "NGL_View_GlobPt",
    "NGL_View_TopoHi", "NGL_View_AxisSy", "NGL_View_Statio", "NGL_View_MainSy", "NGL_View_LinkSl", "NGL_View_MoASys",
    "NGL_View_MoMFra", "NGL_View_MoMSys", "NGL_View_MoSBSy", "NGL_View_MoSegs", "NGL_View_MoSlab", "NGL_View_MoLoLi",
    "NGL_View_MoLLCa", "NGL_View_MoSeCp", "NGL_View_MoSeSy", "NGL_View_MoTopH"};

const char* const kSliderNames[kCySliderCount] = {"NGL_SlidExagerate_PreCast", "NGL_SlidExagerate_PosCast",
                                                  "NGL_SlidExagerate_MouldEr"};

// Entry i has to say what row i of kFitModeSkips does: mode 5 reads "skip z", and its flags are
// false, false, true.
const char* const kFitModeTexts[kCyFitModeCount] = {"fit all",  "skip all", "skip y,z", "skip x,z",
                                                    "skip x,y", "skip z",   "skip y",   "skip x"};
// Per mode: skips x, y, z.
const bool kFitModeSkips[kCyFitModeCount][3] = {{false, false, false}, {true, true, true},  {false, true, true},
                                                {true, false, true},   {true, true, false}, {false, false, true},
                                                {false, true, false},  {true, false, false}};

// These codes differ from the fit modes: 2 is "X" here, but "skip y,z" there.
const char* const kSurvSkipTexts[8] = {"All", "None", "X", "Y", "Z", "XY", "XZ", "YZ"};

const double kMillimetresPerMetre = 1000.0;
const double kMetresPerMillimetre = 0.001;
const double kDefaultTolerance = 0.002;    // metres
const double kDefaultAngleTolerance = 0.5; // degrees
const double kDefaultFactorWarn = 0.8;

// The name at index i of a table of count names, or the fallback outside it.
const char* nameAt(const char* const* names, int count, int i, const char* fallback) {
    return i >= 0 && i < count ? names[i] : fallback;
}

// An unknown mode skips nothing, and the range test has to come before the table is read.
bool skips(int mode, int axis) {
    return mode >= 0 && mode < kCyFitModeCount && kFitModeSkips[mode][axis];
}

} // namespace

// ---- CYSettings ------------------------------------------------------------------------------------------------

CYSettings::CYSettings() {
    // The array has no initial values of its own, so it is filled here.
    cyDefaultAlertTolerances(m_alertTolerances);
}

// Members that assignment leaves out, such as the yard pointer, start at their defaults and are
// not taken from other.
CYSettings::CYSettings(const CYSettings& other) : CYSettings() {
    *this = other;
}

// Names the members one by one, so a new setting is not copied until it is added here.
CYSettings& CYSettings::operator=(const CYSettings& other) {
    NumberOfDigits = other.NumberOfDigits;
    TypeOfUnits = other.TypeOfUnits;
    TypeOfInMeas = other.TypeOfInMeas;
    TypeOfOutMeas = other.TypeOfOutMeas;
    TypeOfOutCoords = other.TypeOfOutCoords;
    TypeOfOutCoordsReport = other.TypeOfOutCoordsReport;
    OutCastingErr = other.OutCastingErr;
    OutTapeMeas = other.OutTapeMeas;
    OutPreCastSurv = other.OutPreCastSurv;
    OutPostCastSurv = other.OutPostCastSurv;
    LongLineCountPaSeg = other.LongLineCountPaSeg;
    FitMouldWithWeight = other.FitMouldWithWeight;
    m_measDevTxtMode = other.m_measDevTxtMode;
    for (int i = 0; i < kCyAlertToleranceCount; ++i)
        m_alertTolerances[i] = other.m_alertTolerances[i];
    return *this;
}

// A unit type other than millimetres counts as metres.
double CYSettings::toUnits(double x) const {
    return TypeOfUnits == CYUnits_Millimetres ? x * kMillimetresPerMetre : x;
}

double CYSettings::fromUnits(double x) const {
    return TypeOfUnits == CYUnits_Millimetres ? x * kMetresPerMillimetre : x;
}

AiPoint3D CYSettings::toUnitsVec(const AiPoint3D& v) const {
    return cyVecToUnits(v, TypeOfUnits);
}

AiPoint3D CYSettings::fromUnitsVec(const AiPoint3D& v) const {
    return cyVecFromUnits(v, TypeOfUnits);
}

// Two results cannot be held at once: the second call rewrites the text that the first pointer
// refers to.
const char* CYSettings::formatNumber(double x) {
    return cyFormatNumber(x, NumberOfDigits, m_scratch).text();
}

// In millimetres with 1 decimal, 0.01234 m becomes 12.34 and prints as "12.3".
const char* CYSettings::formatLength(double x) {
    return formatNumber(toUnits(x));
}

// ---- free helpers ----------------------------------------------------------------------------------------------

AIString& cyFormatNumber(double value, int decimals, AIString& text) {
    text.clear();
    // Printing with decimals rounds, printing without them cuts: 2.96 gives "3.0" with 1 decimal
    // and "2" with 0.
    if (decimals > 0) {
        text.appendFormat("%.*lf", decimals < kCyMaxDecimals ? decimals : kCyMaxDecimals, value);
        return text;
    }
    // Adding 0.0 turns the -0 of a truncated small negative value into the "0" that "%d" would print.
    text.appendFormat("%.0lf", std::trunc(value) + 0.0);
    return text;
}

AiPoint3D cyVecToUnits(const AiPoint3D& v, int typeOfUnits) {
    return typeOfUnits == CYUnits_Millimetres ? v * kMillimetresPerMetre : v;
}

AiPoint3D cyVecFromUnits(const AiPoint3D& v, int typeOfUnits) {
    return typeOfUnits == CYUnits_Millimetres ? v * kMetresPerMillimetre : v;
}

// Together the steps cover the 33 slots: 0 is the warn fraction, 1 to 3 are angles, 4 to 8
// lengths, and 9 to 32 the groups of four.
void cyDefaultAlertTolerances(double tolerances[kCyAlertToleranceCount]) {
    tolerances[CYAlert_FactorWarn] = kDefaultFactorWarn;
    for (int i = 0; i < kCyValOICount; ++i)
        tolerances[CYAlert_ValOI + i] = i < 3 ? kDefaultAngleTolerance : kDefaultTolerance;
    for (int i = CYAlert_DiscrMould; i < kCyAlertToleranceCount; ++i)
        tolerances[i] = kDefaultTolerance;
}

void cyDefaultTolerances(double group[kCyToleranceGroupSize]) {
    for (int i = 0; i < kCyToleranceGroupSize; ++i)
        group[i] = kDefaultTolerance;
}

// out may be the same array as a or b, since each slot is read before it is written.
void cyMinTolerances(double out[kCyToleranceGroupSize], const double a[kCyToleranceGroupSize],
                     const double b[kCyToleranceGroupSize]) {
    for (int i = 0; i < kCyToleranceGroupSize; ++i)
        out[i] = a[i] < b[i] ? a[i] : b[i];
}

bool cyVecDiffExceeds(const AiPoint3D& a, const AiPoint3D& b, const double tol[kCyToleranceGroupSize]) {
    return std::fabs(a.x - b.x) > tol[0] || std::fabs(a.y - b.y) > tol[1] || std::fabs(a.z - b.z) > tol[2];
}

const char* cyAlertValueName(int index) {
    return nameAt(kValOINames, kCyValOICount, index, "unknown");
}

// Types beyond 1 read "undefined" here although the conversions treat them as metres.
AIString cyUnitsLabel(int type) {
    const char* const labels[] = {"[m]", "[mm]"};
    return AIString(nameAt(labels, 2, type, "undefined"));
}

const char* cyMeasTypeText(int type) {
    const char* const texts[] = {"Offset", "Absolute"};
    return nameAt(texts, 2, type, "undefined");
}

const char* cyCoordSystemText(int type) {
    const char* const texts[] = {"Global", "Casting Yard", "Local"};
    return nameAt(texts, 3, type, "undefined");
}

// name must not point into text, which is overwritten before name is read.
AIString& cyTopoHintLabel(AIString& text, const char* name) {
    text = "TH: ";
    text.append(name);
    return text;
}

const char* cyViewSwitchName(int n) {
    return nameAt(kViewSwitchNames, kCyViewSwitchCount, n, "unknown");
}

const char* cySliderName(int n) {
    return nameAt(kSliderNames, kCySliderCount, n, "unknown");
}

const char* cyFitModeText(int mode) {
    return nameAt(kFitModeTexts, kCyFitModeCount, mode, "undefined");
}

bool cyFitModeSkipsX(int mode) {
    return skips(mode, 0);
}

bool cyFitModeSkipsY(int mode) {
    return skips(mode, 1);
}

bool cyFitModeSkipsZ(int mode) {
    return skips(mode, 2);
}

const char* cySurvSkipText(int skip) {
    return nameAt(kSurvSkipTexts, 8, skip, "undefined");
}

// The first match wins, and an unknown text cannot be told from "All", as both give 0.
int cySurvSkipFromText(const char* text) {
    for (int i = 0; i < 8; ++i)
        if (isEqualText(text, kSurvSkipTexts[i], kCyKeywordCompareBytes))
            return i;
    return 0;
}

const char* cyCpFitTypeText(int fitType) {
    const char* const texts[] = {"All", "X", "Y", "Z"};
    return nameAt(texts, 4, fitType, "unknown");
}
