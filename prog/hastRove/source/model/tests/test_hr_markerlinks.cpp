/*
 * Checks marker colours and links as text, the lookup of link targets, and the adding of measured
 * control points to a segment. The text tests go both ways: texts are parsed into values, and
 * values written out must read back unchanged. The target tests use a three-segment line with some
 * parts taken away, so that a link can fail on a missing component, segment, state, point or
 * surface system. The control point tests make up instrument readings by carrying known points
 * into a known frame, so the fit must return that frame and new points must land where they
 * started.
 */
#include "model/hr_data.h"
#include "model/hr_fit.h"
#include "model/hr_manualcp.h"
#include "model/hr_markerlinks.h"
#include "model/tests/hr_test_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace hrtest;

namespace {

// Gives EXPECT_EQ a std::string, so that contents are compared and a failure prints them.
std::string text(const AIString& s) {
    return s.text();
}

} // namespace

// ---- colour texts ----------------------------------------------------------------------------------------------

TEST(HrMarkerColour, TextsReadAndWriteAsTheTableShowsThem) {
    // The text is rewritten when a value was out of range or the read failed; otherwise it stays
    // as typed, so "ff 0a 0B" keeps its mixed case. In "FFF FF F" the first component is 4095 and
    // is held at 255, and the last is 15, written as 0F. A component that was not read becomes
    // 125, which is 7D.
    struct Case {
        const char* in;
        bool ok;
        int r, g, b;
        const char* out; // the text afterwards
    } cases[] = {
        {"FF 00 80", true, 255, 0, 128, "FF 00 80"},
        {"ff 0a 0B", true, 255, 10, 11, "ff 0a 0B"},
        // Out of range on read: clamped as colourToText writes them.
        {"FFF FF F", true, 255, 255, 15, "FF FF 0F"},
        {"-1 -1 -1", true, 0, 0, 0, "00 00 00"},
        {"", false, 125, 125, 125, "7D 7D 7D"},
        {"12 34", false, 125, 125, 125, "7D 7D 7D"},
        {"FF 00 80 ", false, 125, 125, 125, "7D 7D 7D"},
        // The components read before the read failed stay.
        {"12 zz 34", false, 18, 125, 125, "12 7D 7D"},
    };
    for (const Case& c : cases) {
        AIString t = c.in;
        // Starting at -1, which no case expects, shows that all three components are set even when
        // the read fails.
        int colour[3] = {-1, -1, -1};
        EXPECT_EQ(textToColour(t, colour), c.ok) << c.in;
        EXPECT_EQ((std::vector<int>{colour[0], colour[1], colour[2]}), (std::vector<int>{c.r, c.g, c.b})) << c.in;
        EXPECT_EQ(text(t), c.out) << c.in;
    }
    // 300 is held at 255 (FF), -5 at 0 (00), and 16 is written as 10.
    const int outOfRange[3] = {300, -5, 16};
    AIString written;
    colourToText(written, outOfRange);
    EXPECT_EQ(text(written), "FF 00 10");
}

TEST(HrMarkerColour, EveryColourSurvivesTheText) {
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g) {
            // Blue is derived from red and green, so 65,536 colours are tried and not all
            // 16,777,216. For red 1 and green 2 it is 7 + 26 = 33.
            const int colour[3] = {r, g, (r * 7 + g * 13) % 256};
            AIString t;
            colourToText(t, colour);
            int back[3];
            // Stops at the first failure, since back would hold nothing worth comparing and the
            // loop could repeat the message thousands of times.
            ASSERT_TRUE(textToColour(t, back)) << t.text();
            ASSERT_EQ((std::vector<int>{back[0], back[1], back[2]}),
                      (std::vector<int>{colour[0], colour[1], colour[2]}));
        }
}

// ---- link texts ------------------------------------------------------------------------------------------------

