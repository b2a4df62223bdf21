/*
 * Builds the controls for editing one selection entry and carries the result back.
 * AiSelDataItem::editByDialog copies the entry into a local working item, hands it to the dialog
 * and copies it back when the dialog ends with the OK code. createControls gives the controls
 * pointers into the working item, with the rows depending on the entry's kind. The colour is the
 * exception: it is edited in m_rgb as doubles and reaches the item in acceptDialog. Button clicks
 * arrive in onOtherButton, which runs a chooser, stores the picked name or colour and refreshes
 * the controls that show it.
 */
#include "diagram/ai_seldatadialog.h"

#include "ai_colour.h"
#include "ai_diatab.h"
#include "ai_layouthelpers.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "edit/ai_choosers.h"
#include "model/ai_seldata.h"
#include "model/proj_baseitem.h"

#include <wx/button.h>
#include <wx/colourdata.h>
#include <wx/stattext.h>

#include <cstring>
#include <memory>

namespace {

// Stays an untranslated literal; the name row and the source row both pass it through
// wxGetTranslation when they set the tooltip.
const char* const kFixedTip = "This is fixed (automatic build)";
const int kBorder = 2;

// Label and tip are untranslated literals; addButton translates both.
struct SourceButton {
    const char* label;
    const char* tip;
};

// Gives the text of the source button for a kind. The default branch serves both table kinds and
// any kind without a case of its own, just as the default branch of chooseSource offers data
// tables. A new kind therefore needs a case in both switches, or its button will speak of a table.
SourceButton sourceButtonOf(int kind) {
    switch (kind) {
        case AiSelDataType_CrossSec2D:
            return {"Set CrossSec", "Set CrossSec by project data"};
        case AiSelDataType_AxisPlan2D:
        case AiSelDataType_AxisShear2D:
        case AiSelDataType_Axis3D:
            return {"Set Axis", "Set Axis by project data"};
        case AiSelDataType_AxisSideOffset2D:
        case AiSelDataType_AxisSideElevOf2D:
        case AiSelDataType_AxisSidePlan2D:
        case AiSelDataType_AxisSideElevat2D:
            return {"Set Axis", "Set Sec. Axis by project data"};
        case AiSelDataType_AxisParam2D:
            return {"Set Param", "Set AxisParam by project data"};
        case AiSelDataType_Drawings2D:
            return {"Set Drawings", "Set Drawings by project data"};
        case AiSelDataType_Segment3D:
            return {"Set Segment", "Set Segment by project data"};
        case AiSelDataType_SegGroup3D:
            return {"Set SegGroup", "Set SegGroup by project data"};
        case AiSelDataType_Bridge3D:
            return {"Set Bridge", "Set Bridge by project data"};
        default:
            return {"Set Table", "Set Table by project data"};
    }
}

// Drawings and table entries keep their source editable in an automatic build.
bool sourceFollowsFixed(int kind) {
    return kind != AiSelDataType_Drawings2D && kind != AiSelDataType_TableLine && kind != AiSelDataType_TableLabel;
}

// Decides who gets column rows: other kinds keep m_columnRows at 0, skip addTableRows and are
// turned away by chooseColumn.
bool isTableKind(int kind) {
    return kind == AiSelDataType_TableLine || kind == AiSelDataType_TableLabel;
}

// The three names are the control names given in addCommonRows, compared case by case, so a rename
// there has to be repeated here and in chooseColour. A null name is no colour.
bool isColourName(const char* name) {
    return name && (strcmp(name, "Red") == 0 || strcmp(name, "Green") == 0 || strcmp(name, "Blue") == 0);
}

// Clears the list first, so filling it again does not double the texts. The order of the texts
// matters, because a choice is tied to an int: with "0: invisible" and "1: visible" the position
// and the number in the text agree.
void fillTexts(AIStringList& list, std::initializer_list<const char*> texts) {
    list.clear();
    for (const char* text : texts)
        list.append(text, -1);
}

} // namespace

