#include "frame/hr_basedxf.h"

#include "model/hr_data.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr double kTextHeight = 0.5;
const char* const kLayerName = "dummyLayer";

AiDxfPoint3D dxf(const AiPoint3D& p) {
    return AiDxfPoint3D{p.x, p.y, p.z};
}

} // namespace

std::vector<const HRSegState*> HRBaseAssemblyDxf::exportedStates(const AComponent& compo) const {
    std::vector<const HRSegState*> states;
    const char* base = compo.ViewInfo.ViewStateBase.text();
    if (!*base || std::strcmp(base, "void") == 0)
        return states;
    for (int i = 0; i < compo.segmentCount(); ++i) {
        const HRSegment* seg = compo.segment(i);
        if (!seg->Visible)
            continue;
        if (const HRSegState* state = seg->findSegState(base))
            states.push_back(state);
    }
    return states;
}

bool HRBaseAssemblyDxf::write(const char* path) {
    // Extents from control and outline points; the writer writes an axis without any as 0 .. 0.
    double minX = 1e10, minY = 1e10, maxX = -1e10, maxY = -1e10;
    auto extend = [&](const AiPoint3D& p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    };
    for (int c = 0; c < m_model.componentCount(); ++c)
        for (const HRSegState* state : exportedStates(*m_model.componentAt(c))) {
            for (const HRSegPoint& point : state->Points)
                extend(point.Pos);
            for (const HRSubSegment& sub : state->Outlines)
                for (const std::vector<HROutlinePair>& line : sub.Boundaries)
                    for (const HROutlinePair& pair : line) {
                        extend(pair.Start);
                        extend(pair.End);
                    }
        }
    m_writer.writeHeader(AIString(path), minX, minY, maxX, maxY, "HastRove");
    m_layer = m_writer.addLayer(AIString(kLayerName));
    m_writer.writeTablesEnd();
    for (int c = 0; c < m_model.componentCount(); ++c) {
        const AComponent& compo = *m_model.componentAt(c);
        writeSegmentOutlines(compo);
        for (const HRSegState* state : exportedStates(compo))
            for (const HRSegPoint& point : state->Points) {
                m_writer.addText(dxf(point.Pos), point.Name, m_layer, kTextHeight);
                m_writer.addCircle(dxf(point.Pos), m_layer);
            }
        writeGlobalItems(compo);
    }
    return m_writer.finish();
}

void HRBaseAssemblyDxf::writeSegmentOutlines(const AComponent& compo) {
    for (int i = 0; i < compo.segmentCount(); ++i) {
        const HRSegment* seg = compo.segment(i);
        const HRSegState* state = seg->Visible ? seg->findSegState(compo.ViewInfo.ViewStateBase.text()) : nullptr;
        if (!state || compo.ViewInfo.ViewStateBase == "void")
            continue;
        for (const HRSubSegment& sub : state->Outlines)
            for (const std::vector<HROutlinePair>& line : sub.Boundaries)
                for (size_t k = 0; k < line.size(); ++k) {
                    m_writer.addLine(dxf(line[k].Start), dxf(line[k].End), m_layer);
                    if (k == 0)
                        continue;
                    m_writer.addLine(dxf(line[k - 1].Start), dxf(line[k].Start), m_layer);
                    m_writer.addLine(dxf(line[k - 1].End), dxf(line[k].End), m_layer);
                }
        m_writer.addText(dxf(state->meanOfPoints()), seg->Name, m_layer, kTextHeight);
    }
}

void HRBaseAssemblyDxf::writeGlobalItems(const AComponent& compo) {
    for (const HRSegState* state : exportedStates(compo)) {
        for (const HRGlobPoint& point : state->GlobPoints) {
            m_writer.addText(dxf(point.Pos), point.Name, m_layer, kTextHeight);
            m_writer.addCircle(dxf(point.Pos), m_layer);
        }
        for (const HRGlobLine& line : state->GlobLines) {
            const AiPoint3D ends[2] = {line.Pos0, line.Pos1};
            for (int e = 0; e < 2; ++e) {
                char label[1100];
                std::snprintf(label, sizeof(label), "%s_%d", line.Name.text(), e + 1);
                m_writer.addText(dxf(ends[e]), AIString(label), m_layer, kTextHeight);
                m_writer.addCircle(dxf(ends[e]), m_layer);
            }
        }
    }
}