TEST(HrMarkerLink, TextsParseIntoTypeAndFields) {
    // Blank text means the default type. Two separators with a point name after the second give a
    // control point link, and the JF:: prefix with three separators gives a joint face. Other text
    // is kept whole, blanks included, as the name of a time list item.
    struct Case {
        const char* in;
        int type;
        const char *compo, *seg, *cp, *ref;
        // St reads as 0, while En and Unknown both read as 1.
        int stEn, refSys;
    } cases[] = {
        {"", HRMarkerType_Def, "", "", "", "", 0, 0},
        {"  ", HRMarkerType_Def, "", "", "", "", 0, 0},
        {"C=>S3=>P1", HRMarkerType_Linked, "C", "S3", "P1", "", 0, 0},
        {"C=>=>P1", HRMarkerType_Linked, "C", "", "P1", "", 0, 0},
        {"C=>S3", HRMarkerType_TimeList, "", "", "", "C=>S3", 0, 0},
        {"C=>S3=> ", HRMarkerType_TimeList, "", "", "", "C=>S3=> ", 0, 0},
        {"creep", HRMarkerType_TimeList, "", "", "", "creep", 0, 0},
        {"JF::C=>S3=>En=>1", HRMarkerType_JointFace, "C", "S3", "", "", 1, 1},
        {"JF::C=>S3=>St=>0", HRMarkerType_JointFace, "C", "S3", "", "", 0, 0},
        {"JF::C=>S3=>Unknown=>0", HRMarkerType_JointFace, "C", "S3", "", "", 1, 0},
        // A RefSys beyond the int range is held at its end.
        {"JF::C=>S3=>St=>99999999999999", HRMarkerType_JointFace, "C", "S3", "", "", 0, 2147483647},
        {"JF::C=>S3", HRMarkerType_TimeList, "", "", "", "JF::C=>S3", 0, 0},
        // Two separators only: read as a control-point link of component "JF::C".
        {"JF::C=>S3=>En", HRMarkerType_Linked, "JF::C", "S3", "En", "", 0, 0},
    };
    for (const Case& c : cases) {
        HRMarker m;
        // No case expects 7, so a parse that left Type alone would fail.
        m.Type = 7;
        m.parseLinkText(c.in);
        EXPECT_EQ(m.Type, c.type) << c.in;
        EXPECT_EQ(text(m.Compo), c.compo) << c.in;
        EXPECT_EQ(text(m.Seg), c.seg) << c.in;
        EXPECT_EQ(text(m.Cp), c.cp) << c.in;
        EXPECT_EQ(text(m.RefName), c.ref) << c.in;
        EXPECT_EQ(m.StEn, c.stEn) << c.in;
        EXPECT_EQ(m.RefSys, c.refSys) << c.in;
    }
}

TEST(HrMarkerLink, EveryWrittenLinkReadsBack) {
    // Names with blanks, digits and a lone hyphen must survive. None contains "=>", which would
    // split the link text in the wrong place.
    const char* names[] = {"C", "Bridge 2", "a-b", "S 12"};
    int n = 0;
    for (const char* a : names)
        for (const char* b : names)
            for (int type = 0; type < 4; ++type)
                for (int side = 0; side < 2; ++side) {
                    HRMarker m;
                    // Only the fields that belong to the type are filled below, because the text
                    // carries no others; the rest must compare equal at their defaults.
                    m.Type = type;
                    if (type == HRMarkerType_Linked || type == HRMarkerType_JointFace) {
                        m.Compo = a;
                        m.Seg = b;
                    }
                    if (type == HRMarkerType_Linked)
                        m.Cp = names[(n++) % 4];
                    if (type == HRMarkerType_TimeList)
                        m.RefName = a;
                    if (type == HRMarkerType_JointFace) {
                        m.StEn = side;
                        // A negative RefSys has to come through the text as well.
                        m.RefSys = side ? 1 : -3;
                    }
                    HRMarker back;
                    back.parseLinkText(m.linkText().text());
                    EXPECT_EQ(back.Type, m.Type) << m.linkText().text();
                    EXPECT_EQ(text(back.linkText()), text(m.linkText()));
                    EXPECT_EQ(text(back.Compo), text(m.Compo));
                    EXPECT_EQ(text(back.Seg), text(m.Seg));
                    EXPECT_EQ(text(back.Cp), text(m.Cp));
                    EXPECT_EQ(text(back.RefName), text(m.RefName));
                    EXPECT_EQ(back.StEn, m.StEn);
                    EXPECT_EQ(back.RefSys, m.RefSys);
                }
    HRMarker m;
    m.Type = HRMarkerType_JointFace;
    m.Compo = "C";
    m.Seg = "S1";
    // 4 is neither side, so it is written as Unknown. Reading that back would give 1, which is why
    // this case stands outside the round trip above.
    m.StEn = 4;
    EXPECT_EQ(text(m.linkText()), "JF::C=>S1=>Unknown=>0");
    // A blank component gives an empty link text, even though the segment is still set.
    m.Compo = " ";
    EXPECT_EQ(text(m.linkText()), "");
}

