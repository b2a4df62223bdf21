// The printed page of a hastRove 2D diagram: copies of the canvas's curves, drawn clipped to the page's drawing
// area, with a legend row per item that asks for one and the points' value labels.
#ifndef HASTROVE_DIAGRAM_HR_PRINTDIA2D_H
#define HASTROVE_DIAGRAM_HR_PRINTDIA2D_H

#include "ai_printdia2d.h"
#include "shared/ai_projectglview2d.h"

#include <memory>
#include <vector>

class AiHastRovePrintDia2D : public AiPrintDia2D {
public:
    // Copies of a view's curves; the items stay the diagram's and must outlive the page.
    AiHastRovePrintDia2D(const std::vector<std::unique_ptr<AiProjLine2DCurve>>& lines,
                         const std::vector<std::unique_ptr<AiProjMeanCurve>>& means,
                         const std::vector<std::unique_ptr<AiProjBandCurve>>& bands);

    const std::vector<AiProjLine2DCurve>& lineCurves() const { return m_lines; }
    const std::vector<AiProjMeanCurve>& meanCurves() const { return m_means; }
    const std::vector<AiProjBandCurve>& bandCurves() const { return m_bands; }

protected:
    void printItems() override;
    const char* nothingPrintedReason(bool anyItem) const override;

private:
    void printLine2DCurves(int& legendCounter);
    void printValueLabels(const AiProjLine2DCurve& curve, bool labelX, bool labelY);
    // Colour and legend text of an item drawn in the normal pass; false (nothing done) for one that is not. With a
    // legend row, legend holds its positions and hasLegend is set.
    bool beginItem(const AiSelDataItem* item, int& legendCounter, AiPoint2D legend[4], bool& hasLegend);
    // Path of the points, stroked and cleared.
    void strokePolyline(const std::vector<AiPoint2D>& points);

    std::vector<AiProjLine2DCurve> m_lines;
    std::vector<AiProjMeanCurve> m_means;
    std::vector<AiProjBandCurve> m_bands;
};

#endif
