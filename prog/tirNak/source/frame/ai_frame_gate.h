// The timer gate of the main frame's file and recalculation commands: closed while the command runs, open
// again on every way out of the outermost command (exceptions included); the autosave timer does nothing while it is
// closed.
#ifndef TIRNAK_FRAME_AI_FRAME_GATE_H
#define TIRNAK_FRAME_AI_FRAME_GATE_H

#include "frame/ai_frame.h"

class AiTimerGate {
public:
    explicit AiTimerGate(AiFrame* frame) : m_frame(frame), m_wasOpen(frame->m_timerGate) {
        m_frame->m_timerGate = false;
    }
    // A command run inside another leaves the gate as the outer one holds it.
    ~AiTimerGate() { m_frame->m_timerGate = m_wasOpen; }

private:
    AiTimerGate(const AiTimerGate&) = delete;
    AiTimerGate& operator=(const AiTimerGate&) = delete;
    AiFrame* m_frame;
    bool m_wasOpen;
};

#endif