TEST(HrMarkerLink, NamesLoseTheSeparatorAndOuterBlanks) {
    // Each "=>" becomes "->", so a cleaned name can no longer be taken for several parts of a
    // link.
    EXPECT_EQ(text(hrNormaliseCompoName(" A=>B=>C \t")), "A->B->C");
    EXPECT_EQ(text(hrNormaliseCompoName("")), "");
}

// ---- link targets ----------------------------------------------------------------------------------------------

class HrMarkerTargets : public ::testing::Test {
protected:
    void SetUp() override {
        auto c = makeLine("C", 3);
        // Only the end face of S2 has a surface system; S3 has no AsCast state.
        HRTopoHint& hint = c->segment(1)->TopoHintEnd;
        // A joint face link with RefSys 1 needs all three flags at the chosen end.
        hint.HasCent = hint.HasF0 = hint.HasF1 = 1;
        // One flag of three, so that the end face of S1 must still be refused.
        c->segment(0)->TopoHintEnd.HasCent = 1;
        // S3 itself stays, so a joint face link with RefSys 0 to it is valid, while a link to its
        // point S3P1 is not.
        c->segment(2)->removeSegState(c->segment(2)->findSegState("AsCast"));
        // Ownership passes to data here, so the changes to the segments have to come first.
        data.addComponent(std::move(c));
        data.TimeList.push_back(HRTimeHistItem());
        data.TimeList.back().Name = "creep";
    }
    HrvData data;
};

TEST_F(HrMarkerTargets, LinksAreValidOnlyWhenTheirTargetExists) {
    // An empty link needs no target and is valid. Time list names are compared exactly, so "creep
    // " with a trailing blank finds nothing. With RefSys 0 a joint face needs only its component
    // and segment.
    struct Case {
        const char* link;
        bool valid;
    } cases[] = {
        {"", true},
        {"C=>S1=>S1P2", true},
        {"D=>S1=>S1P2", false},
        {"C=>S9=>S1P2", false},
        {"C=>S1=>S2P1", false},
        {"C=>S3=>S3P1", false}, // no AsCast state
        {"creep", true},
        {"creep ", false},
        {"JF::C=>S1=>St=>0", true},
        {"JF::C=>S1=>En=>1", false}, // one hint of three
        {"JF::C=>S2=>En=>1", true},
        {"JF::C=>S2=>St=>1", false},
        {"JF::C=>S3=>En=>0", true},
        {"JF::X=>S3=>En=>0", false},
    };
    for (const Case& c : cases) {
        HRMarker m;
        m.parseLinkText(c.link);
        EXPECT_EQ(isValidMarkerLink(m, data), c.valid) << c.link;
    }
    EXPECT_TRUE(isValidCpLink({"C", "S2", "S2P1"}, data));
    EXPECT_FALSE(isValidCpLink({"C", "S2", ""}, data));
    HRJointFaceLink face;
    face.Compo = "C";
    face.Seg = "S2";
    face.StEn = 1;
    face.RefSys = 1;
    EXPECT_TRUE(isValidJointFaceLink(face, data));
    // Only the side changes: S2 has its surface system at the end face, not at the start face.
    face.StEn = 0;
    EXPECT_FALSE(isValidJointFaceLink(face, data));
}

