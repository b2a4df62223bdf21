/*
 * Builds complete project models in memory: a transfer document is written first, the model reads
 * its segments from it, and the helpers then add what work in the casting yard leaves behind. The
 * rich project follows a fixed order of document, casting sequences, equipment, long-line
 * preparation, validation, segment states and project records. Names tie the steps together, so a
 * mould, station, pipe or control point named in one helper has to match the name given where it
 * is created. The generated project takes the same way through the document, but its size comes
 * from the arguments and its segments get only the data of a cast segment.
 */
#include "model/tests/cy_project_fixture.h"

#include "ai_xmlwrite.h"
#include "model/cy_lvbfile.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_transfer_fixture.h"

#include <string>

namespace {

AIStringList labelList(std::initializer_list<const char*> texts) {
    AIStringList list;
    for (const char* text : texts)
        list.append(text, -1);
    return list;
}

// The turn is about the system's own x axis and in degrees, while the alignment angles set
// elsewhere here (the m_rotRad fields) are in radians.
CPLocSystem3D turnedSystem(double x, double y, double z, double degrees) {
    CPLocSystem3D sys;
    sys.origin = AiPoint3D(x, y, z);
    sys.rotateAroundLocalX(degrees);
    return sys;
}

// The three shifts differ in size and y goes against x and z, so exchanged axes give a different
// point. With d = -0.0007, x moves by -0.0007, y by about +0.00023 and z by -0.0001.
AiPoint3D offset(const AiPoint3D& p, double d) {
    return AiPoint3D(p.x + d, p.y - d / 3.0, p.z + d / 7.0);
}

// The names given here are used again as plain text: fillForState writes M1, ST1 and J1 into the
// segments, addLongLinePrep refers to LL1, setSegmentStates to Pipe A, and fillReportInfo to Crew
// 1 and Team 1. Rename them in both places.
void addEquipment(CYCumulData& model) {
    CYCastYardData& yard = model.m_castYard;
    CYMould* shortLine = yard.m_moulds.appendNew();
    shortLine->m_name = "M1";
    shortLine->m_comment = "short line";
    shortLine->m_fitStation = "ST1";
    shortLine->m_bhSys = turnedSystem(10.0, 2.0, 0.5, 1.25);
    shortLine->m_ccLocSegEndSys = turnedSystem(3.0, 0.0, 0.0, -0.5);
    shortLine->m_bulkheadBySeg.m_segName = "S1";
    shortLine->m_bulkheadBySeg.m_jointBHAlign.m_rotType = CYJointBHRotType_Rotate;
    shortLine->m_bulkheadBySeg.m_jointBHAlign.m_rotRad = 0.0123456789;
    shortLine->m_visibleBed = 1;
    // The points rise across the bed: y runs -0.7, 0.0, 0.7 while z runs 1.0, 1.1, 1.2.
    for (int i = 0; i < 3; ++i)
        shortLine->m_mouldPoints.append(AIString(("MP" + std::to_string(i)).c_str()),
                                        AiPoint3D(0.0, i * 0.7 - 0.7, 1.0 + i * 0.1));
    shortLine->updateBedOutline();

    CYMould* longLine = yard.m_moulds.appendNew();
    longLine->m_name = "LL1";
    longLine->m_longLineCast = CYLongLineKind_LongLine;
    // The mould and its preparation name each other. The preparation does not exist yet at this
    // point; addLongLinePrep creates it under this name with LL1 as its mould.
    longLine->m_curLongLinePrepName = "Prep A";
    longLine->m_xMinus = 2.5;
    longLine->m_len = 30.0;
    longLine->m_secBHFixedSys = CYFixedSys_GlobZ;
    // The same system as m_sysCastYardAtSegSt of Prep A; change the two together.
    longLine->m_secBHSys = turnedSystem(40.0, 5.0, 0.0, 0.3);
    longLine->m_secBHPoints.append(AIString("SB1"), AiPoint3D(0.0, 0.5, 1.0));
    // The sub-moulds stand in a row 3.0 apart: the first has its fixed system at x = 43 and its
    // moving one at 46, the second at 46 and 49. The moving end of one therefore has the same
    // origin as the fixed end of the next.
    for (int i = 1; i <= 2; ++i) {
        LLSubMould* sub = longLine->m_subMoulds.appendNew();
        sub->m_name.appendFormat("Sub %d", i);
        // Apostrophes are markup characters in XML, as are the ampersand in the team's comment and
        // the angle brackets in the sheet cell of fillPrepSheet. Plain words instead would take
        // such text out of the project.
        sub->m_comment = "seg 'left' fixed BH: S7";
        sub->m_fixedBHSys = turnedSystem(40.0 + 3.0 * i, 5.0, 0.0, 0.2 * i);
        sub->m_movngBHSys = turnedSystem(43.0 + 3.0 * i, 5.0, 0.0, -0.1 * i);
        sub->m_fixedBHPoints.append(AIString("F1"), AiPoint3D(0.0, 0.25 * i, 1.0));
        sub->m_movngBHPoints.append(AIString("V1"), AiPoint3D(3.0, 0.25 * i, 1.0));
    }
    longLine->updateBedOutline();

    CYJointBulkhead* joint = yard.m_jointBulkheads.appendNew();
    joint->m_name = "J1";
    joint->m_comment = "joint";
    joint->m_fixedSys = CYFixedSys_GlobZ;
    joint->m_bulkheadBySeg.m_segName = "S2";
    joint->m_bulkheadBySeg.m_segDir = 1;
    joint->m_points.append(AIString("JP1"), AiPoint3D(0.0, 0.4, 0.9));
    CYSurveyStation* station = yard.m_surveyStations.appendNew();
    station->m_name = "ST1";
    station->m_sys.origin = AiPoint3D(-5.0, -5.0, 1.6);
    CYGuidePipe* pipe = yard.m_guidePipes.appendNew();
    pipe->m_name = "Pipe A";
    pipe->m_len1 = 1.5;
    pipe->m_len2 = 2.25;
    NameLeaderComment* crew = yard.m_castCrews.appendNew();
    crew->m_name = "Crew 1";
    crew->m_leader = "Ana";
    NameLeaderComment* team = yard.m_survTeams.appendNew();
    team->m_name = "Team 1";
    team->m_comment = "night shift & more";
}

// Needs the bridge already read from the document. The two sequences share out positions 7, 8 and
// 9, the ones the document marks as long-line segments, with no position in both.
void addLongLinePrep(CYCumulData& model) {
    BridgeInfo& bridge = model.m_bridges.first()->item;
    CYLongLinePrep* prep = bridge.m_longLinePreps.appendNew();
    prep->m_name = "Prep A";
    prep->m_mouldName = "LL1";
    prep->m_sysCastYardAtSegSt = turnedSystem(40.0, 5.0, 0.0, 0.3);
    CastSeqInfo* first = prep->m_sequences.appendNew();
    first->m_name = "LL first";
    first->m_indexList.append(7);
    first->m_indexList.append(8);
    // Called once the index list is complete. This list rises from 7 to 8, while the second one
    // holds the single index 9 and so has no neighbour to show a direction.
    first->updateCastUp();
    CastSeqInfo* second = prep->m_sequences.appendNew();
    second->m_name = "LL second";
    second->m_indexList.append(9);
    second->updateCastUp();
    // The two alignments differ in switch and value: Align 0 has its translation inactive with y =
    // 0.001, Align 1 has it active with y = 0.002. S7.S is the start control point that the
    // transfer fixture gives segment S7.
    for (int i = 0; i < 2; ++i) {
        CYNamedBHAlign* align = prep->m_namedAligns.appendNew();
        align->m_name.appendFormat("Align %d", i);
        align->m_align.m_transActive = i;
        align->m_align.m_cpTransName = "S7.S";
        align->m_align.m_y = 0.001 * (i + 1);
    }
}

// The crew and team are filled in by value and not looked up in the yard: the leader Bo stands
// only in the report, since addEquipment gives Team 1 no leader.
void fillReportInfo(CYReportInfo& info, const char* stamp) {
    info.m_timeStamp = stamp;
    info.m_temperature = 17.5;
    info.m_humidity = 61.0;
    info.m_comment = "dry";
    info.m_castCrew.m_name = "Crew 1";
    info.m_survTeam.m_name = "Team 1";
    info.m_survTeam.m_leader = "Bo";
}

// Shared by the rich and the generated project, so it relies only on what reading the document and
// applying the sequences leave in a segment. The measured positions are derived from the global
// ones, which must be in place before the call.
void fillCastSegment(FinSegment& seg) {
    for (int s = 0; s < seg.countSub(); ++s)
        for (ControlPoint3D& cp : seg.sub(s).m_cps) {
            cp.m_posReal = offset(cp.m_posGlobal, 0.0012345678);
            cp.m_fitTo = 1;
        }
    // Shifted against the direction used for the segment's own points, so the two sets of
    // deviations can be told apart. An empty list is left as it is.
    for (CpPosPreSeg& cp : seg.m_cpPosPreSegAll)
        cp.m_posReal = offset(cp.m_pos, -0.0007);
    PostCastSurvey* survey = seg.m_segSurveys.appendNew();
    survey->m_name = "Post 1";
    survey->m_surStaName = "ST1";
    survey->m_sys = turnedSystem(seg.m_segSystem.origin.x, 0.1, 0.0, 0.05);
    for (int i = 0; i < 3; ++i) {
        SurveyPoint* point = survey->m_points.append();
        // Each point gets its own skip value, 0, 1 and 2, at x = 0.0, 1.1 and 2.2.
        point->m_skip = i;
        point->m_posReal = AiPoint3D(i * 1.1, 0.3, 1.0);
    }
    fillReportInfo(survey->m_reportInfo, "2026-03-04 10:00:00 +0100");
    // Selects the survey added above by its name, so the two texts must stay equal.
    seg.m_surNameToSOCh = "Post 1";
    TapeMeas* tape = seg.m_tapeMeas.appendNew();
    tape->m_nameP1 = "A";
    tape->m_nameP2 = "B";
    tape->m_validState = 1;
    // Three different lengths, 1.5 mm and 2 mm above the set-out one, so that a value stored in
    // the wrong field is noticed.
    tape->m_distSetOut = 2.5;
    tape->m_distAsCast = 2.5015;
    tape->m_distUser = 2.502;
    fillReportInfo(seg.m_reportInfo, "2026-03-05 11:00:00 +0100");
    seg.m_cpPosBaseEndPostCastSeg = AiPoint3D(3.0, 0.01, -0.02);
    seg.m_cpRotBaseEndPostCastSeg = AiPoint3D(0.001, 0.0, 0.002);
}

// Adds one record of each kind the survey holds. Its time stamp lies a day before that of the
// post-cast survey, which in turn lies a day before the segment's own report.
void fillPreCastSurvey(FinSegment& seg) {
    PreCastSurvey* survey = seg.m_preCastSurveys.appendNew();
    survey->m_name = "Pre 1";
    survey->m_comment = "before";
    survey->m_points.append()->m_posReal = AiPoint3D(0.5, 0.5, 1.0);
    survey->m_globPoints.appendNew()->m_posReal = AiPoint3D(1.0, 2.0, 3.0);
    SurveyLine* line = survey->m_globLines.appendNew();
    line->m_posReal1 = AiPoint3D(1.0, 0.0, 0.0);
    line->m_posReal2 = AiPoint3D(2.0, 0.0, 0.0);
    survey->m_targLines.appendNew()->m_skip = 3;
    fillReportInfo(survey->m_reportInfo, "2026-03-03 09:00:00 +0100");
}

// The page count has to agree with the pages given a header, here the one at index 0. The cells
// are keyed by row and column and leave gaps: only (0, 0) and (1, 2) are filled.
void fillPrepSheet(FinSegment& seg) {
    seg.m_prepToCast.m_pageCount = 1;
    seg.m_prepToCast.m_pages[0].m_header = "Preparation";
    seg.m_prepToCast.m_cells.insertItem(RowCol(0, 0), AIString("Mould"));
    seg.m_prepToCast.m_cells.insertItem(RowCol(1, 2), AIString("M1 <ok>"));
}

// Fills a segment for its state as the casting steps up to that state leave it.
void fillForState(FinSegment& seg, int pos, int state) {
    seg.m_state = state;
    // The blocks add up and do not exclude one another: a state beyond several thresholds collects
    // what each of them fills in. A state below this first one gets only the state itself and the
    // two flags at the end.
    if (state >= FinSegState_AlignMould) {
        seg.m_mouldName = "M1";
        seg.m_surveName = "ST1";
        seg.m_jointBHName = "J1";
        // Equal to the m_bhSys given to M1 in addEquipment. The eye system is turned a further
        // 0.25 degrees, a difference that the pair after casting keeps.
        seg.m_mouldPreCast = turnedSystem(10.0, 2.0, 0.5, 1.25);
        seg.m_mouldPreCastEye = turnedSystem(10.0, 2.0, 0.5, 1.5);
        // The segments lie 3.0 apart, as in the transfer document: position 4 gets x = 12.
        seg.m_sysCastInCastYard = turnedSystem(pos * 3.0, 0.0, 0.0, 0.01);
        seg.m_segAlignment.m_hzAlActive = 1;
        seg.m_segAlignment.m_rotRad = 0.000321;
        seg.m_cpPosJointBHAll.appendNew()->m_name = "JP1";
        seg.m_bhMouldCpList.appendNew()->m_posIdeal = AiPoint3D(0.0, 0.3, 0.9);
        fillPrepSheet(seg);
    }
    if (state >= FinSegState_PreCastSurvey)
        fillPreCastSurvey(seg);
    if (state >= FinSegState_AsCast) {
        // Same origin as before casting but turned 0.05 degrees less, 1.2 against 1.25, so the
        // mould shows a small movement during casting.
        seg.m_mouldPostCast = turnedSystem(10.0, 2.0, 0.5, 1.2);
        seg.m_mouldPostCastEye = turnedSystem(10.0, 2.0, 0.5, 1.45);
        fillCastSegment(seg);
    }
    // Depends on the position and not on the state: odd positions get 1, even ones 0, so position
    // 7 has it set although its state is 0.
    seg.m_errorState = pos % 2;
    seg.m_reqSurvPostCast = 1;
}

// Needs the casting sequences applied, because the segments' types and their links to the
// pre-segment steer the work below. Positions 0, 2, 3 and 6 are used without a null test and must
// exist. The special settings of the bases come before the loop, so the fits there already find
// them.
void setSegmentStates(CYCumulData& model) {
    BridgeInfo& bridge = model.m_bridges.first()->item;
    // the base of the up sequence has an aligned bulkhead and an additional point
    FinSegment* upBase = bridge.finSegmentAt(0);
    upBase->m_jointBHAlign.m_rotType = CYJointBHRotType_Rotate;
    upBase->m_jointBHAlign.m_cpRotName1 = "S0.S";
    upBase->m_jointBHAlign.m_rotRad = 0.002;
    CpAddPoint* add = upBase->m_cpAddPointAll.appendNew();
    add->m_name = "Extra";
    // Has to be the name of a control point of this segment; S0.S is the one addSegment puts on
    // the start face of S0.
    add->m_linkName = "S0.S";
    add->m_posIdeal = AiPoint3D(0.0, 0.1, 0.0);
    AIStringList errors;
    upBase->rebuildAdditionalCps(errors);
    // the base of the down sequence was repositioned
    FinSegment* downBase = bridge.finSegmentAt(6);
    downBase->m_reposFlag = 1;
    downBase->m_reposTransSys = turnedSystem(18.0, 0.2, 0.0, 0.4);
    // a base between two resolved neighbours is held at its face
    bridge.finSegmentAt(3)->m_baseFixedType = CYBaseFixedType_DownFace;

    // In casting order: a built segment is set out against its cast pre-segment, then worked up to its state; a
    // cast one is fitted.
    const int states[10] = {6, 5, 4, 3, 1, 2, 5, 0, 0, 0};
    // The array is indexed by position and not by the turn in the loop: position 6 comes fourth
    // and gets states[6] = 5. The order matters because the tests below read the state of the
    // pre-segment, which must have been filled by then: 0 comes before 1, and 6 before 5.
    for (int pos : {0, 1, 2, 6, 5, 4, 3, 7, 8, 9}) {
        FinSegment* seg = bridge.finSegmentAt(pos);
        if (!seg)
            continue;
        // A base has no pre-segment to be set out against, and a built segment whose pre-segment
        // is not yet cast keeps the setting-out it has.
        if (!cyIsBaseType(seg->m_type) && seg->m_finSegPre && seg->m_finSegPre->m_state >= FinSegState_AsCast)
            seg->computeSettingOut();
        if (pos == 2) // set out with a correction
            seg->setSetOutCorrection(AiPoint3D(0.0004, -0.0002, 0.0001), 0.0015);
        // Must come before the fit: it writes the measured positions and also the state that the
        // next test reads.
        fillForState(*seg, pos, states[pos]);
        if (seg->m_state < FinSegState_AsCast)
            continue;
        CYCastReport report;
        // A base is fitted by its own end system, a built segment to its pre-segment, and then
        // only if that one is cast.
        if (cyIsBaseType(seg->m_type))
            seg->fitEndSystem(report, seg->m_name.text());
        else if (seg->m_finSegPre && seg->m_finSegPre->m_state >= FinSegState_AsCast)
            seg->fitToPreSystem(report, seg->m_name.text());
    }
    // Position 2 is the segment given the target line TL1 in the document.
    for (CpPosTargLines& line : bridge.finSegmentAt(2)->m_cpPosTargLinesAll)
        line.m_pipeName = "Pipe A";
}

// Apart from the filter on M1 and the sequence label, these records stand on their own. Single
// entries of the settings arrays are changed and the rest keep their values, so m_maskNames has an
// untouched entry between two set ones.
void addProjectRecords(CYCumulData& model) {
    AIXmlDomTag* dump = model.m_castReportDumps.addChildTag("TAZULumVarDataDump", nullptr);
    dump->addAttribute("ProjName", "Fixture");
    dump->addChildTag("TableData", nullptr)->addAttribute("Name", "T");
    AiGlDiagramDef* def = model.addDiagram();
    def->name = "Errors along the bridge";
    CYDiaFilter* filter = cyAddFilter(model.m_filters, "Mould M1");
    filter->m_mould.m_active = 1;
    filter->m_mould.m_values.append("M1", -1);
    CYAddPointTemplate* templ = model.m_addPointTemplates.appendNew();
    templ->m_name = "Corners";
    CpAddPoint* point = templ->m_points.appendNew();
    point->m_name = "C1";
    point->m_segPos = 1;
    point->m_posIdeal = AiPoint3D(0.0, 1.0, 0.0);
    CYCastTemplate* cast = model.m_castTemplates.appendNew();
    cast->m_row = 1;
    cast->m_data0 = 2;
    cast->m_data1 = 3;
    CYBaseTemplate* baseTmpl = model.m_baseTemplates.appendNew();
    baseTmpl->m_row = 4;
    baseTmpl->m_data = 5;
    // The history belongs to the caller and is optional; without one the project simply carries no
    // history text.
    if (model.m_history)
        model.m_history->setText(AIString("2026-03-01 Import transfer file\n"));
    model.m_settings.NumberOfDigits = 3;
    model.m_settings.TypeOfUnits = CYUnits_Millimetres;
    model.m_settings.m_alertTolerances[5] = 0.004;
    model.m_viewSwitches[3] = 0;
    model.m_sliderExag[1] = 42;
    model.m_maskNames[0] = "HZ-a";
    model.m_maskNames[2] = "T";
    model.m_globPointsSystem.m_mode = CYGlobPointsMode_Active;
    model.m_globPointsSystem.m_alfDeg = 10.0;
    model.m_globPointsSystem.m_sys.origin = AiPoint3D(100.0, 200.0, 0.0);
    // Comes after the angle is set, as the axes have to follow it.
    model.m_globPointsSystem.updateAxes();
    // Bridge, group and sequence name from the document, in the same form as the labels passed to
    // applyCastingSequences.
    model.m_castSeqName = "B: G: Up";
}

} // namespace

