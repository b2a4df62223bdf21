/*
 * Builds projects for the export tests by the same route as a real one: a transfer document is
 * composed, read into the model and given its casting sequences. Every segment is then cast
 * exactly as set out, and the middle one of each bridge gets a small known deviation at its end.
 * The golden project adds hints, precamber and global items through the decorate callback, which
 * runs before the document is read. Mould fit points are a separate step on a finished model,
 * because it picks segments by their state.
 */
#include "model/tests/cy_export_fixture.h"

#include "model/cy_segstate.h"
#include "model/tests/cy_transfer_fixture.h"

#include <string>

// Makes the set-out systems and local points equal to the casting curve's, then hands the segment
// a copy of itself as the cast result. The copy is assigned after those changes, so that it is
// taken from the updated segment.
void cyCastAsSetOut(FinSegment& seg) {
    seg.m_sysCastSO = seg.m_sysCastCC;
    seg.m_sysSOStart = seg.m_sysCCStart;
    seg.m_sysSOEnd = seg.m_sysCCEnd;
    for (int i = 0; i < seg.countSub(); ++i)
        for (ControlPoint3D& cp : seg.sub(i).m_cps)
            cp.m_posLocal2 = cp.m_posLocal;
    FinSegment copy(seg.m_length, seg.countSub(), seg.m_segIndex);
    copy.assign(seg);
    seg.assumeCastAsSetOut(copy);
}

bool cyMakeBothMatchProject(CYCumulData& model, std::initializer_list<const char*> bridges,
                            const std::function<void(AIXmlDomTag*, int)>& decorate) {
    CYTransferFixture doc;
    AIStringList tags;
    // k runs on across the bridges and keeps segment names unique: the second bridge starts with
    // S7, given 7 * 3.0 = 21.0.
    int k = 0;
    for (const char* name : bridges) {
        doc.addBridge(name);
        doc.addGroup("G");
        doc.addSequence("Up", {0, 1, 2});
        doc.addSequence("Down", {6, 5, 4});
        // Down runs from the far end towards the middle, so position 3, the one left for Both,
        // lies between the last segments of the other two, 2 and 4.
        doc.addSequence("Both", {3}, true);
        for (int i = 0; i < 7; ++i, ++k) {
            AIXmlDomTag* seg = doc.addSegment(("S" + std::to_string(k)).c_str(), k * 3.0, 3.0);
            if (decorate)
                decorate(seg, k);
        }
        // A tag is "bridge: group: sequence", such as "North: G: Up", and has to repeat the names
        // given to the document above.
        for (const char* seq : {"Up", "Down", "Both"})
            tags.append((std::string(name) + ": G: " + seq).c_str(), -1);
    }
    AIString error;
    if (model.getSegFromTransferFile(doc.root()) != 0 || !model.applyCastingSequences(tags, AIStringList(), error))
        return false;
    for (const BridgeInfo& bridge : model.m_bridges)
        for (int pos = 0; pos < 7; ++pos)
            cyCastAsSetOut(*bridge.finSegmentAt(pos));
    // A second pass, after all segments are cast, so that the deviation is laid over the finished
    // set-out end. Both directions turn by the same angle about the same axis and so stay
    // perpendicular.
    for (const BridgeInfo& bridge : model.m_bridges) {
        FinSegment* both = bridge.finSegmentAt(3);
        CPLocSystem3D motion;
        motion.origin = AiPoint3D(0.03, -0.02, 0.015);
        motion.dirY = cpVecRotateAboutAxis(AiPoint3D(0, 1, 0), AiPoint3D(0.3, 0.2, 1.0), 0.004);
        motion.dirZ = cpVecRotateAboutAxis(AiPoint3D(0, 0, 1), AiPoint3D(0.3, 0.2, 1.0), 0.004);
        both->m_sysACEnd = cpComposeSystems(motion, both->m_sysSOEnd);
    }
    return true;
}

