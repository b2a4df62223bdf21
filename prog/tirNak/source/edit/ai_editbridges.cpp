/*
 * Builds the bridge editor's window and carries its data between the item, the working copy
 * m_bridges and the page widgets. The pages are given pointers into m_bridges, so loading replaces
 * its content in place and then has each page read it again; storing runs the other way and ends
 * with a recalculation of the item. onCommand hands each command to one action or widget call.
 * Edits go to the working copy or the grids and mark the frame as changed, while actions that need
 * finished geometry read the item's own bridge and stop early when it does not match what is on
 * screen.
 */
#include "edit/ai_editbridges.h"

#include "ai_diatab.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "edit/ai_bridgejointdir.h"
#include "edit/ai_bridgeprecam.h"
#include "edit/ai_bridgeseggroups.h"
#include "edit/ai_choosers.h"
#include "edit/ai_editframe.h"
#include "edit/ai_globalitems.h"
#include "edit/ai_jointdircalc.h"
#include "edit/ai_projitemdata.h"
#include "edit/ai_reportpoints.h"
#include "edit/ai_tendonwidget.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include <memory>

namespace {

// These names are the link between a control and updateCtrls, and between a grid and gridChanged.
// The pre-camber grid has to report exactly the third text, or its marks stay after an edit.
const char* const kKeyAxisName = "KeyAxis";
const char* const kStateName = "ConsPreCamberName";
const char* const kPreCamGridName = "AiBridgesPreCamGridName";

// A width above zero is scaled, while zero or less becomes -1, which leaves the width to the
// label. So 40 gives aiScale(40), and the -1 of "Show report pos" is passed on unscaled.
wxButton* addButton(wxWindow* parent, wxSizer* row, int id, const char* label, int width, const char* tip) {
    wxButton* button =
        new wxButton(parent, id, label, wxDefaultPosition, wxSize(width > 0 ? aiScale(width) : -1, aiScale(20)));
    button->SetToolTip(tip);
    aiKeepWhole(button);
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    return button;
}

// showPreCamberHelp joins the pieces with nothing between them, so each line of the text carries
// its own line break. Literals without a comma between them form one piece, and a lost comma
// merges two pieces without changing the text.
const char* const kPreCamberHelp[] = {
    "Pre-camber values can be specified for each joint for three translational degrees of freedom, and also for a "
    "torsional rotation.\n",
    "\n",
    "The three translational degrees of freedom can be defined in global or local directions, selected in the "
    "'System' drop-down menu.\n",
    " Factors X/Y/Z can be used to shift between units, or to amplify a pre-camber for graphic representations.\n",
    "\n",
    "The orientation of the torsional rotation is applied about an axis perpendicular to the joint. By default, the "
    "cross-section origin\n",
    "represents the rotation center. The rotation center can be adjusted using the 'Y' and 'Z' input options and may "
    "include axis parameters.\n",
    "\n",
    "\n",
    "Joint alignment\n",
    "\n",
    "By default each joint is aligned so the bulkhead in the casting yard will be perpedicular to the segment center "
    "line.\n",
    "This alignment is adjusted automatically to account for geometry shifts caused by the application of the "
    "pre-camber.\n",
    "The pivot point for the joint rotation is the cross-section origin.\n",
    "\n",
    "The default joint alignment can be modified by:\n",
    "\n",
    "*/ Suppressing the pre-camber pivot adjustment (select 'Only Trans' for Rotation).\n",
    "*/ Selecting a specific pivot point (inputs for 'Pivot X/Y' may include axis parameters).\n",
    "*/ Imposing additional rotation adjustments at each individual joint in the 'Joint beta' and 'Joint gamma' "
    "columns.\n",
    "*/ Using the 'Long Line Rotation' calculator to compute values for the  'Joint beta' and 'Joint gamma' "
    "columns.\n",
    "\n"};

} // namespace

