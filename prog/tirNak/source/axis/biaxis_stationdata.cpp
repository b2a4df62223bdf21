/*
 * Converts between the length along the plan and the station, using the offset value, its kind and
 * the plan length held in the record. The two methods invert each other for every kind from 0 to
 * 3.
 */
#include "axis/biaxis_stationdata.h"

const char* tnStationOffsetKindName(int kind) {
    switch (kind) {
        case StationOffsetKind_StartUp:
            return "StartUp";
        case StationOffsetKind_StartDown:
            return "StartDown";
        case StationOffsetKind_EndUp:
            return "EndUp";
        case StationOffsetKind_EndDown:
            return "EndDown";
        default:
            return "unknown";
    }
}

double BIAxisStationData::toStation(double l) const {
    if (m_offset.m_state != TNParam_Ok)
        return l;
    double a = m_offset.m_value;
    switch (m_offsetKind) {
        case StationOffsetKind_StartUp:
            return a + l;
        case StationOffsetKind_StartDown:
            return a - l;
        case StationOffsetKind_EndUp:
            return a + l - m_planLength;
        // The offset is the station of the plan's end: with offset 100 and plan length 50, l = 0
        // gives 150 and l = 50 gives 100. So m_planLength must be written before converting.
        case StationOffsetKind_EndDown:
            return a - l + m_planLength;
        default:
            return 0.0;
    }
}

double BIAxisStationData::toLength(double s) const {
    if (m_offset.m_state != TNParam_Ok)
        return s;
    double a = m_offset.m_value;
    switch (m_offsetKind) {
        case StationOffsetKind_StartUp:
            return s - a;
        case StationOffsetKind_StartDown:
            return a - s;
        case StationOffsetKind_EndUp:
            return s - a + m_planLength;
        case StationOffsetKind_EndDown:
            return a - s + m_planLength;
        default:
            return 0.0;
    }
}
