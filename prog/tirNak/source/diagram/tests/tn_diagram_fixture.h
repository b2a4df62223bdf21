// Test helpers for diagram content: a project with a resolved axis (knee, elevation, a secondary axis, a
// station-dependent parameter, a named station), a data table, and items without data; selection entries.
#ifndef TIRNAK_DIAGRAM_TESTS_TN_DIAGRAM_FIXTURE_H
#define TIRNAK_DIAGRAM_TESTS_TN_DIAGRAM_FIXTURE_H

#include "axis/tests/tn_axis_fixture.h"
#include "model/ai_seldata.h"
#include "model/baseitem_datatable.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tndiagram {

struct DiagramProject {
    DiagramProject() : ap() {
        BIAxis& axis = ap.axis();
        tnaxis::setIps(axis, {{"0", "0"}, {"100", "0", "0", "50", "0", "K"}, {"150", "50"}});
        tnaxis::setVerts(axis.m_shearPlan, {{"0", "5"}, {"80", "6", "400"}, {"200", "7"}});
        tnitem::fillRows(axis.m_stationData.m_stationPositions, {{"S10", "10"}, {"S50", "50"}});
        tnaxis::addSide(axis, "S1", {{"0", "3"}, {"100", "3"}}, {{"0", "0.5"}, {"100", "0.5"}});
        tnaxis::addParam(axis, "P1", {{"0", "1"}, {"100", "2"}});
        table = tnitem::add(ap.project, ProjBaseItem_DataTable, "T");
        tnitem::fillTable(*table->m_biDataTable, {"X", "Y", "Z"},
                          {{"a", "1", "2", "3"}, {"b", "4", "6", "5"}, {"c", "7", "1", "0"}, {"", "8", "8", "8"}});
        tnitem::add(ap.project, ProjBaseItem_CrossSec, "CS");
        tnitem::add(ap.project, ProjBaseItem_Drawings, "Dr");
        TNLogCapture quiet;
        ap.calc();
    }
    TirNakProject& project() { return ap.project; }

    tnaxis::AxisProject ap;
    ProjBaseItem* table;
};

// An entry of the kind at the end of the list, its item name and private strings set.
inline AiSelDataItem* addEntry(AiSelDataAll& list, int kind, const char* name, const char* item,
                               const std::vector<const char*>& strings = {}) {
    AiSelDataItem* entry = list.appendNewItem(name, 1, kind);
    entry->m_privString[0] = item;
    for (size_t i = 0; i < strings.size(); ++i)
        entry->m_privString[i + 1] = strings[i];
    return entry;
}

} // namespace tndiagram

#endif
