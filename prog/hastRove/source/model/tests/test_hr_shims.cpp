/*
 * Exercises shim tables at a joint between a bridge segment and a new segment. The fixture builds
 * a three-segment line, a definition and a joint that points into both. Rows name a control point
 * or a system and give a thickness with y and z offsets; the check turns the first three into a
 * shim plane stored in the definition, or fills an error text. Further tests cover row locations,
 * reference choices, custom systems, cross-section data and info texts.
 */
#include "model/hr_data.h"
#include "model/hr_shims.h"
#include "model/tests/hr_shim_line.h"
#include "model/tests/hr_test_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>

namespace {

using hrtest::expectNear;

const double kTol = 1e-9;

using hrshimtest::addFacePoint;

// The thickness goes into x of Pos, the in-face offsets into y and z. In messages the reference is
// column 1, so t, y and z are columns 2, 3 and 4.
HRShimRow row(const char* ref, double t, double y, double z) {
    HRShimRow r;
    r.Ref = ref;
    r.Pos.set(t, y, z);
    return r;
}

// Three segments S1 (0..4), S2 (4..8) and S3 (8..12); S2 carries points on both faces, S3 on its start face.
class HRShimsTest : public ::testing::Test {
public: // the failure table's set-ups reach in
    // Runs again for each case of the failure table, so it must reset whatever a case can change.
    // The joint is set after the line is built, because setJoint takes pointers into the component
    // and those of a replaced one dangle.
    void SetUp() override {
        def = HRShimDef();
        compo = hrshimtest::makeShimLine();
        for (const auto& p : {std::make_tuple("A1", -1, 0), std::make_tuple("A2", 1, 0), std::make_tuple("A3", 0, 1)})
            addFacePoint(compo->segment(1), 0, std::get<0>(p), std::get<1>(p), std::get<2>(p));
        joint.Def = &def;
        setJoint(1);
        def.Active = 1;
    }

    // Bridge S2; side 1: new segment S3, side 0: new segment S1.
    void setJoint(int side) {
        joint.Bridge = compo->segment(1);
        joint.NewSeg = compo->segment(side == 1 ? 2 : 0);
        joint.Side = side;
    }

    HRShimCheck check(const std::vector<HRShimRow>& rows) {
        error.clear();
        return hrCheckShimSystem(joint, rows, error);
    }

    std::unique_ptr<AComponent> compo;
    HRShimDef def;
    HRShimJoint joint;
    AIString error;
};

} // namespace

TEST(HRShimDefTest, AcceptsControlPointsNearTheJointOnlyWhenAsked) {
    // The tolerance is about 0.01 m to either side: with the joint at 8.0, 8.009 passes and 8.011
    // does not. With the flag off, station 3.0 passes though it is 5 m away.
    const struct {
        int onlyJoint;
        double station;
        bool accepted;
    } cases[] = {{1, 8.009, true}, {1, 7.991, true}, {1, 8.011, false}, {1, 7.989, false}, {0, 3.0, true}};
    for (const auto& c : cases) {
        HRShimDef def;
        def.OnlyJointCP = c.onlyJoint;
        EXPECT_EQ(def.acceptsCpStation(c.station, 8.0), c.accepted) << c.onlyJoint << " " << c.station;
    }
}

TEST_F(HRShimsTest, InactiveDefinitionPassesAndKeepsItsTable) {
    def.Active = 0;
    def.ShimOnSeg.Present = 1;
    // An inactive definition passes despite unknown names, a blank reference and an invalid
    // number. The first three rows go to Shims, blank or not; the two after them go to AddShims.
    std::vector<HRShimRow> rows = {row("junk", 1, 2, 3), row(" B1 ", 0, 0, 0), row("", 0, 0, 0), row("B4", 7, 8, 9),
                                   row("x", 0, 0, 0)};
    rows[0].Valid[1] = false;
    EXPECT_EQ(check(rows), HRShimCheck_Passed);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(def.ShimOnSeg.Present, 0);
    EXPECT_STREQ(def.Shims[0].CpName.text(), "junk");
    EXPECT_STREQ(def.Shims[1].CpName.text(), " B1 ") << "stored untrimmed";
    expectNear(def.Shims[0].Pos, AiPoint3D(1, 2, 3), kTol);
    ASSERT_EQ(def.addShimCount(), 2);
    EXPECT_STREQ(def.AddShims[0].CpName.text(), "B4");
    expectNear(def.AddShims[0].Pos, AiPoint3D(7, 8, 9), kTol);
}

