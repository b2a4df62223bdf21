/*
 * Serves the view tests with data a test has set beforehand and turns what a canvas draws into
 * pixels a test can check. The provider answers from maps keyed by name. Requests for lines,
 * series and areas are recorded before the lookup, so a test also sees those that found nothing;
 * table requests and display names leave no record. For the screen, a canvas in a frame is saved
 * to a picture and read back, and world points are mapped to pixels with the canvas's own view, so
 * the view must be fitted before points are mapped.
 */
#include "views/tests/projview_test_support.h"

#include "ai_glcanvas.h"
#include "ai_stringlist.h"
#include "gui_harness.h"
#include "model/cy_diadata.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// n counts from 0. A null list or an n past the end gives null, which the callers treat as an
// unknown base.
const AIStringListItem* line(const AIStringList* list, int n) {
    const AIStringListItem* item = list ? list->first() : nullptr;
    for (int i = 0; item && i < n; ++i)
        item = item->next;
    return item;
}

} // namespace

namespace pvTest {

bool Provider::getProjLineData(void* out, AIStringList* params, AIString* filter) {
    Request request;
    for (const AIStringListItem* item = params ? params->first() : nullptr; item; item = item->next) {
        request.texts.push_back(item->text.text());
        request.tags.push_back(item->tag);
    }
    request.filter = filter ? filter->text() : "";
    requests.push_back(request);
    const AIStringListItem* base = line(params, 0);
    auto found = base ? lines.find(base->text.text()) : lines.end();
    if (found == lines.end())
        return false;
    CYProjLineData& data = *static_cast<CYProjLineData*>(out);
    // The array belongs to the record, so one from an earlier answer is released before the new
    // one takes its place.
    delete[] data.m_pairs;
    data.m_count = static_cast<int>(found->second.size());
    // Points lie as x, y pairs: 3 points need 6 numbers. The one extra keeps the array from being
    // of zero length for a base without points.
    data.m_pairs = new double[2 * found->second.size() + 1];
    for (size_t i = 0; i < found->second.size(); ++i) {
        data.m_pairs[2 * i] = found->second[i].x;
        data.m_pairs[2 * i + 1] = found->second[i].y;
    }
    data.m_labels.clear();
    // A base without labels gets an empty list here. The number of labels is not matched to the
    // points, so a test can deliver too few.
    for (const std::string& label : labels[found->first])
        data.m_labels.append(label.c_str(), -1);
    return true;
}

bool Provider::getProjLineDataTableData(AIStringList* out, void* params, AIString*) {
    const AIStringListItem* base = line(static_cast<AIStringList*>(params), 0);
    auto found = base ? tables.find(base->text.text()) : tables.end();
    if (found == tables.end())
        return false;
    // Lines are appended to what the list already holds; an unknown base leaves it untouched.
    for (const std::string& text : found->second)
        out->append(text.c_str(), -1);
    return true;
}

bool Provider::getProjSeriesData(AiGlSeriesData* out, const AIString& name, int, int) {
    seriesAsked.push_back(name.text());
    auto found = series.find(name.text());
    if (found == series.end())
        return false;
    // The count comes from the test's entry, not from the size of the values, so the two can be
    // made to differ.
    out->count = found->second.count;
    out->values = found->second.values;
    return true;
}

bool Provider::getProjAreaData(AiPoint3DGrid* out, const AIString& areaName, const AIString& nameX,
                               const AIString& nameY, const AIString& nameZ) {
    areasAsked.push_back(std::string(areaName.text()) + "|" + nameX.text() + "|" + nameY.text() + "|" + nameZ.text());
    auto found = areas.find(areaName.text());
    if (found == areas.end())
        return false;
    out->resize(found->second.first, found->second.second);
    // Cells have points on both sides, hence the inclusive ends: 2 x 1 cells give 3 x 2 points,
    // the last being (2, 1, 3).
    if (out->hasRows())
        for (int i = 0; i <= out->nx(); ++i)
            for (int j = 0; j <= out->ny(); ++j)
                out->at(i, j).set(i, j, i + j);
    return true;
}

// The result points to one member that the next call overwrites, so a caller needing two names at
// once must copy the first.
AIString* Provider::displayName(const AIString& name) {
    m_shown = displayPrefix.c_str();
    m_shown.append(name.text());
    if (displayPrefix.empty())
        m_shown = name;
    return &m_shown;
}

int logCount(const CYTestLogCapture& log, const std::string& text) {
    int n = 0;
    for (const std::string& l : log.lines)
        if (l.find(text) != std::string::npos)
            ++n;
    return n;
}

void PlaceLogCapture::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) {
    CYTestLogCapture::DoLogRecord(level, msg, info);
    places.push_back(std::string(info.filename ? info.filename : "") + "|" + (info.func ? info.func : ""));
}

wxFrame* makeFrame(int width, int height) {
    wxFrame* frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "canvas", wxPoint(0, 0), wxDefaultSize);
    // The status bar comes before the client size, so that the size asked for is what remains
    // beside the bar.
    frame->CreateStatusBar(2);
    frame->SetClientSize(width, height);
    frame->Show();
    return frame;
}

void destroyFrame(wxFrame* frame) {
    // Destroy only queues a top-level window for deletion; the events are flushed so that it goes
    // before the caller continues.
    frame->Destroy();
    guiTest::flushEvents();
}

// A window that is not an AiGlCanvas, or a failed save, gives an invalid image, which the caller
// detects with IsOk.
wxImage snapshot(wxWindow* canvas, const char* name) {
    AiGlCanvas* gl = dynamic_cast<AiGlCanvas*>(canvas);
    const wxString path = guiTest::outputPath(name);
    if (!gl || !gl->saveImage(path.mb_str()))
        return wxImage();
    return wxImage(path);
}

void toPixel(const Perspect2D& view, int w, int h, double x, double y, int& px, int& py) {
    // Pixels per world unit, from the width alone and used for both directions. With w = h = 300,
    // transLength 10, centre (5, 0) and no inversion or stretching, k is 30 and the point (6, 1)
    // falls on pixel (180, 120), as rows count downwards.
    const double k = w / view.transLength;
    const double yy = view.inverseY ? -y : y;
    px = static_cast<int>(std::lround(w / 2 + (x * view.aspectRatX - view.cenX) * k));
    py = static_cast<int>(std::lround(h / 2 - (yy - view.cenY) * k));
}

Rgb pixel(const wxImage& image, int x, int y) {
    return Rgb{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

bool near(const Rgb& c, int r, int g, int b, int tolerance) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

bool isWhite(const Rgb& c) {
    return c.r > 250 && c.g > 250 && c.b > 250;
}

bool anyInk(const wxImage& image, int x0, int x1, int y0, int y1) {
    // Both ends count. A rectangle wholly outside the image leaves the loops empty and reports no
    // ink.
    for (int x = std::max(0, x0); x <= std::min(image.GetWidth() - 1, x1); ++x)
        for (int y = std::max(0, y0); y <= std::min(image.GetHeight() - 1, y1); ++y)
            if (!isWhite(pixel(image, x, y)))
                return true;
    return false;
}

} // namespace pvTest
