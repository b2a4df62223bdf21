/*
 * Lets the user pick existing project names or enter new ones. The choose functions gather
 * candidates from the project and pass them to chooseName, which runs one shared dialog. New names
 * are judged by aiNewNameProblem, both for the single text prompt and for the import grid, where
 * aiCheckNewNames also compares the rows with each other and colours them. aiMultImportDialog runs
 * that grid and hands back paired lists of template names and new names.
 */
#include "edit/ai_choosers.h"

#include "ai_checksdialog.h"
#include "ai_colour.h"
#include "ai_grideditors.h"
#include "ai_inputdialogs.h"
#include "ai_msgdialog.h"
#include "ai_typedtext.h"
#include "ai_wxstring.h"
#include "axis/baseitem_axis.h"
#include "axis/biaxis.h"
#include "model/tirnak_project.h"

#include <cstring>

namespace {

// The choosers share this title and prompt. An empty candidate list is passed on like any other,
// which is what happens when there is no project.
bool chooseName(AIString* name, const AIString& current, const AIStringList& candidates) {
    return chooseAiItem(nullptr, name, &candidates, &current, "Choose Name", "Choose Name");
}

void appendAll(AIStringList* target, const AIStringList& source) {
    for (const AIStringListItem* line = source.first(); line; line = line->next)
        target->append(line->text, -1);
}

// The text before the first '|'.
AIString itemPart(const AIString& name) {
    // For "Axis1|P2" the bar lies at offset 5, which gives "Axis1". A name without a bar is taken
    // whole.
    const char* text = name.text();
    const char* bar = strchr(text, '|');
    AIString part;
    part.append(text, bar ? static_cast<int>(bar - text) : static_cast<int>(strlen(text)));
    return part;
}

// These texts serve as the next prompt in aiEnterNewItemName and follow a row number in
// aiCheckNewNames, so they have to read well in both places.
const char* const kInUse = "Name is already in use, choose another one...";
const char* const kBlank = "Name contains only whitespace, choose another one...";
const char* const kIllegal = "Name contains illegal special-character, choose another one...";

} // namespace

// As in the other choosers, current is taken by value, so a caller may pass the same string for it
// and for *name.
bool aiChooseItemName(AIString* name, AIString current, TirNakProject* project, int kind) {
    AIStringList candidates;
    if (project)
        project->appendItemNames(&candidates, kind, true);
    return chooseName(name, current, candidates);
}

bool aiChooseSubItemName(AIString* name, AIString current, TirNakProject* project, int kind, int mode, int flag) {
    AIStringList candidates;
    if (project)
        project->appendSubItemNamesOfType(&candidates, kind, mode, flag);
    return chooseName(name, current, candidates);
}

bool aiChooseSubItemNameOf(AIString* name, AIString current, TirNakProject* project, int kind, const AIString& itemName,
                           int mode) {
    AIStringList candidates;
    if (project)
        project->appendSubItemNamesOf(&candidates, kind, itemName, mode);
    return chooseName(name, current, candidates);
}

// The axis name may carry a part after '|', which is cut off for the lookup. The list is cleared
// first, so an unknown axis or one without data leaves it empty.
void aiAxisPointNames(AIStringList* list, TirNakProject* project, const AIString& axisName) {
    list->clear();
    ProjBaseItem* item = project ? project->getBaseItem(ProjBaseItem_Axis, itemPart(axisName)) : nullptr;
    if (item && item->m_biAxis)
        item->m_biAxis->getStationPosNames(list);
}

bool aiChooseAxisPointName(AIString* name, AIString current, TirNakProject* project, const AIString& axisName) {
    AIStringList candidates;
    aiAxisPointNames(&candidates, project, axisName);
    return chooseName(name, current, candidates);
}

// Segment groups list their point names with their data; until those items carry data they offer none.
bool aiChooseSegGroupPointName(AIString* name, AIString current, TirNakProject*, const AIString&) {
    AIStringList candidates;
    return chooseName(name, current, candidates);
}

bool aiChooseSegmentPointName(AIString* name, AIString current, TirNakProject* project, const AIString& itemName) {
    AIStringList candidates;
    if (project)
        project->getConnectionPointNames(&candidates, itemName);
    return chooseName(name, current, candidates);
}

void aiBlockOrGroupNames(AIStringList* list, TirNakProject* project) {
    // Clearing comes before the project test, so a null project gives an empty list and not the
    // caller's old names.
    list->clear();
    if (!project)
        return;
    AIStringList part;
    project->appendSubItemNamesOfType(&part, ProjBaseItem_SegGroup, 2, 1);
    appendAll(list, part);
    project->appendSubItemNamesOfType(&part, ProjBaseItem_Bridges, 3, 0);
    appendAll(list, part);
    project->appendItemNames(&part, ProjBaseItem_SegBlock, true);
    appendAll(list, part);
}

bool aiChooseBlockOrGroupName(AIString* name, AIString current, TirNakProject* project) {
    AIStringList candidates;
    aiBlockOrGroupNames(&candidates, project);
    return chooseName(name, current, candidates);
}

