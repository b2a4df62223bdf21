// The selection list of a diagram item (any names, '|' splits and kinds) read from the first element, built
// into 2D and 3D content over a small resolved project, its extents taken and written as DXF in memory; then
// entries are deleted and the content must read none of them: no crash, leak or hang, and every DXF line pair
// intact.
#include "axis/biaxis.h"
#include "diagram/ai_gl2ddata.h"
#include "diagram/ai_gl3ddata.h"
#include "fuzz_tn_util.h"
#include "model/ai_seldata.h"
#include "model/baseitem_datatable.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"

#include <cstdint>
#include <string>

namespace {

using fuzztn::check;
using fuzztn::firstElement;

void setFormulas(BIAxis& axis) {
    const char* ips[3][4] = {{"0", "0", "0", "K0"}, {"100", "0", "50", "K1"}, {"150", "50", "0", ""}};
    axis.m_planView.m_knees.setCountNodes(3);
    for (int i = 0; i < 3; ++i) {
        BIAxisPlanNode& n = axis.m_planView.m_knees.m_nodes[i];
        n.m_fx.m_text = ips[i][0];
        n.m_fy.m_text = ips[i][1];
        n.m_r.m_text = ips[i][2];
        n.m_a1.m_text = "0";
        n.m_a2.m_text = "0";
        n.m_name = ips[i][3];
    }
    axis.m_shearPlan.setCountNodes(2);
    axis.m_shearPlan.m_nodes[0].m_station.m_text = "0";
    axis.m_shearPlan.m_nodes[0].m_height.m_text = "5";
    axis.m_shearPlan.m_nodes[1].m_station.m_text = "200";
    axis.m_shearPlan.m_nodes[1].m_height.m_text = "7";
    axis.m_stationData.m_stationPositions.resize(1);
    axis.m_stationData.m_stationPositions.m_params[0].m_name = "S10";
    axis.m_stationData.m_stationPositions.m_params[0].m_formula.m_text = "10";
    TNCSSideAxis* side = axis.m_sideList.insertNewSideAxis(-1);
    side->m_name = "S1";
    side->m_sidePlan.setCountNodes(2);
    for (int i = 0; i < 2; ++i) {
        side->m_sidePlan.m_nodes[i].m_station.m_text = i ? "100" : "0";
        side->m_sidePlan.m_nodes[i].m_offset.m_text = "3";
        side->m_sidePlan.m_nodes[i].m_skew.m_text = "0";
        side->m_sidePlan.m_nodes[i].m_p.m_text = "0";
    }
    AxStaParam* param = axis.m_paramList.insertNewParam(-1);
    param->m_name = "P1";
    param->setCountNodes(2);
    param->m_nodes[0].m_station.m_text = "0";
    param->m_nodes[0].m_value.m_text = "1";
    param->m_nodes[1].m_station.m_text = "100";
    param->m_nodes[1].m_value.m_text = "2";
}

// The project the entries name: an axis "Ax" (secondary axis S1, parameter P1), a data table "T" with the
// columns X, Y, Z, and items without data of the other kinds.
TirNakProject* makeProject() {
    TirNakProject* project = new TirNakProject;
    ProjBaseItem* axis = project->appendProjItem(ProjBaseItem_Axis);
    axis->m_name = "Ax";
    setFormulas(*axis->m_biAxis);
    ProjBaseItem* table = project->appendProjItem(ProjBaseItem_DataTable);
    table->m_name = "T";
    BIDataTable& t = *table->m_biDataTable;
    t.resize(3, 3);
    const char* labels[3] = {"X", "Y", "Z"};
    for (int c = 0; c < 3; ++c)
        *t.getColLabel(c) = labels[c];
    for (int r = 0; r < 3; ++r) {
        *t.getRowText(r) = r == 1 ? "" : "row";
        for (int c = 0; c < 3; ++c)
            t.getCell(r, c)->m_text = r == 2 && c == 1 ? "nothing" : "1.5";
    }
    const struct {
        int type;
        const char* name;
    } others[] = {{ProjBaseItem_CrossSec, "CS"},  {ProjBaseItem_Drawings, "Dr"},  {ProjBaseItem_Segments, "Sg"},
                  {ProjBaseItem_SegBlock, "Blk"}, {ProjBaseItem_SegGroup, "Grp"}, {ProjBaseItem_Bridges, "Br"}};
    for (const auto& o : others)
        project->appendProjItem(o.type)->m_name = o.name;
    project->preCalcProject(true);
    return project;
}

// Every DXF line is a code or a value: the text holds pairs of lines only.
void checkDxf(const AiDxfWriter& writer) {
    AIString text;
    writer.joinOutput(text);
    check(text.getLength() > 0 && text.charFromEnd(0) == '\n');
    check(text.countChar('\n') % 2 == 0);
}

template <class Content> void exportContent(const Content& content, size_t size) {
    double box[6] = {1e10, -1e10, 1e10, -1e10, 1e10, -1e10};
    content.getExtents(box);
    AiDxfWriter writer;
    writer.setUsePolyline(size % 2);
    writer.writeHeader("", box[0], box[2], box[1], box[3], "TazuTirNakX");
    content.writeDxfLayers(writer);
    writer.writeTablesEnd();
    content.writeDxfEntities(writer);
    checkDxf(writer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzztn::QuietLog sink;
    aiSetLogSink(&sink);
    static TirNakProject* project = makeProject();

    AIXmlDomTag* document = fuzztn::parseLines(reinterpret_cast<const char*>(data), size);
    if (document) {
        AiSelDataAll list;
        bool read = true;
        try {
            list.openFromXml(firstElement(document));
        } catch (const AIStringException&) {
            read = false;
        }
        if (read) {
            list.m_project = project;
            AiGl2DData content2D;
            AiGl3DData content3D;
            content2D.buildBySelData(&list);
            content3D.buildBySelData(&list);
            exportContent(content2D, size);
            exportContent(content3D, size);
            // Deleting entries makes both contents stale: nothing of them is read any more.
            list.removeUnused();
            if (list.m_count > 0)
                list.removeItem(list.m_items[list.m_count - 1]);
            exportContent(content2D, size);
            exportContent(content3D, size);
        }
    }
    delete document;
    return 0;
}
