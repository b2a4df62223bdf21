// The base assembly as DXF: per component, the segments drawn in their base display state (outlines as lines,
// names, control points), then global points and the end points of global lines as labelled circle marks.
#ifndef HASTROVE_FRAME_HR_BASEDXF_H
#define HASTROVE_FRAME_HR_BASEDXF_H

#include "dxf/ai_dxfwriter.h"

#include <vector>

class AComponent;
class HrvData;
struct HRSegState;

class HRBaseAssemblyDxf {
public:
    explicit HRBaseAssemblyDxf(const HrvData& model) : m_model(model) {}

    // Writes the whole file; false when the writer could not write it (a previous file stays then, and the writer's
    // error() says why).
    bool write(const char* path);
    void writeSegmentOutlines(const AComponent& compo);
    void writeGlobalItems(const AComponent& compo);

    AiDxfWriter& writer() { return m_writer; }

private:
    // The states the component exports: visible segments having the component's base display state.
    std::vector<const HRSegState*> exportedStates(const AComponent& compo) const;

    const HrvData& m_model;
    AiDxfWriter m_writer;
    int m_layer = 1;
};

#endif
