// The transfer document a project stores, read on a thread of its own from the project's text while the project's
// XML is parsed: the two largest parses of an open side by side.
#ifndef LUMVAR_MODEL_CY_TRANSFERAHEAD_H
#define LUMVAR_MODEL_CY_TRANSFERAHEAD_H

#include "ai_string.h"

#include <cstddef>
#include <future>
#include <memory>
#include <string>

class AIProgress;
struct CYTransferData;

enum CYTransferAheadTaken {
    CYTransferAhead_Taken = 0,     // the read was of the same text: its results are the caller's
    CYTransferAhead_NotTaken = 1,  // the caller reads the text itself
    CYTransferAhead_Cancelled = 2, // the caller's progress was cancelled while it waited
};

class CYTransferAhead {
public:
    // Starts reading the text of the project's first TransferFile element found in `projectText` (the project's
    // XML, as the parse will read it; the part needed is copied, so the parse may take the text at once). Nothing is
    // started when there is no such text.
    explicit CYTransferAhead(const std::string& projectText);
    // Stops the read where it is and waits for its thread.
    ~CYTransferAhead();
    CYTransferAhead(const CYTransferAhead&) = delete;
    CYTransferAhead& operator=(const CYTransferAhead&) = delete;

    // Waits for the read, answering `progress` meanwhile. CYTransferAhead_Taken when the read parsed exactly the n
    // bytes of `text` (the TransferFile text the project's parse found): the lines it logged are logged now, and
    // `read`, `data` and `reason` are what cyReadTransferData answered. Taken once; any other answer leaves them
    // as they were.
    CYTransferAheadTaken take(const char* text, size_t n, CYTransferData& data, AIString& reason, int& read,
                              AIProgress* progress);
    // After CYTransferAhead_Taken: the text the read parsed (the caller's bytes) moved into `text`, no copy made on
    // the caller's thread. Once; false otherwise, `text` unchanged.
    bool takeText(AIString& text);

private:
    struct State;
    // What the project's open does with the transfer text (cy_projectxml.cpp), with its log lines held.
    static void readAhead(State& s);

    std::unique_ptr<State> m_state;
    std::future<void> m_done;
};

#endif