// The control and string pointers start as null and are set only while createControls runs. The
// methods that can meet them unset, such as updateColourButton and chooseColumn, test for null
// first.
AiSelDataItemDialog::AiSelDataItemDialog(wxWindow* parent, AiSelDataItem* working, TirNakProject* project, int kind,
                                         int dimension, bool nameEditable)
    : AiModalDialogBase(parent, wxString("AiSelDataItem: ") + aiSelDataTypeName(kind), AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_working(working), m_kind(kind), m_project(project), m_rgb{0, 0, 0}, m_nameEditable(nameEditable ? 1 : 0),
      m_sourceCtrl(nullptr), m_labelSourceCtrl(nullptr), m_columnRows(0), m_columnCtrls{nullptr, nullptr, nullptr},
      m_colourLabel(nullptr), m_sourceString(nullptr),
      m_labelSourceString(nullptr), m_columnStrings{nullptr, nullptr, nullptr} {
    setColourLabels(true);
    // Dimension 2 gives the three columns X, Y and Z, any other dimension only X and Y.
    if (isTableKind(kind))
        m_columnRows = dimension == 2 ? 3 : 2;
}

void AiSelDataItemDialog::addLineTypeChoice(AIStringList& list) {
    fillTexts(list, {"solid", "dashed", "dashed tight", "dotdashed", "dotdashed tight"});
}

// ---- rows --------------------------------------------------------------------------------------------------------

wxBoxSizer* AiSelDataItemDialog::addRow(wxSizer* mainSizer, const char* title) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    // A null title leaves the label out, which is how a group of controls continues on a second
    // row.
    if (title)
        row->Add(createAiBottomLabel(this, wxGetTranslation(title), aiScaledSize(70, -1)), 0, wxALL, kBorder);
    // The main sizer takes over the row, so the returned pointer is only for adding controls and
    // must not be deleted.
    mainSizer->Add(row, 0, wxEXPAND);
    return row;
}

// A null value adds no control at all. addKindRows relies on this: it passes the result of privInt
// straight in, and an option the kind does not have simply leaves no checkbox behind.
void AiSelDataItemDialog::addCheck(wxSizer* row, const char* name, const char* label, int* value, const char* tip) {
    if (!value)
        return;
    AiXmlCheckEdit* edit = new AiXmlCheckEdit(this, this, wxGetTranslation(label), name, value, 70);
    if (tip)
        edit->ctrl()->SetToolTip(wxGetTranslation(tip));
    row->Add(edit, 0, wxALL, kBorder);
}

// The mode says which of the two limits count. Callers using AiLimit_Lower pass 0.0 as the upper
// limit, often below the lower limit of 0.00001, so that argument is only a filler in this mode. A
// null value adds nothing, as in addCheck.
void AiSelDataItemDialog::addDouble(wxSizer* row, const char* name, const char* label, double* value, int mode,
                                    double lower, double upper, int labelWidth, int ctrlWidth) {
    if (!value)
        return;
    row->Add(new AiXmlDoubleEdit(this, this, wxGetTranslation(label), name, value, 0.1, mode, lower, upper, labelWidth,
                                 ctrlWidth),
             0, wxALL, kBorder);
}

// The items are passed by pointer. The callers use the member lists m_viewStates, m_lineTypes,
// m_outlines and m_crossSecModes, which live as long as the dialog; a local list would be gone
// when the row-building method returns.
void AiSelDataItemDialog::addChoice(wxSizer* row, const char* name, const char* label, AIStringList* items,
                                    int* value) {
    if (!value)
        return;
    row->Add(new AiXmlComboBoxEdit(this, this, wxGetTranslation(label), name, items, value, 70, -2), 0, wxALL, kBorder);
}

// Returns the control so that the caller can set a tooltip, lock it or keep it for a later refresh
// from a chooser. The proportion of 10 lets the text field take the spare width of the row, while
// labels and buttons, added with 0, keep theirs.
AiLabelCtrl* AiSelDataItemDialog::addText(wxSizer* row, const char* name, AIString* text) {
    AiLabelCtrl* ctrl = new AiLabelCtrl(this, this, name, text, true, -2);
    row->Add(ctrl, 10, wxALL, kBorder);
    return ctrl;
}