// Equal thicknesses make a plane parallel to the face, so the system keeps the face axes and moves
// along x. Which points are chosen must not matter: three B1 rows with offsets (0,0), (2,0) and
// (0.5,1) still span a triangle and give the same result as three different points.
TEST_F(HRShimsTest, EqualThicknessesGiveTheFaceSystemShiftedByTheThickness) {
    const double t = 0.025;
    const struct {
        int side;
        const char* names[3];
        double offsets[3][2];
    } cases[] = {
        {1, {"B1", "B2", "B3"}, {{0, 0}, {0, 0}, {0, 0}}},   {1, {"B3", "B1", "B2"}, {{0.4, -2}, {0, 3}, {-1, 0.5}}},
        {1, {"B1", "B1", "B1"}, {{0, 0}, {2, 0}, {0.5, 1}}}, {0, {"A1", "A2", "A3"}, {{0, 0}, {0, 0}, {0, 0}}},
        {0, {"A2", "A3", "A1"}, {{1, 1}, {-2, 0}, {0, -3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.names[0]) + " side " + std::to_string(c.side));
        setJoint(c.side);
        std::vector<HRShimRow> rows;
        for (int i = 0; i < 3; ++i)
            rows.push_back(row(c.names[i], t, c.offsets[i][0], c.offsets[i][1]));
        ASSERT_EQ(check(rows), HRShimCheck_Passed) << error.text();
        EXPECT_EQ(def.ShimOnSeg.Present, 1);
        // The shim grows away from the bridge: +x at its end face, -x at its start face.
        expectNear(def.LocSystem3D.origin, AiPoint3D(c.side == 1 ? t : -t, 0, 0), kTol);
        expectNear(def.LocSystem3D.dirY, AiPoint3D(0, 1, 0), kTol);
        expectNear(def.LocSystem3D.dirZ, AiPoint3D(0, 0, 1), kTol);
    }
}

TEST_F(HRShimsTest, FailuresNameTheFirstProblemAndLeaveNoSystem) {
    const std::vector<HRShimRow> joints = {row("B1", 0, 0, 0), row("B2", 0, 0, 0), row("B3", 0, 0, 0)};
    const std::vector<HRShimRow> custom = {row("CustomSys", 0, -1, 0), row("CustomSys", 0, 1, 0),
                                           row("CustomSys", 0, 0, 1)};
    // In the 60 degrees case the third row lies 1 m higher in z with 3 m more thickness, a slope
    // of 3 or about 71.6 degrees. The in-line case repeats one point, which fixes no plane. Off
    // exists on the segment but sits 0.011 m from the joint, so it gets the same message as an
    // unknown name.
    const struct {
        const char* what;
        std::vector<HRShimRow> rows;
        std::function<void(HRShimsTest&, std::vector<HRShimRow>&)> change;
        const char* text;
    } cases[] = {
        {"number", joints, [](HRShimsTest&, std::vector<HRShimRow>& r) { r[1].Valid[2] = false; },
         "Invalid number in table, see row 2 col 4 \n"},
        {"surface",
         {row("CSSurface", 0, 0, 0), row("B2", 0, 0, 0), row("B3", 0, 0, 0)},
         nullptr,
         "Non existing CSSurface system required in table, see row 1 col 1, CpName 'CSSurface'\n"},
        {"custom",
         {row("B1", 0, 0, 0), row("B2", 0, 0, 0), row("CustomSys", 0, 0, 0)},
         nullptr,
         "Non existing custom system required in table, see row 3 col 1, CpName 'CustomSys'\n"},
        {"unknown",
         {row("B1", 0, 0, 0), row("XX", 0, 0, 0), row("B3", 0, 0, 0)},
         nullptr,
         "Invalid CPName in table, see row 2 col 1, CpName 'XX'\n"},
        {"off joint",
         {row("B1", 0, 0, 0), row("B2", 0, 0, 0), row("Off", 0, 0, 0)},
         [](HRShimsTest& f, std::vector<HRShimRow>&) { addFacePoint(f.compo->segment(1), 1, "Off", 0, 1, -0.011); },
         "Invalid CPName in table, see row 3 col 1, CpName 'Off'\n"},
        {"in line",
         {row("B1", 0, 0, 0), row("B1", 0, 0, 0), row("B1", 0, 0, 0)},
         nullptr,
         "Singularity of shim system! The shim positions are all approx. in line!\n"},
        {"60 degrees",
         {row("B1", 0, 1, 0), row("B1", 0, 2, 0), row("B1", 3, 1, 1)},
         nullptr,
         "Singularity of shim system! Shim angle limit (60 degree) exceeded!\n"},
        {"bridge without SetOut", custom,
         [](HRShimsTest& f, std::vector<HRShimRow>&) {
             f.def.CustomSys.Active = 1;
             f.compo->segment(1)->removeSegState(f.compo->segment(1)->findSegState("SetOut"));
         },
         "!segStateB, internal error\n"},
        {"shim segment without SetOut",
         {row("N1", 0, 0, 0), row("N2", 0, 0, 0), row("N3", 0, 0, 0)},
         [](HRShimsTest& f, std::vector<HRShimRow>&) {
             // 0 puts the shims on the new segment, which is why the message names S3 and not the
             // bridge S2.
             f.def.ShimOnSegNewOrBridge = 0;
             f.compo->segment(2)->removeSegState(f.compo->segment(2)->findSegState("SetOut"));
         },
         "Segment 'S3' has no SetOut state\n"},
        {"new segment without SetOut", custom,
         [](HRShimsTest& f, std::vector<HRShimRow>&) {
             f.def.CustomSys.Active = 1;
             f.def.ShimOnSegNewOrBridge = 0;
             f.compo->segment(2)->removeSegState(f.compo->segment(2)->findSegState("SetOut"));
         },
         "Segment 'S3' has no SetOut state\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A state removed or a point added by the previous case must not reach this one. This has
        // to come before the change, which edits the same line and definition.
        SetUp();
        std::vector<HRShimRow> rows = c.rows;
        if (c.change)
            c.change(*this, rows);
        // Preset so that the failing check itself has to clear the flag.
        def.ShimOnSeg.Present = 1;
        EXPECT_EQ(check(rows), HRShimCheck_Failed);
        EXPECT_STREQ(error.text(), c.text);
        EXPECT_EQ(def.ShimOnSeg.Present, 0);
    }
}

// The surface and custom systems of the new segment are given on its own face; the check carries them onto the
// bridge face through space, so they meet the same points as the control points there, even where the two faces'
// systems differ.
TEST_F(HRShimsTest, SystemsOfTheNewSegmentAreCarriedOntoTheBridgeFace) {
    HRSegment* newSeg = compo->segment(2);
    // Turns and shifts the new segment's state; with matching face systems, a missing conversion
    // between them would go unnoticed.
    newSeg->findSegState("SetOut")->setMovedCopyOf(
        *newSeg->findSegState("AsCast"), hrtest::turned(AiPoint3D(0.2, 1, 0.5), 0.05, AiPoint3D(1199, -351, 44)));
    newSeg->findSegState("SetOut")->Points.clear();
    for (const char* n : {"N1", "N2", "N3"})
        addFacePoint(newSeg, 0, n, n[1] == '1' ? -1 : n[1] == '2' ? 1 : 0, n[1] == '3' ? 1 : 0);
    newSeg->TopoHintStart.HasCent = newSeg->TopoHintStart.HasF0 = newSeg->TopoHintStart.HasF1 = 1;
    // These three points make the surface system coincide with the face axes, as the default
    // custom system does. The offsets (-1,0), (1,0) and (0,1) used below therefore land on N1, N2
    // and N3.
    newSeg->TopoHintStart.CentLocYZ = AiPoint2D(0, 0);
    newSeg->TopoHintStart.F0LocYZ = AiPoint2D(-1, 0);
    newSeg->TopoHintStart.F1LocYZ = AiPoint2D(1, 0);
    def.ShimOnSegNewOrBridge = 0;
    def.CustomSys.Active = 1;

    ASSERT_EQ(check({row("N1", 0, 0, 0), row("N2", 0, 0, 0), row("N3", 0, 0, 0)}), HRShimCheck_Passed) << error.text();
    // Kept as a copy because the next check overwrites the positions in the definition.
    const HRShimPositions byPoints = def.ShimOnSeg;
    for (const char* ref : {"CustomSys", "CSSurface"}) {
        SCOPED_TRACE(ref);
        ASSERT_EQ(check({row(ref, 0, -1, 0), row(ref, 0, 1, 0), row(ref, 0, 0, 1)}), HRShimCheck_Passed)
            << error.text();
        expectNear(def.ShimOnSeg.Pos0St, byPoints.Pos0St, 1e-9);
        expectNear(def.ShimOnSeg.Pos1St, byPoints.Pos1St, 1e-9);
        expectNear(def.ShimOnSeg.Pos2St, byPoints.Pos2St, 1e-9);
    }
}

TEST_F(HRShimsTest, AdditionalThicknessesFollowThePlaneOfTheMainShims) {
    def.CustomSys.Active = 1;
    std::vector<HRShimRow> rows = {row("B1", 0.01, 0, 0),       row("B2", 0.01, 0, 0),  row("B3", 0.03, 0, 0),
                                   row("B4", 9, 0, 0),          row("", 9, 0, 0),       row("B3", 9, 0, 0),
                                   row("CustomSys", 9, 0.5, 2), row("Unknown", 9, 0, 0)};
    // Gives pairs of zero-based row index and thickness. The 9 typed in the rows after the third
    // plays no part: B4 lies at z = 2 and gets 0.01 + 0.02 * 2 = 0.05. The blank row 4 has no
    // entry.
    const auto t = hrAdditionalShimThicknesses(joint, rows);
    // Plane t = 0.01 + 0.02 z; the unknown point counts as (0, 0, 0).
    const std::vector<std::pair<int, double>> expected = {{3, 0.05}, {5, 0.03}, {6, 0.05}, {7, 0.01}};
    ASSERT_EQ(t.size(), expected.size());
    for (size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].first, expected[i].first);
        EXPECT_NEAR(t[i].second, expected[i].second, kTol) << "row " << t[i].first;
    }
    rows[2] = row("B1", 0.03, 0.5, 0); // all three on the line z = 0
    EXPECT_TRUE(hrAdditionalShimThicknesses(joint, rows).empty());
    rows.resize(3);
    EXPECT_TRUE(hrAdditionalShimThicknesses(joint, rows).empty());
}

