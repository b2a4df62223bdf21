/*
 * Checks how a surveyed part is turned into a table of deviations, a summary text and an alert
 * level. The usual path is to build a part with points and with its systems before and after, hand
 * it to one fill method of the table, and read back the cells, levels and bold marks. Level 0 is
 * within limits, 1 is above the warning share of the tolerance and 2 is above the tolerance
 * itself. Later tests carry the same measures into report items, into the systems shared between
 * parts, and through the analysis that picks measures by part type.
 */
#include "ai_report.h"
#include "model/cp_system3d.h"
#include "model/cy_alertgrid.h"
#include "model/cy_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

CYGenSegData partWithPoint(int type, const char* name, const AiPoint3D& pre, const AiPoint3D& post, int fitType = 0,
                           int atJoint = 0) {
    CYGenSegData part;
    part.setNameAndType("P", type);
    part.addCp(name, pre, post, fitType, atJoint);
    return part;
}

} // namespace

// The default tolerance is 2 mm, so a warning share of 0.8 puts the warning limit at 1.6 mm and a
// share of 0.5 puts it at 1 mm. Hence 1.2 mm rates 0 in the first case and 1 in the second, while
// 1.7 mm rates 1 and 2.1 mm rates 2.
TEST(AlertGridData, DiscrepancyLevelsUnitsAndFitTypes) {
    struct Case {
        int units;
        double factorWarn;
        double dy;
        // Type 0 counts x, y and z, type 1 only x and type 2 only y. A component that does not
        // count adds nothing to the distance, so 1.5 mm in y under type 1 gives distance 0.0000
        // and level 0.
        int fitType;
        const char* dyText;
        const char* distText;
        int level;
    } cases[] = {
        {1, 0.8, 0.0012, 0, "1.2000", "1.2000", 0},   // millimetres shown, metres rated
        {1, 0.5, 0.0012, 0, "1.2000", "1.2000", 1},   // above the warning share
        {0, 0.8, 0.0021, 0, "0.0021", "0.0021", 2},   // above the tolerance
        {0, 0.8, 0.002, 0, "0.0020", "0.0020", 1},    // equal to the tolerance: not an alert
        {0, 0.8, -0.0017, 2, "-0.0017", "0.0017", 1}, // y only: dist = |dy|
        {0, 0.8, 0.0015, 1, "", "0.0000", 0},         // x only: the y difference is not shown
        {0, 0.8, 0.0015, 7, "", "0.0000", 0},         // unknown fit type: nothing but a zero distance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        CYSettings settings;
        settings.TypeOfUnits = c.units;
        settings.m_alertTolerances[CYAlert_FactorWarn] = c.factorWarn;
        const CYGenSegData part =
            partWithPoint(CYGenSegType_Mould, "A", AiPoint3D(1, 2, 3), AiPoint3D(1, 2 + c.dy, 3), c.fitType);
        AlertGridData table(&settings);
        AIString text;
        EXPECT_EQ(c.level, table.fillMouldDiscrepancy(text, part, nullptr));
        // The shape is asserted, not just expected, because the cell reads below rely on one row
        // and five columns: name, dx, dy, dz and distance.
        ASSERT_EQ(1, table.rows());
        ASSERT_EQ(5, table.columns());
        EXPECT_STREQ("A", table.cellText(0, 0));
        EXPECT_STREQ(c.dyText, table.cellText(0, 2));
        EXPECT_STREQ(c.distText, table.cellText(0, 4));
    }
}

// The points move 1, 2 and 3 mm, each along another axis, so the largest distance is 3 mm and the
// mean (1 + 2 + 3) / 3 = 2 mm. The returned level is that of the worst point: 3 mm exceeds the 2
// mm tolerance.
TEST(AlertGridData, SummaryMeanAndBoldMarking) {
    CYSettings settings;
    CYGenSegData part;
    part.setNameAndType("M1", CYGenSegType_Mould);
    part.addCp("A", AiPoint3D(), AiPoint3D(0.001, 0, 0), 0, 0);
    part.addCp("B", AiPoint3D(), AiPoint3D(0, 0.002, 0), 0, 0);
    part.addCp("C", AiPoint3D(), AiPoint3D(0, 0, 0.003), 0, 0);
    AlertGridData table(&settings);
    AIString text;
    EXPECT_EQ(2, table.fillMouldDiscrepancy(text, part, nullptr));
    EXPECT_STREQ(" Surv. discrep. error: max 0.0030[m] mean 0.0020[m]", text.text());
    // 0.95 of the largest distance 3 mm: only row C's z and distance are bold.
    EXPECT_TRUE(table.cellBold(2, 3));
    // The bold limit, 0.95 x 3 = 2.85 mm, holds for the whole table and not per column. The 2 mm
    // of row B is the largest value in the dy column and still stays plain.
    EXPECT_TRUE(table.cellBold(2, 4));
    EXPECT_FALSE(table.cellBold(1, 2));
    EXPECT_FALSE(table.cellBold(1, 4));

    // An unmoved point makes the largest distance 0 and with it the bold limit. A zero cell
    // reaches that limit, so this case needs its own treatment to stay unmarked.
    CYGenSegData still = partWithPoint(CYGenSegType_Mould, "A", AiPoint3D(), AiPoint3D());
    AlertGridData zero(&settings);
    AIString zeroText;
    EXPECT_EQ(0, zero.fillMouldDiscrepancy(zeroText, still, nullptr));
    EXPECT_FALSE(zero.cellBold(0, 4));
}

