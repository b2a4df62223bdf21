// lumVar's part of the diagrams frame: its title, the diagram-file commands "Open from file" and "Save to file", and
// the manager's "Default" button that builds a ready-made diagram of the casting curve and the as-cast state.
#ifndef LUMVAR_FRAME_LV_DIAPARENT_H
#define LUMVAR_FRAME_LV_DIAPARENT_H

#include "ai_modaldialog.h"
#include "shared/ai_diaparent.h"

class CYCumulData;

// The name of a default diagram without one typed.
constexpr const char* kAiDefaultDiagramName = "DefaultDia";

// The choices of the "Default" button: one of the filters (or none) and the diagram's name.
class DefDiagramDialog : public AiModalSizePosDialog {
public:
    DefDiagramDialog(wxWindow* parent, AiSizePos* place, const AIStringList& filterNames);

    void createControls(wxSizer* mainSizer) override;

    AIStringList filters; // the filter names and one empty entry
    AIString filter;
    AIString diaName;
};

// The default diagram's name: "DefaultDia" (and the filter) for a blank one, then " (%d)" until it is not taken.
AIString aiDefaultDiagramName(const AIString& typed, const AIString& filter, const AIStringList& taken);

class LvDiaFiles : public AiDiaParentProgram {
public:
    explicit LvDiaFiles(CYCumulData& model) : m_model(model) {}

    wxString title() const override;
    void appendMenuItems(wxMenu* menu) override;
    void menuCommand(AiDiaParent& frame, int id) override;
    wxString managerButtonLabel() const override;
    wxString managerButtonTip() const override;
    // "Default": the dialog, then a 2D diagram of three Line2D items under a unique name, opened. False on Cancel.
    bool managerButton(AiGlMainDialog& manager) override;

    // Adds the file's diagrams and filters to the project; false after the error message, the project unchanged.
    bool openDiagramFile(AiDiaParent& frame, const AIString& path);
    // On success the path becomes the last file; a failed save shows a message naming the file.
    bool saveDiagramFile(AiDiaParent& frame, const AIString& path);
    void onOpenDiagramFile(AiDiaParent& frame);
    void onSaveDiagramFile(AiDiaParent& frame);

private:
    CYCumulData& m_model;
    AiSizePos m_defaultPlace;
};

// lumVar's diagrams frame over the project, hidden.
AiDiaParent* lvCreateDiaParent(CYCumulData& model);

#endif
