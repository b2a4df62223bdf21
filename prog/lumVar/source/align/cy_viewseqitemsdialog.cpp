/*
 * Lists the cast geometry of a bridge's segments in up to three tables. createControls does nearly
 * all the work: it takes the sorted segments from shownSegments, counts the rows they need, and
 * fills the control point table, the global table and the joint grid in that same order. Filling
 * the control points also yields a ValidSegSys per segment, which the two later tables reuse, so
 * that step has to come first. The joint step also collects the joint-face list and decides
 * whether createExtraButtons adds "Info". Finished tables go to the test engine while it records.
 */
#include "align/cy_viewseqitemsdialog.h"

#include "ai_griddialog.h"
#include "ai_gtegrid.h"
#include "ai_layouthelpers.h"
#include "ai_reltestengifa.h"
#include "ai_wxstring.h"
#include "align/cy_layoutrows.h"
#include "align/cy_seqitemstables.h"
#include "model/cy_bridge.h"
#include "model/cy_cumuldata.h"
#include "model/cy_outputconv.h"
#include "model/cy_settings.h"
#include "setup/cy_gridvec3.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <map>

namespace {

// Ties the button made in createExtraButtons to its handling in onOtherButton.
constexpr int kInfoButton = 1;

// Indexed by TypeOfOutCoords, so the order of the texts has to follow its values 0 to 2.
const char* const kGlobalLegends[] = {
    "Global coordinates, CC = Casting Curve; AC = As Cast; Err = AC - CC (precamber considered); AP = As Cast without "
    "precamber",
    "Casting yard coordinates, CC = Casting Curve; AC = As Cast; Err = AC - CC (precamber considered); AP = As Cast "
    "without precamber",
    "Local coordinates, CC = Casting Curve; AC = As Cast; Err = AC - CC (precamber considered); AP = As Cast without "
    "precamber"};

// A point takes one row, a line or target line two: 3 points, 2 lines and 1 target line give 3 + 4
// + 2 = 9. The table is sized from this sum before fillSegmentRows runs, so both must agree on the
// rows per item.
int globalRowsOf(const FinSegment& segment) {
    return segment.m_cpPosGlobPointAll.count() + 2 * segment.m_cpPosGlobLinesAll.count() +
           2 * segment.m_cpPosTargLinesAll.count();
}

// Control points belong to the sub-segments, so the count runs over these. It sizes the control
// point table and has to match what cyFillSeqItemRows writes.
int controlPointsOf(const FinSegment& segment) {
    int n = 0;
    for (int s = 0; s < segment.countSub(); ++s)
        n += segment.sub(s).m_cps.count();
    return n;
}

// Splits at tabs and keeps empty fields, so that later fields stay in their columns. "a", tab,
// "b", tab gives three fields, the last one empty; an empty line gives one empty field.
void splitFields(const AIString& line, std::vector<AIString>& fields) {
    fields.clear();
    // A string without a buffer is read as an empty line.
    const char* p = line.text() ? line.text() : "";
    AIString field;
    for (;; ++p) {
        if (*p == '\t' || *p == '\0') {
            fields.push_back(field);
            field.clear();
            if (*p == '\0')
                return;
        } else {
            field.append(*p);
        }
    }
}

} // namespace

CYViewSeqItemsDialog::CYViewSeqItemsDialog(wxWindow* parent, BridgeInfo* bridge, CYCumulData* model,
                                           CYSettings* settings, const std::vector<int>* selection)
    : AiTEModalDlg(parent, settings ? settings->m_relTestEngine : nullptr, _("View casting sequence items"),
                   AI_DIALOG_OK),
      m_bridge(bridge), m_settings(settings), m_all(!selection || selection->empty()), m_model(model) {
    // Copied, so the caller's vector need not outlive the constructor.
    if (!m_all)
        m_selection = *selection;
}

