/*
 * Holds the steps that survey windows share around a survey set: offering stations by name,
 * building the head rows, proposing and reporting names, preparing the fit grids and moving points
 * between grid and set. The functions keep no state of their own; a CYMouldFitData carries the fit
 * points together with the grid in use from one call to the next. Before a set is stored,
 * cyFirstUnreadableGridRow has to pass, because cyAppendGridSurveyPoints does not test what it
 * reads.
 */
#include "survey/cy_surveyhost.h"

#include "ai_grid.h"
#include "ai_msgdialog.h"
#include "ai_remotewindow.h"
#include "ai_stringlist.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "fit/cy_mouldfit.h"
#include "model/cy_equipment.h"
#include "setup/cy_fitmouldgrid.h"
#include "shared/ai_reportinfo.h"

#include <wx/intl.h>
#include <wx/sizer.h>

const char* const kCySurveyCastingYard = "Casting Yard";

// The number given to append marks the selection. With stations "A" and "B" and current "B", the
// entries "Casting Yard", "A", "B" get 0, 0, 1; an unknown current name leaves all at 0.
void cySurveyStationChoices(AIStringList& items, const TTAiList<CYSurveyStation>* stations, const AIString& current) {
    items.clear();
    items.append(kCySurveyCastingYard, 0);
    if (stations)
        for (const CYSurveyStation& s : *stations)
            items.append(s.m_name, s.m_name == current ? 1 : 0);
}

// The result points into the list's own element, so it is valid only as long as that station stays
// in the list.
const CPLocSystem3D* cySurveyStationSystem(const TTAiList<CYSurveyStation>* stations, const AIString& name) {
    if (!stations || name.isBlank())
        return nullptr;
    for (const CYSurveyStation& s : *stations)
        if (s.m_name == name)
            return &s.m_sys;
    return nullptr;
}

// The texts struct may be a temporary: its members are references, so the addresses handed to the
// controls are those of the caller's strings. These strings and the item list have to live as long
// as the controls.
wxBoxSizer* cyAddSurveyHeadRows(wxWindow* window, AiRemoteWindowBase* owner, wxSizer* sizer,
                                const CYSurveyHeadTexts& texts, int labelWidth) {
    const int border = aiScale(2);
    wxBoxSizer* names = new wxBoxSizer(wxHORIZONTAL);
    names->Add(new AiXmlLabelEdit(window, owner, _("Segment"), "Segment_Name", &texts.segmentName), 20, wxALL, border);
    names->Add(new AiXmlLabelEdit(window, owner, _("Survey"), "Survey_Name", &texts.surveyName), 40, wxALL, border);
    sizer->Add(names, 0, wxEXPAND);
    owner->setCtrlsEditable("Segment_Name", false);
    owner->setCtrlToolTip("Segment_Name", _("Name of segment"));
    owner->setCtrlToolTip("Survey_Name", _("Name of this segment survey"));
    sizer->Add(new AiXmlLabelEdit(window, owner, _("Comment"), "Comment_Name", &texts.comment), 0, wxEXPAND | wxALL,
               border);
    owner->setCtrlToolTip("Comment_Name", _("Comment for convenience"));
    sizer->AddSpacer(aiScale(10));

    wxBoxSizer* station = new wxBoxSizer(wxHORIZONTAL);
    // Filled before the combo box is made, so the box starts with its entries.
    cySurveyStationChoices(texts.stationItems, texts.stations, texts.stationName);
    station->Add(new AiXmlComboBoxEdit(window, owner, _("Surv. station"), "Mould_SurvName", &texts.stationItems,
                                       &texts.stationName, labelWidth, 140),
                 0, wxALL, border);
    station->Add(new AiXmlLabelEdit(window, owner, _("Units"), "Units_Name", &texts.unitsText), 0, wxALL, border);
    owner->setCtrlsEditable("Units_Name", false);
    return station;
}

// The number is only counted, not compared with existing names: two sets give "Pre-cast survey 3".
// Whether the name is free is left to cyCheckSurveySetName.
AIString cyProposedSurveySetName(int kind, int setCount) {
    AIString name;
    name.appendFormat(kind == CYSurveySetKind_PostCast ? "Post-cast survey %d" : "Pre-cast survey %d", setCount + 1);
    return name;
}

