/*
 * Builds curve records from the selected items, then draws, measures and exports them. A rebuild
 * empties the records and fills them again in order of dependence: a line gets its points from the
 * program object, a mean is fitted to a stored line, and a band is laid around a stored mean using
 * that mean's line. References are resolved by item name among the records already built, so a
 * failed line also stops the means and bands that rest on it. Records point to items owned
 * elsewhere, and each item's used flag carries the outcome of its build.
 */
#include "shared/ai_projectglview2d.h"

#include "ai_glbaseproject.h"
#include "ai_glhelpers.h"
#include "ai_glseldata.h"
#include "model/castyardlog.h"
#include "shared/ai_projcurves.h"

#include <GL/gl.h>

namespace {

// Source name that goes with the line number into each logged warning.
const char kUnit[] = "prog/lumVar/source/shared/ai_projectglview2d";

// The last record whose item bears the reference's display name, when that item was built; null otherwise.
template <class Record>
const Record* lastUsedByName(const std::vector<std::unique_ptr<Record>>& records, AiGlBaseProject* project,
                             const AIString& refName) {
    // Item names are compared with the display form of the reference; without a project the
    // reference text is taken as it stands.
    const AIString name = project ? *project->displayName(refName) : refName;
    const Record* found = nullptr;
    for (const auto& record : records)
        if (record->item->name() == name)
            found = record.get();
    // The used check comes after the search: if two items share the name and the later one was not
    // built, the result is null, not the earlier one.
    return found && found->item->used ? found : nullptr;
}

void widen(const std::vector<AiPoint2D>& points, double* box) {
    for (const AiPoint2D& p : points)
        aiEnlargeBox2D(p, box);
}

} // namespace

// The base class is constructed before m_markers, so it receives the address of a list that is set
// up only in the body below. The program is held by reference.
AiProjGlView2D::AiProjGlView2D(wxWindow* parent, const wxSize& size, AiSelDataAll* data, AiViewMaster* master,
                               wxStatusBar* statusBar, Perspect2D* view, const AiProjView2DProgram& program)
    : AiGl2D(parent, size, data, master, statusBar, view, &m_markers), m_program(program) {
    aiInitMarkerList(&m_markers);
}

AiProjGlView2D::~AiProjGlView2D() {
    clearData();
    aiFreeNodeChain(&m_markers);
}

// The records own their points but not their items, so the items stay untouched, used flags
// included.
void AiProjGlView2D::clearData() {
    m_lines.clear();
    m_means.clear();
    m_bands.clear();
}

// ---- building ------------------------------------------------------------------------------------------------

bool AiProjGlView2D::rebuildFromProject() {
    clearData();
    // The flags must start at false, because a build that returns early leaves its item's flag
    // alone.
    m_data->setUsedFlags(false);
    AiGlBaseProject* project = m_data->project;
    // Lines first, then means, then bands: a mean finds its line and a band its mean wherever they stand.
    for (int kind : {AiProjItem_Line2D, AiProjItem_Mean2D, AiProjItem_StdDev})
        for (int i = 0; i < m_data->count(); ++i) {
            AiSelDataItem* item = m_data->item(i);
            if (item->type != kind)
                continue;
            if (kind == AiProjItem_Line2D)
                buildBySelData_Line2D(project, item);
            else if (kind == AiProjItem_Mean2D)
                buildBySelData_Mean2D(project, item);
            else
                buildBySelData_StDe2D(project, item);
        }
    // Pick names are assigned before the next drawing, as drawPass loads them for each item.
    updateFromProject();
    m_data->assignPickNames();
    return true;
}

