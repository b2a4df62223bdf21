// How a 3D point travels between the model (metres) and three cell texts (project units and decimals), and the
// tag of a segment in per-segment step entries. Headless: the grid functions in setup/cy_gridvec3.h sit on top.
#ifndef LUMVAR_MODEL_CY_GRIDVEC3CORE_H
#define LUMVAR_MODEL_CY_GRIDVEC3CORE_H

#include "ai_glpoints.h"
#include "ai_string.h"

#include <string>
#include <unordered_map>

class CYSettings;
class FinSegment;
struct CYMeasPoint;
template <class T> class TTAiList;

// The three texts (X, Y, Z) read by the cell number rule, each coordinate preset to 0, and converted to metres.
// The point is always written; true only when all three texts are numbers. A null text reads as empty.
bool cyReadVec3Texts(const char* x, const char* y, const char* z, const CYSettings& settings, AiPoint3D& point);

// The point in the project's units, each coordinate with the project's decimals.
void cyFormatVec3(const AiPoint3D& point, const CYSettings& settings, AIString& x, AIString& y, AIString& z);

// "Seg" with the segment's index in at least two digits, "_", then its name; empty for a null segment.
AIString cySegmentTag(const FinSegment* segment);

// The points of a measurement-device file by their name followed by their point id: the first point of a key in
// file order wins, as a scan of the list would find it. The points stay the list's.
class CYMeasPointIndex {
public:
    explicit CYMeasPointIndex(const TTAiList<CYMeasPoint>& points);
    // The point keyed prefix + name, or null; an empty key never matches.
    const CYMeasPoint* find(const char* prefix, const char* name) const;

private:
    std::unordered_map<std::string, const CYMeasPoint*> m_byKey;
};

#endif
