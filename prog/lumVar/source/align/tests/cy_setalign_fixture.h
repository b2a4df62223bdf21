// The alignment pane's test project and the pane in a window: a casting yard with a short-line mould, a long-line
// mould with two sub-moulds and a secondary bulkhead, a survey station turned by 30 degrees, joint bulkheads (one
// name twice), and a bridge of four segments (a base segment cast down, the same cast as set out with a built
// segment against it, a base segment cast up).
#ifndef LUMVAR_ALIGN_TESTS_CY_SETALIGN_FIXTURE_H
#define LUMVAR_ALIGN_TESTS_CY_SETALIGN_FIXTURE_H

#include "ai_grid.h"
#include "ai_gteitem.h"
#include "ai_prompt.h"
#include "ai_reltestengifa.h"
#include "ai_valuectrls.h"
#include "align/cy_setaligntab.h"
#include "gui_harness.h"
#include "model/cy_alignment.h"
#include "model/cy_bridge.h"
#include "model/cy_cumuldata.h"
#include "model/tests/cy_segchain_fixture.h"
#include "setup/cy_gridvec3.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <cmath>
#include <string>
#include <vector>

// Degrees times this factor give radians.
const double kDeg = kCpPi / 180.0;

// Has the plain signature a prompt script takes as its failure callback. ADD_FAILURE marks the
// test as failed but lets it run on.
inline void failTest(const char* text) {
    ADD_FAILURE() << text;
}

inline void addPipe(CYCastYardData& yard, const char* name, double len1, double len2) {
    CYGuidePipe* pipe = yard.m_guidePipes.appendNew();
    pipe->m_name = name;
    pipe->m_len1 = len1;
    pipe->m_len2 = len2;
}

// The end points are given in the segment's local cast setting-out system and stored as global
// positions, so m_sysCastSO must be set before the call. The precambers are fixed values,
// different at the two ends.
inline CpPosGlobLines* addGlobLine(FinSegment& seg, const char* name, const AiPoint3D& a, const AiPoint3D& b,
                                   const char* pipe) {
    CpPosGlobLines* line = seg.m_cpPosGlobLinesAll.appendNew();
    line->m_name = name;
    line->m_posIdeal1 = cpLocalToGlobal(a, seg.m_sysCastSO);
    line->m_posIdeal2 = cpLocalToGlobal(b, seg.m_sysCastSO);
    line->m_precamber1 = AiPoint3D(0.001, 0.0, 0.002);
    line->m_precamber2 = AiPoint3D(0.0, -0.001, 0.003);
    line->m_pipeName = pipe;
    return line;
}

// Only the second point is converted to global coordinates; the first is stored as it stands. The
// ideal pipe position is a fixed value that does not follow from the line's points, so a test can
// tell whether it was replaced.
inline CpPosTargLines* addTargLine(FinSegment& seg, const char* name, const char* pipe) {
    CpPosTargLines* line = seg.m_cpPosTargLinesAll.appendNew();
    line->m_name = name;
    line->m_posIdeal1PC = AiPoint3D(1.0, 0.5, 0.3);
    line->m_posIdeal2 = cpLocalToGlobal(AiPoint3D(1.2, 0.6, 2.3), seg.m_sysCastSO);
    line->m_pipeName = pipe;
    line->m_pipeIdeal1 = AiPoint3D(7.0, 7.0, 7.0);
    return line;
}

// An engine that answers it records or replays as told and keeps what it hears.
struct RecordingEngine : public DummyTestEngIFA {
    void buttonPressed(int id, const char* name) override { buttons.push_back(std::to_string(id) + " " + name); }
    void miscAction(int type, const char* key, const char* data, const AiGTETable* table) override {
        // A call becomes one line of text with the cells row by row: type 3, key "k" and a table
        // of one row holding a and b give "3 k: a b". The data argument is not kept, and without a
        // table the line ends at the colon.
        std::string text = std::to_string(type) + " " + key + ":";
        for (int r = 0; table && r < table->getMaxRow(); ++r)
            for (int c = 0; c < table->getMaxCol(); ++c)
                text += std::string(" ") + table->cellText(r, c);
        actions.push_back(text);
    }
    bool isRecording() override { return recording; }
    bool isRunning() override { return running; }

    bool recording = false;
    bool running = false;
    std::vector<std::string> buttons;
    std::vector<std::string> actions;
};

inline CPLocSystem3D turnedAboutZ(const AiPoint3D& origin, double deg) {
    CPLocSystem3D sys;
    sys.origin = origin;
    // Only the y direction is set, the z direction keeps its default. For 30 degrees it becomes
    // (-0.5, 0.866, 0), for 180 degrees it points along negative y.
    sys.dirY = AiPoint3D(-std::sin(deg * kDeg), std::cos(deg * kDeg), 0.0);
    return sys;
}