bool AiProjGlView2D::buildBySelData_Line2D(AiGlBaseProject* project, AiSelDataItem* item) {
    auto curve = std::make_unique<AiProjLine2DCurve>();
    // Without a project the provider is not asked and the item is handled like a failed fetch.
    const AiProjLine2DFetch fetched =
        project ? m_program.fetchLine2D(*project, *item, *curve) : AiProjLine2DFetch_Failed;
    if (fetched == AiProjLine2DFetch_Failed) {
        cyLogAt(kUnit, __LINE__, "AiProjGlView2D::buildBySelData_Line2D",
                "Warning: AiProjGlView2D::buildBySelData_Line2D with itemName %s: project->getProjLineData(...)",
                item->name().text());
        return false;
    }
    // A fetch that reports success but brings no points is treated the same, so a stored line has
    // at least one point.
    if (fetched == AiProjLine2DFetch_NoPoints || curve->points.empty()) {
        cyLogAt(kUnit, __LINE__, "AiProjGlView2D::buildBySelData_Line2D",
                "Warning: AiProjGlView2D::buildBySelData_Line2D with itemName %s: lineDataXY.m_count <= 0",
                item->name().text());
        return false;
    }
    curve->item = item;
    // The flag is set only together with a stored record; findLine depends on it.
    item->used = true;
    m_lines.push_back(std::move(curve));
    return true;
}

const AiProjLine2DCurve* AiProjGlView2D::findLine(AiGlBaseProject* project, const AIString& refName) const {
    return lastUsedByName(m_lines, project, refName);
}

const AiProjMeanCurve* AiProjGlView2D::findMean(AiGlBaseProject* project, const AIString& refName) const {
    return lastUsedByName(m_means, project, refName);
}

bool AiProjGlView2D::buildBySelData_Mean2D(AiGlBaseProject* project, AiSelDataItem* item) {
    const AIString& refName = item->privText[aiProjSlot::kRefName];
    const AiProjLine2DCurve* line = findLine(project, refName);
    if (!line) {
        cyLogAt(kUnit, __LINE__, "AiProjGlView2D::buildBySelData_Mean2D",
                "Warning: AiProjGlView2D::buildBySelData_Mean2D with itemName %s: unknown reference line2D %s",
                item->name().text(), refName.text());
        return false;
    }
    auto mean = std::make_unique<AiProjMeanCurve>();
    mean->item = item;
    // A line with a single point, or with too few distinct x for the type, leaves the item not
    // used. The record is stored all the same, but findMean then answers null and bands on this
    // mean are not built.
    item->used = aiProjBuildMean(line->points, item->privInt[aiProjSlot::kMeanType], mean->c, mean->points);
    m_means.push_back(std::move(mean));
    // True means that the record exists; whether the mean holds is told by item->used.
    return true;
}

bool AiProjGlView2D::buildBySelData_StDe2D(AiGlBaseProject* project, AiSelDataItem* item) {
    const AIString& refName = item->privText[aiProjSlot::kRefName];
    const AiProjMeanCurve* mean = findMean(project, refName);
    if (!mean) {
        cyLogAt(kUnit, __LINE__, "AiProjGlView2D::buildBySelData_StDe2D",
                "Warning: AiProjGlView2D::buildBySelData_StDe2D with itemName %s: unknown reference mean2D %s",
                item->name().text(), refName.text());
        return false;
    }
    // The band names only its mean; the line is reached through the reference of the mean's item.
    const AIString& lineName = mean->item->privText[aiProjSlot::kRefName];
    const AiProjLine2DCurve* line = findLine(project, lineName);
    if (!line) {
        cyLogAt(kUnit, __LINE__, "AiProjGlView2D::buildBySelData_StDe2D",
                "Warning: AiProjGlView2D::buildBySelData_StDe2D with itemName %s: unknown reference line2D %s",
                item->name().text(), lineName.text());
        return false;
    }
    auto band = std::make_unique<AiProjBandCurve>();
    band->item = item;
    // The type is the band item's own, so a constant deviation may surround a cubic mean. Type 4,
    // the median, has no band: the edges stay empty and the item is not used.
    item->used = aiProjBuildBand(line->points, mean->c, item->privInt[aiProjSlot::kMeanType],
                                 item->privInt[aiProjSlot::kSigma], band->lower, band->upper);
    m_bands.push_back(std::move(band));
    return true;
}