TEST(AlertGridData, ResizeRebuildsWhenEitherCountChanges) {
    AlertGridData table;
    table.resize(2, 5);
    // Marks an old cell, so the check after the next resize can tell a rebuilt table from an
    // extended one: going from 2 to 3 rows with the same 5 columns must drop the text.
    table.cell(1, 1)->text = "old";
    table.resize(3, 5);
    EXPECT_EQ(3, table.rows());
    EXPECT_EQ(5, table.columns());
    EXPECT_STREQ("", table.cellText(1, 1));
    table.resize(0, 5);
    EXPECT_EQ(0, table.rows());
    EXPECT_EQ(0, table.columns());
    // Accessors outside the table.
    AlertCell out;
    // getCell writes to its output only for a cell that exists, so a caller has to preset the
    // output. The other accessors answer with neutral values, level 0 and not bold, for negative
    // indices as well.
    out.text = "kept";
    table.getCell(out, 9, 9);
    EXPECT_STREQ("kept", out.text.text());
    EXPECT_EQ(0, table.cellLevel(-1, 0));
    EXPECT_FALSE(table.cellBold(0, -1));
    const double tol[4] = {0.002, 0.002, 0.002, 0.002};
    EXPECT_EQ(0, table.evaluateAlerts(tol));
}

TEST(AlertGridData, MatchSettingErrorChoosesTheJointFacePerPoint) {
    CYSettings settings;
    // Start face moved by 1 mm in y after casting, end face unmoved.
    struct Case {
        int type;
        // 1 for a point at the joint, 0 for one at the opposite face. The joint of a down-cast
        // part is its end face and that of an up-cast part its start face, so the same flag picks
        // different systems.
        int atJoint;
        const char* dy;
    } cases[] = {
        {CYGenSegType_CastDown, 1, "0.0000"},  // end face
        {CYGenSegType_CastDown, 0, "-0.0010"}, // start face
        {CYGenSegType_CastUp, 1, "-0.0010"},   // start face
        {CYGenSegType_CastUp, 0, "0.0000"},    // end face
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.atJoint);
        CYGenSegData part = partWithPoint(c.type, "A", AiPoint3D(0, 1, 0), AiPoint3D(0, 1, 0), 0, c.atJoint);
        // The stored point is the same before and after, so the difference comes from the face
        // system alone. With the start origin 1 mm further along y the point reads 0.999 instead
        // of 1, hence -0.0010; seen from the end system it stays at 1.
        part.m_sysStPost.origin = AiPoint3D(0, 0.001, 0);
        AlertGridData table(&settings);
        AIString text;
        table.fillMatchSettingError(text, part, nullptr);
        EXPECT_STREQ(c.dy, table.cellText(0, 2));
    }
}

