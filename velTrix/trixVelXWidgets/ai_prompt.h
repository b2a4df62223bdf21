// The one seam of every modal prompt of the library: messages, questions, the save question, number, text,
// name, file and choice input, text view, text edit and table view.
//
// While an AiPromptScript exists, the prompt functions do not show their dialog: each takes the next scripted
// answer instead, and the logic around the dialog (limits, name checks, follow-up messages) runs as usual.
// So command logic that asks the user runs in a test without a modal loop:
//
//     AiPromptScript script(onFault);                 // onFault: e.g. a function that fails the test
//     script.answer(AiPrompt_YesNo, 5100)             // "Yes"
//           .answerText(AiPrompt_Text, "new name")    // the text typed and OK
//           .answer(AiPrompt_SaveClose, 5104);        // the save question's "No"
//     runTheCommand();
//     EXPECT_EQ(script.remaining(), 0);
//
// A prompt that finds no answer, or an answer of another kind, is a fault of the test: the fault handler is
// called (without one the process aborts with the text on stderr) and the prompt reports a cancel. Answers
// still queued when the script ends are reported the same way. shown() and captions() keep every prompt met.
#ifndef VELTRIX_WIDGETS_AI_PROMPT_H
#define VELTRIX_WIDGETS_AI_PROMPT_H

#include "ai_stringlist.h"

enum AiPromptKind {
    AiPrompt_Message = 0,     // showAiMessage, showAiMessage2
    AiPrompt_YesNo = 1,       // askAiYesNo: 5100 "Yes", anything else "No"
    AiPrompt_SaveClose = 2,   // askAiSaveClose: 5100, 5104 or 5101
    AiPrompt_Integer = 3,     // enterAiInteger
    AiPrompt_Text = 4,        // enterAiText, and each round of enterUniqueName
    AiPrompt_File = 5,        // selectAiFile: the path as the file system's bytes
    AiPrompt_Choice = 6,      // chooseAiItem: the text of one of the choices
    AiPrompt_MultiChoice = 7, // chooseAiItems: lines holding texts of the choices
    AiPrompt_TextView = 8,    // showAiText
    AiPrompt_TextEdit = 9,    // editAiText
    AiPrompt_TableView = 10,  // showAiGridDisplayDialog
    AiPrompt_PrintFile = 11,  // AiPrintSetup::print: Cancel, or OK with the path (bytes) of the PDF to print into
    AiPrompt_Colour = 12,     // the colour dialog: Cancel, or OK with the chosen red, green and blue bytes
    AiPrompt_ThreeWay = 13    // askAiThreeWay: 5100 the first answer, 5104 the second, 5101 Cancel
};

const char* aiPromptKindName(AiPromptKind kind);

struct AiPromptAnswer {
    AiPromptAnswer() : kind(AiPrompt_Message), result(5100), number(0), next(nullptr) {}

    AiPromptKind kind;
    int result; // 5100 OK or Yes; 5101 Cancel or No; 5104 the save question's No, the three-way's second answer
    int number;
    AIString text;
    AIStringList lines;
    AiPromptAnswer* next;
};

typedef void (*AiPromptFaultHandler)(const char* text);

class AiPromptScript {
public:
    explicit AiPromptScript(AiPromptFaultHandler onFault = nullptr);
    ~AiPromptScript();

    // A plain answer: the dialog closed with this result.
    AiPromptScript& answer(AiPromptKind kind, int result);
    // OK on the integer input with this number.
    AiPromptScript& answerNumber(int value);
    // OK with this text: text and name input, file path, single choice, edited text.
    AiPromptScript& answerText(AiPromptKind kind, const char* text);
    // OK on the multiple choice with these choices checked.
    AiPromptScript& answerLines(const AIStringList& lines);
    // OK on the colour dialog with this colour (0..255 each; number holds red << 16 | green << 8 | blue).
    AiPromptScript& answerColour(int red, int green, int blue);

    int remaining() const;
    int faults() const { return m_faults; }
    // One line per prompt met, in order: its message (prompt text, file dialog message), tagged with its kind.
    const AIStringList& shown() const { return m_shown; }
    const AIStringList& captions() const { return m_captions; }

    // Used by the prompt functions: the script in force, or null when dialogs are shown for real.
    static AiPromptScript* active();
    // The next answer for a prompt of this kind; null after a fault. The answer stays valid until the next take.
    const AiPromptAnswer* take(AiPromptKind kind, const char* caption, const char* message);
    void fault(const char* text);

private:
    AiPromptScript(const AiPromptScript&) = delete;
    AiPromptScript& operator=(const AiPromptScript&) = delete;
    AiPromptAnswer* push(AiPromptKind kind, int result);

    AiPromptAnswer* m_first;
    AiPromptAnswer* m_last;
    AiPromptAnswer* m_current;
    AiPromptScript* m_previous;
    AiPromptFaultHandler m_onFault;
    int m_faults;
    AIStringList m_shown;
    AIStringList m_captions;
};

#endif