std::vector<FinSegment*> CYViewSeqItemsDialog::shownSegments() const {
    std::vector<FinSegment*> shown;
    if (!m_bridge)
        return shown;
    for (int i = 0; i < m_bridge->m_segInfos.count(); ++i) {
        FinSegment* segment = m_bridge->finSegmentAt(i);
        if (!segment)
            continue;
        // The selection holds segment indices, which are compared with m_segIndex and not with the
        // position i in the bridge.
        if (!m_all && std::find(m_selection.begin(), m_selection.end(), segment->m_segIndex) == m_selection.end())
            continue;
        shown.push_back(segment);
    }
    // Segments with equal station sums (a joint shared in both directions, a repeated definition) are all shown,
    // in bridge order.
    std::stable_sort(shown.begin(), shown.end(), [](const FinSegment* a, const FinSegment* b) {
        // The sum orders segments by their midpoint, whichever way their stations run: 10 to 12
        // and 12 to 10 both give 22 and come before 11 to 13 with 24.
        return a->m_stationStart + a->m_stationEnd < b->m_stationStart + b->m_stationEnd;
    });
    return shown;
}

void CYViewSeqItemsDialog::createControls(wxSizer* mainSizer) {
    CYSettings& settings = *m_settings;
    const int border = aiScale(2);
    // Global output brings further columns in the control point table and is a condition for the
    // "Info" button.
    const bool global = settings.TypeOfOutCoords == CYOutCoords_Global;

    m_info = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, aiScaledSize(300, 100),
                            wxTE_MULTILINE | wxTE_READONLY);
    mainSizer->Add(m_info, 30, wxEXPAND | wxALL, border);

    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    cyAddStaticLabel(this, row, "Units", border);
    cyAddReadOnlyText(this, row, toWxString(cyUnitsLabel(settings.TypeOfUnits)), wxSize(aiScale(100), -1), border);
    cyAddStaticLabel(this, row, "Output reference system", border);
    cyAddReadOnlyText(this, row, cyCoordSystemText(settings.TypeOfOutCoords), wxSize(aiScale(100), -1), border);
    row->Add(createAiInfoWindow(
                 this, _("Change settings of 'Units' and 'Output reference system' in 'General' tab, 'Options'! "), -1),
             0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    row->AddStretchSpacer(30);
    mainSizer->Add(row, 0, wxEXPAND | wxALL, border);
    if (!global)
        mainSizer->Add(
            createAiInfoWindow(this, _("The horrizontal alignment angle is considered (when activated)!"), -1), 0,
            wxEXPAND | wxALL, border);

    addLabelledLine(this, mainSizer, _("Controll point locations of segments"), 20, 2);
    wxString legend = _("CC = Casting Curve; SO = Setting Out; AC = As Cast; ");
    legend += global ? _("UCC = Updated Casting Curve; CastErr = Casting Error = AC - UCC; SetErr = Setting Error = "
                         "UCC - CC")
                     : _("choose 'Output reference system' -> 'global' to gain additional columns");
    mainSizer->Add(createAiInfoWindow(this, legend, -1), 0, wxEXPAND | wxALL, border);
    m_itemsTable = new CYSeqItemsTable(this, this, global, m_model, "CYSeqItemsTable");
    mainSizer->Add(m_itemsTable, 60, wxEXPAND | wxALL, border);

    // The segments, their counts and the info text.
    const std::vector<FinSegment*> shown = shownSegments();
    // Counted ahead because the tables get their rows in one go before they are filled.
    int cpRows = 0, globalRows = 0;
    AIString info;
    info.appendFormat("Cast Seq Bridge '%s'\n", m_bridge ? m_bridge->m_name.text() : "");
    info.append("Segments\n");
    for (const FinSegment* segment : shown) {
        cpRows += controlPointsOf(*segment);
        globalRows += globalRowsOf(*segment);
        info.appendFormat("Segment '%d' Mould '%s' SurvStation '%s' State: '%s'", segment->m_segIndex,
                          segment->m_mouldName.text(), segment->m_surveName.text(), segment->stateText());
        // m_bridge can be used without a test here: without a bridge the list is empty and the
        // loop does not run.
        if (m_bridge->m_considerPreCamber == 1) {
            CYPrecamberData pc;
            if (m_bridge->findSegInfoOf(pc, segment)) {
                AIString st, en;
                st.appendFormat("%.2lf", segment->m_stationStart);
                en.appendFormat("%.2lf", segment->m_stationEnd);
                cyAppendPrecamberInfo(info, pc, st.text(), en.text(), settings);
            } else {
                info.append("Consider Precamber: Error!");
            }
        }
        info.append("\n");
    }

    // Control points; row 0 repeats the labels.
    m_itemsTable->AppendRows(1 + cpRows);
    for (int c = 0; c < m_itemsTable->GetNumberCols(); ++c)
        m_itemsTable->SetCellValue(0, c, m_itemsTable->GetColLabelValue(c));
    // Holds just the valid results of the control point pass, keyed by segment, for the global
    // table and the joint rows.
    std::map<const FinSegment*, ValidSegSys> preps;
    int next = 1;
    for (const FinSegment* segment : shown) {
        ValidSegSys prep;
        // Returns the next free row, so the segments follow one another without gaps.
        next = cyFillSeqItemRows(m_itemsTable, prep, *segment, settings, next);
        if (prep.m_valid)
            preps[segment] = prep;
    }
    auto prepOf = [&](const FinSegment* segment) {
        auto it = preps.find(segment);
        // A segment without a valid result gets a default ValidSegSys.
        return it == preps.end() ? ValidSegSys() : it->second;
    };

    if (globalRows > 0) {
        mainSizer->AddSpacer(aiScale(10));
        addLabelledLine(this, mainSizer, _("Global point and lines locations of segments"), 20, 2);
        // A value outside 0 to 2 falls back to the first legend instead of reading past the array.
        const int legendIndex =
            settings.TypeOfOutCoords >= 0 && settings.TypeOfOutCoords <= 2 ? settings.TypeOfOutCoords : 0;
        mainSizer->Add(createAiInfoWindow(this, wxGetTranslation(kGlobalLegends[legendIndex]), -1), 0, wxEXPAND | wxALL,
                       border);
        m_globalTable = new CYGlobalPointOutputTable(this, this, "CYGlobalPointOutputTable");
        m_globalTable->AppendRows(globalRows);
        // Runs on from segment to segment, like the row counter of the control point table.
        int r = 0;
        for (const FinSegment* segment : shown)
            r = m_globalTable->fillSegmentRows(*segment, settings, r, prepOf(segment));
        mainSizer->Add(m_globalTable, 60, wxEXPAND | wxALL, border);
    } else {
        mainSizer->Add(createAiInfoWindow(this, _("No Global points or lines within these segments..."), -1), 0,
                       wxEXPAND | wxALL, border);
    }

    // Joint positions and the bulkhead; the joint-face list for the Info button.
    AIStringList joints;
    // Ends with a tab so that the next label starts a new field. With the nine coordinate labels
    // added, the joint table has 5 + 9 = 14 columns.
    AIString head("Seg\tSegName\tInfo\tStation\tAlign\t");
    AIString jointHead(head);
    jointHead.append("CC-X\tCC-Y\tCC-Z\tSO-X\tSO-Y\tSO-Z\tAC-X\tAC-Y\tAC-Z");
    joints.append(jointHead, -1);
    AIString faceHead(head);
    // Three systems with six direction components each add 18 labels, the first being "CC-SysY-X".
    for (const char* word : {"CC-Sys", "SO-Sys", "AC-Sys"})
        for (const char* format : {"%sY-X\t", "%sY-Y\t", "%sY-Z\t", "%sZ-X\t", "%sZ-Y\t", "%sZ-Z\t"})
            faceHead.appendFormat(format, word);
    // Emptied first, since the list is a member and would otherwise keep lines from an earlier
    // run.
    m_jointFaces.clear();
    m_jointFaces.append(faceHead, -1);
    for (const FinSegment* segment : shown)
        cyAppendJointRows(joints, m_jointFaces, *segment, settings, prepOf(segment));
    // The first line holds the labels, so a table is worth showing from two lines on.
    if (joints.count(-1) > 1) {
        addLabelledLine(this, mainSizer, _("Joint systems, bulkhead position"), 20, 2);
        m_jointGrid = new AiGrid(this, wxID_ANY, this, 0, 0, "JointGrid");
        setupAiGridReadOnly(m_jointGrid);
        fillJointGrid(joints);
        // However little room the screen leaves, the table shows its labels and a row.
        aiKeepRowsShown(m_jointGrid, 1);
        mainSizer->Add(m_jointGrid, 30, wxEXPAND | wxALL, border);
        // Read by createExtraButtons, which therefore has to run after the controls are created.
        m_withInfo = global;
    }
    m_info->SetValue(toWxString(info));

    // Comes last, when the cells are filled. A table that was not created is still null, and
    // handToEngine ignores it.
    handToEngine(m_itemsTable);
    handToEngine(m_globalTable);
    handToEngine(m_jointGrid);
}

