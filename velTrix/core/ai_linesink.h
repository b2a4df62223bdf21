// Text written line by line as it is made, so that a large document never has to be held whole.
#ifndef VELTRIX_CORE_AI_LINESINK_H
#define VELTRIX_CORE_AI_LINESINK_H

#include "ai_stringlist.h"

#include <cstddef>

class AILineSink {
public:
    virtual ~AILineSink() {}
    // Ends the line being written (if any) and begins another.
    virtual void newLine() = 0;
    // Appends the bytes to the line being written; bytes before the first newLine are dropped.
    virtual void put(const char* bytes, size_t n) = 0;
    // Several lines at once, as put and newLine would give them: the bytes before starts[0] continue the line being
    // written, and a line begins at each of the `count` offsets (ascending, none beyond n). Writers that hold many
    // short lines hand them over this way, so a sink pays per block rather than per line.
    virtual void putLines(const char* bytes, size_t n, const size_t* starts, size_t count) {
        size_t at = 0;
        for (size_t i = 0; i < count; i++) {
            put(bytes + at, starts[i] - at);
            newLine();
            at = starts[i];
        }
        put(bytes + at, n - at);
    }
};

// The lines as items of a list, appended after what it holds.
class AIStringListSink : public AILineSink {
public:
    explicit AIStringListSink(AIStringList* aList) : list(aList), current(nullptr) {}

    void newLine() override { current = list ? list->appendNew() : nullptr; }
    void put(const char* bytes, size_t n) override {
        if (current)
            current->text.append(bytes, static_cast<int>(n));
    }

private:
    AIStringList* list;
    AIStringListItem* current;
};

#endif
