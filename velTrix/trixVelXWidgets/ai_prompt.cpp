/*
 * Queues scripted answers in a singly linked list: the answer calls append at the tail through
 * push(), and take() unlinks from the head. The answer last taken sits apart in m_current, which
 * the script owns until the next take or its own end. Scripts stack, as the constructor remembers
 * the active one and the destructor puts it back, so they must end in the reverse order of their
 * start. Unmet prompts, wrong kinds and leftovers all go through fault(), which counts them before
 * it calls the handler or aborts.
 */
#include "ai_prompt.h"

#include <cstdio>
#include <cstdlib>

namespace {
// No lock guards this pointer, so scripts and the prompts that look for one belong on the same
// thread.
AiPromptScript* s_activeScript = nullptr;
} // namespace

const char* aiPromptKindName(AiPromptKind kind) {
    switch (kind) {
        case AiPrompt_Message:
            return "Message";
        case AiPrompt_YesNo:
            return "YesNo";
        case AiPrompt_SaveClose:
            return "SaveClose";
        case AiPrompt_Integer:
            return "Integer";
        case AiPrompt_Text:
            return "Text";
        case AiPrompt_File:
            return "File";
        case AiPrompt_Choice:
            return "Choice";
        case AiPrompt_MultiChoice:
            return "MultiChoice";
        case AiPrompt_TextView:
            return "TextView";
        case AiPrompt_TextEdit:
            return "TextEdit";
        case AiPrompt_TableView:
            return "TableView";
        case AiPrompt_PrintFile:
            return "PrintFile";
        case AiPrompt_Colour:
            return "Colour";
        case AiPrompt_ThreeWay:
            return "ThreeWay";
    }
    return "unknown";
}

AiPromptScript::AiPromptScript(AiPromptFaultHandler onFault)
    : m_first(nullptr), m_last(nullptr), m_current(nullptr), m_previous(s_activeScript), m_onFault(onFault),
      m_faults(0) {
    // The initialiser list has already read the former script into m_previous; this line must come
    // after that read.
    s_activeScript = this;
}

AiPromptScript::~AiPromptScript() {
    // Leftovers are reported before the loop below frees them, as the text needs the kind of the
    // first one.
    int left = remaining();
    if (left > 0) {
        AIString text;
        text.appendFormat("%d scripted answer(s) left unused, the first for a prompt of kind %s", left,
                          aiPromptKindName(m_first->kind));
        fault(text.text());
    }
    while (m_first) {
        AiPromptAnswer* next = m_first->next;
        delete m_first;
        m_first = next;
    }
    // take() unlinked this answer from the queue, so the loop above has not freed it.
    delete m_current;
    s_activeScript = m_previous;
}

AiPromptScript* AiPromptScript::active() {
    return s_activeScript;
}

// The queue owns the returned answer; the pointer only lets the caller fill in number, text or
// lines.
AiPromptAnswer* AiPromptScript::push(AiPromptKind kind, int result) {
    AiPromptAnswer* a = new AiPromptAnswer;
    a->kind = kind;
    a->result = result;
    if (m_last)
        m_last->next = a;
    else
        m_first = a;
    m_last = a;
    return a;
}

AiPromptScript& AiPromptScript::answer(AiPromptKind kind, int result) {
    push(kind, result);
    return *this;
}

AiPromptScript& AiPromptScript::answerNumber(int value) {
    push(AiPrompt_Integer, 5100)->number = value;
    return *this;
}

AiPromptScript& AiPromptScript::answerText(AiPromptKind kind, const char* text) {
    push(kind, 5100)->text = text ? text : "";
    return *this;
}

AiPromptScript& AiPromptScript::answerLines(const AIStringList& lines) {
    push(AiPrompt_MultiChoice, 5100)->lines = lines;
    return *this;
}

AiPromptScript& AiPromptScript::answerColour(int red, int green, int blue) {
    // The masks keep each part inside its own byte: 255, 128, 0 gives 0xff8000, while a red of 256
    // would count as 0.
    push(AiPrompt_Colour, 5100)->number = (red & 0xff) << 16 | (green & 0xff) << 8 | (blue & 0xff);
    return *this;
}

int AiPromptScript::remaining() const {
    int n = 0;
    for (AiPromptAnswer* a = m_first; a; a = a->next)
        n++;
    return n;
}

// An answer of the wrong kind is used up all the same, so the prompt after it meets the next
// answer in the queue.
const AiPromptAnswer* AiPromptScript::take(AiPromptKind kind, const char* caption, const char* message) {
    m_shown.append(message ? message : "", kind);
    m_captions.append(caption ? caption : "", kind);
    delete m_current;
    m_current = m_first;
    if (m_current) {
        m_first = m_current->next;
        // Without this reset the next push() would link its answer behind the one just taken, and
        // m_first would stay null.
        if (!m_first)
            m_last = nullptr;
        m_current->next = nullptr;
    }
    AIString text;
    if (!m_current)
        text.appendFormat("unexpected %s prompt '%s': no answer queued", aiPromptKindName(kind),
                          message ? message : "");
    else if (m_current->kind != kind)
        text.appendFormat("%s prompt '%s' met the answer for a %s prompt", aiPromptKindName(kind),
                          message ? message : "", aiPromptKindName(m_current->kind));
    else
        return m_current;
    fault(text.text());
    return nullptr;
}

void AiPromptScript::fault(const char* text) {
    m_faults++;
    if (m_onFault) {
        m_onFault(text);
        return;
    }
    fprintf(stderr, "AiPromptScript: %s\n", text);
    abort();
}
