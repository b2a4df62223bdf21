#include "ai_wxhistory.h"

#include <ctime>

void AiWxHistory::addRecord(const char* action, const char* remark) {
    // Copies first: the caller may hand in texts that a later record would change.
    const AIString actionText(action ? action : "");
    const AIString remarkText(remark ? remark : "");
    if (actionText.isBlank())
        return;

    const std::time_t now = static_cast<std::time_t>(aiClockSeconds());
    std::tm local{};
    char stamp[64];
    stamp[0] = '\0';
    if (localtime_r(&now, &local))
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);

    AIString record("\n");
    record.append(stamp);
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
