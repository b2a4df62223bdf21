#include "model/cy_transferahead.h"

#include "ai_progress.h"
#include "ai_stringbuffer.h"
#include "ai_xmldeletelater.h"
#include "ai_xmldom.h"
#include "model/castyardlog.h"
#include "model/cy_projectxml.h"
#include "model/cy_transfer.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// How often the waiting caller answers its progress (milliseconds).
constexpr int kAnswerEveryMs = 20;

// The read's own watcher: it keeps each step of the read for the caller and stops when the caller no longer wants it.
class StopProgress : public AIProgress {
public:
    bool step(const char*) override { return !cancelled(); }
    bool advance(long long done, long long total) override {
        std::lock_guard<std::mutex> hold(m_lock);
        m_advances.emplace_back(done, total);
        return !cancelled();
    }
    bool cancelled() const override { return m_stop.load(std::memory_order_relaxed); }
    void stop() { m_stop.store(true, std::memory_order_relaxed); }
    // Tells `progress` each step the read made since the last call, in order: the caller's watcher hears the same
    // advances as from the read made by the caller. False when it is to stop.
    bool pass(AIProgress* progress) {
        std::vector<std::pair<long long, long long>> fresh;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            fresh.assign(m_advances.begin() + static_cast<std::ptrdiff_t>(m_passed), m_advances.end());
            m_passed = m_advances.size();
        }
        for (const auto& at : fresh)
            if (!aiProgressAdvance(progress, at.first, at.second))
                return false;
        return true;
    }

private:
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::vector<std::pair<long long, long long>> m_advances;
    size_t m_passed = 0; // the caller's
};

// The bytes from the end of the first TransferFile start tag to the next '<' (entities not yet decoded); false when
// there is no such element with text. A file that does not look as lumVar writes it is found wrong here at worst:
// the text is then not the one the parse holds, and the read ahead is not taken.
bool findTransferText(const std::string& xml, std::string& text) {
    static const char kTag[] = "<TransferFile";
    const size_t tagLength = sizeof(kTag) - 1;
    size_t at = 0;
    for (;; at += tagLength) {
        at = xml.find(kTag, at);
        if (at == std::string::npos)
            return false;
        const size_t after = at + tagLength;
        if (after < xml.size() && (xml[after] == '>' || std::isspace(static_cast<unsigned char>(xml[after]))))
            break;
    }
    const size_t close = xml.find('>', at);
    if (close == std::string::npos || xml[close - 1] == '/')
        return false;
    const size_t end = xml.find('<', close + 1);
    if (end == std::string::npos || end == close + 1 || end - close - 1 > static_cast<size_t>(INT_MAX))
        return false;
    text.assign(xml, close + 1, end - close - 1);
    return true;
}

} // namespace

struct CYTransferAhead::State {
    std::string text; // as the project's parse will hold it, once decoded; the read's own parse takes it
    AIString kept;    // the decoded text, for the project to keep
    StopProgress progress;
    CYHeldLog log;
    bool finished = false; // parsed and read to the end, not stopped
    bool taken = false;
    int read = CYTransferRead_Refused;
    CYTransferData data;
    AIString reason;
};

CYTransferAhead::CYTransferAhead(const std::string& projectText) {
    std::unique_ptr<State> state(new State);
    if (!findTransferText(projectText, state->text))
        return;
    m_state = std::move(state);
    State* s = m_state.get();
    m_done = std::async(std::launch::async, [s] { readAhead(*s); });
}

CYTransferAhead::~CYTransferAhead() {
    if (m_done.valid()) {
        m_state->progress.stop();
        m_done.wait();
    }
}

CYTransferAheadTaken CYTransferAhead::take(const char* text, size_t n, CYTransferData& data, AIString& reason,
                                           int& read, AIProgress* progress) {
    if (!m_done.valid() || m_state->taken)
        return CYTransferAhead_NotTaken;
    // The caller's watcher hears the read's advances as they come: Cancel is answered where the caller's own read
    // would have answered it.
    for (;;) {
        const bool ready = m_done.wait_for(std::chrono::milliseconds(kAnswerEveryMs)) == std::future_status::ready;
        if (!m_state->progress.pass(progress)) {
            m_state->progress.stop();
            m_done.wait();
            return CYTransferAhead_Cancelled;
        }
        if (ready)
            break;
    }
    State& s = *m_state;
    if (!s.finished || static_cast<size_t>(s.kept.getLength()) != n || std::memcmp(s.kept.text(), text, n) != 0)
        return CYTransferAhead_NotTaken;
    s.taken = true;
    cyLogHeld(s.log);
    data.bridges.swap(s.data.bridges);
    data.projName = s.data.projName;
    data.transferText = s.data.transferText;
    data.tirNakVersion = s.data.tirNakVersion;
    data.version = s.data.version;
    reason = s.reason;
    read = s.read;
    return CYTransferAhead_Taken;
}

bool CYTransferAhead::takeText(AIString& text) {
    if (!m_state || !m_state->taken || m_state->kept.getLength() == 0)
        return false;
    text = std::move(m_state->kept);
    return true;
}

void CYTransferAhead::readAhead(State& s) {
    try {
        CYLogHold hold(s.log);
        const int length = aiUnescapeXmlBytes(&s.text[0], static_cast<int>(s.text.size()));
        s.text.resize(static_cast<size_t>(length));
        // The project keeps the decoded text: copied here, beside the project's parse, not on the open's thread after
        // it. This read's parse takes the text itself, uncopied.
        s.kept.reserve(length + 1);
        s.kept.append(s.text.data(), length);
        AIStringBufferCont container;
        container.appendLine(std::move(s.text));
        AIString why;
        std::unique_ptr<AIXmlDomTag, AIXmlDeleteLater> parsed(
            parseAIXmlDomContainer(&container, nullptr, cyLogXmlError, nullptr, &why, &s.progress));
        if (!parsed)
            return;
        s.read = cyReadTransferData(s.data, parsed.get(), &s.reason, &s.progress);
        s.finished = !s.progress.cancelled();
    } catch (...) {
        // The caller reads the text itself and meets the same failure where it is answered.
        s.finished = false;
    }
}
