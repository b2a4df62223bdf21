/*
 * Runs two small edit dialogs that share their name row, remark row and name check. Their text
 * fields are bound to the record and remark the caller hands in, so the controls change those
 * directly. Pipe lengths take another path: the constructor converts them from metres into the
 * project's unit, the fields edit the converted values, and acceptDialog converts changed ones
 * back once the name has passed.
 */
#include "setup/cy_setguidepipe.h"

#include "ai_layouthelpers.h"
#include "ai_xmledit.h"
#include "model/cy_settings.h"
#include "setup/cy_mouldsetup.h"

#include <wx/intl.h>

namespace {

void addNameRow(AiModalDialogBase* dialog, wxSizer* sizer, AIString* name, int mayRename, const wxString& lockTip,
                int border) {
    sizer->Add(new AiXmlLabelEdit(dialog, dialog, _("Name"), "Def_Unnamed", name), 0, wxEXPAND | wxALL, border);
    // Before any other "Def_Unnamed" exists, so that only the name row is locked.
    if (mayRename == 0) {
        dialog->setCtrlsEditable("Def_Unnamed", false);
        dialog->setCtrlToolTip("Def_Unnamed", lockTip);
    }
}

void addRemarkRows(AiModalDialogBase* dialog, wxSizer* sizer, AIString* remark, int border) {
    addLabelledLine(dialog, sizer, _("Remark"), 20, 2);
    sizer->Add(new AiLabelCtrl(dialog, dialog, "Def_Unnamed", remark, true, -1), 0, wxEXPAND | wxALL, border);
}

} // namespace

CYSetGuidePipe::CYSetGuidePipe(wxWindow* parent, const wxString& title, CYGuidePipe* pipe,
                               const AIStringList* usedNames, CYSettings* settings, AIString* remark, int mayRename)
    : AiModalDialogBase(parent, title, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_pipe(pipe), m_usedNames(usedNames),
      m_settings(settings), m_remark(remark), m_mayRename(mayRename) {
    const double len1 = pipe ? pipe->m_len1 : 0.0;
    const double len2 = pipe ? pipe->m_len2 : 0.0;
    // Edited and shown value start as the same double, which lets acceptDialog recognise an
    // untouched length by plain comparison. In millimetres, 1.25 m gives 1250 in both. Without
    // settings the metres are shown unconverted.
    m_len1 = m_shown1 = settings ? settings->toUnits(len1) : len1;
    m_len2 = m_shown2 = settings ? settings->toUnits(len2) : len2;
}

void CYSetGuidePipe::createControls(wxSizer* mainSizer) {
    const int border = aiScale(2);
    addNameRow(this, mainSizer, &m_pipe->m_name, m_mayRename,
               _("Guied pipe is currently in use, so it must not be renamed.."), border);
    mainSizer->Add(new AiXmlLabelEdit(this, this, _("Units"), "Units_Name",
                                      cyUnitsLabel(m_settings ? m_settings->TypeOfUnits : 0).text(), -2, -2),
                   0, wxEXPAND | wxALL, border);
    setCtrlsEditable("Units_Name", false);
    // Only the lower limit 0 is in force; the second 0.0 is an upper limit that does not count.
    // The wheel step of 0.1 is in the shown unit.
    mainSizer->Add(new AiXmlDoubleEdit(this, this, _("Length 1"), "L1", &m_len1, 0.1, AiLimit_Lower, 0.0, 0.0, -2, -2),
                   0, wxEXPAND | wxALL, border);
    mainSizer->Add(new AiXmlDoubleEdit(this, this, _("Length 2"), "L2", &m_len2, 0.1, AiLimit_Lower, 0.0, 0.0, -2, -2),
                   0, wxEXPAND | wxALL, border);
    addRemarkRows(this, mainSizer, m_remark, border);
}

// The name is checked before the lengths are stored, so a refused OK leaves both stored lengths
// alone.
bool CYSetGuidePipe::acceptDialog() {
    // A length typed below its limit is still in its field while the field keeps the focus.
    updateCtrls("L1");
    updateCtrls("L2");
    if (!cyAcceptItemName(this, m_pipe->m_name, m_usedNames,
                          _("This guide pipe name is already existing.\nPlease choose another name!")))
        return false;
    // The trip through millimetres is not exact: an untouched length keeps its metres.
    if (m_len1 != m_shown1)
        m_pipe->m_len1 = m_settings ? m_settings->fromUnits(m_len1) : m_len1;
    // Each length is judged on its own. With 1250 shown and 1300 typed the two values differ, and
    // 1300 mm is stored as 1.3 m.
    if (m_len2 != m_shown2)
        m_pipe->m_len2 = m_settings ? m_settings->fromUnits(m_len2) : m_len2;
    return true;
}

NameLeaderCommentDlg::NameLeaderCommentDlg(wxWindow* parent, const wxString& title, NameLeaderComment* item,
                                           const AIStringList* usedNames, AIString* remark, int mayRename)
    : AiModalDialogBase(parent, title, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_item(item), m_usedNames(usedNames),
      m_remark(remark), m_mayRename(mayRename) {}

void NameLeaderCommentDlg::createControls(wxSizer* mainSizer) {
    const int border = aiScale(2);
    addNameRow(this, mainSizer, &m_item->m_name, m_mayRename,
               _("Item is currently in use, so it must not be renamed.."), border);
    // Leader and comment are made after the lock in addNameRow, so they stay editable even when
    // the name is locked.
    mainSizer->Add(new AiXmlLabelEdit(this, this, _("Leader"), "Def_Unnamed", &m_item->m_leader), 0, wxEXPAND | wxALL,
                   border);
    mainSizer->Add(new AiXmlLabelEdit(this, this, _("Comment"), "Def_Unnamed", &m_item->m_comment), 0, wxEXPAND | wxALL,
                   border);
    addRemarkRows(this, mainSizer, m_remark, border);
}

// Only the name is checked; leader, comment and remark may stay blank, and nothing has to be
// converted or copied back.
bool NameLeaderCommentDlg::acceptDialog() {
    return cyAcceptItemName(this, m_item->m_name, m_usedNames,
                            _("This item name is already existing.\nPlease choose another name!"));
}
