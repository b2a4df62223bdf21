// A print target that records every call as a line of text ("line 75 60 75 731", "text 75 811 0 0 Head"), for
// the tests of the printed 2D page, with the paper of the real recorder.
#ifndef TIRNAK_DIAGRAM_TESTS_TN_PRINTRECORDER_H
#define TIRNAK_DIAGRAM_TESTS_TN_PRINTRECORDER_H

#include "ai_epspage.h"
#include "ai_printdc.h"

#include <cstdio>
#include <string>
#include <vector>

namespace tndiagram {

// Stands in for a print device by turning the drawing calls it gets into lines of text, kept in
// call order in one shared list. The overrides pass their name and arguments to a common
// formatter, and a test then runs the page code and questions the list with the prefix, equality
// and position lookups. Nothing is drawn, and the list is not emptied between documents. Some
// calls are recorded by name alone, so their coordinates can't be checked here.
class PrintRecorder : public AiPrintBase {
public:
    bool beginDocument(const char* name, double width, double height) override {
        add("begin %s %g %g", name, width, height);
        // The call is recorded before the answer, so a test that sets acceptBegin to false still
        // finds the "begin" line and can check that nothing follows it.
        return acceptBegin;
    }
    bool newPage(const char* name, double, double) override {
        add("newPage %s", name);
        return true;
    }
    void endDocument() override { add("endOutput"); }
    void setLandscape() override { add("landscape"); }
    void setPaper(int& width, int& height, int orientation, int paper) override {
        // The size is worked out first, as width and height are the caller's variables: the
        // recorded line shows the values the caller goes on with.
        aiEpsPaperSize(width, height, orientation, paper);
        add("paper %d %d", width, height);
    }
    void setPageSize(int w, int h) override { add("pageSize %d %d", w, h); }
    void setPageHeight(int w, int h) override { add("pageHeight %d %d", w, h); }
    void setBoundingBox(int w, int h) override { add("box %d %d", w, h); }
    void endPage() override { add("endPage"); }
    void line(double x1, double y1, double x2, double y2) override { add("line %g %g %g %g", x1, y1, x2, y2); }
    void fillCircle(double, double, double) override { add("fillCircle"); }
    void circle(double, double, double) override { add("circle"); }
    void setGray(double g) override { add("gray %g", g); }
    void setRgb(double r, double g, double b) override { add("rgb %g %g %g", r, g, b); }
    void setRgbFloat(const float* c) override { add("rgbF %g %g %g", c[0], c[1], c[2]); }
    // Gives the same "rgb" line as setRgb, while the float form is told apart as "rgbF".
    void setRgbDouble(const double* c) override { add("rgb %g %g %g", c[0], c[1], c[2]); }
    void setLineWidth(double w) override { add("width %g", w); }
    void moveTo(double x, double y) override { add("moveTo %g %g", x, y); }
    void lineTo(double x, double y) override { add("lineTo %g %g", x, y); }
    void stroke() override { add("stroke"); }
    void fill() override { add("fill"); }
    void fillEllipse(double, double, double, double, double, double) override { add("fillEllipse"); }
    void reservedOperation() override {}
    void image(double, double, double, double, int, int, const unsigned char*) override { add("image"); }
    void setFont(double size, int style) override { add("font %g %d", size, style); }
    void textAt(double x, double y, const char* t, int align, int angle) override {
        add("textAt %g %g %d %d %s", x, y, align, angle, t);
    }
    void text(double x, double y, const char* t, int align, int angle) override {
        add("text %g %g %d %d %s", x, y, align, angle, t);
    }
    void beginDrawing() override { add("beginDrawing"); }
    void setLineType(int type) override { add("lineType %d", type); }

    // The calls that begin with the prefix, in order.
    std::vector<std::string> with(const std::string& prefix) const {
        // The prefix is compared as plain characters: "line" also finds "lineTo" and "lineType"
        // calls, "line " with its blank only the lines.
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.compare(0, prefix.size(), prefix) == 0)
                out.push_back(c);
        return out;
    }
    bool has(const std::string& call) const {
        for (const std::string& c : calls)
            if (c == call)
                return true;
        return false;
    }
    // Index of the first call equal to `call`, -1 when none.
    int indexOf(const std::string& call) const {
        // Comparing two indices checks the order of calls. Check for -1 first, since a call that
        // never came would otherwise seem to precede the others.
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == call)
                return static_cast<int>(i);
        return -1;
    }

    std::vector<std::string> calls;
    bool acceptBegin = true;

private:
    template <class... A> void add(const char* format, A... args) {
        // Numbers go through %g with six significant digits, so expected strings must be written
        // that way (75, not 75.0). A longer record is cut to 511 characters.
        char buffer[512];
        // A call without arguments is recorded as its name: no format is read from it (Debian's format-security).
        if constexpr (sizeof...(A) == 0)
            snprintf(buffer, sizeof buffer, "%s", format);
        else
            snprintf(buffer, sizeof buffer, format, args...);
        calls.push_back(buffer);
    }
};

} // namespace tndiagram

#endif