// The id is what onOtherButton switches on, so every button added here needs a case there to have
// an effect.
wxButton* AiSelDataItemDialog::addButton(wxSizer* row, int id, const char* label, const char* tip) {
    wxButton* button = new wxButton(this, id, wxGetTranslation(label), wxDefaultPosition, aiScaledRowSize(70, -2));
    button->SetToolTip(wxGetTranslation(tip));
    row->Add(button, 0, wxALL, kBorder);
    return button;
}

// Finds a private value by name. The working entry is a plain AiSelDataItem, so the names are
// asked from a fresh entry created for m_kind, and the index found there is applied to the working
// entry's array. Both must therefore number their values alike. The temporary entry is freed on
// return, while the pointer returned leads into the working entry. The first match wins, and the
// scan stops at AISELDATA_PRIV_MAX even if the count is larger. Null means that no entry could be
// created or that the name is unknown.
int* AiSelDataItemDialog::privInt(const char* name) const {
    std::unique_ptr<AiSelDataItem> named(aiCreateSelDataItem(m_kind));
    for (int i = 0; named && i < named->m_countPrivInt && i < AISELDATA_PRIV_MAX; ++i)
        if (strcmp(named->privIntName(i), name) == 0)
            return &m_working->m_privInt[i];
    return nullptr;
}

// Same lookup as privInt, on the private doubles and their own numbering.
double* AiSelDataItemDialog::privDouble(const char* name) const {
    std::unique_ptr<AiSelDataItem> named(aiCreateSelDataItem(m_kind));
    for (int i = 0; named && i < named->m_countPrivDouble && i < AISELDATA_PRIV_MAX; ++i)
        if (strcmp(named->privDoubleName(i), name) == 0)
            return &m_working->m_privDouble[i];
    return nullptr;
}

// Same lookup on the private strings. Index 0 among them is the one that createControls takes as
// the source name without a lookup.
AIString* AiSelDataItemDialog::privString(const char* name) const {
    std::unique_ptr<AiSelDataItem> named(aiCreateSelDataItem(m_kind));
    for (int i = 0; named && i < named->m_countPrivString && i < AISELDATA_PRIV_MAX; ++i)
        if (strcmp(named->privStringName(i), name) == 0)
            return &m_working->m_privString[i];
    return nullptr;
}

// The order matters: m_rgb and m_sourceString have to be set before the rows that bind to them are
// built, and the colour label has to exist before updateColourButton can paint it. Without a
// working entry the dialog gets no controls.
void AiSelDataItemDialog::createControls(wxSizer* mainSizer) {
    if (!m_working)
        return;
    // The edits need doubles while the entry holds floats, so the colour is edited in this buffer
    // and converted back in acceptDialog.
    for (int i = 0; i < 3; ++i)
        m_rgb[i] = m_working->m_colour[i];
    // The source name is the first private string for every kind, whatever name the kind gives it.
    m_sourceString = &m_working->m_privString[0];
    addCommonRows(mainSizer);
    addKindRows(mainSizer);
    // A label entry already got its source row at the end of addKindRows. A second one here would
    // also replace m_sourceCtrl, and the first control would no longer be refreshed.
    if (m_kind != AiSelDataType_TableLabel)
        addSourceRow(mainSizer);
    if (isTableKind(m_kind))
        addTableRows(mainSizer);
    mainSizer->AddSpacer(aiScale(10));
    updateColourButton();
}

