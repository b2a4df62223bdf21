// A casting-yard project for the setting-out tests and benchmark, built from an in-memory transfer document:
// bridge "B" with segments S0..S11 of 3 m along x, each with the joint points "Out0", "Out1", "Cent" at both
// joints. Sequences: "Up" S0 S1 S2, "Down" S6 S5 S4, "Both" S3 (both-match between S2 and S4), "Gap" S8 S10 (S10
// past a gap, as a long-line preparation marks it) and "LL" S11 (a long-line base segment in mould "LL1"). The
// bases S0 and S6 are set out and cast with a known error (1 cm across, 0.2 degrees about z), so that S1 and S5
// are set out automatically against them.
#ifndef LUMVAR_ALIGN_TESTS_CY_SETOUT_FIXTURE_H
#define LUMVAR_ALIGN_TESTS_CY_SETOUT_FIXTURE_H

#include "model/cy_bridge.h"
#include "model/cy_cumuldata.h"

struct CYSetOutFixture {
    CYSetOutFixture();

    FinSegment* segment(int position) const { return bridge->finSegmentAt(position); }

    CYCumulData model;
    BridgeInfo* bridge = nullptr;
};

// "B: G: Up" and so on.
AIString cySetOutSeqLabel(const char* sequence);

// A project of one bridge with n segments cast up from S0, S0 cast with the fixture's error and S1 .. S(n-1) each
// cast where it was set out, so that every built segment has an automatic setting out; the current bridge is set.
void cyMakeSetOutChainProject(CYCumulData& model, int segments);

#endif
