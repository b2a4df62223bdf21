/*
 * Copies and empties the casting yard's equipment lists and finds moulds and survey stations by
 * name. The lookups scan from the front and stop at the first match. They take a const yard but
 * return pointers to changeable items inside its lists, so a result is valid only while that item
 * stays in the list.
 */
#include "model/cy_castyard.h"

void CYCastYardData::copyEquipmentFrom(const CYCastYardData& other) {
    if (this == &other)
        return;
    m_sys = other.m_sys;
    m_moulds = other.m_moulds;
    m_jointBulkheads = other.m_jointBulkheads;
    m_surveyStations = other.m_surveyStations;
    m_guidePipes = other.m_guidePipes;
    m_castCrews = other.m_castCrews;
    m_survTeams = other.m_survTeams;
}

void CYCastYardData::release() {
    freeSegments();
    m_moulds.clear();
    m_jointBulkheads.clear();
    m_surveyStations.clear();
    m_guidePipes.clear();
    m_castCrews.clear();
    m_survTeams.clear();
}

CYMould* cyFindMould(const AIString& name, const CYCastYardData& yard, unsigned kind) {
    for (CYMould& mould : yard.m_moulds) {
        if (!(mould.m_name == name))
            continue;
        // A mismatch ends the search: if two moulds are named "M1", the first of kind 0 and the
        // second of kind 1, asking for kind 1 gives null.
        if (kind > 1 || kind == static_cast<unsigned>(mould.m_longLineCast))
            return &mould;
        return nullptr;
    }
    return nullptr;
}

CYSurveyStation* cyFindSurveyStation(const AIString& name, const CYCastYardData& yard) {
    for (CYSurveyStation& station : yard.m_surveyStations)
        if (station.m_name == name)
            return &station;
    return nullptr;
}

bool cyIsNoMouldName(const AIString& name) {
    return name.isBlank() || name == "Local";
}

CYMouldRef cyFindMouldRef(const AIString& name, const CYCastYardData& yard) {
    CYMouldRef ref;
    for (CYMould& mould : yard.m_moulds) {
        if (mould.m_longLineCast == CYLongLineKind_ShortLine) {
            if (mould.m_name == name) {
                ref.setMould(&mould, nullptr);
                return ref;
            }
            continue;
        }
        // A long-line mould is tried as itself before its sub-moulds, so its own display name wins
        // over an equal sub-mould name.
        if (cyMouldRefDisplayName(mould, nullptr) == name) {
            ref.setMould(&mould, nullptr);
            return ref;
        }
        for (LLSubMould& sub : mould.m_subMoulds) {
            if (cyMouldRefDisplayName(mould, &sub) == name) {
                ref.setMould(&mould, &sub);
                return ref;
            }
        }
    }
    return ref;
}
