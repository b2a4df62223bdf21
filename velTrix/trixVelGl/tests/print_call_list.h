// A print target for tests that lists its calls as text (numbers by "%g") with the lines and texts drawn.
#ifndef VELTRIX_TRIXVELGL_TESTS_PRINT_CALL_LIST_H
#define VELTRIX_TRIXVELGL_TESTS_PRINT_CALL_LIST_H

#include "ai_epspage.h"
#include "ai_printdc.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace diaTest {

// A print target that lists its calls as text, and answers setPaper with the paper size.
class CallList : public AiPrintBase {
public:
    // Coordinates are kept here because the call list records a line as the bare word "line";
    // texts are split in the same way.
    struct Line {
        double x1, y1, x2, y2;
    };
    struct Text {
        double x, y;
        std::string text;
        int align, angle;
        // True for textAt, false for text.
        bool at;
    };

    // The call is listed even when acceptDocument makes the answer a refusal.
    bool beginDocument(const char* file, double w, double h) override {
        add("beginDocument %s %g %g", file, w, h);
        return acceptDocument;
    }
    // Accepts each page without listing it; the overrides with empty bodies leave no trace in the
    // calls either.
    bool newPage(const char*, double, double) override { return true; }
    void endDocument() override { add("endDocument"); }
    void setLandscape() override { add("setLandscape"); }
    void setPaper(int& w, int& h, int orientation, int paper) override {
        // Listed before the next line changes w and h, so the entry shows the values the caller
        // passed in.
        add("setPaper %d %d %d %d", w, h, orientation, paper);
        aiEpsPaperSize(w, h, orientation, paper);
    }
    void setPageSize(int w, int h) override { add("setPageSize %d %d", w, h); }
    void setPageHeight(int, int) override {}
    void setBoundingBox(int w, int h) override { add("setBoundingBox %d %d", w, h); }
    void endPage() override { add("endPage"); }
    void line(double x1, double y1, double x2, double y2) override {
        lines.push_back({x1, y1, x2, y2});
        add("line");
    }
    void fillCircle(double x, double y, double r) override { add("fillCircle %g %g %g", x, y, r); }
    void circle(double, double, double) override {}
    void setGray(double g) override { add("setGray %g", g); }
    void setRgb(double, double, double) override {}
    // The floats widen to double as variadic arguments, which is what %g expects.
    void setRgbFloat(const float* rgb) override { add("setRgbFloat %g %g %g", rgb[0], rgb[1], rgb[2]); }
    void setRgbDouble(const double* rgb) override { add("setRgbDouble %g %g %g", rgb[0], rgb[1], rgb[2]); }
    void setLineWidth(double w) override { add("setLineWidth %g", w); }
    void moveTo(double x, double y) override { add("moveTo %g %g", x, y); }
    void lineTo(double x, double y) override { add("lineTo %g %g", x, y); }
    void stroke() override { add("stroke"); }
    void fill() override {}
    void fillEllipse(double, double, double, double, double, double) override {}
    void reservedOperation() override {}
    void image(double, double, double, double, int, int, const unsigned char*) override {}
    void setFont(double size, int style) override { add("setFont %g %d", size, style); }
    void textAt(double x, double y, const char* t, int align, int angle) override {
        texts.push_back({x, y, t, align, angle, true});
        add("textAt");
    }
    void text(double x, double y, const char* t, int align, int angle) override {
        texts.push_back({x, y, t, align, angle, false});
        add("text");
    }
    void beginDrawing() override { add("beginDrawing"); }
    void setLineType(int type) override { add("setLineType %d", type); }

    // Matches by prefix, so a short name takes in longer ones: after line and lineTo, "line"
    // counts 2, and "text" counts textAt too. A trailing space, as in "lineTo ", narrows it to
    // calls with arguments.
    int countCalls(const std::string& prefix) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
            return c.compare(0, prefix.size(), prefix) == 0;
        }));
    }
    // Needs the whole entry with its numbers as %g prints them: setGray(0.50) is found as "setGray
    // 0.5", not as "setGray".
    bool has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    // Returns the first text drawn with exactly this string, or null. The pointer leads into the
    // vector, so a text drawn afterwards may invalidate it.
    const Text* findText(const std::string& t) const {
        for (const Text& x : texts)
            if (x.text == t)
                return &x;
        return nullptr;
    }

    std::vector<std::string> calls;
    std::vector<Line> lines;
    std::vector<Text> texts;
    // Set to false to play a target that cannot open its document.
    bool acceptDocument = true;

private:
    // The attribute lets the compiler check arguments against the format; the indices are 2 and 3
    // because the implicit this counts as 1.
    void add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        // Entries are cut at 255 characters, which a long file name in beginDocument could reach.
        char buffer[256];
        va_list args;
        va_start(args, format);
        vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        calls.push_back(buffer);
    }
};

} // namespace diaTest

#endif