bool CYViewSeqItemsDialog::createExtraButtons(wxSizer* buttonRow) {
    if (!m_withInfo)
        return false;
    // In the button row: reachable however far the tables above must scroll on a small screen.
    wxButton* button = new wxButton(this, kInfoButton, _("Info"), wxDefaultPosition, aiScaledRowSize(65, -2));
    button->SetToolTip(_("Additional information on joint face direction"));
    buttonRow->Add(button, 0, wxALL, aiScale(5));
    buttonRow->AddStretchSpacer(100);
    return true;
}

// Turns the tab-separated lines into cells. The grid arrives without rows or columns and gets as
// many columns as the longest line has fields; shorter lines leave their remaining cells empty.
void CYViewSeqItemsDialog::fillJointGrid(const AIStringList& joints) {
    std::vector<std::vector<AIString>> lines;
    size_t cols = 0;
    std::vector<AIString> fields;
    for (AIStringListItem* item = joints.first(); item; item = item->next) {
        splitFields(item->text, fields);
        cols = std::max(cols, fields.size());
        lines.push_back(fields);
    }
    m_jointGrid->AppendCols(static_cast<int>(cols));
    m_jointGrid->AppendRows(static_cast<int>(lines.size()));
    int c = 0;
    // lines[0] exists because the caller comes here with at least two lines. The label is a copy,
    // so trimming it leaves the text for row 0 as it was.
    for (AIString label : lines[0]) {
        label.trim();
        if (!label.isBlank())
            m_jointGrid->SetColLabelValue(c, toWxString(label));
        // Counts blank labels too; otherwise the labels after one would move a column to the left.
        ++c;
    }
    // Starts with the label line, so the labels also stand in row 0, as in the control point
    // table.
    for (size_t r = 0; r < lines.size(); ++r)
        for (size_t f = 0; f < lines[r].size(); ++f)
            m_jointGrid->SetCellValue(static_cast<int>(r), static_cast<int>(f), toWxString(lines[r][f]));
}

void CYViewSeqItemsDialog::handToEngine(AiGrid* grid) {
    // Outside a recording the grid is not even read.
    if (!grid || !m_engine || !m_engine->isRecording())
        return;
    AiGTETable table;
    // A result other than 0 means the grid could not be read, and nothing is recorded for it.
    if (readFromGrid(table, grid, nullptr) == 0)
        m_engine->miscAction(AiGTE_Compare, toAIString(grid->getName()).text(), "", &table);
}

void CYViewSeqItemsDialog::onOtherButton(wxCommandEvent& event) {
    // Shows the list gathered in createControls; m_infoSize is a member, so it outlasts a single
    // opening of the list.
    if (event.GetId() == kInfoButton)
        showAiGridDisplayDialog(this, _("Joint Face Directions"), &m_jointFaces, &m_infoSize);
}