// The order matters: the selector exists before the tendon pages receive it, and loadData comes
// last because it calls every page widget without a null check. Until then the pages point at a
// default working copy.
AiEditBridges::AiEditBridges(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node)
    : AiEditWindow(frame, parent), m_project(node ? node->getProject() : nullptr), m_notebook(nullptr),
      m_segGroups(nullptr), m_preCam(nullptr), m_globalItems(nullptr), m_tendonIntern(nullptr), m_tendonExtern(nullptr),
      m_selector(nullptr) {
    // m_node belongs to the base class and cannot stand in the initialiser list. It must be set
    // before the pages are built, because itemBridges() reads it for the global items page.
    m_node = node;
    m_selector = new TendonPointSelector(m_project);
    // The address stays good for the editor's whole life: m_bridges is a member, and loadData
    // assigns new content to it instead of replacing the object.
    m_selector->m_sourceBridgeSketch = &m_bridges.m_bridgeSketch3D;
    m_selector->m_editFrame = frame;
    m_selector->bridgeMode = 1;
    if (m_project)
        m_format = m_project->m_projSetting.m_dialogFormat;
    // Without a project the local tree stands in, so the pages still get a tree and not a null
    // pointer.
    TirNakParamTrees* projectValues = m_project ? &m_project->m_paramTrees : &m_localValues;
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddSpacer(aiScale(5));

    wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(createAiBottomLabel(this, "Axis"), 0, wxEXPAND);
    addButton(this, top, AiEditBridges_SetAxis, "Set", 40, "Set axis by project");
    top->Add(new AiLabelCtrl(this, this, kKeyAxisName, &m_bridges.m_axisName, true, -1), 1, wxEXPAND);
    top->Add(createAiBottomLabel(this, "Pre-camber"), 0, wxEXPAND);
    addButton(this, top, AiEditBridges_PreCamberState, "Set", 40, "Change state of pre-camber");
    top->Add(new AiLabelCtrl(this, this, kStateName, &m_stateText, false, 100), 0, wxEXPAND);
    addButton(this, top, AiEditBridges_ReportPos, "Show report pos", -1, "Show tabular report positions");
    addButton(this, top, AiEditBridges_AllReportPos, "All report pos", -1,
              "Show tabular data of all possible report positions");
    sizer->Add(top, 0, wxEXPAND);
    sizer->AddSpacer(aiScale(2));

    m_notebook = new wxNotebook(this, wxID_ANY);
    // The pages of tables scroll where the frame is lower than their tables' least rows.
    wxScrolledWindow* constructPage = aiNewScrollingPage(m_notebook);
    AiOnSizeWindow* construct = new AiOnSizeWindow(constructPage);
    buildConstructPage(construct);
    aiSetPageContent(constructPage, construct);
    m_notebook->AddPage(constructPage, "Construct");
    m_preCam = new AiBridgesPreCamWidget(m_notebook, this, &m_bridges, &m_format, projectValues, &m_localValues);
    m_notebook->AddPage(m_preCam, "Pre-camber");
    wxScrolledWindow* globalPage = aiNewScrollingPage(m_notebook);
    // Unlike the two lists, which lie in the working copy, the last argument is the item's own
    // bridge. It is null when the node has no item or the item has no bridge.
    m_globalItems = new AiGlobalItemsWidget(globalPage, this, &m_bridges.m_globItems, &m_bridges.m_segGroupList,
                                            projectValues, &m_format, itemBridges());
    aiSetPageContent(globalPage, m_globalItems);
    m_notebook->AddPage(globalPage, "Global items");
    m_tendonIntern =
        new AiTendonWidget(m_notebook, this, &m_bridges.m_tendonContent.m_intern, projectValues, &m_format, m_selector);
    m_notebook->AddPage(m_tendonIntern, "Td Intern");
    m_tendonExtern =
        new AiTendonWidget(m_notebook, this, &m_bridges.m_tendonContent.m_extern, projectValues, &m_format, m_selector);
    m_notebook->AddPage(m_tendonExtern, "Td Extern");
    sizer->Add(m_notebook, 1, wxEXPAND);
    SetSizer(sizer);
    // Fills the pages from the item and resets the changed flag, so opening the editor does not
    // count as an edit.
    loadData();
}

// The base class would destroy the child windows only after this body and after the members are
// gone. Destroying them here also lets the pages go while the working copy, formats and value
// trees they point to still exist.
AiEditBridges::~AiEditBridges() {
    // The tendon pages keep the selector until they are gone.
    DestroyChildren();
    delete m_selector;
}

