// What the short-line and long-line mould dialogs share: the survey-station row and the station it names, the
// name checks of OK, and the bed extents edited in the project's unit.
#ifndef LUMVAR_SETUP_CY_MOULDSETUP_H
#define LUMVAR_SETUP_CY_MOULDSETUP_H

#include "ai_modaldialog.h"
#include "ai_stringlist.h"
#include "model/cy_equipment.h"

// The station in whose coordinates a mould's points are shown.
struct CYMouldStationView {
    bool m_isLocal = true;
    bool m_found = false;
    CPLocSystem3D m_sys;
};
// "Local", or the first survey station of that exact name ("Casting Yard" and unknown names are found nowhere).
CYMouldStationView cyMouldStationView(const AIString& name, const TTAiList<CYSurveyStation>* stations);

// Blank or unknown texts become "Local"; items: "Local", "Casting Yard", then every station's name.
void cyNormaliseMouldStation(AIString& station, const TTAiList<CYSurveyStation>* stations, AIStringList& items);
// The combo row "Mould_SurvName" bound to the station text, after normalising it.
void addSurveyStationChoice(AiModalDialogBase* dialog, wxSizer* sizer, AIString* station,
                            const TTAiList<CYSurveyStation>* stations, AIStringList& items, int border);

// Rows "Mould_Name", "DefComment", the read-only "Mould_LongLine" with the kind's text and "Units_Name", and the
// information line of a mould in use; the name is locked when it may not change.
void cyAddMouldHeaderRows(AiModalDialogBase* dialog, wxSizer* sizer, CYMould& mould, bool nameEditable,
                          const char* kindText, int typeOfUnits, int unitsLabelWidth, int border);

// Refuses a blank name ("Please set a propper name!") or, once trimmed in place, one of the taken names (takenText),
// each titled "Invalid Name". The name stays trimmed after a refusal of a taken name.
bool cyAcceptItemName(wxWindow* parent, AIString& name, const AIStringList* takenNames, const wxString& takenText);
// The same with the mould's text for a taken name.
bool cyAcceptMouldName(wxWindow* parent, AIString& name, const AIStringList* otherNames);

// Len, YPlus, YMinus, XMinus in the project's unit while a dialog is open. A value left as it was shown goes back
// as the stored metres, so that the trip through the unit never changes a stored extent.
enum CYBedExtent { CYBedExtent_Len = 0, CYBedExtent_YPlus, CYBedExtent_YMinus, CYBedExtent_XMinus, CYBedExtent_Count };
struct CYBedExtents {
    void load(const CYMould& mould, int typeOfUnits);
    void store(CYMould& mould, int typeOfUnits) const;

    double m_value[CYBedExtent_Count] = {0.0, 0.0, 0.0, 0.0};
    double m_shown[CYBedExtent_Count] = {0.0, 0.0, 0.0, 0.0};
};

// The number control "MouldBed" of one extent: label width 50, control width 30, not below 0, wheel step 0.1.
wxSizer* cyBedExtentRow(AiModalDialogBase* dialog, const wxString& label, double* value);

#endif
