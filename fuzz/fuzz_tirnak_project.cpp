// A project document from outside, one container line per input line: reading never crashes, leaks or hangs;
// a document that reads is recalculated and reported, its axes answer their listings, drawing data and searches,
// and what it writes reads back into the same document.
#include "ai_report.h"
#include "ai_stringlist.h"
#include "axis/axis_drawrecords.h"
#include "axis/biaxis.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <cstdint>

namespace {

class QuietLog : public TNLogSink {
public:
    void logMessage(int, const char*) override {}
};

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

bool sameLines(const AIStringList& a, const AIStringList& b) {
    const AIStringListItem* x = a.first();
    const AIStringListItem* y = b.first();
    for (; x && y; x = x->next, y = y->next)
        if (x->text.getLength() != y->text.getLength() || (x->text.getLength() > 0 && x->text != y->text))
            return false;
    return !x && !y;
}

// Listings, drawing data and a search along each of the first two secondary axes.
void exerciseAxis(BIAxis& axis) {
    AIStringList listing;
    axis.dumpAxisData(&listing);
    axis.dumpStationPositions(&listing);
    AxisSketch3D sketch;
    axis.buildAxisSketch3D(&sketch, 10.0);
    const double start = axis.m_stationData.toStation(0.0);
    axis.getFitSysAndStation(axis.getMainSysAtStation(start + 5.0).m_origin, start, nullptr);
    for (int i = 0; i < axis.m_sideList.m_count && i < 2; ++i) {
        const TNCSSideAxis* side = axis.m_sideList.m_items[i];
        AxisSketch3D side3D;
        AxisSideSketch2D plan, elevation;
        axis.buildSideAxisSketch3D(&side3D, side->m_name, 10.0);
        axis.buildSidePlanSketch2D(&plan, side->m_name, 10.0);
        axis.buildSideElevationSketch2D(&elevation, side->m_name, 10.0);
        const AiSys3D sys = axis.getSideSysAtStation(start + 5.0, side);
        axis.getFitSysAndStation(sys.m_origin + sys.getDirY(), start, side);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietLog quiet;
    aiSetLogSink(&quiet);

    AIStringList input;
    const char* text = reinterpret_cast<const char*>(data);
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i < size && text[i] != '\n')
            continue;
        input.appendNew()->text.append(text + start, static_cast<int>(i - start));
        start = i + 1;
    }

    TirNakProject project;
    AIString message;
    if (!tnOpenProjectFromLines(project, &input, message))
        return 0;

    project.preCalcProject(true);
    project.preCalcProject(false);
    AiReport report;
    project.buildReport(&report);
    for (TNProjItemNode* node = project.m_itemLists[ProjBaseItem_Axis].m_head; node; node = node->m_next)
        if (node->m_item->m_biAxis)
            exerciseAxis(*node->m_item->m_biAxis);

    AIStringList first;
    check(tnSaveProjectToLines(project, &first));
    TirNakProject again;
    check(tnOpenProjectFromLines(again, &first, message));
    // Resolved topology items are also named on their element, so the copy is compared calculated as well.
    again.preCalcProject(true);
    again.preCalcProject(false);
    AIStringList second;
    check(tnSaveProjectToLines(again, &second));
    check(sameLines(first, second));
    return 0;
}
