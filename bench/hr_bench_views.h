// The generated hastRove project the 3D view's benchmarks measure and the whole geometry the view shows, built from
// the model: shared by the view's benchmarks on a bare canvas and those in the main window.
#ifndef VELTRIX_BENCH_HR_BENCH_VIEWS_H
#define VELTRIX_BENCH_HR_BENCH_VIEWS_H

#include "bench_glframe.h"
#include "model/tests/hr_generated_bridge.h"
#include "views/hr_mainglwidget.h"

#include <memory>

namespace hrbench {

constexpr int kSegmentsPerComponent = 100;
constexpr int kMarkers = 40;
// The points' size, as the 3D view draws them.
constexpr float kAssemblyPointPixels = 4.0f;

// Components of 100 segments (10 control points, 5 outline polylines of 20 points, shims at both faces, topology
// hints) up to n segments, in compare mode (AsCast against SetOut) exaggerated ten times, every view switch on, and
// 40 markers.
inline void makeViewProject(HrvData& model, int n) {
    for (int c = 0; c * kSegmentsPerComponent < n; ++c) {
        auto compo = std::make_unique<AComponent>();
        compo->Name.appendFormat("C%d", c);
        compo->setSegmentCount(kSegmentsPerComponent);
        for (int i = 0; i < kSegmentsPerComponent; ++i)
            hrtest::fillGeneratedSegment(*compo->segment(i), c * kSegmentsPerComponent + i, {5, 20, true});
        compo->ViewInfo.ViewStateBase = "AsCast";
        compo->ViewInfo.ViewStateDiff = "SetOut";
        model.addComponent(std::move(compo));
    }
    for (int k = 0; k < kMarkers; ++k) {
        HRMarker m;
        m.Name.appendFormat("M%d", k);
        m.Type = k % 2 ? HRMarkerType_Def : HRMarkerType_Linked;
        m.Pos.set(hrtest::kGeneratedLength * n * k / kMarkers, 5, 0);
        m.Compo = "C0";
        m.Stages = {{0, "AsCast", AiPoint3D(k, 0, 0)}, {0, "SetOut", AiPoint3D(k, 0.01, 0)}};
        model.Markers.append(m);
    }
    for (int& s : model.ViewToggles)
        s = 1;
    model.ExagValue = 10.0;
}

// The 3D view's reference: every visible segment's outlines (each pair joined, the pairs one after the other
// joined) and points in its base and compare states.
inline void addAssemblyViewGeometry(const HrvData& model, VtWholeGeometry& whole) {
    for (int c = 0; c < model.componentCount(); ++c) {
        const AComponent& compo = *model.componentAt(c);
        for (int i = 0; i < compo.segmentCount(); ++i) {
            const HRSegment* seg = compo.segment(i);
            if (!seg->Visible)
                continue;
            const HRGlRgb colour = hrSegmentColour(i);
            const unsigned char rgb[3] = {colour.r, colour.g, colour.b};
            const unsigned char grey[3] = {kHRGlGrey.r, kHRGlGrey.g, kHRGlGrey.b};
            const HRSegState* states[2] = {seg->findSegState(compo.ViewInfo.ViewStateBase.text()),
                                           seg->findSegState(compo.ViewInfo.ViewStateDiff.text())};
            for (int k = 0; k < 2; ++k) {
                if (!states[k])
                    continue;
                const unsigned char* c = states[1] && k == 0 ? grey : rgb;
                for (const HRSubSegment& outline : states[k]->Outlines)
                    for (const auto& pairs : outline.Boundaries)
                        for (size_t p = 0; p < pairs.size(); ++p) {
                            whole.line(pairs[p].Start, pairs[p].End, c);
                            if (p + 1 < pairs.size()) {
                                whole.line(pairs[p].Start, pairs[p + 1].Start, c);
                                whole.line(pairs[p].End, pairs[p + 1].End, c);
                            }
                        }
                for (const HRSegPoint& point : states[k]->Points)
                    whole.point(point.Pos, c);
                for (const HRGlobPoint& point : states[k]->GlobPoints)
                    whole.point(point.Pos, c);
            }
        }
    }
}

} // namespace hrbench

#endif