void aiTypedNames(AIStringList* list, TirNakProject* project, int typeMask) {
    list->clear();
    if (!project)
        return;
    if (typeMask & 1) {
        AIStringList part;
        project->appendItemNames(&part, ProjBaseItem_Segments, true);
        appendAll(list, part);
    }
    // Blocks, groups and bridges list their segments ("item|Seg1" ...) once they carry segment data.
}

bool aiChooseTypedName(AIString* name, AIString current, TirNakProject* project) {
    AiCheckEntry types[4] = {{1, "Segment"}, {1, "SegBlock"}, {1, "SegGroup"}, {1, "Bridge"}};
    if (!chooseAiChecks(nullptr, "Choose Types", "Choose available types!", types, 4))
        return false;
    // Entry i sets bit i: Segment and SegGroup ticked give 1 | 4 = 5, and accepting the dialog
    // with all four ticked gives 15. aiTypedNames relies on Segment being the lowest bit, so the
    // order of the entries must not change.
    int mask = 0;
    for (int i = 0; i < 4; i++)
        if (types[i].checked)
            mask |= 1 << i;
    AIStringList candidates;
    aiTypedNames(&candidates, project, mask);
    return chooseName(name, current, candidates);
}

// Returns the first problem found, or null for a usable name; the text is a constant and is not to
// be freed. The tests use a trimmed copy, so the caller trims its own string before storing it.
// Without a project the in-use test is left out. The bar is refused because itemPart cuts names at
// it.
const char* aiNewNameProblem(const AIString& name, TirNakProject* project) {
    AIString trimmed = name;
    aiTrimTyped(trimmed);
    if (trimmed.isEmpty())
        return kBlank;
    if (project && !project->isNameUnused(trimmed))
        return kInUse;
    if (strchr(trimmed.text(), '|'))
        return kIllegal;
    return nullptr;
}

bool aiEnterNewItemName(wxWindow* parent, AIString* name, AIString proposed, TirNakProject* project) {
    // A refused name comes back as the proposal of the next round, with the reason as its prompt.
    // *name is written on success alone, so cancelling leaves it as it was.
    const char* message = "Enter Name";
    AIString shown = proposed;
    for (;;) {
        AIString entered;
        if (!enterAiText(parent, &entered, shown.text(), "Text input", message))
            return false;
        aiTrimTyped(entered);
        message = aiNewNameProblem(entered, project);
        if (!message) {
            *name = entered;
            return true;
        }
        shown = entered;
    }
}

namespace {

// The labels and widths arrays in createControls follow the same column order.
const int kInsertCol = 0;
const int kTemplateCol = 1;
const int kRenameCol = 2;
// Grey marks rows that are left out, green a usable name, and red a refused or repeated one.
const wxColour kNotInserted(150, 150, 150);
const wxColour kGood(200, 255, 200);
const wxColour kBad(255, 200, 200);

AIString trimmedCell(wxGrid* grid, int row, int col) {
    AIString text = toAIString(grid->GetCellValue(row, col));
    aiTrimTyped(text);
    return text;
}

// The check column keeps its state as text. Just "1" counts as ticked; createControls starts the
// rows at "0".
bool isInserted(wxGrid* grid, int row) {
    return grid->GetCellValue(row, kInsertCol) == "1";
}

} // namespace

// The first pass judges each ticked row by itself; the second compares ticked rows in pairs, since
// the project knows nothing of names that exist only in the grid. The second has to come last
// because it paints red over the green of the first. Unticked rows never make the result false.
// New lines are added to messages without clearing it.
bool aiCheckNewNames(AiGrid* grid, TirNakProject* project, AIStringList* messages) {
    if (!grid)
        return false;
    bool ok = true;
    const int rows = grid->GetNumberRows();
    for (int r = 0; r < rows; r++) {
        if (!isInserted(grid, r)) {
            aiSetFixedCellBackground(grid, r, kRenameCol, kNotInserted);
            continue;
        }
        const AIString name = trimmedCell(grid, r, kRenameCol);
        const char* problem = aiNewNameProblem(name, project);
        aiSetFixedCellBackground(grid, r, kRenameCol, problem ? kBad : kGood);
        if (!problem)
            continue;
        ok = false;
        if (messages) {
            AIString line = name;
            // Rows are numbered from 1 for the user, so r = 2 gives "in row 3".
            line.appendFormat(" in row %d: %s", r + 1, problem);
            messages->append(line, -1);
        }
    }
    for (int i = 0; i < rows; i++) {
        if (!isInserted(grid, i))
            continue;
        // Pairs are reported one by one: the same name in rows 1, 2 and 4 gives three messages,
        // for 1 and 2, 1 and 4, and 2 and 4.
        const AIString first = trimmedCell(grid, i, kRenameCol);
        for (int j = i + 1; j < rows; j++) {
            if (!isInserted(grid, j) || !(trimmedCell(grid, j, kRenameCol) == first))
                continue;
            aiSetFixedCellBackground(grid, i, kRenameCol, kBad);
            aiSetFixedCellBackground(grid, j, kRenameCol, kBad);
            ok = false;
            if (messages) {
                AIString line = first;
                line.appendFormat(": identical names in row %d and %d", i + 1, j + 1);
                messages->append(line, -1);
            }
        }
    }
    return ok;
}