void AiSelDataItemDialog::addCommonRows(wxSizer* mainSizer) {
    // A nonzero m_fixedByBaseItem locks the name for every kind, but the source only for those
    // accepted by sourceFollowsFixed.
    const bool fixed = m_working->m_fixedByBaseItem != 0;
    if (fixed)
        mainSizer->Add(createAiInfoWindow(this, _("This Item name and source is fixed (automatic build)"), -1), 0,
                       wxEXPAND | wxALL, 1);

    wxBoxSizer* row = addRow(mainSizer, "Name");
    // The name can be typed only if the caller allows it and the entry is not fixed. When both
    // locks apply, the tooltip gives the automatic build as the reason.
    AiLabelCtrl* name = new AiLabelCtrl(this, this, "Item name", &m_working->m_name, m_nameEditable && !fixed, -2);
    if (fixed)
        name->SetToolTip(wxGetTranslation(kFixedTip));
    else if (!m_nameEditable)
        name->SetToolTip(_("Change name by edit from table!"));
    row->Add(name, 10, wxALL, kBorder);

    row = addRow(mainSizer, "States");
    // Limited to 0 and 1 at both ends, so the flash state works as a switch although it is edited
    // as a number.
    row->Add(
        new AiXmlIntEdit(this, this, "FlashState", "FlashState", &m_working->m_flashState, AiLimit_Both, 0, 1, 70, 70),
        0, wxALL, kBorder);
    fillTexts(m_viewStates, {"0: invisible", "1: visible"});
    addChoice(row, "ViewState", "ViewState", &m_viewStates, &m_working->m_viewState);

    // Built by hand rather than with addRow, because the title itself shows the colour and has to
    // be kept in m_colourLabel for repainting.
    row = new wxBoxSizer(wxHORIZONTAL);
    m_colourLabel = createAiTitleText(this, _("Color"));
    row->Add(m_colourLabel, 0, wxALL, kBorder);
    // The names "Red", "Green" and "Blue" link these edits to isColourName, which triggers the
    // repaint after typing, and to the updateCtrls calls in chooseColour. Each channel runs from
    // 0.0 to 1.0.
    addDouble(row, "Red", "Red", &m_rgb[0], AiLimit_Both, 0.0, 1.0);
    addDouble(row, "Green", "Green", &m_rgb[1], AiLimit_Both, 0.0, 1.0);
    addDouble(row, "Blue", "Blue", &m_rgb[2], AiLimit_Both, 0.0, 1.0);
    wxButton* pick =
        new wxButton(this, AiSelDataItemDialog_Colour, "S", wxDefaultPosition, aiScaledRowSize(20, -2), wxBU_EXACTFIT);
    pick->SetToolTip(_("Select color by standard color dialog"));
    row->Add(pick, 0, wxALL, kBorder);
    mainSizer->Add(row, 0, wxEXPAND);
}

