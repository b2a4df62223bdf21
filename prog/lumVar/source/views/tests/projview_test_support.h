// Fixtures of the project diagram view tests: a data provider that delivers the lines, tables, series and areas
// a test gives it and records what it was asked; counting log lines; a canvas in a frame with a status bar.
#ifndef LUMVAR_VIEWS_TESTS_PROJVIEW_TEST_SUPPORT_H
#define LUMVAR_VIEWS_TESTS_PROJVIEW_TEST_SUPPORT_H

#include "ai_glbaseproject.h"
#include "ai_glpoints.h"
#include "ai_glseldata.h"
#include "ai_glviewrecords.h"
#include "model/tests/cy_transfer_fixture.h"

#include <wx/frame.h>
#include <wx/image.h>

#include <map>
#include <string>
#include <vector>

namespace pvTest {

struct Request {
    std::vector<std::string> texts;
    std::vector<int> tags;
    std::string filter;
};

class Provider : public AiGlBaseProject {
public:
    void getItemNames(AIStringList*, int) override {}
    void getControlPointNames(AIStringList*) override {}
    void setModified(bool, int) override {}
    AiGlDiagramDef* findDiagram(int) override { return nullptr; }
    AiGlDiagramDef* findDiagramAlt(int, int) override { return nullptr; }
    // Lines by base state ("Name1"); a known base with no points answers true with count 0.
    bool getProjLineData(void* out, AIStringList* params, AIString* filter) override;
    bool getProjLineDataTableData(AIStringList* out, void* params, AIString* filter) override;
    bool getProjSeriesData(AiGlSeriesData* out, const AIString& name, int mode, int reserved) override;
    bool getProjAreaData(AiPoint3DGrid* out, const AIString& areaName, const AIString& nameX, const AIString& nameY,
                         const AIString& nameZ) override;
    // Every name passes through with a prefix, so that tests see that the builders use it.
    AIString* displayName(const AIString& name) override;

    std::map<std::string, std::vector<AiPoint2D>> lines;
    std::map<std::string, std::vector<std::string>> labels;
    std::map<std::string, std::vector<std::string>> tables;
    struct Series {
        int count;
        std::vector<double> values;
    };
    std::map<std::string, Series> series;
    // Areas of nx x ny cells: point (i, j) is (i, j, i + j).
    std::map<std::string, std::pair<int, int>> areas;
    std::string displayPrefix;

    std::vector<Request> requests;
    std::vector<std::string> seriesAsked;
    std::vector<std::string> areasAsked;

private:
    AIString m_shown;
};

// How many captured log lines hold the text.
int logCount(const CYTestLogCapture& log, const std::string& text);

// A log capture that also keeps where each line was logged: "file|function".
class PlaceLogCapture : public CYTestLogCapture {
public:
    std::vector<std::string> places;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;
};

// A shown frame with a two-field status bar, the client area given.
wxFrame* makeFrame(int width, int height);
void destroyFrame(wxFrame* frame);

// The canvas drawn afresh into a picture in the test output folder, read back.
wxImage snapshot(wxWindow* canvas, const char* name);

// The pixel (column, row from the top) where a world point of a 2D view is drawn in a client of w x h.
void toPixel(const Perspect2D& view, int w, int h, double x, double y, int& px, int& py);

struct Rgb {
    int r, g, b;
};
Rgb pixel(const wxImage& image, int x, int y);
bool near(const Rgb& c, int r, int g, int b, int tolerance = 3);
bool isWhite(const Rgb& c);
// Some pixel of the rectangle (clipped to the image) is not white.
bool anyInk(const wxImage& image, int x0, int x1, int y0, int y1);

} // namespace pvTest

#endif
