/*
 * Asks the user for a number, a text, a file or list entries, and hands the answer back through a
 * pointer or as a path. Each basic question first looks for an active AiPromptScript and, if there
 * is one, takes the answer from it and opens no input dialog. Both ways end alike: OK delivers the
 * value, while Cancel gives false or an empty path and leaves the caller's result as it was. The
 * unique-name and save-file questions repeat a basic question until the answer is usable or the
 * user gives up.
 */
#include "ai_inputdialogs.h"

#include <wx/choicdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

#include "ai_busycursor.h"
#include "ai_inputpolicy.h"
#include "ai_layouthelpers.h"
#include "ai_modaldialog.h"
#include "ai_msgdialog.h"
#include "ai_pathname.h"
#include "ai_pathtext.h"
#include "ai_prompt.h"
#include "ai_typedtext.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"

namespace {
// Ties the field to setIntValue and getIntValue, which address it by this name; the constructor
// and OnButton must use the same one.
const char* const kIntegerCtrlName = "AiIntegerDialog_Value";
}

// clang-format off
wxBEGIN_EVENT_TABLE(AiIntegerDialog, wxDialog)
    EVT_BUTTON(wxID_ANY, AiIntegerDialog::OnButton)
    EVT_CLOSE(AiIntegerDialog::OnClose)
wxEND_EVENT_TABLE();
// clang-format on

AiIntegerDialog::AiIntegerDialog(wxWindow* parent, const wxString& caption, const wxString& prompt, int* value,
                                 int limitMode, int lower, int upper)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_target(value) {
    applyAiFont(this);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, prompt), 0, wxALL, aiScale(2));
    AiIntTxtCtrl* ctrl = new AiIntTxtCtrl(this, this, kIntegerCtrlName, limitMode, lower, upper, -2);
    ctrl->setFieldLabel(prompt);
    sizer->Add(ctrl, 0, wxEXPAND | wxALL, aiScale(2));
    // With a null value nothing is preset here, and OnButton later stores nothing.
    if (value)
        setIntValue(kIntegerCtrlName, *value);
    sizer->AddSpacer(aiScale(10));
    wxSizer* buttons = CreateSeparatedButtonSizer(wxOK | wxCANCEL);
    if (buttons)
        sizer->Add(buttons, wxSizerFlags().Expand().DoubleBorder(wxALL));
    SetSizer(sizer);
    // Fits the dialog to its content and makes that the smallest size, so the resizable border can
    // only enlarge it.
    sizer->SetSizeHints(this);
    ctrl->SetFocus();
}

// Receives every button of the dialog, because the event table binds wxID_ANY. The event is not
// skipped, so wx's own OK and Cancel handling does not run and endAiDialog alone closes the
// dialog.
void AiIntegerDialog::OnButton(wxCommandEvent& event) {
    int id = event.GetId();
    if (id == wxID_OK) {
        // Checked before anything is stored: a refused field keeps the dialog open and the
        // caller's number unchanged.
        if (!aiNumberFieldsAccepted(this))
            return;
        if (m_target)
            getIntValue(kIntegerCtrlName, m_target);
    } else if (id != wxID_CANCEL) {
        // Other buttons neither store nor close.
        return;
    }
    endAiDialog(*this, id);
}

// Closing the window counts as Cancel, so the caller's number stays. The dialog is only ended, not
// destroyed, since enterAiInteger holds it on the stack.
void AiIntegerDialog::OnClose(wxCloseEvent& event) {
    endAiDialog(*this, wxID_CANCEL);
}

bool enterAiInteger(wxWindow* parent, const wxString& caption, const wxString& prompt, int* value, int limitMode,
                    int lower, int upper) {
    // A script that has no answer to give returns null, which is treated like Cancel here and in
    // the other questions.
    if (AiPromptScript* script = AiPromptScript::active()) {
        const AiPromptAnswer* a = script->take(AiPrompt_Integer, toAIString(caption).text(), toAIString(prompt).text());
        if (!a || a->result != wxID_OK)
            return false;
        if (value)
            *value = a->number;
        return true;
    }
    // The dialog writes through value itself when OK is accepted, so only the button remains to be
    // reported.
    AiIntegerDialog dialog(parent, caption, prompt, value, limitMode, lower, upper);
    if (parent)
        dialog.CentreOnParent(wxBOTH);
    return dialog.ShowModal() == wxID_OK;
}

