/*
 * Shows one cast segment's planned and measured positions in a scrolling pane of grids. The
 * constructor builds all sections once; after that, prepareStep copies a segment into m_work, lets
 * resolveMould choose the measuring systems, hands them to m_display and runs the fill methods,
 * which turn m_work's records into cell text. Each fill method for a table with skip checks ends
 * by greying and locking cells according to the checks just written, so text comes first and
 * colours second. m_work, m_display, m_stateAtPrepare and m_castUp are shared by the fill methods
 * and must be set before any of them runs.
 */
#include "setup/cy_stepseqitems.h"

#include "ai_colour.h"
#include "ai_grideditors.h"
#include "ai_layouthelpers.h"
#include "ai_reltestengifa.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "model/cy_bridge.h"
#include "model/cy_castyard.h"
#include "model/cy_castyardxml.h"
#include "model/cy_segstate.h"
#include "setup/cy_gridvec3.h"
#include "setup/cy_stepseqcells.h"
#include "setup/cy_stepseqtables.h"
#include "setup/cy_steptables.h"
#include "shared/cy_sectiontitle.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wrapsizer.h>

#include <algorithm>

namespace {

// These names tie a control to later calls: setLabelText, updateCtrls and enableCtrls are given
// the same string the control was created with, so both sides must use the constant.
const char* const kInputInfoName = "CY_InputInfoName";
const char* const kMouldInfoName = "CY_MouldInfoName";
const char* const kPastGapName = "CY_PostGapAlignCSys";
const char* const kSecBHInfoName = "CY_SecBHInfoName";
const char* const kRotationName = "CY_HaRotation";
const char* const kTranslationName = "CY_HaTranslat";
const char* const kFixedBehName = "CY_CoFixedBeh";
// Passed to the sizers as it stands, whereas the two sizes below go through aiScale first.
const int kBorder = 2;
// Least height of the information text (design units).
const int kInfoTextLeastHeight = 30;
// Width the note above the rotation table wraps at (design units).
const int kOppInfoWidth = 250;

// The text has to be exactly "1" for a set flag, because cyStepIsChecked compares the cell with
// that string when rows are greyed.
const char* flagText(bool set) {
    return set ? "1" : "0";
}

AIString intText(int value) {
    AIString text;
    text.appendFormat("%d", value);
    return text;
}

// Only position 1 reads as "End"; every other value falls to "Start".
const char* startEndText(int segPos) {
    return segPos == 1 ? "End" : "Start";
}

// The choices of a match-cast point's Fit to cell by the joint it lies on.
wxArrayString fitToChoices(int jointMarker) {
    // None comes first for every point, so a link can be taken back. A point marked as joint gets
    // None and Joint, one marked as bulkhead gets None and Bulkhead, and one with another marker
    // gets None alone, so no point is offered a link that its marker does not allow.
    wxArrayString items;
    items.Add(cyCpLinkText(CYCpLink_None));
    if (jointMarker == CYCpLink_Joint)
        items.Add(cyCpLinkText(CYCpLink_Joint));
    else if (jointMarker == CYCpLink_Bulkhead)
        items.Add(cyCpLinkText(CYCpLink_Bulkhead));
    return items;
}

} // namespace

// ---- construction ---------------------------------------------------------------------------------------------

CYStepSeqItems::CYStepSeqItems(wxWindow* parent, CYSettings* settings, CYCastYardData* castYard)
    : AiScrolledDiaTab(parent), AiTERemoteWindowBase(settings ? settings->m_relTestEngine : nullptr),
      m_settings(settings), m_castYard(castYard), m_measSysPre(cyZeroSystem()), m_measSysPost(cyZeroSystem()),
      m_mouldSys(cyZeroSystem()), m_mouldSysPost(cyZeroSystem()) {
    SetName("WinStepSeqItems");
    SetScrollRate(5, 5);
    // Without settings the base class is given a null engine, so the window is registered only
    // when there is one. prepareStep makes the same test before it pushes the window under this
    // name.
    if (m_engine)
        m_engine->registerWindow(this, this, "WinStepSeqItems");
    buildLayout();
}

// Nothing is freed by hand: the panels, tables and controls are child windows, which wxWidgets
// destroys together with their parent.
CYStepSeqItems::~CYStepSeqItems() = default;

// Makes a panel with its own vertical sizer, adds it to the given sizer and records it in
// m_sections, where showSection and isSectionShown find it. An empty title adds no heading, which
// lets buildConjugateSection put in a heading of its own that carries a note. As each section is
// one panel, hiding it takes heading and tables out of the layout together.
wxWindow* CYStepSeqItems::addSection(wxSizer* sizer, Section which, int proportion, const wxString& title) {
    wxPanel* panel = new wxPanel(this, wxID_ANY);
    panel->SetSizer(new wxBoxSizer(wxVERTICAL));
    if (!title.empty())
        addLabelledLine(panel, panel->GetSizer(), title, 20, 2);
    sizer->Add(panel, proportion, wxEXPAND);
    m_sections[which] = panel;
    return panel;
}

// The order of the build calls is the order of the sections from top to bottom, with the skip
// controls last. All sections are built here whatever the segment needs; prepareStep later only
// shows or hides them.
void CYStepSeqItems::buildLayout() {
    // The tables take the room their proportions give beyond their least heights: the pane is no taller than that.
    wxBoxSizer* sizer = new AiFitBoxSizer(wxVERTICAL);
    buildHeadRows(sizer);
    buildFixedSection(sizer);
    buildOppositeBulkSection(sizer);
    buildBulkheadSections(sizer);
    buildMatchCastSection(sizer);
    buildConjugateSection(sizer);
    m_skipRow = new wxBoxSizer(wxHORIZONTAL);
    buildSkipControls(m_skipRow);
    sizer->Add(m_skipRow, 0, wxEXPAND);
    SetSizer(sizer);
}

