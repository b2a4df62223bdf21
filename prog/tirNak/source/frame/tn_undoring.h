// The undo history's bookkeeping: a ring of 128 change-record texts with the current position and the count of
// steps that may be undone, and a redo stack of 128 texts. Applying a record is the main frame's business.
#ifndef TIRNAK_FRAME_TN_UNDORING_H
#define TIRNAK_FRAME_TN_UNDORING_H

#include "ai_string.h"

const int kUndoSlots = 128;

class TNUndoRing {
public:
    TNUndoRing() : m_position(0), m_available(0), m_redoCount(0) {}

    // Stores the text at the current position, empties the redo stack and moves on; at most 127 steps stay
    // available. Returns the slot written.
    int append(const AIString& text);
    // The slot an undo would apply: the one before the current position.
    int undoSlot() const { return (m_position + kUndoSlots - 1) % kUndoSlots; }
    const AIString& slotText(int slot) const { return m_ring[slot]; }
    // Moves back one step (after the record of undoSlot() was applied); false when none is available.
    bool stepBack();
    // Pushes the inverse record of an applied undo.
    void pushRedo(const AIString& text);
    // The redo record on top; empty when none.
    const AIString& redoTop() const;
    // Drops the top redo record and moves forward one step (its inverse is in the slot before the position).
    bool stepForward();
    void clear();

    int position() const { return m_position; }
    int available() const { return m_available; }
    int redoCount() const { return m_redoCount; }

private:
    AIString m_ring[kUndoSlots];
    AIString m_redo[kUndoSlots];
    int m_position;
    int m_available;
    int m_redoCount;
};

#endif
