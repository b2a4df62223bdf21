/*
 * Edits a copy of a long-line mould as a set of bulkhead pairs, with one notebook page for each
 * pair. The mould's own fixed and moving bulkheads are copied into m_origin, which feeds the first
 * page, while the sub-moulds are edited in place inside m_mould. A newly chosen survey station is
 * passed on to the pages by paramChanged. acceptDialog checks the name and the pairs before it
 * copies m_origin and the bed extents back; the result is then in m_mould.
 */
#include "setup/cy_setmouldlongline.h"

#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "model/cy_settings.h"
#include "setup/cy_bhbysegment.h"
#include "setup/cy_longlinefixmovtab.h"
#include "setup/cy_mouldpoints.h"

#include <wx/intl.h>
#include <wx/notebook.h>

CYSetMouldLongLine::CYSetMouldLongLine(wxWindow* parent, const wxString& title, const CYMould& mould,
                                       const AIStringList* otherNames, CYSettings* settings, AIString* remark,
                                       bool nameEditable, const TTAiList<CYSurveyStation>* stations,
                                       const FinSegmentList* segments, bool longLinePrepOpen)
    : AiModalDialogBase(parent, title, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_mould(mould), m_otherNames(otherNames),
      m_remark(remark), m_nameEditable(nameEditable), m_settings(settings), m_stations(stations), m_segments(segments),
      m_longLinePrepOpen(longLinePrepOpen) {
    disableAiDialogEscape(*this);
}

// Looked up anew on each call, because the station combo changes the text in m_mould.
CYMouldStationView CYSetMouldLongLine::stationView() const {
    return cyMouldStationView(m_mould.m_mouldPLStation, m_stations);
}

// The comment is cleared first because appendFormat adds to what is there. A segment text "S12"
// gives "Fixed BH CP by: S12", a blank one "User defined BH".
void CYSetMouldLongLine::setOriginComment() {
    const AIString& text = m_mould.m_bulkheadBySeg.m_segNameText;
    m_origin.m_comment.clear();
    if (text.isBlank())
        m_origin.m_comment = "User defined BH";
    else
        m_origin.m_comment.appendFormat("Fixed BH CP by: %s", text.text());
}

void CYSetMouldLongLine::createControls(wxSizer* mainSizer) {
    setDefaultLabelWidth(70);
    const int border = aiScale(2);
    const int units = m_settings ? m_settings->TypeOfUnits : 0;
    cyAddMouldHeaderRows(this, mainSizer, m_mould, m_nameEditable, "Long line", units, -2, border);
    CYBulkheadBySeg& def = m_mould.m_bulkheadBySeg;
    // A definition with only a segment name takes that name as its text. This has to precede
    // setOriginComment, which looks at the text alone and would otherwise report a user-defined
    // bulkhead.
    if (def.m_segNameText.isBlank() && !def.m_segName.isBlank())
        def.m_segNameText = def.m_segName;

    m_fixedSysItems.clear();
    m_fixedSysItems.append(cyFixedSysText(CYFixedSys_None), 0);
    m_fixedSysItems.append(cyFixedSysText(CYFixedSys_GlobZ), 0);
    wxBoxSizer* restrict = new wxBoxSizer(wxHORIZONTAL);
    // Control names and members cross here: "FixedSysMould_Name" edits m_secBHFixedSys for the
    // fixed side, "FixedSysSecBH_Name" edits m_fixedSys for the moving side. acceptDialog pairs
    // them with the points in the same way.
    restrict->Add(new AiXmlComboBoxEdit(this, this, _("Restr. Sys"), "FixedSysMould_Name", &m_fixedSysItems,
                                        &m_mould.m_secBHFixedSys, -2, 80));
    restrict->AddStretchSpacer();
    restrict->Add(new AiXmlComboBoxEdit(this, this, _("Restr. Sys"), "FixedSysSecBH_Name", &m_fixedSysItems,
                                        &m_mould.m_fixedSys, -2, 80));
    setCtrlToolTip("FixedSysMould_Name",
                   _("Local system might be restricted by global coordinate direction, fixed bulkhead side"));
    setCtrlToolTip("FixedSysSecBH_Name",
                   _("Local system might be fixed by global coordinate direction, moving bulkhead side"));
    mainSizer->Add(restrict, 0, wxEXPAND | wxALL, border);

    // Normalising comes before the lookup, so that a blank or unknown station is already "Local"
    // when the pages get their view.
    cyNormaliseMouldStation(m_mould.m_mouldPLStation, m_stations, m_stationItems);
    const CYMouldStationView view = stationView();
    m_origin.m_name = "MouldOrigin";
    setOriginComment();
    // The secBH members are the fixed side, the bh system and the mould points the moving side;
    // acceptDialog needs the same pairing.
    m_origin.m_fixedBHSys = m_mould.m_secBHSys;
    m_origin.m_fixedBHPoints = m_mould.m_secBHPoints;
    m_origin.m_movngBHSys = m_mould.m_bhSys;
    m_origin.m_movngBHPoints = m_mould.m_mouldPoints;
    wxNotebook* book = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
    m_pages.clear();
    CYLongLineFixMovTab* origin =
        new CYLongLineFixMovTab(book, &m_origin, m_segments, m_settings, &m_mould, m_longLinePrepOpen, true);
    book->AddPage(origin, "MouldOrigin");
    m_pages.push_back(origin);
    // Taken by reference, since each page goes on working on this very element; m_subMoulds must
    // not be resized or replaced while the pages exist.
    for (LLSubMould& sub : m_mould.m_subMoulds) {
        CYLongLineFixMovTab* page =
            new CYLongLineFixMovTab(book, &sub, m_segments, m_settings, &m_mould, m_longLinePrepOpen, false);
        book->AddPage(page, toWxString(sub.m_name));
        m_pages.push_back(page);
    }
    for (CYLongLineFixMovTab* page : m_pages)
        page->setSurveyStation(view.m_isLocal, view.m_found, view.m_sys);
    mainSizer->Add(book, 100, wxEXPAND | wxALL, border);

    addSurveyStationChoice(this, mainSizer, &m_mould.m_mouldPLStation, m_stations, m_stationItems, border);
    addLabelledLine(this, mainSizer, _("Mould visualisation"), 20, 2);
    m_extents.load(m_mould, units);
    wxBoxSizer* visual = new wxBoxSizer(wxHORIZONTAL);
    // The column number picks one of the first three columns; the bed extents take the other two.
    const struct {
        const char* name;
        const char* label;
        int* value;
        int width;
        const char* tip;
        int column;
    } checks[] = {
        {"MouldVisibleGen", "Visible", &m_mould.m_visibleGeneral, 60,
         "To generally switch off any visible items linked to this mould", 0},
        {"MouldVisibleFLL", "AsCast", &m_mould.m_visibleAsCastLLSeg, 60,
         "Visualize (shematic) any 'asCast' segments linked to this mould, that are not removed, yet!", 0},
        {"MouldSysVisible", "System and CP", &m_mould.m_visibleSys, 90, "Visible system and control points", 1},
        {"MouldBedVisible", "Bed", &m_mould.m_visibleBed, 60, "Visible bed surface", 1},
        {"MouldLLSeqPrepVisible", "Seq. Prepared", &m_mould.m_visiblePrepLL, 90,
         "Visible prepared longLine sequences prepared on mould", 2},
    };
    wxBoxSizer* columns[5];
    for (wxBoxSizer*& column : columns)
        column = new wxBoxSizer(wxVERTICAL);
    for (const auto& c : checks) {
        columns[c.column]->Add(new AiXmlCheckEdit(this, this, wxGetTranslation(c.label), c.name, c.value, c.width));
        setCtrlToolTip(c.name, wxGetTranslation(c.tip));
    }
    columns[3]->Add(cyBedExtentRow(this, _("Length x+"), &m_extents.m_value[CYBedExtent_Len]), 0, wxEXPAND);
    columns[3]->Add(cyBedExtentRow(this, _("Width y+"), &m_extents.m_value[CYBedExtent_YPlus]), 0, wxEXPAND);
    columns[4]->Add(cyBedExtentRow(this, _("Length x-"), &m_extents.m_value[CYBedExtent_XMinus]), 0, wxEXPAND);
    columns[4]->Add(cyBedExtentRow(this, _("Width y-"), &m_extents.m_value[CYBedExtent_YMinus]), 0, wxEXPAND);
    // The check columns keep their natural width, and the two extent columns share the space left
    // over.
    for (int i = 0; i < 5; ++i)
        visual->Add(columns[i], i < 3 ? 0 : 1, wxEXPAND | wxALL, border);
    mainSizer->Add(visual, 0, wxEXPAND | wxALL, border);
    // One call by name reaches all four extent rows, so it has to come after they are created.
    enableCtrls("MouldBed", m_mould.m_visibleBed == 1);

    addLabelledLine(this, mainSizer, _("Remark"), 20, 2);
    mainSizer->Add(new AiLabelCtrl(this, this, "Def_Unnamed", m_remark, true, -1), 0, wxEXPAND | wxALL, border);
}

void CYSetMouldLongLine::paramChanged(const char* name) {
    if (!name)
        return;
    if (strcmp(name, "MouldBedVisible") == 0)
        enableCtrls("MouldBed", m_mould.m_visibleBed == 1);
    if (strcmp(name, "Mould_SurvName") == 0) {
        const CYMouldStationView view = stationView();
        for (CYLongLineFixMovTab* page : m_pages)
            page->setSurveyStation(view.m_isLocal, view.m_found, view.m_sys);
    }
}

void CYSetMouldLongLine::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() == CYBHBySegmentButton_Segment)
        setBulkheadBySegment();
}