void AiEditBridges::buildConstructPage(wxWindow* page) {
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(createAiBottomLabel(page, "Misc."), 0, wxEXPAND);
    addButton(page, row, AiEditBridges_Sync, "Sync", 40,
              "Synchronize segment names and castSeq with segment group data");
    addButton(page, row, AiEditBridges_SyncDefault, "Sync and def", 80,
              "Synchronize segment and castSeq by segment group data and set default names");
    row->AddSpacer(aiScale(3));
    row->Add(createAiBottomLabel(page, "VariLen"), 0, wxEXPAND);
    const wxString variLen[] = {"Proportional", "Absolute"};
    row->Add(new AiComboBoxCtrl(page, this, 2, variLen, "VariLenName", &m_bridges.m_variLenType, 100), 0, wxEXPAND);
    sizer->Add(row, 0, wxEXPAND);
    sizer->AddSpacer(aiScale(5));
    // The axis name is handed over by address. chooseKeyAxis assigns to that same string, so the
    // pointer stays good when another axis is chosen.
    m_segGroups = new AiBridgeSegGroupWidget(page, this, &m_bridges.m_segGroupList, m_project, &m_bridges.m_axisName);
    sizer->Add(m_segGroups, 1, wxEXPAND);
    page->SetSizer(sizer);
}

ProjBaseItem* AiEditBridges::item() const {
    return m_node ? m_node->m_item : nullptr;
}

// Null without a node, without an item, or when the item holds no bridge, so callers test the
// result before they use it.
BIBridges* AiEditBridges::itemBridges() const {
    ProjBaseItem* it = item();
    return it ? it->m_biBridges : nullptr;
}

// The key axis name may carry a sub-item part, so it is split and only the axis part is looked up.
// Without a project the tree stays as it was.
void AiEditBridges::buildLocalValueTree() {
    if (!m_project)
        return;
    bool found = false;
    AIString sub;
    const AIString axisName = tnSplitSubItemName(m_bridges.m_axisName, &found, &sub);
    const ProjBaseItem* axis = m_project->getBaseItem(ProjBaseItem_Axis, axisName);
    tnMakeStationValueTree(&m_localValues, m_project->m_paramTrees, axis, 0.0);
    // Copied after the tree is made, so the local tree counts as valid exactly when the project's
    // does.
    m_localValues.m_validParamValueTree = m_project->m_paramTrees.m_validParamValueTree;
}

// The label shows m_stateText by address, so the text is set before the control is updated. A
// value of 0 reads "ignore", and 1 reads "consider".
void AiEditBridges::showState() {
    m_stateText = m_bridges.m_considerPreCamber == 0 ? "ignore" : "consider";
    updateCtrls(kStateName);
}

// The copy comes first because the pages read from it, and the value tree is rebuilt before they
// do. When the item has no bridge, the working copy keeps its content and is shown again.
void AiEditBridges::loadData() {
    if (BIBridges* bridges = itemBridges())
        m_bridges = *bridges;
    buildLocalValueTree();
    m_segGroups->getItemWidget()->showItem(m_bridges.m_segGroupList.current());
    m_segGroups->getListBox()->refresh();
    m_preCam->loadData();
    m_globalItems->loadData();
    m_tendonIntern->reloadFromList();
    m_tendonExtern->reloadFromList();
    updateCtrls(nullptr);
    showState();
    m_globalItems->syncAvailableSegments();
    // Stays last, so that changes reported while the pages are being filled do not leave the frame
    // marked as changed.
    if (m_frame)
        m_frame->setChanged(false);
}

// Each page must hand over its edits before the working copy is copied into the item; a page
// stored after that would miss the recalculation. The changed flag is left alone here, as in this
// class only loadData resets it.
void AiEditBridges::storeData() {
    buildLocalValueTree();
    m_segGroups->getItemWidget()->getDataFromGrids();
    m_preCam->storeData();
    m_globalItems->storeData();
    m_tendonIntern->storeCurrent();
    m_tendonExtern->storeCurrent();
    if (BIBridges* bridges = itemBridges())
        *bridges = m_bridges;
    m_globalItems->syncAvailableSegments();
    if (m_node)
        m_node->recalcItem(true);
}

// The choice of system decides the labels of the pre-camber grid, so they are renewed at once.
// Every other parameter only marks the frame, and a null name is allowed.
void AiEditBridges::paramChanged(const char* name) {
    if (name && AIString(name) == "typeSystem_name")
        m_preCam->getGrid()->setSystemLabels();
    markChanged();
}