// Adds the options that belong to one kind. Most values are looked up by name in the working
// entry; line width and line type are members that all entries have. A kind without a case gets no
// rows here and still has the common rows and the source row.
void AiSelDataItemDialog::addKindRows(wxSizer* mainSizer) {
    wxBoxSizer* row = nullptr;
    switch (m_kind) {
        case AiSelDataType_CrossSec2D:
            row = addRow(mainSizer, "Symbols");
            addCheck(row, "CP", "CP", privInt("ShowCPoints"), "Show control points");
            addCheck(row, "XP", "XP", privInt("ShowXPoints"), "Show connection points");
            addCheck(row, "RP", "RP", privInt("ShowRPoints"), "Show report points");
            row = addRow(mainSizer, nullptr);
            addCheck(row, "SP", "SP", privInt("ShowSPoints"), "Show setting out points");
            addCheck(row, "TP", "TP", privInt("ShowTPoints"), "Show tendon points");
            addCheck(row, "TH", "TH", privInt("ShowTopoHints"), "Show topology hints (center, face)");
            // Symbol sizes and line widths share the range 0.1 to 24.0, so neither can be set to
            // zero.
            addDouble(row, "CSSymbSize", "Size", privDouble("SymbolSize"), AiLimit_Both, 0.1, 24.0);
            row = addRow(mainSizer, "Various");
            addCheck(row, "CSContrNames", "CpNames", privInt("ShowAllPNames"));
            addCheck(row, "CSAuxLines", "AuxLines", privInt("ShowAuxline"));
            // Position is the value here too: 0 is "invisible" and 3 is "line + points".
            fillTexts(m_outlines, {"invisible", "line", "points", "line + points"});
            addChoice(row, "CSOutlines", "Outlines", &m_outlines, privInt("ShowOutline"));
            break;
        case AiSelDataType_AxisPlan2D:
        case AiSelDataType_AxisShear2D:
        case AiSelDataType_AxisSideOffset2D:
        case AiSelDataType_AxisSideElevOf2D:
            row = addRow(mainSizer, "AxisLine");
            // The lower limit of 0.00001 keeps the display error above zero; there is no upper
            // limit in this mode.
            addDouble(row, "AxisRes", "DisplErr", privDouble("ErrKneeLine"), AiLimit_Lower, 0.00001, 0.0, -2, -2);
            addDouble(row, "lineWidth", "Width", &m_working->m_lineWidth, AiLimit_Both, 0.1, 24.0);
            row = addRow(mainSizer, "Polygone");
            addCheck(row, "PolyNodes", "Nodes", privInt("ShowPolyPoints"));
            addCheck(row, "PolyLine", "Line", privInt("ShowPolyLine"));
            row = addRow(mainSizer, "Knees");
            addCheck(row, "KneesNodes", "Nodes", privInt("ShowKneePoints"));
            addCheck(row, "KneesSymbols", "Symbols", privInt("ShowKneeSymb"));
            addDouble(row, "KneesSymbSize", "SymbSize", privDouble("SymbolSize"), AiLimit_Both, 0.1, 24.0);
            row = addRow(mainSizer, "Station");
            // The string is a lookup key, not a text for the user. It has to match the name
            // reported by the entry letter for letter, otherwise privInt returns null and the
            // checkbox is missing without any message.
            addCheck(row, "StationVisible", "Visible", privInt("ShowStationPonts"));
            break;
        case AiSelDataType_AxisSidePlan2D:
        case AiSelDataType_AxisSideElevat2D:
            row = addRow(mainSizer, "AxisLine");
            addCheck(row, "PolyNodes", "Nodes", privInt("ShowPolyPoints"));
            addCheck(row, "PolyLine", "Line", privInt("ShowPolyLine"));
            addDouble(row, "AxisRes", "Resol", privDouble("Resolution"), AiLimit_Lower, 0.00001, 0.0);
            // The list has to be filled before the choice is built on it in the next step.
            addLineTypeChoice(m_lineTypes);
            addChoice(row, "LintType", "Line", &m_lineTypes, &m_working->m_lineType);
            row = addRow(mainSizer, "Station");
            addCheck(row, "ShowStation", "Show", privInt("ShowStation"));
            // Only the plan kind has this length. Its lower limit is 0.0, so zero is accepted
            // here, unlike for the resolution above.
            if (m_kind == AiSelDataType_AxisSidePlan2D)
                addDouble(row, "SysLength", "SysLen", privDouble("SysLength"), AiLimit_Lower, 0.0, 0.0);
            break;
        case AiSelDataType_AxisParam2D:
            row = addRow(mainSizer, "AxisLine");
            addCheck(row, "PolyNodes", "Nodes", privInt("ShowPolyPoints"));
            addCheck(row, "PolyLine", "Line", privInt("ShowPolyLine"));
            row = addRow(mainSizer, "Station");
            addCheck(row, "ShowStation", "Show", privInt("ShowStation"));
            break;
        case AiSelDataType_Axis3D:
            row = addRow(mainSizer, "AxisLine");
            addCheck(row, "PolyNodes", "Nodes", privInt("ShowPolyPoints"));
            addCheck(row, "PolyLine", "Line", privInt("ShowPolyLine"));
            addDouble(row, "AxisRes", "Resol", privDouble("Resolution"), AiLimit_Lower, 0.00001, 0.0);
            row = addRow(mainSizer, "Station");
            addCheck(row, "StationNodes", "Nodes", privInt("ShowStationPoints"));
            addCheck(row, "StationNames", "Names", privInt("ShowStationNames"));
            addCheck(row, "StationSystem", "System", privInt("ShowStationSys"));
            addDouble(row, "StationSysLength", "SysLength", privDouble("LenSysVec"), AiLimit_Lower, 0.00001, 0.0);
            break;
        case AiSelDataType_Segment3D:
        case AiSelDataType_SegGroup3D:
        case AiSelDataType_Bridge3D: {
            row = addRow(mainSizer, "Misc");
            addCheck(row, "Surface", "Surface", privInt("ShowSurface"));
            addCheck(row, "CentLine", "CentLine", privInt("ShowCentLine"));
            // Segment, group and bridge share these rows. Tendon lines are offered for groups and
            // bridges, the tendon cut for bridges only.
            if (m_kind != AiSelDataType_Segment3D)
                addCheck(row, "TendLine", "TendLine", privInt("ShowTendonLine"));
            if (m_kind == AiSelDataType_Bridge3D)
                addCheck(row, "TendCut", "TendCut", privInt("ShowTdCut"));
            fillTexts(m_crossSecModes, {"0: invisible", "1: line", "2: points", "3: line + points"});
            addChoice(row, "CrossSec", "CrossSec", &m_crossSecModes, privInt("ShowCrossSec"));
            row = addRow(mainSizer, "Show");
            addCheck(row, "CP", "CP", privInt("ShowCP"), "Show control points");
            addCheck(row, "XP", "XP", privInt("ShowXP"), "Show connection points");
            addCheck(row, "RP", "RP", privInt("ShowRP"), "Show report points");
            row = addRow(mainSizer, nullptr);
            // A bridge names this value "undefined" in its XML; it is the fifth private int of all three kinds.
            addCheck(row, "SP", "SP", &m_working->m_privInt[4], "Show setting out points");
            addCheck(row, "TP", "TP", privInt("ShowTP"), "Show tendon points");
            addCheck(row, "GP", "GP", privInt("ShowGP"),
                     m_kind == AiSelDataType_Segment3D ? "Show global points and lines" : "Show global points");
            addCheck(row, "TH", "TH", privInt("ShowTH"), "Show topology hints (center, face)");
            row = addRow(mainSizer, "BulkSys");
            addCheck(row, "ShowBulkHead", "Bulk", privInt("ShowBulkHead"));
            addCheck(row, "ShowSegSys", "SegSys", privInt("ShowSegSys"));
            addDouble(row, "LengthBulkHead", "Length", privDouble("LengthBulkHead"), AiLimit_Lower, 0.00001, 0.0);
            break;
        }
        case AiSelDataType_TableLine:
            row = addRow(mainSizer, "Show");
            addCheck(row, "Line", "Line", privInt("ShowLine"));
            addCheck(row, "Points", "Points", privInt("ShowPoints"));
            break;
        case AiSelDataType_TableLabel: {
            row = addRow(mainSizer, "Show");
            addCheck(row, "Points", "Points", privInt("ShowLine"));
            addCheck(row, "Text", "Text", privInt("ShowText"));
            row = addRow(mainSizer, "Text");
            // Tested here because the tooltip is set on the returned control, and addText itself
            // does no null check on the string.
            AIString* display = privString("LabelDispl");
            if (display)
                addText(row, "unnamed", display)->SetToolTip(_("Leave empty to display item text"));
            addSourceRow(mainSizer);
            break;
        }
        default:
            break;
    }
}

