// The construction-sequence table as typed or pasted: a layout, a start stage and cell texts go through the table
// into a raw sequence, merged with the stored stages and validated on a small component. No crash, no hang; a
// refused sequence leaves the component's raw table as it was.
#include "diadata_test_support.h"
#include "fuzz_xml_util.h"
#include "model/hr_constrtable.h"
#include "model/hr_data.h"
#include "model/hr_sequence.h"
#include "model/hr_settings.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

using fuzzxml::check;

const int kMaxSegments = 6;

// Segments 4 m long along x, each with AsCast and SetOut.
std::unique_ptr<AComponent> makeComponent(int segments) {
    auto c = std::make_unique<AComponent>();
    c->setSegmentCount(segments);
    for (int i = 0; i < segments; ++i) {
        HRSegment* s = c->segment(i);
        s->Name.appendFormat("S%d", i + 1);
        s->StationSt = 4.0 * i;
        s->StationEn = 4.0 * i + 4;
        HRSegState* cast = s->createSegState("AsCast");
        cast->SysStart = CPLocSystem3D();
        cast->SysStart.origin.set(4.0 * i, 0, 0);
        cast->SysEnd = CPLocSystem3D();
        cast->SysEnd.origin.set(4.0 * i + 4, 0, 0);
        cast->Points.push_back({"P", AiPoint3D(4.0 * i + 2, 1, 0), 4.0 * i + 2, 0});
    }
    c->addStateCopy("AsCast", "SetOut", CPLocSystem3D(), nullptr);
    return c;
}

// Rows at LF, cells at TAB, at most 64 x 64 cells.
HRStageCellTable parseCells(const std::string& text) {
    const int kMax = 64;
    std::vector<std::vector<std::string>> rows(1);
    for (char ch : text) {
        if (ch == '\n') {
            if (static_cast<int>(rows.size()) == kMax)
                break;
            rows.emplace_back();
        } else if (ch == '\t') {
            if (rows.back().empty())
                rows.back().emplace_back();
            if (static_cast<int>(rows.back().size()) < kMax)
                rows.back().emplace_back();
        } else {
            if (rows.back().empty())
                rows.back().emplace_back();
            rows.back().back() += ch;
        }
    }
    size_t cols = 0;
    for (const auto& r : rows)
        cols = std::max(cols, r.size());
    HRStageCellTable cells(static_cast<int>(rows.size()), static_cast<int>(cols));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            cells.setCell(static_cast<int>(r), static_cast<int>(c), AIString(rows[r][c].c_str()));
    return cells;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    const int bits = data[0];
    const int start = static_cast<int>(data[1] % 5) - 1;
    const int segments = 1 + data[2] % kMaxSegments;
    const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);

    // The validation reads nothing of the project; one model serves every run.
    static HrvData project;
    HRSettings settings;
    settings.TypeOfUnits = bits >> 7;
    std::unique_ptr<AComponent> compo = makeComponent(segments);

    // A stored sequence: every segment in one stage.
    HRConstrSeqRaw stored;
    stored.resize(1, segments + 1);
    stored.Stages[0].Day = "1";
    stored.Stages[0].I0 = "1";
    stored.Stages[0].I1.appendFormat("%d", segments);
    AIString error;
    check(validateConstructionSequence(&project, compo.get(), stored, error, 0, false, -1));

    HRConstrStageTable table;
    table.Layout.InputX = bits & 1;
    table.Layout.InputY = (bits >> 1) & 1;
    table.Layout.InputZ = (bits >> 2) & 1;
    table.Layout.InputA = (bits >> 3) & 1;
    table.Layout.Pack = (bits >> 4) & 1;
    table.Layout.Swap = (bits >> 5) & 1;
    table.resize(0, segments + 1);
    table.readFromCells(parseCells(text));

    // What the grid shows of the table reads back to the same table.
    HRStageCellTable shown(table.gridRows(), table.gridCols());
    table.writeToCells(shown);
    HRConstrStageTable again;
    again.Layout = table.Layout;
    again.resize(0, segments + 1);
    again.readFromCells(shown);
    check(again.stageCount() == table.stageCount());

    HRConstrSeqRaw sequence = table.toSequence(settings);
    if (start >= 0)
        sequence = HRConstrSeqRaw::mergeBuiltStages(compo->ConstrSeqRaw, start, sequence);
    const int stepsBefore = compo->ConstrSeqRaw.CountSteps;
    AIString message;
    const int axisMode = (bits >> 6) & 1 ? HRAxisMode_Joint3D : HRAxisMode_Global;
    if (!validateConstructionSequence(&project, compo.get(), sequence, message, axisMode, false, start))
        check(compo->ConstrSeqRaw.CountSteps == stepsBefore);
    // The log of the run goes with it, or every run would look like a leak to the leak check.
    diaTest::logLines().clear();
    return 0;
}