TEST_F(HRShimsTest, RowLocationsOnTheShimFace) {
    def.CustomSys.Active = 1;
    def.CustomSys.LocSystem3D.origin.set(0, 0.5, 0.5);
    // Offsets add to the reference: B3 at (0, 1) plus (0.1, 0.2) is (0.1, 1.2). A control point
    // row has x = 0 unless the thickness is asked for as x, while the CustomSys row carries 0.02
    // even without asking. N1 is undefined because it belongs to the new segment while the shims
    // are on the bridge.
    const struct {
        HRShimRow row;
        bool thicknessAsX;
        bool defined;
        AiPoint3D pos;
    } cases[] = {
        {row(" B3 ", 0.02, 0.1, 0.2), false, true, AiPoint3D(0, 0.1, 1.2)},
        {row("B3", 0.02, 0.1, 0.2), true, true, AiPoint3D(0.02, 0.1, 1.2)},
        {row("CustomSys", 0.02, 0.1, 0.2), false, true, AiPoint3D(0.02, 0.6, 0.7)},
        {row("CSSurface", 0.02, 0.1, 0.2), false, false, AiPoint3D()},
        {row("N1", 0.02, 0.1, 0.2), false, false, AiPoint3D()},
        {row("  ", 0.02, 0.1, 0.2), false, false, AiPoint3D()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.Ref.text());
        const HRShimLocation l = hrShimRowLocation(joint, c.row, c.thicknessAsX);
        EXPECT_EQ(l.Defined, c.defined);
        expectNear(l.Pos, c.pos, kTol);
    }
    compo->segment(1)->removeSegState(compo->segment(1)->findSegState("SetOut"));
    EXPECT_FALSE(hrShimRowLocation(joint, row("CustomSys", 0, 0, 0), false).Defined) << "no SetOut: no location";
}