void cyMakeFixtureProject(CYCumulData& model) {
    CYTransferFixture doc;
    doc.addBridge("B");
    doc.addGroup("G");
    doc.addSequence("Up", {0, 1, 2});
    doc.addSequence("Down", {6, 5, 4});
    doc.addSequence("Both", {3}, true);
    doc.addSequence("L", {7, 8, 9});
    for (int i = 0; i < 10; ++i) {
        // Segment 7, the first long-line one, runs from station 21 to 24; the last one ends at 30.
        AIXmlDomTag* seg = doc.addSegment(("S" + std::to_string(i)).c_str(), i * 3.0, 3.0, i >= 7);
        if (i == 1)
            CYTransferFixture::addGlobalPoint(seg, "GP1", AiPoint3D(1.0, 0.5, 2.0));
        if (i == 2) {
            CYTransferFixture::addGlobalLine(seg, "GlobalLinesList", "GL1", AiPoint3D(0.5, 0.0, 0.5),
                                             AiPoint3D(2.5, 0.0, 0.5));
            CYTransferFixture::addGlobalLine(seg, "TargetLinesList", "TL1", AiPoint3D(0.5, 0.2, 0.5),
                                             AiPoint3D(2.5, 0.2, 0.5));
        }
    }
    model.m_transferFileName = "bridge.xtb";
    // The model keeps the document as text and reads its segments from the same tree, so the two
    // agree.
    writeAIXmlDomObjectToString(&model.m_transferXml, doc.root(), nullptr, nullptr, nullptr);
    model.getSegFromTransferFile(doc.root());
    BridgeInfo& bridge = model.m_bridges.first()->item;
    // The long-line label uses the name the model itself gave the sequence when reading, not the L
    // of the document. The list must hold at least one sequence, as its first item is used
    // directly.
    AIString llLabel("B: ");
    llLabel.append(bridge.m_castSeqs[CastSeqKind_TransLL].first()->item.m_name);
    AIString error;
    model.applyCastingSequences(labelList({"B: G: Up", "B: G: Down", "B: G: Both"}), labelList({llLabel.text()}),
                                error);
    addEquipment(model);
    addLongLinePrep(model);
    // as the long-line dialogs leave a preparation: checked, its sequences' segments directed
    AIStringList errors;
    model.validateCastingSequences(errors);
    setSegmentStates(model);
    addProjectRecords(model);
}

