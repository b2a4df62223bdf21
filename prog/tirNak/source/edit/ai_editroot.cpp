/*
 * Binds each control by address to a field of the working copy m_settings, so typing changes that
 * copy and not the project. loadData fills the copy, remembers the three basis texts and clears
 * the change flags. Edits come back through paramChanged, which notes whether the basis was
 * touched. checkStore judges the basis texts and may rewrite them, while storeData writes the copy
 * back unconditionally; a refusal from checkStore therefore has to stop the store.
 */
#include "edit/ai_editroot.h"

#include "ai_diatab.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_typednumber.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "edit/ai_editframe.h"
#include "edit/ai_projitemdata.h"
#include "model/tirnak_project.h"

#include <cstring>
#include <wx/notebook.h>
#include <wx/sizer.h>

namespace {

// These names and kBasisOnInput all begin with "basis", the five characters paramChanged compares.
// A control renamed without that prefix would no longer cause the axes to be marked outdated.
const char* const kBasisNames[3] = {"basisX", "basisY", "basisZ"};
const char* const kBasisLabels[3] = {"X", "Y", "Z"};
const char* const kBasisOnInput = "basisOnInput";
// Shared by all controls of the naming page and by the DXF check box, so a change reported under
// this name does not tell which of them was edited.
const char* const kDefName = "DefName";

// Calls name(0) to name(count - 1) and stores each result with its index. The count must not
// exceed what the name function covers.
void fillNames(AIStringList* list, const char* (*name)(int), int count) {
    for (int i = 0; i < count; i++)
        list->append(name(i), i);
}

// Hands back the page and, through sizer, its empty vertical sizer for the caller to fill. The
// book owns the page and the page owns the sizer, so neither is deleted by hand.
wxWindow* newPage(wxNotebook* book, const char* title, wxBoxSizer** sizer) {
    wxWindow* page = new wxWindow(book, wxID_ANY);
    *sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(*sizer);
    book->AddPage(page, title);
    return page;
}

} // namespace

// Without a node there is no project: the working copy then keeps its default settings, and
// storeData changes nothing outside this editor.
AiEditRoot::AiEditRoot(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node)
    : AiEditWindow(frame, parent), m_project(node ? node->getProject() : nullptr), m_basisChanged(false) {
    m_node = node;
    // The combo boxes on the pages take pointers to these lists, so the lists are filled before
    // any page is created.
    fillNames(&m_formatNames, tnNumberFormatName, 3);
    fillNames(&m_angleNames, tnAngleUnitName, 3);
    fillNames(&m_castSeqNames, tnCastSeqNamingName, 2);
    fillNames(&m_segmentNames, tnSegmentNamingName, 2);

    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddSpacer(aiScale(15));
    wxBoxSizer* basis = new wxBoxSizer(wxHORIZONTAL);
    basis->Add(createAiBottomLabel(this, "Basis"), 0);
    for (int i = 0; i < 3; i++) {
        AiXmlLabelEdit* row =
            new AiXmlLabelEdit(this, this, kBasisLabels[i], kBasisNames[i], 20, -2, &m_settings.m_basisText[i]);
        row->ctrl()->SetToolTip(wxString::Format("Basis global coordinate '%s'", kBasisLabels[i]));
        basis->Add(row, 0);
    }
    basis->AddSpacer(aiScale(5));
    AiXmlCheckEdit* apply = new AiXmlCheckEdit(this, this, "Apply", kBasisOnInput, &m_settings.m_basisOnInput, -2);
    apply->ctrl()->SetToolTip("Basis xyz will be subtracted from input coordinates");
    basis->Add(apply, 0);
    sizer->Add(basis, 0, wxEXPAND);
    sizer->Add(createAiInfoWindow(
                   this,
                   "Uses basis coordinates to transpose input/output coordinates (reduce size of numbers in report)",
                   -1),
               0, wxEXPAND);
    sizer->AddSpacer(aiScale(15));

    wxNotebook* book = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
    createDialogsPage(book);
    createReportPage(book);
    createNamingPage(book);
    createDxfPage(book);
    sizer->Add(book, 20, wxEXPAND);

    // Runs once all pages exist, since it updates and enables their controls, and before
    // SetSizeHints derives the smallest window size.
    loadData();
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

// Both callers get a combo box named "FormatRepName"; just the decimals name differs. What keeps
// the dialog and report formats apart is the format pointer, not the control name. Decimal places
// are limited to 0 to 16.
void AiEditRoot::addFormatRow(wxWindow* page, wxSizer* sizer, const char* decimalsName, TNNumberFormat* format) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new AiXmlIntEdit(page, this, "Dec.Places", decimalsName, &format->m_decimals, AiLimit_Both, 0, 16, 80, 70),
             0);
    row->Add(new AiXmlComboBoxEdit(page, this, "Format", "FormatRepName", &m_formatNames, &format->m_format, 70, 150),
             0);
    sizer->Add(row, 0, wxEXPAND);
}