namespace {

// One text-entry round: true with the entered text on OK.
bool askText(wxWindow* parent, const wxString& message, const wxString& caption, const wxString& preset,
             AIString* entered) {
    if (AiPromptScript* script = AiPromptScript::active()) {
        const AiPromptAnswer* a = script->take(AiPrompt_Text, toAIString(caption).text(), toAIString(message).text());
        if (!a || a->result != wxID_OK)
            return false;
        *entered = a->text;
        return true;
    }
    wxTextEntryDialog dialog(parent, message, caption, preset, wxOK | wxCANCEL | wxCENTRE);
    // A letter that 8-bit text cannot hold is named before the dialog closes; the text stays as typed.
    dialog.Bind(
        wxEVT_BUTTON,
        [&dialog, &message](wxCommandEvent& event) {
            // The dialog's value is the typed text only once taken from its field.
            if (dialog.TransferDataFromWindow() && aiTypedTextStorable(&dialog, message, dialog.GetValue()))
                event.Skip();
        },
        wxID_OK);
    // OK arrives here only after the handler above skipped the event to wx; without the skip the
    // dialog stays open for correction.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    *entered = toAIString(dialog.GetValue());
    return true;
}

} // namespace

bool enterAiText(wxWindow* parent, AIString* result, const char* defaultText, const wxString& caption,
                 const wxString& message) {
    // askText writes through its pointer without a null test, so a local takes the text when the
    // caller wants no result. An empty text confirmed with OK is a valid answer here, unlike in
    // enterUniqueName.
    AIString entered;
    if (!askText(parent, message, caption, toWxString(defaultText), &entered))
        return false;
    if (result)
        *result = entered;
    return true;
}

bool enterUniqueName(wxWindow* parent, AIString* result, const char* defaultText, const wxString& caption,
                     const wxString& message, const AIStringList* takenNames) {
    // Set once, before the loop: after a refused name the next round proposes the default text
    // again, not the refused entry.
    wxString preset = toWxString(defaultText);
    for (;;) {
        AIString name;
        if (!askText(parent, message, caption, preset, &name))
            return false;
        // Trimmed before the tests, so the name that was checked is exactly the one returned.
        aiTrimTyped(name);
        // A null or empty list takes no name; only the empty name is then refused.
        bool taken = takenNames && takenNames->first() && takenNames->find(name);
        if (!name.isEmpty() && !taken) {
            if (result)
                *result = name;
            return true;
        }
        showAiMessage(parent, _("Invalid Text"), _("Choose another name!"));
    }
}

wxString selectAiFile(wxWindow* parent, const wxString& message, const wxString& defaultDir,
                      const wxString& defaultFile, const wxString& wildcard, int* filterIndex, long style) {
    // The script gets an empty caption for a file question, so the message is what identifies it.
    if (AiPromptScript* script = AiPromptScript::active()) {
        const AiPromptAnswer* a = script->take(AiPrompt_File, "", toAIString(message).text());
        // The answer is a path as the file system spells it, as the dialog's would be.
        return a && a->result == wxID_OK ? aiPathText(a->text) : wxString();
    }
    wxFileDialog dialog(parent, message, defaultDir, defaultFile, wildcard, style);
    if (filterIndex)
        dialog.SetFilterIndex(*filterIndex);
    if (parent)
        dialog.CentreOnParent(wxBOTH);
    int answer;
    {
        // Disables the program's other top-level windows while the dialog is open. The inner block
        // ends this before aiKeepTopDialogModal runs, which therefore finds the windows as the
        // disabler's destructor left them.
        wxWindowDisabler disabler(&dialog);
        answer = dialog.ShowModal();
    }
    aiKeepTopDialogModal();
    if (answer != wxID_OK)
        return wxString();
    return dialog.GetPath();
}

namespace {

// An empty path, meaning Cancel, or a null wanted extension passes through unchanged. Otherwise
// the path goes to 8-bit text and back, because replaceOrAppendExtension works on that.
wxString withExtensionRule(const wxString& path, const char* alternative, const char* wanted) {
    if (path.empty() || !wanted)
        return path;
    return aiPathText(replaceOrAppendExtension(aiPathBytes(path).text(), alternative, wanted));
}

} // namespace

