/*
 * Converts between stored coordinates, which are in metres and relative to the project's global
 * offset, and the numbers the user sees, and turns those into text. Points take both the offset
 * and the unit factor, vectors and lengths only the factor.
 */
#include "model/hr_settings.h"

#include "model/cy_settings.h"

namespace {

constexpr double kMillimetresPerMetre = 1000.0;
constexpr double kMetresPerMillimetre = 0.001;

} // namespace

AiPoint3D HRSettings::toDisplayUnits(const AiPoint3D& v) const {
    return TypeOfUnits == HRUnits_Millimetres ? v * kMillimetresPerMetre : v;
}

AiPoint3D HRSettings::fromDisplayUnits(const AiPoint3D& v) const {
    return TypeOfUnits == HRUnits_Millimetres ? v * kMetresPerMillimetre : v;
}

double HRSettings::toDisplayUnits(double v) const {
    return TypeOfUnits == HRUnits_Millimetres ? v * kMillimetresPerMetre : v;
}

double HRSettings::fromDisplayUnits(double v) const {
    return TypeOfUnits == HRUnits_Millimetres ? v * kMetresPerMillimetre : v;
}

AiPoint3D HRSettings::toDisplay(const AiPoint3D& p) const {
    return toDisplayUnits(AiPoint3D(p.x + GlobalOffset.x, p.y + GlobalOffset.y, p.z + GlobalOffset.z));
}

// Undoes toDisplay in reverse order, scaling first because the offset is held in stored units:
// with millimetres and an x offset of 10, 12000 becomes 12 and then 2.
AiPoint3D HRSettings::fromDisplay(const AiPoint3D& p) const {
    AiPoint3D s = fromDisplayUnits(p);
    return AiPoint3D(s.x - GlobalOffset.x, s.y - GlobalOffset.y, s.z - GlobalOffset.z);
}

AIString HRSettings::formatNumber(double value) const {
    AIString text;
    cyFormatNumber(value, NumberOfDigits, text);
    return text;
}

AIString HRSettings::formatLength(double value) const {
    return formatNumber(toDisplayUnits(value));
}

// A TypeOfUnits outside the enum gets its own label, while the conversions above leave its values
// unscaled.
const char* HRSettings::unitsLabel() const {
    switch (TypeOfUnits) {
        case HRUnits_Metres:
            return "[m]";
        case HRUnits_Millimetres:
            return "[mm]";
        default:
            return "undefined";
    }
}
