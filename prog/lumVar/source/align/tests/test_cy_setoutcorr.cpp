#include "align/cy_setoutcorr.h"

#include "align/tests/cy_setout_fixture.h"
#include "model/cy_setout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kDegToRad = 0.017453292519943295;

std::string text(const CYSetOutCorrData& d, int col, int row) {
    return d.m_lenColumns[col].m_texts[row].text();
}

CYSetOutCorrData dataFor(CYSettings& settings) {
    CYSetOutCorrData d;
    d.m_settings = &settings;
    return d;
}

} // namespace

TEST(CYSetOutCorrData, StartsVoidAndZero) {
    CYSetOutCorrData d;
    EXPECT_EQ(d.m_settings, nullptr);
    EXPECT_EQ(d.m_manualLength, 0.0);
    for (const CYSetOutLenColumn& c : d.m_lenColumns) {
        EXPECT_FALSE(c.m_valid);
        for (int row = 0; row < kCySetOutRowCount; ++row) {
            EXPECT_STREQ(c.m_texts[row].text(), "void");
            EXPECT_EQ(c.m_values[row], 0.0);
        }
    }
}

// Base segments and built segments past a gap: nothing to correct, the final row is the manual adjustment alone.
TEST(CYSetOutCorrData, WithoutPreSegmentTheFinalIsTheManualAdjustment) {
    struct Case {
        const char* what;
        int position;
        int units;
        double lengthM;    // as the segment stores it
        double shownLen;   // in the project's units
        const char* final; // SOL's final text
    } cases[] = {
        {"base, metres", 0, CYUnits_Metres, 0.005, 0.005, "0.0050"},
        {"base, millimetres", 6, CYUnits_Millimetres, 0.005, 5.0, "5.0000"},
        {"both-match base", 3, CYUnits_Millimetres, -0.002, -2.0, "-2.0000"},
        {"no segment", -1, CYUnits_Metres, 0.0, 0.0, "0.0000"},
    };
    CYSetOutFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.model.m_settings.TypeOfUnits = c.units;
        CYSetOutCorrData d = dataFor(f.model.m_settings);
        d.m_manualAngles = AiPoint3D(0.1, 0.5, -0.25);
        d.updateFromSegment(nullptr, c.lengthM, c.position < 0 ? nullptr : f.segment(c.position));
        EXPECT_DOUBLE_EQ(d.m_manualLength, c.shownLen);
        for (const AiPoint3D* zero : {&d.m_castCurveAngles, &d.m_totalAngles, &d.m_correctionAngles}) {
            EXPECT_EQ(zero->y, 0.0);
            EXPECT_EQ(zero->z, 0.0);
        }
        EXPECT_DOUBLE_EQ(d.m_finalAngles.x, 0.1);
        EXPECT_DOUBLE_EQ(d.m_finalAngles.y, 0.5);
        EXPECT_DOUBLE_EQ(d.m_finalAngles.z, -0.25);
        EXPECT_DOUBLE_EQ(d.m_lenColumns[CYSetOutLenCol_SOL].m_values[CYSetOutRow_Final], c.lengthM);
        EXPECT_EQ(text(d, CYSetOutLenCol_SOL, CYSetOutRow_Total), "0.0000");
        EXPECT_EQ(text(d, CYSetOutLenCol_SOL, CYSetOutRow_Final), c.final);
    }
}

