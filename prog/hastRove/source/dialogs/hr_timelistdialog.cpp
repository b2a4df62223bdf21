/*
 * Edits a copy of the project's time items: a list box picks one, and a table shows its stages.
 * Input travels from the cells through readStageTable into a separate copy of the item shown, and
 * from there through storeCurrentItem into the working list; fillTable goes the other way. A
 * changed flag decides whether the way back is taken at all. The item copy is tied to its list
 * entry by name alone, so names have to stay unique and a rename must reach both.
 */
#include "dialogs/hr_timelistdialog.h"

#include <wx/button.h>

#include "ai_inputdialogs.h"
#include "ai_msgdialog.h"
#include "ai_typednumber.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "dialogs/hr_dialoghelpers.h"
#include "model/hr_data.h"

namespace {

const char kGridName[] = "HrvTimeListDialogGrid";
const char kCurrentCtrl[] = "HRTLCurrName_Name";
const int kBorder = 2;             // design units
const int kCurrentLabelWidth = 60; // design units
const int kResizeSpace = 20;       // design units
const int kGridMinHeight = 100;    // design units
// Below every day that can be typed: the first row's day is always ascending.
const int kNoDayYet = -1000000;

// The entries follow the order of HRTimeListColumn; the labels are translated when the columns are
// made.
const struct {
    const char* label;
    int width; // design units
} kColumns[kHRTimeColumns] = {{"Day", 30}, {"Stage", 80}, {"X", 80}, {"Y", 80}, {"Z", 80}};

} // namespace

