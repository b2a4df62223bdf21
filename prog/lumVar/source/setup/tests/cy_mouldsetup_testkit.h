// Shared pieces of the mould dialog tests: a yard (stations, segments, settings), finding controls by name and
// comparing moulds bit for bit.
#ifndef LUMVAR_SETUP_TESTS_CY_MOULDSETUP_TESTKIT_H
#define LUMVAR_SETUP_TESTS_CY_MOULDSETUP_TESTKIT_H

#include "ai_grid.h"
#include "ai_remotewindow.h"
#include "ai_valuectrls.h"
#include "gui_harness.h"
#include "model/cy_equipment.h"
#include "model/cy_settings.h"
#include "setup/tests/cy_bhbyseg_testdata.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

inline void failTest(const char* text) {
    ADD_FAILURE() << text;
}

// Every control of the name, in the order they were made.
template <class T> std::vector<T*> ctrlsNamed(AiRemoteWindowBase& window, const char* name) {
    std::vector<T*> out;
    for (AiRemoteCtrl* c = window.firstCtrl(); c; c = c->getNext())
        if (c->getName() == name)
            if (T* t = dynamic_cast<T*>(c))
                out.push_back(t);
    return out;
}

// A number typed into a grid cell through its editor, ended with Return.
inline void editCell(wxGrid* grid, int row, int col, const char* text) {
    guiTest::doubleClickGridCell(grid, row, col);
    wxWindow* editor = guiTest::gridEditorControl(grid);
    ASSERT_NE(editor, nullptr);
    guiTest::setText(static_cast<wxTextCtrl*>(editor), text);
    guiTest::pressGridKey(grid, WXK_RETURN);
}

inline bool sameBytes(const void* a, const void* b, size_t n) {
    return std::memcmp(a, b, n) == 0;
}

inline bool samePoints(const NamedPointList& a, const NamedPointList& b) {
    if (a.count() != b.count())
        return false;
    auto j = b.begin();
    for (const CYNamedPoint& p : a) {
        if (p.m_name != j->m_name || !sameBytes(&p.m_pos, &j->m_pos, sizeof(p.m_pos)))
            return false;
        ++j;
    }
    return true;
}

// Every stored field a mould dialog touches, bit for bit.
inline void expectSameMould(const CYMould& a, const CYMould& b) {
    EXPECT_STREQ(a.m_name.text(), b.m_name.text());
    EXPECT_STREQ(a.m_comment.text(), b.m_comment.text());
    EXPECT_TRUE(sameBytes(&a.m_bhSys, &b.m_bhSys, sizeof(a.m_bhSys)));
    EXPECT_TRUE(sameBytes(&a.m_secBHSys, &b.m_secBHSys, sizeof(a.m_secBHSys)));
    EXPECT_TRUE(samePoints(a.m_mouldPoints, b.m_mouldPoints));
    EXPECT_TRUE(samePoints(a.m_secBHPoints, b.m_secBHPoints));
    EXPECT_STREQ(a.m_mouldPLStation.text(), b.m_mouldPLStation.text());
    const double ea[4] = {a.m_len, a.m_yPlus, a.m_yMinus, a.m_xMinus};
    const double eb[4] = {b.m_len, b.m_yPlus, b.m_yMinus, b.m_xMinus};
    EXPECT_TRUE(sameBytes(ea, eb, sizeof(ea)));
    EXPECT_EQ(a.m_fixedSys, b.m_fixedSys);
    EXPECT_EQ(a.m_secBHFixedSys, b.m_secBHFixedSys);
    EXPECT_EQ(a.m_visibleGeneral, b.m_visibleGeneral);
    EXPECT_EQ(a.m_visibleBed, b.m_visibleBed);
    EXPECT_STREQ(a.m_bulkheadBySeg.m_segName.text(), b.m_bulkheadBySeg.m_segName.text());
    EXPECT_STREQ(a.m_bulkheadBySeg.m_segNameText.text(), b.m_bulkheadBySeg.m_segNameText.text());
    EXPECT_EQ(a.m_bulkheadBySeg.m_ccType, b.m_bulkheadBySeg.m_ccType);
    ASSERT_EQ(a.m_subMoulds.count(), b.m_subMoulds.count());
    auto j = b.m_subMoulds.begin();
    for (const LLSubMould& s : a.m_subMoulds) {
        EXPECT_STREQ(s.m_comment.text(), j->m_comment.text());
        EXPECT_TRUE(sameBytes(&s.m_fixedBHSys, &j->m_fixedBHSys, sizeof(s.m_fixedBHSys)));
        EXPECT_TRUE(sameBytes(&s.m_movngBHSys, &j->m_movngBHSys, sizeof(s.m_movngBHSys)));
        EXPECT_TRUE(samePoints(s.m_fixedBHPoints, j->m_fixedBHPoints));
        EXPECT_TRUE(samePoints(s.m_movngBHPoints, j->m_movngBHPoints));
        ++j;
    }
}

