// The frame's new-project wizard, the transfer import, Re-Transfer and the casting-sequence commands.
#include "ai_apphooks.h"
#include "ai_colour.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_pathname.h"
#include "ai_pathtext.h"
#include "ai_reltestengifa.h"
#include "ai_wxstring.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "align/cy_setaligntab.h"
#include "align/cy_setcastseqdialog.h"
#include "align/cy_settingouttab.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/ai_generaltab.h"
#include "frame/ai_newprojectdialog.h"
#include "frame/lv_cloudnewdialog.h"
#include "model/cy_projectxml.h"
#include "model/cy_transfer.h"
#include "model/cy_transferdoc.h"
#include "setup/cy_optionsdialog.h"
#include "setup/cy_stepseqitems.h"
#include "survey/cy_postcastsurvtab.h"
#include "survey/cy_precastsurvtab.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <memory>

namespace {

// Kept as plain text and translated with wxGetTranslation where each box is shown, so the language
// set at that moment counts rather than the one at program start.
const char* const kReadErrorTitle = "Error reading data!";
const char* const kReadErrorText = "Error reading data from transferfile, see log...";
const char* const kReTransferTitle = "Error Re-Transfer!";

// Indexed directly by the state given to setStep, so the state values have to stay within 0 to 2,
// and a new state needs its own colour here.
const wxColour kStepColours[3] = {wxColour(255, 255, 100), wxColour(110, 255, 110), wxColour(255, 110, 110)};

} // namespace

// ---- wizard ------------------------------------------------------------------------------------------------------

