/*
 * Converts segment positions into the output reference system and formats them as TAB-separated
 * table rows. cyAppendJointRows starts the work for one segment: it finds the joint origins per
 * state and passes them as triples to cyAppendJointRow, which decides by the segment's state which
 * columns are filled and sends those through cyOutputPosition. Positions stay in metres until
 * appendLength converts them to the project's units, while directions are formatted unconverted.
 * Finished rows go to the end of the caller's lists.
 */
#include "model/cy_outputconv.h"

#include "model/cy_alignment.h"
#include "model/cy_segstate.h"
#include "model/cy_settings.h"

namespace {

// Every kind other than AsCast gets the casting-curve system.
const CPLocSystem3D& stateSystem(const FinSegment& segment, int kind) {
    return kind == CYOutPos_AsCast ? segment.m_sysCastAC : segment.m_sysCastCC;
}

// The TAB goes before the number, so a row head needs no trailing TAB and a row ends without one.
void appendLength(AIString& text, double metres, const CYSettings& settings) {
    AIString number;
    text.append("\t");
    text.append(cyFormatNumber(settings.toUnits(metres), settings.NumberOfDigits, number).text());
}

void appendPosition(AIString& text, const AiPoint3D& metres, const CYSettings& settings) {
    appendLength(text, metres.x, settings);
    appendLength(text, metres.y, settings);
    appendLength(text, metres.z, settings);
}

} // namespace

ValidSegSys::ValidSegSys() : m_valid(0), m_sys(cyZeroSystem()) {}

int cyOutCoordsOf(const FinSegment& segment, const CYSettings& settings) {
    if (settings.TypeOfOutCoords == CYOutCoords_CastingYard && segment.m_mouldName == "Local")
        return CYOutCoords_Local;
    return settings.TypeOfOutCoords;
}

AiPoint3D cyOutputPosition(const AiPoint3D& pos, const CPLocSystem3D* localOf, int kind, const FinSegment& segment,
                           const CYSettings& settings) {
    const int out = cyOutCoordsOf(segment, settings);
    // Global returns before the alignment step: a local position only has to be placed with its
    // system, and a global one is already the answer.
    if (out == CYOutCoords_Global)
        return localOf ? cpLocalToGlobal(pos, *localOf) : pos;
    const AiPoint3D local = localOf ? pos : cpGlobalToLocal(pos, stateSystem(segment, kind));
    AiPoint3D unaligned;
    // Both remaining outputs need the alignment off; Casting Yard must have it off before the
    // mould system places the position.
    cyUndoSegAlignment(segment.m_segAlignment, unaligned, local);
    if (out != CYOutCoords_CastingYard)
        return unaligned;
    return cpLocalToGlobal(unaligned, kind == CYOutPos_AsCast ? segment.m_mouldPostCast : segment.m_mouldPreCast);
}

void cyAppendDirection(AIString& text, const AiPoint3D& dir, const CYSettings& settings) {
    AIString number;
    for (double v : {dir.x, dir.y, dir.z}) {
        text.append("\t");
        text.append(cyFormatNumber(v, settings.NumberOfDigits, number).text());
    }
}

void cyJointRowHead(AIString& text, const FinSegment& segment, const char* info, int joint,
                    const CYSettings& settings) {
    AIString station;
    // Joint 0 takes the start station, any other value the end station.
    cyFormatNumber(joint == 0 ? segment.m_stationStart : segment.m_stationEnd, settings.NumberOfDigits, station);
    text.clear();
    text.appendFormat("%d\t", segment.m_segIndex);
    text.appendFormat("%s\t", segment.m_name.text());
    text.appendFormat("%s\t", info);
    text.appendFormat("%s\t", station.text());
    text.appendFormat("%s", cyStartEndText(joint));
}

void cyAppendJointFaceDirections(AIStringList& faces, const FinSegment& segment, const CYSettings& settings) {
    for (int joint = 0; joint < 2; ++joint) {
        AIString line;
        cyJointRowHead(line, segment, "Joint", joint, settings);
        const CPLocSystem3D* systems[3] = {joint == 0 ? &segment.m_sysCCStart : &segment.m_sysCCEnd,
                                           joint == 0 ? &segment.m_sysSOStart : &segment.m_sysSOEnd,
                                           joint == 0 ? &segment.m_sysACStart : &segment.m_sysACEnd};
        // Each comparison adds 0 or 1. A state above SettingOut but not above PreCastSurvey gives
        // 1 + 1 + 0 = 2, so the CC and SO directions are written and the AC ones are left out.
        const int reached =
            1 + (segment.m_state > FinSegState_SettingOut) + (segment.m_state > FinSegState_PreCastSurvey);
        for (int s = 0; s < reached; ++s) {
            // Two directions of three numbers make six columns for each state reached.
            cyAppendDirection(line, systems[s]->dirY, settings);
            cyAppendDirection(line, systems[s]->dirZ, settings);
        }
        faces.append(line, -1);
    }
}

