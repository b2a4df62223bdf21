/*
 * Connects the shared diagrams frame to hastRove's project data. The store passes the frame's
 * diagram and filter requests on to the HrvData it refers to, while the program part supplies the
 * menu, the Add and Save commands and the manager's "Displace" button. Menu ids arrive in
 * menuCommand, which leads to a file dialog and then to openFromFile or saveToFile. Both parts
 * work on the same HrvData, so what one adds the other sees. Code that changes the diagram list
 * brings the windows and the model into step around the change and then notifies the model.
 */
#include "diagram/hr_diaparent.h"

#include "ai_apphooks.h"
#include "ai_checkedint.h"
#include "ai_glcanvas.h"
#include "ai_glviewbasedialog.h"
#include "ai_inputdialogs.h"
#include "ai_msgdialog.h"
#include "ai_pathname.h"
#include "ai_pathtext.h"
#include "ai_sysreason.h"
#include "ai_wxstring.h"
#include "diagram/hr_projview.h"
#include "dialogs/hr_optionsdialog.h"
#include "model/hr_data.h"
#include "model/hr_diadata.h"
#include "model/hr_files.h"
#include "model/hr_seldata.h"
#include "shared/ai_glmaindialog.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include <algorithm>
#include <cmath>

namespace {

const char* const kWildcard = "Project files binary (*.hrb)|*.hrb";

// Same file after making both absolute and normalised; blank paths never match.
bool sameFile(const AIString& a, const AIString& b) {
    if (a.isBlank() || b.isBlank())
        return false;
    // Relative paths count from the current directory and "~" is expanded, so "./a.hrb" and the
    // full path of that file compare equal.
    wxFileName fa(aiPathText(a)), fb(aiPathText(b));
    fa.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    fb.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return fa == fb;
}

const int kDisplaceValueCount = 9; // "sta" to "Seg i"
// Hues of the displacement items: a step near the golden section keeps neighbours apart.
const double kFirstHue = 0.03;
// Items 0 to 4 get the hues 0.03, 0.314582, 0.599164, 0.883746 and, after wrapping, 0.168328.
const double kHueStep = 0.284582;

} // namespace

// Finds the sector of the colour circle and blends between its two border colours by the fraction
// f. Hue 0.03 with s 1 and v 0.8 gives hs 0.177, sector 0 and t 0.1416, so the result is (0.8,
// 0.1416, 0).
void hsvToRgb(double h, double s, double v, float rgb[3]) {
    // The test is written as x > 0.0 so that a NaN, for which it is false, becomes 0 instead of
    // passing through.
    const auto clamp = [](double x) { return static_cast<float>(x > 0.0 ? std::min(1.0, x) : 0.0); };
    // Without saturation the hue has no effect, so grey is returned before the hue is looked at.
    if (s == 0.0) {
        rgb[0] = rgb[1] = rgb[2] = clamp(v);
        return;
    }
    // Into [0, 1] in one step as whole turns taken off or added: one at a time never ends on a large hue.
    if (h > 1.0)
        h -= std::ceil(h) - 1.0;
    else if (h < 0.0)
        h -= std::floor(h);
    // 5.9, not 6: hue 1 falls in the last sector instead of past it.
    const double hs = 5.9 * h;
    const int i = aiClampToInt(hs, 0, 5);
    const double f = hs - i;
    // p is the weakest part, q falls and t rises as f goes through the sector. Only the upper end
    // is limited here; clamp deals with values below 0 at the end.
    const double V = std::min(1.0, v), p = std::min(1.0, v * (1 - s)), q = std::min(1.0, v * (1 - s * f)),
                 t = std::min(1.0, v * (1 - s + s * f));
    // These start values are the answer for sector 0, which is why the switch has no case for it.
    double r = V, g = t, b = p;
    switch (i) {
        case 1:
            r = q, g = V, b = p;
            break;
        case 2:
            r = p, g = V, b = t;
            break;
        case 3:
            r = p, g = q, b = V;
            break;
        case 4:
            r = t, g = p, b = V;
            break;
        case 5:
            r = V, g = p, b = q;
            break;
        default:
            break;
    }
    rgb[0] = clamp(r);
    rgb[1] = clamp(g);
    rgb[2] = clamp(b);
}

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
    // An index without a filter yields an empty name, so callers need not test for null.
    return f ? f->Name : AIString();
}