// Stations count along the bridge, while the x of a control point counts from the segment's start.
// With subs = 3, segment 4 has its sub-segment 1 from station 13 to 14, and its point S4.1.3 lies
// at x = 2, y = 0.75, z = 1.
AIXmlDomTag* cyAddGeneratedSegment(AIXmlDomTag* group, int i, int subs, int cpsPerSub) {
    const double length = 3.0;
    AIXmlDomTag* seg = group->addChildTag("Segment", nullptr);
    const std::string name = "S" + std::to_string(i);
    seg->addAttribute("CountSub", subs);
    seg->addAttribute("Name", name.c_str());
    seg->addAttribute("BaseName", name.c_str());
    seg->addAttribute("IsLongLine", 0);
    CPLocSystem3D start, end;
    start.origin = AiPoint3D(i * length, 0.0, 0.0);
    end.origin = AiPoint3D((i + 1) * length, 0.0, 0.0);
    CYTransferFixture::addSystem(seg, "SystemStart", start);
    CYTransferFixture::addSystem(seg, "SystemEnd", end);
    const double subLen = length / subs;
    for (int s = 0; s < subs; ++s) {
        CYTransferFixture::subSegEnd(seg, s, 0)->addAttribute("Station", i * length + s * subLen, 1);
        CYTransferFixture::subSegEnd(seg, s, 1)->addAttribute("Station", i * length + (s + 1) * subLen, 1);
        // Even points go to the start face and odd ones to the end face, so 3 points give two at
        // the start and one at the end, and a single point leaves the end face without any.
        for (int c = 0; c < cpsPerSub; ++c) {
            const std::string cp = name + "." + std::to_string(s) + "." + std::to_string(c);
            CYTransferFixture::addControlPoint(seg, s, c % 2, cp.c_str(),
                                               AiPoint3D((s + c % 2) * subLen, 0.25 * c, 1.0));
        }
    }
    return seg;
}

