/*
 * Builds the setting-out pane and fills it for one segment at a time. prepareStep tells the two
 * cases apart by the segment's predecessor: prepareBase offers the casting direction and the
 * mould, prepareBuilt loads the stored correction into the panel, and showBlocks makes the
 * matching parts visible. Controls are bound to the public fields, so a field changed in code
 * needs updateCtrls before the user sees it. User changes come back through paramChanged, and the
 * "Info" command lends the adjustment to a dialog and takes it back after OK.
 */
#include "align/cy_settingouttab.h"

#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_scrollroom.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "align/cy_setoutinfodialog.h"
#include "model/cy_bridge.h"
#include "model/cy_castyard.h"
#include "model/cy_cumuldata.h"
#include "model/cy_segstate.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// This is 180 / pi: a stored angle of 0.01 radians shows as about 0.573 degrees.
constexpr double kRadToDeg = 57.29577951308232;
const char* const kPaneName = "WinSettingOut";
const char* const kComboName = "CYCombo_Bulk";
const char* const kRemarkName = "CYBulk_Remark";
const char* const kMouldName = "LongLineMould_Name";
const char* const kNoCorrectionTitle = "No Correction Enabled";

} // namespace

CYSettingOutTab::CYSettingOutTab(wxWindow* parent, CYCumulData* model)
    : AiScrolledDiaTab(parent), AiTERemoteWindowBase(model ? model->m_settings.m_relTestEngine : nullptr),
      m_cumulData(model) {
    SetName(kPaneName);
    SetScrollRate(5, 5);
    m_corrData.m_settings = model ? &model->m_settings : nullptr;
    m_infoDlgSizePos.width = aiScale(300);
    m_infoDlgSizePos.height = aiScale(500);
    m_infoDlgSizePos.x = aiScale(100);
    m_infoDlgSizePos.y = aiScale(100);

    wxBoxSizer* paneSizer = new wxBoxSizer(wxVERTICAL);
    // Narrower than the centred content's proportion asks for, the pane still shows the content whole.
    wxBoxSizer* row = new AiFitBoxSizer(wxHORIZONTAL);
    paneSizer->Add(row, 40, wxEXPAND);
    // The two spacers and the content share the width 1 : 10 : 1, so with enough room the content
    // is centred and gets about 1000 of 1200 pixels.
    row->AddStretchSpacer(1);
    wxBoxSizer* content = new wxBoxSizer(wxVERTICAL);
    // Kept because showBlocks and the is...Shown methods look the blocks up through this sizer.
    m_content = content;
    row->Add(content, 10, wxEXPAND);
    row->AddStretchSpacer(1);

    content->AddStretchSpacer(10);
    m_infoText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    m_infoText->SetMinSize(wxSize(-1, aiScale(30)));
    aiKeepScrollBarRoom(m_infoText);
    content->Add(m_infoText, 10, wxEXPAND | wxALL, aiScale(5));
    content->AddSpacer(aiScale(10));

    // A sizer of its own, so that the heading and the field are shown or hidden together. The
    // bulkhead block below is built the same way.
    m_longLineBlock = new wxBoxSizer(wxVERTICAL);
    addLabelledLine(this, m_longLineBlock, _("Long Line Mould (all predefined, nothing left to edit!)"), 10, 1);
    wxBoxSizer* mouldRow = new wxBoxSizer(wxHORIZONTAL);
    mouldRow->Add(new AiLabelCtrl(this, this, kMouldName, &m_longLineMouldText, false, -1), 100, wxEXPAND | wxALL,
                  aiScale(5));
    m_longLineBlock->Add(mouldRow, 0, wxEXPAND);
    content->Add(m_longLineBlock, 0, wxEXPAND);

    m_bulkheadBlock = new wxBoxSizer(wxVERTICAL);
    addLabelledLine(this, m_bulkheadBlock, _("Set bulkhead and fixed position"), 10, 1);
    m_bulkheadBlock->Add(new wxStaticText(this, wxID_ANY, _("Set casting system/bulkhead for a base segment.")), 0,
                         wxALL, aiScale(5));
    // Starts without items: the lines name the segment's stations, so prepareBase supplies them.
    m_bulkheadCombo = new AiComboBoxCtrl(this, this, 0, nullptr, kComboName, -1);
    m_bulkheadBlock->Add(m_bulkheadCombo, 0, wxALL, aiScale(5));
    m_bulkheadBlock->AddSpacer(aiScale(10));
    addLabelledLine(this, m_bulkheadBlock, wxEmptyString, 10, 1);
    content->Add(m_bulkheadBlock, 0, wxEXPAND);

    m_corrPanel = cyCreateSetOutCorrPanel(content, this, this, &m_corrData, true);
    content->Show(m_corrPanel, false);
    content->AddSpacer(aiScale(10));

    content->Add(new wxStaticText(this, wxID_ANY, _("Remark")), 0, wxALL, aiScale(5));
    content->Add(new AiLabelCtrl(this, this, kRemarkName, &m_remark, true, -1), 0, wxALL, aiScale(5));
    content->AddStretchSpacer(10);
    SetSizer(paneSizer);
}