TEST_F(HRShimsTest, ReferenceChoices) {
    // Near is at station 7.991 and Far at 7.989. Both would print as 7.99, so the limit of 0.01 m
    // has to separate them before the label is made.
    addFacePoint(compo->segment(1), 1, "Near", 0, 0, -0.009);
    addFacePoint(compo->segment(1), 1, "Far", 0, 0, -0.011);
    auto names = [this] {
        std::string s;
        for (const auto& c : hrShimReferenceChoices(joint))
            s += std::string(c.first.text()) + c.second.text() + "|";
        return s;
    };
    def.CustomSys.Active = 0;
    EXPECT_EQ(names(), "B1 - Sta. 8.00|B2 - Sta. 8.00|B3 - Sta. 8.00|B4 - Sta. 8.00|Near - Sta. 7.99|");
    HRTopoHint& hint = compo->segment(1)->TopoHintEnd;
    // These flags belong to the end of S2, so CSSurface stays out while the new segment is chosen
    // and appears once the bridge is.
    hint.HasCent = hint.HasF0 = hint.HasF1 = 1;
    def.CustomSys.Active = 1;
    def.ShimOnSegNewOrBridge = 0;
    EXPECT_EQ(names(), "CustomSys|N1 - Sta. 8.00|N2 - Sta. 8.00|N3 - Sta. 8.00|") << "the new segment's start";
    def.ShimOnSegNewOrBridge = 1;
    EXPECT_EQ(names().substr(0, 20), "CSSurface|CustomSys|");
}

