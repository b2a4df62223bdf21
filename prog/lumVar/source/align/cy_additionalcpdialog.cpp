/*
 * Turns a segment's additional control points into grid rows and the rows back into definitions.
 * The table is filled from a definition list; after editing, validation either reports every fault
 * or rebuilds a list from the rows, the segment's own on OK or a template's on saving. Next to
 * each offset it writes, the table keeps the exact number and the text shown for it, so an
 * untouched cell loses no digits on the way back. The link choices are collected once, when the
 * table is built, so the segment's point lists must be complete by then.
 */
#include "align/cy_additionalcpdialog.h"

#include "ai_grideditors.h"
#include "ai_gtegrid.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_typedtext.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "model/cy_cellnumber.h"
#include "model/cy_segstate.h"
#include "model/cy_settings.h"
#include "setup/cy_gridvec3.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>

namespace {

const char* const kTableName = "AdditionalCpTable";
// These three words are both what the cells show and what the code compares when it reads the
// cells back. They are therefore not translated, unlike the column titles; translating them in one
// place only would break the matching.
const char* const kNoLink = "no link";
const char* const kBulkhead = "bulkhead";
const char* const kJoint = "joint";
// Titles and widths are indexed by AdditionalCpTable's column numbers: both arrays need Col_Count
// entries in that order.
const char* const kColumns[] = {"CP Name", "Offset X", "Offset Y", "Offset Z", "Pos", "Linked to"};
const int kWidths[] = {120, 60, 60, 60, 60, 120};

// Works on a copy, so the caller's text stays as typed.
AIString trimmed(const AIString& text) {
    AIString out = text;
    aiTrimTyped(out);
    return out;
}

} // namespace

// ---- the table ----------------------------------------------------------------------------------------------------

AdditionalCpTable::AdditionalCpTable(wxWindow* parent, AiRemoteWindowBase* owner, const FinSegTrunc* segment,
                                     const CYSettings* settings)
    : AiGrid(parent, wxID_ANY, owner, 0, Col_Count, kTableName), m_segment(segment), m_settings(settings) {
    setupAiGrid(this, true, false, false);
    SetRowLabelSize(aiScale(45));
    SetColLabelSize(aiScale(20));
    for (int c = 0; c < Col_Count; ++c) {
        SetColLabelValue(c, wxGetTranslation(kColumns[c]));
        SetColSize(c, aiScale(kWidths[c]));
    }
    wxArrayString pos;
    pos.Add(kBulkhead);
    pos.Add(kJoint);
    setComboColumn(Col_Pos, new AiGridComboCellEditor(owner, kTableName, pos));
    SetMinSize(aiScaledSize(230, 100));

    // "no link" heads both lists, so it stays a valid choice whatever the row's "Pos" says.
    m_bulkheadChoices.append(kNoLink, 0);
    m_jointChoices.append(kNoLink, 0);
    for (const CpPosJointBH& cp : segment->m_bhMouldCpList)
        m_bulkheadChoices.append(cp.m_name, 0);
    // For the two base types the joint's points come from the segment's stored list; for other
    // types the segment is asked for the names at its joint station.
    if (segment->m_type == FinSegType_BaseDown || segment->m_type == FinSegType_BaseUp) {
        for (const CpPosJointBH& cp : segment->m_cpPosJointBHAll)
            m_jointChoices.append(cp.m_name, 0);
    } else {
        segment->cpNamesAtJointStation(m_jointChoices);
    }
}

// Decided by the cell's present text, so changing "Pos" switches the list at once. Any text other
// than "bulkhead", a blank one included, counts as joint.
const AIStringList& AdditionalCpTable::choicesOfRow(int row) const {
    return cyCellText(this, row, Col_Pos) == kBulkhead ? m_bulkheadChoices : m_jointChoices;
}

// A row outside the grid is ignored: neither cells nor remembered values change.
void AdditionalCpTable::writeOffsets(int row, const AiPoint3D& offsets) {
    if (row < 0 || row >= GetNumberRows())
        return;
    writeGridVec3(offsets, this, row, Col_OffsetX, *m_settings);
    // The memory grows only as far as the highest row written. Writing row 3 first gives four
    // entries, of which 0 to 2 stay unknown and are read from their text.
    if (static_cast<int>(m_written.size()) <= row)
        m_written.resize(static_cast<size_t>(row) + 1);
    Written& w = m_written[static_cast<size_t>(row)];
    w.known = true;
    const double values[3] = {offsets.x, offsets.y, offsets.z};
    for (int k = 0; k < 3; ++k) {
        // The text is read back from the cell after writing, because readOffsets later compares
        // against exactly what the cell shows.
        w.text[k] = cyCellText(this, row, Col_OffsetX + k);
        w.value[k] = values[k];
    }
}