void CYSettingOutTab::reset() {
    // Clearing the pointer is enough: onCommand tests it before use, and paramChanged passes it on
    // as null.
    m_segment = nullptr;
}

CYSegMouldSetting CYSettingOutTab::mouldSetting() const {
    CYSegMouldSetting setting;
    // The field can stand for the combo box because prepareBase sets both and paramChanged copies
    // each new selection into it.
    setting.m_bulkheadChoice = m_bulkheadChoice;
    setting.m_longLineMouldText = m_longLineMouldText;
    return setting;
}

void CYSettingOutTab::prepareStep(CYCumulData* model, FinSegment* segment, const AIString* castSeqLabel) {
    if (!model)
        return;
    // Comes before the bridge is tested, so the engine is told of the pane even when the step
    // turns out to have no valid segment.
    if (m_engine)
        m_engine->pushWindow(this, this, kPaneName);
    BridgeInfo* bridge = model->m_currentBridge;
    if (!bridge || bridge->m_segInfos.isEmpty() || !segment) {
        // The former segment may be gone with the bridge: keep nothing of it.
        reset();
        m_infoText->SetValue("Invalid Bridge!!\n");
        Layout();
        return;
    }
    // Set before the controls are filled, so that a notification arriving meanwhile would work on
    // the new segment and not on the former one.
    m_segment = segment;
    AIString description;
    description.appendFormat("Bridge '%s'\n", bridge->m_name.text());
    // A segment with a predecessor was cast against it and can be corrected; one without is a base
    // segment and needs a bulkhead position.
    if (segment->m_finSegPre)
        prepareBuilt(model, segment, description);
    else
        prepareBase(model, segment, castSeqLabel, description);
    // A remark belongs to one step, so text left from the former step is removed from the field
    // and then from its control.
    m_remark.clear();
    updateCtrls(kRemarkName);
}

void CYSettingOutTab::prepareBuilt(CYCumulData* model, FinSegment* segment, AIString& description) {
    AIString start, end;
    const int digits = model->m_settings.NumberOfDigits;
    description.appendFormat("Set correction to automatic setting out of segment '%s' index %d, station %s to %s\n",
                             segment->m_name.text(), segment->m_segIndex,
                             cyFormatNumber(segment->m_stationStart, digits, start).text(),
                             cyFormatNumber(segment->m_stationEnd, digits, end).text());
    m_infoText->SetValue(toWxString(description));
    // A confirmed setting out comes back with its stored correction as the manual adjustment.
    m_corrData.m_settings = &model->m_settings;
    // The segment stores radians while the panel edits degrees. The length is not set here:
    // updateFromSegment receives the stored stretch in metres and derives the manual length from
    // it.
    m_corrData.m_manualAngles = segment->m_setOutCorr.m_setOutCorrPhi * kRadToDeg;
    m_corrData.updateFromSegment(this, segment->m_setOutCorr.m_stretch, segment);
    showBlocks(false, false, true);
}