// ---- drawing -------------------------------------------------------------------------------------------------

void AiProjGlView2D::drawCurveByLineType(const std::vector<AiPoint2D>& points, int lineType) {
    if (lineType == 0 || lineType == 2) {
        aiGlLineWidth(1);
        drawPolyline(points.data(), static_cast<int>(points.size()));
    }
    if (lineType == 1 || lineType == 2) {
        aiGlPointSize(4);
        drawPoints(points.data(), static_cast<int>(points.size()));
    }
}

// Both passes share this walk over the records, so an item has the same geometry in each; only the
// test for the pass and the colour setup differ.
void AiProjGlView2D::drawPass(bool flashPass) {
    // The normal pass names and colours each item; the flash pass draws in the flash colour the canvas set.
    auto prepare = [flashPass](const AiSelDataItem* item) {
        // The item itself decides which pass it belongs to; a rejected one sets no OpenGL state.
        if (!item->isDrawnInPass(flashPass))
            return false;
        if (!flashPass) {
            // Loaded before the item's geometry, so that in selection mode a hit on it reports
            // this name.
            glLoadName(item->pickName);
            glColor3fv(item->colour);
        }
        return true;
    };
    for (const auto& curve : m_lines)
        if (prepare(curve->item))
            m_program.drawLine2D(*this, *curve);
    for (const auto& mean : m_means)
        if (prepare(mean->item)) {
            // Each beginLineType is paired with an endLineType, so that an item's line style does
            // not carry over to the next one.
            mean->item->beginLineType();
            drawPolyline(mean->points.data(), static_cast<int>(mean->points.size()));
            mean->item->endLineType();
        }
    for (const auto& band : m_bands)
        if (prepare(band->item)) {
            band->item->beginLineType();
            drawPolyline(band->lower.data(), static_cast<int>(band->lower.size()));
            drawPolyline(band->upper.data(), static_cast<int>(band->upper.size()));
            band->item->endLineType();
        }
}

void AiProjGlView2D::drawItems() {
    drawPass(false);
}

void AiProjGlView2D::drawFlashedItems() {
    drawPass(true);
}

// Only enlarges the box, so the caller must hand in one with its starting values set. Items not
// shown do not count, and with none shown the box stays as it came.
void AiProjGlView2D::getDataBox(double* box) {
    for (const auto& curve : m_lines)
        if (curve->item->isShown())
            widen(curve->points, box);
    for (const auto& mean : m_means)
        if (mean->item->isShown())
            widen(mean->points, box);
    for (const auto& band : m_bands)
        if (band->item->isShown()) {
            widen(band->lower, box);
            widen(band->upper, box);
        }
}

// ---- table ---------------------------------------------------------------------------------------------------

bool AiProjGlView2D::exportFlashedToTable(AIStringList* list) {
    int exported = 0;
    for (int i = 0; i < m_data->count(); ++i) {
        const AiSelDataItem* item = m_data->item(i);
        // Means and bands are passed over here, flashed or not.
        if (item->type != AiProjItem_Line2D || item->flashState != 1 || item->hiddenByGroup)
            continue;
        // The name goes in before the export is tried, so it heads either the table or the error
        // line.
        list->append(item->name(), -1);
        // Without a project the provider is not called, and the item gets the error line.
        if (m_data->project && m_program.exportLine2DTable(*m_data->project, *item, *list)) {
            ++exported;
        } else {
            AIString error;
            error.appendFormat("Error getProjLineDataTableData with itemName %s", item->name().text());
            list->append(error, -1);
        }
    }
    // Also reached when flashed lines were found but each export failed; the warning then follows
    // their error lines.
    if (exported == 0) {
        list->append("Warning: No item exported to table!", -1);
        list->append("Only 'flashed' and not hidden line2D items will be exported!", -1);
    }
    // True even when nothing was exported, as the list then holds the warning text.
    return true;
}
