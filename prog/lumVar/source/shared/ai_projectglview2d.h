// The 2D diagram canvas of project values: Line2D items as curves of the project's data provider, Mean2D items as
// mean curves fitted to such a line, StdDev items as bands around such a mean; drawn in the normal and the flash
// pass, measured for the fit view and exported as a table. The programs that compile it differ only in their Line2D
// items (request, drawing, table) and the printed page: those come from the program's AiProjView2DProgram.
#ifndef LUMVAR_SHARED_AI_PROJECTGLVIEW2D_H
#define LUMVAR_SHARED_AI_PROJECTGLVIEW2D_H

#include "ai_gl2d.h"
#include "ai_glmarkers.h"
#include "ai_stringlist.h"

#include <memory>
#include <string>
#include <vector>

class AiGlBaseProject;
class AiSelDataItem;

// Kind numbers of the items the project views build; every program that compiles them numbers its kinds so.
enum AiProjItemKind {
    AiProjItem_Line2D = 0,
    AiProjItem_Mean2D = 1,
    AiProjItem_StdDev = 2,
    AiProjItem_Line3D = 3,
    AiProjItem_Area3D = 4,
};

// A Line2D item's points (the vertical value already scaled by the item's factor) and its point labels (one per
// point, or none).
struct AiProjLine2DCurve {
    std::vector<AiPoint2D> points;
    // Short texts without a heap block each: a rebuild of thousands of labels stays cheap.
    std::vector<std::string> labels;
    AiSelDataItem* item = nullptr; // not owned
};

// A Mean2D item's coefficients (y = c0 + c1 x + c2 x^2 + c3 x^3) and curve.
struct AiProjMeanCurve {
    double c[4] = {0, 0, 0, 0};
    std::vector<AiPoint2D> points;
    AiSelDataItem* item = nullptr; // not owned
};

// A StdDev item's lower and upper edge.
struct AiProjBandCurve {
    std::vector<AiPoint2D> lower, upper;
    AiSelDataItem* item = nullptr; // not owned
};

enum AiProjLine2DFetch {
    AiProjLine2DFetch_Ok = 0,
    // The provider answered false.
    AiProjLine2DFetch_Failed,
    // The provider answered with no point.
    AiProjLine2DFetch_NoPoints,
};

class AiProjGlView2D;

// What each program supplies for its Line2D items. One object per program, shared by all its views.
class AiProjView2DProgram {
public:
    virtual ~AiProjView2DProgram() = default;
    // Asks the provider for the item's series and fills the curve's points and labels; on anything but
    // AiProjLine2DFetch_Ok the curve is left as it was.
    virtual AiProjLine2DFetch fetchLine2D(AiGlBaseProject& project, const AiSelDataItem& item,
                                          AiProjLine2DCurve& curve) const = 0;
    // The curve in the current colour (the view has set colour and pick name).
    virtual void drawLine2D(AiProjGlView2D& view, const AiProjLine2DCurve& curve) const = 0;
    // Appends the provider's table of the item; false when the provider has none.
    virtual bool exportLine2DTable(AiGlBaseProject& project, const AiSelDataItem& item, AIStringList& table) const = 0;
    // The printed page of the view, owned by the caller; null when the program prints none.
    virtual AiPrintDia2D* createPrintDia2D(const AiProjGlView2D& view) const {
        (void)view;
        return nullptr;
    }
};

class AiProjGlView2D : public AiGl2D {
public:
    // The program object must outlive the view.
    AiProjGlView2D(wxWindow* parent, const wxSize& size, AiSelDataAll* data, AiViewMaster* master,
                   wxStatusBar* statusBar, Perspect2D* view, const AiProjView2DProgram& program);
    ~AiProjGlView2D() override;

    // Each builds the item's record; false (logged, item not used, no record) when its data or reference is
    // missing. A record whose curve cannot be made stays empty and its item not used.
    bool buildBySelData_Line2D(AiGlBaseProject* project, AiSelDataItem* item);
    bool buildBySelData_Mean2D(AiGlBaseProject* project, AiSelDataItem* item);
    bool buildBySelData_StDe2D(AiGlBaseProject* project, AiSelDataItem* item);
    // Discards every record.
    void clearData();

    // Line strip for line type 0 or 2, dots of size 4 for 1 or 2.
    void drawCurveByLineType(const std::vector<AiPoint2D>& points, int lineType);

    const std::vector<std::unique_ptr<AiProjLine2DCurve>>& lineCurves() const { return m_lines; }
    const std::vector<std::unique_ptr<AiProjMeanCurve>>& meanCurves() const { return m_means; }
    const std::vector<std::unique_ptr<AiProjBandCurve>>& bandCurves() const { return m_bands; }
    AiGlMarkerList& markers() { return m_markers; }

protected:
    void drawItems() override;
    void drawFlashedItems() override;
    bool rebuildFromProject() override;
    void getDataBox(double* box) override;
    bool exportFlashedToTable(AIStringList* list) override;
    AiPrintDia2D* createPrintDia2D() override { return m_program.createPrintDia2D(*this); }

private:
    void drawPass(bool flashPass);
    // The last line (mean) curve whose item's name is the reference name; null when none or not used.
    const AiProjLine2DCurve* findLine(AiGlBaseProject* project, const AIString& refName) const;
    const AiProjMeanCurve* findMean(AiGlBaseProject* project, const AIString& refName) const;

    const AiProjView2DProgram& m_program;
    AiGlMarkerList m_markers;
    std::vector<std::unique_ptr<AiProjLine2DCurve>> m_lines;
    std::vector<std::unique_ptr<AiProjMeanCurve>> m_means;
    std::vector<std::unique_ptr<AiProjBandCurve>> m_bands;
};

// Slots of the private values the views read.
namespace aiProjSlot {
constexpr int kMeanType = 0; // Mean2D, StdDev int
constexpr int kSigma = 1;    // StdDev int
constexpr int kRefName = 0;  // Mean2D, StdDev text
} // namespace aiProjSlot

#endif