wxString chooseAiSaveFile(wxWindow* parent, const wxString& message, const wxString& defaultFile,
                          const wxString& wildcard, const char* alternative, const char* wanted, long style) {
    // The dialog's own overwrite question is switched off because it would test the name as typed.
    // Typing "plan" would test "plan", although the extension rule may turn it into another name;
    // the loop below asks about the final one.
    const long dialogStyle = (style & ~static_cast<long>(wxFD_OVERWRITE_PROMPT)) | wxFD_SAVE;
    wxString folder;
    wxString proposed = defaultFile;
    for (;;) {
        int filter = 0;
        const wxString chosen = selectAiFile(parent, message, folder, proposed, wildcard, &filter, dialogStyle);
        if (chosen.empty())
            return chosen;
        // Applied before the existence test, so the test, the question and the returned path all
        // concern the same file. The test does not follow symbolic links: a link is asked about
        // even when its target is gone.
        const wxString path = withExtensionRule(chosen, alternative, wanted);
        // A folder of that name is no file to replace: the save fails and says so.
        if (!wxFileName::Exists(path, (wxFILE_EXISTS_ANY & ~wxFILE_EXISTS_DIR) | wxFILE_EXISTS_NO_FOLLOW))
            return path;
        const wxString question =
            wxString::Format(_("The file '%s' already exists.\nDo you want to replace it?"), path);
        if (askAiYesNo(parent, _("Confirm Save"), question))
            return path;
        // After a No the dialog reopens where the user was: "/tmp/a.png" gives the folder "/tmp"
        // and the proposal "a.png".
        const wxFileName name(path);
        folder = name.GetPath();
        proposed = name.GetFullName();
    }
}

namespace {

// The choices, or null after telling the user that there are none.
wxString* choicesOf(wxWindow* parent, const AIStringList* items, int* count) {
    *count = 0;
    wxString* choices = toWxStringArray(items, count, -1);
    if (!choices)
        showAiMessage(parent, _("Attention"), _("No valid item available"));
    // The caller owns the array and must release it with delete[]; on null there is nothing to
    // release.
    return choices;
}

// A list of one or two entries is laid out that low, that GTK has no room for its scroll bars (it complains, and the
// list shows cut): the chooser's list keeps the height of a few rows.
void keepListRows(wxDialog& dialog) {
    for (wxWindow* child : dialog.GetChildren()) {
        // wx offers no access to the list, so it is searched among the children. The check list of
        // the multiple-choice dialog is a wxListBox too and is found the same way.
        wxListBox* list = dynamic_cast<wxListBox*>(child);
        if (!list)
            continue;
        // Five text rows: a character height of 16 gives at least 80 pixels.
        const int least = list->GetCharHeight() * 5;
        if (list->GetBestSize().y >= least)
            return;
        list->SetMinSize(wxSize(list->GetMinSize().x, least));
        // The dialog was already sized for the lower list, so its size and minimum are computed
        // again.
        dialog.GetSizer()->SetSizeHints(&dialog);
        return;
    }
}

// wx sizes a choice list by measuring every entry, which for tens of thousands of names takes seconds: a longer list
// is made with this many of its longest entries, which give its size, and then takes all.
const int kMeasuredChoices = 100;

// The entries with the most characters, in their order.
std::vector<wxString> longestChoices(const wxString* choices, int count) {
    // Needs more than kMeasuredChoices entries, or the position given to nth_element would lie
    // beyond the end; chooseAiItem calls it only then. Indexes are moved around instead of the
    // strings.
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // Puts the longest entries into the first kMeasuredChoices places without sorting the rest,
    // which is enough for a selection. Length in characters stands in for the width that would be
    // slow to measure.
    std::nth_element(order.begin(), order.begin() + kMeasuredChoices, order.end(),
                     [choices](int a, int b) { return choices[a].length() > choices[b].length(); });
    order.resize(kMeasuredChoices);
    // Sorting the indexes restores the list's order: 7, 2, 5 becomes 2, 5, 7.
    std::sort(order.begin(), order.end());
    std::vector<wxString> longest;
    for (int i : order)
        longest.push_back(choices[i]);
    return longest;
}

// The chooser's list keeps the size its longest entries gave it and takes every entry.
void giveAllChoices(wxDialog& dialog, const wxString* choices, int count) {
    for (wxWindow* child : dialog.GetChildren()) {
        if (wxListBox* list = dynamic_cast<wxListBox*>(child)) {
            // Both sides set: the layout asks the list for no size of its own.
            list->SetMinSize(list->GetEffectiveMinSize());
            // Replaces the sample entries; adding to them would show the longest ones twice.
            list->Set(static_cast<unsigned>(count), choices);
            return;
        }
    }
}

// Gives the last of several equal entries, or -1 for none: in A, B, A the text A gives 2.
int lastChoiceEqualTo(const wxString* choices, int count, const wxString& text) {
    int found = -1;
    for (int i = 0; i < count; i++)
        if (choices[i] == text)
            found = i;
    return found;
}

} // namespace