TEST_F(HrMarkerTargets, ChoiceListsOfTheLinkChoosers) {
    AIStringList list;
    appendSegmentNames(list, data, "C");
    // An unknown component adds nothing and leaves the names already in the list alone.
    appendSegmentNames(list, data, "missing");
    EXPECT_EQ(lines(list), (std::vector<std::string>{"S1", "S2", "S3"}));
    // The functions append, so the list must be emptied before it is used for point names.
    list.clear();
    appendAsCastPointNames(list, data, "C", "S2");
    appendAsCastPointNames(list, data, "C", "S3");
    appendAsCastPointNames(list, data, "C", "S9");
    EXPECT_EQ(lines(list), (std::vector<std::string>{"S2P1", "S2P2"}));
}

// ---- additional control points ---------------------------------------------------------------------------------

namespace {

// The instrument frame: turned about a skew axis and shifted.
CPLocSystem3D instrument() {
    // 0.09 + 0.04 + 1 = 1.13, so the factor brings the axis to unit length.
    return turned(AiPoint3D(0.3, -0.2, 1.0) * (1.0 / std::sqrt(1.13)), 0.7, AiPoint3D(12.0, -3.5, 1.25));
}

// Segment S2 of a line (stations 4..8) with four AsCast points and a SetOut state moved rigidly.
std::unique_ptr<AComponent> measuredLine(const CPLocSystem3D& setOut) {
    auto c = makeLine("C", 3);
    HRSegment* seg = c->segment(1);
    HRSegState* cast = seg->findSegState("AsCast");
    cast->Points.push_back({"S2P3", AiPoint3D(6, 0.2, -1), 6.0, 0});
    cast->Points.push_back({"S2P4", AiPoint3D(5, -0.8, 1), 5.0, 0});
    // Has to follow the two additions above, so that SetOut gets all four points and not just the
    // two from makeLine.
    seg->findSegState("SetOut")->setMovedCopyOf(*cast, setOut);
    return c;
}

} // namespace

TEST(HrManualCp, FitOfMeasuredPointsReturnsTheInstrumentFrame) {
    auto c = measuredLine(turned(AiPoint3D(0, 0, 1), 0.2, AiPoint3D(1, 2, 0)));
    const HRSegment& seg = *c->segment(1);
    const HRSegState& cast = *seg.findSegState("AsCast");
    const CPLocSystem3D frame = instrument();
    std::vector<AiPoint3D> measured;
    // Each point is expressed in the start system of the AsCast state and then placed in the
    // instrument frame, as if it had been read there. The frame that the fit should find is
    // therefore known exactly.
    for (const HRSegPoint& p : cast.Points)
        measured.push_back(cpLocalToGlobal(cpGlobalToLocal(p.Pos, cast.SysStart), frame));
    CPLocSystem3D fitted;
    AIString report;
    double maxDisp[4] = {0, 0, 0, 0};
    // The empty last list skips no row, so all four points take part.
    ASSERT_TRUE(conductFit(hrManualCpFitList(seg, cast, measured, {}), fitted, report, maxDisp)) << report.text();
    expectNear(fitted.origin, frame.origin, 1e-9);
    expectNear(fitted.dirY, frame.dirY, 1e-9);
    expectNear(fitted.dirZ, frame.dirZ, 1e-9);

    // Skipped rows leave the list; two points are too few to fit.
    EXPECT_EQ(hrManualCpFitList(seg, cast, measured, {true, false, true, false}).size(), 2u);
    EXPECT_FALSE(
        conductFit(hrManualCpFitList(seg, cast, measured, {true, false, true, false}), fitted, report, maxDisp));
}

