// The generated lumVar projects the view benchmarks measure and the whole geometry each view shows, built from the
// model: shared by the views' benchmarks on a bare canvas and those in the main window.
#ifndef VELTRIX_BENCH_LV_BENCH_VIEWS_H
#define VELTRIX_BENCH_LV_BENCH_VIEWS_H

#include "bench_glframe.h"
#include "model/cy_bridge.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_project_fixture.h"
#include "views/mainglwidget.h"

#include <cmath>
#include <string>

namespace lvbench {

constexpr int kSubs = 10;
constexpr int kCpsPerSub = 4;
constexpr int kOutlines = 5;
// The control points' markers of the global view, as the view draws them.
constexpr float kControlPointPixels = 8.0f;
// The points of the yard view.
constexpr float kYardPointPixels = 6.0f;
// Segments the yard holds in moulds; every tenth of the others lies in a long-line bed.
constexpr int kInMoulds = 10;

// Five polylines of six points on each face of every sub-segment.
inline void addOutlines(CYCumulData& model) {
    for (FinSegment* seg : model.m_castYard.m_segments) {
        for (int s = 0; s < seg->countSub(); ++s) {
            FinSegSub& sub = seg->sub(s);
            const double x0 = 3.0 * s / seg->countSub(), x1 = 3.0 * (s + 1) / seg->countSub();
            for (int face = 0; face < 2; ++face) {
                CYOutline& outline = face == 0 ? sub.m_outlineSt : sub.m_outlineEn;
                outline.clear();
                for (int k = 0; k < kOutlines; ++k) {
                    CYPolyline* leg = outline.appendNew();
                    for (int j = 0; j < 6; ++j) {
                        const double a = 2 * 3.14159265358979 * (k * 6 + j) / (kOutlines * 6);
                        leg->append(AiPoint3D(face == 0 ? x0 : x1, 3 * std::cos(a), 1 + std::sin(a)));
                    }
                }
            }
        }
        seg->updateOutlineCorners();
    }
}

// The setting out 2 mm and the cast 3 mm beside the casting curve, as on a real bridge: all three states in view.
inline void setOutAndCastNearTheCurve(CYCumulData& model) {
    for (FinSegment* seg : model.m_castYard.m_segments) {
        auto beside = [](const CPLocSystem3D& sys, double dy) {
            CPLocSystem3D moved = sys;
            moved.origin.y += dy;
            return moved;
        };
        seg->m_sysCastSO = beside(seg->m_sysCastCC, 0.002);
        seg->m_sysSOStart = beside(seg->m_sysCCStart, 0.002);
        seg->m_sysSOEnd = beside(seg->m_sysCCEnd, 0.002);
        seg->m_sysCastAC = beside(seg->m_sysCastCC, -0.003);
        seg->m_sysACStart = beside(seg->m_sysCCStart, -0.003);
        seg->m_sysACEnd = beside(seg->m_sysCCEnd, -0.003);
    }
}

// The global view's project of n segments: 10 sub-segments, 40 control points and 5 outline polylines per face
// each, set out and cast a few millimetres beside the casting curve.
inline void makeGlobalViewProject(CYCumulData& model, int n) {
    cyMakeGeneratedProject(model, n, kSubs, kCpsPerSub);
    addOutlines(model);
    setOutAndCastNearTheCurve(model);
}

// A sub-segment's edges: its faces' polylines and the lines between its start and end face, each point placed by
// at(point, endFace).
template <class At>
inline void addSubEdges(const FinSegSub& sub, const At& at, const unsigned char* rgb, VtWholeGeometry& whole) {
    for (const CYOutline* outline : {&sub.m_outlineSt, &sub.m_outlineEn})
        for (const CYPolyline& leg : *outline) {
            const bool endFace = outline == &sub.m_outlineEn;
            const AiPoint3D* before = nullptr;
            for (const AiPoint3D& p : leg) {
                if (before)
                    whole.line(at(*before, endFace), at(p, endFace), rgb);
                before = &p;
            }
        }
    if (sub.m_outlineSt.count() != sub.m_outlineEn.count())
        return;
    auto legEn = sub.m_outlineEn.begin();
    for (const CYPolyline& legSt : sub.m_outlineSt) {
        auto pEn = legEn->begin();
        for (auto pSt = legSt.begin(); pSt != legSt.end() && pEn != legEn->end(); ++pSt, ++pEn)
            whole.line(at(*pSt, false), at(*pEn, true), rgb);
        ++legEn;
    }
}

// The global view's reference: the faces' polylines and the lines between them, the slabs and the control points of
// every segment in every state the model's switches show.
inline void addGlobalViewGeometry(const CYCumulData& model, VtWholeGeometry& whole) {
    auto on = [&model](int s) { return model.m_viewSwitches[s] != 0; };
    const int states[3] = {FinSegState_CastingCurve, FinSegState_SettingOut, FinSegState_AsCast};
    int position = -1;
    for (const FinSegment* seg : model.m_castYard.m_segments) {
        ++position;
        if (!seg->m_visible || seg->countSub() == 0)
            continue;
        const int last = seg->countSub() - 1;
        for (int state = MainGlState_CastingCurve; state <= MainGlState_AsCast; ++state) {
            if (!on(state))
                continue;
            auto at = [&](const AiPoint3D& p, int which) {
                return seg->globalPointBetweenJoints(p, states[state], which);
            };
            const AiRgb c = mainGlSegmentColour(position, state);
            const unsigned char rgb[3] = {c.r, c.g, c.b};
            for (int i = 0; i <= last; ++i) {
                const FinSegSub& sub = seg->sub(i);
                const int st = i == 0 ? 1 : 0, en = i == last ? 2 : 0;
                if (on(MainGlSwitch_Edges))
                    addSubEdges(
                        sub, [&](const AiPoint3D& p, bool endFace) { return at(p, endFace ? en : st); }, rgb, whole);
                if (on(MainGlSwitch_Slabs)) {
                    const AiRgb sc = mainGlSlabColour(position, state);
                    const unsigned char srgb[3] = {sc.r, sc.g, sc.b};
                    const AiPoint3D p0 = at(sub.m_cornerSt1, st), p1 = at(sub.m_cornerEn1, en);
                    const AiPoint3D p2 = at(sub.m_cornerSt2, st), p3 = at(sub.m_cornerEn2, en);
                    whole.triangle(p0, p1, p2, srgb);
                    whole.triangle(p2, p1, p3, srgb);
                }
                if (on(MainGlSwitch_ControlPoints))
                    for (const ControlPoint3D& cp : sub.m_cps)
                        whole.point(at(state == MainGlState_CastingCurve ? cp.m_posLocal
                                       : state == MainGlState_SettingOut ? cp.m_posLocal2
                                                                         : cp.m_posReal,
                                       0),
                                    rgb);
            }
        }
    }
}

// A generated project with moulds holding the first segments and a long-line bed holding every tenth.
inline void buildYard(CYCumulData& model, int segments) {
    cyMakeGeneratedProject(model, segments, 1, 4);
    CYMould longLine;
    longLine.m_name = "LL";
    longLine.m_longLineCast = CYLongLineKind_LongLine;
    model.m_castYard.m_moulds.append(longLine);
    CYLongLinePrep* prep = model.m_bridges.first()->item.m_longLinePreps.appendNew();
    prep->m_name = "Prep";
    prep->m_mouldName = "LL";
    int i = 0;
    for (FinSegment* segment : model.m_castYard.m_segments) {
        if (i < kInMoulds) {
            CYMould mould;
            mould.m_name = ("M" + std::to_string(i)).c_str();
            mould.m_bhSys.origin.set(0, 5.0 * i, 0);
            model.m_castYard.m_moulds.append(mould);
            segment->m_mouldName = mould.m_name;
            segment->m_state = FinSegState_AlignMould;
        } else if (i % 10 == 0) {
            CYLLPrepEntry* entry = prep->m_entries.appendNew();
            entry->m_finSegment = segment;
            entry->m_sysStart = segment->m_sysCCStart;
            entry->m_sysEnd = segment->m_sysCCEnd;
        }
        ++i;
    }
    for (int& s : model.m_viewSwitches)
        s = 1;
}

// One segment of the yard's reference: its faces' polylines, the lines between them and its control points, placed
// by its cast system in the yard.
inline void addYardSegment(const FinSegment& seg, const unsigned char* rgb, VtWholeGeometry& whole) {
    const CPLocSystem3D yard = seg.yardCastSystem();
    auto at = [&](const AiPoint3D& p) { return cpLocalToGlobal(p, yard); };
    for (int i = 0; i < seg.countSub(); ++i) {
        const FinSegSub& sub = seg.sub(i);
        addSubEdges(
            sub, [&](const AiPoint3D& p, bool) { return at(p); }, rgb, whole);
        for (const ControlPoint3D& cp : sub.m_cps)
            whole.point(at(cp.m_posLocal), rgb);
    }
}

// The yard view's reference: every segment the yard shows, in a mould or a long-line bed.
inline void addYardViewGeometry(CYCumulData& model, VtWholeGeometry& whole) {
    const unsigned char inMould[3] = {0, 0, 200}, inBed[3] = {0, 120, 0};
    for (const FinSegment* seg : model.m_castYard.m_segments)
        if (!seg->m_mouldName.isEmpty())
            addYardSegment(*seg, inMould, whole);
    for (const CYLongLinePrep& prep : model.m_bridges.first()->item.m_longLinePreps)
        for (const CYLLPrepEntry& entry : prep.m_entries)
            if (entry.m_finSegment)
                addYardSegment(*entry.m_finSegment, inBed, whole);
}

} // namespace lvbench

#endif
