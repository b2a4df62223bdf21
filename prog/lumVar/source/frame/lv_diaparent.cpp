#include "lv_diaparent.h"

#include "ai_glmaindialog.h"
#include "ai_inputdialogs.h"
#include "ai_msgdialog.h"
#include "ai_wxstring.h"
#include "cy_cumuldata.h"
#include "cy_diagramfile.h"

#include <wx/filedlg.h>
#include <wx/menu.h>

namespace {

const char* const kWildcard = "Diagram files (*.lvdx)|*.lvdx";

} // namespace

wxString LvDiaFiles::title() const {
    return _("TAZU lumVar Diagrams");
}

void LvDiaFiles::appendMenuItems(wxMenu* menu) {
    menu->AppendSeparator();
    menu->Append(AiDiaParentId_OpenFile, _("Open from file"), _("Open diagrams and filters from file"));
    menu->Append(AiDiaParentId_SaveFile, _("Save to file"), _("Save diagrams and filters to file"));
}

void LvDiaFiles::menuCommand(AiDiaParent& frame, int id) {
    if (id == AiDiaParentId_OpenFile)
        onOpenDiagramFile(frame);
    else if (id == AiDiaParentId_SaveFile)
        onSaveDiagramFile(frame);
}

bool LvDiaFiles::openDiagramFile(AiDiaParent& frame, const AIString& path) {
    frame.storeDiagrams(nullptr);
    AIString error;
    if (cyOpenDiagramFile(frame.store(), path.text(), error) != CYDiagramFileRead_Ok) {
        showAiMessage(&frame, _("Error open file"), toWxString(error));
        return false;
    }
    return true;
}

bool LvDiaFiles::saveDiagramFile(AiDiaParent& frame, const AIString& path) {
    frame.storeDiagrams(nullptr);
    AIString error;
    if (!cySaveDiagramFile(m_model, path.text(), error)) {
        showAiMessage(&frame, _("Error save file"), toWxString(error));
        return false;
    }
    frame.setLastFile(path);
    return true;
}

void LvDiaFiles::onOpenDiagramFile(AiDiaParent& frame) {
    const wxString path =
        selectAiFile(&frame, _("Choose a lumVar diagram file to open"), wxEmptyString, toWxString(frame.lastFile()),
                     kWildcard, nullptr, wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
    if (path.empty() || !openDiagramFile(frame, toAIString(path)))
        return;
    frame.setLastFile(toAIString(path));
    frame.store().markModified();
    frame.manager()->refreshLists();
}

void LvDiaFiles::onSaveDiagramFile(AiDiaParent& frame) {
    const wxString path =
        selectAiFile(&frame, _("Choose a file to save lumVar diagrams"), wxEmptyString, toWxString(frame.lastFile()),
                     kWildcard, nullptr, wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
    if (!path.empty())
        saveDiagramFile(frame, toAIString(path));
}

AiDiaParent* lvCreateDiaParent(CYCumulData& model) {
    AiDiaParent* frame = new AiDiaParent(std::unique_ptr<AiDiagramStore>(new CYDiagramStore(model)),
                                         std::unique_ptr<AiDiaParentProgram>(new LvDiaFiles(model)));
    frame->Hide();
    return frame;
}