bool cyMakeGoldenExportProject(CYCumulData& model) {
    // Positions in each segment's start system, as the transfer document gives them.
    const bool made = cyMakeBothMatchProject(model, {"North", "South"}, [](AIXmlDomTag* seg, int k) {
        // End 0 puts the hints at x = 0 and end 1 at x = 3.0, the segment's length.
        for (int end = 0; end < 2; ++end) {
            CYTransferFixture::addTopoHint(seg, end, "Out0", AiPoint3D(3.0 * end, -2.5, 0.0));
            CYTransferFixture::addTopoHint(seg, end, "Out1", AiPoint3D(3.0 * end, 2.5, 0.0));
            CYTransferFixture::addTopoHint(seg, end, "Cent", AiPoint3D(3.0 * end, 0.0, 0.5));
        }
        CYTransferFixture::setPrecamber(seg, 0, 0, AiPoint3D(0.0, 0.0, 0.001 * k));
        // The second end takes k + 1, the next segment's first value, so neighbours agree at their
        // joint: S1 has 0.001 and 0.002, S2 begins with 0.002.
        CYTransferFixture::setPrecamber(seg, 0, 1, AiPoint3D(0.0, 0.0, 0.001 * (k + 1)));
        CYTransferFixture::setPreCamRot(seg, 0, 0.1, -0.2, 0.01 * k);
        CYTransferFixture::setPreCamRot(seg, 1, 0.1, -0.2, 0.01 * (k + 1));
        if (k == 1 || k == 8)
            CYTransferFixture::addGlobalPoint(seg, "GP", AiPoint3D(1.0, 0.5, 2.0));
        // With seven segments to a bridge, 2 is North's position 2 and 12 is South's position 5.
        if (k == 2 || k == 12) {
            CYTransferFixture::addGlobalLine(seg, "GlobalLinesList", "GL", AiPoint3D(0.5, 0.0, 0.5),
                                             AiPoint3D(2.5, 0.0, 0.5));
            CYTransferFixture::addGlobalLine(seg, "TargetLinesList", "TL", AiPoint3D(0.5, 0.2, 0.5),
                                             AiPoint3D(2.5, 0.2, 0.5));
        }
    });
    if (!made)
        return false;
    model.m_projName = "Golden";
    BridgeInfo& south = model.m_bridges.last()->item;
    // The states are changed last, on segments already cast like the others: S12 and S13, the end
    // of the last bridge listed.
    south.finSegmentAt(5)->m_state = FinSegState_SettingOut;
    south.finSegmentAt(6)->m_state = FinSegState_CastingCurve;
    return true;
}

// Gives each segment that is at least as cast four ideal points and the same points moved by one
// small rigid motion, so a fit has a known answer. Set the states before calling this.
void cyAddMouldFitPoints(CYCumulData& model, const char* mouldName) {
    if (!cyFindMouldRef(AIString(mouldName), model.m_castYard).hasMould())
        model.m_castYard.m_moulds.appendNew()->m_name = mouldName;
    CPLocSystem3D motion;
    motion.origin = AiPoint3D(0.002, -0.001, 0.0015);
    motion.dirY = cpVecRotateAboutAxis(AiPoint3D(0, 1, 0), AiPoint3D(0.0, 0.0, 1.0), 0.0005);
    motion.dirZ = AiPoint3D(0, 0, 1);
    for (FinSegment* seg : model.m_castYard.m_segments) {
        if (seg->m_state < FinSegState_AsCast)
            continue;
        seg->m_mouldName = mouldName;
        seg->m_mouldPostCastEye = seg->m_sysCastCC;
        seg->m_slMouldCpList.clear();
        // The last corner is at 0.5 instead of 1.0, so the four points do not lie in one plane.
        const AiPoint3D corners[4] = {AiPoint3D(0.0, -1.0, 1.0), AiPoint3D(0.0, 1.0, 1.0), AiPoint3D(3.0, -1.0, 1.0),
                                      AiPoint3D(3.0, 1.0, 0.5)};
        seg->m_cpPosJointBHAll.clear();
        for (int i = 0; i < 4; ++i) {
            CpPosJointBH* cp = seg->m_slMouldCpList.appendNew();
            cp->m_name.appendFormat("MP%d", i);
            cp->m_posIdeal = cpLocalToGlobal(corners[i], seg->m_sysCastCC);
            cp->m_posReal = cpLocalToGlobal(cp->m_posIdeal, motion);
            // The far end: a secondary bulkhead's points for a base segment, the pre-segment's for a built one.
            CpPosJointBH* bh = seg->m_cpPosJointBHAll.appendCopy(*cp);
            // The copy brings the name "MP0" along; without the clear, appendFormat would make it
            // "MP0BH0".
            bh->m_name.clear();
            bh->m_name.appendFormat("BH%d", i);
        }
        // This list is topped up and not cleared: with two points present, only PP2 and PP3 are
        // added. Their positions stay in local coordinates, unlike the mould points, which go
        // through m_sysCastCC first.
        if (!cyIsBaseType(seg->m_type))
            for (int i = seg->m_cpPosPreSegAll.count(); i < 4; ++i) {
                CpPosPreSeg* cp = seg->m_cpPosPreSegAll.appendNew();
                cp->m_name.appendFormat("PP%d", i);
                cp->m_segIndex = seg->m_finSegPre ? seg->m_finSegPre->m_segIndex : 0;
                cp->m_pos = corners[i];
                cp->m_posReal = cpLocalToGlobal(corners[i], motion);
            }
    }
}