wxString chooseTransferFile(const wxString& defaultName) {
    wxString name = defaultName;
    // The dialog filters on .xtb, so the proposed name is given that extension first. An empty
    // name is passed on empty, since an extension alone would be no useful proposal; OnReTransfer
    // asks this way.
    if (!name.empty())
        name = aiPathText(replaceOrAppendExtension(aiPathBytes(name).text(), ".xtx", ".xtb"));
    int filter = 0;
    return selectAiFile(nullptr, _("Choose a transfer file to open"), wxEmptyString, name,
                        _("Transfer files binary (*.xtb)|*.xtb"), &filter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}

// The frame is more than the parent window: the steps work on its model while the wizard is still
// open. Cancel therefore undoes nothing by itself; runNewProjectWizard clears the model
// afterwards.
NewProjectDialog::NewProjectDialog(AiFrame* frame)
    : AiModalDialogBase(frame, _("New Project Wizard"), AI_DIALOG_OK | AI_DIALOG_CANCEL), m_frame(frame) {}

// The order of the rows is fixed by their use elsewhere: the row index is added to
// NewProjectStep_Transfer to make the button id, and the handlers call setStep with the same
// index, such as 2 for the casting yard.
void NewProjectDialog::createControls(wxSizer* mainSizer) {
    const StepRow rows[kNewProjectStepCount] = {{"Transfer", "Open transfer file"},
                                                {"CastSeq", "Select casting sequence"},
                                                {"CastYard", "Open casting yard"},
                                                {"Settings", "Define settings"}};
    createStepRows(mainSizer, rows, -1, 1);
}

// Shared by both wizards, which differ only in the texts of the rows, the button width and the
// border.
void NewProjectDialog::createStepRows(wxSizer* mainSizer, const StepRow* rows, int buttonWidth, int rowBorder) {
    mainSizer->Add(
        createAiInfoWindow(this, _("To prepare a 'complete' project please follow the (button) steps.."), -1), 0,
        wxEXPAND | wxALL, 5);
    for (int i = 0; i < kNewProjectStepCount; ++i) {
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        // Row i answers to the id NewProjectStep_Transfer + i, so the four step ids must follow
        // each other in row order. Row 1 has to yield NewProjectStep_CastSeq, or its button would
        // run another step in onOtherButton.
        row->Add(new wxButton(this, NewProjectStep_Transfer + i, wxGetTranslation(rows[i].label), wxDefaultPosition,
                              aiScaledRowSize(buttonWidth, -2)),
                 0, wxALL, 1);
        m_boxes[i] = new wxTextCtrl(this, wxID_ANY, wxGetTranslation(rows[i].text), wxDefaultPosition, wxDefaultSize,
                                    wxTE_READONLY);
        row->Add(m_boxes[i], 10, wxALL, 1);
        mainSizer->Add(row, 0, wxEXPAND | wxALL, rowBorder);
        // Called once the text box of the row exists, because setStep colours that box.
        setStep(i, NewProjectStep_Waiting);
    }
    mainSizer->AddSpacer(aiScale(10));
    mainSizer->AddStretchSpacer(10);
    mainSizer->Add(createAiInfoWindow(this, _("On 'Ok' you will be asked to pre-save the project!"), -1), 0,
                   wxEXPAND | wxALL, 5);
}

// The state is recorded even when the row has no box yet; only the colouring is left out then.
void NewProjectDialog::setStep(int row, int state) {
    m_states[row] = state;
    if (!m_boxes[row])
        return;
    aiSetFixedBackground(m_boxes[row], kStepColours[state]);
    m_boxes[row]->Refresh();
    // Update paints at once instead of at the next turn of the event loop, so the new colour shows
    // even if more work or another dialog follows.
    m_boxes[row]->Update();
}

// Loads a transfer file into the frame's model and sets the first two rows by the outcome.
// Choosing no file ends the same way as a refused file: the row is marked failed and
// m_geometryLoaded goes to 0, which makes acceptDialog refuse.
void NewProjectDialog::openTransferStep() {
    aiLog("AiFrame::openTransferFile");
    const wxString path = chooseTransferFile(m_frame->lastTransferFile());
    bool loaded = false;
    if (!path.empty() && m_frame->openTransferFile(path)) {
        m_frame->setLastTransferFile(path);
        m_frame->setModified();
        loaded = true;
    }
    setStep(0, loaded ? NewProjectStep_Done : NewProjectStep_Failed);
    // A newly loaded transfer has cleared the chosen casting sequences in openTransferFile, so
    // that step is open again.
    setStep(1, NewProjectStep_Waiting);
    m_geometryLoaded = loaded ? 1 : 0;
}

void NewProjectDialog::onOtherButton(wxCommandEvent& event) {
    CYCumulData& model = m_frame->model();
    switch (event.GetId()) {
        case NewProjectStep_Transfer:
            openTransferStep();
            break;
        case NewProjectStep_CastSeq:
            m_frame->editCastingSequences();
            m_frame->refreshPanes();
            // editCastingSequences returns no result, so this row is marked once its dialogs are
            // over, whatever was answered there.
            setStep(1, NewProjectStep_Done);
            break;
        case NewProjectStep_CastYard:
            if (m_frame->openCastYardFile()) {
                // openCastYardFile refreshes this view but does not fit it, so the new yard is
                // brought into sight here.
                if (model.m_glMould)
                    model.m_glMould->fitViewAnimated();
                setStep(2, NewProjectStep_Done);
            }
            break;
        case NewProjectStep_Settings: {
            CYOptionsDialog options(this, &model.m_settings);
            options.buildLayout();
            options.Centre();
            if (options.ShowModal() == wxID_OK)
                setStep(3, NewProjectStep_Done);
            break;
        }
        default:
            break;
    }
}

// Only the first step is compulsory. Sequences, casting yard and settings may still be waiting
// when the user presses Ok.
bool NewProjectDialog::acceptDialog() {
    if (m_geometryLoaded)
        return true;
    showAiMessage(this, _("No transfer file loaded!"), _("You must at least load a valid \nTransfer file to proceed!"));
    return false;
}

void NewClibProjectDialog::createControls(wxSizer* mainSizer) {
    const StepRow rows[kNewProjectStepCount] = {{"ControlPoints", "Import ControlPoints"},
                                                {"CastSeq", "Select casting sequence"},
                                                {"CastYard", "Open casting yard"},
                                                {"Settings", "Define settings"}};
    createStepRows(mainSizer, rows, 80, aiScale(1));
}

// Only the first step differs, taking its geometry from tabular data instead of a transfer file.
// The other ids go to the base class, so a change to those steps there reaches both wizards.
void NewClibProjectDialog::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() != NewProjectStep_Transfer) {
        NewProjectDialog::onOtherButton(event);
        return;
    }
    const bool imported = m_frame->importByCloudBridge();
    setStep(0, imported ? NewProjectStep_Done : NewProjectStep_Failed);
    setStep(1, NewProjectStep_Waiting);
    // The same flag as for a transfer file: a cancelled or refused import sets it back to 0, and
    // acceptDialog then asks for valid data.
    m_geometryLoaded = imported ? 1 : 0;
}

