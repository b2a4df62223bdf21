/*
 * Turns the project's Line3D and Area3D items into scaled point records and draws them with
 * OpenGL. rebuildFromProject drops the old records, asks the provider for each item's data and
 * keeps a record where the data pass the checks. Drawing and box fitting work from these records
 * and read colour, kind and flash state from the item each one points to. The records do not own
 * their items, so they must be cleared before an item goes away. The normal pass draws surfaces,
 * then lines and meshes; the flash pass repeats only the latter.
 */
#include "shared/ai_projectglview3d.h"

#include "ai_glbaseproject.h"
#include "ai_glhelpers.h"
#include "ai_glseldata.h"
#include "model/castyardlog.h"
#include "shared/ai_projectglview2d.h"

#include <GL/gl.h>

namespace {

const char kUnit[] = "prog/lumVar/source/shared/ai_projectglview3d";

// Private values of the 3D kinds.
constexpr int kLineType = 0;  // Line3D int: 0 line, 1 dots, 2 line and dots
// Both factors are multiplied in when a record is built, so a later change of one shows only after
// a rebuild.
constexpr int kExergateY = 0; // Line3D, Area3D double
constexpr int kExergateZ = 1; // Line3D, Area3D double
constexpr int kDisplType = 0; // Area3D int: 0 mesh, 1 mesh and surface, 2 surface, 3 dots
constexpr int kLineNameX = 0; // Line3D texts NameX, NameY, NameZ
constexpr int kAreaName = 0;  // Area3D texts AreaName, NameX, NameY, NameZ
constexpr int kAreaNameX = 1;
// Above this sum of red, green and blue a surface's mesh is drawn dark, else light.
constexpr float kLightColourSum = 1.5f;

bool showsSurface(const AiSelDataItem* item) {
    const int displ = item->privInt[kDisplType];
    return displ == 1 || displ == 2;
}

// A series counts when it holds at least two values and as many as it claims.
bool seriesUsable(const AiGlSeriesData& series) {
    // A count of 5 over 4 stored values fails, as the build loop would read past the end; a count
    // of 3 over 4 values passes and the last value is ignored.
    return !series.values.empty() && series.count >= 2 && series.count <= static_cast<int>(series.values.size());
}

} // namespace

AiProjGlView3D::AiProjGlView3D(wxWindow* parent, const wxSize& size, AiSelDataAll* data, AiViewMaster* master,
                               wxStatusBar* statusBar, Perspect3D* view)
    : AiGl3D(parent, size, data, master, statusBar, view) {}

AiProjGlView3D::~AiProjGlView3D() {
    clearData();
}

void AiProjGlView3D::clearData() {
    m_lines.clear();
    m_areas.clear();
}

// An item that fails just stays unused and without a record; the others are still built, and the
// result is true all the same.
bool AiProjGlView3D::rebuildFromProject() {
    clearData();
    m_data->setUsedFlags(false);
    AiGlBaseProject* project = m_data->project;
    for (int i = 0; i < m_data->count(); ++i) {
        AiSelDataItem* item = m_data->item(i);
        if (item->type == AiProjItem_Line3D)
            buildBySelData_Line3D(project, item);
        else if (item->type == AiProjItem_Area3D)
            buildBySelData_Area3D(project, item);
    }
    // Runs after the loop, when the used flags have their final values; drawLinesAndGrids loads
    // these names for picking.
    m_data->assignPickNames();
    return true;
}

// Appends a record, so a second call for the same item without clearData would draw it twice. The
// three series are checked before any point is made, because each point needs an x, a y and a z.
bool AiProjGlView3D::buildBySelData_Line3D(AiGlBaseProject* project, AiSelDataItem* item) {
    AIString names[3];
    AiGlSeriesData series[3];
    for (int k = 0; k < 3; ++k) {
        // displayName answers in one buffer: each name is copied before the next call.
        names[k] = project ? *project->displayName(item->privText[kLineNameX + k]) : item->privText[kLineNameX + k];
        if (project)
            project->getProjSeriesData(&series[k], names[k], 1, 0);
    }
    for (int k = 0; k < 3; ++k)
        if (!seriesUsable(series[k])) {
            cyLogAt(kUnit, __LINE__, "AiProjGlView3D::buildBySelData_Line3D",
                    "Warning: AiProjGlView3D::buildBySelData_Line3D with itemName %s: invalid data '%s'",
                    item->name().text(), names[k].text());
            return false;
        }
    // Counts of 10, 10 and 9 refuse the whole item; it is not cut down to 9 points.
    if (series[0].count != series[1].count || series[0].count != series[2].count) {
        cyLogAt(kUnit, __LINE__, "AiProjGlView3D::buildBySelData_Line3D",
                "Warning: AiProjGlView3D::buildBySelData_Line3D with itemName %s: count x,y,z unequal (%d,%d,%d)",
                item->name().text(), series[0].count, series[1].count, series[2].count);
        return false;
    }
    auto curve = std::make_unique<AiProjLine3DCurve>();
    curve->item = item;
    curve->points.reserve(static_cast<size_t>(series[0].count));
    // x stays as delivered; with a Y factor of 10 a value of 0.02 becomes 0.2.
    const double fy = item->privDouble[kExergateY], fz = item->privDouble[kExergateZ];
    for (int i = 0; i < series[0].count; ++i)
        curve->points.emplace_back(series[0].values[i], fy * series[1].values[i], fz * series[2].values[i]);
    item->used = true;
    m_lines.push_back(std::move(curve));
    return true;
}

