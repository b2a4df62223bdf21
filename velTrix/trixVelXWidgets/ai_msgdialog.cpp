#include "ai_msgdialog.h"

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "ai_displayfit.h"
#include "ai_modaldialog.h"
#include "ai_prompt.h"
#include "ai_remotewindow.h"
#include "ai_wxstring.h"

// clang-format off
wxBEGIN_EVENT_TABLE(AiAnswerDialog, wxDialog)
    EVT_BUTTON(wxID_ANY, AiAnswerDialog::OnButton)
    EVT_CLOSE(AiAnswerDialog::OnClose)
wxEND_EVENT_TABLE();
// clang-format on

AiAnswerDialog::AiAnswerDialog(wxWindow* parent, const wxString& caption)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {}

void AiAnswerDialog::OnButton(wxCommandEvent& event) {
    int id = event.GetId();
    if (id == wxID_OK || id == wxID_CANCEL || id == AI_ID_SAVE_NO)
        endAiDialog(*this, id);
}

void AiAnswerDialog::OnClose(wxCloseEvent& event) {
    endAiDialog(*this, wxID_CANCEL);
}

namespace {

// The widest a message box's text runs (pixels at scale 1): the width of a common message box.
const int kMessageTextWidth = 600;
// What a dialog needs beside its text within the work area (pixels at scale 1): borders and the window's frame.
const int kMessageFrameWidth = 80;
// What a dialog needs beside its text in height (pixels at scale 1): buttons, borders, the window's frame and the
// question dialog's second text.
const int kMessageFrameHeight = 200;

// The head of a word wider than the width that is cut off as a line: the longest that fits (at least one
// character), shortened to end after its last path separator when that keeps at least half of it.
size_t headLength(const wxString& word, int width, const std::function<int(const wxString&)>& widthOf) {
    size_t low = 1;              // fits, or is the least cut
    size_t high = word.length(); // does not fit
    while (high - low > 1) {
        const size_t mid = (low + high) / 2;
        if (widthOf(word.substr(0, mid)) <= width)
            low = mid;
        else
            high = mid;
    }
    const size_t separator = word.find_last_of("/\\", low - 1);
    if (separator != wxString::npos && separator + 1 < low && 2 * (separator + 1) >= low)
        return separator + 1;
    return low;
}

// One line (no line feed in it) broken at blanks; words wider than the width are cut as aiWrapText says. Nothing
// longer than a line can hold is measured: every character is at least a pixel wide, so a text of `width` + 1
// characters never fits, and a long word costs its length, not its length times its lines.
void wrapLine(const wxString& line, int width, const std::function<int(const wxString&)>& widthOf, wxString& out) {
    const size_t most = static_cast<size_t>(std::max(width, 1)) + 1;
    const auto fits = [&](const wxString& text) { return text.length() < most && widthOf(text) <= width; };
    wxString current;
    bool started = false; // a line was put out before `current`
    auto emit = [&](const wxString& text) {
        out += started ? "\n" + text : text;
        started = true;
    };
    size_t from = 0;
    for (bool first = true;; first = false) {
        const size_t blank = line.find(' ', from);
        const wxString word = line.substr(from, blank == wxString::npos ? wxString::npos : blank - from);
        if (first || current.empty()) {
            current = first ? word : current + " " + word;
        } else if (current.length() + 1 + word.length() < most && fits(current + " " + word)) {
            current += " " + word;
        } else {
            emit(current);
            current = word;
        }
        if (current.length() > 1 && !fits(current)) {
            size_t at = 0; // the part of `current` not yet put out
            for (;;) {
                const wxString probe = current.substr(at, most);
                if (current.length() - at <= 1 || (at + probe.length() == current.length() && fits(probe)))
                    break;
                const size_t head = headLength(probe, width, widthOf);
                emit(probe.substr(0, head));
                at += head;
            }
            current = current.substr(at);
        }
        if (blank == wxString::npos)
            break;
        from = blank + 1;
    }
    emit(current);
}

// A paragraph of a message longer than this is cut in its middle: text quoted from a file may be of any length, and
// its start and its end (the closing quote, the '!') say most.
const size_t kMessageParagraphHead = 600;
const size_t kMessageParagraphTail = 200;

wxString boundParagraphs(const wxString& text) {
    wxString out;
    size_t from = 0;
    for (;;) {
        const size_t end = text.find('\n', from);
        const wxString line = text.substr(from, end == wxString::npos ? wxString::npos : end - from);
        if (line.length() > kMessageParagraphHead + kMessageParagraphTail + 1)
            out += line.substr(0, kMessageParagraphHead) + wxString::FromUTF8("\u2026") +
                   line.substr(line.length() - kMessageParagraphTail);
        else
            out += line;
        if (end == wxString::npos)
            return out;
        out += "\n";
        from = end + 1;
    }
}

// The wrapped text within `maxLines` lines: the lines past the room are left out before the last line (the
// reason), with an ellipsis where they were.
wxString boundLines(const wxString& wrapped, int maxLines) {
    const wxArrayString lines = wxSplit(wrapped, '\n', 0);
    if (maxLines < 3 || static_cast<int>(lines.size()) <= maxLines)
        return wrapped;
    wxString out;
    for (int i = 0; i < maxLines - 2; ++i)
        out += lines[i] + "\n";
    return out + wxString::FromUTF8("\u2026") + "\n" + lines.back();
}

// The widest the message's text may run in a dialog of the parent: a message box's width, less where the work area
// is narrower.
int messageTextWidth(wxWindow* parent) {
    const wxRect area = aiWorkAreaFor(parent ? parent->GetScreenRect() : wxRect(), parent);
    return std::max(aiScale(100), std::min(aiScale(kMessageTextWidth), area.width - aiScale(kMessageFrameWidth)));
}

// The most lines a message shows: the work area's height less the buttons, borders and the window's frame.
int messageLineCount(wxWindow* dialog, wxWindow* parent) {
    const wxRect area = aiWorkAreaFor(parent ? parent->GetScreenRect() : wxRect(), parent);
    const int lineHeight = std::max(1, dialog->GetCharHeight());
    return std::max(3, (area.height - aiScale(kMessageFrameHeight)) / lineHeight);
}

wxStaticText* messageLabel(wxWindow* dialog, wxWindow* parent, const wxString& text) {
    const wxString wrapped = aiWrapText(boundParagraphs(text), messageTextWidth(parent),
                                        [dialog](const wxString& s) { return dialog->GetTextExtent(s).x; });
    return new wxStaticText(dialog, wxID_ANY, boundLines(wrapped, messageLineCount(dialog, parent)));
}

} // namespace