inline CPLocSystem3D tiltedSystem(double x, double y, double z, double turnDeg) {
    CPLocSystem3D sys;
    sys.origin = AiPoint3D(x, y, z);
    sys.rotateAroundLocalX(turnDeg);
    return sys;
}

// A casting yard with the station "Eye 1", a cast segment S3 with points at its end joint, and a segment S4 still
// on its casting curve.
struct MouldYard {
    MouldYard() {
        CYSurveyStation* eye = stations.appendNew();
        eye->m_name = "Eye 1";
        eye->m_sys = tiltedSystem(12.0, -3.0, 0.25, 0.0);
        FinSegment* cast = addCastSegment(segments, 3, "S3", 100.0, 103.5);
        cast->m_mouldName = "Local";
        // Cast as set out: measured where designed.
        addCp(cast, 0, "A", 1, AiPoint3D(0, -1.0, 0.0)).m_posLocal = AiPoint3D(0, -1.0, 0.0);
        addCp(cast, 0, "B", 1, AiPoint3D(0, 1.0, 0.0)).m_posLocal = AiPoint3D(0, 1.0, 0.0);
        addCp(cast, 0, "C", 1, AiPoint3D(0, 0.0, -1.0)).m_posLocal = AiPoint3D(0, 0.0, -1.0);
        FinSegment* curve = addCastSegment(segments, 4, "S4", 103.5, 107.0);
        curve->m_state = FinSegState_CastingCurve;
        curve->m_sysCastCC = CPLocSystem3D();
        curve->m_sysCCStart = CPLocSystem3D();
        curve->m_sysCCEnd = CPLocSystem3D();
        for (const char* n : {"P", "Q", "R"})
            addCp(curve, 0, n, 0, AiPoint3D(0, n[0] - 'Q', n[0] == 'R' ? -1.0 : 0.0)).m_posLocal =
                AiPoint3D(0, n[0] - 'Q', n[0] == 'R' ? -1.0 : 0.0);
        settings.NumberOfDigits = 4;
    }

    TTAiList<CYSurveyStation> stations;
    FinSegmentList segments;
    CYSettings settings;
    AIString remark;
    AIStringList otherNames;
};

// OK pressed at once on a mould dialog, for metres and millimetres with 0 and 4 decimals: the mould comes back bit
// for bit. open makes the dialog over the stored mould and the yard.
template <class Open> void expectOkKeepsMould(const CYMould& stored, Open open) {
    const struct { int units, digits; } cases[] = {{0, 0}, {0, 4}, {1, 0}, {1, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "units " << c.units << " digits " << c.digits);
        MouldYard y;
        y.settings.TypeOfUnits = c.units;
        y.settings.NumberOfDigits = c.digits;
        auto dialog = open(stored, y);
        dialog->buildLayout();
        EXPECT_EQ(guiTest::runModal(*dialog, {[](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }}), wxID_OK);
        expectSameMould(dialog->mould(), stored);
    }
}

#endif