// The area name goes to the provider as stored, while the X, Y and Z names are first turned into
// display names. Without a project the item fails before any data is requested.
bool AiProjGlView3D::buildBySelData_Area3D(AiGlBaseProject* project, AiSelDataItem* item) {
    const AIString areaName = item->privText[kAreaName];
    AIString names[3];
    for (int k = 0; k < 3; ++k)
        names[k] = project ? *project->displayName(item->privText[kAreaNameX + k]) : item->privText[kAreaNameX + k];
    AiPoint3DGrid delivered;
    if (!project || !project->getProjAreaData(&delivered, areaName, names[0], names[1], names[2])) {
        cyLogAt(kUnit, __LINE__, "AiProjGlView3D::buildBySelData_Area3D",
                "Warning: AiProjGlView3D::buildBySelData_Area3D with itemName %s: invalid data area name'%s'",
                item->name().text(), areaName.text());
        return false;
    }
    auto area = std::make_unique<AiProjAreaGrid>();
    area->item = item;
    area->grid.resize(delivered.nx(), delivered.ny());
    const double fy = item->privDouble[kExergateY], fz = item->privDouble[kExergateZ];
    // nx and ny are the last indices, not point counts: nx 3 and ny 2 visit 4 by 3 points. A grid
    // without rows skips the copying, yet the item still gets its record and counts as used.
    if (delivered.hasRows() && area->grid.hasRows())
        for (int i = 0; i <= delivered.nx(); ++i)
            for (int j = 0; j <= delivered.ny(); ++j) {
                const AiPoint3D& p = delivered.at(i, j);
                area->grid.at(i, j).set(p.x, fy * p.y, fz * p.z);
            }
    item->used = true;
    m_areas.push_back(std::move(area));
    return true;
}

void AiProjGlView3D::drawItems() {
    // Surfaces first, lit and pushed back, so that lines and meshes stay visible on them. Flashed items show no
    // surface: the flash pass draws their mesh alone.
    glEnable(GL_LIGHTING);
    glEnable(GL_POLYGON_OFFSET_FILL);
    for (const auto& area : m_areas) {
        const AiSelDataItem* item = area->item;
        if (item->isDrawnInPass(false) && item->flashState == 0 && showsSurface(item)) {
            glColor3fv(item->colour);
            drawGridQuads(area->grid);
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_LIGHTING);
    drawLinesAndGrids(false);
}

void AiProjGlView3D::drawFlashedItems() {
    drawLinesAndGrids(true);
}

// The flash pass sets neither pick name nor colour here, so it draws in the colour that is current
// when it starts.
void AiProjGlView3D::drawLinesAndGrids(bool flashPass) {
    for (const auto& curve : m_lines) {
        const AiSelDataItem* item = curve->item;
        if (!item->isDrawnInPass(flashPass))
            continue;
        if (!flashPass) {
            glLoadName(item->pickName);
            glColor3fv(item->colour);
        }
        const int lineType = item->privInt[kLineType];
        const int count = static_cast<int>(curve->points.size());
        if (lineType == 0 || lineType == 2) {
            aiGlLineWidth(1);
            drawPolyline(curve->points.data(), count);
        }
        if (lineType == 1 || lineType == 2) {
            aiGlPointSize(4);
            drawPoints(curve->points.data(), count);
        }
    }
    for (const auto& area : m_areas) {
        const AiSelDataItem* item = area->item;
        if (!item->isDrawnInPass(flashPass))
            continue;
        if (!flashPass) {
            glLoadName(item->pickName);
            if (showsSurface(item)) {
                // Yellow (1, 1, 0) sums to 2 and gets the dark mesh; red (1, 0, 0) sums to 1 and
                // gets the light one, as does a sum of exactly 1.5.
                const float grey = item->colour[0] + item->colour[1] + item->colour[2] > kLightColourSum ? 0.2f : 0.8f;
                glColor3f(grey, grey, grey);
            } else {
                glColor3fv(item->colour);
            }
        }
        const int displ = item->privInt[kDisplType];
        if (displ == 0 || displ == 1) {
            aiGlLineWidth(1);
            drawGridLines(area->grid);
        } else if (displ == 3) {
            aiGlPointSize(4);
            drawGridPoints(area->grid);
            aiGlPointSize(1);
        }
    }
}

// Grows the caller's box by points that are already scaled, so the exaggeration counts in the fit.
// Curves not shown are passed over; with none shown the box stays as it came.
void AiProjGlView3D::getDataBox(double* box) {
    // Areas do not count: a diagram of areas alone gives the fit nothing.
    for (const auto& curve : m_lines)
        if (curve->item->isShown())
            for (const AiPoint3D& p : curve->points)
                p.enlargeBox(box);
}