bool NewClibProjectDialog::acceptDialog() {
    if (m_geometryLoaded)
        return true;
    showAiMessage(this, _("No Data imported!"), _("You must at least import valid data to proceed!"));
    return false;
}

// ---- frame commands -------------------------------------------------------------------------------------------------

void AiFrame::forgetStepSegments() {
    // Callers run this before they refresh any other pane or view, so that the step tabs are reset
    // first when the model has changed. Each tab may be absent, hence the separate checks.
    if (m_setOutTab)
        m_setOutTab->reset();
    if (m_stepSeqItems)
        m_stepSeqItems->reset();
    if (m_postCastSurvTab)
        m_postCastSurvTab->reset();
    if (m_setAlignTab)
        m_setAlignTab->reset();
    if (m_preCastSurvTab)
        m_preCastSurvTab->reset();
}

// Brings the panes and views in line after the model was cleared or took new transfer data. Unlike
// refreshAfterRead it only refreshes the main view and does not fit it; the wizard does the
// fitting itself when it ends with Ok.
void AiFrame::refreshPanes() {
    forgetStepSegments();
    if (m_controlPane)
        m_controlPane->refreshCastSeqChoice();
    else if (m_model.m_control)
        m_model.m_control->onModelChanged(0);
    if (m_generalTab)
        m_generalTab->refresh();
    refreshCastYardTab();
    if (m_model.m_glMain)
        m_model.m_glMain->refreshView();
    if (m_model.m_glMould)
        m_model.m_glMould->refreshView();
}

void AiFrame::OnNewProject(wxCommandEvent&) {
    runNewProjectWizard(false);
}

void AiFrame::OnNewClipProject(wxCommandEvent&) {
    runNewProjectWizard(true);
}

// Runs either wizard on an emptied model. The old project is given up before the wizard opens, so
// the save question has to come first: after the clear there is nothing left to save.
void AiFrame::runNewProjectWizard(bool byClipboard) {
    AiIdleGuard idle(this);
    if (isWithinManipulatingStep())
        return;
    aiLog("AiFrame::OnNewProject");
    if (!askSaveBeforeAction(_("new project")))
        return;
    if (m_model.m_diaParent) {
        m_model.m_diaParent->storeDiagrams(nullptr);
        // The diagrams are closed before the model they show is cleared, in the same order as
        // openFromFile, which closes them when the project is about to be replaced.
        m_model.m_diaParent->closeAllDiagrams();
    }
    m_model.clear();
    if (m_model.m_diaParent && !byClipboard)
        m_model.m_diaParent->openStoredDiagrams();
    refreshPanes();
    // With no file name, a later Save finds projectName empty and goes to saveAsProject, so the
    // new project cannot be written over the file of the former one.
    m_file.setCurrentFileOnly("");

    std::unique_ptr<NewProjectDialog> wizard(byClipboard ? new NewClibProjectDialog(this) : new NewProjectDialog(this));
    wizard->buildLayout();
    wizard->Centre();
    if (wizard->ShowModal() == wxID_OK) {
        // The tabular import built the segments already.
        if (!byClipboard)
            m_model.updateSegmentsFromBridges();
        updateTitle(true, true);
        // The answer is not needed: if the user declines or the write fails, the new project stays
        // open without a file name and the views are still brought up to date below.
        saveAsProject();
        if (m_model.m_glMain) {
            m_model.m_glMain->refreshView();
            m_model.m_glMain->fitAllAnimated();
        }
        if (m_model.m_glMould) {
            m_model.m_glMould->refreshView();
            m_model.m_glMould->fitViewAnimated();
        }
        return;
    }
    // The steps may have filled the model before Cancel, so it is emptied once more. The project
    // open before the wizard does not come back.
    m_model.clear();
    refreshPanes();
    updateTitle(false, true);
}

