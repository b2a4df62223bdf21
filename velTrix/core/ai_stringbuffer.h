// A character container over one contiguous text: what a container file decodes into without a string per line.
#ifndef VELTRIX_CORE_AI_STRINGBUFFER_H
#define VELTRIX_CORE_AI_STRINGBUFFER_H

#include "ai_stringlist.h"

#include <string>
#include <vector>

// Reads the lines joined without separators, as AIStringListCont reads the same lines (a NUL ends the content);
// writes one line per newLine. The parser takes the whole text at once instead of copying it run by run.
class AIStringBufferCont : public AIStringContainer {
public:
    AIStringBufferCont() : position(0) {}

    // Appends `n` bytes as a line of their own.
    void appendLine(const char* bytes, size_t n);
    // The same for a whole string, whose buffer becomes the text when the container is empty: a text of tens of
    // megabytes is not copied again.
    void appendLine(std::string&& bytes);
    void appendToLastLine(const char* bytes, size_t n);
    // Room for `bytes` of text in `lines` lines, so that a large text is not copied as it grows.
    void reserve(size_t bytes, size_t lines = 0);
    void clear();
    size_t lineCount() const { return ends.size(); }
    const std::string& bytes() const { return text; }

    bool goToNextChar(char stop, AIString* collected) override;
    bool getNextChar(char* ch) override;
    void newLine(int indent) override;
    void appendFormat(const char* format, ...) override
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    bool append(const char* text) override;
    int lineOfLastRead() const override;
    void takeRest(std::string& bytes, std::vector<size_t>& lineEnds) override;

private:
    std::string text;
    std::vector<size_t> ends; // where each line ends in `text`
    size_t position;          // the next byte to read
};

#endif
