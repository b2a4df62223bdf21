// lumVar's part of the diagrams frame: its title and the diagram-file commands "Open from file" and "Save to file".
#ifndef LUMVAR_FRAME_LV_DIAPARENT_H
#define LUMVAR_FRAME_LV_DIAPARENT_H

#include "ai_diaparent.h"

class CYCumulData;

class LvDiaFiles : public AiDiaParentProgram {
public:
    explicit LvDiaFiles(CYCumulData& model) : m_model(model) {}

    wxString title() const override;
    void appendMenuItems(wxMenu* menu) override;
    void menuCommand(AiDiaParent& frame, int id) override;

    // Adds the file's diagrams and filters to the project; false after the error message, the project unchanged.
    bool openDiagramFile(AiDiaParent& frame, const AIString& path);
    // On success the path becomes the last file; a failed save shows a message naming the file.
    bool saveDiagramFile(AiDiaParent& frame, const AIString& path);
    void onOpenDiagramFile(AiDiaParent& frame);
    void onSaveDiagramFile(AiDiaParent& frame);

private:
    CYCumulData& m_model;
};

// lumVar's diagrams frame over the project, hidden.
AiDiaParent* lvCreateDiaParent(CYCumulData& model);

#endif
