// The stations of an axis: conversion between the length along the plan and the station, and the named
// station positions. Plan view, elevation, 3D polygon, station-dependent parameters and secondary axes
// hold a non-owning pointer to their axis's record.
#ifndef TIRNAK_AXIS_BIAXIS_STATIONDATA_H
#define TIRNAK_AXIS_BIAXIS_STATIONDATA_H

#include "model/tn_formula.h"
#include "model/tn_paramtable.h"

// Where the offset value applies (start or end of the plan) and whether stations grow (Up) along it.
enum StationOffsetKind {
    StationOffsetKind_StartUp = 0,
    StationOffsetKind_StartDown = 1,
    StationOffsetKind_EndUp = 2,
    StationOffsetKind_EndDown = 3
};

// The kind's name; "unknown" for any other value.
const char* tnStationOffsetKindName(int kind);

class BIAxisStationData {
public:
    BIAxisStationData() : m_offset("0.0"), m_offsetKind(StationOffsetKind_StartUp), m_planLength(0.0) {}

    // Both return their argument unchanged while the offset formula is not resolved, and 0 for a kind
    // outside 0..3.
    double toStation(double planLength) const;
    double toLength(double station) const;

    TNFormula m_offset;
    int m_offsetKind;
    double m_planLength; // total length of the resolved plan view, written by its resolution
    TNParamTable m_stationPositions;
};

#endif
