#include "hr_diaparent.h"

#include "ai_apphooks.h"
#include "ai_glmaindialog.h"
#include "ai_inputdialogs.h"
#include "ai_msgdialog.h"
#include "ai_pathname.h"
#include "ai_wxstring.h"
#include "hr_data.h"
#include "hr_files.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>

namespace {

const char* const kWildcard = "Project files binary (*.hrb)|*.hrb";

// Same file after making both absolute and normalised; blank paths never match.
bool sameFile(const AIString& a, const AIString& b) {
    if (a.isBlank() || b.isBlank())
        return false;
    wxFileName fa(toWxString(a)), fb(toWxString(b));
    fa.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    fb.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return fa == fb;
}

} // namespace

// ---- the store --------------------------------------------------------------------------------------------------

int HrDiagramStore::diagramCount() const {
    return m_data.diagramCount();
}

AiGlDiagramDef* HrDiagramStore::diagramAt(int i) const {
    return m_data.getDiagramItem(i);
}

AiGlDiagramDef* HrDiagramStore::addDiagram() {
    return m_data.newDiagram();
}

void HrDiagramStore::removeDiagram(const AiGlDiagramDef* def) {
    m_data.removeDiagram(def);
}

int HrDiagramStore::filterCount() const {
    return m_data.Filters.count();
}

AIString HrDiagramStore::filterName(int i) const {
    const HRFilter* f = m_data.Filters.at(i);
    return f ? f->Name : AIString();
}

void HrDiagramStore::renameFilter(int i, const char* name) {
    if (HRFilter* f = m_data.Filters.at(i))
        f->Name = name ? name : "";
}

AIString HrDiagramStore::filterLines(int i) const {
    AIString lines;
    if (const HRFilter* f = m_data.Filters.at(i))
        f->toKeyLines(lines);
    return lines;
}

void HrDiagramStore::setFilterLines(int i, const char* lines) {
    if (HRFilter* f = m_data.Filters.at(i))
        f->fromKeyText(lines ? lines : "");
}

void HrDiagramStore::addFilter(const char* name, const char* lines) {
    m_data.Filters.add(name ? name : "")->fromKeyText(lines ? lines : "");
}

void HrDiagramStore::removeFilter(int i) {
    m_data.Filters.remove(i);
}

bool HrDiagramStore::filterKeys(AIString& keys) {
    return m_data.getFilterKeys(&keys);
}

Apperance& HrDiagramStore::managerAppearance() {
    return m_data.DiagramAppearance;
}

void HrDiagramStore::markModified() {
    m_data.notifyFrameChanged();
}

// ---- the frame's part -------------------------------------------------------------------------------------------

wxString HrDiaFiles::title() const {
    return "TAZUhastRove Diagrams";
}

void HrDiaFiles::appendMenuItems(wxMenu* menu) {
    menu->Append(HrDiaParentId_AddFile, _("Add Diagrams"), _("Add diagrams from other project files"));
    menu->Append(HrDiaParentId_SaveFile, _("Save Diagrams"), _("Save diagrams to import to other projects"));
}

void HrDiaFiles::buildMenu(wxMenu* menu) {
    appendMenuItems(menu);
    menu->AppendSeparator();
    menu->Append(HrDiaParentId_ShowManager, _("Diagram manager"), _("Show diagram manager"));
}

void HrDiaFiles::setUpFrame(AiDiaParent& frame) {
    frame.CreateStatusBar(2);
    frame.SetStatusText(_("HastRove, diagrams"), 0);
}

void HrDiaFiles::menuCommand(AiDiaParent& frame, int id) {
    if (id == HrDiaParentId_AddFile) {
        onAddDiagrams(frame);
    } else if (id == HrDiaParentId_SaveFile) {
        onSaveDiagrams(frame);
    } else if (id == HrDiaParentId_ShowManager) {
        wxCommandEvent event;
        frame.onShowManager(event);
    }
}

wxString HrDiaFiles::managerButtonLabel() const {
    return _("Displace");
}

wxString HrDiaFiles::managerButtonTip() const {
    return _("Build displacement diagram");
}

bool HrDiaFiles::managerButton(AiGlMainDialog&) {
    return false;
}

bool HrDiaFiles::openFromFile(AiDiaParent& frame, const AIString& path) {
    frame.closeAllDiagrams();
    AIString message;
    if (!hrAddDiagramFile(m_data, path.text(), message)) {
        aiLog("AiFrame::openFromFile error: %s", message.text() ? message.text() : "");
        showAiMessage(&frame, _("Error open file"), _("Unhandled error on open file!"));
        return false;
    }
    frame.openStoredDiagrams();
    m_data.notifyFrameChanged();
    // Filters of names the project has stay the project's: say which.
    if (!message.isBlank())
        showAiMessage(&frame, _("Add Diagrams"), toWxString(message));
    return true;
}

bool HrDiaFiles::saveToFile(AiDiaParent& frame, const AIString& path) {
    // A diagram file is read as a project: over the project's own file it would leave one without components.
    if (m_projectPath && sameFile(path, m_projectPath())) {
        showAiMessage(&frame, _("Error save file"),
                      _("The diagrams cannot be saved onto the open project's file:\n") + toWxString(path));
        return false;
    }
    frame.storeDiagrams(nullptr);
    AIString error;
    if (!hrSaveDiagramFile(m_data, path.text(), error)) {
        aiLog("AiDiaParent::saveToFile error: %s", error.text() ? error.text() : "");
        showAiMessage(&frame, _("Error save file"), _("Unable to save diagrams to file:\n") + toWxString(path));
        return false;
    }
    return true;
}

void HrDiaFiles::onAddDiagrams(AiDiaParent& frame) {
    AutoSaveGuard guard(&m_data.AutoSaveAllowed);
    aiLog("AiFrame::OnViewGlOpenFile");
    frame.storeDiagrams(nullptr);
    const wxString path =
        selectAiFile(&frame, _("Choose a project file to add diagrams"), wxEmptyString, toWxString(frame.lastFile()),
                     kWildcard, nullptr, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (path.empty())
        return;
    if (openFromFile(frame, toAIString(path))) {
        frame.setLastFile(toAIString(path));
        if (frame.manager())
            frame.manager()->refreshLists();
    } else {
        aiLog("AiDiaParent::OnViewGlOpenFile Unable to open file %s", toAIString(path).text());
    }
}

void HrDiaFiles::onSaveDiagrams(AiDiaParent& frame) {
    AutoSaveGuard guard(&m_data.AutoSaveAllowed);
    aiLog("AiFrame::saveAsProject");
    wxString proposed;
    if (!frame.lastFile().isBlank())
        proposed = toWxString(replaceOrAppendExtension(frame.lastFile().text(), ".hrx", ".hrb"));
    wxString path = selectAiFile(&frame, _("Choose a file to save project"), wxEmptyString, proposed, kWildcard,
                                 nullptr, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (path.empty())
        return;
    const AIString chosen = replaceOrAppendExtension(toAIString(path).text(), ".hrx", ".hrb");
    if (saveToFile(frame, chosen))
        frame.setLastFile(chosen);
}

AiDiaParent* hrCreateDiaParent(HrvData& data, std::function<AIString()> projectPath) {
    AiDiaParent* frame =
        new AiDiaParent(std::unique_ptr<AiDiagramStore>(new HrDiagramStore(data)),
                        std::unique_ptr<AiDiaParentProgram>(new HrDiaFiles(data, std::move(projectPath))));
    frame->Hide();
    return frame;
}