TEST_F(HRShimsTest, CustomSystemFromTwoHorizontalPointsAndATransversePoint) {
    HRSegment* g = compo->segment(1);
    addFacePoint(g, 1, "H1", 3, 0.1);
    addFacePoint(g, 1, "H2", -3, -0.1);
    HRSegState* setOut = g->findSegState("SetOut");
    // Off the face by 0.3 along x: projected onto it.
    setOut->Points.push_back({"T", cpLocalToGlobal(AiPoint3D(0.3, 0.5, -0.2), setOut->SysEnd), 8.0, 0});
    // The horizontal points set dirY and the transverse point sets the origin. H1 minus H2 is (6,
    // 0.2) in y and z; with the names swapped dirY must still point toward positive y.
    AiPoint3D y(0, 6, 0.2);
    cpVecNormalize(y);
    for (const auto& names : {std::make_pair("H1", "H2"), std::make_pair("H2", "H1")}) {
        HRCustomShimSys custom;
        custom.HorizCp1 = names.first;
        custom.HorizCp2 = names.second;
        custom.TransCp = "T";
        ASSERT_EQ(hrMakeCustomShimSystem(custom, *g, 1), HRCustomSys_Done);
        expectNear(custom.LocSystem3D.origin, AiPoint3D(0, 0.5, -0.2), kTol);
        expectNear(custom.LocSystem3D.dirY, y, kTol);
        expectNear(custom.LocSystem3D.dirZ, cpVecCross(AiPoint3D(1, 0, 0), y), kTol);
    }
    // Points whose face positions differ by less than a micrometre give no crossfall.
    setOut->Points.push_back({"H1x", cpLocalToGlobal(AiPoint3D(0.2, 3, 0.1 + 4e-7), setOut->SysEnd), 8.0, 0});
    const struct {
        const char *h1, *h2, *t;
        HRCustomSysResult result;
    } failures[] = {{"H1", "H1", "T", HRCustomSys_SameHorizontalCp},
                    {"H1", "H1x", "T", HRCustomSys_SameHorizontalCp},
                    {"H1", "", "T", HRCustomSys_InvalidCp},
                    {"H1", "H2", "nope", HRCustomSys_InvalidCp}};
    for (const auto& f : failures) {
        HRCustomShimSys custom;
        custom.HorizCp1 = f.h1;
        custom.HorizCp2 = f.h2;
        custom.TransCp = f.t;
        // A failed call must leave the previous system untouched, hence the zero tolerance below.
        custom.LocSystem3D.origin.set(7, 7, 7);
        EXPECT_EQ(hrMakeCustomShimSystem(custom, *g, 1), f.result) << f.h1 << " " << f.h2 << " " << f.t;
        expectNear(custom.LocSystem3D.origin, AiPoint3D(7, 7, 7), 0.0);
    }
    HRCustomShimSys custom;
    g->removeSegState(setOut);
    EXPECT_EQ(hrMakeCustomShimSystem(custom, *g, 1), HRCustomSys_NoSetOut);
}

