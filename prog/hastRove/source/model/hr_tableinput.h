// A component entered as a table of control points (segment, point, station, position): the working list of
// segments the rows fill, and the component made of it.
#ifndef HASTROVE_MODEL_HR_TABLEINPUT_H
#define HASTROVE_MODEL_HR_TABLEINPUT_H

#include "ai_string.h"
#include "model/hr_records.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class HrvData;

class HRTableSegments {
public:
    // Index of the segment of that name (exact comparison), appended with an empty "AsCast" state when there is
    // none. Names are looked up in an index: tables of thousands of segments stay fast.
    int findOrAppendTableSegment(const AIString& name);
    // Appends the point to the AsCast state of segment i; false (nothing appended) when that state already has a
    // point of the name.
    bool addPoint(int i, const HRSegPoint& point);

    int count() const { return static_cast<int>(m_segments.size()); }
    const std::vector<HRSegment>& segments() const { return m_segments; }

private:
    std::vector<HRSegment> m_segments;
    std::unordered_map<std::string, int> m_index;
    std::vector<std::unordered_set<std::string>> m_pointNames;
};

// "Component%d" with the first number from the component count + 1 on that no component has.
AIString hrNewComponentName(const HrvData& data);

// The component made of the working list, appended to the project and as the only added component: its segments
// copied in list order, the joints estimated from the control points (and the axis directions from them), the
// state-list entry "AsCast" and a history record. Null, with nothing changed, for an empty list.
AComponent* hrAddTableComponent(HrvData& data, const HRTableSegments& segments);

#endif
