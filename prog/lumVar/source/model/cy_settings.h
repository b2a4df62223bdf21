// Project-wide options of lumVar (decimals, units, measurement and output kinds, alert tolerances) and the small
// vocabularies that go with them and with the views: unit, measurement and coordinate texts, the number format,
// view-switch and slider names, control-point fit modes, survey-point skip texts.
#ifndef LUMVAR_MODEL_CY_SETTINGS_H
#define LUMVAR_MODEL_CY_SETTINGS_H

#include "ai_glpoints.h"
#include "ai_string.h"

class AIXmlDomTag;
class CYCastYardData;
class GuiRelTestEngIFA;

// Alert tolerances: 33 doubles in this order, degrees for angles and metres for lengths.
constexpr int kCyAlertToleranceCount = 33;
// A tolerance group: x, y, z and distance d.
constexpr int kCyToleranceGroupSize = 4;
enum CYAlertIndex {
    CYAlert_FactorWarn = 0, // warn level: a fraction of the tolerances
    CYAlert_ValOI = 1,      // eight values named by cyAlertValueName
    CYAlert_DiscrMould = 9,
    CYAlert_RigidMould = 13,
    CYAlert_DiscrSecConj = 17,
    CYAlert_RigidSecConj = 21,
    CYAlert_BaseMatch = 25,
    CYAlert_GlobalPos = 29,
};
constexpr int kCyValOICount = 8;

enum CYUnits {
    CYUnits_Metres = 0,
    CYUnits_Millimetres = 1,
};

// Decimals of formatted numbers are capped here.
constexpr int kCyMaxDecimals = 40;

class CYSettings {
public:
    CYSettings();
    ~CYSettings() = default;
    CYSettings(const CYSettings& other);
    // Copies the int settings and the tolerances; the yard reference, the scratch text and the release-test members
    // stay those of this record.
    CYSettings& operator=(const CYSettings& other);

    // x in the project's units (mm when TypeOfUnits is 1) from metres, and back.
    double toUnits(double x) const;
    double fromUnits(double x) const;
    AiPoint3D toUnitsVec(const AiPoint3D& v) const;
    AiPoint3D fromUnitsVec(const AiPoint3D& v) const;

    // x with NumberOfDigits decimals (at most kCyMaxDecimals); with 0 or fewer, x truncated toward zero. The text
    // lives in the scratch text until the next call.
    const char* formatNumber(double x);
    // formatNumber of x converted to the project's units.
    const char* formatLength(double x);
    // The short settings block of a casting-report dump: four int settings and the alert tolerances.
    void writeDumpXml(AIXmlDomTag* element) const;

    CYCastYardData* m_castYardData = nullptr; // set by the project model

    int NumberOfDigits = 4;
    int TypeOfUnits = CYUnits_Metres;
    int TypeOfInMeas = 1;          // 0 "Offset", 1 "Absolute"
    int TypeOfOutMeas = 1;         // likewise, for outputs
    int TypeOfOutCoords = 0;       // 0 "Global", 1 "Casting Yard", 2 "Local"
    int TypeOfOutCoordsReport = 0; // likewise, for reports
    int OutCastingErr = 0;
    int OutTapeMeas = 0;
    int OutPreCastSurv = 0;
    int OutPostCastSurv = 0;
    int LongLineCountPaSeg = 1;
    int FitMouldWithWeight = 0;
    // Naming mode of measurement-device text files; copied with the settings, never stored in the project file.
    int m_measDevTxtMode = 0;

    double m_alertTolerances[kCyAlertToleranceCount];

    AIString m_scratch;                          // the last formatted number
    GuiRelTestEngIFA* m_relTestEngine = nullptr; // set by the main frame
    unsigned char m_isReleaseTest = 0;           // set together with the interface
};

// The number text of every caller: decimals > 0 prints "%.*lf" with at most kCyMaxDecimals decimals; otherwise the
// value truncated toward zero, printed without converting to int, so that values outside the int range, NaN and
// infinities print too (the same text as "%d" of the truncated value inside the int range). Sets and returns text.
AIString& cyFormatNumber(double value, int decimals, AIString& text);

// 1 (millimetres) scales by 1000 and 0.001; every other unit type copies.
AiPoint3D cyVecToUnits(const AiPoint3D& v, int typeOfUnits);
AiPoint3D cyVecFromUnits(const AiPoint3D& v, int typeOfUnits);

void cyDefaultAlertTolerances(double tolerances[kCyAlertToleranceCount]);
void cyDefaultTolerances(double group[kCyToleranceGroupSize]);
// Componentwise minimum of two tolerance groups.
void cyMinTolerances(double out[kCyToleranceGroupSize], const double a[kCyToleranceGroupSize],
                     const double b[kCyToleranceGroupSize]);
// Strictly beyond the x, y or z tolerance; d is not used.
bool cyVecDiffExceeds(const AiPoint3D& a, const AiPoint3D& b, const double tol[kCyToleranceGroupSize]);

// "degAlf", "degBet", "degGam", "dX", "dY", "dZ", "dL", "dO"; "unknown" otherwise.
const char* cyAlertValueName(int index);
// "[m]", "[mm]", "undefined".
AIString cyUnitsLabel(int type);
// "Offset", "Absolute", "undefined".
const char* cyMeasTypeText(int type);
// "Global", "Casting Yard", "Local", "undefined".
const char* cyCoordSystemText(int type);
// Sets text to "TH: " and the topology hint's name; returns it.
AIString& cyTopoHintLabel(AIString& text, const char* name);

// Switches 0-16 belong to the global view, 17-27 to the casting-yard view.
constexpr int kCyViewSwitchCount = 28;
constexpr int kCySliderCount = 3;
// Attribute names of the view switches and exaggeration sliders; "unknown" outside the range.
const char* cyViewSwitchName(int n);
const char* cySliderName(int n);

// Control-point fit modes 0..7.
enum CYFitMode {
    CYFitMode_FitAll = 0,
    CYFitMode_SkipAll = 1,
    CYFitMode_SkipYZ = 2,
    CYFitMode_SkipXZ = 3,
    CYFitMode_SkipXY = 4,
    CYFitMode_SkipZ = 5,
    CYFitMode_SkipY = 6,
    CYFitMode_SkipX = 7,
};
constexpr int kCyFitModeCount = 8;
// "fit all", "skip all", "skip y,z", "skip x,z", "skip x,y", "skip z", "skip y", "skip x"; "undefined" otherwise.
const char* cyFitModeText(int mode);
// Whether the mode leaves that axis out; false for unknown modes.
bool cyFitModeSkipsX(int mode);
bool cyFitModeSkipsY(int mode);
bool cyFitModeSkipsZ(int mode);

// Survey-point skip selection (attribute Skip): "All", "None", "X", "Y", "Z", "XY", "XZ", "YZ" for 0..7.
const char* cySurvSkipText(int skip);
// Byte-exact, in that order; 0 ("All") for anything else.
int cySurvSkipFromText(const char* text);
// Fit type of a control point in a casting report: "All", "X", "Y", "Z"; "unknown" otherwise.
const char* cyCpFitTypeText(int fitType);

#endif