// The two result lists belong to the caller, and the dialog writes to them in acceptDialog alone.
// m_grid is null until createControls has run.
AiMultImportDialog::AiMultImportDialog(wxWindow* parent, AIStringList* newNames, AIStringList* templateNames,
                                       const AIStringList* importNames, TirNakProject* project)
    : AiModalDialogBase(parent, "Set imported items re-name", AI_DIALOG_OK | AI_DIALOG_CANCEL), m_newNames(newNames),
      m_templateNames(templateNames), m_importNames(importNames), m_project(project), m_grid(nullptr),
      m_checkEditor(nullptr) {}

void AiMultImportDialog::createControls(wxSizer* mainSizer) {
    // The names are counted first because the grid is created with its final number of rows. A
    // null list gives a grid without rows.
    int rows = 0;
    for (const AIStringListItem* line = m_importNames ? m_importNames->first() : nullptr; line; line = line->next)
        ++rows;
    m_grid = new AiGrid(this, wxID_ANY, this, rows, 3, "MultImportGridName");
    const char* const labels[] = {"Insert", "Template Name", "Insert Re-Name"};
    const int widths[] = {40, 100, 100};
    for (int c = 0; c < 3; c++) {
        m_grid->SetColLabelValue(c, labels[c]);
        m_grid->SetColSize(c, aiScale(widths[c]));
    }
    setupAiGrid(m_grid, true, false, true);
    m_checkEditor = m_grid->setCheckColumn(kInsertCol, new AiGridCheckCellEditor(this, "MultImportGridName", ""));
    int r = 0;
    for (const AIStringListItem* line = m_importNames ? m_importNames->first() : nullptr; line; line = line->next) {
        // A row starts unticked, with the template name as the proposed new name. The template
        // cell is read-only because acceptDialog reads it back as the name to import.
        m_grid->SetCellValue(r, kInsertCol, "0");
        m_grid->SetCellValue(r, kTemplateCol, toWxString(line->text));
        m_grid->SetCellValue(r, kRenameCol, toWxString(line->text));
        m_grid->SetReadOnly(r, kTemplateCol, true);
        ++r;
    }
    mainSizer->Add(m_grid, 1, wxEXPAND);
    SetSize(aiScaledSize(400, 400));
    // The rows are all still at "0", so this first check paints the whole rename column grey.
    aiCheckNewNames(m_grid, m_project, nullptr);
}

// One changed name or tick can alter the colour of other rows through the duplicate test, so the
// whole grid is checked and redrawn.
void AiMultImportDialog::gridChanged(const char*) {
    aiCheckNewNames(m_grid, m_project, nullptr);
    m_grid->ForceRefresh();
}

bool AiMultImportDialog::acceptDialog() {
    // Commits a cell that is still being edited, so the check and the result lists see the typed
    // text.
    if (m_grid->IsCellEditControlEnabled()) {
        m_grid->SaveEditControlValue();
        m_grid->DisableCellEditControl();
    }
    AIStringList messages;
    // On failure the messages are shown together and false is returned before the result lists are
    // touched.
    if (!aiCheckNewNames(m_grid, m_project, &messages)) {
        m_grid->ForceRefresh();
        AIString text("There are items with invalid name, see color:\n");
        for (const AIStringListItem* line = messages.first(); line; line = line->next) {
            text.append(line->text);
            text.append('\n');
        }
        showAiMessage(this, "Invalid re-names!", toWxString(text));
        return false;
    }
    // Both lists get one line per ticked row in the same loop, so line k of one belongs to line k
    // of the other. With no row ticked, both stay empty and the dialog is still accepted.
    m_newNames->clear();
    m_templateNames->clear();
    for (int r = 0; r < m_grid->GetNumberRows(); r++) {
        if (!isInserted(m_grid, r))
            continue;
        m_templateNames->append(trimmedCell(m_grid, r, kTemplateCol), -1);
        m_newNames->append(trimmedCell(m_grid, r, kRenameCol), -1);
    }
    return true;
}

bool aiMultImportDialog(wxWindow* parent, AIStringList* newNames, AIStringList* templateNames,
                        const AIStringList* importNames, TirNakProject* project) {
    if (!newNames || !templateNames)
        return false;
    // The lists are emptied up front because the return value depends on newNames. Cancelling, or
    // accepting with no row ticked, leaves it empty and gives false, so the result of ShowModal is
    // not needed.
    newNames->clear();
    templateNames->clear();
    AiMultImportDialog dialog(parent, newNames, templateNames, importNames, project);
    dialog.buildLayout();
    if (parent)
        dialog.CentreOnParent(wxBOTH);
    dialog.ShowModal();
    return newNames->first() != nullptr;
}