inline NamedPointList points(std::initializer_list<const char*> names, double x) {
    NamedPointList list;
    // The points stand 1 apart in y, starting at -1, all at the given x and at z 0.2. Two names
    // give y = -1 and 0, three names give -1, 0 and 1.
    double y = -1.0;
    for (const char* name : names) {
        list.append(name, AiPoint3D(x, y, 0.2));
        y += 1.0;
    }
    return list;
}

// Does not look for an existing name, so calling it twice with one name gives two bulkheads.
inline void addJointBulkhead(CYCastYardData& yard, const char* name, std::initializer_list<const char*> names) {
    CYJointBulkhead* bh = yard.m_jointBulkheads.appendNew();
    bh->m_name = name;
    bh->m_points = points(names, 0.0);
}

// Station of every control point counted from the segment's start station.
inline void shiftStations(FinSegment& seg, double start) {
    // The segment's own stations are overwritten, while the control points below are moved by an
    // offset. The control points must therefore still count from zero, and a second call would
    // move them twice.
    seg.m_stationStart = start;
    seg.m_stationEnd = start + seg.m_length;
    for (int i = 0; i < seg.countSub(); ++i)
        for (ControlPoint3D& cp : seg.sub(i).m_cps)
            cp.m_station += start;
}

// The yard (a short-line mould, a long-line mould with two sub-moulds and a secondary bulkhead, a station turned by
// 30 degrees about z, joint bulkheads, one name twice) and a bridge of segments owned by the project: a base segment
// cast down, the same cast as set out with a built segment cast against it, and a base segment cast up.
struct AlignProject {
    AlignProject() {
        // The settings keep the address of the engine member, so what the code under test reports
        // can be read back from project.engine.
        model.m_settings.m_relTestEngine = &engine;
        model.m_settings.NumberOfDigits = 3;
        CYCastYardData& yard = model.m_castYard;
        CYMould* sl = yard.m_moulds.appendNew();
        sl->m_name = "SL";
        sl->m_bhSys.origin = AiPoint3D(2.0, 1.0, 0.0);
        sl->m_mouldPoints = points({"M1", "M2"}, 0.5);
        CYMould* ll = yard.m_moulds.appendNew();
        ll->m_name = "LL";
        ll->m_longLineCast = CYLongLineKind_LongLine;
        ll->m_bhSys = turnedAboutZ(AiPoint3D(40.0, 0.0, 0.0), 180.0);
        ll->m_secBHSys.origin = AiPoint3D(10.0, 0.0, 0.0);
        ll->m_secBHPoints = points({"SB1", "SB2"}, 0.0);
        ll->m_secBHFixedSys = CYFixedSys_GlobZ;
        ll->m_mouldPoints = points({"LM1", "LM2", "LM3"}, 0.3);
        // Both sub-moulds use the same point names, so a point is identified only together with
        // its sub-mould.
        for (const char* name : {"A", "B"}) {
            LLSubMould* sub = ll->m_subMoulds.appendNew();
            sub->m_name = name;
            sub->m_fixedBHPoints = points({"FA"}, 0.0);
            sub->m_movngBHPoints = points({"MA"}, 0.0);
        }
        CYSurveyStation* st = yard.m_surveyStations.appendNew();
        st->m_name = "ST30";
        st->m_sys = turnedAboutZ(AiPoint3D(5.0, 5.0, 0.0), 30.0);
        addJointBulkhead(yard, "JB1", {"old"});
        addJointBulkhead(yard, "JB2", {"K1"});
        // Shares its name with the first bulkhead but has other points, which shows which of the
        // two a lookup by name picked.
        addJointBulkhead(yard, "JB1", {"J1", "J2"});

        CPLocSystem3D origin;
        origin.origin = AiPoint3D(100.0, 50.0, 10.0);
        // The start system 3 further on from origin. The segments at station 3 begin here, while
        // the built one begins at origin with station 0, so its far end meets their start.
        const CPLocSystem3D second = cyTestAdvance(origin, 3.0, 0.04, 0.01);
        first = addSegment("S1", 1, second, FinSegType_BaseDown, 3.0);
        first->setBaseCastDirection(false);
        pre = addSegment("S1c", 1, second, FinSegType_BaseDown, 3.0);
        pre->setBaseCastDirection(false);
        // The predecessor has to be cast before the built segment computes its setting out below,
        // because that result is derived from the predecessor's cast position. For the same reason
        // m_finSegPre is set before computeSettingOut().
        cyTestCastAsSetOut(*pre, cyTestSmallMotion());
        built = addSegment("S2", 2, origin, FinSegType_BuiltDown, 0.0);
        built->m_finSegPre = pre;
        built->computeSettingOut();
        built->setState(FinSegState_SettingOutConf);
        up = addSegment("U1", 5, origin, FinSegType_BaseUp, 20.0);
        up->setBaseCastDirection(true);

        bridge = model.m_bridges.appendNew();
        bridge->m_name = "B1";
        // The bridge entries only point at the segments; the list in the casting yard already
        // holds them.
        for (FinSegment* seg : {first, pre, built, up})
            bridge->m_segInfos.appendNew()->m_finSegment = seg;
    }

