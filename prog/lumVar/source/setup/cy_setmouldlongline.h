// The dialog in which a long-line mould is created or edited: its own bulkhead pair ("MouldOrigin") and every
// sub-mould as a notebook page, the restrictions of both bulkhead sides, survey station, visibility and bed extents.
// It edits its own copy; the opener takes the copy back after OK.
#ifndef LUMVAR_SETUP_CY_SETMOULDLONGLINE_H
#define LUMVAR_SETUP_CY_SETMOULDLONGLINE_H

#include "ai_modaldialog.h"
#include "model/cy_equipment.h"
#include "model/cy_finsegment.h"
#include "setup/cy_mouldsetup.h"

#include <vector>

class CYLongLineFixMovTab;
class CYSettings;

class CYSetMouldLongLine : public AiModalDialogBase {
public:
    CYSetMouldLongLine(wxWindow* parent, const wxString& title, const CYMould& mould, const AIStringList* otherNames,
                       CYSettings* settings, AIString* remark, bool nameEditable,
                       const TTAiList<CYSurveyStation>* stations, const FinSegmentList* segments,
                       bool longLinePrepOpen);

    void createControls(wxSizer* mainSizer) override;
    // Refuses a blank or taken name and the first bulkhead pair whose points define no plane; then MouldOrigin and
    // the extents go back into the mould copy.
    bool acceptDialog() override;
    void onOtherButton(wxCommandEvent& event) override;
    void paramChanged(const char* name) override;

    void setBulkheadBySegment();

    const CYMould& mould() const { return m_mould; }
    const LLSubMould& mouldOrigin() const { return m_origin; }
    const std::vector<CYLongLineFixMovTab*>& pages() const { return m_pages; }

private:
    void setOriginComment();
    CYMouldStationView stationView() const;

    CYMould m_mould;
    const AIStringList* m_otherNames;
    AIString* m_remark;
    bool m_nameEditable;
    CYSettings* m_settings;
    CYBedExtents m_extents;
    const TTAiList<CYSurveyStation>* m_stations;
    AIStringList m_stationItems;
    AIStringList m_fixedSysItems;
    const FinSegmentList* m_segments;
    bool m_longLinePrepOpen;
    LLSubMould m_origin;
    std::vector<CYLongLineFixMovTab*> m_pages;
};

#endif
