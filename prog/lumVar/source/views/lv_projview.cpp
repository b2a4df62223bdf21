/*
 * Fetches, draws and exports the line items of lumVar's 2D diagrams. An item's texts and values
 * become a selection list, the project answers it with coordinate pairs and labels, and the
 * resulting curve is handed on for drawing. The table export sends the same selection, so both
 * describe the same line.
 */
#include "views/lv_projview.h"

#include "ai_glbaseproject.h"
#include "ai_glseldata.h"
#include "model/cy_diadata.h"

#include <GL/gl.h>

namespace {

// Private values of lumVar's Line2D items.
enum { kLineType = 0, kValX = 1, kValY = 2, kLocRef = 3, kLabelTxt = 4 };
// Each enum indexes an array of its own, so numbering restarts at 0.
enum { kExergate = 0 };
enum { kName1 = 0, kName2 = 1, kNameCp = 2, kFilter = 3 };

class LvProjView2DProgram : public AiProjView2DProgram {
public:
    AiProjLine2DFetch fetchLine2D(AiGlBaseProject& project, const AiSelDataItem& item,
                                  AiProjLine2DCurve& curve) const override {
        AIStringList selection;
        lvLine2DSelection(project, item, selection);
        AIString filter = item.privText[kFilter];
        CYProjLineData data;
        // With -1 preset, a provider that succeeds without setting a count ends as NoPoints.
        data.m_count = -1;
        if (!project.getProjLineData(&data, &selection, &filter))
            return AiProjLine2DFetch_Failed;
        if (data.m_count <= 0 || !data.m_pairs)
            return AiProjLine2DFetch_NoPoints;
        const double factor = item.privDouble[kExergate];
        curve.points.clear();
        curve.points.reserve(static_cast<size_t>(data.m_count));
        // Pairs are interleaved: point 3 reads entries 6 and 7. The factor stretches y only.
        for (int i = 0; i < data.m_count; ++i)
            curve.points.emplace_back(data.m_pairs[2 * i], factor * data.m_pairs[2 * i + 1]);
        curve.labels.clear();
        curve.labels.reserve(static_cast<size_t>(data.m_count));
        for (const AIStringListItem* label = data.m_labels.first(); label; label = label->next)
            curve.labels.emplace_back(label->text.text());
        return AiProjLine2DFetch_Ok;
    }

    // fetchLine2D fills points and labels only, so curve.item must already be set by the caller.
    void drawLine2D(AiProjGlView2D& view, const AiProjLine2DCurve& curve) const override {
        view.drawCurveByLineType(curve.points, curve.item->privInt[kLineType]);
        // Labels only when each point has its own: a shorter list would put names at the wrong points.
        if (curve.labels.size() != curve.points.size())
            return;
        for (size_t i = 0; i < curve.labels.size(); ++i)
            view.drawTextAligned(curve.points[i].x, curve.points[i].y, curve.labels[i].c_str(), 0);
    }

    bool exportLine2DTable(AiGlBaseProject& project, const AiSelDataItem& item, AIStringList& table) const override {
        AIStringList selection;
        lvLine2DSelection(project, item, selection);
        AIString filter = item.privText[kFilter];
        return project.getProjLineDataTableData(&table, &selection, &filter);
    }
};

} // namespace

// The order is part of the agreement with the provider; names carry the tag -1, values travel as
// tags of empty lines.
void lvLine2DSelection(AiGlBaseProject& project, const AiSelDataItem& item, AIStringList& selection) {
    selection.clear();
    // displayName answers in one buffer: append copies the text before the next call.
    for (int text : {kName1, kName2, kNameCp})
        selection.append(*project.displayName(item.privText[text]), -1);
    for (int value : {kValX, kValY, kLocRef, kLabelTxt})
        selection.append("", item.privInt[value]);
}

// Built on the first call; the reference stays valid until the program ends.
const AiProjView2DProgram& lvProjView2DProgram() {
    static const LvProjView2DProgram program;
    return program;
}