void CYSetMouldLongLine::setBulkheadBySegment() {
    // The segment dialog works on a copy, so when it reports no result nothing here has changed.
    CYMould copy = m_mould;
    if (!cyRunBHBySegmentOnMould(this, copy, m_segments, m_settings))
        return;
    // Only the definition and the fixed points come back: the pages point into this mould's sub-moulds.
    if (cyTakeBHBySegmentResult(m_mould.m_bulkheadBySeg, copy.m_bulkheadBySeg))
        m_origin.m_fixedBHPoints = copy.m_secBHPoints;
    setOriginComment();
    // The front page is the origin, the only page fed from m_origin, so the others need no reload.
    if (!m_pages.empty())
        m_pages.front()->reloadFixedSide();
}

bool CYSetMouldLongLine::acceptDialog() {
    // A number typed below its limit is still in its field while the field keeps the focus.
    updateCtrls("MouldBed");
    if (!cyAcceptMouldName(this, m_mould.m_name, m_otherNames))
        return false;
    const wxString hint = _("\nPerhaps use 'Restr. Sys' to fix vertical direction.");
    // The origin comes first, then the sub-moulds. The first weak pair ends OK before anything in
    // m_origin is copied back.
    for (CYLongLineFixMovTab* page : m_pages) {
        const LLSubMould& pair = *page->subMould();
        AIString ignored;
        wxString text;
        // A moving side without points is accepted, whereas the fixed side is checked even when it
        // has none. If the moving side is weak, the fixed side is not looked at in this round, so
        // a message names one side only.
        if (pair.m_movngBHPoints.count() > 0 &&
            checkControlPointSpan(ignored, pair.m_movngBHPoints, m_mould.m_fixedSys)) {
            text = toWxString(pair.m_name) + _(" moving bulkhead:\nBulkhead plane not defined by survey points.");
            // The hint is of use only while GlobZ is not yet chosen for this side.
            if (m_mould.m_fixedSys != CYFixedSys_GlobZ)
                text += hint;
        } else if (checkControlPointSpan(ignored, pair.m_fixedBHPoints, m_mould.m_secBHFixedSys)) {
            text = toWxString(pair.m_name) + _(" fixed bulkhead:\nBulkhead plane not defined by survey points.");
            if (m_mould.m_secBHFixedSys != CYFixedSys_GlobZ)
                text += hint;
        }
        if (!text.empty()) {
            showAiMessage(this, _("Weak Defined Points"), text);
            return false;
        }
    }
    // Only the origin needs copying back; the sub-mould pages have edited m_mould directly.
    m_mould.m_secBHSys = m_origin.m_fixedBHSys;
    m_mould.m_secBHPoints = m_origin.m_fixedBHPoints;
    m_mould.m_bhSys = m_origin.m_movngBHSys;
    m_mould.m_mouldPoints = m_origin.m_movngBHPoints;
    // Needs the same unit type with which createControls loaded the extents.
    m_extents.store(m_mould, m_settings ? m_settings->TypeOfUnits : 0);
    return true;
}