// Needs m_sourceString, which createControls sets first. It is called once per dialog, either from
// createControls or, for a label entry, from addKindRows.
void AiSelDataItemDialog::addSourceRow(wxSizer* mainSizer) {
    wxBoxSizer* row = addRow(mainSizer, nullptr);
    const SourceButton def = sourceButtonOf(m_kind);
    wxButton* button = addButton(row, AiSelDataItemDialog_SetSource, def.label, def.tip);
    m_sourceCtrl = addText(row, "LabelItemNameName", m_sourceString);
    // Both ways to change the source are closed together, since the button writes the same string
    // as the text field. A fixed cross section, for example, has both locked, while a fixed
    // drawings entry keeps both open.
    if (m_working->m_fixedByBaseItem && sourceFollowsFixed(m_kind)) {
        button->Enable(false);
        m_sourceCtrl->SetEditable(false);
        m_sourceCtrl->SetToolTip(wxGetTranslation(kFixedTip));
    }
}

void AiSelDataItemDialog::addTableRows(wxSizer* mainSizer) {
    // Only a label entry has this extra source. chooseColumn reaches it through index 3, after the
    // column indices 0 to 2.
    if (m_kind == AiSelDataType_TableLabel) {
        m_labelSourceString = privString("LabelSrc");
        wxBoxSizer* row = addRow(mainSizer, nullptr);
        addButton(row, AiSelDataItemDialog_SetLabel, "Set Label",
                  "Set by project data! Leave empty to fetch all named items");
        m_labelSourceCtrl = addText(row, "LabelItemNameName", m_labelSourceString);
        m_labelSourceCtrl->SetToolTip(_("Leave empty to fetch all named items"));
    }
    // The three arrays run in parallel by column. With m_columnRows of 2 the Z entries stay
    // unused.
    const char* const sources[] = {"SourceX", "SourceY", "SourceZ"};
    const char* const labels[] = {"Set X", "Set Y", "Set Z"};
    const char* const names[] = {"SubItemName0Name", "SubItemName1Name", "SubItemName1Name"};
    for (int i = 0; i < m_columnRows; ++i) {
        m_columnStrings[i] = privString(sources[i]);
        // A column the kind does not know is left out; its string and control stay null, and
        // chooseColumn then ignores that index.
        if (!m_columnStrings[i])
            continue;
        wxBoxSizer* row = addRow(mainSizer, nullptr);
        // Relies on the ids of SetX, SetY and SetZ being consecutive: 13737 + 2 is 13739, the id
        // of SetZ. onOtherButton subtracts SetX again to get the index back.
        addButton(row, AiSelDataItemDialog_SetX + i, labels[i], "Set by project data");
        m_columnCtrls[i] = addText(row, names[i], m_columnStrings[i]);
    }
}

