/*
 * Adds lumVar's part to the shared diagrams frame: reading and writing .lvdx diagram files, and a
 * manager button that builds a ready-made 2D diagram. A menu command goes through menuCommand to a
 * handler that asks for the path, then to openDiagramFile or saveDiagramFile, which do the work
 * and show any error. The button's path runs from the dialog through a unique name to a definition
 * filled from kDefaultLines, which is then opened and listed. The file commands and the button
 * work on the same project, because lvCreateDiaParent builds the store and the program object over
 * one model.
 */
#include "frame/lv_diaparent.h"

#include "ai_glviewbasedialog.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_pathname.h"
#include "ai_pathtext.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "model/cy_cumuldata.h"
#include "model/cy_diadata.h"
#include "model/cy_diagramfile.h"
#include "shared/ai_glmaindialog.h"
#include "shared/ai_projseldata.h"

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

const char* const kWildcard = "Diagram files (*.lvdx)|*.lvdx";

} // namespace

namespace {

// One Line2D item of the default diagram.
struct DefaultLine {
    const char* name;
    const char* base;  // "Name1"
    int hintEnd;       // -1 the centre hint, 0 the centre hint at start
    int valX;          // 9 "StaJntI", 8 "StaSegI"
    int labelText;     // 2 the segment name
    double exaggerate; // "Exergate"
    float colour[3];
};

// The first two entries differ only in name, base and colour. The third repeats the second's base,
// so the segment names follow the as-cast line.
const DefaultLine kDefaultLines[] = {
    {"CastingCurve precamber", "Casting curve, without precamber", -1, 9, 0, 1.0, {0.2f, 0.8f, 0.2f}},
    {"AsCast precamber", "As cast, without precamber", -1, 9, 0, 1.0, {0.9f, 0.2f, 0.2f}},
    {"SegName", "As cast, without precamber", 0, 8, 2, 0.0, {0.0f, 0.0f, 0.0f}},
};

// Indexes into two separate arrays of an item: kName1 to kFilter address privText, kValX to
// kLabelTxt address privInt. The numbers overlap, so kName2 and kValX are both 1 without clashing.
enum Line2DValue { kName1 = 0, kName2 = 1, kNameCp = 2, kFilter = 3, kValX = 1, kValY = 2, kLabelTxt = 4 };

} // namespace

// A typed name is taken as it is and the filter plays no part. With nothing typed, the filter
// "Pier" gives "DefaultDia Pier", and no filter gives plain "DefaultDia"; the check against the
// taken names follows in every case.
AIString aiDefaultDiagramName(const AIString& typed, const AIString& filter, const AIStringList& taken) {
    AIString name = typed;
    if (name.isBlank()) {
        name = kAiDefaultDiagramName;
        if (!filter.isBlank()) {
            name.append(" ");
            name.append(filter.text());
        }
    }
    AiNameSet set;
    for (const AIStringListItem* item = taken.first(); item; item = item->next)
        set.insertItem(item->text, 0);
    return aiUniqueName(name, set, " (%d)");
}

// ---- the "Default" dialog ---------------------------------------------------------------------------------------

DefDiagramDialog::DefDiagramDialog(wxWindow* parent, AiSizePos* place, const AIStringList& filterNames)
    : AiModalSizePosDialog(parent, _("Add Default Diagram"), place, AI_DIALOG_OK | AI_DIALOG_CANCEL) {
    for (const AIStringListItem* item = filterNames.first(); item; item = item->next)
        filters.append(item->text, -1);
    // The empty entry lets the user choose no filter; managerButton passes the chosen text on to
    // each item unchanged.
    filters.append("", -1);
}