// Works in two stages, each of which can refuse: the document is read, then the model takes its
// segments. The transfer name and text are stored only after both succeed. The history keeps its
// entries for failed attempts too.
bool AiFrame::openTransferFile(const wxString& path) {
    // The project keeps the file system's bytes of the name; the log and the history show its letters.
    const AIString file = aiPathBytes(path);
    const AIString shown = aiPathDisplayText(file.text());
    aiLog("AiFrame::openTransferFile '%s'", shown.text());
    m_model.addHistory("Open TransferFile", shown.text());
    TransferDocument document;
    if (!document.open(file.text())) {
        aiLog("AiFrame::openTransferFile error: %s", document.error().text());
        m_model.addHistory("Error open TransferFile", shown.text());
        AIString action("Open TransferFile error: ");
        action.append(document.error());
        m_model.addHistory(action.text(), document.error().text());
        showAiMessage(this, wxGetTranslation(kReadErrorTitle),
                      aiWithReason(wxGetTranslation(kReadErrorText), document.reason()));
        return false;
    }
    // A document the model refuses leaves the project as it was: its name and text are not kept either, or a
    // project saved from it would never open again.
    // The reader's line names the element and attribute it refused, as the project open shows it.
    AIString reason;
    // Zero means the model accepted the data; any other value is a refusal.
    if (m_model.getSegFromTransferFile(const_cast<AIXmlDomTag*>(document.root()), &reason) != 0) {
        aiLog("AiFrame::openTransferFile error: the transfer data were refused");
        m_model.addHistory("Error open TransferFile", shown.text());
        showAiMessage(this, wxGetTranslation(kReadErrorTitle), aiWithReason(wxGetTranslation(kReadErrorText), reason));
        return false;
    }
    m_model.m_transferFileName = file;
    m_model.m_transferXml = document.text();
    // The sequences chosen so far belong to the former geometry. They are dropped before the
    // rebuild, and the rebuild comes before refreshPanes so that the control pane offers the new
    // choice.
    m_model.m_seqTags.clear();
    m_model.m_seqTagsLLPool.clear();
    m_model.m_activeSeqTags.clear();
    m_model.rebuildCastingSequences();
    refreshPanes();
    return true;
}

