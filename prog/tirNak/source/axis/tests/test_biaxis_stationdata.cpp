/*
 * Sets the fields of the station data directly, without an axis or a calculation, and checks the
 * conversion between plan length and station in both directions. The result hangs on three inputs:
 * the state of the offset, the offset kind and the plan length. Names of the kinds and the
 * independence of copies are checked as well.
 */
#include "axis/biaxis_stationdata.h"

#include <gtest/gtest.h>

TEST(BIAxisStationData, ConversionsByOffsetKind) {
    struct Case {
        int kind;
        double offset, planLength, length, station;
    } cases[] = {
        {StationOffsetKind_StartUp, 1000, 250, 0, 1000},   {StationOffsetKind_StartUp, 1000, 250, 40, 1040},
        {StationOffsetKind_StartDown, 1000, 250, 40, 960}, {StationOffsetKind_EndUp, 1000, 250, 250, 1000},
        {StationOffsetKind_EndUp, 1000, 250, 0, 750},      {StationOffsetKind_EndDown, 1000, 250, 0, 1250},
        {StationOffsetKind_EndDown, 1000, 250, 250, 1000}, {StationOffsetKind_EndDown, 1000, 250, 150, 1100},
        {StationOffsetKind_EndUp, 20, 0, 5, 25}, // before the plan is resolved L is 0
    };
    for (const Case& c : cases) {
        BIAxisStationData data;
        // The offset counts only in this state; otherwise both conversions hand back their input.
        data.m_offset.m_state = TNParam_Ok;
        data.m_offset.m_value = c.offset;
        data.m_offsetKind = c.kind;
        data.m_planLength = c.planLength;
        // For the End kinds the offset is the station at the plan's end: EndUp at length 0 gives
        // 1000 - 250 = 750, EndDown at length 150 gives 1000 + 250 - 150 = 1100.
        EXPECT_DOUBLE_EQ(data.toStation(c.length), c.station) << tnStationOffsetKindName(c.kind) << " " << c.length;
        EXPECT_DOUBLE_EQ(data.toLength(c.station), c.length) << tnStationOffsetKindName(c.kind) << " " << c.station;
    }
}

TEST(BIAxisStationData, UnresolvedOffsetAndUnknownKind) {
    BIAxisStationData data;
    EXPECT_STREQ(data.m_offset.m_text.text(), "0.0");
    data.m_offset.m_state = TNParam_ErrFormula;
    data.m_offset.m_value = 1000;
    data.m_offsetKind = 5;
    // The unresolved offset is decided before the kind, so even the unknown kind 5 passes the
    // value through. Once the offset is Ok, the same kind yields 0.
    EXPECT_EQ(data.toStation(12.5), 12.5);
    EXPECT_EQ(data.toLength(12.5), 12.5);
    data.m_offset.m_state = TNParam_Ok;
    EXPECT_EQ(data.toStation(12.5), 0.0);
    EXPECT_EQ(data.toLength(12.5), 0.0);
}

TEST(BIAxisStationData, KindNames) {
    const char* names[] = {"StartUp", "StartDown", "EndUp", "EndDown", "unknown", "unknown"};
    // The values 4 and -1 lie just outside the valid kinds on either side.
    const int kinds[] = {0, 1, 2, 3, 4, -1};
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(tnStationOffsetKindName(kinds[i]), names[i]);
}

TEST(BIAxisStationData, CopiesItsStationPositions) {
    BIAxisStationData data;
    data.m_stationPositions.resize(2);
    data.m_stationPositions.m_params[1].m_name = "Pier1";
    data.m_stationPositions.m_params[1].m_formula.m_text = "1040.5";
    BIAxisStationData copy = data;
    // Changing the source after the copy shows that the rows are not shared.
    data.m_stationPositions.m_params[1].m_name = "changed";
    EXPECT_STREQ(copy.m_stationPositions.m_params[1].m_name.text(), "Pier1");
    EXPECT_EQ(copy.m_stationPositions.m_params[1].m_formula.m_state, TNParam_UnknownErr);
    copy.m_stationPositions.resize(2); // the same count empties the rows
    EXPECT_TRUE(copy.m_stationPositions.m_params[1].m_name.isEmpty());
}
