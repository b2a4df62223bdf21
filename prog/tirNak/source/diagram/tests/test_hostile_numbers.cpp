// The sample project with the numbers of one element at a time set to values no user types (the largest doubles,
// NaN, infinity, a subnormal, just beyond an int, 1e15), opened as the frame opens a file and shown as its diagrams
// show it: both diagrams' content, the stored view or the fit, one wheel step. Each either opens and draws, or is
// refused with a message that names the element and the attribute.
#include "ai_container.h"
#include "diagram/ai_gl2ddata.h"
#include "diagram/ai_gl2dmath.h"
#include "diagram/ai_gl3ddata.h"
#include "diagram/ai_gl3dmath.h"
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"
#include "model/proj_baseitem.h"
#include "model/tests/tn_logcapture.h"
#include "model/tirnak_project.h"
#include "vt_hostile_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const kContainerTag = "Plomtri_Vexaduk";
// The canvas the scene is fitted into, device pixels.
const int kWidth = 400;
const int kHeight = 300;

std::string testdata(const char* name) {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/" + name;
}

bool finiteView(const Perspect2D& v) {
    return std::isfinite(v.m_cenX) && std::isfinite(v.m_cenY) && std::isfinite(v.m_transLength);
}

// A diagram whose frame never stored a size opens fitted.
bool firstShown(const ProjBaseItem* item) {
    return item->m_apperance.m_sizeX < 0 && item->m_apperance.m_sizeY < 0;
}

// The 2D diagram as its frame shows it: the content, the stored view or the fit, one wheel step, the raster. True when
// the content has extents.
bool show2D(TirNakProject& project, ProjBaseItem* item) {
    AiSelDataAll working = *item->m_selData;
    working.m_dimension = 1;
    working.m_project = &project;
    AiGl2DData content;
    content.buildBySelData(&working);
    double box[4] = {1e10, -1e10, 1e10, -1e10};
    content.getExtents(box);
    Perspect2D view = *item->m_perspect2D;
    const bool fit = aiSettleStoredView(view) || firstShown(item);
    if (fit)
        aiFitView(view, box, kWidth, kHeight, double(kHeight) / kWidth);
    view.updateScale();
    aiComputeViewRaster(view, kWidth, kHeight);
    aiWheelZoomView(view, kWidth, kHeight, kWidth / 3, kHeight / 3, -1);
    aiComputeViewRaster(view, kWidth, kHeight);
    aiSymbolRadius(view, kWidth, 1.0);
    if (aiGl2DViewIsSound(*item->m_perspect2D) || fit) {
        EXPECT_TRUE(finiteView(view)) << view.m_cenX << " " << view.m_cenY << " " << view.m_transLength;
    }
    return box[0] <= box[1];
}

// The 3D diagram: the content, the drawn view or the fit, one wheel step, the points mapped. True when the content
// has extents.
bool show3D(TirNakProject& project, ProjBaseItem* item) {
    AiSelDataAll working = *item->m_selData;
    working.m_dimension = 2;
    working.m_project = &project;
    AiGl3DData content;
    content.buildBySelData(&working);
    double box[6] = {1e10, -1e10, 1e10, -1e10, 1e10, -1e10};
    content.getExtents(box);
    AiViewParam3D view = *item->m_viewParam3D;
    if (aiSettleStoredView(view) || firstShown(item))
        aiGl3DFitView(view, box);
    AiViewParam3D drawn = aiGl3DDrawnView(view);
    aiGl3DWheel(drawn, kWidth, kHeight, kWidth / 3, kHeight / 3, -1);
    drawn = aiGl3DDrawnView(drawn);
    EXPECT_TRUE(aiGl3DViewIsSound(drawn));
    double mapped[3];
    aiGl3DMapPoint(drawn, box[0], box[2], box[4], mapped);
    return box[0] <= box[1];
}

// What the frame does with a file's lines: read, recalculate, and each diagram shown. The number of diagrams that
// show content.
int openAndShow(AIStringList& lines, const vtTest::NumberSite& site) {
    TirNakProject project;
    TNLogCapture log;
    AIString message;
    if (!tnOpenProjectTakingLines(project, &lines, message)) {
        const std::string text = message.text();
        if (!site.attribute.empty()) {
            EXPECT_NE(text.find("'" + site.attribute + "'"), std::string::npos) << text;
        }
        EXPECT_NE(text.find("'" + site.element + "'"), std::string::npos) << text;
        return 0;
    }
    int shown = 0;
    project.setRecalcAll(true);
    project.preCalcProject(true);
    for (TNProjItemNode* node = project.m_itemLists[ProjBaseItem_ViewGl2D].m_head; node; node = node->m_next)
        shown += show2D(project, node->m_item) ? 1 : 0;
    for (TNProjItemNode* node = project.m_itemLists[ProjBaseItem_ViewGl3D].m_head; node; node = node->m_next)
        shown += show3D(project, node->m_item) ? 1 : 0;
    return shown;
}

AIStringList linesOf(const std::string& text) {
    AIStringList lines;
    size_t from = 0;
    for (size_t to; (to = text.find('\n', from)) != std::string::npos; from = to + 1)
        lines.append(text.substr(from, to - from).c_str(), -1);
    return lines;
}

} // namespace

TEST(TirNakHostileNumbers, EveryElementOfTheSampleOpensOrIsRefusedByName) {
    AIStringList file;
    ASSERT_TRUE(
        aiOpenContFromFile(&file, testdata("tirnak/sample.tnb").c_str(), kContainerTag, kContainerTag).isEmpty());
    std::string text;
    for (const AIStringListItem* line = file.first(); line; line = line->next)
        text += std::string(line->text.text()) + "\n";
    const std::vector<vtTest::NumberSite> sites = vtTest::numberSites(text);
    ASSERT_GT(sites.size(), 100u);
    // As stored, both diagrams show the bridge.
    AIStringList sample = linesOf(text);
    ASSERT_EQ(openAndShow(sample, vtTest::NumberSite()), 2);
    for (const vtTest::NumberSite& site : sites) {
        for (const char* value : vtTest::kHostileNumbers) {
            SCOPED_TRACE(vtTest::siteName(site, value));
            AIStringList lines = linesOf(vtTest::withValue(text, site, value));
            openAndShow(lines, site);
        }
    }
}