bool AdditionalCpTable::readOffsets(int row, AiPoint3D& offsets) const {
    const bool numbers = readGridVec3(offsets, const_cast<AdditionalCpTable*>(this), row, Col_OffsetX, *m_settings);
    // Without a remembered entry, or with a cell that holds no number, the result of reading the
    // text stands as it is.
    if (!numbers || row < 0 || row >= static_cast<int>(m_written.size()) || !m_written[static_cast<size_t>(row)].known)
        return numbers;
    const Written& w = m_written[static_cast<size_t>(row)];
    double* values[3] = {&offsets.x, &offsets.y, &offsets.z};
    // Each cell is judged alone. If 1.23456 is shown as 1.235 and only Y is retyped, X still
    // returns 1.23456 while Y returns the typed number.
    for (int k = 0; k < 3; ++k)
        if (cyCellText(this, row, Col_OffsetX + k) == w.text[k])
            *values[k] = w.value[k];
    return true;
}

void AdditionalCpTable::appendCellMenuItems(wxMenu* menu) {
    const int row = getMenuRow();
    if (getMenuCol() != Col_Link || row < 0 || row >= GetNumberRows())
        return;
    menu->AppendSeparator();
    int id = AiGridMenu_FirstDerived;
    // The menu id carries the choice's position: the first derived id is "no link", the next one
    // the first point. Choices that would pass AiGridMenu_Last are not offered, which keeps the
    // ids inside the grid's range.
    for (const AIStringListItem* item = choicesOfRow(row).first(); item && id <= AiGridMenu_Last; item = item->next)
        menu->Append(id++, toWxString(item->text));
}

bool AdditionalCpTable::handleMenuCommand(wxCommandEvent& event) {
    const int row = getMenuRow();
    if (event.GetId() < AiGridMenu_FirstDerived || getMenuCol() != Col_Link || row < 0 || row >= GetNumberRows())
        return false;
    AIString name;
    int id = AiGridMenu_FirstDerived;
    // Finds the name by counting through the same list from the same first id as
    // appendCellMenuItems. Both loops must keep the same order and start, or the wrong link would
    // be written.
    for (const AIStringListItem* item = choicesOfRow(row).first(); item; item = item->next, ++id)
        if (id == event.GetId())
            name = item->text;
    cySetCellText(this, row, Col_Link, name.text());
    return true;
}

void fillAdditionalCpTable(AdditionalCpTable* table, const CpAddPointAll& points) {
    table->setSize(points.count(), -1, false);
    // Entries of an earlier, longer set would otherwise outlive it and could be matched against
    // rows added later.
    table->forgetOffsets();
    int row = 0;
    for (const CpAddPoint& point : points) {
        cySetCellText(table, row, 0, point.m_name.text());
        table->writeOffsets(row, point.m_posIdeal);
        // Any non-zero position is shown as joint; reading the row back stores 1 for it.
        cySetCellText(table, row, AdditionalCpTable::Col_Pos, point.m_segPos != 0 ? kJoint : kBulkhead);
        cySetCellText(table, row, AdditionalCpTable::Col_Link,
                      point.m_linkName.isBlank() ? kNoLink : point.m_linkName.text());
        ++row;
    }
}

