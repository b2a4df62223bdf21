/*
 * Checks the alignment of a bulkhead at a segment joint and the naming of long-line preparations.
 * An alignment goes into cyEvaluateJointBHAlign with the control points, hints and frame of one
 * joint; the computed angle and shift are written back into the alignment, while status and
 * display text come out separately. The remaining tests cover the summary text of an alignment,
 * the order of named alignments and the search for free or used names.
 */
#include "model/cy_llprep.h"

#include "model/cy_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A segment of one sub-segment from x = 0 to 3 with its joint systems at both ends; the control points given are put
// at the start joint (SegPos 0) and mirrored to the end joint (SegPos 1, x = 3).
struct JointSegment {
    JointSegment() : seg(3.0, 1, 4) {
        seg.m_name = "S4";
        // Both joint systems have the default axes and differ in origin alone, so any change of
        // sign at the end joint comes from the joint's frame and not from the segment's geometry.
        seg.m_sysCCStart = CPLocSystem3D();
        seg.m_sysCCEnd = CPLocSystem3D();
        seg.m_sysCCEnd.origin = AiPoint3D(3.0, 0.0, 0.0);
    }
    // Adds the point twice, at x = 0 with SegPos 0 and at x = 3 with SegPos 1, so a test can
    // evaluate either joint with the same name and the same y and z.
    void addCp(const char* name, double y, double z) {
        for (int side : {0, 1}) {
            ControlPoint3D* cp = seg.sub(0).m_cps.appendNew();
            cp->m_name = name;
            cp->m_segPos = side;
            cp->m_posGlobal = AiPoint3D(3.0 * side, y, z);
        }
    }
    // Unlike a control point, a hint goes to the one side given, so a test that needs it at both
    // joints adds it twice.
    void addHint(int side, const char* name, double y, double z) {
        CYTopoHint* hint = (side == 0 ? seg.m_topoHintsStart : seg.m_topoHintsEnd).appendNew();
        hint->m_name = name;
        hint->m_posGlobal = AiPoint3D(3.0 * side, y, z);
    }
    // The alignment is changed by the call: a computed angle lands in m_rotRad and a computed
    // shift in m_y and m_z. Tests therefore look at the alignment passed in as well as at the
    // result. The settings are read at each call, so a test can switch units between two calls.
    CYJointAlignEval evaluate(CYJointBHAlign& align, int side) {
        NamedPointList cps;
        cyJointControlPoints(cps, seg, side);
        CYJointAlignEval out;
        cyEvaluateJointBHAlign(out, align, cps, cyJointHints(seg, side), cyJointFrame(seg, side), settings);
        return out;
    }
    FinSegment seg;
    CYSettings settings;
};

CYJointBHAlign rotateBy(const char* cp1, const char* cp2) {
    CYJointBHAlign align;
    align.m_rotType = CYJointBHRotType_Rotate;
    align.m_cpRotName1 = cp1;
    align.m_cpRotName2 = cp2;
    return align;
}

double degrees(double rad) {
    return rad * 180.0 / kCpPi;
}

} // namespace

// The angle is the slope of the line through the two points in the joint's frame, within -90 to 90
// degrees. At the end joint the pair (c30, s30) is seen as (-c30, s30), is turned to positive y as
// (c30, -s30) and gives -30. Because of that turning, the order of the names does not matter
// unless the line is vertical.
TEST(JointBHAlignEval, AngleOfTwoPointsEitherOrderAtEitherJoint) {
    const double s30 = std::sin(kCpPi / 6.0), c30 = std::cos(kCpPi / 6.0);
    const struct {
        double y2, z2;
        int side;
        double deg;
        const char* text;
    } cases[] = {
        {1.0, 0.0, 0, 0.0, "Rotation:  0.000 Deg"},
        {c30, s30, 0, 30.0, "Rotation:  30.000 Deg"},
        {c30, -s30, 0, -30.0, "Rotation:  -30.000 Deg"},
        {0.0, 1.0, 0, 90.0, "Rotation:  90.000 Deg"},
        {0.0, -1.0, 0, -90.0, "Rotation:  -90.000 Deg"},
        // at the end joint y runs the other way: the pair's direction turns to positive y there, the slope flips
        {c30, s30, 1, -30.0, "Rotation:  -30.000 Deg"},
        {-c30, s30, 1, 30.0, "Rotation:  30.000 Deg"},
    };
    for (const auto& c : cases) {
        for (bool swapped : {false, true}) {
            SCOPED_TRACE(std::string(c.text) + (swapped ? " swapped" : "") + " side " + std::to_string(c.side));
            JointSegment j;
            // The first point lies at z = 1, away from the joint's origin, so the slope has to
            // come from the difference of the points and not from the second one alone.
            j.addCp("A", 0.0, 1.0);
            j.addCp("B", c.y2, 1.0 + c.z2);
            CYJointBHAlign align = swapped ? rotateBy("B", "A") : rotateBy("A", "B");
            const CYJointAlignEval out = j.evaluate(align, c.side);
            EXPECT_EQ(out.m_rotStatus, CYAlignEval_Computed);
            // a vertical pair has no direction to turn to: swapped, it gives the other sign
            const bool vertical = c.y2 == 0.0;
            EXPECT_NEAR(degrees(align.m_rotRad), swapped && vertical ? -c.deg : c.deg, 1e-9);
            // The listed text holds the sign for the order A, B; a swapped vertical pair would
            // read with the other sign.
            if (!swapped) {
                EXPECT_STREQ(out.m_rotText.text(), c.text);
            }
        }
    }
}