// Takes geometry typed as a table through the same door as a transfer file: the table becomes a
// transfer XML tree, which the model reads. False stands for a cancelled dialog as well as for
// refused data.
bool AiFrame::importByCloudBridge() {
    aiLog("AiFrame::importByCloudBridge");
    m_model.addHistory("Import by tabular data", "");
    LVCloudNewDialog dialog(this, m_model.m_settings);
    dialog.buildLayout();
    dialog.Centre();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    AIXmlDomTag root;
    AIStringList lines;
    AIStringListCont target(&lines);
    // The order matters, as the first failure stops the chain: build the tree, write it as text,
    // and only then let the model read it. A tree that cannot be written never reaches the model.
    if (!dialog.tabularData().makeTransferXml(&root) ||
        !writeAIXmlDomObjectToContainer(&root, &target, nullptr, cyLogXmlError, nullptr) ||
        m_model.getSegFromTransferFile(&root) != 0) {
        // As with a transfer file: data the model refuses are not kept, or a project saved from them would never
        // open again.
        aiLog("AiFrame::importByCloudBridge: the tabular data were refused");
        showAiMessage(this, wxGetTranslation(kReadErrorTitle), wxGetTranslation(kReadErrorText));
        return false;
    }
    // There is no file behind these data, so a fixed text takes the place of the path.
    m_model.m_transferFileName = "Tabular data";
    AIString text;
    lines.joinTo(text);
    // The written text is kept just like that of a transfer file, which lets OnReTransfer parse it
    // later and compare it with a newer transfer.
    m_model.m_transferXml = text;
    m_model.m_seqTags.clear();
    m_model.m_seqTagsLLPool.clear();
    m_model.m_activeSeqTags.clear();
    m_model.rebuildCastingSequences();
    refreshPanes();
    return true;
}

// Repeats the dialog until a choice is accepted or the user cancels. A cancel on the first pass
// changes nothing. If the first choice is refused, pass is 1 on the next round, and a cancel then
// applies the lists held in before and beforeLLPool again, as the refused attempt may have left
// its traces.
void AiFrame::editCastingSequences() {
    const AIStringList before = m_model.m_seqTags;
    const AIStringList beforeLLPool = m_model.m_seqTagsLLPool;
    for (int pass = 0;; ++pass) {
        // Each pass starts from the sequences in force before the first dialog, not from the
        // choice just refused.
        CYSetCastSeqDialog dialog(this, &m_model.m_bridges, before, beforeLLPool);
        dialog.buildLayout();
        dialog.SetSize(aiScaledSize(500, 500));
        if (dialog.ShowModal() != wxID_OK) {
            if (pass == 0)
                return;
            showAiMessage(this, _("Automatic reset!"), _("Casting sequences are reset to the state before dialog!"));
            // The message is not shown, since the lists applied here are the ones the model
            // already held when the command began.
            AIString ignored;
            m_model.applyCastingSequences(before, beforeLLPool, ignored);
            m_model.clearLongLinePreps();
            m_model.markModified();
            m_model.addHistory("Set casting sequence", "Automatical remark");
            refreshModelViews();
            return;
        }
        AIString error;
        if (m_model.applyCastingSequences(dialog.m_seqTags, dialog.m_seqTagsLLPool, error)) {
            m_model.clearLongLinePreps();
            // The segments are updated only after the new sequences are in place, and before
            // refreshModelViews shows them.
            m_model.updateSegmentsFromBridges();
            m_model.markModified();
            m_model.addHistory("Set casting sequence", "Automatical remark");
            refreshModelViews();
            return;
        }
        showAiMessage(this, _("Error in choosen casting sequences!"), toWxString(error));
    }
}

// The smaller refresh after a change of sequences: unlike refreshPanes it leaves the casting yard
// tab alone and tells the general pane through the model.
void AiFrame::refreshModelViews() {
    forgetStepSegments();
    if (m_controlPane)
        m_controlPane->selectCastSeq(nullptr);
    else if (m_model.m_control)
        m_model.m_control->onModelChanged(0);
    if (m_model.m_general)
        m_model.m_general->onModelChanged(0);
    if (m_model.m_glMain)
        m_model.m_glMain->refreshView();
    if (m_model.m_glMould)
        m_model.m_glMould->refreshView();
}

void AiFrame::OnEditCastingSequence(wxCommandEvent&) {
    AiIdleGuard idle(this);
    if (isWithinManipulatingStep())
        return;
    if (!askSaveBeforeAction(_("change casting sequences")))
        return;
    editCastingSequences();
    // Done here and not in editCastingSequences, because the wizard calls that method too.
    if (m_model.m_diaParent)
        m_model.m_diaParent->reloadDiagrams(nullptr);
}

