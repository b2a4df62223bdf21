// The 3D diagram canvas of project values: Line3D items as polylines of three value series of the project's data
// provider, Area3D items as its area grids drawn as mesh, surface or points. lumVar's model delivers neither, so
// there every item ends in a warning; the view still draws what a provider delivers.
#ifndef LUMVAR_SHARED_AI_PROJECTGLVIEW3D_H
#define LUMVAR_SHARED_AI_PROJECTGLVIEW3D_H

#include "ai_gl3d.h"

#include <memory>
#include <vector>

class AiGlBaseProject;
class AiSelDataItem;

// A Line3D item's points, y and z scaled by the item's factors.
struct AiProjLine3DCurve {
    std::vector<AiPoint3D> points;
    AiSelDataItem* item = nullptr; // not owned
};

// An Area3D item's grid, y and z scaled by the item's factors.
struct AiProjAreaGrid {
    AiPoint3DGrid grid;
    AiSelDataItem* item = nullptr; // not owned
};

class AiProjGlView3D : public AiGl3D {
public:
    AiProjGlView3D(wxWindow* parent, const wxSize& size, AiSelDataAll* data, AiViewMaster* master,
                   wxStatusBar* statusBar, Perspect3D* view);
    ~AiProjGlView3D() override;

    // Each builds the item's record; false (logged, item not used, no record) when the provider delivers no
    // usable data.
    bool buildBySelData_Line3D(AiGlBaseProject* project, AiSelDataItem* item);
    bool buildBySelData_Area3D(AiGlBaseProject* project, AiSelDataItem* item);
    void clearData();

    const std::vector<std::unique_ptr<AiProjLine3DCurve>>& lineCurves() const { return m_lines; }
    const std::vector<std::unique_ptr<AiProjAreaGrid>>& areaGrids() const { return m_areas; }

protected:
    void drawItems() override;
    void drawFlashedItems() override;
    bool rebuildFromProject() override;
    void getDataBox(double* box) override;

private:
    void drawLinesAndGrids(bool flashPass);

    std::vector<std::unique_ptr<AiProjLine3DCurve>> m_lines;
    std::vector<std::unique_ptr<AiProjAreaGrid>> m_areas;
};

#endif