// Marks set by resolvePreCamber belong to the values resolved then, so an edit in that grid
// removes them. Edits in other grids leave them standing.
void AiEditBridges::gridChanged(const char* gridName) {
    if (gridName && AIString(gridName) == kPreCamGridName)
        m_preCam->getGrid()->clearMarks();
    markChanged();
}

// Without a frame nothing can be pending, so the action goes ahead. A caller must return at once
// on true, since the user has already been told.
bool AiEditBridges::refuseUnaccepted() {
    if (!m_frame || !m_frame->isChanged())
        return false;
    showAiMessage(this, "Accept data first!", "You must accept data before comitting this action!");
    return true;
}

void AiEditBridges::onCommand(wxCommandEvent& event) {
    switch (event.GetId()) {
        case AiEditBridges_SetAxis:
            chooseKeyAxis();
            break;
        case AiEditBridges_Sync:
        case AiEditBridges_SyncDefault:
            // Both commands share one call; the flag is true for "Sync and def" only, which also
            // sets default names.
            m_segGroups->sync(event.GetId() == AiEditBridges_SyncDefault);
            markChanged();
            break;
        case AiEditBridges_PreCamberState:
            togglePreCamberState();
            break;
        case AiEditBridges_ReportPos:
            showReportPositions();
            break;
        case AiEditBridges_PreCamberSync:
            syncPreCamber();
            break;
        case AiEditBridges_PreCamberResolve:
            resolvePreCamber();
            break;
        case AiEditBridges_AllReportPos:
            showAllReportPositions();
            break;
        case AiEditBridges_LongLine:
            alignJoints();
            break;
        case AiEditBridges_PreCamberHelp:
            showPreCamberHelp();
            break;
        case AiEditBridges_BuildCurrent:
            buildFromCurrentInput();
            break;
        default:
            break;
    }
}

// The choice goes into a local string first, so a cancelled chooser leaves the axis name and the
// changed flag untouched.
void AiEditBridges::chooseKeyAxis() {
    AIString name;
    if (!aiChooseSubItemName(&name, m_bridges.m_axisName, m_project, ProjBaseItem_Axis, 0, 1))
        return;
    m_bridges.m_axisName = name;
    updateCtrls(kKeyAxisName);
    markChanged();
}

// The question names the state to come: with 1 stored it offers 'ignore' and a yes stores 0, with
// 0 stored it offers 'consider' and a yes stores 1. A no changes nothing.
void AiEditBridges::togglePreCamberState() {
    const bool consider = m_bridges.m_considerPreCamber == 1;
    if (!askAiYesNo(this, "Set Pre-camber state",
                    consider ? "Set pre-camber to 'ignore'?" : "Set pre-camber to 'consider'?"))
        return;
    m_bridges.m_considerPreCamber = consider ? 0 : 1;
    showState();
    markChanged();
}

// Two things can block: other items listed by the project, and the bridge's own state. A valid
// bridge with one listed item is refused with that item's text added; an invalid bridge with an
// empty list gets the plain message. A missing item also gives an empty list, so it is tested
// again and refused.
bool AiEditBridges::refuseInvalid() {
    const ProjBaseItem* it = item();
    const AIString blockers = m_project && it ? m_project->invalidItemsText(it) : AIString();
    if (blockers.isEmpty() && it && it->m_validState == BIValidState_Valid)
        return false;
    wxString text = "Action can only be applied to a valid bridge item (re-calculate?)!";
    if (!blockers.isEmpty())
        text += "\n" + toWxString(blockers);
    showAiMessage(this, "Invalid Item!", text);
    return true;
}

void AiEditBridges::showReportPositions() {
    // The positions come from the bridge's last build: an outdated bridge would show the old ones.
    if (refuseUnaccepted() || refuseInvalid())
        return;
    aiShowReportPoints(this, item(), "Report positions");
}

// Reads the sketch of the accepted bridge but writes the result into the working copy, so the user
// still has to accept it. Pending edits are refused because that sketch would not reflect them.
void AiEditBridges::syncPreCamber() {
    if (refuseUnaccepted())
        return;
    const BIBridges* accepted = itemBridges();
    if (!accepted)
        return;
    // Build states are compared by order: anything below Geometry means the build has not reached
    // a usable sketch.
    if (accepted->m_buildState < BIBridgesBuildState_Geometry) {
        showAiMessage(this, "Unable to Sync",
                      "Bridge sketch is not valid! You must resolve this error before sync "
                      "precamber!");
        return;
    }
    m_bridges.syncPreCamber(accepted->m_bridgeSketch3D);
    // The grid must be reloaded at once, or the next store would write its old rows over the
    // synchronised ones.
    m_preCam->loadData();
    markChanged();
}

