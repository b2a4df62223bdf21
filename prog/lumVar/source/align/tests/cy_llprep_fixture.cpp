/*
 * Builds a complete project in memory from a transfer document, and turns such a project into text
 * or into a second model through the save and open routines. The constructor composes the
 * document, reads it into the model, applies the casting sequences and only then sets states and
 * adds the mould, because each step works on what the one before left. The bridge and mould
 * pointers lead into the model, so they last only as long as the fixture.
 */
#include "align/tests/cy_llprep_fixture.h"

#include "ai_xmlwrite.h"
#include "model/cy_lvbfile.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_transfer_fixture.h"

namespace {

constexpr double kSegLength = 3.0;

// Positions 4 and 7 are left out on purpose of the pattern: they separate the three pairs, which
// would otherwise merge into one run from 2 to 9.
bool isLongLinePosition(int i) {
    return i == 2 || i == 3 || i == 5 || i == 6 || i == 8 || i == 9;
}

} // namespace

CYLLPrepFixture::CYLLPrepFixture(int extraSegments, int pointsPerSegment, int linesPerSegment) {
    model.m_history = &history;
    CYTransferFixture doc;
    doc.addBridge("B", 1);
    doc.addGroup("G");
    const int count = 12 + extraSegments;
    AIXmlDomTag* seq = doc.addSequence("Up", {});
    // The sequence starts empty and gets one index tag per segment, since the number of segments
    // is known only at run time.
    for (int i = 0; i < count; ++i) {
        seq->addChildTag("Segment", nullptr)->addAttribute("Index", i);
        // No segment is called "S10", and "S7" names two segments, so tests have to address them
        // by position.
        const std::string name = i == 10 ? "S7" : "S" + std::to_string(i);
        AIXmlDomTag* seg = doc.addSegment(name.c_str(), i * kSegLength, kSegLength, isLongLinePosition(i));
        // The end value of one segment equals the start value of the next, so precamber and
        // rotation run on without a jump: segment 3 goes from 0.003 to 0.004 and segment 4 starts
        // at 0.004.
        CYTransferFixture::setPrecamber(seg, 0, 0, AiPoint3D(0.0, 0.0, 0.001 * i));
        CYTransferFixture::setPrecamber(seg, 0, 1, AiPoint3D(0.0, 0.0, 0.001 * (i + 1)));
        CYTransferFixture::setPreCamRot(seg, 0, 0.0, 0.0, 0.01 * i);
        CYTransferFixture::setPreCamRot(seg, 1, 0.0, 0.0, 0.01 * (i + 1));
        for (int p = 0; p < pointsPerSegment; ++p)
            CYTransferFixture::addGlobalPoint(seg, ("GP" + std::to_string(i) + "." + std::to_string(p)).c_str(),
                                              AiPoint3D(0.5 + 0.1 * p, 0.25, 1.125));
        for (int l = 0; l < linesPerSegment; ++l)
            CYTransferFixture::addGlobalLine(seg, "GlobalLinesList",
                                             ("GL" + std::to_string(i) + "." + std::to_string(l)).c_str(),
                                             AiPoint3D(0.25, -0.5 + 0.1 * l, 0.75), AiPoint3D(2.75, -0.5, 0.8));
    }
    doc.addBridge("C");
    doc.addGroup("H");
    doc.addSequence("Down", {1, 0});
    doc.addSegment("C0", 0.0, kSegLength);
    doc.addSegment("C1", kSegLength, kSegLength);
    writeAIXmlDomObjectToString(&model.m_transferXml, doc.root(), nullptr, nullptr, nullptr);
    model.getSegFromTransferFile(doc.root());

    bridge = &model.m_bridges.first()->item;
    // The defined sequences are taken from both bridges, the long-line pool sequences below from
    // the first bridge only.
    AIStringList tags, poolTags;
    for (const BridgeInfo& b : model.m_bridges)
        for (const CastSeqInfo& s : b.m_castSeqs[CastSeqKind_Def])
            tags.append(cyJoinWithColon(b.m_name.text(), s.m_name.text()), -1);
    for (const CastSeqInfo& s : bridge->m_castSeqs[CastSeqKind_TransLL])
        poolTags.append(cyJoinWithColon(bridge->m_name.text(), s.m_name.text()), -1);
    AIString error;
    model.applyCastingSequences(tags, poolTags, error);

    // the first ordinary segments of "B" in every state up to AsCast
    const int states[] = {FinSegState_AsCast,         FinSegState_PreCastSurvey, FinSegState_AlignMould,
                          FinSegState_SettingOutConf, FinSegState_SettingOut,    FinSegState_CastingCurve};
    // Paired by index with the states above, so position 7 gets FinSegState_SettingOutConf. These
    // are the first six positions that are not long-line; extra segments keep their state.
    const int positions[] = {0, 1, 4, 7, 10, 11};
    for (int i = 0; i < 6; ++i)
        if (FinSegment* seg = bridge->finSegmentAt(positions[i]))
            seg->m_state = states[i];

    mould = model.m_castYard.m_moulds.appendNew();
    mould->m_name = "LL1";
    mould->m_longLineCast = CYLongLineKind_LongLine;
    mould->m_len = 30.0;
    mould->m_mouldPoints.append(AIString("M1"), AiPoint3D(0.0, -1.0, 0.5));
    mould->m_mouldPoints.append(AIString("M2"), AiPoint3D(0.0, 1.0, 0.5));
    mould->updateBedOutline();
}

std::string cyTestProjectText(CYCumulData& model) {
    AIStringList lines;
    AIString error;
    cySaveProjectToLines(model, &lines, error);
    std::string text;
    for (const AIStringListItem* line = lines.first(); line; line = line->next) {
        text += line->text.text();
        text += "\n";
    }
    return text;
}

bool cyTestReopen(CYCumulData& from, CYCumulData& to, std::string& message) {
    AIStringList lines;
    AIString error;
    if (!cySaveProjectToLines(from, &lines, error)) {
        message = error.text();
        return false;
    }
    // The open routine gets its own string, and its text is handed on even when the result is
    // true.
    AIString read;
    const int result = cyOpenProjectFromLines(to, &lines, read);
    message = read.text();
    return result == CYFileRead_Ok;
}
