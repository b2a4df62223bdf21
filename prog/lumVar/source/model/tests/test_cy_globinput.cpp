/*
 * Checks with GoogleTest how one typed row of global items is taken in. The first test runs the
 * segment cells against an index of the open segments, built from a small cast yard, and looks at
 * the message as well as at the cells afterwards. The second sends one position through
 * cyGlobItemFromInput, cyGlobItemShownPos and cyGlobItemEnteredPos, so that a point entered in
 * metres has to survive the trip through the local display in millimetres.
 */
#include "model/cy_globinput.h"

#include "model/cy_cumuldata.h"
#include "model/cy_segstate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Segments 3 "A" (open), 7 "B" (cast), 8 "A" (open, a second "A"), 12 "C" (set out).
void addSegments(CYCumulData& model) {
    const struct {
        int index;
        const char* name;
        int state;
    } segs[] = {{3, "A", FinSegState_CastingCurve},
                {7, "B", FinSegState_AsCast},
                {8, "A", FinSegState_SettingOutConf},
                {12, "C", FinSegState_SettingOut}};
    for (const auto& s : segs) {
        FinSegment* seg = new FinSegment(3.0, 1, s.index);
        seg->m_name = s.name;
        seg->m_state = s.state;
        model.m_castYard.m_segments.append(seg);
    }
}

} // namespace

TEST(GlobInputRows, SegmentCellsResolvedFilledOrRefused) {
    CYCumulData model;
    addSegments(model);
    CYOpenSegmentIndex segments(model);
    // Segments 3, 8 and 12 count as open, 7 does not because it is cast. The name "A" stands for
    // both 3 and 8, which makes one ambiguous name.
    EXPECT_EQ(segments.countAmbiguous(), 1);
    EXPECT_EQ(segments.openSegments().count(-1), 3);
    const struct {
        const char* index;
        const char* name;
        const char* error; // empty: accepted
        const char* indexAfter;
        const char* nameAfter;
    } cases[] = {
        {"", "  ", "T: Undefined in row 4", "", ""},
        {" 12 ", "", "", "12", "C"},
        {"7", "", "T: Index out of range in row 4", "7", ""},
        {"07", "", "T: Index out of range in row 4", "07", ""},
        {"+3", "A", "T: Segment name does not match segment index in row 4", "+3", "A"},
        {"", "A", "", "3", "A"},  // the first of the two
        {"8", "A", "", "8", "A"}, // the index tells the second "A"
        {"12", "A", "T: Segment name does not match segment index in row 4", "12", "A"},
        {"", "B", "Unknown error in row 4", "", "B"}, // cast: not open
        {"12", " C", "", "12", "C"},
    };
    // The text "+3" is not taken for segment 3: that segment is named "A", so the row would
    // otherwise pass.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.index) + "|" + c.name);
        // Both cells are read and written. Blanks around them are dropped even when the row is
        // refused, and if just one is given the other is filled in: 12 alone brings "C", "A" alone
        // brings 3.
        AIString index(c.index), name(c.name);
        AIStringList errors;
        const int failed = cyCheckGlobRowSegment(errors, index, name, 4, "T", segments);
        EXPECT_EQ(failed, *c.error ? 1 : 0);
        // An accepted row leaves the list empty, so first() is null and stands for the empty text
        // here.
        EXPECT_STREQ(errors.first() ? errors.first()->text.text() : "", c.error);
        EXPECT_STREQ(index.text(), c.indexAfter);
        EXPECT_STREQ(name.text(), c.nameAfter);
    }
}

// One entered point has to show the same in both input modes although the stored record differs.
// Without precamber the entered point is itself the ideal position; with it the entered point
// already contains the precamber, which must be taken off to get the ideal position.
TEST(GlobInputPositions, EnteredPositionsShowAgainAsEnteredWithAndWithoutPrecamber) {
    BridgeSegInfo info;
    info.allocSubSegments(1);
    info.m_systemStart.origin = AiPoint3D(10.0, 0.0, 0.0);
    info.m_systemEnd.origin = AiPoint3D(13.0, 0.0, 0.0);
    info.sub(0).m_precamberSt = AiPoint3D(0.0, 0.002, 0.01);
    info.sub(0).m_precamberEn = AiPoint3D(0.0, 0.004, 0.03);
    info.m_preCamAlfDegSt = 0.1;
    info.m_preCamAlfDegEn = 0.3;
    CYGlobPointsSystem system;
    system.m_mode = CYGlobPointsMode_Active;
    system.m_alfDeg = 30.0;
    system.m_betDeg = 10.0;
    system.m_gamDeg = 5.0;
    // The system is shifted as well as turned, so local and global coordinates differ and a
    // missing conversion would show.
    system.m_sys.origin = AiPoint3D(5.0, -2.0, 1.0);
    system.updateAxes();
    const AiPoint3D entered(11.25, 0.5, 1.75);
    for (int withPrecamber : {0, 1}) {
        SCOPED_TRACE(withPrecamber);
        system.m_inputWithPrecamber = withPrecamber;
        AiPoint3D ideal, precamber;
        cyGlobItemFromInput(entered, &info, withPrecamber != 0, ideal, precamber);
        const AiPoint3D first = info.precamberAtPoint(entered);
        ASSERT_GT(cpVecLength(first), 1e-3) << "the fixture has a precamber";
        if (withPrecamber) {
            // The precamber belongs to the ideal position, which is not known yet. The value read
            // at the entered point gives a first estimate of that position, and the value read
            // there is the one kept. Ideal position and precamber add up to the entered point
            // again.
            const AiPoint3D second = info.precamberAtPoint(cpVecSub(entered, first));
            EXPECT_NEAR(cpDistance(precamber, second), 0.0, 1e-15) << "the record keeps the second precamber";
            EXPECT_NEAR(cpDistance(ideal, cpVecSub(entered, second)), 0.0, 1e-15);
        } else {
            EXPECT_NEAR(cpDistance(precamber, first), 0.0, 1e-15);
            EXPECT_EQ(cpDistance(ideal, entered), 0.0);
        }
        const AiPoint3D shown = cyGlobItemShownPos(ideal, precamber, system, CYUnits_Millimetres);
        EXPECT_NEAR(cpDistance(shown, cyVecToUnits(system.toLocal(entered), CYUnits_Millimetres)), 0.0, 1e-9);
        // The tolerance is the same as for the shown position: 1e-9 mm is 1e-12 m.
        EXPECT_NEAR(cpDistance(cyGlobItemEnteredPos(shown, system, CYUnits_Millimetres), entered), 0.0, 1e-12);
    }
    // Preset to ones, so the zero expected below must have been written by the call.
    AiPoint3D ideal, precamber(1, 1, 1);
    cyGlobItemFromInput(entered, nullptr, true, ideal, precamber);
    EXPECT_EQ(cpVecLength(precamber), 0.0) << "no transfer data, no precamber";
}
