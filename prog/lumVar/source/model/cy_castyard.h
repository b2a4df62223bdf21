// The casting yard held by the project model: its system, the six equipment lists and the segments, with the
// lookups by name.
#ifndef LUMVAR_MODEL_CY_CASTYARD_H
#define LUMVAR_MODEL_CY_CASTYARD_H

#include "model/cy_equipment.h"
#include "model/cy_finsegment.h"

class CYCastYardData {
public:
    CYCastYardData() {}
    // Equipment is copied deeply; segments are never copied (they belong to one project).
    CYCastYardData(const CYCastYardData&) = delete;
    CYCastYardData& operator=(const CYCastYardData&) = delete;
    // Segments first, then the equipment.
    ~CYCastYardData() { release(); }

    // Replaces the yard system and the six equipment lists by copies of the other yard's; segments stay.
    void copyEquipmentFrom(const CYCastYardData& other);
    void release();
    void freeSegments() { cyFreeSegmentList(m_segments); }

    CPLocSystem3D m_sys;
    CYMouldList m_moulds;
    TTAiList<CYJointBulkhead> m_jointBulkheads;
    TTAiList<CYSurveyStation> m_surveyStations;
    TTAiList<CYGuidePipe> m_guidePipes;
    TTAiList<NameLeaderComment> m_castCrews;
    TTAiList<NameLeaderComment> m_survTeams;
    FinSegmentList m_segments;
};

// Which moulds cyFindMould accepts: a long-line kind, or any.
constexpr unsigned kCyAnyMouldKind = 2;

// The first mould of that name; returned when kind is above 1 (unsigned) or equals its long-line kind, otherwise
// null without looking further.
CYMould* cyFindMould(const AIString& name, const CYCastYardData& yard, unsigned kind);
CYSurveyStation* cyFindSurveyStation(const AIString& name, const CYCastYardData& yard);
// A reference from a display name: a short-line mould's plain name, a long-line mould's name with " MouldOrigin"
// or with a blank and a sub-mould's name. No match gives a reference without mould.
CYMouldRef cyFindMouldRef(const AIString& name, const CYCastYardData& yard);
// A segment's mould name that names no mould: blank or "Local" (cast outside a mould).
bool cyIsNoMouldName(const AIString& name);

#endif
