/*
 * Shows the segments of all components as one continuous list of rows, in model order. A row
 * stores no link to its segment: every lookup counts through the components again, so rows and
 * model match only as long as fill() has run since segments were last added, removed or reordered.
 * Visibility travels both ways, written into the "View" cells by fill() and copied back into the
 * model by the two read methods. A click or the space bar on an "Info" cell leads to
 * segmentRequest(), whose choice opens one of the dialogs; edits that are confirmed there end in
 * segmentChanged().
 */
#include "views/hr_seggrid.h"

#include "ai_colour.h"
#include "ai_grideditors.h"
#include "ai_inputdialogs.h"
#include "ai_selectonechoice.h"
#include "ai_textdialog.h"
#include "ai_wxstring.h"
#include "dialogs/hr_manualcpdialogs.h"
#include "model/hr_data.h"
#include "model/hr_manualcp.h"

#include <wx/intl.h>

namespace {

const wxColour kInfoColour(230, 230, 230);
// Name cells of the 1st, 3rd ... component and of the 2nd, 4th ...
const wxColour kOddCompoColour(250, 250, 220);
const wxColour kEvenCompoColour(250, 220, 250);
// From this many segments on the row labels are wider.
constexpr int kWideRowLabels = 100;
constexpr int kKeySpace = 32;

int segmentTotal(const HrvData& model) {
    int n = 0;
    for (int c = 0; c < model.componentCount(); ++c)
        n += model.componentAt(c)->segmentCount();
    return n;
}

} // namespace

AiSegGrid::AiSegGrid(wxWindow* parent, AiRemoteWindowBase* owner, HrvData* model, const wxString& name)
    : AiGrid(parent, wxID_ANY, owner, 0, kHRSegGridColumns, name), m_model(model) {
    setupAiGrid(this, false, false, true);
    SetMinSize(wxSize(aiScale(140), aiScale(100)));
    SetColLabelSize(aiScale(20));
    SetRowLabelSize(aiScale(20));
    const int widths[kHRSegGridColumns] = {40, 40, 60};
    const char* labels[kHRSegGridColumns] = {"View", "Name", "Info"};
    for (int c = 0; c < kHRSegGridColumns; ++c) {
        SetColLabelValue(c, wxGetTranslation(labels[c]));
        SetColSize(c, aiScale(widths[c]));
    }
    setCheckColumn(HRSegGridCol_View, new AiGridCheckCellEditor(owner, "unnamed", ""));
    // The "View" column is left out here so that its check can still be toggled.
    for (int c : {HRSegGridCol_Name, HRSegGridCol_Info}) {
        wxGridCellAttr* attr = getColAttr(this, c);
        attr->SetReadOnly(true);
        SetColAttr(c, attr);
    }
}

// Takes each component's segment count off the row until the rest falls inside a component. With
// components of 3 and 2 segments, row 4 leaves 1 after the first, which is the second segment of
// the second component; row 5 leaves 2 and then 0, and runs out to null.
HRSegment* AiSegGrid::segmentOfRow(int row) const {
    if (row < 0)
        return nullptr;
    for (int c = 0; c < m_model->componentCount(); ++c) {
        AComponent* compo = m_model->componentAt(c);
        if (row < compo->segmentCount())
            return compo->segment(row);
        row -= compo->segmentCount();
    }
    return nullptr;
}

void AiSegGrid::fill() {
    const int rows = segmentTotal(*m_model);
    SetRowLabelSize(aiScale(rows >= kWideRowLabels ? 35 : 25));
    // Holds back repainting until the method returns, so the rows do not appear one by one.
    wxGridUpdateLocker lock(this);
    setSize(rows, -1, false);
    // One attribute for each colour, shared by its cells: the grid of a project of thousands of segments fills
    // without making and looking up two attributes for every row.
    wxGridCellAttr* nameAttrs[2] = {new wxGridCellAttr, new wxGridCellAttr};
    aiSetFixedBackground(nameAttrs[0], kOddCompoColour);
    aiSetFixedBackground(nameAttrs[1], kEvenCompoColour);
    wxGridCellAttr* infoAttr = new wxGridCellAttr;
    aiSetFixedBackground(infoAttr, kInfoColour);
    const wxString info = _("Info");
    int row = 0;
    for (int c = 0; c < m_model->componentCount(); ++c) {
        const AComponent* compo = m_model->componentAt(c);
        // c counts from 0, so the 1st component (c = 0) takes the odd colour and the 2nd (c = 1)
        // the even one.
        wxGridCellAttr* nameAttr = nameAttrs[c % 2];
        for (int i = 0; i < compo->segmentCount(); ++i, ++row) {
            const HRSegment* seg = compo->segment(i);
            // Only the exact value 1 is shown as visible; any other value becomes 0 once the row
            // is read back.
            SetCellValue(row, HRSegGridCol_View, boolToText(seg->Visible == 1));
            SetCellValue(row, HRSegGridCol_Name, toWxString(seg->Name));
            SetCellValue(row, HRSegGridCol_Info, info);
            // SetAttr takes over one reference with each call, so a shared attribute needs one
            // more before every cell it is given to.
            nameAttr->IncRef();
            SetAttr(row, HRSegGridCol_Name, nameAttr);
            infoAttr->IncRef();
            SetAttr(row, HRSegGridCol_Info, infoAttr);
        }
    }
    // Gives up the references from creation. The cells now keep the attributes alive, and one that
    // no cell took, as the even colour with a single component, is freed here.
    nameAttrs[0]->DecRef();
    nameAttrs[1]->DecRef();
    infoAttr->DecRef();
}

