/*
 * Holds the parts that mould dialogs share: resolving a survey station's name, building the header
 * rows, checking names and editing the bed extents in project units. Station names are first
 * normalised against a rebuilt choice list and can then be resolved to a view with a system. The
 * bed extents go through CYBedExtents, where load remembers the shown values and store writes back
 * those that differ. load must therefore run before the user edits and store after it, with the
 * same unit type.
 */
#include "setup/cy_mouldsetup.h"

#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_typedtext.h"
#include "ai_xmledit.h"
#include "model/cy_settings.h"
#include "setup/cy_fitmould.h"

#include <wx/intl.h>

// A name that is neither "Local" nor a listed station, such as "Casting Yard", normally gives
// false for both flags; the point grids then show yard coordinates.
CYMouldStationView cyMouldStationView(const AIString& name, const TTAiList<CYSurveyStation>* stations) {
    CYMouldStationView view;
    view.m_isLocal = name == "Local";
    const CYSurveyStation* station = cyFindSurveyStation(stations, name);
    view.m_found = station != nullptr;
    if (station)
        view.m_sys = station->m_sys;
    return view;
}

// Rebuilds the choices and makes sure the station is one of them. A blank name, or one whose
// station has since been removed from the list, becomes "Local" in the caller's string itself.
void cyNormaliseMouldStation(AIString& station, const TTAiList<CYSurveyStation>* stations, AIStringList& items) {
    if (station.isBlank())
        station = "Local";
    items.clear();
    items.append("Local", 0);
    items.append("Casting Yard", 0);
    if (stations)
        for (const CYSurveyStation& s : *stations)
            items.append(s.m_name, 0);
    if (!items.find(station))
        station = "Local";
}

// The name is normalised before the combo box is made, so the box starts with a text that is among
// its items.
void addSurveyStationChoice(AiModalDialogBase* dialog, wxSizer* sizer, AIString* station,
                            const TTAiList<CYSurveyStation>* stations, AIStringList& items, int border) {
    cyNormaliseMouldStation(*station, stations, items);
    sizer->Add(new AiXmlComboBoxEdit(dialog, dialog, _("Surv. station"), "Mould_SurvName", &items, station, 70, 140), 0,
               wxEXPAND | wxALL, border);
}

// Adds the name, comment, type and units rows. A mould in use gets a locked name and a notice at
// the end, while its comment stays editable. Type and units are locked in either case.
void cyAddMouldHeaderRows(AiModalDialogBase* dialog, wxSizer* sizer, CYMould& mould, bool nameEditable,
                          const char* kindText, int typeOfUnits, int unitsLabelWidth, int border) {
    sizer->Add(new AiXmlLabelEdit(dialog, dialog, _("Name"), "Mould_Name", &mould.m_name), 0, wxEXPAND | wxALL, border);
    if (!nameEditable) {
        dialog->setCtrlsEditable("Mould_Name", false);
        dialog->setCtrlToolTip("Mould_Name", _("Mould is currently in use, so it must not be renamed.."));
    }
    sizer->Add(new AiXmlLabelEdit(dialog, dialog, _("Comment"), "DefComment", &mould.m_comment), 0, wxEXPAND | wxALL,
               border);
    wxBoxSizer* typeRow = new wxBoxSizer(wxHORIZONTAL);
    typeRow->Add(new AiXmlLabelEdit(dialog, dialog, _("Type"), "Mould_LongLine", kindText, -2, -2), 1, wxEXPAND);
    dialog->setCtrlsEditable("Mould_LongLine", false);
    dialog->setCtrlToolTip("Mould_LongLine",
                           _("LongLine type is set at 'Add SL/LL' (adding shortline/longline mould)"));
    typeRow->Add(new AiXmlLabelEdit(dialog, dialog, _("Units"), "Units_Name", cyUnitsLabel(typeOfUnits).text(),
                                    unitsLabelWidth, -2),
                 1, wxEXPAND);
    dialog->setCtrlsEditable("Units_Name", false);
    sizer->Add(typeRow, 0, wxEXPAND | wxALL, border);
    if (!nameEditable)
        sizer->Add(createAiInfoWindow(dialog, _("Mould is currently in use! Edit is limited!"), -1), 0,
                   wxEXPAND | wxALL, border);
}

// Checks for an empty name before looking for duplicates, and compares the trimmed text: " M1 "
// clashes with a taken "M1". A null list skips the duplicate check. The list should not contain
// the item's own present name, or keeping that name would be refused.
bool cyAcceptItemName(wxWindow* parent, AIString& name, const AIStringList* takenNames, const wxString& takenText) {
    // A refused name stays as typed; letters of 0x80 and above are a name's letters, not blanks.
    AIString trimmed = name;
    aiTrimTyped(trimmed);
    if (trimmed.isEmpty()) {
        showAiMessage(parent, _("Invalid Name"), _("Please set a propper name!"));
        return false;
    }
    name = trimmed;
    if (takenNames && takenNames->find(name)) {
        showAiMessage(parent, _("Invalid Name"), takenText);
        return false;
    }
    return true;
}

bool cyAcceptMouldName(wxWindow* parent, AIString& name, const AIStringList* otherNames) {
    return cyAcceptItemName(parent, name, otherNames,
                            _("This mould name is already existing.\nPlease choose another name!"));
}

namespace {

// Maps an extent index to its field. The mapping must agree with the order of the array in
// CYBedExtents::load, or store would write a value into another field. The last index, x minus, is
// reached through the default case.
double* extentField(CYMould& mould, int which) {
    switch (which) {
        case CYBedExtent_Len:
            return &mould.m_len;
        case CYBedExtent_YPlus:
            return &mould.m_yPlus;
        case CYBedExtent_YMinus:
            return &mould.m_yMinus;
        default:
            return &mould.m_xMinus;
    }
}

} // namespace

// Fills the editable values and a second copy of what was shown, which store needs to recognise
// changes.
void CYBedExtents::load(const CYMould& mould, int typeOfUnits) {
    const double metres[CYBedExtent_Count] = {mould.m_len, mould.m_yPlus, mould.m_yMinus, mould.m_xMinus};
    // The unit conversion takes a vector, so each length travels in its x component.
    for (int i = 0; i < CYBedExtent_Count; ++i)
        m_value[i] = m_shown[i] = cyVecToUnits(AiPoint3D(metres[i], 0.0, 0.0), typeOfUnits).x;
}

// The exact comparison is intended: an untouched value is bit for bit the one loaded. Skipping it
// keeps the stored metres free of rounding from converting there and back. If just the length was
// edited, the other three fields are not written at all.
void CYBedExtents::store(CYMould& mould, int typeOfUnits) const {
    for (int i = 0; i < CYBedExtent_Count; ++i)
        if (m_value[i] != m_shown[i])
            *extentField(mould, i) = cyVecFromUnits(AiPoint3D(m_value[i], 0.0, 0.0), typeOfUnits).x;
}

// Returns the row without adding it to a sizer; the caller has to place it.
wxSizer* cyBedExtentRow(AiModalDialogBase* dialog, const wxString& label, double* value) {
    return new AiXmlDoubleEdit(dialog, dialog, label, "MouldBed", value, 0.1, AiLimit_Lower, 0.0, 0.0, 50, 30);
}
