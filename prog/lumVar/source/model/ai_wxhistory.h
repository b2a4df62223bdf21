// The project history the frames own: one line per record, or the whole saved text as one line after an open.
#ifndef LUMVAR_MODEL_AI_WXHISTORY_H
#define LUMVAR_MODEL_AI_WXHISTORY_H

#include "ai_stringlist.h"
#include "model/ai_history.h"

class AiWxHistory : public AiHistory {
public:
    AiWxHistory() = default;
    ~AiWxHistory() override { clear(); }
    AiWxHistory(const AiWxHistory&) = delete;
    AiWxHistory& operator=(const AiWxHistory&) = delete;

    // Appends "\n<local time>, Action: <action>" and, for a remark that is not blank, "\n  Remark: <remark>".
    // The time comes from the settable clock of ai_history.h.
    void addRecord(const char* action, const char* remark) override;
    void clear() override;
    // The text becomes the only line.
    void setText(const AIString& text) override;
    // Every line followed by "\n".
    AIString text() const override;
    void getText(AIString& out) const;

private:
    AIStringList m_lines;
};

#endif