// Stops at the shorter of grid and model: segments beyond the last row keep their visibility.
void AiSegGrid::readVisibility() {
    const int rows = GetNumberRows();
    int row = 0;
    for (int c = 0; c < m_model->componentCount(); ++c) {
        AComponent* compo = m_model->componentAt(c);
        for (int i = 0; i < compo->segmentCount() && row < rows; ++i, ++row)
            compo->segment(i)->Visible = GetCellValue(row, HRSegGridCol_View) == "1" ? 1 : 0;
    }
}

void AiSegGrid::readRowVisibility(int row) {
    HRSegment* seg = segmentOfRow(row);
    // The segment is looked up in the model, which may hold more rows than the grid, so the row is
    // checked against the grid before its cell is read.
    if (seg && row < GetNumberRows())
        seg->Visible = GetCellValue(row, HRSegGridCol_View) == "1" ? 1 : 0;
}

bool AiSegGrid::handleKeyDown(wxKeyEvent& event) {
    const int row = GetGridCursorRow();
    if (event.GetKeyCode() == kKeySpace && GetGridCursorCol() == HRSegGridCol_Info && row >= 0 && row < GetNumberRows())
        segmentRequest(row);
    return false;
}

bool AiSegGrid::cellLeftClicked() {
    if (getMenuCol() == HRSegGridCol_Info && getMenuRow() >= 0 && getMenuRow() < GetNumberRows())
        segmentRequest(getMenuRow());
    return false;
}

void AiSegGrid::segmentRequest(int row) {
    HRSegment* seg = segmentOfRow(row);
    if (!seg)
        return;
    AIStringList additional;
    hrAdditionalCpNames(*seg, additional);
    // The chosen index is compared with HRSegRequest below, so the order here must stay that of
    // the enum.
    const wxString requests[4] = {_("Show Segment Info"), _("Add CP to Segment"), _("Rename additional CP"),
                                  _("Delete additional CP")};
    // Rename and delete need an existing additional CP. They stand last, so offering 2 instead of
    // 4 entries leaves them out without shifting the others.
    const int count = additional.count(-1) > 0 ? 4 : 2;
    int chosen = -1;
    if (!aiSelectOneChoice(this, _("Select Request"), _("Select Request"), &chosen, count, requests))
        return;
    switch (chosen) {
        case HRSegRequest_Info:
            showInfo(*seg);
            break;
        case HRSegRequest_AddCp:
            addControlPoints(*seg);
            break;
        case HRSegRequest_RenameCp:
            renameControlPoint(*seg);
            break;
        case HRSegRequest_DeleteCp:
            deleteControlPoint(*seg);
            break;
        default:
            break;
    }
}

void AiSegGrid::showInfo(const HRSegment& seg) {
    AIStringList lines;
    AIString line;
    line.appendFormat("Segment '%s'", seg.Name.text() ? seg.Name.text() : "");
    lines.append(line, -1);
    // appendFormat adds to what the string holds, so the first line has to be emptied before the
    // second is built.
    line.clear();
    line.appendFormat("Preliminary state '%d' (0 is casted)", seg.PrelimState);
    lines.append(line, -1);
    lines.append("Existing States:", -1);
    for (int i = 0; i < seg.stateCount(); ++i)
        lines.append(seg.stateAt(i)->StateName, -1);
    AIString text;
    for (const AIStringListItem* item = lines.first(); item; item = item->next) {
        // The break goes before every line except the first, so the text does not end in an empty
        // line.
        if (item != lines.first())
            text.append("\n");
        text.append(item->text);
    }
    showAiText(this, _("Information on Segment"), toWxString(text), wxDefaultSize);
}

// Unlike renaming and deleting, nothing is applied here after OK: the dialog itself is handed the
// segment, and only the notification is left to do.
void AiSegGrid::addControlPoints(HRSegment& seg) {
    AddManualCpDialog dialog(this, &m_addCpPlace, &m_model->Settings, &seg);
    if (runAiModalDialogCentred(dialog) == wxID_OK)
        segmentChanged();
}

void AiSegGrid::renameControlPoint(HRSegment& seg) {
    AIStringList names;
    hrAdditionalCpNames(seg, names);
    // The dialog supplies the old and the new name; the renaming is done below, after OK, so
    // leaving it otherwise reaches neither that call nor the notification.
    RenameAddCpDialog dialog(this, &m_renamePlace, names, names, &seg);
    if (runAiModalDialogCentred(dialog) != wxID_OK)
        return;
    hrRenameAdditionalCp(seg, dialog.oldName().text(), dialog.newName().text());
    segmentChanged();
}

void AiSegGrid::deleteControlPoint(HRSegment& seg) {
    AIStringList names;
    hrAdditionalCpNames(seg, names);
    AIString chosen;
    if (!chooseAiItem(this, &chosen, &names, nullptr, _("Select CP"), _("Please select additional CP to delete")))
        return;
    hrDeleteAdditionalCp(seg, chosen.text());
    segmentChanged();
}

// The grid is not filled again: its cells hold only visibility, segment name and a fixed text,
// none of which depends on control points.
void AiSegGrid::segmentChanged() {
    // A control point added, renamed or deleted changes the series of the diagrams that draw it.
    m_model->changed(HRChange_Content | HRChange_Components);
}
