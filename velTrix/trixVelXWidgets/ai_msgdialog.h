// Message boxes and the three-way save question. The one-call functions go through the prompt seam
// (ai_prompt.h), so tests answer them without a modal loop.
#ifndef VELTRIX_WIDGETS_AI_MSGDIALOG_H
#define VELTRIX_WIDGETS_AI_MSGDIALOG_H

#include <wx/dialog.h>

#include <functional>

class AIString;

// The text with every line no wider than `width` as `widthOf` measures it: lines break at blanks, and a word wider
// than the width (a long path) breaks after its last '/' or '\\' that fits, else after the last character that fits.
// Line breaks of the text stay; nothing is left out.
wxString aiWrapText(const wxString& text, int width, const std::function<int(const wxString&)>& widthOf);

// Result of the save question's "No": go on without saving.
const int AI_ID_SAVE_NO = 5104;

// Shared part of the message dialogs: resizable, ended by "OK" or "Yes" (5100), "Cancel" (5101), "No" of the save
// question (5104) or the close box (5101).
class AiAnswerDialog : public wxDialog {
protected:
    AiAnswerDialog(wxWindow* parent, const wxString& caption);

private:
    void OnButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxDECLARE_EVENT_TABLE();
};

class AiMessageDialog : public AiAnswerDialog {
public:
    // mode 0: question with "Yes" (5100) and "No" (5101); 1 and 2: notice with "OK" (5100). The message wraps to a
    // message box's width, within the work area, so that all of it shows, a reason line after a long path too.
    AiMessageDialog(wxWindow* parent, const wxString& caption, const wxString& message, int mode);

    int getMode() const { return m_mode; }

private:
    int m_mode;
};

// "Yes" 5100 (save, then go on), "No" 5104 (go on without saving), "Cancel" or the close box 5101.
class AiSaveCloseDialog : public AiAnswerDialog {
public:
    AiSaveCloseDialog(wxWindow* parent, const wxString& caption, const wxString& cancelText,
                      const wxString& questionText);
};

// A question with two answers besides Cancel, each button labelled with what it does: the first ends the dialog with
// 5100, the second with 5104 (AI_ID_SAVE_NO), Cancel and the close box with 5101.
class AiThreeWayDialog : public AiAnswerDialog {
public:
    AiThreeWayDialog(wxWindow* parent, const wxString& caption, const wxString& question, const wxString& first,
                     const wxString& second);
};

void showAiMessage(wxWindow* parent, const wxString& caption, const wxString& message);
void showAiMessage2(wxWindow* parent, const wxString& caption, const wxString& message);
// True exactly for "Yes"; "No" and the close box give false.
bool askAiYesNo(wxWindow* parent, const wxString& caption, const wxString& question);
// Shows an AiSaveCloseDialog centred on the parent: 5100, 5104 or 5101.
int askAiSaveClose(wxWindow* parent, const wxString& caption, const wxString& cancelText, const wxString& questionText);

// Shows an AiThreeWayDialog centred on the parent: 5100 (first), 5104 (second) or 5101 (Cancel).
int askAiThreeWay(wxWindow* parent, const wxString& caption, const wxString& question, const wxString& first,
                  const wxString& second);

// The text of a failure message with the reason (the system's, or where a file ends) on a line after it; the text
// alone when the reason is blank.
wxString aiWithReason(const wxString& text, const AIString& reason);

// A save, export or report that could not be written: a failure only logged would pass for a finished save. The
// message names the file ("Unable to save <what> to '<path>'!", or "Unable to write '<path>'!" without what) and
// the writer's reason on the next line; the caller keeps its log line.
void showAiWriteFailure(wxWindow* parent, const wxString& path, const wxString& reason,
                        const wxString& what = wxEmptyString, const wxString& caption = "Error writing data!");

#endif
