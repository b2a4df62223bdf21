#include "frame/hr_compodialogs.h"

#include "ai_colour.h"
#include "ai_grid.h"
#include "ai_grideditors.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_wxstring.h"

#include <wx/intl.h>

#include <set>
#include <string>

namespace {

const wxColour kReadOnlyColour(230, 230, 230);
const wxColour kInvalidColour(255, 150, 150);

std::string key(const AIString& name) {
    return std::string(name.text(), name.getLength());
}

// name, then name(1), name(2) ... : the first that is not taken.
AIString freeName(const AIString& name, const std::set<std::string>& taken) {
    AIString candidate = name;
    for (int n = 1; taken.count(key(candidate)); ++n) {
        candidate = name;
        candidate.appendFormat("(%d)", n);
    }
    return candidate;
}

} // namespace

// ---- HrvRenameCompoDialog --------------------------------------------------------------------------------------

HrvRenameCompoDialog::HrvRenameCompoDialog(wxWindow* parent, GuiRelTestEngIFA* engine, const HRCompoTable* fixed,
                                           HRCompoTable* editable, const char* note, AiSizePos* record)
    : AiTEModalSizePosDlg(parent, engine, _("Rename Components to More Convenient Names"), record,
                          AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_fixed(fixed), m_editable(editable), m_note(note ? note : ""), m_fixedGrid(nullptr), m_editGrid(nullptr) {}

AiGrid* HrvRenameCompoDialog::addGrid(wxSizer* sizer, const HRCompoTable& table, const char* name, bool editable) {
    AiGrid* grid = new AiGrid(this, -1, this, static_cast<int>(table.size()), 2, name);
    setupAiGrid(grid, false, false, false);
    grid->SetColLabelValue(0, _("Original name"));
    grid->SetColLabelValue(1, _("Rename"));
    grid->SetColSize(0, aiScale(200));
    grid->SetColSize(1, aiScale(200));
    for (int row = 0; row < static_cast<int>(table.size()); ++row) {
        const AComponent* compo = table[row].Compo;
        grid->SetCellValue(row, 0, toWxString(compo ? compo->OrigName : AIString()));
        grid->SetCellValue(row, 1, toWxString(hrNormaliseCompoName(compo ? compo->Name : table[row].Name)));
        for (int col = 0; col < 2; ++col) {
            if (col == 0 || !editable) {
                grid->SetReadOnly(row, col, true);
                aiSetFixedCellBackground(grid, row, col, kReadOnlyColour);
            }
        }
    }
    // Long component names show whole: a column as wide as its longest name, never narrower than at first.
    for (int col = 0; col < 2; ++col) {
        const int least = grid->GetColSize(col);
        grid->AutoSizeColumn(col, false);
        if (grid->GetColSize(col) < least)
            grid->SetColSize(col, least);
    }
    sizer->Add(grid, 100, wxEXPAND | wxALL, aiScale(2));
    return grid;
}

void HrvRenameCompoDialog::createControls(wxSizer* mainSizer) {
    if (m_fixed && !m_fixed->empty()) {
        addLabelledLine(this, mainSizer, _("Previously imported components, for information"), -1, -1);
        m_fixedGrid = addGrid(mainSizer, *m_fixed, "HrvRenameCompoGridFix", false);
    }
    if (!m_note.isBlank())
        mainSizer->Add(createAiInfoWindow(this, toWxString(m_note), -1), 0, wxEXPAND | wxALL, aiScale(2));
    addLabelledLine(this, mainSizer, _("New components, rename to convenient names"), -1, -1);
    m_editGrid = addGrid(mainSizer, *m_editable, "HrvRenameCompoGrid", true);
}

bool HrvRenameCompoDialog::acceptDialog() {
    m_editGrid->SaveEditControlValue();
    std::set<std::string> taken;
    if (m_fixed)
        for (const HRCompoTableEntry& entry : *m_fixed)
            taken.insert(key(entry.Name));
    std::vector<AIString> names;
    for (int row = 0; row < m_editGrid->GetNumberRows(); ++row) {
        AIString name = hrNormaliseCompoName(toAIString(m_editGrid->GetCellValue(row, 1)));
        if (name.isBlank() || taken.count(key(name))) {
            aiSetFixedCellBackground(m_editGrid, row, 1, kInvalidColour);
            m_editGrid->ForceRefresh();
            showAiMessage(this, _("Invalid re-names"),
                          _("There are invalid re-names!\nUse unique and no 'empty' names!"));
            return false;
        }
        aiSetFixedCellBackground(m_editGrid, row, 1, *wxWHITE);
        taken.insert(key(name));
        names.push_back(name);
    }
    // A refused attempt writes nothing: callers that apply the table after Cancel must not see a blank name.
    for (size_t i = 0; i < names.size() && i < m_editable->size(); ++i)
        (*m_editable)[i].Name = names[i];
    return true;
}

bool HrvRenameCompoDialog::cancelDialog() {
    std::set<std::string> fixedNames;
    if (m_fixed)
        for (const HRCompoTableEntry& entry : *m_fixed)
            if (entry.Compo)
                fixedNames.insert(key(hrNormaliseCompoName(entry.Compo->Name)));
    bool clash = false;
    for (const HRCompoTableEntry& entry : *m_editable)
        if (entry.Compo && fixedNames.count(key(hrNormaliseCompoName(entry.Compo->Name))))
            clash = true;
    if (!clash)
        return true;
    if (askAiYesNo(this, _("Invalid re-names"),
                   _("There are invalid re-names!\nPress 'Ok' and rename the components to gain unique names.\n") +
                       _("Press No or cancel dialog to automatically rename components.")))
        return false;
    std::set<std::string> taken = fixedNames;
    for (HRCompoTableEntry& entry : *m_editable) {
        if (!entry.Compo)
            continue;
        const AIString name = freeName(hrNormaliseCompoName(entry.Compo->Name), taken);
        taken.insert(key(name));
        entry.Name = name;
    }
    return true;
}

// ---- HrvUpdateCompoDialog --------------------------------------------------------------------------------------

HrvUpdateCompoDialog::HrvUpdateCompoDialog(wxWindow* parent, GuiRelTestEngIFA* engine, const HRCompoTable* project,
                                           const HRCompoTable* transfer, AiSizePos* record)
    : AiTEModalSizePosDlg(parent, engine, _("Update Components by Transfer Data"), record,
                          AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_project(project), m_transfer(transfer), m_grid(nullptr) {}

AIStringList HrvUpdateCompoDialog::choicesFor(const AComponent* compo) const {
    AIStringList choices;
    choices.append("SKIP", -1);
    if (compo && m_transfer)
        for (const HRCompoTableEntry& entry : *m_transfer)
            if (entry.Compo && entry.Compo->segmentCount() == compo->segmentCount())
                choices.append(entry.Name.text(), -1);
    return choices;
}

void HrvUpdateCompoDialog::createControls(wxSizer* mainSizer) {
    mainSizer->Add(createAiInfoWindow(this, _("Use drop down to link 'Update' from transfer file to 'Component'!"), -1),
                   0, wxEXPAND | wxALL, aiScale(2));
    mainSizer->Add(
        createAiInfoWindow(this, _("Only components with same number of segments are provided to update!"), -1), 0,
        wxEXPAND | wxALL, aiScale(2));
    mainSizer->Add(createAiInfoWindow(this, _("Leave 'SKIP' in 'Update' to not update components."), -1), 0,
                   wxEXPAND | wxALL, aiScale(2));
    const int rows = m_project ? static_cast<int>(m_project->size()) : 0;
    m_grid = new AiGrid(this, -1, this, rows, 2, "HrvUpdateCompoDialogGrid");
    setupAiGrid(m_grid, false, false, true);
    m_grid->SetColLabelValue(0, _("Component"));
    m_grid->SetColLabelValue(1, _("Update"));
    for (int row = 0; row < rows; ++row) {
        const HRCompoTableEntry& entry = (*m_project)[row];
        m_grid->SetCellValue(row, 0, toWxString(entry.Compo ? entry.Compo->Name : entry.Name));
        m_grid->SetReadOnly(row, 0, true);
        m_grid->SetCellValue(row, 1, "SKIP");
        m_grid->SetCellEditor(
            row, 1,
            new AiGridComboCellEditor(this, "HrvUpdateCompoDialogGrid", toWxArrayString(choicesFor(entry.Compo))));
    }
    m_grid->SetColSize(0, aiScale(120));
    m_grid->AutoSizeColumn(0, false);
    if (m_grid->GetColSize(0) < aiScale(120))
        m_grid->SetColSize(0, aiScale(120));
    m_grid->SetColSize(1, aiScale(120));
    mainSizer->Add(m_grid, 100, wxEXPAND | wxALL, aiScale(2));
}

bool HrvUpdateCompoDialog::acceptDialog() {
    m_grid->SaveEditControlValue();
    m_pairing.clear();
    for (int row = 0; row < m_grid->GetNumberRows(); ++row)
        m_pairing.append(toAIString(m_grid->GetCellValue(row, 1)).text(), -1);
    return true;
}
