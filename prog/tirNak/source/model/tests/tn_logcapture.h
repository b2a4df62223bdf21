// Test helper: collects every tirNak log message while it lives, then restores the sink before it.
#ifndef TIRNAK_MODEL_TESTS_TN_LOGCAPTURE_H
#define TIRNAK_MODEL_TESTS_TN_LOGCAPTURE_H

#include "model/tn_log.h"

#include <string>
#include <vector>

class TNLogCapture : public TNLogSink {
public:
    struct Line {
        int level;
        std::string text;
    };

    TNLogCapture() : m_previous(aiSetLogSink(this)) {}
    ~TNLogCapture() override { aiSetLogSink(m_previous); }
    TNLogCapture(const TNLogCapture&) = delete;
    TNLogCapture& operator=(const TNLogCapture&) = delete;

    void logMessage(int level, const char* text) override { m_lines.push_back({level, text}); }

    int count(int level) const {
        int n = 0;
        for (const Line& line : m_lines)
            n += line.level == level ? 1 : 0;
        return n;
    }
    // The texts logged at the level, in order.
    std::vector<std::string> texts(int level) const {
        std::vector<std::string> out;
        for (const Line& line : m_lines)
            if (line.level == level)
                out.push_back(line.text);
        return out;
    }
    // A line with exactly the text at the level.
    bool has(int level, const std::string& text) const {
        for (const Line& line : m_lines)
            if (line.level == level && line.text == text)
                return true;
        return false;
    }
    bool contains(const std::string& part) const {
        for (const Line& line : m_lines)
            if (line.text.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::vector<Line> m_lines;

private:
    TNLogSink* m_previous;
};

#endif
