/*
 * Keeps undo texts in a ring and redo texts in a stack; stepping back or forward leaves the ring's
 * texts alone and shifts the position and the counts, so an undone text stays in its slot until a
 * later append() reaches it.
 */
#include "frame/tn_undoring.h"

int TNUndoRing::append(const AIString& text) {
    m_redoCount = 0;
    const int slot = m_position;
    m_ring[slot] = text;
    // Once 127 steps are held, a further append() leaves the count alone and the oldest step is no
    // longer reachable.
    if (m_available < kUndoSlots - 1)
        ++m_available;
    m_position = (m_position + 1) % kUndoSlots;
    return slot;
}

bool TNUndoRing::stepBack() {
    if (m_available <= 0)
        return false;
    m_position = undoSlot();
    --m_available;
    return true;
}

void TNUndoRing::pushRedo(const AIString& text) {
    if (m_redoCount < 0)
        m_redoCount = 0;
    if (m_redoCount >= kUndoSlots)
        return;
    m_redo[m_redoCount++] = text;
}

const AIString& TNUndoRing::redoTop() const {
    static const AIString empty;
    return m_redoCount > 0 ? m_redo[m_redoCount - 1] : empty;
}

bool TNUndoRing::stepForward() {
    if (m_redoCount <= 0)
        return false;
    m_redo[--m_redoCount].clear();
    if (m_available < kUndoSlots - 1)
        ++m_available;
    m_position = (m_position + 1) % kUndoSlots;
    return true;
}

void TNUndoRing::clear() {
    for (int i = 0; i < kUndoSlots; ++i) {
        m_ring[i] = AIString();
        m_redo[i] = AIString();
    }
    m_position = 0;
    m_available = 0;
    m_redoCount = 0;
}