HrvTimeListDialog::HrvTimeListDialog(wxWindow* parent, HrvData* data, AiSizePos* record)
    : AiTEModalSizePosDlg(parent, data->Settings.RelTestEngine, _("Time List"), record,
                          AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_data(data), m_list(data->TimeList) {
    disableAiDialogEscape(*this);
}

void HrvTimeListDialog::createControls(wxSizer* mainSizer) {
    const int border = aiScale(kBorder);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    m_box = new AiItemsListBox(this, this, wxDefaultSize);
    // These four commands have empty overrides in the class, so they are switched off; append,
    // clone, rename and delete remain.
    m_box->canReplace = false;
    m_box->canInsert = false;
    m_box->canEdit = false;
    m_box->canPushUpDown = false;
    row->Add(m_box, 10, wxEXPAND | wxALL, border);

    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(createAiRowButton(this, HRTimeList_Resize, _("Resize")), 0, wxALL, border);
    top->AddSpacer(aiScale(kResizeSpace));
    // The control is given the address of m_current.Name, so switching items assigns into
    // m_current and then needs updateCtrls to show the new name.
    top->Add(new AiXmlLabelEdit(this, this, _("Current"), kCurrentCtrl, kCurrentLabelWidth, -2, &m_current.Name), 0,
             wxALL, border);
    setCtrlsEditable(kCurrentCtrl, false);
    right->Add(top, 0, wxEXPAND);

    m_grid = new AiGrid(this, -1, this, 0, kHRTimeColumns, kGridName);
    setupAiGrid(m_grid, true, false, true);
    for (int col = 0; col < kHRTimeColumns; ++col) {
        m_grid->SetColLabelValue(col, wxGetTranslation(kColumns[col].label));
        m_grid->SetColSize(col, aiScale(kColumns[col].width));
    }
    m_grid->SetMinSize(wxSize(-1, aiScale(kGridMinHeight)));
    right->Add(m_grid, 100, wxEXPAND | wxALL, border);
    row->Add(right, 30, wxEXPAND);
    mainSizer->Add(row, 100, wxEXPAND);

    // The item has to be in place before the two calls below, which show it in the table and mark
    // it in the list box.
    m_current = m_list.empty() ? HRTimeHistItem() : m_list.front();
    fillTable();
    m_box->refresh();
}

int HrvTimeListDialog::currentIndex() const {
    for (size_t i = 0; i < m_list.size(); ++i)
        if (m_list[i].Name == m_current.Name)
            return static_cast<int>(i);
    return -1;
}

void HrvTimeListDialog::fillTable() {
    updateCtrls(kCurrentCtrl);
    if (!m_grid)
        return;
    m_grid->setSize(m_current.Count(), -1, true);
    for (int r = 0; r < m_current.Count(); ++r) {
        const HRTimeStage& stage = m_current.Stages[static_cast<size_t>(r)];
        m_grid->SetCellValue(r, HRTimeCol_Day, wxString::Format("%d", stage.Day));
        m_grid->SetCellValue(r, HRTimeCol_Stage, toWxString(stage.Name));
        setGridPointCells(m_grid, r, HRTimeCol_Values, stage.Values, m_data->Settings, true);
    }
    // The table shows the item as it is: nothing to store yet.
    m_changed = false;
}

bool HrvTimeListDialog::readStageTable(AIString& message) {
    // Text in a cell that is still being edited lives in the editor; without this call the last
    // entry would be missed.
    m_grid->SaveEditControlValue();
    const int rows = m_grid->GetNumberRows();
    if (rows < 1) {
        message.append("Invalid count of rows! At least one is required!");
        return false;
    }
    // Success is judged by whether the message grew, so text the caller put there earlier does not
    // count as an error.
    const int before = message.getLength();
    // The Resize button changes just the grid, so the stage count catches up here and Stages[r]
    // exists for each row. From here on m_current may be altered even if a check fails; the
    // working list still holds the old item.
    m_current.setStageCount(rows);
    int previous = kNoDayYet;
    for (int r = 0; r < rows; ++r) {
        HRTimeStage& stage = m_current.Stages[static_cast<size_t>(r)];
        int day = 0;
        // One whole number, as typed ("12,0" is 12); "12a" or "12,5" is no day.
        if (!aiReadTypedInt(toAIString(m_grid->GetCellValue(r, HRTimeCol_Day)).text(), &day)) {
            message.appendFormat("Invalid day in row %d\n", r + 1);
        } else {
            stage.Day = day;
            // A rejected day does not move the limit: days 5, 3, 4 report rows 2 and 3, because 4
            // is still compared with 5. An equal day is reported as well.
            if (day > previous)
                previous = day;
            else
                message.appendFormat("Not ascending day in row %d\n", r + 1);
        }
        // The day is written back in plain form, so "12,0" turns into 12. After an unreadable
        // entry stage.Day is untouched and the cell shows the day the stage already held.
        m_grid->SetCellValue(r, HRTimeCol_Day, wxString::Format("%d", stage.Day));
        stage.Name = toAIString(m_grid->GetCellValue(r, HRTimeCol_Stage));
        for (int c = HRTimeCol_Values; c < HRTimeCol_Values + 3; ++c) {
            double unused = 0.0;
            // A blank coordinate passes, other text must read as a number. The value is dropped
            // here because getGridPointCells reads the three cells together below. Columns are
            // counted from 1 in the message, so X is col 3.
            if (!toAIString(m_grid->GetCellValue(r, c)).isBlank() && !readGridNumberCell(m_grid, r, c, &unused))
                message.appendFormat("Not a number in row %d col %d\n", r + 1, c + 1);
        }
        stage.Values = getGridPointCells(m_grid, r, HRTimeCol_Values, m_data->Settings, true);
    }
    return message.getLength() == before;
}

bool HrvTimeListDialog::storeCurrentItem() {
    if (!m_changed)
        return true;
    const int index = currentIndex();
    // With no list entry, as after the last item was deleted, there is nowhere to store to, so the
    // caller may go on.
    if (index < 0) {
        m_changed = false;
        return true;
    }
    AIString message;
    if (!readStageTable(message)) {
        message.append("Resolve errors before proceeding!");
        showAiMessage(this, _("Errors in data!"), toWxString(message));
        return false;
    }
    m_list[static_cast<size_t>(index)] = m_current;
    m_changed = false;
    return true;
}

void HrvTimeListDialog::getItems(wxArrayString& names, int& current) {
    names.Clear();
    for (const HRTimeHistItem& item : m_list)
        names.Add(toWxString(item.Name));
    current = currentIndex();
}

void HrvTimeListDialog::itemSelected(int index) {
    // Selecting the item shown leaves nothing; the list box reports a lone item as selected on every refresh.
    if (index == currentIndex())
        return;
    if (!storeCurrentItem()) {
        // The refused item stays current; the refresh is there to take the list box back from the
        // clicked row to it.
        m_box->refresh();
        return;
    }
    // Storing replaces an entry in place, so index still means the chosen item. An index outside
    // the list shows an empty item.
    m_current =
        index >= 0 && index < static_cast<int>(m_list.size()) ? m_list[static_cast<size_t>(index)] : HRTimeHistItem();
    fillTable();
}

bool HrvTimeListDialog::askNewName(AIString& name, const char* start) {
    AIStringList taken;
    for (const HRTimeHistItem& item : m_list)
        taken.append(item.Name, -1);
    return enterUniqueName(this, &name, start, _("Type item name"), _("Type item name"), &taken);
}

void HrvTimeListDialog::appendItem() {
    if (!storeCurrentItem())
        return;
    AIString name;
    if (!askNewName(name, ""))
        return;
    m_current = HRTimeHistItem();
    m_current.setStageCount(1);
    m_current.Name = name;
    m_list.push_back(m_current);
    fillTable();
    m_box->refresh();
    // Set last because fillTable clears the flag. The new item's table is thus checked before it
    // can be left or accepted, even if nothing was typed.
    m_changed = true;
}

void HrvTimeListDialog::cloneItem() {
    if (!storeCurrentItem())
        return;
    AIString name;
    if (!askNewName(name, ""))
        return;
    // After the store m_current equals its list entry, so a new name is enough to make the clone;
    // the original entry keeps its own.
    m_current.Name = name;
    m_list.push_back(m_current);
    fillTable();
    m_box->refresh();
    m_changed = true;
}

void HrvTimeListDialog::renameItem() {
    const int index = currentIndex();
    if (index < 0)
        return;
    AIString name;
    if (!askNewName(name, m_current.Name.text()))
        return;
    // Both copies take the name together, or currentIndex would no longer find the item. Unstored
    // table edits stay in the grid for the next store.
    m_current.Name = name;
    m_list[static_cast<size_t>(index)].Name = name;
    updateCtrls(kCurrentCtrl);
    m_box->refresh();
}

void HrvTimeListDialog::deleteItem() {
    const int index = currentIndex();
    if (index < 0)
        return;
    const wxString question = wxString::Format(_("Are you sure to delete item '%s'?"), toWxString(m_current.Name));
    if (!askAiYesNo(this, _("Confirm to delete item"), question))
        return;
    // Pending edits of the deleted item are not stored; fillTable clears the flag with the next
    // item shown.
    m_list.erase(m_list.begin() + index);
    m_current = m_list.empty() ? HRTimeHistItem() : m_list.front();
    fillTable();
    m_box->refresh();
}

void HrvTimeListDialog::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() != HRTimeList_Resize)
        return;
    if (currentIndex() < 0) {
        showAiMessage(this, _("Errors in data!"), _("No valid item selected or appended!"));
        return;
    }
    int rows = m_grid->GetNumberRows();
    if (!enterAiInteger(this, _("Number of rows"), _("Number of rows"), &rows, 1, 1, 0))
        return;
    m_grid->setSize(rows, -1, true);
    m_changed = true;
}

void HrvTimeListDialog::paramChanged(const char* name) {
    AiTEModalSizePosDlg::paramChanged(name);
    m_changed = true;
}

void HrvTimeListDialog::gridChanged(const char* gridName) {
    m_changed = true;
}

void HrvTimeListDialog::gridRowsChanged(const char* gridName) {
    m_changed = true;
}

bool HrvTimeListDialog::acceptDialog() {
    if (!storeCurrentItem())
        return false;
    m_data->TimeList = m_list;
    return true;
}