// Stores the grid first, so the formulas are resolved as typed. The item is not touched and the
// frame is not marked as changed.
void AiEditBridges::resolvePreCamber() {
    TirNakParamTrees* projectValues = m_project ? &m_project->m_paramTrees : &m_localValues;
    m_preCam->storeData();
    m_preCam->getGrid()->resolveAndMark(projectValues, &m_localValues);
}

// The cheap checks run first, because the last step calculates a whole project.
void AiEditBridges::showAllReportPositions() {
    if (refuseUnaccepted())
        return;
    const ProjBaseItem* it = item();
    if (!it || !it->m_biBridges || !m_project)
        return;
    if (refuseInvalid())
        return;
    std::unique_ptr<TirNakProject> separate(m_project->preCalcProjectFull(it));
    if (!separate) {
        showAiMessage(this, "Internal error!", "Internal error: !cloneProj ");
        return;
    }
    // The item pointer belongs to the open project, so its counterpart in the separate project is
    // looked up by name.
    aiShowReportPoints(this, separate->getBaseItemByName(it->m_name), "All available report positions");
}

// Starts from the accepted bridge, and puts the outcome into the working copy and the pre-camber
// grid. Pending edits, a missing bridge and an invalid one share a single message.
void AiEditBridges::alignJoints() {
    const ProjBaseItem* it = item();
    if ((m_frame && m_frame->isChanged()) || !it || !it->m_biBridges || it->m_validState != BIValidState_Valid) {
        showAiMessage(this, "Accept and build data first!",
                      "You must accept and build data before comitting this action!");
        return;
    }
    const BIBridges& accepted = *it->m_biBridges;
    const int segments = aiSketchSegmentCount(accepted.m_bridgeSketch3D);
    if (segments < 1)
        return;
    // A null result means that the pre-camber rows suit the number of segments; otherwise the text
    // is shown and the dialog does not open.
    if (const char* problem = aiJointDirPreCamberProblem(accepted.m_preCamber.m_count, segments)) {
        showAiMessage(this, "Invalid data", problem);
        return;
    }
    AiBridegJointDirDialog dialog(this, "Align joint faces to user requirenments", &m_jointDirSizePos, &accepted,
                                  accepted.m_jointDirData);
    // Any other result leaves the working copy and the grid as they were.
    if (runAiModalDialogCentred(dialog) != 5100)
        return;
    m_bridges.m_jointDirData = dialog.getJointDirData();
    AiBridgesPreCamGrid* grid = m_preCam->getGrid();
    // Result lines and grid rows are paired from the top until either runs out. Five lines for
    // four rows fill rows 0 to 3 and drop the last line; three lines leave row 3 unchanged.
    int row = 0;
    for (const AIStringListItem* line = dialog.getResultLines().first(); line && row < grid->GetNumberRows();
         line = line->next, ++row) {
        AIString words[2];
        aiFirstTwoWords(line->text, &words[0], &words[1]);
        // The first word of the line goes to column 7 and the second to column 8. Only the cells
        // change here; the working copy gets the values when the page is next stored, so the frame
        // has to be marked below.
        grid->SetCellValue(row, 7, toWxString(words[0]));
        grid->SetCellValue(row, 8, toWxString(words[1]));
    }
    markChanged();
}

void AiEditBridges::showPreCamberHelp() {
    wxString text;
    for (const char* piece : kPreCamberHelp)
        text += piece;
    showAiMessage2(this, "Pre-camber", text);
}

// Builds the working copy itself, without accepting it, so the item keeps its last state. Only the
// segment groups and the pre-camber are collected first; edits still held by the other pages are
// not part of this build. The available segments are matched afterwards, as the build may have
// changed them.
void AiEditBridges::buildFromCurrentInput() {
    m_segGroups->getItemWidget()->getDataFromGrids();
    m_preCam->storeData();
    if (m_project)
        m_bridges.buildTNOBridge(m_project);
    m_globalItems->syncAvailableSegments();
}