void DefDiagramDialog::createControls(wxSizer* mainSizer) {
    auto addRow = [&](const wxString& label, wxWindow* field) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxSize(aiScale(80), -1)), 0,
                 wxALIGN_CENTER_VERTICAL);
        row->Add(field, 1, wxEXPAND);
        mainSizer->Add(row, 0, wxEXPAND | wxALL, 3);
    };
    int count = 0;
    // The array is owned here and freed with delete[] once the combo box is built. Both input
    // controls get the address of a dialog member, which managerButton reads after OK.
    wxString* items = toWxStringArray(&filters, &count, -1);
    addRow(_("Filter"), new AiComboBoxCtrl(this, this, count, items, "filter", &filter, aiScale(150)));
    delete[] items;
    addRow(_("Dia-Name"), new AiLabelCtrl(this, this, "diaName", &diaName, true, aiScale(150)));
    mainSizer->AddStretchSpacer(100);
}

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
    // Writes from the model, whereas opening goes through the frame's store; both reach the same
    // project because the store was created over this model.
    if (!cySaveDiagramFile(m_model, path.text(), error)) {
        showAiMessage(&frame, _("Error save file"), toWxString(error));
        return false;
    }
    frame.setLastFile(path);
    return true;
}

void LvDiaFiles::onOpenDiagramFile(AiDiaParent& frame) {
    const wxString path =
        selectAiFile(&frame, _("Choose a lumVar diagram file to open"), wxEmptyString, aiPathText(frame.lastFile()),
                     kWildcard, nullptr, wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
    // An empty path means that no file was chosen. The last file, the modified mark and the
    // refreshed lists follow only a successful read; after a failure they stay as they were.
    if (path.empty() || !openDiagramFile(frame, aiPathBytes(path)))
        return;
    frame.setLastFile(aiPathBytes(path));
    frame.store().markModified();
    frame.manager()->refreshLists();
}

void LvDiaFiles::onSaveDiagramFile(AiDiaParent& frame) {
    const wxString path = chooseAiSaveFile(&frame, _("Choose a file to save lumVar diagrams"),
                                           aiPathText(frame.lastFile()), kWildcard, nullptr, ".lvdx", wxFD_CHANGE_DIR);
    if (!path.empty())
        saveDiagramFile(frame, aiPathBytes(path));
}

wxString LvDiaFiles::managerButtonLabel() const {
    return _("Default");
}

wxString LvDiaFiles::managerButtonTip() const {
    return _("Build default diagram");
}

bool LvDiaFiles::managerButton(AiGlMainDialog& manager) {
    AiDiagramStore& store = manager.store();
    AIStringList filterNames;
    aiFilterNames(store, filterNames);
    // The place lives in this object and not in the dialog, so it is still there the next time the
    // button is pressed.
    DefDiagramDialog dialog(&manager, &m_defaultPlace, filterNames);
    if (runAiModalDialog(dialog) != wxID_OK)
        return false;
    // Collected before addDiagram, so that the new diagram's own entry cannot count as a taken
    // name.
    AIStringList taken;
    aiDiagramNames(store, taken);
    const AIString name = aiDefaultDiagramName(dialog.diaName, dialog.filter, taken);

    AiGlDiagramDef* def = store.addDiagram();
    def->name = name;
    def->view2D.nameX = "Segments along Station";
    def->view2D.nameY = "Offset Z [m]";
    for (const DefaultLine& line : kDefaultLines) {
        AiSelDataItem* item = def->selData.appendNewItem(line.name, 1, LVSelData_Line2D);
        // A line that gets no item is left out, and the remaining ones are still built.
        if (!item)
            continue;
        item->privText[kName1] = line.base;
        item->privText[kName2] = "Casting curve";
        cyTopoHintPointName(item->privText[kNameCp], 0, line.hintEnd);
        item->privText[kFilter] = dialog.filter;
        item->privInt[kValX] = line.valX;
        item->privInt[kValY] = 3; // "z"
        item->privInt[kLabelTxt] = line.labelText;
        item->privDouble[0] = line.exaggerate;
        for (int c = 0; c < 3; ++c)
            item->colour[c] = line.colour[c];
    }
    // The definition is filled completely before this call, since the window is opened from it.
    manager.frame()->openDiagram(*def, true);
    manager.diagramList()->refresh();
    store.markModified();
    return true;
}

// The frame takes ownership of the store and the program object. The model is only referenced, so
// it must outlive the frame.
AiDiaParent* lvCreateDiaParent(CYCumulData& model) {
    AiDiaParent* frame = new AiDiaParent(std::unique_ptr<AiDiagramStore>(new CYDiagramStore(model)),
                                         std::unique_ptr<AiDiaParentProgram>(new LvDiaFiles(model)));
    frame->Hide();
    return frame;
}