TEST(AlertGridData, JointErrorUsesTurnedStartOrEndSystems) {
    CYSettings settings;
    CYGenSegData up;
    up.setNameAndType("S2", CYGenSegType_CastUp);
    up.m_sysStPre.origin = AiPoint3D(0, 3, 0);
    up.m_sysStPost.origin = AiPoint3D(0, 3.0018, 0);
    up.m_sysEnPost.origin = AiPoint3D(9, 9, 9); // not the joint of an up-cast part
    CYGenSegTopoHint hint;
    hint.m_name = "Cent";
    hint.m_enY = 1.0;
    up.m_topoHints.append(hint);
    AlertGridData table(&settings);
    AIString text;
    const int level = table.fillJointError(text, up, nullptr);
    EXPECT_STREQ(" Joint error: abs 0.0018[m]", text.text());
    ASSERT_EQ(6, table.rows());
    ASSERT_EQ(5, table.columns());
    EXPECT_FALSE(table.isPointTable());
    EXPECT_STREQ("dy", table.cellText(4, 0));
    EXPECT_STREQ("0.0018", table.cellText(4, 1));
    EXPECT_STREQ("SOL length", table.cellText(0, 3));
    // The length before is 3, from the start origin at y 3 to the default end origin at zero. The
    // joint moves on along the same line by 1.8 mm, which is the difference shown in row 3.
    EXPECT_STREQ("3.0000", table.cellText(1, 3));
    EXPECT_STREQ("0.0018", table.cellText(3, 3));
    EXPECT_EQ(1, table.cellLevel(4, 1)); // 1.8 mm against dY 2 mm x 0.8
    EXPECT_EQ(1, table.cellLevel(3, 3)); // against dL
    EXPECT_EQ(0, table.cellLevel(3, 1));
    EXPECT_STREQ("Cent length", table.cellText(0, 4));
    EXPECT_EQ(2, table.cellLevel(3, 4)); // the hint's end follows the far-off end system
    // The result is the highest level in the table; the joint movement by itself would rate only
    // 1.
    EXPECT_EQ(2, level);

    // Unmoved systems: every value 0, level 0.
    CYGenSegData down;
    down.setNameAndType("S3", CYGenSegType_CastDown);
    down.m_sysEnPre.origin = AiPoint3D(0, 0, 4);
    down.m_sysEnPost.origin = AiPoint3D(0, 0, 4);
    AlertGridData still(&settings);
    AIString stillText;
    EXPECT_EQ(0, still.fillJointError(stillText, down, nullptr));
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(0.0, still.cell(r, 1)->value);
    EXPECT_STREQ("4.0000", still.cellText(1, 3));
    EXPECT_STREQ("0.0000", still.cellText(3, 3));
}

TEST(AlertGridData, RigidBodyMovementFollowsTheStartSystem) {
    CYSettings settings;
    // The position after differs from the one before by 1 m, yet the movement below is 0, because
    // only the change of the part's systems counts for this measure. Fit type 2 has no effect on
    // it either.
    CYGenSegData part = partWithPoint(CYGenSegType_SecBH, "A", AiPoint3D(1, 0, 0), AiPoint3D(), 2);
    AlertGridData still(&settings);
    AIString text;
    EXPECT_EQ(0, still.fillRigidBodyMovement(text, part, nullptr));
    EXPECT_STREQ(" Rigid body error: abs 0.0000[m] phi max 0.0000[deg]", text.text());
    EXPECT_STREQ("0.0000", still.cellText(0, 4));

    // Moving the start origin by 3 mm carries the point along by the same 3 mm; the point's own
    // survey values stay untouched.
    part.m_sysStPost.origin = AiPoint3D(0.003, 0, 0);
    AlertGridData moved(&settings);
    AIString movedText;
    EXPECT_EQ(2, moved.fillRigidBodyMovement(movedText, part, nullptr));
    // All three components whatever the fit type.
    EXPECT_STREQ("0.0030", moved.cellText(0, 1));
    EXPECT_STREQ("0.0000", moved.cellText(0, 2));
    EXPECT_STREQ("0.0030", moved.cellText(0, 4));
}

TEST(AlertGridData, ReportGetsTitleTableSummaryAndToleranceLine) {
    CYSettings settings;
    const CYGenSegData part = partWithPoint(CYGenSegType_Conj, "A", AiPoint3D(), AiPoint3D(0.0021, 0, 0));
    AiReport lumVarReport;
    AlertGridData table(&settings);
    AIString text;
    table.fillSecConjDiscrepancy(text, part, &lumVarReport);
    AiReportItem* item[4] = {nullptr, nullptr, nullptr, nullptr};
    int n = 0;
    for (AiReportItem& it : lumVarReport.m_items)
        if (n < 4)
            item[n++] = &it;
    ASSERT_EQ(4, n);
    EXPECT_STREQ("Conjugate segment survey discrepancy", item[0]->m_text.text());
    EXPECT_STREQ("CpName", item[1]->m_table.m_columns[0].m_caption.text());
    // The level reaches the report as a colour. Captions are kept apart from the cells, so row 0
    // is the first point and column 1 its dx of 2.1 mm, just above the tolerance.
    EXPECT_EQ(255, item[1]->m_table.cell(0, 1)->m_red);
    EXPECT_EQ(0, item[1]->m_table.cell(0, 1)->m_green); // level 2
    EXPECT_STREQ(text.text(), item[2]->m_text.text());
    EXPECT_STREQ("Alert level [m]: dx 0.0020, dy 0.0020, dz 0.0020, dist 0.0020", item[3]->m_text.text());

    AiReport checkerReport;
    AlertGridData checker(&settings, &cyCheckerAlertTitles());
    AIString checkerText;
    checker.fillSecConjDiscrepancy(checkerText, part, &checkerReport);
    EXPECT_STREQ("Conj.segment survey discrepancy", checkerReport.m_items.first()->item.m_text.text());

    // A match-cast part without points adds nothing to the report.
    CYGenSegData empty;
    empty.setNameAndType("S", CYGenSegType_CastDown);
    AiReport none;
    AlertGridData emptyTable(&settings);
    AIString emptyText;
    EXPECT_EQ(0, emptyTable.fillMatchSettingError(emptyText, empty, &none));
    EXPECT_EQ(0, none.m_items.count());
    EXPECT_STREQ(" Setting error: max 0.0000[m] mean 0.0000[m]", emptyText.text());
}