TEST_F(HRShimsTest, JointFacePointsLieStrictlyWithinOnePercentOfTheLength) {
    HRSegment* g = compo->segment(1); // 4 m long: 0.04 m
    // This limit scales with the segment length and is wider here than the 0.01 m used for shim
    // rows.
    addFacePoint(g, 1, "In", 0, 0, -0.039);
    addFacePoint(g, 1, "Edge", 0, 0, -0.04);
    AIStringList names;
    ASSERT_TRUE(hrJointFaceCpNames(*g, 1, names));
    EXPECT_EQ(hrtest::lines(names), (std::vector<std::string>{"B1", "B2", "B3", "B4", "In"}));
    names.clear();
    ASSERT_TRUE(hrJointFaceCpNames(*g, 0, names));
    EXPECT_EQ(hrtest::lines(names), (std::vector<std::string>{"A1", "A2", "A3"}));
    g->removeSegState(g->findSegState("SetOut"));
    EXPECT_FALSE(hrJointFaceCpNames(*g, 1, names));
}

TEST_F(HRShimsTest, CrossSectionPointsOutlinesAndBounds) {
    HrvData model;
    model.CompoAssemble = "C";
    HRSegment* g = compo->segment(1);
    HRMarker face;
    face.Type = HRMarkerType_JointFace;
    face.Name = "M";
    face.Compo = "C";
    face.Seg = "S2";
    face.StEn = 1;
    face.Stages.push_back({0, "SetOut", cpLocalToGlobal(AiPoint3D(0, 2, -1), g->findSegState("SetOut")->SysEnd)});
    model.Markers.append(face);
    HRMarker other = face;
    other.StEn = 0; // the other face
    model.Markers.append(other);
    other = face;
    other.Compo = "D";
    model.Markers.append(other);

    def.OnlyJointCP = 1;
    std::vector<HRSegPoint> points = hrShimCSPoints(model, def, *g, 1);
    // Of the three markers just the first matches both the assembled component and face 1. It
    // follows B1 to B4, takes the joint's station and is told apart by AddState -1.
    ASSERT_EQ(points.size(), 5u);
    EXPECT_STREQ(points[4].Name.text(), "M");
    EXPECT_EQ(points[4].AddState, -1);
    EXPECT_DOUBLE_EQ(points[4].Station, 8.0);
    def.OnlyJointCP = 0;
    EXPECT_EQ(hrShimCSPoints(model, def, *g, 1).size(), 10u) << "every point of the state and the marker";

    HRSegState& setOut = *g->findSegState("SetOut");
    setOut.Outlines.push_back(setOut.Outlines.front());
    setOut.Outlines.back().Boundaries.push_back({{AiPoint3D(0, 0, 0), AiPoint3D(1, 1, 1)}});
    EXPECT_EQ(hrShimCSOutlines(setOut, 0, 1).size(), 6u);
    EXPECT_EQ(hrShimCSOutlines(setOut, 1, 0).size(), 1u);
    EXPECT_EQ(hrShimCSOutlines(setOut, 1, 1).size(), 4u);

    const CPLocSystem3D& F = setOut.SysEnd;
    HRShimLocationList shims(2);
    shims[0].Pos.set(0.5, -7, 0.2);
    shims[0].Defined = true;
    shims[1].Pos.set(0, 50, 50); // undefined: not counted
    // Points are global and converted with F; shim positions are already local. The lower y -7 and
    // upper x 0.5 come from the defined shim, the lower z -1 and upper y 2 from M, the upper z 2
    // from B4.
    HRShimCSBounds b = hrShimCSBounds(points, F, {}, shims);
    expectNear(b.Min, AiPoint3D(0, -7, -1), kTol);
    expectNear(b.Max, AiPoint3D(0.5, 2, 2), kTol);
    // Empty input gives a zero-size box at the origin, not inverted limits.
    b = hrShimCSBounds({}, F, {}, {});
    expectNear(b.Min, AiPoint3D(), 0.0);
    expectNear(b.Max, AiPoint3D(), 0.0);
}