void cyMakeGeneratedProject(CYCumulData& model, int segments, int subs, int cpsPerSub) {
    CYTransferFixture doc;
    doc.addBridge("B");
    AIXmlDomTag* group = doc.addGroup("G");
    // Starts empty and is filled in the loop, where each pass adds the index and the segment it
    // refers to, so both stay in step.
    AIXmlDomTag* seq = doc.addSequence("Up", {});
    for (int i = 0; i < segments; ++i) {
        seq->addChildTag("Segment", nullptr)->addAttribute("Index", i);
        cyAddGeneratedSegment(group, i, subs, cpsPerSub);
    }
    writeAIXmlDomObjectToString(&model.m_transferXml, doc.root(), nullptr, nullptr, nullptr);
    model.getSegFromTransferFile(doc.root());
    AIString error;
    model.applyCastingSequences(labelList({"B: G: Up"}), AIStringList(), error);
    // The segments are marked as cast directly, with neither computeSettingOut nor a fit, unlike
    // in setSegmentStates. Their as-cast data are therefore the measured values alone and not the
    // result of a calculation.
    for (FinSegment* seg : model.m_castYard.m_segments) {
        seg->m_state = FinSegState_AsCast;
        fillCastSegment(*seg);
    }
}

std::string cyProjectText(CYCumulData& model) {
    AIStringList lines;
    AIString error;
    cySaveProjectToLines(model, &lines, error);
    std::string text;
    // The last line gets its line break too; a list with no lines gives an empty text.
    for (const AIStringListItem* line = lines.first(); line; line = line->next) {
        text += line->text.text();
        text += "\n";
    }
    return text;
}
