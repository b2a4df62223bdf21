/*
 * Converts points to and from cell texts, builds segment tags and finds measured points by a
 * joined text key. CYMeasPointIndex stores addresses of the list's elements, so the list must
 * outlive it and stay unchanged.
 */
#include "model/cy_gridvec3core.h"

#include "model/cy_cellnumber.h"
#include "model/cy_finsegment.h"
#include "model/cy_settings.h"

bool cyReadVec3Texts(const char* x, const char* y, const char* z, const CYSettings& settings, AiPoint3D& point) {
    double v[3] = {0.0, 0.0, 0.0};
    const char* texts[3] = {x, y, z};
    bool allNumbers = true;
    // The read stands left of the && so that a bad x text does not keep y and z from being read.
    for (int i = 0; i < 3; ++i)
        allNumbers = cyReadCellNumber(texts[i], &v[i]) && allNumbers;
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
    // Index 7 with name A gives Seg07_A, index 123 gives Seg123_A.
    tag.appendFormat("Seg%02d_", segment->m_segIndex);
    tag.append(segment->m_name);
    return tag;
}

CYMeasPointIndex::CYMeasPointIndex(const CYMeasPointList& points) {
    m_byKey.reserve(static_cast<size_t>(points.count()));
    std::string key;
    for (const CYMeasPoint& point : points) {
        // No separator is put between the parts, so P1 with 2 and P with 12 are the same key, and
        // find may split the text anywhere.
        key.assign(point.m_name.text(), static_cast<size_t>(point.m_name.getLength()));
        key.append(point.m_pointId.text(), static_cast<size_t>(point.m_pointId.getLength()));
        if (!key.empty())
            m_byKey.emplace(key, &point); // keeps the first
    }
}

const CYMeasPoint* CYMeasPointIndex::find(const char* prefix, const char* name) const {
    std::string key(prefix ? prefix : "");
    key.append(name ? name : "");
    if (key.empty())
        return nullptr;
    const auto it = m_byKey.find(key);
    return it == m_byKey.end() ? nullptr : it->second;
}
