/*
 * Turns a Line2D item into a query for the model and the answer into points to draw, print or
 * export. Fetching a curve and exporting its table both build the query with hrLine2DSelection, so
 * they ask about the same series. Drawing works from the fetched curve and the item it points to,
 * without asking the model again.
 */
#include "diagram/hr_projview.h"

#include "ai_glbaseproject.h"
#include "ai_glseldata.h"
#include "diagram/hr_printdia2d.h"
#include "model/hr_diadata.h"

#include <GL/gl.h>

#include <cstdio>

namespace {

using namespace hrLine2DSlot;

class HrProjView2DProgram : public AiProjView2DProgram {
public:
    // The curve is changed only after both checks have passed, so a failed or empty answer leaves
    // its former points in place.
    AiProjLine2DFetch fetchLine2D(AiGlBaseProject& project, const AiSelDataItem& item,
                                  AiProjLine2DCurve& curve) const override {
        AIStringList selection;
        hrLine2DSelection(project, item, selection);
        AIString filter = item.privText[kFilter];
        // The series frees itself on every way out, the refused and the empty answer included.
        HRLineSeries series;
        if (!project.getProjLineData(&series, &selection, &filter))
            return AiProjLine2DFetch_Failed;
        if (series.Pairs.empty())
            return AiProjLine2DFetch_NoPoints;
        // Only the vertical value is exaggerated; the model's values stay in metres.
        const double factor = item.privDouble[kExergate];
        // With a factor of 10 the pair (5, 0.02) becomes the point (5, 0.2); a factor of 0
        // flattens the curve onto y = 0.
        curve.points.clear();
        curve.points.reserve(series.Pairs.size());
        for (const AiPoint2D& p : series.Pairs)
            curve.points.emplace_back(p.x, factor * p.y);
        curve.labels.clear();
        return AiProjLine2DFetch_Ok;
    }

    void drawLine2D(AiProjGlView2D& view, const AiProjLine2DCurve& curve) const override {
        const AiSelDataItem& item = *curve.item;
        view.drawCurveByLineType(curve.points, item.privInt[kLineType]);
        const bool labelX = item.privInt[kLabelX] != 0, labelY = item.privInt[kLabelY] != 0;
        if (!labelX && !labelY)
            return;
        glPointSize(1);
        char label[96];
        for (const AiPoint2D& p : curve.points)
            if (hrValueLabel(label, sizeof label, p, labelX, labelY))
                view.drawText(p.x, p.y, label);
    }

    // The query carries no exaggeration factor, so the table does not depend on it.
    bool exportLine2DTable(AiGlBaseProject& project, const AiSelDataItem& item, AIStringList& table) const override {
        AIStringList selection;
        hrLine2DSelection(project, item, selection);
        AIString filter = item.privText[kFilter];
        return project.getProjLineDataTableData(&table, &selection, &filter);
    }

    AiPrintDia2D* createPrintDia2D(const AiProjGlView2D& view) const override {
        return new AiHastRovePrintDia2D(view.lineCurves(), view.meanCurves(), view.bandCurves());
    }
};

} // namespace

// The order of the lines matters, since each is known by its place. ValX 0 and ValY 3 give two
// last lines with empty text, tagged 0 and 3.
void hrLine2DSelection(AiGlBaseProject& project, const AiSelDataItem& item, AIStringList& selection) {
    selection.clear();
    // displayName answers in one buffer: append copies the text before the next call.
    for (int text : {kName1, kName2, kNameCp})
        selection.append(*project.displayName(item.privText[text]), -1);
    for (int value : {kValX, kValY})
        selection.append("", item.privInt[value]);
}

// A zero size is refused before the terminator is written. The result tells whether there is any
// text, not whether all of it fitted.
bool hrValueLabel(char* buffer, size_t size, const AiPoint2D& p, bool labelX, bool labelY) {
    if (size == 0)
        return false;
    buffer[0] = 0;
    if (labelX && labelY)
        snprintf(buffer, size, " %.3lf|%.3lf", p.x, p.y);
    else if (labelX)
        snprintf(buffer, size, " %.3lf", p.x);
    else if (labelY)
        snprintf(buffer, size, " %.3lf", p.y);
    return buffer[0] != 0;
}

const AiProjView2DProgram& hrProjView2DProgram() {
    static const HrProjView2DProgram program;
    return program;
}