// Works in two passes: the first checks all rows and collects the faults, the second writes. The
// target is cleared only after the first pass found nothing, which is what lets OK pass the
// segment's own list.
bool validateAdditionalCpTable(AdditionalCpTable* table, AIStringList& errors, CpAddPointAll& target) {
    AIStringList taken;
    const FinSegTrunc& seg = *table->segment();
    // Names of the segment's own control points are reserved from the start. Generated points are
    // left out, so a row may bear the name of one.
    for (int i = 0; i < seg.countSub(); ++i)
        for (const ControlPoint3D& cp : seg.sub(i).m_cps)
            if (!cp.m_generated)
                taken.append(cp.m_name, 0);
    const int rows = table->GetNumberRows();
    // Faults are counted apart from the list, since the caller's list may already hold lines that
    // must not affect the result.
    int faults = 0;
    auto fault = [&](const AIString& line) {
        errors.append(line, 0);
        ++faults;
    };
    for (int r = 0; r < rows; ++r) {
        const AIString name = trimmed(cyCellText(table, r, AdditionalCpTable::Col_Name));
        AIString line;
        if (name.isBlank()) {
            line.appendFormat("empty name in row %d", r + 1);
            fault(line);
        }
        // An empty name matches nothing in the list, so a second blank name is caught through a flag.
        const bool blankTaken = name.isBlank() && taken.find(AIString("\x01"));
        // A name is reserved by its first row, and only later rows are reported: with "P1" in rows
        // 1, 2 and 3, the faults name rows 2 and 3.
        if (taken.find(name) || blankTaken) {
            line.clear();
            line.appendFormat("not unique name '%s' in row %d", name.text(), r + 1);
            fault(line);
        } else {
            taken.append(name.isBlank() ? AIString("\x01") : name, 0);
        }
        AiPoint3D offsets;
        // The numbers read here are dropped; this pass only needs to know whether they can be
        // read.
        if (!table->readOffsets(r, offsets)) {
            line.clear();
            line.appendFormat("invalid coordinate data in '%s' row %d", name.text(), r + 1);
            fault(line);
        }
        // The link is checked against the list for the row's present "Pos". A bulkhead point
        // chosen before "Pos" was changed to joint is reported as unknown, unless the joint has a
        // point of that name too.
        const AIString link = cyCellText(table, r, AdditionalCpTable::Col_Link);
        line.clear();
        if (link.isBlank()) {
            line.appendFormat("Missing 'Linked to' in '%s' row %d (use context menu)", name.text(), r + 1);
            fault(line);
        } else if (!table->choicesOfRow(r).find(link)) {
            line.appendFormat("Unknown 'Linked to' '%s' in '%s' row %d", link.text(), name.text(), r + 1);
            fault(line);
        }
    }
    if (faults > 0)
        return false;
    target.clear();
    for (int r = 0; r < rows; ++r) {
        CpAddPoint* point = target.appendNew();
        point->m_name = cyCellText(table, r, AdditionalCpTable::Col_Name);
        // The result needs no check, as the first pass has read the same cells successfully.
        table->readOffsets(r, point->m_posIdeal);
        point->m_segPos = cyCellText(table, r, AdditionalCpTable::Col_Pos) == kBulkhead ? 0 : 1;
        point->m_linkName = cyCellText(table, r, AdditionalCpTable::Col_Link);
        // In the definitions an empty link name means no link; this reverses what
        // fillAdditionalCpTable writes.
        if (point->m_linkName == kNoLink)
            point->m_linkName.clear();
    }
    return true;
}

// ---- the dialog ---------------------------------------------------------------------------------------------------