TEST(AlertGridData, JointReferenceSystemsComeFromTheMatchCastPart) {
    CYGenSegData parts[kCyReportSlotCount];
    // Slots 1 and 4 take their systems from the match-cast part in slot 3, and m_systemsValid
    // stays 0 until there is one.
    parts[1].setNameAndType("BH", CYGenSegType_SecBH);
    parts[4].setNameAndType("C", CYGenSegType_Conj);
    setJointReferenceSystems(parts); // no match-cast part: nothing changes
    EXPECT_EQ(0, parts[1].m_systemsValid);

    parts[3].setNameAndType("S", CYGenSegType_CastUp);
    parts[3].m_sysStPre.origin = AiPoint3D(1, 2, 3);
    setJointReferenceSystems(parts);
    for (int slot : {1, 4}) {
        EXPECT_EQ(1, parts[slot].m_systemsValid);
        EXPECT_EQ(2.0, parts[slot].m_sysStPre.origin.y);
        EXPECT_EQ(-1.0, parts[slot].m_sysStPre.dirY.y); // turned
    }
}

TEST(AlertGridData, EachPartTypeGetsItsMeasuresInOrder) {
    CYSettings settings;
    struct Case {
        int type;
        const char* first;  // start of the first summary
        const char* second; // start of the second; "" for none
        int reportItems;    // title, table, summary, tolerance line per measure; the joint error title, table, summary
    } cases[] = {
        {CYGenSegType_Mould, " Surv. discrep.", " Rigid body", 8},
        {CYGenSegType_SecBH, " Surv. discrep.", " Rigid body", 8},
        {CYGenSegType_Conj, " Surv. discrep.", " Rigid body", 8},
        {CYGenSegType_CastDown, " Joint error", " Setting error", 7},
        {CYGenSegType_CastUp, " Joint error", " Setting error", 7},
        {CYGenSegType_GlobPts, " Setting error", "", 4},
        {CYGenSegType_Empty, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CYGenSegData part = partWithPoint(c.type, "A", AiPoint3D(), AiPoint3D(0.0015, 0, 0));
        part.m_type = c.type;
        AiReport report;
        const CYPartAnalysis a = cyAnalysePart(&settings, nullptr, part, &report);
        // rfind with start position 0 can match only at the very beginning, so this is a prefix
        // test. An empty prefix matches any text, which is why a missing second measure is
        // compared with the empty string below.
        EXPECT_EQ(0, std::string(a.firstText.text()).rfind(c.first, 0));
        EXPECT_EQ(0, std::string(a.secondText.text()).rfind(c.second, 0));
        if (!*c.second) {
            EXPECT_STREQ("", a.secondText.text());
        }
        EXPECT_EQ(std::max(a.firstLevel, a.secondLevel), a.level);
        EXPECT_EQ(c.reportItems, report.m_items.count());
    }
    // The rigid-body group follows the part type.
    EXPECT_EQ(CYAlert_RigidMould, cyMeasureToleranceGroup(CYMeasure_RigidBody, CYGenSegType_Mould));
    EXPECT_EQ(CYAlert_RigidSecConj, cyMeasureToleranceGroup(CYMeasure_RigidBody, CYGenSegType_Conj));
    EXPECT_STREQ("Details on match-cast segment global items survey", cyDetailsTitle(5));
    EXPECT_STREQ("unknown", cyDetailsTitle(6));
    EXPECT_STREQ("Alert level [m]: dx 0.0020, dy 0.0020, dz 0.0020, dL 0.0020, dO 0.0020\n"
                 "[Deg]: alfa 0.5000, beta 0.5000, gamma 0.5000",
                 cyJointAlertLevelText(settings).text());
}

namespace {

// A rigid motion: a turn about the global z axis, then a shift.
struct RigidMotion {
    double angle; // radians
    AiPoint3D shift;

    AiPoint3D turn(const AiPoint3D& v) const {
        const double c = std::cos(angle), s = std::sin(angle);
        return AiPoint3D(c * v.x - s * v.y, s * v.x + c * v.y, v.z);
    }
    AiPoint3D apply(const AiPoint3D& p) const {
        const AiPoint3D t = turn(p);
        return AiPoint3D(t.x + shift.x, t.y + shift.y, t.z + shift.z);
    }
    // The origin moves like a point, but the axes are only turned; adding the shift to them would
    // spoil their unit length.
    CPLocSystem3D apply(const CPLocSystem3D& s) const {
        CPLocSystem3D r;
        r.origin = apply(s.origin);
        r.dirY = turn(s.dirY);
        r.dirZ = turn(s.dirZ);
        return r;
    }
};

} // namespace

// A point read in its part's own system keeps its coordinates when part and point move together.
// The discrepancy must therefore vanish for each motion, while the rigid-body measure must give
// back just that motion.
TEST(AlertGridData, RigidlyMovedPartHasNoDiscrepancyAndItsMotionAsRigidBodyError) {
    CYSettings settings;
    settings.NumberOfDigits = 5; // the angles come out of an arc cosine: keep its rounding out of the text
    const RigidMotion motions[] = {
        {0.0, AiPoint3D(0.004, 0.0, 0.0)},
        {0.01, AiPoint3D(0.002, -0.003, 0.001)},
        {0.2, AiPoint3D(0.0, 0.0, 0.0)},
    };
    for (const RigidMotion& m : motions) {
        SCOPED_TRACE(m.angle);
        CYGenSegData part;
        part.setNameAndType("P", CYGenSegType_SecBH);
        part.m_sysStPre.dirY = AiPoint3D(std::cos(0.5), std::sin(0.5), 0.0); // dirZ stays the global z
        part.m_sysEnPre = part.m_sysStPre;
        part.m_sysEnPre.origin = AiPoint3D(3.0, 1.0, 0.5);
        // The start origin is zero, where a turn has no effect, so its displacement is the bare
        // shift. From another start origin the turn would add to it and the expected text below
        // would no longer hold.
        part.m_sysStPost = m.apply(part.m_sysStPre);
        part.m_sysEnPost = m.apply(part.m_sysEnPre);
        const AiPoint3D pts[] = {AiPoint3D(1, 2, 3), AiPoint3D(-4, 0.5, 2), AiPoint3D(7, -1, 0)};
        int atJoint = 0;
        for (const AiPoint3D& p : pts)
            part.addCp("C", p, m.apply(p), 0, atJoint++ % 2);

        for (int type : {CYGenSegType_SecBH, CYGenSegType_GlobPts, CYGenSegType_CastDown, CYGenSegType_CastUp}) {
            part.m_type = type;
            AlertGridData t(&settings);
            AIString text;
            if (type == CYGenSegType_SecBH)
                t.fillSecConjDiscrepancy(text, part, nullptr);
            else if (type == CYGenSegType_GlobPts)
                t.fillGlobalSettingError(text, part, nullptr);
            else
                t.fillMatchSettingError(text, part, nullptr);
            for (int r = 0; r < t.rows(); ++r)
                EXPECT_NEAR(0.0, t.cell(r, 4)->value, 1e-12) << type;
        }
        // The loop leaves the type at CastUp. It is set back because the tolerances of the
        // rigid-body measure follow the part type.
        part.m_type = CYGenSegType_SecBH;
        AlertGridData rigid(&settings);
        AIString text;
        rigid.fillRigidBodyMovement(text, part, nullptr);
        const double shift = std::sqrt(m.shift.x * m.shift.x + m.shift.y * m.shift.y + m.shift.z * m.shift.z);
        AIString expected;
        // The five decimals have to agree with NumberOfDigits above. For the second motion the
        // shift is sqrt(4 + 9 + 1) = 3.742 mm and the angle 0.01 rad, so the text shows 0.00374
        // and 0.57296.
        expected.appendFormat(" Rigid body error: abs %.5f[m] phi max %.5f[deg]", shift, m.angle * 180.0 / kCpPi);
        EXPECT_STREQ(expected.text(), text.text());
    }
}