// ---- buttons -----------------------------------------------------------------------------------------------------

bool AiSelDataItemDialog::chooseSource() {
    AIString chosen;
    // The chooser gets a copy of the present name and writes to a separate string, so cancelling
    // it leaves the source as it was.
    const AIString current = *m_sourceString;
    bool ok = false;
    // Each group of kinds is offered only the project data it can draw. The four side kinds, the
    // axis parameters and the 3D axis pick a sub-item of an axis, told apart by the last two
    // arguments, while plan and shear pick the axis itself.
    switch (m_kind) {
        case AiSelDataType_CrossSec2D:
            ok = aiChooseItemName(&chosen, current, m_project, ProjBaseItem_CrossSec);
            break;
        case AiSelDataType_AxisPlan2D:
        case AiSelDataType_AxisShear2D:
            ok = aiChooseItemName(&chosen, current, m_project, ProjBaseItem_Axis);
            break;
        case AiSelDataType_AxisSideOffset2D:
        case AiSelDataType_AxisSideElevOf2D:
        case AiSelDataType_AxisSidePlan2D:
        case AiSelDataType_AxisSideElevat2D:
            ok = aiChooseSubItemName(&chosen, current, m_project, ProjBaseItem_Axis, 0, 0);
            break;
        case AiSelDataType_AxisParam2D:
            ok = aiChooseSubItemName(&chosen, current, m_project, ProjBaseItem_Axis, 1, 0);
            break;
        case AiSelDataType_Drawings2D:
            ok = aiChooseItemName(&chosen, current, m_project, ProjBaseItem_Drawings);
            break;
        case AiSelDataType_Axis3D:
            ok = aiChooseSubItemName(&chosen, current, m_project, ProjBaseItem_Axis, 0, 1);
            break;
        case AiSelDataType_Segment3D:
            ok = aiChooseTypedName(&chosen, current, m_project);
            break;
        case AiSelDataType_SegGroup3D:
            ok = aiChooseBlockOrGroupName(&chosen, current, m_project);
            break;
        case AiSelDataType_Bridge3D:
            ok = aiChooseItemName(&chosen, current, m_project, ProjBaseItem_Bridges);
            break;
        default:
            ok = aiChooseItemName(&chosen, current, m_project, ProjBaseItem_DataTable);
            break;
    }
    if (!ok)
        return false;
    *m_sourceString = chosen;
    // The string was changed behind the control, so the control has to be told to show it again.
    if (m_sourceCtrl)
        m_sourceCtrl->updateFromValue(nullptr);
    return true;
}

