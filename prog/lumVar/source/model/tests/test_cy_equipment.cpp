/*
 * Checks the equipment of a casting yard: the bed outline of moulds, the lookups by name, the
 * conversion between codes and texts, and the copying of equipment. CYMouldRef gets the most
 * attention, as it gives one interface to a short-line mould, a long-line mould and a sub-mould
 * and picks the matching systems and point lists. Most expected values are small hand-made
 * coordinates, so each result shows which field it was taken from. The copy tests change the copy
 * and then look at the source.
 */
#include "model/cy_castyard.h"

#include <gtest/gtest.h>

namespace {

// Compares with a tiny tolerance, because the corners come out of floating-point transformations.
void expectPoint(const AiPoint3D& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, 1e-12);
    EXPECT_NEAR(p.y, y, 1e-12);
    EXPECT_NEAR(p.z, z, 1e-12);
}

// Only the origin and the y direction are changed, z stays as constructed. With y = (0, -1, 0) and
// z = (0, 0, 1), x = y cross z = (-1, 0, 0), a half turn about z.
CPLocSystem3D turnedSystem(double x, double y, double z) {
    CPLocSystem3D sys;
    sys.origin = AiPoint3D(x, y, z);
    sys.dirY = AiPoint3D(0, -1, 0);
    return sys;
}

// The mould lives in the yard's list. The tests keep the returned pointer while more moulds are
// appended, so list entries must not move in memory.
CYMould* addMould(CYCastYardData& yard, const char* name, int kind) {
    CYMould* mould = yard.m_moulds.appendNew();
    mould->m_name = name;
    mould->m_longLineCast = kind;
    return mould;
}

} // namespace

// A new mould has a valid outline before updateBedOutline is called. The corners run from (0, +y)
// over (length, +y) and (length, -y) to (0, -y), matching the defaults of length 5 and width 3 to
// each side.
TEST(CYMould, DefaultsAndBedOfANewMould) {
    CYMould mould;
    EXPECT_STREQ(mould.m_name.text(), "unknown");
    EXPECT_EQ(mould.m_longLineCast, CYLongLineKind_ShortLine);
    EXPECT_EQ(mould.m_len, 5.0);
    EXPECT_EQ(mould.m_yPlus, 3.0);
    EXPECT_EQ(mould.m_yMinus, 3.0);
    EXPECT_EQ(mould.m_visibleBed, 0);
    EXPECT_EQ(mould.m_llSetOutIdeal, 1);
    expectPoint(mould.m_bedCorners[0], 0, 3, 0);
    expectPoint(mould.m_bedCorners[1], 5, 3, 0);
    expectPoint(mould.m_bedCorners[2], 5, -3, 0);
    expectPoint(mould.m_bedCorners[3], 0, -3, 0);
    CYJointBulkhead bulkhead;
    CYSurveyStation station;
    EXPECT_STREQ(bulkhead.m_name.text(), "unknown");
    EXPECT_STREQ(station.m_name.text(), "unknown");
}

TEST(CYMould, BedCornersInATurnedSystem) {
    CYMould shortLine;
    // A short-line bed starts at the bulkhead origin. Corner 0 is local (0, 3), which gives y = 20
    // - 3 = 17, and corner 1 is local (5, 3), which gives x = 10 - 5 = 5.
    shortLine.m_bhSys = turnedSystem(10, 20, 1);
    shortLine.updateBedOutline();
    // Turned: y points to -y, so x (= y cross z) points to -x.
    expectPoint(shortLine.m_bedCorners[0], 10, 17, 1);
    expectPoint(shortLine.m_bedCorners[1], 5, 17, 1);
    expectPoint(shortLine.m_bedCorners[2], 5, 23, 1);
    expectPoint(shortLine.m_bedCorners[3], 10, 23, 1);

    CYMould longLine;
    longLine.m_longLineCast = CYLongLineKind_LongLine;
    // A long-line bed runs from -m_xMinus to m_len in the secondary bulkhead system. Corner 0 is
    // local (-2, 3), so x = 1 + 2 = 3 and y = 2 - 3 = -1; corner 1 is local (10, 3), so x = 1 - 10
    // = -9.
    longLine.m_xMinus = 2;
    longLine.m_len = 10;
    longLine.m_bhSys = turnedSystem(100, 100, 100); // not used by a long-line bed
    longLine.m_secBHSys = turnedSystem(1, 2, 0);
    longLine.updateBedOutline();
    expectPoint(longLine.m_bedCorners[0], 3, -1, 0);
    expectPoint(longLine.m_bedCorners[1], -9, -1, 0);
    expectPoint(longLine.m_bedCorners[2], -9, 5, 0);
    expectPoint(longLine.m_bedCorners[3], 3, 5, 0);

    // From x = -2 to x = 10 in an upright secondary bulkhead system.
    longLine.m_secBHSys = CPLocSystem3D();
    longLine.updateBedOutline();
    expectPoint(longLine.m_bedCorners[0], -2, 3, 0);
    expectPoint(longLine.m_bedCorners[1], 10, 3, 0);

    CYMould otherKind;
    // A kind that is neither short nor long line leaves the outline alone. Corner 1 stays at x = 5
    // from the constructor although the length is now 50.
    otherKind.m_longLineCast = 2;
    otherKind.m_len = 50;
    otherKind.updateBedOutline();
    expectPoint(otherKind.m_bedCorners[1], 5, 3, 0);
}