void CYStepSeqItems::buildHeadRows(wxSizer* sizer) {
    m_infoText =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY);
    m_infoText->SetMinSize(wxSize(-1, aiScale(kInfoTextLeastHeight)));
    sizer->Add(m_infoText, 20, wxEXPAND | wxALL, kBorder);

    // A narrow pane takes "Import" onto a line of its own.
    wxBoxSizer* top = new wxWrapSizer(wxHORIZONTAL);
    AiXmlLabelEdit* units = new AiXmlLabelEdit(this, this, _("Units/Input type "), kInputInfoName, "", -2, 140);
    units->ctrl()->setEditable(kInputInfoName, false);
    top->Add(units, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    // The check is bound to the address of a field inside m_work. That is why prepareStep refills
    // m_work in place with copyFrom and then calls updateCtrls with this name, instead of handing
    // the control a new object.
    AiXmlCheckEdit* pastGap =
        new AiXmlCheckEdit(this, this, _("Align past gap"), kPastGapName, &m_work.m_postGapAlignToCastSys, 100);
    // Kept as a pointer because prepareStep hides the check when the segment's m_neighbourGap is
    // 0.
    m_pastGapCheck = pastGap->ctrl();
    // 100 wide, but never narrower than its label.
    m_pastGapCheck->SetMinSize(wxSize(std::max(aiScale(100), m_pastGapCheck->GetBestSize().GetWidth()), -1));
    aiSetFixedBackground(m_pastGapCheck, wxColour(230, 180, 180));
    m_pastGapCheck->SetToolTip(
        _("Only with segments past gaps: to align casted segment to original setting out position!"));
    top->Add(pastGap, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    AiXmlLabelEdit* mould = new AiXmlLabelEdit(this, this, _("Mould system"), kMouldInfoName, -2, -2, &m_mouldText);
    mould->ctrl()->setEditable(kMouldInfoName, false);
    top->Add(mould, 1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    wxButton* import = new wxButton(this, kCyStepSeqImportId, _("Import"));
    import->SetToolTip(_("Import txt-file from measurement device"));
    top->Add(import, 0, wxALL, kBorder);
    top->AddStretchSpacer();
    sizer->Add(top, 0, wxEXPAND);

    addReportInfoControls(&m_reportInfo, this, sizer, this, true);

    addLabelledLine(this, sizer, _("Cross-fall rotation and translation"), 20, 2);
    for (const char* name : {kRotationName, kTranslationName}) {
        // This compares pointers, not text. It works because the loop runs over the very constants
        // it compares with; a copy of the string would not match.
        AiXmlLabelEdit* row = new AiXmlLabelEdit(this, this, name == kRotationName ? _("Rotation") : _("Translation"),
                                                 name, "", 100, 100);
        row->ctrl()->setEditable(name, false);
        sizer->Add(row, 0, wxALL, kBorder);
    }
}

void CYStepSeqItems::buildFixedSection(wxSizer* sizer) {
    wxWindow* fixed = addSection(sizer, Section_FixedBeh, 0, _("Fixed behaviour"));
    AIStringList fixedItems;
    // The descriptions are appended in the order of the type numbers 0 to 3, so an entry's place
    // in the list equals its type. A different order would break that match with m_baseFixedType,
    // to which the combo box is bound.
    for (int type = 0; type < 4; ++type)
        fixedItems.append(cyBaseFixedTypeDescription(type), 0);
    fixed->GetSizer()->Add(new AiXmlComboBoxEdit(fixed, this, _("'Fixed' behaviour"), kFixedBehName, &fixedItems,
                                                 &m_work.m_baseFixedType, -2, 320),
                           0, wxALL, kBorder);
    fixed->Hide();
}

void CYStepSeqItems::buildOppositeBulkSection(wxSizer* sizer) {
    wxWindow* opp = addSection(sizer, Section_OppBulk, 10, _("Secondary bulkhead position and orientation"));
    // Position and rotation side by side, the room beyond their least widths shared 10 : 13, so that both fit a
    // narrow pane; the position table takes the height of the rotation column.
    wxBoxSizer* oppRow = new AiFitBoxSizer(wxHORIZONTAL);
    wxBoxSizer* oppLeft = new wxBoxSizer(wxVERTICAL);
    // The spacer has proportion 1 against the table's 10, so it takes a share of the height above
    // the table and moves the table down, towards the rotation table that stands below the note in
    // the other column.
    oppLeft->AddStretchSpacer();
    m_oppBulkPos = new OppositeBulkPos(opp, this);
    oppLeft->Add(m_oppBulkPos, 10, wxEXPAND | wxALL, kBorder);
    oppRow->Add(oppLeft, 10, wxEXPAND);
    wxBoxSizer* oppRight = new wxBoxSizer(wxVERTICAL);
    wxWindow* info = createAiInfoWindow(opp,
                                        _("Alfa, Beta and Gamma mark alignment error of opposite plane by rotating "
                                          "the local system\nAlfa rotates x to y, Beta rotates x to z and Gamma "
                                          "rotates y to z, mind the sequence"),
                                        -1);
    // Wrapped, so that the text leaves the position table the width of its cells.
    for (wxWindow* child : info->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            text->Wrap(aiScale(kOppInfoWidth));
    // The size hints have to be taken after the wrapping; otherwise the window would keep the
    // least size computed for the unwrapped, much wider lines.
    info->GetSizer()->SetSizeHints(info);
    oppRight->Add(info, 0, wxEXPAND | wxALL, kBorder);
    m_oppBulkRot = new OppositeBulkRot(opp, this);
    oppRight->Add(m_oppBulkRot, 10, wxEXPAND | wxALL, kBorder);
    oppRow->Add(oppRight, 13, wxEXPAND);
    opp->GetSizer()->Add(oppRow, 1, wxEXPAND);
    opp->Hide();
}

void CYStepSeqItems::buildBulkheadSections(wxSizer* sizer) {
    wxWindow* secBH = addSection(sizer, Section_SecBHCps, 25, _("Secondary bulkhead, control point locations"));
    AiXmlLabelEdit* secName = new AiXmlLabelEdit(secBH, this, _("Sec.bulkhead"), kSecBHInfoName, -2, -2, &m_secBHName);
    secName->ctrl()->setEditable(kSecBHInfoName, false);
    secBH->GetSizer()->Add(secName, 0, wxALL, kBorder);
    // Two tables are made for the same bulkhead points: this one has a skip check per axis, the
    // mould one a single check per point. fillSecBHTables fills both, and prepareStep shows the
    // one that suits m_inMould, so only one is seen at a time.
    m_secBHLocTable = new CYSecBHItemsTableLoc(secBH, this);
    secBH->GetSizer()->Add(m_secBHLocTable, 10, wxEXPAND | wxALL, kBorder);
    m_secBHLocTable->Hide();
    m_secBHMouldTable = new CYSecBHItemsTableMould(secBH, "CYSecBHItemsTableMould", this);
    secBH->GetSizer()->Add(m_secBHMouldTable, 10, wxEXPAND | wxALL, kBorder);
    secBH->Hide();

    wxWindow* ll = addSection(sizer, Section_LongLineBH, 25, _("Long line bulkhead, control point locations"));
    // The same table class serves the secondary bulkhead, the long line bulkhead and the mould
    // points. The name passed in is what tells the three apart, so it must stay different for
    // each.
    m_llBHTable = new CYSecBHItemsTableMould(ll, "CYLongLineBHItemsMould", this);
    ll->GetSizer()->Add(m_llBHTable, 10, wxEXPAND | wxALL, kBorder);
    ll->Hide();

    wxWindow* mouldCps = addSection(sizer, Section_MouldCps, 25, _("Mould control points"));
    m_mouldCpTable = new CYSecBHItemsTableMould(mouldCps, "CYShortLineBHItemsMould", this);
    mouldCps->GetSizer()->Add(m_mouldCpTable, 10, wxEXPAND | wxALL, kBorder);
    mouldCps->Hide();
}

void CYStepSeqItems::buildMatchCastSection(wxSizer* sizer) {
    // This panel is made without addSection and has no entry in m_sections, so showSection cannot
    // hide it: the control point table stays visible for every segment. The three panels inside it
    // do get entries and can be hidden one by one.
    wxPanel* match = new wxPanel(this, wxID_ANY);
    wxBoxSizer* ms = new AiFitBoxSizer(wxVERTICAL);
    match->SetSizer(ms);
    addLabelledLine(match, ms, _("Match-cast segment, control point locations"), 20, 2);
    m_cpTable = new CYSeqStepItemsTable(match, this);
    ms->Add(m_cpTable, 10, wxEXPAND | wxALL, kBorder);
    const struct {
        Section which;
        const char* title;
    } subs[] = {{Section_GlobPoints, "Match-cast segment, global point locations"},
                {Section_GlobLines, "Match-cast segment, global lines locations"},
                {Section_TargLines, "Match-cast segment, target lines locations"}};
    for (const auto& sub : subs) {
        wxPanel* panel = new wxPanel(match, wxID_ANY);
        panel->SetSizer(new wxBoxSizer(wxVERTICAL));
        addLabelledLine(panel, panel->GetSizer(), wxGetTranslation(sub.title), 20, 2);
        m_sections[sub.which] = panel;
        ms->Add(panel, 10, wxEXPAND);
    }
    // The tables need their panels as parents, so they are created only after the loop has filled
    // these three entries of m_sections.
    m_globPosTable = new CYGlobPosStepItemsTable(m_sections[Section_GlobPoints], this);
    m_globLineTable = new CYGlobLineStepItemsTable(m_sections[Section_GlobLines], this);
    m_targLineTable = new CYTargLineStepItemsTable(m_sections[Section_TargLines], this);
    m_sections[Section_GlobPoints]->GetSizer()->Add(m_globPosTable, 100, wxEXPAND | wxALL, kBorder);
    m_sections[Section_GlobLines]->GetSizer()->Add(m_globLineTable, 100, wxEXPAND | wxALL, kBorder);
    m_sections[Section_TargLines]->GetSizer()->Add(m_targLineTable, 100, wxEXPAND | wxALL, kBorder);
    sizer->Add(match, 60, wxEXPAND);
}

void CYStepSeqItems::buildConjugateSection(wxSizer* sizer) {
    // The empty title leaves the heading to the next call, which also returns the note label that
    // prepareStep sets for a long line and empties otherwise.
    wxWindow* conj = addSection(sizer, Section_Conjugate, 60, wxEmptyString);
    m_conjNote = cyAddSectionTitleWithNote(conj, conj->GetSizer(), _("Conjugate segment, control point locations"));
    m_conjLocTable = new CYPaSeqStepItemsTableLoc(conj, this);
    conj->GetSizer()->Add(m_conjLocTable, 10, wxEXPAND | wxALL, kBorder);
    m_conjLocTable->Hide();
    m_conjMouldTable = new CYPaSeqStepItemsTableMould(conj, this);
    conj->GetSizer()->Add(m_conjMouldTable, 10, wxEXPAND | wxALL, kBorder);
    conj->Hide();
}

void CYStepSeqItems::showSection(Section which, bool show) {
    if (m_sections[which])
        m_sections[which]->Show(show);
}

bool CYStepSeqItems::isSectionShown(Section which) const {
    // IsShown reports the panel's own state and not that of its parents. A section that has no
    // panel counts as not shown.
    return m_sections[which] && m_sections[which]->IsShown();
}

// The yard held by the settings wins over the one given to the constructor, and it is looked up on
// each call, so a yard set later in the settings is picked up. The result can be null, and callers
// have to test it.
const CYCastYardData* CYStepSeqItems::yard() const {
    if (m_settings && m_settings->m_castYardData)
        return m_settings->m_castYardData;
    return m_castYard;
}

// ---- preparation ----------------------------------------------------------------------------------------------

void CYStepSeqItems::emptyTables() {
    // The row lists hold pointers to records gathered from m_work. They are dropped here, before
    // prepareStep overwrites m_work, so that no row points at a record that has gone.
    m_exact.clear();
    m_cpRows.clear();
    m_conjRows.clear();
    for (AiGrid* grid : std::initializer_list<AiGrid*>{m_cpTable, m_globPosTable, m_globLineTable, m_targLineTable,
                                                       m_conjLocTable, m_conjMouldTable, m_secBHLocTable,
                                                       m_secBHMouldTable, m_llBHTable, m_mouldCpTable})
        grid->setSize(0, -1, false);
    // The two opposite bulkhead tables are only cleared and not cut to zero rows, since they show
    // a single row that fillOppositeBulkhead sets up again.
    cyClearGridCells(static_cast<CYTableIfa*>(m_oppBulkPos));
    cyClearGridCells(static_cast<CYTableIfa*>(m_oppBulkRot));
}

// Lets go of the bridge and the segment, which this pane only refers to, and clears cells without
// changing the number of rows. The row lists and exact values go as well, because they describe
// the cells that were just cleared.
void CYStepSeqItems::reset() {
    m_bridge = nullptr;
    m_segment = nullptr;
    for (CYTableIfa* table :
         std::initializer_list<CYTableIfa*>{m_oppBulkPos, m_oppBulkRot, m_cpTable, m_conjLocTable, m_conjMouldTable})
        cyClearGridCells(table);
    for (wxGrid* grid : std::initializer_list<wxGrid*>{m_globPosTable, m_globLineTable, m_targLineTable}) {
        // These three grids are handled as plain wxGrid pointers, so a short-lived view gives
        // cyClearGridCells the table interface it expects.
        CYGridTable view(grid);
        cyClearGridCells(&view);
    }
    m_cpRows.clear();
    m_conjRows.clear();
    m_exact.clear();
}

// Works out where the segment is measured. It first sets the local case, with zero systems and the
// text "Local", and leaves it in place when there is no yard or no mould of that name. With a
// mould it sets a system for the time before casting and one for after it. m_segment and m_work
// must be set before the call, and so must m_stateAtPrepare, which decides whether the two systems
// differ.
void CYStepSeqItems::resolveMould() {
    m_mouldText = "Local";
    m_longLine = false;
    m_mouldSys = m_mouldSysPost = m_measSysPre = m_measSysPost = cyZeroSystem();
    const CYCastYardData* castYard = yard();
    if (!castYard)
        return;
    CYMouldRef ref = cyFindMouldRef(m_work.m_mouldName, *castYard);
    const CYSurveyStation* station = cyFindSurveyStation(m_work.m_surveName, *castYard);
    if (!ref.hasMould())
        return;
    // prepareStep sets this flag to false before the call, so it is true only when a mould was
    // found for this segment.
    m_inMould = true;
    m_mouldText.clear();
    m_mouldText.appendFormat("Mould: '%s'", ref.displayName().text());
    m_mouldSys = ref.system();
    m_longLine = ref.isLongLine();
    // On a long line the position comes from the segment's own m_mouldPreCastEye, which replaces
    // the system taken from the mould reference just above.
    if (m_longLine)
        m_mouldSys = m_segment->m_mouldPreCastEye;
    m_mouldSysPost = m_mouldSys;
    m_measSysPre = m_mouldSys;
    if (station) {
        m_mouldText.appendFormat(" Survey: '%s'", station->m_name.text());
        // With a survey station the measuring system is the mould as seen from that station;
        // without one it stays the mould system itself.
        m_measSysPre = cpRelativeSystem(m_mouldSys, station->m_sys);
    }
    m_measSysPost = m_measSysPre;
    // Up to and including the pre-cast survey, the systems after casting equal those before it. In
    // later states m_mouldPostCastEye of the working copy takes over, again related to the station
    // if there is one.
    if (m_stateAtPrepare > FinSegState_PreCastSurvey) {
        m_mouldSysPost = m_work.m_mouldPostCastEye;
        m_measSysPost = station ? cpRelativeSystem(m_mouldSysPost, station->m_sys) : m_mouldSysPost;
        // Refreshes the mould points in the working copy from the yard. It has to happen before
        // fillMouldCpTable reads the list, and it leaves m_segment alone. Long lines are left out;
        // they show m_bhMouldCpList instead.
        if (!m_longLine)
            m_work.m_slMouldCpList.replaceFromMould(ref);
    }
}

// Needs m_settings, which it reads without a test. The text is returned by value, so a caller may
// use .text() only within the same full expression, as the appendFormat calls do; the pointer must
// not be stored.
AIString CYStepSeqItems::numberText(double value) const {
    AIString text;
    cyFormatNumber(value, m_settings->NumberOfDigits, text);
    return text;
}

void CYStepSeqItems::appendSegmentInfo(AIString& info) const {
    info.appendFormat("Cast Seq Bridge '%s'\n", m_bridge->m_name.text());
    info.appendFormat("Set control point locations past casting segment '%s' index %d, station %s to %s\n",
                      m_segment->m_name.text(), m_segment->m_segIndex, numberText(m_segment->m_stationStart).text(),
                      numberText(m_segment->m_stationEnd).text());
    // The bulkhead stands at the far end when casting up and at the start otherwise. For a segment
    // from station 10 to 13, m_castUp = 1 gives 13 and m_castUp = 0 gives 10, so m_castUp must be
    // set before this text is built.
    info.appendFormat("Bulkhead is at station %s\n",
                      numberText(m_castUp ? m_segment->m_stationEnd : m_segment->m_stationStart).text());
}

void CYStepSeqItems::appendPrecamberInfo(AIString& info) const {
    const int consider = m_bridge->m_considerPreCamber;
    // The setting has three outcomes: 1 is yes, 0 is no, and any other value reads as unknown.
    // Only 1 goes on to the values, and a failed lookup adds an error line and ends there.
    info.appendFormat("Consider Precamber: %s\n", consider == 1 ? "Yes" : consider == 0 ? "No" : "Unknown");
    if (consider != 1)
        return;
    CYPrecamberData data;
    if (!m_bridge->findSegInfoOf(data, m_segment)) {
        info.append("Consider Precamber: Error!\n");
        return;
    }
    double values[12];
    cyPrecamberValues(data, values);
    appendPrecamberLines(info, values, numberText(m_segment->m_stationStart).text(),
                         numberText(m_segment->m_stationEnd).text(), m_settings);
}

// Needs m_cpRows, so it runs after fillCpTable. Each text function returns whether its row
// applies, and that result enables or disables the control.
void CYStepSeqItems::showAlignmentTexts() {
    AIString text;
    int state = CYAlignState_Unused;
    CYSegAlignment align = m_work.m_segAlignment;
    const bool rotation = alignmentRotationText(&m_work, m_cpRows, text, false, align, state);
    setLabelText(kRotationName, text.text());
    enableCtrls(kRotationName, rotation);
    text.clear();
    // The copy is taken afresh, so that nothing the first call may have left in it carries over
    // into the translation text.
    align = m_work.m_segAlignment;
    const bool translation = alignmentTranslationText(&m_work, m_cpRows, text, false, align, state, *m_settings);
    setLabelText(kTranslationName, text.text());
    enableCtrls(kTranslationName, translation);
}

// Loads a segment into the pane. The order matters: old rows go first, then m_work is refilled,
// then mould, casting direction and m_display are settled, then the tables are filled, and only at
// the end are the skip template, the texts and the layout dealt with. A missing bridge, a bridge
// without segments or a null segment ends in a message with empty tables.
void CYStepSeqItems::prepareStep(BridgeInfo* bridge, FinSegment* segment, const StepCastTemplate& projectTemplate) {
    if (m_engine)
        m_engine->pushWindow(this, this, "WinStepSeqItems");
    emptyTables();
    m_bridge = bridge;
    m_segment = segment;
    m_skipTemplate = projectTemplate;
    m_castUp = 0;
    m_inMould = false;
    if (!segment) {
        // A null segment still leaves m_work in a defined state, copied from a default record,
        // because bound controls such as the past-gap check read from it just below.
        m_work.copyFrom(FinSegTrunc());
        m_stateAtPrepare = 0;
    } else {
        m_work.copyFrom(*segment);
        m_stateAtPrepare = segment->m_state;
        // Once the pre-cast survey is passed, the report data stored with the segment are shown.
        // Up to that state there is nothing to keep, so the data are stamped with the current
        // time.
        if (m_stateAtPrepare > FinSegState_PreCastSurvey)
            m_reportInfo.m_info = segment->m_reportInfo;
        else
            ReportInfo::stampNow(&m_reportInfo.m_info);
        updateReportInfoControls(&m_reportInfo, this);
        resolveMould();
    }
    if (!segment) {
        // resolveMould was not called for a null segment, so its defaults for the text and the
        // long line flag are set here.
        m_mouldText = "Local";
        m_longLine = false;
    }
    updateCtrls(kMouldInfoName);
    m_pastGapCheck->Show(m_work.m_neighbourGap != 0);
    updateCtrls(kPastGapName);

    if (!bridge || bridge->m_segInfos.isEmpty() || !segment) {
        m_infoText->SetValue("Invalid Bridge!!\n");
        FitInside();
        Layout();
        return;
    }

    // Both upward types give 1 and all others 0. The info text and the rows of the control point
    // and conjugate tables depend on it, so it is settled before they are built.
    m_castUp = m_work.m_type == FinSegType_BaseUp || m_work.m_type == FinSegType_BuiltUp ? 1 : 0;
    // From here on m_display does the conversion between stored and shown positions through
    // ideal() and real(). All its fields have to be set before the first fill method.
    m_display.m_align = m_work.m_segAlignment;
    m_display.m_inMould = m_inMould;
    m_display.m_measSysPre = m_measSysPre;
    m_display.m_measSysPost = m_measSysPost;
    m_display.m_typeOfInMeas = m_settings->TypeOfInMeas;
    AIString info;
    appendSegmentInfo(info);
    AIString units;
    units.appendFormat("%s / %s", cyUnitsLabel(m_settings->TypeOfUnits).text(),
                       cyMeasTypeText(m_settings->TypeOfInMeas));
    setLabelText(kInputInfoName, units.text());

    // The presence of a preceding segment in m_finSegPre decides the layout. With it, the
    // conjugate section is shown and the fixed, opposite and secondary bulkhead sections are
    // hidden; without it, the bulkhead sections are filled instead.
    const bool conjugate = m_work.m_finSegPre != nullptr;
    if (!conjugate) {
        // The fixed behaviour is asked for only while at least one neighbour is missing, and on a
        // long line it can be seen but not changed.
        showSection(Section_FixedBeh, !m_work.hasBothNeighbourSegs());
        updateCtrls(kFixedBehName);
        enableCtrls(kFixedBehName, !m_longLine);
        fillOppositeBulkhead();
        const bool secBH = m_work.hasSecBulkhead();
        // The two bulkhead sections exclude each other: a segment with a secondary bulkhead shows
        // its control points, one without shows the position and rotation tables.
        showSection(Section_SecBHCps, secBH);
        showSection(Section_OppBulk, !secBH);
        if (secBH) {
            m_secBHName = m_work.m_jointBHName;
            updateCtrls(kSecBHInfoName);
            m_secBHMouldTable->Show(m_inMould);
            m_secBHLocTable->Show(!m_inMould);
            fillSecBHTables();
        }
    } else {
        showSection(Section_FixedBeh, false);
        showSection(Section_OppBulk, false);
        showSection(Section_SecBHCps, false);
    }

    showSection(Section_LongLineBH, m_longLine);
    if (m_longLine)
        fillLongLineBHTable();
    showSection(Section_MouldCps, m_inMould && !m_longLine);
    if (m_inMould && !m_longLine)
        fillMouldCpTable();
    fillCpTable();
    fillGlobPosTable();
    fillGlobLineTable();
    fillTargLineTable();
    // A section is shown only if its list has entries. The fill methods run either way, so that an
    // empty list also leaves its table without rows.
    showSection(Section_GlobPoints, !m_work.m_cpPosGlobPointAll.isEmpty());
    showSection(Section_GlobLines, !m_work.m_cpPosGlobLinesAll.isEmpty());
    showSection(Section_TargLines, !m_work.m_cpPosTargLinesAll.isEmpty());

    showSection(Section_Conjugate, conjugate);
    if (conjugate) {
        const FinSegment* pre = m_work.m_finSegPre;
        info.appendFormat("Conjugate segment '%s' has index %d, station %s to %s\n", pre->m_name.text(),
                          pre->m_segIndex, numberText(pre->m_stationStart).text(),
                          numberText(pre->m_stationEnd).text());
        AIString survey;
        if (m_longLine && pre->surveyForSetOut(survey))
            m_conjNote->SetLabel(toWxString(cyActiveSurveyText(survey)));
        else
            m_conjNote->SetLabel(wxEmptyString);
        m_conjMouldTable->Show(m_inMould);
        m_conjLocTable->Show(!m_inMould);
        fillConjTables();
    }
    // The fill methods write the skip cells themselves, so the template has to come after them or
    // it would be overwritten. From the as-cast state on, the skips stored with the segment stand
    // and the template is left out.
    if (m_stateAtPrepare < FinSegState_AsCast)
        applySkipTemplate();

    appendPrecamberInfo(info);
    m_infoText->SetValue(toWxString(info));
    // A pane taller than the screen gives the text no room beyond its least height.
    aiShowAllLines(m_infoText, aiScale(kInfoTextLeastHeight));
    showAlignmentTexts();
    // Sections have been shown or hidden and tables resized, so the scrollable area has to be
    // worked out again before the layout.
    FitInside();
    Layout();
    Refresh();
}

// ---- skip states ----------------------------------------------------------------------------------------------

void CYStepSeqItems::showCpRowStates() {
    // Each row takes its state from its Skip cell, so the cells must already be filled. The grid
    // is repainted once after the loop and not once per row.
    for (int row = 0; row < m_cpTable->GetNumberRows(); ++row)
        showCpRowState(row, cyStepIsChecked(m_cpTable, row, CYSeqStep_Skip));
    cyStepRepaint(m_cpTable);
}

// Skipping outranks the link. A skipped row has its measured cells and its Fit to cell greyed and
// locked, whatever link it shows. When the skip is lifted, the link text still in the cell decides
// the colour again: a joint link brings back the locked joint colour, None gives white and free
// cells. The Fit to cell itself is then freed, so that the link can be changed.
void CYStepSeqItems::showCpRowState(int row, bool skipped) {
    wxGrid* grid = m_cpTable;
    const int last = CYSeqStep_Meas + 2;
    if (skipped) {
        cyStepGreyCells(grid, row, CYSeqStep_Meas, last, true);
        cyStepLockCells(grid, row, CYSeqStep_FitTo, CYSeqStep_FitTo, kCyStepSkippedGrey, true);
        return;
    }
    cyStepShowLink(grid, row, CYSeqStep_Meas, last, cyCpLinkFromText(cyCellText(grid, row, CYSeqStep_FitTo).text()));
    cyStepLockCells(grid, row, CYSeqStep_FitTo, CYSeqStep_FitTo, *wxWHITE, false);
}

void CYStepSeqItems::showPerAxisSkips(CYPerAxisStepTable* table) {
    // The column numbers are asked from the table, because this method serves both per-axis
    // tables, the bulkhead and the conjugate one. If only the Y check holds "1", only the measured
    // Y cell turns grey; X and Z stay white and editable.
    const int skips[3] = {table->m_skipColX, table->m_skipColY, table->m_skipColZ};
    const int meas[3] = {table->m_measColX, table->m_measColY, table->m_measColZ};
    for (int row = 0; row < table->GetNumberRows(); ++row)
        for (int k = 0; k < 3; ++k)
            cyStepGreyCells(table, row, meas[k], meas[k], cyStepIsChecked(table, row, skips[k]));
    cyStepRepaint(table);
}

// One check governs three neighbouring cells, firstMeas to firstMeas + 2, so the measured X, Y and
// Z columns must lie side by side.
void CYStepSeqItems::showPerPointSkips(wxGrid* grid, int skipCol, int firstMeas) {
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        cyStepGreyCells(grid, row, firstMeas, firstMeas + 2, cyStepIsChecked(grid, row, skipCol));
    cyStepRepaint(grid);
}

// ---- filling the tables ---------------------------------------------------------------------------------------

void CYStepSeqItems::writePoint(wxGrid* grid, int row, int col, const AiPoint3D& metres) {
    // Writes three adjoining columns starting at col. The fit-all mode means that no axis is left
    // out.
    const int cols[3] = {col, col + 1, col + 2};
    writeAxes(grid, row, cols, metres, CYFitMode_FitAll);
}

// Writes only the axes that fitMode does not skip. Cells of skipped axes are left as they are, so
// callers blank the measured cells beforehand.
void CYStepSeqItems::writeAxes(wxGrid* grid, int row, const int cols[3], const AiPoint3D& metres, int fitMode) {
    AIString xyz[3];
    cyFormatVec3(metres, *m_settings, xyz[0], xyz[1], xyz[2]);
    const bool skips[3] = {cyFitModeSkipsX(fitMode), cyFitModeSkipsY(fitMode), cyFitModeSkipsZ(fitMode)};
    const double values[3] = {metres.x, metres.y, metres.z};
    for (int k = 0; k < 3; ++k)
        if (!skips[k]) {
            cySetCellText(grid, row, cols[k], xyz[k].text());
            // The value is stored along with its text, since the text alone holds only the digits
            // that the formatting kept.
            setExactCell(grid, row, cols[k], xyz[k], values[k]);
        }
}

// Angles go through numberText and not through the vector formatting of writeAxes, which is used
// for positions given in metres.
void CYStepSeqItems::writeOppBulkAngles(const AiPoint3D& degrees) {
    const double angles[3] = {degrees.x, degrees.y, degrees.z};
    for (int k = 0; k < 3; ++k) {
        const AIString text = numberText(angles[k]);
        cySetCellText(m_oppBulkRot, 0, k, text.text());
        setExactCell(m_oppBulkRot, 0, k, text, angles[k]);
    }
}

void CYStepSeqItems::fillOppositeBulkhead() {
    // The joint is the end system for a BaseDown segment and the start system for all other types.
    // Its origin, brought into m_sysCastCC, is the planned point for both the planned cells and
    // the measured ones.
    const CPLocSystem3D& joint = m_work.m_type == FinSegType_BaseDown ? m_work.m_sysSOEnd : m_work.m_sysSOStart;
    const AiPoint3D planned = cpGlobalToLocal(joint.origin, m_work.m_sysCastCC);
    m_oppBulkPos->setSize(1, -1, false);
    m_oppBulkRot->setSize(1, -1, false);
    if (m_work.m_state > FinSegState_CastingCurve)
        writePoint(m_oppBulkPos, 0, CYOppBulk_Pre, m_display.ideal(planned));
    if (!isCorrection())
        return;
    // Measured values are written only in a correction; otherwise the method has already returned
    // and these cells keep what emptyTables left in them.
    writePoint(m_oppBulkPos, 0, CYOppBulk_Meas, m_display.real(m_work.m_cpPosBaseEndPostCastSeg, planned));
    writeOppBulkAngles(m_work.m_cpRotBaseEndPostCastSeg);
}

void CYStepSeqItems::fillSecBHTables() {
    const CpPosJointBHList& points = m_work.m_cpPosJointBHAll;
    m_secBHLocTable->setSize(points.count(), -1, false);
    m_secBHMouldTable->setSize(points.count(), -1, false);
    const int locMeas[3] = {m_secBHLocTable->m_measColX, m_secBHLocTable->m_measColY, m_secBHLocTable->m_measColZ};
    const int locSkip[3] = {m_secBHLocTable->m_skipColX, m_secBHLocTable->m_skipColY, m_secBHLocTable->m_skipColZ};
    int row = 0;
    for (const CpPosJointBH& cp : points) {
        // Outside a correction the stored skip mode is ignored and every axis counts as fitted, so
        // all checks show "0".
        const int mode = isCorrection() ? cp.m_posRealSkipped : CYFitMode_FitAll;
        const bool axisSkipped[3] = {cyFitModeSkipsX(mode), cyFitModeSkipsY(mode), cyFitModeSkipsZ(mode)};
        const AiPoint3D pre = m_display.ideal(cp.m_posIdeal);
        for (wxGrid* grid : std::initializer_list<wxGrid*>{m_secBHLocTable, m_secBHMouldTable}) {
            cySetCellText(grid, row, CYBHStep_Name, cp.m_name.text());
            writePoint(grid, row, CYBHStep_Pre, pre);
        }
        for (int k = 0; k < 3; ++k) {
            cySetCellText(m_secBHLocTable, row, locMeas[k], "");
            cySetCellText(m_secBHLocTable, row, locSkip[k], flagText(axisSkipped[k]));
            cySetCellText(m_secBHMouldTable, row, CYBHStep_Meas + k, "");
        }
        // The single check cannot express a partly skipped point. If only X is skipped, the
        // per-axis table checks X and still shows the measured Y and Z, while this table shows "1"
        // and leaves all three measured cells blank.
        cySetCellText(m_secBHMouldTable, row, CYBHStep_Skip, flagText(mode != CYFitMode_FitAll));
        if (isCorrection()) {
            const AiPoint3D real = m_display.real(cp.m_posReal, cp.m_posIdeal);
            writeAxes(m_secBHLocTable, row, locMeas, real, mode);
            if (mode == CYFitMode_FitAll)
                writePoint(m_secBHMouldTable, row, CYBHStep_Meas, real);
        }
        ++row;
    }
    // The greying reads the skip cells back from the grids, so it has to follow the loop that
    // writes them.
    showPerAxisSkips(m_secBHLocTable);
    showPerPointSkips(m_secBHMouldTable, CYBHStep_Skip, CYBHStep_Meas);
}

void CYStepSeqItems::fillLongLineBHTable() {
    const CpPosJointBHList& points = m_work.m_bhMouldCpList;
    m_llBHTable->setSize(points.count(), -1, false);
    int row = 0;
    for (const CpPosJointBH& cp : points) {
        // The list holds positions in the mould's local system. Planned and measured points are
        // both brought out with m_measSysPre, so that they can be subtracted below.
        const AiPoint3D pre = cpLocalToGlobal(cp.m_posIdeal, m_measSysPre);
        cySetCellText(m_llBHTable, row, CYBHStep_Name, cp.m_name.text());
        writePoint(m_llBHTable, row, CYBHStep_Pre, pre);
        for (int k = 0; k < 3; ++k)
            cySetCellText(m_llBHTable, row, CYBHStep_Meas + k, "");
        cySetCellText(m_llBHTable, row, CYBHStep_Skip, "0");
        if (isCorrection()) {
            cySetCellText(m_llBHTable, row, CYBHStep_Skip, flagText(cp.m_posRealSkipped != 0));
            AiPoint3D real = cpLocalToGlobal(cp.m_posReal, m_measSysPre);
            // Input type 0 shows measured values as differences from the planned point: planned x
            // 2.000 and measured x 2.003 give 0.003. Other types show the position itself.
            if (m_settings->TypeOfInMeas == 0)
                real = cpVecSub(real, pre);
            writePoint(m_llBHTable, row, CYBHStep_Meas, real);
        }
        ++row;
    }
    showPerPointSkips(m_llBHTable, CYBHStep_Skip, CYBHStep_Meas);
}

void CYStepSeqItems::fillMouldCpTable() {
    const CpPosJointBHList& points = m_work.m_slMouldCpList;
    const CYSurveyStation* station = yard() ? cyFindSurveyStation(m_work.m_surveName, *yard()) : nullptr;
    // With a survey station the points are shown in its system, without one as they are stored.
    // The difference below is taken after this conversion and so follows the station's axes.
    auto inStation = [station](const AiPoint3D& p) { return station ? cpGlobalToLocal(p, station->m_sys) : p; };
    m_mouldCpTable->setSize(points.count(), -1, false);
    int row = 0;
    for (const CpPosJointBH& cp : points) {
        const AiPoint3D pre = inStation(cp.m_posIdeal);
        cySetCellText(m_mouldCpTable, row, CYBHStep_Name, cp.m_name.text());
        writePoint(m_mouldCpTable, row, CYBHStep_Pre, pre);
        for (int k = 0; k < 3; ++k)
            cySetCellText(m_mouldCpTable, row, CYBHStep_Meas + k, "");
        cySetCellText(m_mouldCpTable, row, CYBHStep_Skip, "0");
        if (isCorrection()) {
            cySetCellText(m_mouldCpTable, row, CYBHStep_Skip, flagText(cp.m_posRealSkipped != 0));
            AiPoint3D real = inStation(cp.m_posReal);
            if (m_settings->TypeOfInMeas == 0)
                real = cpVecSub(real, pre);
            writePoint(m_mouldCpTable, row, CYBHStep_Meas, real);
        }
        ++row;
    }
    showPerPointSkips(m_mouldCpTable, CYBHStep_Skip, CYBHStep_Meas);
}

void CYStepSeqItems::fillCpTable() {
    // The rows are rebuilt from m_work each time. Their order fixes the grid rows: row n of the
    // table belongs to entry n of m_cpRows.
    cyBuildStepCpRows(m_cpRows, m_work, m_castUp != 0);
    m_cpTable->setSize(m_cpRows.count(), -1, false);
    const AIString segIndex = intText(m_work.m_segIndex);
    int row = 0;
    for (const CYJointListEntry& entry : m_cpRows) {
        const ControlPoint3D& cp = *entry.m_cp;
        cySetCellText(m_cpTable, row, CYSeqStep_Seg, segIndex.text());
        // The stored index counts from 0 and the cell from 1, so index 0 is shown as 1.
        cySetCellText(m_cpTable, row, CYSeqStep_SubSeg, intText(entry.m_subIndex + 1).text());
        cySetCellText(m_cpTable, row, CYSeqStep_Name, cp.m_name.text());
        cySetCellText(m_cpTable, row, CYSeqStep_Station, numberText(cp.m_station).text());
        cySetCellText(m_cpTable, row, CYSeqStep_Align, startEndText(cp.m_segPos));
        // Blanked first because the two writes below are conditional; a row without planned or
        // measured values must not keep old text.
        for (int k = 0; k < 3; ++k) {
            cySetCellText(m_cpTable, row, CYSeqStep_Pre + k, "");
            cySetCellText(m_cpTable, row, CYSeqStep_Meas + k, "");
        }
        if (m_work.m_state > FinSegState_CastingCurve)
            writePoint(m_cpTable, row, CYSeqStep_Pre, m_display.ideal(cp.m_posLocal2));
        if (isCorrection() && !cp.m_posRealSkipped)
            writePoint(m_cpTable, row, CYSeqStep_Meas, m_display.real(cp.m_posReal, cp.m_posLocal2));
        // The check is set only if the step was prepared as cast and the point is marked as
        // skipped. In earlier states a stored mark stays out of sight.
        cySetCellText(m_cpTable, row, CYSeqStep_Skip, flagText(preparedAsCast() && cp.m_posRealSkipped));
        // Each row gets its own editor because the choices depend on the joint marker of its
        // point.
        m_cpTable->setComboCellEditor(
            row, CYSeqStep_FitTo,
            new AiGridComboCellEditor(this, m_cpTable->getName(), fitToChoices(cp.m_jointMarker)));
        cySetCellText(m_cpTable, row, CYSeqStep_FitTo, cyCpLinkText(cp.m_fitTo));
        ++row;
    }
    // Runs last, since it reads the Skip and Fit to cells that the loop has just written.
    showCpRowStates();
}

void CYStepSeqItems::fillGlobPosTable() {
    const CpPosGlobPointAll& points = m_work.m_cpPosGlobPointAll;
    m_globPosTable->setSize(points.count(), -1, false);
    const AIString segIndex = intText(m_work.m_segIndex);
    int row = 0;
    for (const CpPosGlobPoint& point : points) {
        // The global point with its precamber is brought into the setting-out casting system once
        // and then serves as the planned value and as the reference for the measured one.
        const AiPoint3D planned = cpGlobalToLocal(point.idealPosWithPrecamber(), m_work.m_sysCastSO);
        cySetCellText(m_globPosTable, row, CYGlobPosStep_Seg, segIndex.text());
        cySetCellText(m_globPosTable, row, CYGlobPosStep_Name, point.m_name.text());
        for (int k = 0; k < 3; ++k) {
            cySetCellText(m_globPosTable, row, CYGlobPosStep_Pre + k, "");
            cySetCellText(m_globPosTable, row, CYGlobPosStep_Meas + k, "");
        }
        if (m_work.m_state > FinSegState_CastingCurve)
            writePoint(m_globPosTable, row, CYGlobPosStep_Pre, m_display.ideal(planned));
        if (isCorrection() && !point.m_posRealSkipped)
            writePoint(m_globPosTable, row, CYGlobPosStep_Meas, m_display.real(point.m_posReal, planned));
        cySetCellText(m_globPosTable, row, CYGlobPosStep_Skip, flagText(preparedAsCast() && point.m_posRealSkipped));
        ++row;
    }
    showSkippedGlobPosStepRows(m_globPosTable);
}

// A line has one planned position per end: its end with precamber moved out by the guide pipe (metres, global),
// kept as PipeIdeal and shown, like a global point, in the setting-out casting system. The Offset display
// subtracts the same point, so a measured end equal to it shows 0 in every unit.
void CYStepSeqItems::fillGlobLineTable() {
    // The list is not const: the planned ends are stored in the lines of m_work while the table is
    // filled.
    CpPosGlobLinesAll& lines = m_work.m_cpPosGlobLinesAll;
    m_globLineTable->setSize(lines.count(), -1, false);
    const AIString segIndex = intText(m_work.m_segIndex);
    int row = 0;
    for (CpPosGlobLines& line : lines) {
        const CYGuidePipe* pipe = yard() ? findGuidePipe(*yard(), line.m_pipeName) : nullptr;
        cySetCellText(m_globLineTable, row, CYGlobLineStep_Seg, segIndex.text());
        cySetCellText(m_globLineTable, row, CYGlobLineStep_Name, line.m_name.text());
        cySetCellText(m_globLineTable, row, CYGlobLineStep_GuidePipe, line.m_pipeName.text());
        // Runs over both ends at once, three coordinates each, which relies on the six planned
        // columns being adjacent, and the six measured ones as well.
        for (int k = 0; k < 6; ++k) {
            cySetCellText(m_globLineTable, row, CYGlobLineStep_Pre1 + k, "");
            cySetCellText(m_globLineTable, row, CYGlobLineStep_Meas1 + k, "");
        }
        if (m_work.m_state > FinSegState_CastingCurve) {
            extendLineByGuidePipe(line.m_pipeIdeal1, line.m_pipeIdeal2, line.idealPosWithPrecamber(0),
                                  line.idealPosWithPrecamber(1), pipe);
            const AiPoint3D planned[2] = {cpGlobalToLocal(line.m_pipeIdeal1, m_work.m_sysCastSO),
                                          cpGlobalToLocal(line.m_pipeIdeal2, m_work.m_sysCastSO)};
            const AiPoint3D* measured[2] = {&line.m_pipeReal1, &line.m_pipeReal2};
            const int pre[2] = {CYGlobLineStep_Pre1, CYGlobLineStep_Pre2};
            const int meas[2] = {CYGlobLineStep_Meas1, CYGlobLineStep_Meas2};
            for (int end = 0; end < 2; ++end) {
                writePoint(m_globLineTable, row, pre[end], m_display.ideal(planned[end]));
                // Written inside the branch for states past the casting curve, because the
                // measured end needs the planned end computed there as its reference.
                if (isCorrection() && !line.m_posRealSkipped)
                    writePoint(m_globLineTable, row, meas[end], m_display.real(*measured[end], planned[end]));
            }
        }
        cySetCellText(m_globLineTable, row, CYGlobLineStep_Skip, flagText(preparedAsCast() && line.m_posRealSkipped));
        ++row;
    }
    showSkippedGlobLineStepRows(m_globLineTable);
}

void CYStepSeqItems::fillTargLineTable() {
    CpPosTargLinesAll& lines = m_work.m_cpPosTargLinesAll;
    m_targLineTable->setSize(lines.count(), -1, false);
    const AIString segIndex = intText(m_work.m_segIndex);
    const CPLocSystem3D& so = m_work.m_sysCastSO;
    int row = 0;
    for (CpPosTargLines& line : lines) {
        const CYGuidePipe* pipe = yard() ? findGuidePipe(*yard(), line.m_pipeName) : nullptr;
        cySetCellText(m_targLineTable, row, CYTargLineStep_Seg, segIndex.text());
        cySetCellText(m_targLineTable, row, CYTargLineStep_Name, line.m_name.text());
        cySetCellText(m_targLineTable, row, CYTargLineStep_GuidePipe, line.m_pipeName.text());
        for (int k = 0; k < 6; ++k) {
            // Planned cells start as "void" and keep that text when the casting curve is not yet
            // passed or no guide pipe is found, so an unknown target cannot be taken for a blank
            // cell.
            cySetCellText(m_targLineTable, row, CYTargLineStep_PreSO + k, "void");
            cySetCellText(m_targLineTable, row, CYTargLineStep_MeasSO + k, "");
        }
        if (m_work.m_state > FinSegState_CastingCurve && pipe) {
            const AiPoint3D s = cpLocalToGlobal(line.m_posIdeal1PC, so);
            // The direction runs from the start point with its precamber taken off again to the
            // second ideal point. For a start at z 5.00 with precamber 0.02, the line is aimed
            // from z 4.98, while the target itself is still set off from the start with precamber,
            // s.
            AiPoint3D d = cpVecSub(line.m_posIdeal2, cpVecSub(s, line.m_precamber1));
            // Brought to length 1 so that the pipe length below scales a pure direction and not
            // the whole distance between the two points.
            cpVecNormalize(d);
            m_segment->mapPointBetweenJointFrames(d);
            // The target is kept in the line and not just shown, because the measured target below
            // is compared with this stored point.
            line.m_pipeIdeal1 = cpGlobalToLocal(cpVecAddScaled(s, d, pipe->m_len1), so);
            writePoint(m_targLineTable, row, CYTargLineStep_PreSO, m_display.ideal(line.m_posIdeal1PC));
            writePoint(m_targLineTable, row, CYTargLineStep_PreTrg, m_display.ideal(line.m_pipeIdeal1));
        }
        if (isCorrection() && pipe && !line.m_posRealSkipped) {
            writePoint(m_targLineTable, row, CYTargLineStep_MeasSO,
                       m_display.real(line.m_posReal1, line.m_posIdeal1PC));
            writePoint(m_targLineTable, row, CYTargLineStep_MeasTrg,
                       m_display.real(line.m_pipeReal1, line.m_pipeIdeal1));
        }
        // A line without guide pipe has no target: it is not measured.
        if (!pipe)
            line.m_posRealSkipped = 1;
        // Both skip checks are locked for a line without a pipe, so the forced skip cannot be
        // taken off in the grid. SetReadOnly gets the state for every row, which frees the cells
        // again when a pipe is found.
        m_targLineTable->SetReadOnly(row, CYTargLineStep_Skip, !pipe);
        m_targLineTable->SetReadOnly(row, CYTargLineStep_SkipSO, !pipe);
        cySetCellText(m_targLineTable, row, CYTargLineStep_Skip,
                      flagText(!pipe || (preparedAsCast() && line.m_posRealSkipped)));
        // Skipping the line takes its SO point along. It is done before the SkipSO cell is
        // written, so the cell already shows the result, also for a line that was forced to skip
        // because it has no pipe.
        if (line.m_posRealSkipped)
            line.m_soSkipped = 1;
        cySetCellText(m_targLineTable, row, CYTargLineStep_SkipSO, flagText(line.m_soSkipped != 0));
        ++row;
    }
    showSkippedTargLineStepRows(m_targLineTable);
}

void CYStepSeqItems::fillConjTables() {
    // Long line and casting direction both enter into the choice of rows, so they must be settled
    // first. The list holds pointers to the records, and entry n belongs to row n in both tables.
    cyBuildStepConjRows(m_conjRows, m_work, m_longLine, m_castUp != 0);
    const int count = static_cast<int>(m_conjRows.size());
    m_conjLocTable->setSize(count, -1, false);
    m_conjMouldTable->setSize(count, -1, false);
    const int locMeas[3] = {m_conjLocTable->m_measColX, m_conjLocTable->m_measColY, m_conjLocTable->m_measColZ};
    const int locSkip[3] = {m_conjLocTable->m_skipColX, m_conjLocTable->m_skipColY, m_conjLocTable->m_skipColZ};
    for (int row = 0; row < count; ++row) {
        const CpPosPreSeg& record = *m_conjRows[row];
        const AiPoint3D pre = m_display.ideal(record.m_pos);
        for (wxGrid* grid : std::initializer_list<wxGrid*>{m_conjLocTable, m_conjMouldTable}) {
            cySetCellText(grid, row, CYSeqStep_Seg, intText(record.m_segIndex).text());
            // The sub-segment number is written as stored, with no 1 added, unlike the index in
            // fillCpTable.
            cySetCellText(grid, row, CYSeqStep_SubSeg, intText(record.m_subSeg).text());
            cySetCellText(grid, row, CYSeqStep_Name, record.m_name.text());
            cySetCellText(grid, row, CYSeqStep_Station, numberText(record.m_station).text());
            cySetCellText(grid, row, CYSeqStep_Align, startEndText(record.m_segPos));
            writePoint(grid, row, CYSeqStep_Pre, pre);
        }
        const int mode = isCorrection() ? record.m_posRealSkipped : CYFitMode_FitAll;
        const bool axisSkipped[3] = {cyFitModeSkipsX(mode), cyFitModeSkipsY(mode), cyFitModeSkipsZ(mode)};
        // All measured cells are blanked first, because writeAxes passes over skipped axes and the
        // per-point table gets no values at all for a partly skipped point.
        for (int k = 0; k < 3; ++k) {
            cySetCellText(m_conjLocTable, row, locMeas[k], "");
            cySetCellText(m_conjLocTable, row, locSkip[k], flagText(axisSkipped[k]));
            cySetCellText(m_conjMouldTable, row, CYSeqStep_Meas + k, "");
        }
        cySetCellText(m_conjMouldTable, row, CYSeqStep_Skip, flagText(mode != CYFitMode_FitAll));
        if (isCorrection()) {
            const AiPoint3D real = m_display.real(record.m_posReal, record.m_pos);
            writeAxes(m_conjLocTable, row, locMeas, real, mode);
            // The per-point table shows a measured point only when no axis is skipped, which
            // matches its single check: either "0" with three values or "1" with none.
            if (mode == CYFitMode_FitAll)
                writePoint(m_conjMouldTable, row, CYSeqStep_Meas, real);
        }
    }
    showPerAxisSkips(m_conjLocTable);
    showPerPointSkips(m_conjMouldTable, CYSeqStep_Skip, CYSeqStep_Meas);
}