// Lets the user pick a column (index 0 to 2) or, for a label entry, the label source (index 3)
// from the data table named by the current source. Kinds other than the two table kinds are
// ignored.
void AiSelDataItemDialog::chooseColumn(int index) {
    if (!isTableKind(m_kind))
        return;
    AIString* target = nullptr;
    AiLabelCtrl* ctrl = nullptr;
    int selector = 5;
    if (index == 3) {
        if (m_kind != AiSelDataType_TableLabel)
            return;
        target = m_labelSourceString;
        ctrl = m_labelSourceCtrl;
        selector = 6;
    } else if (index >= 0 && index < m_columnRows) {
        target = m_columnStrings[index];
        ctrl = m_columnCtrls[index];
    }
    // Catches every index without a target, for example index 2 when there are only X and Y, or a
    // column whose name the kind does not know.
    if (!target)
        return;
    AIString chosen;
    // The table comes from m_sourceString at the moment of the click, so a table picked just
    // before is already used. A cancelled chooser leaves the target unchanged.
    if (!aiChooseSubItemNameOf(&chosen, *target, m_project, ProjBaseItem_DataTable, *m_sourceString, selector))
        return;
    *target = chosen;
    if (ctrl)
        ctrl->updateFromValue(nullptr);
}

void AiSelDataItemDialog::chooseColour() {
    if (!chooseAiRgb(this, m_rgb))
        return;
    // chooseAiRgb has written into m_rgb, past the three edits, so each is refreshed by name and
    // the label is repainted.
    updateCtrls("Red");
    updateCtrls("Green");
    updateCtrls("Blue");
    updateColourButton();
}

void AiSelDataItemDialog::onOtherButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case AiSelDataItemDialog_SetSource:
            chooseSource();
            break;
        case AiSelDataItemDialog_SetX:
        case AiSelDataItemDialog_SetY:
        case AiSelDataItemDialog_SetZ:
            // Turns the id into the column index, so SetY (13738) becomes 1.
            chooseColumn(event.GetId() - AiSelDataItemDialog_SetX);
            break;
        case AiSelDataItemDialog_SetLabel:
            chooseColumn(3);
            break;
        case AiSelDataItemDialog_Colour:
            chooseColour();
            break;
        default:
            break;
    }
}

// Keeps the colour label in step with typed values; other parameters need no action here.
void AiSelDataItemDialog::paramChanged(const char* name) {
    if (isColourName(name))
        updateColourButton();
}

void AiSelDataItemDialog::updateColourButton() {
    // There is no label before addCommonRows has run, nor when the dialog has no working entry.
    if (!m_colourLabel)
        return;
    wxColour colour;
    bool light = false;
    aiColourFromRgb(colour, light, static_cast<float>(m_rgb[0]), static_cast<float>(m_rgb[1]),
                    static_cast<float>(m_rgb[2]));
    m_colourLabel->SetBackgroundColour(colour);
    m_colourLabel->SetForegroundColour(light ? *wxBLACK : *wxWHITE);
    // Setting the colours alone does not redraw a control that is already visible.
    m_colourLabel->Refresh();
}

// Writes back the one value that is not bound directly to the working entry. Without this step an
// accepted dialog would keep the old colour. It accepts in every case, even without a working
// entry.
bool AiSelDataItemDialog::acceptDialog() {
    if (m_working)
        for (int i = 0; i < 3; ++i)
            m_working->m_colour[i] = static_cast<float>(m_rgb[i]);
    return true;
}

// ---- the entry's edit ---------------------------------------------------------------------------------------------

bool AiSelDataItem::editByDialog(wxWindow* parent, TirNakProject* project, int kind, int dimension, int nameEditable) {
    // Declared before the dialog so that it is destroyed after it; the controls hold pointers into
    // this copy until the dialog is gone.
    AiSelDataItem working;
    working = *this;
    AiSelDataItemDialog dialog(parent, &working, project, kind, dimension, nameEditable != 0);
    // The layout has to be built before centring, which depends on the dialog's size, and before
    // the dialog is shown.
    dialog.buildLayout();
    if (parent)
        dialog.CentreOnParent();
    // 5100 is the value of wxID_OK. Any other result drops the working copy and leaves the entry
    // untouched.
    if (dialog.ShowModal() != 5100)
        return false;
    *this = working;
    return true;
}