TEST(CYCastYardData, FindMouldBySurveyStationAndKind) {
    CYCastYardData yard;
    addMould(yard, "M", CYLongLineKind_LongLine);
    // Has the same name as the long-line mould before it, to show which of the two the lookup
    // settles on.
    CYMould* laterShort = addMould(yard, "M", CYLongLineKind_ShortLine);
    CYMould* s = addMould(yard, "S", CYLongLineKind_ShortLine);
    // The first mould with the name decides. It is a long-line mould, so asking for a short-line
    // one gives null, although a later mould "M" would fit.
    EXPECT_EQ(cyFindMould("M", yard, CYLongLineKind_ShortLine), nullptr);
    EXPECT_EQ(cyFindMould("M", yard, CYLongLineKind_LongLine), &*yard.m_moulds.begin());
    EXPECT_EQ(cyFindMould("M", yard, kCyAnyMouldKind), &*yard.m_moulds.begin());
    // The value -1 converted to unsigned does not filter by kind either, so the short-line mould
    // is found.
    EXPECT_EQ(cyFindMould("S", yard, static_cast<unsigned>(-1)), s);
    EXPECT_EQ(cyFindMould("", yard, kCyAnyMouldKind), nullptr);
    (void)laterShort;

    yard.m_surveyStations.appendNew()->m_name = "A";
    CYSurveyStation* b = yard.m_surveyStations.appendNew();
    b->m_name = "B";
    // Stations are found by name alone, and an unknown name gives null.
    EXPECT_EQ(cyFindSurveyStation("B", yard), b);
    EXPECT_EQ(cyFindSurveyStation("C", yard), nullptr);
}