// Exchanges the project's transfer data for a newer file if both describe compatible bridges.
// Every check, from the stored text to the comparison, runs on local copies; the model is first
// touched when its transfer name and text are exchanged for the save.
void AiFrame::OnReTransfer(wxCommandEvent&) {
    if (isWithinManipulatingStep())
        return;
    AIStringList stored;
    stored.append(m_model.m_transferXml, 0);
    AIStringListCont container(&stored);
    // baseA points into this tree, so the tree has to live until the stored bridges are read.
    std::unique_ptr<AIXmlDomTag> document(parseAIXmlDomContainerDefault(&container, nullptr, nullptr));
    if (!document) {
        showAiMessage(this, wxGetTranslation(kReTransferTitle), _("Currently no valid transfer-data in project!"));
        return;
    }
    const AIXmlDomTag* baseA = document->findChildTag("TransferBaseTag", nullptr);
    if (!baseA) {
        showAiMessage(this, wxGetTranslation(kReTransferTitle),
                      _("Currently no valid transfer-data in project! \n(missing TransferBaseTag)"));
        return;
    }
    TTAiList<BridgeInfo> bridgesA;
    try {
        cyReadTransferBridges(bridgesA, baseA);
    } catch (const AIStringException&) {
        // An exception midway can leave some bridges in the list. Emptying it lets the check below
        // treat half-read data like missing data.
        bridgesA.clear();
    }
    if (bridgesA.isEmpty()) {
        showAiMessage(this, wxGetTranslation(kReTransferTitle),
                      _("Currently no valid transfer-data in project! \n(bridgeInfoListA.size() <= 0)"));
        return;
    }
    const wxString path = chooseTransferFile(wxEmptyString);
    if (path.empty())
        return;
    TransferDocument newer;
    if (!newer.open(aiPathBytes(path).text())) {
        aiLog("AiFrame::openTransferFile error: %s", newer.error().text());
        showAiMessage(this, wxGetTranslation(kReadErrorTitle),
                      aiWithReason(wxGetTranslation(kReadErrorText), newer.reason()));
        return;
    }
    const AIXmlDomTag* baseB = newer.root()->findChildTag("TransferBaseTag", nullptr);
    TTAiList<BridgeInfo> bridgesB;
    AIString differences;
    bool compatible = baseB != nullptr;
    if (compatible) {
        try {
            cyReadTransferBridges(bridgesB, baseB);
        } catch (const AIStringException& e) {
            // The reader's message joins the differences, so the log line below tells why the
            // newer file was turned down.
            differences.append(e.getMessage());
            compatible = false;
        }
    }
    // The comparison runs only when the newer file has its base tag and was read to the end;
    // otherwise bridgesB would be empty or partial.
    compatible = compatible && isCompatibleBridgeInfoList(differences, bridgesA, bridgesB);
    if (!compatible) {
        aiLog("AiFrame::openTransferFile error compareBridgeInfoListTransfer: %s", differences.text());
        showAiMessage(this, _("Error on Transfer Compatibility!"),
                      _("Error with incompatible transferfile data, see log..."));
        return;
    }
    // The new transfer goes into the file written; the project is then opened from that file, so that the next
    // Save keeps the new transfer. A cancelled or failed save-as leaves the project as it was.
    const AIString formerXml = m_model.m_transferXml;
    const AIString formerName = m_model.m_transferFileName;
    // saveAsProject writes the model as it stands, so name and text are exchanged before the call.
    // They belong together and are restored together if it returns false.
    m_model.m_transferFileName = aiPathBytes(path);
    m_model.m_transferXml = newer.text();
    if (!saveAsProject()) {
        m_model.m_transferXml = formerXml;
        m_model.m_transferFileName = formerName;
        return;
    }
    // After a successful saveAsProject the current file is the one just written, whatever name the
    // user chose there.
    const wxString written = currentFile();
    if (openFromFile(written))
        setCurrentFile(written);
}