// An index without a filter is ignored, and a null name is stored as an empty one.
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

// Hands out the model's own object, so a change made through the reference is in the project at
// once, without a setter.
Apperance& HrDiagramStore::managerAppearance() {
    return m_data.DiagramAppearance;
}

// The other methods of the store do not call the notification themselves; whoever edits through
// them has to call this afterwards.
void HrDiagramStore::markModified() {
    m_data.notifyFrameChanged();
}

// ---- the frame's part -------------------------------------------------------------------------------------------

wxString HrDiaFiles::title() const {
    return "TAZUhastRove Diagrams";
}

// Kept apart from buildMenu so that the two file commands can also be put into a menu that has no
// manager entry.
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

// Ids other than the three handled here are ignored.
void HrDiaFiles::menuCommand(AiDiaParent& frame, int id) {
    if (id == HrDiaParentId_AddFile) {
        onAddDiagrams(frame);
    } else if (id == HrDiaParentId_SaveFile) {
        onSaveDiagrams(frame);
    } else if (id == HrDiaParentId_ShowManager) {
        // onShowManager is an event handler and wants an event; an empty one is enough for this
        // direct call.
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

// Asks for state and value, then for a name, and only then touches the project, so that Cancel in
// either dialog leaves nothing to undo.
bool HrDiaFiles::managerButton(AiGlMainDialog& manager) {
    HRDefDiagramItem items[2];
    m_data.getItemNames(&items[0].Choices, HRItemNames_States);
    items[0].Label = "State";
    items[0].ToolTip = "Select state";
    // Choices are appended in the order of the value numbers; the search after the dialog relies
    // on the same names.
    for (int i = 0; i < kDisplaceValueCount; ++i)
        items[1].Choices.append(aiProjValueName(i), -1);
    items[1].Chosen = "z";
    items[1].Label = "Value";
    items[1].ToolTip = "Select value";
    DefDiagramDialog dialog(&manager, &m_settingsPlace, items, 2);
    if (runAiModalDialog(dialog) != wxID_OK)
        return false;

    // Turns the chosen name back into its number. A text that matches none of the names leaves 0,
    // the first value.
    int value = 0;
    for (int i = 0; i < kDisplaceValueCount; ++i)
        if (items[1].Chosen == aiProjValueName(i))
            value = i;
    // State "A" with value "z" proposes "A z station".
    AIString proposal = items[0].Chosen;
    proposal.append(" ");
    proposal.append(items[1].Chosen);
    proposal.append(" station");
    AIString name;
    if (!manager.diagramInterface().askUniqueName(name, proposal))
        return false;
    addDisplacement(*manager.frame(), items[0].Chosen, value, name);
    manager.diagramList()->refresh();
    return true;
}

// Builds the diagram completely, one line item for each control point and its name last, before a
// window is opened on it. The diagram stays in the project even if no window results.
AiGlViewBaseDialog* HrDiaFiles::addDisplacement(AiDiaParent& frame, const AIString& state, int value,
                                                const AIString& name) {
    AIStringList points;
    m_data.getControlPointNames(&points, state.text(), HRItemNames_States);
    AiGlDiagramDef* def = m_data.newDiagram();
    int k = 0;
    // k advances in the loop header, so a point whose item could not be made still uses up its hue
    // and the later ones keep theirs.
    for (const AIStringListItem* point = points.first(); point; point = point->next, ++k) {
        AIString itemName = state;
        itemName.append(" ");
        itemName.append(point->text);
        AiSelDataItem* item = def->selData.appendNewItem(itemName.text(), 1, HRSelData_Line2D);
        if (!item)
            continue;
        item->privText[hrLine2DSlot::kName1] = state;
        item->privText[hrLine2DSlot::kNameCp] = point->text;
        // Value 0 is the station, which makes every curve run along it; the chosen value goes on
        // the Y axis.
        item->privInt[hrLine2DSlot::kValX] = 0;
        item->privInt[hrLine2DSlot::kValY] = value;
        // fmod keeps the hue below 1: k = 4 gives 1.168328 and thus 0.168328. Full saturation and
        // value 0.8 are the same for each item, so only the hue tells them apart.
        hsvToRgb(std::fmod(kFirstHue + kHueStep * k, 1.0), 1.0, 0.8, item->colour);
    }
    def->name = name;
    // The window can be null, and so can its canvas; the fit is skipped then, but the model is
    // notified in both cases because the diagram was added.
    AiGlViewBaseDialog* window = frame.openDiagram(*def, true);
    if (window && window->canvas())
        window->canvas()->fitView();
    m_data.notifyFrameChanged();
    return window;
}

bool HrDiaFiles::openFromFile(AiDiaParent& frame, const AIString& path) {
    // Windows are closed before the model's list changes and come back through openStoredDiagrams
    // only after a successful read. Callers who want to keep the state of open windows must call
    // storeDiagrams first, as onAddDiagrams does.
    frame.closeAllDiagrams();
    AIString message;
    AIString reason;
    if (!hrAddDiagramFile(m_data, path.text(), message, &reason)) {
        // "%s" needs a real string, so a null text is replaced by an empty one.
        aiLog("AiFrame::openFromFile error: %s", message.text() ? message.text() : "");
        showAiMessage(&frame, _("Error open file"), aiWithReason(_("Unhandled error on open file!"), reason));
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
                      _("The diagrams cannot be saved onto the open project's file:\n") + aiPathText(path));
        return false;
    }
    // Has to come before the write, which takes its content from m_data and knows nothing of the
    // windows.
    frame.storeDiagrams(nullptr);
    AIString error;
    AIString reason;
    if (!hrSaveDiagramFile(m_data, path.text(), error, &reason)) {
        aiLog("AiDiaParent::saveToFile error: %s", error.text() ? error.text() : "");
        showAiWriteFailure(&frame, aiPathText(path), toWxString(aiReasonOr(reason, error)), _("the diagrams"),
                           _("Error save file"));
        return false;
    }
    return true;
}

void HrDiaFiles::onAddDiagrams(AiDiaParent& frame) {
    // The guard lives until the method returns, so it spans the file dialog as well as the early
    // return on Cancel.
    AutoSaveGuard guard(&m_data.AutoSaveAllowed);
    aiLog("AiFrame::OnViewGlOpenFile");
    // openFromFile closes all the windows, so their state goes into the model first. This happens
    // even when the user then cancels the file dialog.
    frame.storeDiagrams(nullptr);
    const wxString path =
        selectAiFile(&frame, _("Choose a project file to add diagrams"), wxEmptyString, aiPathText(frame.lastFile()),
                     kWildcard, nullptr, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (path.empty())
        return;
    const AIString chosen = aiPathBytes(path);
    // The path is remembered only after success, so a failed file does not become the next
    // proposal. The manager may not exist, hence the test before its lists are refreshed.
    if (openFromFile(frame, chosen)) {
        frame.setLastFile(chosen);
        if (frame.manager())
            frame.manager()->refreshLists();
    } else {
        // Only logged, because openFromFile has already shown the user a message.
        aiLog("AiDiaParent::OnViewGlOpenFile Unable to open file %s", aiPathDisplayText(chosen.text()).text());
    }
}

void HrDiaFiles::onSaveDiagrams(AiDiaParent& frame) {
    AutoSaveGuard guard(&m_data.AutoSaveAllowed);
    aiLog("AiFrame::saveAsProject");
    wxString proposed;
    // Without an earlier file the dialog starts with an empty proposal.
    if (!frame.lastFile().isBlank())
        proposed = aiPathText(replaceOrAppendExtension(frame.lastFile().text(), ".hrx", ".hrb"));
    const wxString path =
        chooseAiSaveFile(&frame, _("Choose a file to save project"), proposed, kWildcard, ".hrx", ".hrb");
    if (path.empty())
        return;
    const AIString chosen = aiPathBytes(path);
    // A refused or failed save keeps the previous last file.
    if (saveToFile(frame, chosen))
        frame.setLastFile(chosen);
}

// The frame owns the store and the program part through the unique pointers, but both hold only a
// reference to data, which must therefore outlive the frame. The caller has to show the frame.
AiDiaParent* hrCreateDiaParent(HrvData& data, std::function<AIString()> projectPath) {
    AiDiaParent* frame =
        new AiDiaParent(std::unique_ptr<AiDiagramStore>(new HrDiagramStore(data)),
                        std::unique_ptr<AiDiaParentProgram>(new HrDiaFiles(data, std::move(projectPath))));
    frame->Hide();
    return frame;
}
