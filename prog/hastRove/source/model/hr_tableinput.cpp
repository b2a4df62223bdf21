#include "model/hr_tableinput.h"

#include "model/hr_data.h"

#include <memory>

namespace {

const char kAsCast[] = "AsCast";
const char kBuiltByTable[] = "Build by table input";

} // namespace

int HRTableSegments::findOrAppendTableSegment(const AIString& name) {
    const std::string key(name.text());
    const auto found = m_index.find(key);
    if (found != m_index.end())
        return found->second;
    m_segments.emplace_back();
    m_segments.back().Name = name;
    m_segments.back().createSegState(kAsCast);
    m_pointNames.emplace_back();
    const int i = count() - 1;
    m_index.emplace(key, i);
    return i;
}

bool HRTableSegments::addPoint(int i, const HRSegPoint& point) {
    if (i < 0 || i >= count() || !m_pointNames[static_cast<size_t>(i)].insert(point.Name.text()).second)
        return false;
    m_segments[static_cast<size_t>(i)].findSegState(kAsCast)->Points.push_back(point);
    return true;
}

AIString hrNewComponentName(const HrvData& data) {
    // The count + 1 alone clashes after a delete or a kept name; the first free number from there does not.
    for (long long n = data.componentCount() + 1;; ++n) {
        AIString name;
        name.appendFormat("Component%lld", n);
        if (!data.findComponent(name.text()))
            return name;
    }
}

AComponent* hrAddTableComponent(HrvData& data, const HRTableSegments& segments) {
    if (segments.count() < 1)
        return nullptr;
    data.AddedComponents.clear();
    auto made = std::make_unique<AComponent>();
    made->Name = hrNewComponentName(data);
    AComponent* compo = data.addComponent(std::move(made));
    data.AddedComponents.push_back(compo);
    compo->setSegmentCount(segments.count());
    for (int i = 0; i < segments.count(); ++i)
        *compo->segment(i) = segments.segments()[static_cast<size_t>(i)];
    compo->estimateJoints();
    // As an imported component has them (and as reading the project file would add them): the name it came with
    // and the axis directions of the estimated joint faces.
    compo->OrigName = compo->Name;
    compo->deriveAxisSystems();
    compo->addStateItem(kAsCast, nullptr)->Comment = kBuiltByTable;
    data.recordHistory("Input Data", kBuiltByTable);
    return compo;
}