void cyAppendJointRow(AIStringList& joints, const FinSegment& segment, const char* info, int joint,
                      const AiPoint3D triples[3], const CYSettings& settings, const ValidSegSys& prep) {
    AIString line;
    cyJointRowHead(line, segment, info, joint, settings);
    // A row placed by the preparation ends after one position; the segment's state and the output
    // system play no part in it.
    if (prep.m_valid) {
        appendPosition(line, cpLocalToGlobal(triples[0], prep.m_sys), settings);
        joints.append(line, -1);
        return;
    }
    const bool global = cyOutCoordsOf(segment, settings) == CYOutCoords_Global;
    const int state = segment.m_state;
    // The three TABs stand for an empty X, Y and Z, so the columns after them keep their places.
    // Outside Global output a base segment has no CC position to show before AlignMould.
    if (!global && cyIsBaseType(segment.m_type) && state < FinSegState_AlignMould)
        line.append("\t\t\t");
    else
        appendPosition(line, cyOutputPosition(triples[0], &segment.m_sysCastCC, CYOutPos_Ideal, segment, settings),
                       settings);
    // From AlignMould on the SO position is shown in each output system. Between SettingOut and
    // AlignMould it is shown in Global output only, and before SettingOut its columns stay empty.
    if (state < FinSegState_AlignMould && (state < FinSegState_SettingOut || !global))
        line.append("\t\t\t");
    else
        appendPosition(line, cyOutputPosition(triples[1], &segment.m_sysCastSO, CYOutPos_Ideal, segment, settings),
                       settings);
    // The as-cast position is the last group of the row, so it is left off without filler TABs.
    if (state > FinSegState_PreCastSurvey)
        appendPosition(line, cyOutputPosition(triples[2], &segment.m_sysCastAC, CYOutPos_AsCast, segment, settings),
                       settings);
    joints.append(line, -1);
}

void cyAppendJointRows(AIStringList& joints, AIStringList& faces, const FinSegment& segment, const CYSettings& settings,
                       const ValidSegSys& prep) {
    // The plain setting is enough here, since cyOutCoordsOf changes only Casting Yard to Local and
    // leaves Global alone.
    if (settings.TypeOfOutCoords == CYOutCoords_Global)
        cyAppendJointFaceDirections(faces, segment, settings);

    // The far joint's origin in the frame of the joint at the bulkhead, per state; the bulkhead joint itself at 0.
    const bool down = cyIsCastDown(segment);
    // The three arrays share the order CC, SO, AC, which is also the order cyAppendJointRow
    // expects in its triples.
    const CPLocSystem3D* starts[3] = {&segment.m_sysCCStart, &segment.m_sysSOStart, &segment.m_sysACStart};
    const CPLocSystem3D* ends[3] = {&segment.m_sysCCEnd, &segment.m_sysSOEnd, &segment.m_sysACEnd};
    AiPoint3D far[3], zero[3];
    for (int s = 0; s < 3; ++s)
        far[s] = down ? cpGlobalToLocal(ends[s]->origin, *starts[s]) : cpGlobalToLocal(starts[s]->origin, *ends[s]);
    // For a segment cast down the start joint is the zero one and the end joint the far one;
    // otherwise they change places. The rows still come out start first.
    cyAppendJointRow(joints, segment, "JointPos", 0, down ? zero : far, settings, prep);
    cyAppendJointRow(joints, segment, "JointPos", 1, down ? far : zero, settings, prep);

    if (segment.m_state > FinSegState_SettingOutConf) {
        AiPoint3D bulkhead[3];
        // The origin gets the segment's alignment applied, because cyOutputPosition takes the
        // alignment off again for Local and Casting Yard output. All three states share this one
        // position.
        segment.m_segAlignment.apply(bulkhead[0], AiPoint3D(0, 0, 0));
        bulkhead[1] = bulkhead[2] = bulkhead[0];
        cyAppendJointRow(joints, segment, "Bulkhead", down ? 0 : 1, bulkhead, settings, prep);
    }
}

void cyAppendPrecamberInfo(AIString& text, const CYPrecamberData& pc, const char* stationSt, const char* stationEn,
                           const CYSettings& settings) {
    const struct {
        const char* station;
        AiPoint3D vec;
        double alf, pivY, pivZ;
    } ends[] = {{stationSt, pc.m_vecSt, pc.m_alfDegSt, pc.m_pivYSt, pc.m_pivZSt},
                {stationEn, pc.m_vecEn, pc.m_alfDegEn, pc.m_pivYEn, pc.m_pivZEn}};
    // Each cyFormatNumber call writes into n, so every number gets an append of its own; two in
    // one call would share the buffer.
    AIString n;
    const int digits = settings.NumberOfDigits;
    // The values are printed as stored; the settings supply only the number of decimals.
    for (const auto& end : ends) {
        text.appendFormat("Precamber at station %s XYZ: ", end.station);
        text.appendFormat("%s | ", cyFormatNumber(end.vec.x, digits, n).text());
        text.appendFormat("%s | ", cyFormatNumber(end.vec.y, digits, n).text());
        text.append(cyFormatNumber(end.vec.z, digits, n).text());
        text.appendFormat(" Rotation alf (Deg), locY, locZ: %s | ", cyFormatNumber(end.alf, digits, n).text());
        text.appendFormat("%s | ", cyFormatNumber(end.pivY, digits, n).text());
        text.append(cyFormatNumber(end.pivZ, digits, n).text());
        text.append("\n");
    }
}
