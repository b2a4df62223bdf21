/*
 * Builds setting-out projects in three stages: a transfer document is composed, build() reads it
 * and applies the casting sequences, and castBase() sets out and casts base segments so that their
 * successors can be set out against them. The fixture's constructor does this for a bridge with
 * five sequences, cyMakeSetOutChainProject() for one chain of a chosen length. Both need the
 * labels passed to build() to match the bridge, group and sequence names in the document.
 */
#include "align/tests/cy_setout_fixture.h"

#include "model/cy_castyard.h"
#include "model/tests/cy_segchain_fixture.h"
#include "model/tests/cy_transfer_fixture.h"

#include <string>

namespace {

constexpr double kSegLength = 3.0;

// The hints sit at the joints in the segment's own coordinates (x along the segment).
void addJointPoints(AIXmlDomTag* segment, double length) {
    // End 0 lies at x = 0 and end 1 at x = length, so both joints carry the same three names.
    for (int end = 0; end < 2; ++end) {
        const double x = end == 0 ? 0.0 : length;
        CYTransferFixture::addTopoHint(segment, end, "Out0", AiPoint3D(x, -1.0, 0.0));
        CYTransferFixture::addTopoHint(segment, end, "Out1", AiPoint3D(x, 1.0, 0.0));
        CYTransferFixture::addTopoHint(segment, end, "Cent", AiPoint3D(x, 0.0, 0.5));
    }
}

AIXmlDomTag* addSegment(CYTransferFixture& doc, int i) {
    AIXmlDomTag* seg = doc.addSegment(("S" + std::to_string(i)).c_str(), i * kSegLength, kSegLength);
    addJointPoints(seg, kSegLength);
    return seg;
}

// 1 cm across and 0.2 degrees about z, relative to where the segment was set out.
CPLocSystem3D knownCastingError() {
    // 0.2 degrees is about 0.0035 radians, which moves the far end of a 3 m segment sideways by
    // roughly 1 cm more.
    const double turn = 0.2 * 0.017453292519943295;
    CPLocSystem3D m;
    m.origin = AiPoint3D(0.0, 0.01, 0.0);
    m.dirY = cpVecRotateAboutAxis(AiPoint3D(0, 1, 0), AiPoint3D(0, 0, 1), turn);
    m.dirZ = AiPoint3D(0, 0, 1);
    return m;
}

// Set out and cast as the frame's steps leave a base: its successors are set out against it.
void castBase(CYCumulData& model, FinSegment* base, bool up) {
    // The order matters: the mould setting gives the set-out position, the cast position is that
    // position plus the error, and the successors are updated from the cast result.
    CYSegMouldSetting setting;
    setting.m_bulkheadChoice = up ? 1 : 0;
    cySetSegmentMould(setting, base);
    cyTestCastAsSetOut(*base, knownCastingError());
    model.updateSuccessorsOf(base, -1);
}

void build(CYCumulData& model, CYTransferFixture& doc, std::initializer_list<const char*> labels) {
    // The segments must be in the model before sequences that refer to them are applied. The
    // second, empty list means that no pool sequences are chosen.
    model.getSegFromTransferFile(doc.root());
    AIStringList tags;
    for (const char* label : labels)
        tags.append(label, -1);
    AIString error;
    model.applyCastingSequences(tags, AIStringList(), error);
    model.m_currentBridge = &model.m_bridges.first()->item;
}

} // namespace

// The prefix is fixed, so it fits only documents whose bridge is "B" and whose group is "G".
AIString cySetOutSeqLabel(const char* sequence) {
    AIString label("B: G: ");
    label.append(sequence);
    return label;
}

CYSetOutFixture::CYSetOutFixture() {
    CYTransferFixture doc;
    doc.addBridge("B");
    doc.addGroup("G");
    doc.addSequence("Up", {0, 1, 2});
    // The list is in casting order: position 6 is the base, and 5 and 4 follow it downwards.
    doc.addSequence("Down", {6, 5, 4});
    doc.addSequence("Both", {3}, true);
    doc.addSequence("Gap", {8, 10});
    doc.addSequence("LL", {11});
    for (int i = 0; i < 12; ++i)
        addSegment(doc, i);
    build(model, doc, {"B: G: Up", "B: G: Down", "B: G: Both", "B: G: Gap", "B: G: LL"});
    // Has to be set before segment() is used, which goes through this pointer.
    bridge = model.m_currentBridge;
    model.m_castSeqName = cySetOutSeqLabel("Up");

    CYMould* longLine = model.m_castYard.m_moulds.appendNew();
    longLine->m_name = "LL1";
    longLine->m_longLineCast = CYLongLineKind_LongLine;
    CYMould* shortLine = model.m_castYard.m_moulds.appendNew();
    shortLine->m_name = "SL1";
    FinSegment* ll = segment(11);
    ll->m_longLinePrep = 1;
    ll->m_mouldName = "LL1";
    // Position 9 is missing between 8 and 10 in the sequence "Gap", and this marks the jump on the
    // later segment.
    segment(10)->m_neighbourGap = 1;

    castBase(model, segment(0), true);
    castBase(model, segment(6), false);
    castBase(model, segment(8), true);
}

void cyMakeSetOutChainProject(CYCumulData& model, int segments) {
    CYTransferFixture doc;
    doc.addBridge("B");
    doc.addGroup("G");
    AIXmlDomTag* seq = doc.addSequence("Up", {});
    for (int i = 0; i < segments; ++i) {
        seq->addChildTag("Segment", nullptr)->addAttribute("Index", i);
        addSegment(doc, i);
    }
    build(model, doc, {"B: G: Up"});
    model.m_castSeqName = cySetOutSeqLabel("Up");
    BridgeInfo& bridge = *model.m_currentBridge;
    // Position 0 is cast unconditionally, so at least one segment is needed.
    castBase(model, bridge.finSegmentAt(0), true);
    // Must run upwards: updating the successors of one segment sets out the next, which is then
    // cast in the following round. The default system adds no error, so only that of the base is
    // carried along the chain.
    for (int i = 1; i < segments; ++i) {
        FinSegment* seg = bridge.finSegmentAt(i);
        cyTestCastAsSetOut(*seg, CPLocSystem3D());
        model.updateSuccessorsOf(seg, -1);
    }
}