AdditionalCpDialog::AdditionalCpDialog(wxWindow* parent, FinSegTrunc* segment, CYSettings* settings,
                                       CYAddPointTemplateList* templates)
    : AiTEModalDlg(parent, settings->m_relTestEngine, wxGetTranslation("Additional control points"),
                   AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_segment(segment), m_settings(settings), m_templates(templates) {}

// Without a segment no table is made and m_table stays null; acceptDialog and otherButton check
// for that.
void AdditionalCpDialog::createControls(wxSizer* mainSizer) {
    if (!m_segment)
        return;
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxButton* resize = new wxButton(this, Id_Resize, _("Resize"), wxDefaultPosition, aiScaledRowSize(60, -2));
    resize->SetToolTip(_("Resize table"));
    row->Add(resize, 0, wxALIGN_CENTER_VERTICAL);
    AiXmlLabelEdit* units =
        new AiXmlLabelEdit(this, this, _("Units"), "Units_Name", cyUnitsLabel(m_settings->TypeOfUnits).text(), -1, -2);
    units->ctrl()->setEditable("Units_Name", false);
    row->Add(units, 100, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    row->AddSpacer(40);
    wxButton* save = new wxButton(this, Id_SaveTemplate, _("Save template"));
    save->SetToolTip(_("Save additional points as a template"));
    row->Add(save, 0, wxALIGN_CENTER_VERTICAL);
    wxButton* use = new wxButton(this, Id_UseTemplate, _("Use template"));
    use->SetToolTip(_("Set additional points by a template"));
    row->Add(use, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    mainSizer->Add(row, 0, wxEXPAND | wxALL, 2);
    mainSizer->Add(createAiInfoWindow(this, _("Use cell context menu with column 'Linked to' for selection"), -1), 0,
                   wxEXPAND | wxALL, 2);
    m_table = new AdditionalCpTable(this, this, m_segment, m_settings);
    fillAdditionalCpTable(m_table, m_segment->m_cpAddPointAll);
    mainSizer->Add(m_table, 100, wxEXPAND | wxALL, 2);
}

// All faults go into one message, a line each, so they can be corrected in one go.
void AdditionalCpDialog::showErrors(const AIStringList& errors) {
    AIString text;
    for (const AIStringListItem* line = errors.first(); line; line = line->next) {
        text.append(line->text);
        text.append("\n");
    }
    showAiMessage(this, _("Error in additional cp table"), toWxString(text));
}

// With no table there is nothing to check or write, and the dialog may close.
bool AdditionalCpDialog::acceptDialog() {
    if (!m_segment || !m_table)
        return true;
    AIStringList errors;
    if (!validateAdditionalCpTable(m_table, errors, m_segment->m_cpAddPointAll)) {
        showErrors(errors);
        return false;
    }
    // Recorded only after validation passed, as one action holding the whole table; if the grid
    // cannot be read into it, nothing is recorded.
    if (m_engine && m_engine->isRecording()) {
        AiGTETable table;
        if (readFromGrid(table, m_table, nullptr) == 0)
            m_engine->miscAction(AiGTE_SetTable, kTableName, "", &table);
    }
    return true;
}

void AdditionalCpDialog::onOtherButton(wxCommandEvent& event) {
    otherButton(event.GetId());
}

// Takes a bare id, so a button's action can also be run without an event.
void AdditionalCpDialog::otherButton(int id) {
    if (!m_table)
        return;
    if (id == Id_Resize)
        resizeTable();
    else if (id == Id_UseTemplate)
        useTemplate();
    else if (id == Id_SaveTemplate)
        saveTemplate();
}

// The present row count is the suggested number, and cancelling changes nothing.
void AdditionalCpDialog::resizeTable() {
    int rows = m_table->GetNumberRows();
    if (!enterAiInteger(this, _("Get number"), _("Get number of additional control points"), &rows, 1, 0, 0))
        return;
    m_table->setSize(rows, -1, false);
    // Only blank cells are filled, so rows already edited keep their text. Name and link are not
    // filled: a row where they are blank fails validation until both are given.
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < 3; ++k)
            if (cyCellText(m_table, r, AdditionalCpTable::Col_OffsetX + k).isBlank())
                cySetCellText(m_table, r, AdditionalCpTable::Col_OffsetX + k, "0.0");
        if (cyCellText(m_table, r, AdditionalCpTable::Col_Pos).isBlank())
            cySetCellText(m_table, r, AdditionalCpTable::Col_Pos, kBulkhead);
    }
}

// The chosen template replaces all rows rather than adding to them, and the segment stays as it
// was until OK.
void AdditionalCpDialog::useTemplate() {
    AIStringList names;
    for (const CYAddPointTemplate& t : *m_templates)
        names.append(t.m_name, 0);
    AIString chosen;
    if (!chooseAiItem(this, &chosen, &names, nullptr, _("Choose Name"), _("Choose Name")))
        return;
    for (const CYAddPointTemplate& t : *m_templates)
        if (t.m_name == chosen) {
            // The template's links are not checked here. One that names a point this segment lacks
            // appears in its cell and is reported as unknown by the next validation.
            fillAdditionalCpTable(m_table, t.m_points);
            return;
        }
}

void AdditionalCpDialog::saveTemplate() {
    // The table is checked as OK would check it, but only OK writes the segment's definitions.
    AIStringList errors;
    CpAddPointAll points;
    if (!validateAdditionalCpTable(m_table, errors, points)) {
        showErrors(errors);
        return;
    }
    AIString name;
    if (!enterAiText(this, &name, "", _("Template name"), _("Template name")))
        return;
    if (name.isBlank()) {
        showAiMessage(this, _("Empty name not allowed"), _("Empty name not allowed"));
        return;
    }
    // An existing name leads to overwriting or, if declined, to no change. Both ways return here,
    // so no second template of that name is appended.
    for (CYAddPointTemplate& t : *m_templates)
        if (t.m_name == name) {
            if (askAiYesNo(this, _("Confirm to overwrite"),
                           wxString::Format(_("Ok to overwrite item with name '%s'?"), toWxString(name))))
                t.m_points = points;
            return;
        }
    CYAddPointTemplate* added = m_templates->appendNew();
    added->m_name = name;
    added->m_points = points;
}
