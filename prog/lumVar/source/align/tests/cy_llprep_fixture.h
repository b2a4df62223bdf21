// The project of the long-line preparation and global-points dialog tests, read from a transfer document as the
// program reads one: bridge "B" (precamber considered) of twelve segments in one sequence with three runs of
// long-line segments (positions 2-3, 5-6, 8-9: three neighbouring pool sequences, all chosen), a second segment
// named "S7" (position 10; both open for global points), global points and lines on every segment; bridge "C" of
// two segments; a long-line mould "LL1". The ordinary segments of "B" are in the states 0 to 5.
#ifndef LUMVAR_ALIGN_TESTS_CY_LLPREP_FIXTURE_H
#define LUMVAR_ALIGN_TESTS_CY_LLPREP_FIXTURE_H

#include "model/cy_cumuldata.h"
#include "model/tests/cy_project_fixture.h"

#include <string>

struct CYLLPrepFixture {
    // pointsPerSegment global points and linesPerSegment global lines per segment of "B" (1 and 1 by default).
    explicit CYLLPrepFixture(int extraSegments = 0, int pointsPerSegment = 1, int linesPerSegment = 1);

    CYCumulData model;
    CYTestHistory history;
    BridgeInfo* bridge = nullptr;
    CYMould* mould = nullptr;
};

// The project file's lines joined with "\n".
std::string cyTestProjectText(CYCumulData& model);
// Saves the model and reads the lines into the empty target (history attached); false with the message on failure.
bool cyTestReopen(CYCumulData& from, CYCumulData& to, std::string& message);

#endif