void CYSettingOutTab::prepareBase(CYCumulData* model, FinSegment* segment, const AIString* castSeqLabel,
                                  AIString& description) {
    // Both texts are needed twice, in the description and in the combo box lines below.
    AIString start, end;
    const int digits = model->m_settings.NumberOfDigits;
    cyFormatNumber(segment->m_stationStart, digits, start);
    cyFormatNumber(segment->m_stationEnd, digits, end);
    description.appendFormat("Set bulkhead of segment '%s' index %d, station %s to %s\n", segment->m_name.text(),
                             segment->m_segIndex, start.text(), end.text());
    if (segment->hasBothNeighbourSegs())
        description.appendFormat("\nSegment is 'MatchBoth' between segments %d and %d", segment->m_preNeighIndex,
                                 segment->m_postNeighIndex);
    m_infoText->SetValue(toWxString(description));

    AIStringList lines;
    AIString line;
    line.appendFormat("Casting down, casting system at station %s", start.text());
    lines.append(line, 0);
    // appendFormat adds to what is there, so the first line has to be removed before the second is
    // built.
    line.clear();
    line.appendFormat("Casting up, casting system at station %s", end.text());
    lines.append(line, 0);

    // The segment's own type gives the default. A label that matches a sequence overrides it: a
    // BaseUp segment starts with 1, but ends with 0 if the sequence found is not cast up. A label
    // that matches none leaves the default.
    m_bulkheadChoice = segment->m_type == FinSegType_BaseUp ? 1 : 0;
    // Started from the control area, the chosen sequence's direction decides.
    if (castSeqLabel && model->m_currentBridge)
        if (const CastSeqInfo* seq = model->m_currentBridge->findCastSeqByLabel(*castSeqLabel))
            m_bulkheadChoice = seq->m_isCastUp ? 1 : 0;
    // The items go in before the selection, which is an index into them.
    m_bulkheadCombo->setItems(lines);
    m_bulkheadCombo->setSelection(m_bulkheadChoice);
    const bool longLine = segment->m_longLinePrep != 0;
    // A long-line segment's position is given by its mould, so the choice is visible but locked.
    // The call is made for other segments too, which unlocks the box after a long-line one.
    enableCtrls(kComboName, !longLine);

    if (longLine) {
        // Stays as the text when no mould is found under the segment's mould name.
        m_longLineMouldText = "Local";
        const CYMouldRef ref = cyFindMouldRef(segment->m_mouldName, model->m_castYard);
        if (ref.hasMould()) {
            if (ref.isLongLine()) {
                m_longLineMouldText = ref.displayName();
            } else {
                // Without this the text would begin with "Local".
                m_longLineMouldText.clear();
                m_longLineMouldText.appendFormat("User defined short line mould: %s", ref.displayName().text());
            }
        }
        updateCtrls(kMouldName);
    }
    // A long-line base segment shows two blocks, the mould and the locked bulkhead choice.
    showBlocks(longLine, true, false);
}

void CYSettingOutTab::showBlocks(bool longLine, bool bulkhead, bool corrPanel) {
    // The last argument makes the sizer search nested sizers as well.
    m_content->Show(m_longLineBlock, longLine, true);
    m_content->Show(m_bulkheadBlock, bulkhead, true);
    m_content->Show(m_corrPanel, corrPanel, true);
}

bool CYSettingOutTab::isLongLineBlockShown() const {
    return m_content->IsShown(m_longLineBlock);
}

bool CYSettingOutTab::isBulkheadBlockShown() const {
    return m_content->IsShown(m_bulkheadBlock);
}

bool CYSettingOutTab::isCorrPanelShown() const {
    return m_content->IsShown(m_corrPanel);
}

void CYSettingOutTab::paramChanged(const char* name) {
    // The base class sees the change first, including one without a name, which ends here for the
    // pane itself.
    AiTERemoteWindowBase::paramChanged(name);
    if (!name)
        return;
    // Wrapped in AIString to compare the characters; two plain char pointers would compare
    // addresses.
    if (AIString(name) == kComboName)
        m_bulkheadChoice = m_bulkheadCombo->getSelection();
    else if (cyIsSetOutManualCtrl(name))
        m_corrData.updateFinal(this, m_segment);
}

bool CYSettingOutTab::onCommand(int id) {
    if (id != 1)
        return false;
    // Without a segment (none prepared yet, or the model replaced them) there is nothing to show.
    if (!m_segment)
        return true;
    // Tested before the gap, so a base segment that also has a gap beside it gets the base segment
    // message. The refusals return true as well, because the command counts as handled.
    if (!m_segment->m_finSegPre) {
        showAiMessage(this, wxGetTranslation(kNoCorrectionTitle), _("No setting out correction with base segments!"));
        return true;
    }
    if (m_segment->m_neighbourGap) {
        showAiMessage(this, wxGetTranslation(kNoCorrectionTitle),
                      _("No setting out correction is considered with segments past gap!"));
        return true;
    }
    showInfoDialog();
    return true;
}

void CYSettingOutTab::showInfoDialog() {
    // The dialog works on its own copy of the angles and length, so leaving it without OK needs no
    // undoing here. The size record is passed by address and outlives the dialog.
    CYSetOutInfoDialog dialog(this, m_cumulData, m_segment, &m_infoDlgSizePos, m_corrData.m_manualAngles,
                              m_corrData.m_manualLength);
    if (runAiModalDialog(dialog) != wxID_OK)
        return;
    // The fields are set before the controls are reloaded, because the controls take their values
    // from them.
    m_corrData.m_manualAngles = dialog.manualAngles();
    m_corrData.m_manualLength = dialog.manualLength();
    // Reloading applies the angle limits to what was typed in the dialog.
    for (const char* name : {kCySetOutAdjustBetName, kCySetOutAdjustGamName, kCySetOutAdjustLenName})
        updateCtrls(name);
    // Follows the reload so that the final row is worked out from the limited angles; the last
    // updateCtrls then brings the results to the screen.
    m_corrData.updateFinal(this, m_segment);
    updateCtrls(nullptr);
}
