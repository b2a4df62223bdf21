// hastRove's part of the diagrams frame: its title, status bar and menu ("Add Diagrams", "Save Diagrams", "Diagram
// manager"), the diagram file commands, and the model's diagram and filter lists as the frame's store.
#ifndef HASTROVE_DIAGRAM_HR_DIAPARENT_H
#define HASTROVE_DIAGRAM_HR_DIAPARENT_H

#include "ai_modaldialog.h"
#include "shared/ai_diaparent.h"

#include <functional>

class AiGlViewBaseDialog;
class HrvData;

enum HrDiaParentId {
    HrDiaParentId_AddFile = 6002,
    HrDiaParentId_SaveFile = 6003,
    HrDiaParentId_ShowManager = 6004,
};

// The project's diagrams and filters as the diagrams frame and manager see them.
class HrDiagramStore : public AiDiagramStore {
public:
    explicit HrDiagramStore(HrvData& data) : m_data(data) {}

    int diagramCount() const override;
    AiGlDiagramDef* diagramAt(int i) const override;
    AiGlDiagramDef* addDiagram() override;
    void removeDiagram(const AiGlDiagramDef* def) override;
    int filterCount() const override;
    AIString filterName(int i) const override;
    void renameFilter(int i, const char* name) override;
    AIString filterLines(int i) const override;
    void setFilterLines(int i, const char* lines) override;
    void addFilter(const char* name, const char* lines) override;
    void removeFilter(int i) override;
    bool filterKeys(AIString& keys) override;
    Apperance& managerAppearance() override;
    void markModified() override;
    void setDiaParent(DiaParentIfa* parent) override { m_parent = parent; }
    DiaParentIfa* diaParent() const { return m_parent; }

private:
    HrvData& m_data;
    DiaParentIfa* m_parent = nullptr;
};

class HrDiaFiles : public AiDiaParentProgram {
public:
    // projectPath: the open project's file, which Save Diagrams must not overwrite.
    HrDiaFiles(HrvData& data, std::function<AIString()> projectPath)
        : m_data(data), m_projectPath(std::move(projectPath)) {}

    wxString title() const override;
    void appendMenuItems(wxMenu* menu) override;
    void buildMenu(wxMenu* menu) override;
    void menuCommand(AiDiaParent& frame, int id) override;
    void setUpFrame(AiDiaParent& frame) override;
    bool applyFont() const override { return false; }
    wxString managerButtonLabel() const override;
    wxString managerButtonTip() const override;
    // "Displace": a diagram of one value of every control point of a state along the station, opened fitted.
    // False on Cancel, the project unchanged.
    bool managerButton(AiGlMainDialog& manager) override;
    bool managerButtonOnTop() const override { return true; }
    // The diagram of value (0 "sta" .. 8 "Seg i") along the station for every control point of the state, added to
    // the project under name and opened fitted; its window, null when none opened.
    AiGlViewBaseDialog* addDisplacement(AiDiaParent& frame, const AIString& state, int value, const AIString& name);

    // Adds the diagrams of a diagram or project file: names made unique with " (n)", the project's filters kept and
    // new ones added (clashes named in a message after the Add), the windows marked open reopened. False after
    // "Unhandled error on open file!", the project unchanged and its windows closed.
    bool openFromFile(AiDiaParent& frame, const AIString& path);
    // Writes the diagram file safely; false after a message naming the path (the previous file kept), also for the
    // open project's own file, which it refuses.
    bool saveToFile(AiDiaParent& frame, const AIString& path);
    void onAddDiagrams(AiDiaParent& frame);
    void onSaveDiagrams(AiDiaParent& frame);

private:
    HrvData& m_data;
    std::function<AIString()> m_projectPath;
    AiSizePos m_settingsPlace; // of the "Default Diagram Settings" dialog while the frame lives
};

// Colour of hue, saturation and value (hue taken modulo 1, the sectors 5.9 wide), each part in 0..1.
void hsvToRgb(double h, double s, double v, float rgb[3]);

// hastRove's diagrams frame over the model, hidden.
AiDiaParent* hrCreateDiaParent(HrvData& data, std::function<AIString()> projectPath);

#endif
