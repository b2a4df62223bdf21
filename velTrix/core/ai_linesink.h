// Text written line by line as it is made, so that a large document never has to be held whole.
#ifndef VELTRIX_CORE_AI_LINESINK_H
#define VELTRIX_CORE_AI_LINESINK_H

#include "ai_stringlist.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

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

// The lines into a character container, a container line each.
class AIStringContainerSink : public AILineSink {
public:
    explicit AIStringContainerSink(AIStringContainer* aContainer) : container(aContainer) {}

    void newLine() override { container->newLine(0); }
    void put(const char* bytes, size_t n) override;

private:
    AIStringContainer* container;
    std::string piece; // the bytes with the closing zero the container takes
};

// The lines into a file as the suite's text files hold them: each line ends with CR LF (the last one without), and
// a line feed inside a line is written as CR LF too. Bytes are held in a block of the sink's own and go to the file
// when it is full, on flush and at the end. A failed write is kept: nothing more is written and flush answers false.
class AICrLfFileSink final : public AILineSink {
public:
    explicit AICrLfFileSink(FILE* file);
    ~AICrLfFileSink() override;
    AICrLfFileSink(const AICrLfFileSink&) = delete;
    AICrLfFileSink& operator=(const AICrLfFileSink&) = delete;

    void newLine() override;
    void put(const char* bytes, size_t n) override;
    void putLines(const char* bytes, size_t n, const size_t* starts, size_t count) override;
    // Hands the bytes held to the file (without flushing the file itself); false when any write failed.
    bool flush();

private:
    static constexpr size_t kBlockSize = 1 << 16;

    // The bytes as they are, a line feed among them written as it is.
    void putRaw(const char* bytes, size_t n);
    // The bytes with each line feed as CR LF.
    void putText(const char* bytes, size_t n);

    FILE* file;
    std::unique_ptr<char[]> block;
    size_t used;
    bool lineBegun; // a line was begun, so the next one ends it
    bool failed;
};

#endif