TEST(CYCastYardData, FindMouldRefByDisplayName) {
    CYCastYardData yard;
    CYMould* shortLine = addMould(yard, "Short", CYLongLineKind_ShortLine);
    CYMould* longLine = addMould(yard, "Long", CYLongLineKind_LongLine);
    longLine->m_subMoulds.appendNew()->m_name = "Sub1";
    LLSubMould* sub2 = longLine->m_subMoulds.appendNew();
    sub2->m_name = "Sub2";

    // A short-line mould goes by its bare name. A long-line mould needs a second word, either
    // MouldOrigin or the name of a sub-mould, so "Long" alone and "Short MouldOrigin" find
    // nothing.
    struct Case {
        const char* name;
        CYMould* mould;
        LLSubMould* sub;
    } cases[] = {
        {"Short", shortLine, nullptr}, {"Long MouldOrigin", longLine, nullptr},
        {"Long Sub2", longLine, sub2}, {"Short MouldOrigin", nullptr, nullptr},
        {"Long", nullptr, nullptr},    {"Long Sub3", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference found has to give back the very name it was looked up with. One that found
        // nothing has no mould, no sub-mould and an empty name.
        CYMouldRef ref = cyFindMouldRef(c.name, yard);
        EXPECT_EQ(ref.mould(), c.mould);
        EXPECT_EQ(ref.subMould(), c.sub);
        EXPECT_STREQ(ref.displayName().text(), c.mould ? c.name : "");
    }
}

TEST(CYMouldRef, SystemsAndPointExchange) {
    // A reference without a mould can be queried safely: numbers are 0, flags are false, and
    // reading points leaves the caller's list as it was instead of clearing it.
    CYMouldRef none;
    EXPECT_FALSE(none.hasMould());
    EXPECT_EQ(none.fixedSys(), 0);
    EXPECT_EQ(none.llSetOutIdeal(), 0);
    EXPECT_FALSE(none.isVisible());
    NamedPointList list;
    list.append("keep", AiPoint3D(1, 2, 3));
    none.fixedBhPoints(list, false);
    none.movingBhPoints(list, false);
    EXPECT_EQ(list.count(), 1);

    CYMould longLine;
    longLine.m_longLineCast = CYLongLineKind_LongLine;
    longLine.m_secBHFixedSys = CYFixedSys_GlobZ;
    // The four systems get the x origins 1 to 4, so each value checked below tells which system
    // was returned.
    longLine.m_bhSys = turnedSystem(1, 0, 0);
    longLine.m_secBHSys = turnedSystem(2, 0, 0);
    longLine.m_secBHPoints.append("S1", AiPoint3D(1, 0, 0));
    LLSubMould* sub = longLine.m_subMoulds.appendNew();
    sub->m_name = "Sub1";
    sub->m_fixedBHSys = turnedSystem(3, 0, 0);
    sub->m_movngBHSys = turnedSystem(4, 0, 0);

    CYMouldRef origin;
    // Without a sub-mould the reference means the long-line mould itself. system() then gives
    // m_bhSys (1) and sysForSetOut() gives m_secBHSys (2).
    origin.setMould(&longLine, nullptr);
    EXPECT_STREQ(origin.displayName().text(), "unknown MouldOrigin");
    EXPECT_TRUE(origin.isLongLine());
    EXPECT_EQ(origin.secBhFixedSys(), CYFixedSys_GlobZ);
    EXPECT_EQ(origin.system().origin.x, 1);
    EXPECT_EQ(origin.sysForSetOut().origin.x, 2);
    // With false the points go from the mould into the list and replace what was there: "keep" is
    // gone and only S1 remains.
    origin.fixedBhPoints(list, false);
    ASSERT_EQ(list.count(), 1);
    EXPECT_STREQ(list.first()->item.m_name.text(), "S1");
    list.append("S2", AiPoint3D());
    // With true the direction is reversed and the list is stored in the mould.
    origin.fixedBhPoints(list, true);
    EXPECT_EQ(longLine.m_secBHPoints.count(), 2);
    // Emptying the caller's list must not touch the mould, which holds its own copy of the points.
    list.clear();
    EXPECT_EQ(longLine.m_secBHPoints.count(), 2);

    CYMouldRef withSub;
    withSub.assign(origin);
    // Adding the sub-mould switches both systems to those of the sub-mould, 4 for the moving and 3
    // for the fixed bulkhead. The origin reference assigned from is a separate object.
    withSub.setMould(withSub.mould(), sub);
    EXPECT_STREQ(withSub.displayName().text(), "unknown Sub1");
    EXPECT_EQ(withSub.system().origin.x, 4);
    EXPECT_EQ(withSub.sysForSetOut().origin.x, 3);
    CPLocSystem3D moved;
    moved.origin = AiPoint3D(7, 7, 7);
    // Writes through to the object that system() reads from, here the sub-mould. The long-line
    // mould keeps its own system with x = 1.
    withSub.setSystem(moved);
    EXPECT_EQ(sub->m_movngBHSys.origin.x, 7);
    EXPECT_EQ(longLine.m_bhSys.origin.x, 1);

    CYMould shortLine;
    shortLine.m_name = "S";
    // Set on purpose, although a short-line mould has no secondary bulkhead: the reference has to
    // report 0 regardless of the stored value.
    shortLine.m_secBHFixedSys = CYFixedSys_GlobZ;
    CYMouldRef plain;
    plain.setMould(&shortLine, nullptr);
    EXPECT_STREQ(plain.displayName().text(), "S");
    EXPECT_EQ(plain.secBhFixedSys(), 0);
    EXPECT_EQ(plain.sysForSetOut().origin.x, 0);
    list.append("P", AiPoint3D());
    plain.fixedBhPoints(list, true); // short line: no fixed bulkhead
    EXPECT_EQ(shortLine.m_secBHPoints.count(), 0);
    // The moving bulkhead points of a short-line mould are its m_mouldPoints. The list was cleared
    // before P was added, so one point arrives.
    plain.movingBhPoints(list, true);
    EXPECT_EQ(shortLine.m_mouldPoints.count(), 1);
}

TEST(CYEquipment, EnumerationTexts) {
    // values is the number of valid codes, so 0 to values - 1 have to survive the way to text and
    // back. The last two fields are the fallbacks for a code outside that range and for a text
    // that is unknown or null.
    struct Case {
        const char* what;
        const char* (*text)(int);
        int (*fromText)(const char*);
        int values;
        const char* outOfRange;
        int unrecognised;
    } cases[] = {
        {"fixed system", cyFixedSysText, cyFixedSysFromText, 2, "None", 0},
        {"base fixed type", cyBaseFixedTypeText, cyBaseFixedTypeFromText, 4, "DownFace", 1},
        {"control-point link", cyCpLinkText, cyCpLinkFromText, 3, "none", 0},
        {"rotation type", cyJointBHRotTypeText, cyJointBHRotTypeFromText, 4, "unknown", 0},
    };
    // The code equal to values is the first one past the end and -1 the one before the start, so
    // both edges are tested.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int v = 0; v < c.values; ++v)
            EXPECT_EQ(c.fromText(c.text(v)), v);
        EXPECT_STREQ(c.text(c.values), c.outOfRange);
        EXPECT_STREQ(c.text(-1), c.outOfRange);
        EXPECT_EQ(c.fromText("garbage"), c.unrecognised);
        EXPECT_EQ(c.fromText(nullptr), c.unrecognised);
    }
    EXPECT_EQ(cyBaseFixedTypeFromText("upface"), 1);
    EXPECT_STREQ(cyBHPlaneModeText(2), "ByCSSurface");
    EXPECT_STREQ(cyBHPlaneModeText(3), "unknown");
    EXPECT_STREQ(cyBaseFixedTypeDescription(2), "Position fixed at upper station, align to lower station");
    EXPECT_STREQ(cyBaseFixedTypeDescription(7), "Face fixed at lower station");
    // A valid code is kept, while one out of range becomes 1, the same fallback as for an
    // unrecognised base fixed type text.
    EXPECT_EQ(cyBaseFixedTypeNormalize(3), 3);
    EXPECT_EQ(cyBaseFixedTypeNormalize(-2), 1);
    EXPECT_STREQ(cyYesNoText(0), "No");
    EXPECT_STREQ(cyYesNoText(1), "Yes");
    EXPECT_STREQ(cyYesNoText(2), "Unknown");
}