TEST(HrManualCp, NewPointsLandInEveryStateWhereTheirMeasurementPlacesThem) {
    const CPLocSystem3D setOut = turned(AiPoint3D(0, 0, 1), 0.2, AiPoint3D(1, 2, 0));
    auto c = measuredLine(setOut);
    HRSegment& seg = *c->segment(1);
    // A copy, not a reference: the segment's own state grows when the points are added, while the
    // checks need the four original points and their start system.
    const HRSegState cast = *seg.findSegState("AsCast");
    const CPLocSystem3D frame = instrument();
    auto measure = [&](const AiPoint3D& global) {
        return cpLocalToGlobal(cpGlobalToLocal(global, cast.SysStart), frame);
    };
    // At an existing point; behind the start face; beyond the end face.
    const std::vector<HRManualCp> points = {{"N1", measure(cast.Points[2].Pos)},
                                            {"N2", measure(AiPoint3D(3.0, 0.5, 0.0))},
                                            {"N3", measure(AiPoint3D(9.0, -0.5, 0.0))}};
    // The points are given in the instrument frame. They are brought back through frame into the
    // AsCast state and from there carried into the other state.
    ASSERT_TRUE(hrAddManualControlPoints(seg, "AsCast", frame, points));
    const HRSegState* asCast = seg.findSegState("AsCast");
    const HRSegState* moved = seg.findSegState("SetOut");
    // Four points plus three new ones. The loop below reads indexes 4 to 6, so a shorter list has
    // to end the test here.
    ASSERT_EQ(asCast->Points.size(), 7u);
    ASSERT_EQ(moved->Points.size(), 7u);
    for (const HRSegState* st : {asCast, moved})
        for (size_t k = 4; k < 7; ++k) {
            EXPECT_EQ(st->Points[k].AddState, 1);
            EXPECT_EQ(text(st->Points[k].Name), text(points[k - 4].Name));
        }
    expectNear(asCast->findPoint("N1")->Pos, cast.Points[2].Pos, 1e-9);
    // N1 was measured at Points[2], which is S2P3, so the two must coincide in SetOut as well.
    expectNear(moved->findPoint("N1")->Pos, moved->findPoint("S2P3")->Pos, 1e-9);
    EXPECT_NEAR(asCast->findPoint("N1")->Station, 6.0, 1e-9);
    // The station is held within the segment's 4 to 8: 3.0 becomes 4 and 9.0 becomes 8. The
    // position is not held, as the checks on N2 and N3 below show.
    EXPECT_DOUBLE_EQ(asCast->findPoint("N2")->Station, 4.0);
    EXPECT_DOUBLE_EQ(asCast->findPoint("N3")->Station, 8.0);
    expectNear(moved->findPoint("N2")->Pos, cpLocalToGlobal(AiPoint3D(3.0, 0.5, 0.0), setOut), 1e-9);
    expectNear(moved->findPoint("N3")->Pos, cpLocalToGlobal(AiPoint3D(9.0, -0.5, 0.0), setOut), 1e-9);
    // Another segment's states are untouched; an unknown state adds nothing.
    EXPECT_EQ(c->segment(0)->findSegState("AsCast")->Points.size(), 2u);
    EXPECT_FALSE(hrAddManualControlPoints(seg, "AsBuilt", frame, points));
    EXPECT_EQ(asCast->Points.size(), 7u);
}

TEST(HrManualCp, StateAndNameChecks) {
    auto c = measuredLine(CPLocSystem3D());
    HRSegment& seg = *c->segment(1);
    EXPECT_EQ(text(hrManualCpStateName(seg)), "AsCast");
    // Outer blanks are ignored both in the name asked for and, as " X " shows below, in the stored
    // one.
    EXPECT_TRUE(hrSegmentHasPointName(seg, " S2P3 "));
    EXPECT_FALSE(hrSegmentHasPointName(seg, "S2P9"));
    EXPECT_FALSE(hrSegmentHasPointName(seg, ""));
    // A point only in SetOut counts too.
    seg.findSegState("SetOut")->Points.push_back({" X ", AiPoint3D(), 0.0, 1});
    EXPECT_TRUE(hrSegmentHasPointName(seg, "X"));
    // AsCast is preferred while it exists; without it SetOut is taken, and a segment with no
    // states gives an empty name.
    seg.removeSegState(seg.findSegState("AsCast"));
    EXPECT_EQ(text(hrManualCpStateName(seg)), "SetOut");
    HRSegment empty;
    EXPECT_EQ(text(hrManualCpStateName(empty)), "");
}
