/*
 * Turns three typed texts into a point through the settings' unit conversion and turns a point
 * back into three texts; a small helper builds a segment's tag.
 */
#include "cy_gridvec3core.h"

#include "cy_cellnumber.h"
#include "cy_finsegment.h"
#include "cy_settings.h"

bool cyReadVec3Texts(const char* x, const char* y, const char* z, const CYSettings& settings, AiPoint3D& point) {
    double v[3] = {0.0, 0.0, 0.0};
    const char* texts[3] = {x, y, z};
    bool allNumbers = true;
    // The read stands left of && so that a bad text does not stop the later ones from being read.
    for (int i = 0; i < 3; ++i)
        allNumbers = cyReadCellNumber(texts[i], &v[i]) && allNumbers;
    // The point is overwritten even when false is returned.
    point = settings.fromUnitsVec(AiPoint3D(v[0], v[1], v[2]));
    return allNumbers;
}

void cyFormatVec3(const AiPoint3D& point, const CYSettings& settings, AIString& x, AIString& y, AIString& z) {
    const AiPoint3D shown = settings.toUnitsVec(point);
    cyFormatNumber(shown.x, settings.NumberOfDigits, x);
    cyFormatNumber(shown.y, settings.NumberOfDigits, y);
    cyFormatNumber(shown.z, settings.NumberOfDigits, z);
}

AIString cySegmentTag(const FinSegment* segment) {
    AIString tag;
    if (!segment)
        return tag;
    // Index 7 with name "A" gives "Seg07_A"; a null segment gives an empty tag.
    tag.appendFormat("Seg%02d_", segment->m_segIndex);
    tag.append(segment->m_name);
    return tag;
}