TEST(HRShimInfoTest, TextsInTheShownUnits) {
    HRSettings settings;
    settings.TypeOfUnits = HRUnits_Millimetres;
    settings.GlobalOffset.set(1000, 0, 0);
    CPLocSystem3D F;
    F.origin.set(10, 0, 0);
    HRShimLocation l;
    // Local x 0.001 plus the system origin 10 and the global offset 1000 is 1010.001 m, shown as
    // 1010001.000. The local line leaves x out.
    l.Pos.set(0.001, 0.5, -0.25);
    EXPECT_STREQ(hrShimLocationInfo(2, l, F, settings).text(),
                 "Shim 2\nglobal position on face[mm]: (x,y,z) 1010001.000 500.000 -250.000\n"
                 "local position on face[mm]: (y,z) 500.000 -250.000");
    // Dropping the local x of 0.002 m puts the point on the face, so 1010002.000 becomes
    // 1010000.000 and the 2.000 reappears as x to face. The station stays in metres though lengths
    // are shown in millimetres.
    const HRSegPoint p{"P", AiPoint3D(10.002, 1, 2), 12.5, 0};
    EXPECT_STREQ(hrShimPointInfo(p, F, settings, true).text(),
                 "CPName: P, station [m] 12.500\nglobal position[mm]: (x,y,z) 1010002.000 1000.000 2000.000\n"
                 "global position on face[mm]: (x,y,z) 1010000.000 1000.000 2000.000\n"
                 "local position on face[mm]: (y,z) 1000.000 2000.000,  x to face: 2.000\n Used with shimming!");
    // AddState -1 switches the heading from control point to marker.
    const HRSegPoint m{"M", AiPoint3D(10, 0, 0), 1, -1};
    EXPECT_EQ(std::string(hrShimPointInfo(m, F, settings, false).text()).substr(0, 30),
              "Marker at Joint Face: M, stati");
}