    FinSegment* addSegment(const char* name, int index, const CPLocSystem3D& start, int type, double station) {
        FinSegment* seg = new FinSegment(3.0, 2, index);
        // The new segment goes into the yard's list at once, and the returned pointer is for
        // access only. Laying the segment comes before shifting the stations, since the shift adds
        // to what the control points hold.
        model.m_castYard.m_segments.append(seg);
        seg->m_name = name;
        cyTestLaySegment(*seg, start, 3.0, 0.04, type, 0.01);
        shiftStations(*seg, station);
        return seg;
    }

    // Declared before the model, so it is destroyed after it and the pointer in the settings stays
    // valid for the model's whole life.
    RecordingEngine engine;
    CYCumulData model;
    BridgeInfo* bridge = nullptr;
    FinSegment* first = nullptr;
    FinSegment* pre = nullptr;
    FinSegment* built = nullptr;
    FinSegment* up = nullptr;
};

// Each pane gets a fresh project of its own, so changes made in one test do not reach another.
struct Pane {
    Pane() {
        window = new wxFrame(guiTest::hostFrame(), wxID_ANY, "Set alignments", wxPoint(0, 0), wxSize(760, 900));
        tab = new SetAlignTab(window, &project.model);
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(tab, 1, wxEXPAND);
        window->SetSizer(sizer);
        window->Show();
        window->Layout();
        guiTest::flushEvents();
    }
    ~Pane() {
        // Destroying a frame is deferred by wxWidgets until events are handled. Flushing them here
        // lets the window go while the project, to which the tab holds a pointer, still exists;
        // members are destroyed only after this body.
        window->Destroy();
        guiTest::flushEvents();
    }

    void prepare(FinSegment* seg, const CYAlignMask& mask, bool automatic = false,
                 const AIStringList& occupied = AIStringList()) {
        // The layout is redone and pending events are handled before returning, so that checks see
        // the window in its settled state.
        tab->prepareForSegment(project.bridge, seg, occupied, mask, automatic);
        window->Layout();
        guiTest::flushEvents();
    }
    std::string label(const char* name) const {
        AiLabelCtrl* ctrl = tab->findLabelCtrl(name);
        return ctrl ? ctrl->getText().text() : "<none>";
    }
    bool shown(SetAlignTab::Section which) const { return tab->section(which)->IsShown(); }

    AlignProject project;
    wxFrame* window = nullptr;
    SetAlignTab* tab = nullptr;
};

// Takes three names but sets a mode for the first two only; the third entry keeps the mask's
// default mode.
inline CYAlignMask byCp(const char* r1, const char* r2, const char* t) {
    CYAlignMask mask;
    mask.m_names[0] = r1;
    mask.m_names[1] = r2;
    mask.m_names[2] = t;
    mask.m_modes[0] = CYBHPlaneMode_ByCp;
    mask.m_modes[1] = CYBHPlaneMode_ByCp;
    return mask;
}

inline std::string cell(wxGrid* grid, int row, int col) {
    return grid->GetCellValue(row, col).ToStdString();
}

inline std::vector<std::string> column(wxGrid* grid, int col) {
    std::vector<std::string> out;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        out.push_back(cell(grid, r, col));
    return out;
}

inline std::vector<std::string> sheetColumn(const AiTextTable& table, int col) {
    std::vector<std::string> out;
    for (int r = 0; r < table.rowCount(); ++r)
        out.push_back(table.cellText(r, col).text());
    return out;
}

inline bool sameColour(const wxColour& a, const wxColour& b) {
    // Alpha is left out of the comparison.
    return a.Red() == b.Red() && a.Green() == b.Green() && a.Blue() == b.Blue();
}

// The three cells of a point written as the pane writes mould points.
inline std::vector<std::string> pointCells(const AiPoint3D& p, const CYSettings& settings) {
    // A scratch grid is filled by writeGridVec3() and read back, so the expected texts follow the
    // units and decimals in the settings instead of being written out in each test. The texts are
    // copied before the grid is destroyed.
    wxGrid grid(guiTest::hostFrame(), wxID_ANY);
    grid.CreateGrid(1, 3);
    writeGridVec3(p, &grid, 0, 0, settings);
    return {cell(&grid, 0, 0), cell(&grid, 0, 1), cell(&grid, 0, 2)};
}

#endif