TEST(CYSetOutCorrData, BuiltSegmentsCorrectTheCastingCurveByThePreSegmentsError) {
    CYSetOutFixture f;
    // S10 lies past a gap: it is set out from S8's joint, two segment lengths away.
    const struct {
        int position;
        double length;
    } cases[] = {{1, 3.0}, {5, 3.0}, {10, 6.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        FinSegment* seg = f.segment(c.position);
        CYSetOutCorrData d = dataFor(f.model.m_settings);
        d.updateFromSegment(nullptr, 0.0, seg);
        const CYSetOutLenColumn& sol = d.m_lenColumns[CYSetOutLenCol_SOL];
        EXPECT_NEAR(sol.m_values[CYSetOutRow_CastCurve], c.length, 1e-9);
        EXPECT_DOUBLE_EQ(sol.m_values[CYSetOutRow_Correction],
                         sol.m_values[CYSetOutRow_Total] - sol.m_values[CYSetOutRow_CastCurve]);
        EXPECT_DOUBLE_EQ(d.m_correctionAngles.y, d.m_totalAngles.y - d.m_castCurveAngles.y);
        EXPECT_DOUBLE_EQ(d.m_correctionAngles.z, d.m_totalAngles.z - d.m_castCurveAngles.z);
        // The pre-segment was cast turned about z and aside: the segment follows it.
        EXPECT_GT(std::fabs(d.m_correctionAngles.z), 1e-3);
        EXPECT_LT(std::fabs(d.m_correctionAngles.z), 0.5);
        EXPECT_NE(sol.m_values[CYSetOutRow_Correction], 0.0);
        // A zero adjustment: the final row is the total row, text for text.
        EXPECT_EQ(d.m_finalAngles.y, d.m_totalAngles.y);
        EXPECT_EQ(d.m_finalAngles.z, d.m_totalAngles.z);
        for (const CYSetOutLenColumn& c : d.m_lenColumns) {
            EXPECT_STREQ(c.m_texts[CYSetOutRow_Final].text(), c.m_texts[CYSetOutRow_Total].text());
            EXPECT_STRNE(c.m_texts[CYSetOutRow_CastCurve].text(), "void");
        }
        for (int col = CYSetOutLenCol_Out0; col < kCySetOutLenColCount; ++col)
            EXPECT_TRUE(d.m_lenColumns[col].m_valid);

        // The manual length adds in metres to SOL; the angles add to the total.
        f.model.m_settings.TypeOfUnits = CYUnits_Millimetres;
        d.m_manualLength = 5.0;
        d.m_manualAngles = AiPoint3D(0.0, 70.0, -1.0); // typed beyond the limit: used as typed
        d.updateFinal(nullptr, seg);
        EXPECT_NEAR(sol.m_values[CYSetOutRow_Final], sol.m_values[CYSetOutRow_Total] + 0.005, 1e-12);
        EXPECT_DOUBLE_EQ(d.m_finalAngles.y, d.m_totalAngles.y + 70.0);
        EXPECT_DOUBLE_EQ(d.m_finalAngles.z, d.m_totalAngles.z - 1.0);
        f.model.m_settings.TypeOfUnits = CYUnits_Metres;
    }
}

// Re-opening a confirmed setting out loads the stored correction as the manual adjustment: every column counts it
// once, and the final joint distances are those of the segment as it was confirmed.
TEST(CYSetOutCorrData, AStoredCorrectionCountsOnceWhenTheStepIsReopened) {
    for (int position : {1, 5}) {
        SCOPED_TRACE(position);
        CYSetOutFixture f;
        f.model.m_settings.TypeOfUnits = CYUnits_Millimetres;
        FinSegment* seg = f.segment(position);
        CYSetOutCorrData before = dataFor(f.model.m_settings);
        before.updateFromSegment(nullptr, 0.0, seg);
        before.m_manualAngles = AiPoint3D(0.0, 0.5, 0.0);
        before.m_manualLength = 2.0;
        before.updateFinal(nullptr, seg);

        // Accepted as the frame does it.
        seg->setSetOutCorrection(before.m_manualAngles * kDegToRad,
                                 f.model.m_settings.fromUnits(before.m_manualLength));
        CYSetOutJointPoint confirmed[kCySetOutJointPointCount];
        seg->setOutJointPoints(confirmed, AiPoint3D(0, 0, 0), 0.0);

        CYSetOutCorrData reopened = dataFor(f.model.m_settings);
        reopened.m_manualAngles = seg->m_setOutCorr.m_setOutCorrPhi * 57.29577951308232;
        reopened.updateFromSegment(nullptr, seg->m_setOutCorr.m_stretch, seg);
        EXPECT_DOUBLE_EQ(reopened.m_manualLength, 2.0);
        for (int col = 0; col < kCySetOutLenColCount; ++col)
            for (int row = 0; row < kCySetOutRowCount; ++row)
                EXPECT_EQ(text(reopened, col, row), text(before, col, row)) << "column " << col << " row " << row;
        for (int k = 0; k < kCySetOutJointPointCount; ++k)
            EXPECT_NEAR(reopened.m_lenColumns[CYSetOutLenCol_Out0 + k].m_values[CYSetOutRow_Final],
                        confirmed[k].m_distSetOut, 1e-9)
                << kCySetOutJointPointNames[k];
        // The segment itself keeps its confirmed setting out.
        CYSetOutJointPoint after[kCySetOutJointPointCount];
        seg->setOutJointPoints(after, AiPoint3D(0, 0, 0), 0.0);
        EXPECT_EQ(after[0].m_distSetOut, confirmed[0].m_distSetOut);
    }
}

TEST(CYSetOutCorrData, TextsFollowTheDecimalsAndMissingJointPointsKeepTheirs) {
    CYSetOutFixture f;
    FinSegment* seg = f.segment(1);
    f.model.m_settings.NumberOfDigits = 0;
    f.model.m_settings.TypeOfUnits = CYUnits_Millimetres;
    CYSetOutCorrData d = dataFor(f.model.m_settings);
    d.updateFromSegment(nullptr, 0.0, seg);
    EXPECT_EQ(text(d, CYSetOutLenCol_SOL, CYSetOutRow_CastCurve), "3000");
    EXPECT_EQ(text(d, CYSetOutLenCol_Out0, CYSetOutRow_CastCurve), "3000");

    // Without "Out1" at the end joint: its column keeps what it showed ("void" before any segment).
    for (CYTopoHint& hint : seg->m_topoHintsEnd)
        if (hint.m_name == "Out1")
            hint.m_name = "Other";
    d.m_manualLength = 10.0;
    d.updateFinal(nullptr, seg);
    EXPECT_FALSE(d.m_lenColumns[CYSetOutLenCol_Out1].m_valid);
    EXPECT_EQ(text(d, CYSetOutLenCol_Out1, CYSetOutRow_Final), text(d, CYSetOutLenCol_Out1, CYSetOutRow_Total));
    EXPECT_NE(text(d, CYSetOutLenCol_Out0, CYSetOutRow_Final), text(d, CYSetOutLenCol_Out0, CYSetOutRow_Total));
    CYSetOutCorrData fresh = dataFor(f.model.m_settings);
    fresh.updateFromSegment(nullptr, 0.0, seg);
    EXPECT_EQ(text(fresh, CYSetOutLenCol_Out1, CYSetOutRow_Total), "void");
    EXPECT_EQ(text(fresh, CYSetOutLenCol_Cent, CYSetOutRow_Total), text(d, CYSetOutLenCol_Cent, CYSetOutRow_Total));
}