TEST(JointBHAlignEval, FailuresKeepTheValuesAndUnusedPartsReadUnused) {
    JointSegment j;
    j.addCp("A", 0.5, 1.0);
    // The points are 1e-6 m apart, which counts as the same point: no direction can be taken from
    // them.
    j.addCp("Same", 0.5, 1.0 + 1e-6);
    CYJointBHAlign align = rotateBy("A", "Same");
    // Values from before, which a failed evaluation must leave alone, so that a misspelt point
    // name does not wipe out an earlier result.
    align.m_rotRad = 0.25;
    align.m_transActive = CYBHPlaneMode_ByCp;
    align.m_cpTransName = "Nope";
    align.m_y = 7.0;
    CYJointAlignEval out = j.evaluate(align, 0);
    EXPECT_STREQ(out.m_rotText.text(), "Rotation: singularity, same points");
    EXPECT_EQ(out.m_rotStatus, CYAlignEval_Failed);
    EXPECT_STREQ(out.m_transText.text(), "Translation: unknown cp 'Nope'");
    EXPECT_EQ(out.m_transStatus, CYAlignEval_Failed);
    EXPECT_DOUBLE_EQ(align.m_rotRad, 0.25);
    EXPECT_DOUBLE_EQ(align.m_y, 7.0);

    // The assignment replaces the whole alignment, so the translation is back at its default. Both
    // unknown names are reported in one text, not just the first.
    align = rotateBy("X", "Y");
    out = j.evaluate(align, 0);
    EXPECT_STREQ(out.m_rotText.text(), "Rotation: unknown cp 'X' unknown cp 'Y'");

    // hints missing: the surface kinds fail without a text of their own
    align.m_rotType = CYJointBHRotType_ByCSSurface;
    align.m_transActive = CYBHPlaneMode_ByCSSurface;
    out = j.evaluate(align, 0);
    EXPECT_STREQ(out.m_rotText.text(), "Rotation: ");
    EXPECT_EQ(out.m_transStatus, CYAlignEval_Failed);

    align = CYJointBHAlign();
    out = j.evaluate(align, 0);
    EXPECT_STREQ(out.m_rotText.text(), "Rotation: unused");
    EXPECT_STREQ(out.m_transText.text(), "Translation: unused");
    EXPECT_EQ(out.m_rotStatus, CYAlignEval_Unused);
    EXPECT_EQ(out.m_transStatus, CYAlignEval_Unused);
}

TEST(JointBHAlignEval, TranslationByPointOrCentreInTheJointFrame) {
    JointSegment j;
    j.addCp("T", 0.25, 1.5);
    j.addHint(0, "Cent", -0.5, 2.0);
    j.addHint(1, "Cent", -0.5, 2.0);
    // The two front hints have the same z, so the line through them is level and the rotation is 0
    // whichever way y runs.
    j.addHint(1, "F0", 1.0, 1.0);
    j.addHint(1, "F1", -1.0, 1.0);
    CYJointBHAlign align;
    align.m_transActive = CYBHPlaneMode_ByCp;
    align.m_cpTransName = "T";
    CYJointAlignEval out = j.evaluate(align, 0);
    EXPECT_EQ(out.m_transStatus, CYAlignEval_Computed);
    EXPECT_STREQ(out.m_transText.text(), "Translation:  vector y 0.2500 z 1.5000");

    align.m_transActive = CYBHPlaneMode_ByCSSurface;
    align.m_rotType = CYJointBHRotType_ByCSSurface;
    j.settings.TypeOfUnits = CYUnits_Millimetres;
    out = j.evaluate(align, 1);
    EXPECT_STREQ(out.m_transText.text(), "Translation:  vector y 500.0000 z 2000.0000") << "end joint: y negated";
    // The alignment stays in metres whatever the display unit: 0.5 is stored where the text says
    // 500.0000.
    EXPECT_DOUBLE_EQ(align.m_y, 0.5);
    EXPECT_DOUBLE_EQ(align.m_z, 2.0);
    EXPECT_STREQ(out.m_rotText.text(), "Rotation:  0.000 Deg");
}

