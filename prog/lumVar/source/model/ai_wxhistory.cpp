/*
 * Keeps the history as a list of lines: each record is appended as one entry, a loaded text
 * replaces them all, and reading joins the entries again.
 */
#include "model/ai_wxhistory.h"

void AiWxHistory::addRecord(const char* action, const char* remark) {
    // Copies first: the caller may hand in texts that a later record would change.
    const AIString actionText(action ? action : "");
    const AIString remarkText(remark ? remark : "");
    if (actionText.isBlank())
        return;

    // Together with the newline that ends the entry before it, this one leaves an empty line
    // between records.
    AIString record("\n");
    record.append(aiClockText("%Y-%m-%dT%H:%M:%S"));
    record.append(", Action: ");
    record.append(actionText);
    if (!remarkText.isBlank()) {
        record.append("\n  Remark: ");
        record.append(remarkText);
    }
    m_lines.append(record, -1);
}

void AiWxHistory::clear() {
    m_lines.clear();
}

void AiWxHistory::setText(const AIString& text) {
    // Copied before the clear, which would otherwise destroy a text that refers into m_lines.
    const AIString copy(text);
    m_lines.clear();
    m_lines.append(copy, -1);
}

void AiWxHistory::getText(AIString& out) const {
    out = "";
    m_lines.joinTo(out);
}

AIString AiWxHistory::text() const {
    AIString out;
    getText(out);
    return out;
}