bool cyReportSurveyNameCheck(wxWindow* host, int check) {
    if (check == CYSurveyNameCheck_Blank)
        showAiMessage(host, _("No valid name set!"), _("Please set a name to the segment survey!"));
    else if (check == CYSurveyNameCheck_InUse)
        showAiMessage(host, _("No valid name set!"), _("Name is alread in use, please choose another name!"));
    return check == CYSurveyNameCheck_Ok;
}

void cyStartSurveyReportInfo(ReportInfo& block, const CYReportInfo* fromSet) {
    if (fromSet)
        block.m_info = *fromSet;
    else
        ReportInfo::stampNow(&block.m_info);
    block.environmentText();
}

// Only visibility changes here; the caller has to lay out its window afterwards, as the hidden
// grid's room becomes free.
FitMouldVirtualGrid* cyShowFitGridOfPair(FitMouldVirtualGrid* plain, FitMouldVirtualGrid* weighted, bool withWeights) {
    FitMouldVirtualGrid* shown = withWeights ? weighted : plain;
    FitMouldVirtualGrid* hidden = withWeights ? plain : weighted;
    hidden->Hide();
    shown->Show();
    return shown;
}

void cyNarrowFitGrids(FitMouldVirtualGrid* plain, FitMouldVirtualGrid* weighted) {
    // The row labels and a few cells (design units).
    const int leastWidth = 230;
    // The least height is kept, because cyResetFitGridRows sets it from the number of rows.
    for (FitMouldVirtualGrid* grid : {plain, weighted})
        grid->SetMinSize(wxSize(aiScale(leastWidth), grid->GetMinSize().GetHeight()));
}

void cyResetFitGridRows(CYMouldFitData& fit) {
    if (!fit.m_fitGrid)
        return;
    AiGrid* grid = dynamic_cast<AiGrid*>(fit.m_fitGrid);
    // The rows have to exist before they are reset and named after the points.
    AiGrid::setSize(grid, fit.m_points.count(), -1, false);
    fit.m_fitGrid->resetRows();
    fit.fillNames();
    if (!grid)
        return;
    // As high as its rows: every point to measure is in view (a page or dialog too small for it scrolls).
    grid->SetMinSize(wxSize(grid->GetMinSize().GetWidth(), aiGridRowsHeight(grid, grid->GetNumberRows())));
}

void cySurveyPointsToMeasCps(const SurveyPointList& points, CYSurveyMeasCpList& out) {
    out.clear();
    for (const SurveyPoint& p : points) {
        CYSurveyMeasCp* m = out.appendNew();
        // Despite its name m_skip holds the row's fit mode, just as cyAppendGridSurveyPoints
        // stores it, so a set goes back into the grid unchanged.
        m->m_fitMode = p.m_skip;
        m->m_posReal = p.m_posReal;
        m->m_weight = p.m_weight;
    }
}

// The mode is turned into skip flags first, so that a bad cell on an axis left out of the fit does
// not reject the row. The result counts from 0.
int cyFirstUnreadableGridRow(const CYMouldFitData& fit) {
    for (int row = 0; row < fit.rowCount(); ++row) {
        int mode = 0;
        CYSkipFlags flags;
        fit.getRowFitMode(row, mode, flags);
        CPFitPoint read;
        if (!fit.getMeasured(read, row, flags))
            return row;
    }
    return -1;
}

// Takes the index counted from 0: row 0 is reported as row 1.
void cyReportUnreadableGridRow(wxWindow* host, int row) {
    AIString text;
    text.appendFormat("Invalid measurement data in row %d", row + 1);
    showAiMessage(host, _("No valid fit system!"), toWxString(text));
}

// Rows are appended in grid order without gaps, also those with skipped axes, so a point's place
// in the set is its row when it is read back.
void cyAppendGridSurveyPoints(SurveyPointList& out, const CYMouldFitData& fit) {
    for (int row = 0; row < fit.rowCount(); ++row) {
        int mode = 0;
        CYSkipFlags flags;
        fit.getRowFitMode(row, mode, flags);
        CPFitPoint read;
        fit.getMeasured(read, row, flags);
        SurveyPoint* point = out.append();
        point->m_skip = mode;
        point->m_posReal = read.target;
        point->m_weight = fit.getWeights(row);
    }
}