TEST(JointBHAlignText, EveryRotationAndTranslationTypeInMetresAndMillimetres) {
    CYJointBHAlign align;
    align.m_cpRotName1 = "R1";
    align.m_cpRotName2 = "R2";
    align.m_cpTransName = "T";
    align.m_rotRad = kCpPi / 6.0;
    align.m_y = 0.0125;
    align.m_z = -0.5;
    // The tables are indexed by the numeric values of m_rotType, m_transActive and TypeOfUnits, so
    // their order must follow those values. A new type needs its row here and a larger loop bound
    // below.
    const char* rot[] = {
        "Rotation type 'None' ",
        "Rotation type 'Rotate' cp1 'R1', cp2 'R2'  30.000 Deg ",
        "Rotation type 'AlignToFront'  30.000 Deg ",
        "Rotation type 'ByCSSurface'  30.000 Deg ",
    };
    const char* trans[2][3] = {
        {"Translation type 'Inactive' ", "Translation type 'ByCp' cp 'T'  vector y 0.013 [m] z -0.500 [m]",
         "Translation type 'ByCSSurface'  vector y 0.013 [m] z -0.500 [m]"},
        {"Translation type 'Inactive' ", "Translation type 'ByCp' cp 'T'  vector y 12.500 [mm] z -500.000 [mm]",
         "Translation type 'ByCSSurface'  vector y 12.500 [mm] z -500.000 [mm]"},
    };
    // At three digits 0.0125 m reads 0.013 in metres but 12.500 in millimetres; the angle of pi/6
    // reads 30.000 in both.
    for (int units : {0, 1})
        for (int r = 0; r < 4; ++r)
            for (int t = 0; t < 3; ++t) {
                CYSettings settings;
                settings.NumberOfDigits = 3;
                settings.TypeOfUnits = units;
                align.m_rotType = r;
                align.m_transActive = t;
                AIString text;
                cyJointBHAlignText(text, align, settings);
                EXPECT_EQ(std::string(text.text()), std::string(rot[r]) + trans[units][t]);
            }
}

TEST(LongLinePrepNames, MoveToFrontDefaultNameAndUsedNames) {
    CYNamedBHAlignList list;
    for (const char* name : {"a", "b", "c", "b"}) {
        CYNamedBHAlign* align = list.appendNew();
        align->m_name = name;
        // The count after appending numbers the entries 1 to 4, which tells the two "b" apart
        // after the move.
        align->m_align.m_y = list.count();
    }
    // Every entry with the name moves, and both groups keep their order: entries 2 and 4 come
    // first, then 1 and 3.
    list.moveToFront(AIString("b"));
    std::vector<std::string> order;
    std::vector<double> ys;
    for (const CYNamedBHAlign& a : list) {
        order.push_back(a.m_name.text());
        ys.push_back(a.m_align.m_y);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"b", "b", "a", "c"}));
    EXPECT_EQ(ys, (std::vector<double>{2, 4, 1, 3}));

    AIStringList used;
    EXPECT_STREQ(cyDefaultLLPrepName(used).text(), "DefLLPrep");
    // The lowest free number is taken, so a gap is filled: with the plain name and (2) in use the
    // next is (1), and after that (3).
    used.append("DefLLPrep", 0);
    used.append("DefLLPrep (2)", 0);
    EXPECT_STREQ(cyDefaultLLPrepName(used).text(), "DefLLPrep (1)");
    used.append("DefLLPrep (1)", 0);
    EXPECT_STREQ(cyDefaultLLPrepName(used).text(), "DefLLPrep (3)");

    BridgeInfo bridge;
    for (const char* name : {"P", "Q", "P"}) {
        CYLongLinePrep* prep = bridge.m_longLinePreps.appendNew();
        prep->m_name = name;
        // The count makes each sequence name unique: P1, Q2 and P3.
        prep->m_sequences.appendNew()->m_name =
            (std::string(name) + std::to_string(bridge.m_longLinePreps.count())).c_str();
    }
    AIStringList preps, seqs;
    // The preparation being edited must not block its own names. The first "P" is left out
    // together with its sequence P1, while the second "P" still counts, so the name itself remains
    // in use.
    cyLLPrepUsedNames(bridge, "P", preps, seqs);
    EXPECT_EQ(preps.count(-1), 2) << "only the edited preparation's first holder is left out";
    EXPECT_TRUE(preps.find(AIString("Q")) && preps.find(AIString("P")));
    EXPECT_FALSE(seqs.find(AIString("P1")));
    EXPECT_TRUE(seqs.find(AIString("Q2")) && seqs.find(AIString("P3")));
    preps.clear();
    seqs.clear();
    // Without an edited name nothing is left out, and all three sequences are listed.
    cyLLPrepUsedNames(bridge, nullptr, preps, seqs);
    EXPECT_EQ(seqs.count(-1), 3);
}