TEST(CYEquipment, GuidePipesAndAlignments) {
    // The decision rests on the text: the phrase "No guide pipe" and a blank string mean none,
    // whereas "Inactive" still counts as a pipe.
    EXPECT_FALSE(cyHasGuidePipe("No guide pipe"));
    EXPECT_FALSE(cyHasGuidePipe("  "));
    EXPECT_TRUE(cyHasGuidePipe("Inactive"));
    CYJointBHAlign align;
    EXPECT_FALSE(align.hasRotation());
    EXPECT_FALSE(align.usesTranslation());
    // Aligning to the front brings a translation with it. A plain rotation does not, and uses one
    // only once m_transActive is set.
    align.m_rotType = CYJointBHRotType_AlignToFront;
    EXPECT_TRUE(align.hasRotation());
    EXPECT_TRUE(align.usesTranslation());
    align.m_rotType = CYJointBHRotType_Rotate;
    EXPECT_FALSE(align.usesTranslation());
    align.m_transActive = 1;
    EXPECT_TRUE(align.usesTranslation());
}

TEST(CYCastYardData, EquipmentCopiesAreDeep) {
    CYCastYardData yard;
    CYMould* mould = addMould(yard, "M", CYLongLineKind_LongLine);
    mould->m_mouldPoints.append("P1", AiPoint3D(1, 2, 3));
    LLSubMould* sub = mould->m_subMoulds.appendNew();
    sub->m_name = "Sub1";
    sub->m_fixedBHPoints.append("F1", AiPoint3D());
    yard.m_jointBulkheads.appendNew()->m_points.append("J1", AiPoint3D());
    yard.m_castCrews.appendNew()->m_leader = "Lee";
    // Gives the source a segment, so that the count of 0 in the copy shows that segments are not
    // taken over with the equipment.
    yard.m_segments.append(new FinSegment(3.0, 1, 1));

    CYCastYardData copy;
    copy.copyEquipmentFrom(yard);
    // Copying from itself must not empty the lists before they are read; the mould count below
    // would show it.
    copy.copyEquipmentFrom(copy);
    EXPECT_EQ(copy.m_segments.count(), 0);
    ASSERT_EQ(copy.m_moulds.count(), 1);
    // The changes go through every level of the copy, from the mould to its points and the points
    // of its sub-mould. A shared list anywhere would show in the source.
    CYMould& m = copy.m_moulds.first()->item;
    m.m_name = "changed";
    m.m_mouldPoints.first()->item.m_name = "changed";
    m.m_subMoulds.first()->item.m_fixedBHPoints.clear();
    copy.m_jointBulkheads.first()->item.m_points.clear();
    copy.m_castCrews.first()->item.m_leader = "other";
    EXPECT_STREQ(mould->m_name.text(), "M");
    EXPECT_STREQ(mould->m_mouldPoints.first()->item.m_name.text(), "P1");
    EXPECT_EQ(sub->m_fixedBHPoints.count(), 1);
    EXPECT_EQ(yard.m_jointBulkheads.first()->item.m_points.count(), 1);
    EXPECT_STREQ(yard.m_castCrews.first()->item.m_leader.text(), "Lee");

    CYMould single = *mould; // the mould dialogs work on such a copy
    single.m_subMoulds.first()->item.m_name = "x";
    // The alias names the same object, so the next assignment is a self-assignment. The sub-mould
    // has to survive it, and the renaming must not reach the yard's mould.
    CYMould& alias = single;
    single = alias;
    EXPECT_STREQ(sub->m_name.text(), "Sub1");
    EXPECT_EQ(single.m_subMoulds.count(), 1);
}