wxWindow* AiEditRoot::createDialogsPage(wxNotebook* book) {
    wxBoxSizer* sizer = nullptr;
    wxWindow* page = newPage(book, "Dialogs control", &sizer);
    sizer->AddSpacer(10);
    addFormatRow(page, sizer, "DecPlacDiaName", &m_settings.m_dialogFormat);
    return page;
}

wxWindow* AiEditRoot::createReportPage(wxNotebook* book) {
    wxBoxSizer* sizer = nullptr;
    wxWindow* page = newPage(book, "Report control", &sizer);
    sizer->AddSpacer(aiScale(10));
    addFormatRow(page, sizer, "DecPlacRepName", &m_settings.m_reportFormat);
    sizer->AddSpacer(aiScale(3));
    sizer->Add(
        new AiXmlComboBoxEdit(page, this, "Angle", "FormatAngleName", &m_angleNames, &m_settings.m_angleUnit, 80, 70),
        0);
    sizer->AddSpacer(aiScale(10));

    wxNotebook* inner = new wxNotebook(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
    // The group number selects both the tab title and the flag in m_reportGroups, so the order of
    // the names and of the flags must agree. Axis and Bridges get further check boxes below their
    // "Active" box.
    for (int g = 0; g < TNReportGroup_Count; g++) {
        const char* title = tnReportSettingTypeName(g);
        wxBoxSizer* groupSizer = nullptr;
        wxWindow* groupPage = newPage(inner, title, &groupSizer);
        wxBoxSizer* first = new wxBoxSizer(wxHORIZONTAL);
        first->Add(createAiBottomLabel(groupPage, "General"), 0);
        first->Add(
            new AiXmlCheckEdit(groupPage, this, "Active", wxString("Base_") + title, &m_settings.m_reportGroups[g], -2),
            0);
        groupSizer->Add(first, 0, wxEXPAND);
        if (g == TNReportGroup_Axis)
            addAxisReportParts(groupPage, groupSizer);
        if (g == TNReportGroup_Bridges) {
            for (int p = 0; p < TNBridgeReportPart_Count; p++)
                groupSizer->Add(new AiXmlCheckEdit(groupPage, this, tnBridgeReportPartName(p), "Bridges",
                                                   &m_settings.m_bridgeReportParts[p], 200),
                                0, wxALL, 1);
        }
    }
    sizer->Add(inner, 20, wxEXPAND);
    return page;
}

void AiEditRoot::addAxisReportParts(wxWindow* page, wxSizer* sizer) {
    wxBoxSizer* columns = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* column = nullptr;
    for (int p = 0; p < TNAxisReportPart_Count; p++) {
        // A new column starts at every fifth part: parts 0 to 4 fill the first, 5 to 9 the second,
        // so part 7 is the third box of the second column. As 0 % 5 is 0, column is set before its
        // first use.
        if (p % 5 == 0) {
            column = new wxBoxSizer(wxVERTICAL);
            columns->Add(column, 0, wxALL, aiScale(1));
        }
        column->Add(
            new AiXmlCheckEdit(page, this, tnAxisReportPartName(p), "Axis", &m_settings.m_axisReportParts[p], 200), 0,
            wxALL, aiScale(1));
    }
    sizer->Add(columns, 0);
}

wxWindow* AiEditRoot::createNamingPage(wxNotebook* book) {
    wxBoxSizer* sizer = nullptr;
    wxWindow* page = newPage(book, "Default naming", &sizer);
    // A reference into the working copy, not a local copy: the controls keep the addresses of its
    // fields after this method has returned.
    TNPointLabels& labels = m_settings.m_pointLabels;
    sizer->AddSpacer(aiScale(10));
    addLabelledLine(page, sizer, "Default Post Fixes (CP,XP,RP)", 20, 2);
    sizer->Add(new AiXmlLabelEdit(page, this, tnPointLabelsKindName(TNPointLabels_Segments), kDefName, 100, 100,
                                  &labels.m_label[TNPointLabels_Segments]),
               0);
    wxBoxSizer* group = new wxBoxSizer(wxHORIZONTAL);
    group->Add(new AiXmlLabelEdit(page, this, tnPointLabelsKindName(TNPointLabels_SegGroup), kDefName, 100, 100,
                                  &labels.m_label[TNPointLabels_SegGroup]),
               0);
    group->Add(new AiXmlCheckEdit(page, this, "numbers", kDefName, &labels.m_increment[TNPointLabels_SegGroup], -2), 0);
    sizer->Add(group, 0);
    sizer->AddSpacer(aiScale(5));
    addLabelledLine(page, sizer, "Default bridge items naming", 20, 2);
    sizer->Add(new AiXmlComboBoxEdit(page, this, "Casting Sequences", kDefName, &m_castSeqNames,
                                     &m_settings.m_namBriCastSeq, 100, 150),
               0);
    sizer->Add(
        new AiXmlComboBoxEdit(page, this, "Segments", kDefName, &m_segmentNames, &m_settings.m_namBriSegment, 100, 150),
        0);
    return page;
}

wxWindow* AiEditRoot::createDxfPage(wxNotebook* book) {
    wxBoxSizer* sizer = nullptr;
    wxWindow* page = newPage(book, "DXF export", &sizer);
    sizer->AddSpacer(aiScale(10));
    sizer->Add(new AiXmlCheckEdit(page, this, "Use PolyLine", kDefName, &m_settings.m_dxfUsePolyLine, 120), 0, wxALL,
               5);
    return page;
}

// Compares with 1 exactly; any other value of the flag disables the three fields. It reads the
// working copy, so that must already hold the new state of the check box.
void AiEditRoot::enableBasisCtrls() {
    const bool on = m_settings.m_basisOnInput == 1;
    for (const char* name : kBasisNames)
        enableCtrls(name, on);
}

// The basis flag is set by the "Apply" box as well as by the three texts, as both change how
// coordinates are read. Typing the old value back does not clear it; a load or a store does. A
// null name just marks the editor as changed.
void AiEditRoot::paramChanged(const char* name) {
    if (name && strncmp(name, "basis", 5) == 0)
        m_basisChanged = true;
    if (name && strncmp(name, kBasisOnInput, strlen(kBasisOnInput)) == 0)
        enableBasisCtrls();
    markChanged();
}

void AiEditRoot::loadData() {
    if (m_project)
        m_settings = m_project->m_projSetting;
    // The baseline for checkStore, taken from the working copy so that it also exists without a
    // project.
    for (int i = 0; i < 3; i++)
        m_loadedBasis[i] = m_settings.m_basisText[i];
    m_basisChanged = false;
    updateCtrls(nullptr);
    enableBasisCtrls();
    // Comes last, so a change reported while the controls are being filled does not leave the
    // frame marked as changed.
    if (m_frame)
        m_frame->setChanged(false);
}

// Stops at the first bad coordinate. Those before it may by then have had their comma replaced in
// the working copy, which does no more than respell the same number.
bool AiEditRoot::checkStore() {
    for (int i = 0; i < 3; i++) {
        AIString& text = m_settings.m_basisText[i];
        if (text == m_loadedBasis[i])
            continue; // a text the project already held stays as it is
        // A decimal comma as typed: the project keeps the number written with '.'.
        double typed = 0.0;
        // The commas are replaced after the text has been read as a number: "12,5" becomes "12.5"
        // and the field is redrawn. A text that does not read as a number stays as typed, so the
        // message quotes what the user entered.
        if (aiReadTypedDouble(text.text(), &typed) && text.replaceChar(',', '.') > 0)
            updateCtrls(kBasisNames[i]);
        // A fresh settings object carries this one text while the other two keep their defaults,
        // so a failure of parseBasis belongs to coordinate i and not to a neighbour.
        TNProjSetting probe;
        probe.m_basisText[i] = text;
        if (probe.parseBasis())
            continue;
        showAiMessage(this, "Invalid basis coordinate",
                      wxString::Format("Basis '%s': '%s' is not a number.\nEnter a number or leave the field empty.",
                                       kBasisLabels[i], toWxString(text)));
        return false;
    }
    return true;
}

void AiEditRoot::storeData() {
    if (m_project) {
        m_project->m_projSetting = m_settings;
        if (m_basisChanged)
            m_project->setAllAxesOutdated();
    }
    // The stored texts become the new baseline. A second Accept without further edits then skips
    // the number check and leaves the axes as they are.
    for (int i = 0; i < 3; i++)
        m_loadedBasis[i] = m_settings.m_basisText[i];
    m_basisChanged = false;
}