wxString aiWrapText(const wxString& text, int width, const std::function<int(const wxString&)>& widthOf) {
    wxString out;
    size_t from = 0;
    for (;;) {
        const size_t end = text.find('\n', from);
        wxString wrapped;
        wrapLine(text.substr(from, end == wxString::npos ? wxString::npos : end - from), width, widthOf, wrapped);
        out += wrapped;
        if (end == wxString::npos)
            return out;
        out += "\n";
        from = end + 1;
    }
}

AiMessageDialog::AiMessageDialog(wxWindow* parent, const wxString& caption, const wxString& message, int mode)
    : AiAnswerDialog(parent, caption), m_mode(mode) {
    applyAiFont(this);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(messageLabel(this, parent, message), 1, wxEXPAND | wxALL, 15);
    sizer->AddSpacer(aiScale(10));
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer(100);
    row->Add(createAiRowButton(this, wxID_OK, mode == 0 ? _("Yes") : _("OK")), 0, wxALL, 5);
    if (mode == 0)
        row->Add(createAiRowButton(this, wxID_CANCEL, _("No")), 0, wxALL, 5);
    sizer->Add(row, 0, wxEXPAND, 0);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

AiSaveCloseDialog::AiSaveCloseDialog(wxWindow* parent, const wxString& caption, const wxString& cancelText,
                                     const wxString& questionText)
    : AiAnswerDialog(parent, caption) {
    applyAiFont(this);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(messageLabel(this, parent, cancelText), 1, wxEXPAND | wxALL, 3);
    wxBoxSizer* cancelRow = new wxBoxSizer(wxHORIZONTAL);
    cancelRow->AddStretchSpacer(100);
    cancelRow->Add(createAiRowButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 3);
    sizer->Add(cancelRow, 0, wxEXPAND, 0);
    sizer->Add(messageLabel(this, parent, questionText), 1, wxEXPAND | wxALL, 3);
    wxBoxSizer* answerRow = new wxBoxSizer(wxHORIZONTAL);
    answerRow->AddStretchSpacer(100);
    answerRow->Add(createAiRowButton(this, wxID_OK, _("Yes")), 0, wxALL, 3);
    answerRow->Add(createAiRowButton(this, AI_ID_SAVE_NO, _("No")), 0, wxALL, 3);
    sizer->Add(answerRow, 0, wxEXPAND, 0);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

AiThreeWayDialog::AiThreeWayDialog(wxWindow* parent, const wxString& caption, const wxString& question,
                                   const wxString& first, const wxString& second)
    : AiAnswerDialog(parent, caption) {
    applyAiFont(this);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(messageLabel(this, parent, question), 1, wxEXPAND | wxALL, 15);
    sizer->AddSpacer(aiScale(10));
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer(100);
    row->Add(createAiRowButton(this, wxID_OK, first), 0, wxALL, 5);
    row->Add(createAiRowButton(this, AI_ID_SAVE_NO, second), 0, wxALL, 5);
    row->Add(createAiRowButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);
    sizer->Add(row, 0, wxEXPAND, 0);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

namespace {

int runMessage(wxWindow* parent, const wxString& caption, const wxString& message, int mode) {
    AiMessageDialog dialog(parent, caption, message, mode);
    if (parent)
        dialog.CentreOnParent(wxBOTH);
    return dialog.ShowModal();
}

// A notice of either mode: taken by the prompt seam when it is active.
void showNotice(wxWindow* parent, const wxString& caption, const wxString& message, int mode) {
    if (AiPromptScript* script = AiPromptScript::active()) {
        script->take(AiPrompt_Message, toAIString(caption).text(), toAIString(message).text());
        return;
    }
    runMessage(parent, caption, message, mode);
}

} // namespace

void showAiMessage(wxWindow* parent, const wxString& caption, const wxString& message) {
    showNotice(parent, caption, message, 1);
}

void showAiMessage2(wxWindow* parent, const wxString& caption, const wxString& message) {
    showNotice(parent, caption, message, 2);
}

wxString aiWithReason(const wxString& text, const AIString& reason) {
    return reason.isBlank() ? text : text + "\n" + toWxString(reason);
}

void showAiWriteFailure(wxWindow* parent, const wxString& path, const wxString& reason, const wxString& what,
                        const wxString& caption) {
    wxString text = what.empty() ? wxString::Format(_("Unable to write '%s'!"), path)
                                 : wxString::Format(_("Unable to save %s to '%s'!"), what, path);
    if (!reason.empty())
        text += "\n" + reason;
    showNotice(parent, wxGetTranslation(caption), text, 1);
}

bool askAiYesNo(wxWindow* parent, const wxString& caption, const wxString& question) {
    if (AiPromptScript* script = AiPromptScript::active()) {
        const AiPromptAnswer* a = script->take(AiPrompt_YesNo, toAIString(caption).text(), toAIString(question).text());
        return a && a->result == wxID_OK;
    }
    return runMessage(parent, caption, question, 0) == wxID_OK;
}

int askAiSaveClose(wxWindow* parent, const wxString& caption, const wxString& cancelText,
                   const wxString& questionText) {
    if (AiPromptScript* script = AiPromptScript::active()) {
        const AiPromptAnswer* a =
            script->take(AiPrompt_SaveClose, toAIString(caption).text(), toAIString(questionText).text());
        return a ? a->result : wxID_CANCEL;
    }
    AiSaveCloseDialog dialog(parent, caption, cancelText, questionText);
    if (parent)
        dialog.CentreOnParent(wxBOTH);
    return dialog.ShowModal();
}

int askAiThreeWay(wxWindow* parent, const wxString& caption, const wxString& question, const wxString& first,
                  const wxString& second) {
    if (AiPromptScript* script = AiPromptScript::active()) {
        const AiPromptAnswer* a =
            script->take(AiPrompt_ThreeWay, toAIString(caption).text(), toAIString(question).text());
        return a ? a->result : wxID_CANCEL;
    }
    AiThreeWayDialog dialog(parent, caption, question, first, second);
    if (parent)
        dialog.CentreOnParent(wxBOTH);
    return dialog.ShowModal();
}