bool chooseAiItem(wxWindow* parent, AIString* result, const AIStringList* items, const AIString* current,
                  const wxString& caption, const wxString& message) {
    int count = 0;
    wxString* choices = choicesOf(parent, items, &count);
    if (!choices)
        return false;
    bool chosen = false;
    if (AiPromptScript* script = AiPromptScript::active()) {
        const AiPromptAnswer* a = script->take(AiPrompt_Choice, toAIString(caption).text(), toAIString(message).text());
        if (a && a->result == wxID_OK) {
            // A scripted answer must be an entry the user could have picked. Any other is reported
            // as a fault of the script and ends like Cancel.
            if (lastChoiceEqualTo(choices, count, toWxString(a->text)) < 0) {
                AIString text("the scripted choice is not one of the choices: ");
                text.append(a->text);
                script->fault(text.text());
            } else {
                if (result)
                    *result = a->text;
                chosen = true;
            }
        }
    } else {
        // A long list is built under the busy cursor.
        std::optional<AiBusyCursor> busy;
        std::vector<wxString> longest;
        if (count > kMeasuredChoices) {
            busy.emplace();
            longest = longestChoices(choices, count);
        }
        wxSingleChoiceDialog dialog(parent, message, caption, longest.empty() ? count : kMeasuredChoices,
                                    longest.empty() ? choices : longest.data(), nullptr, wxCHOICEDLG_STYLE);
        // Runs while a long list still holds only its sample, since the best size it asks for is
        // measured over the entries present.
        keepListRows(dialog);
        if (!longest.empty())
            giveAllChoices(dialog, choices, count);
        if (parent)
            dialog.CentreOnParent(wxBOTH);
        // The index counts in the full list, so it can be selected only after giveAllChoices:
        // entry 5000 does not exist among the 100 sample entries.
        int preset = current ? lastChoiceEqualTo(choices, count, toWxString(*current)) : -1;
        if (preset >= 0)
            dialog.SetSelection(preset);
        // Otherwise the user would have to choose under the busy cursor.
        busy.reset();
        if (dialog.ShowModal() == wxID_OK) {
            if (result)
                *result = toAIString(dialog.GetStringSelection());
            chosen = true;
        }
    }
    // Every way past the null test ends here; a return added above would leak the array.
    delete[] choices;
    return chosen;
}

bool chooseAiItems(wxWindow* parent, AIStringList* result, const AIStringList* items, const AIStringList* preselected,
                   const wxString& caption, const wxString& message) {
    int count = 0;
    wxString* choices = choicesOf(parent, items, &count);
    if (!choices)
        return false;
    wxArrayInt checked;
    bool chosen = false;
    if (AiPromptScript* script = AiPromptScript::active()) {
        const AiPromptAnswer* a =
            script->take(AiPrompt_MultiChoice, toAIString(caption).text(), toAIString(message).text());
        if (a && a->result == wxID_OK) {
            chosen = true;
            // One unknown line rejects the whole answer, but the loop goes on so that each such
            // line is reported.
            for (AIStringListItem* line = a->lines.first(); line; line = line->next) {
                if (lastChoiceEqualTo(choices, count, toWxString(line->text)) < 0) {
                    AIString text("the scripted choice is not one of the choices: ");
                    text.append(line->text);
                    script->fault(text.text());
                    chosen = false;
                }
            }
            // Walks the choices, not the answer, so the indexes come out ascending: for A, B, C
            // the lines C, A give 0, 2. Equal choices are all checked.
            for (int i = 0; chosen && i < count; i++)
                if (a->lines.find(toAIString(choices[i])))
                    checked.Add(i);
        }
    } else {
        wxMultiChoiceDialog dialog(parent, message, caption, count, choices, wxCHOICEDLG_STYLE);
        keepListRows(dialog);
        if (parent)
            dialog.CentreOnParent(wxBOTH);
        wxArrayInt preset;
        // Preselected texts that are not among the choices are passed over silently; a null list
        // checks nothing.
        for (int i = 0; preselected && i < count; i++)
            if (preselected->find(toAIString(choices[i])))
                preset.Add(i);
        dialog.SetSelections(preset);
        if (dialog.ShowModal() == wxID_OK) {
            checked = dialog.GetSelections();
            // Gives the dialog's selection the same ascending order as a scripted one.
            checked.Sort([](int* a, int* b) { return *a - *b; });
            chosen = true;
        }
    }
    // Chosen entries are added to what the caller's list already holds; it is not cleared. OK with
    // nothing checked returns true and adds nothing.
    if (chosen && result)
        for (size_t i = 0; i < checked.size(); i++)
            result->append(toAIString(choices[checked[i]]), -1);
    delete[] choices;
    return chosen;
}
