// Every number of the project and of the assembly-control file set in turn to a value no bridge gives, opened as
// the frame opens it, and the 3D view's camera, fit, stand-in levels and one zoom made from what opened: either the
// file is refused with a message naming element and attribute, or the view has a camera it can draw.
#include "ai_container.h"
#include "ai_glstandin.h"
#include "ai_glviewrecords.h"
#include "ai_stringlist.h"
#include "ai_viewparam3d.h"
#include "diadata_test_support.h"
#include "model/hr_data.h"
#include "model/hr_files.h"
#include "views/hr_viewcamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();
const char* const kHostile[] = {"1.7e308", "-1.7e308", "nan", "inf", "1e-310", "2147483648", "-2147483649", "1e15"};

std::string testdata(const char* name) {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/" + name;
}

// The file's XML lines joined by line breaks.
std::string fileText(const std::string& path, const char* key) {
    AIStringList lines;
    EXPECT_TRUE(aiOpenContFromFile(&lines, path.c_str(), kHRContainerTag, key).isEmpty()) << path;
    std::string text;
    for (const AIStringListItem* i = lines.first(); i; i = i->next)
        text.append(i->text.text() ? i->text.text() : "").append("\n");
    return text;
}

AIStringList linesOf(const std::string& text) {
    AIStringList lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start))
        lines.append(text.substr(start, end - start).c_str(), -1);
    return lines;
}

// The first value of each element and attribute pair whose value is a number, in document order.
struct NumberAt {
    std::string element, attribute;
    size_t at, length;
};

std::vector<NumberAt> numbersOf(const std::string& text) {
    std::vector<NumberAt> found;
    auto seen = [&](const std::string& e, const std::string& a) {
        return std::any_of(found.begin(), found.end(),
                           [&](const NumberAt& n) { return n.element == e && n.attribute == a; });
    };
    auto nameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; };
    for (size_t i = text.find('<'); i != std::string::npos; i = text.find('<', i + 1)) {
        size_t p = i + 1;
        while (p < text.size() && nameChar(text[p]))
            ++p;
        const std::string element = text.substr(i + 1, p - i - 1);
        if (element.empty())
            continue;
        for (;;) {
            while (p < text.size() && text[p] == ' ')
                ++p;
            const size_t nameStart = p;
            while (p < text.size() && nameChar(text[p]))
                ++p;
            if (p == nameStart || p + 1 >= text.size() || text[p] != '=' || text[p + 1] != '\'')
                break;
            const std::string attribute = text.substr(nameStart, p - nameStart);
            const size_t valueStart = p + 2;
            const size_t valueEnd = text.find('\'', valueStart);
            if (valueEnd == std::string::npos)
                break;
            const std::string value = text.substr(valueStart, valueEnd - valueStart);
            char* end = nullptr;
            std::strtod(value.c_str(), &end);
            if (!value.empty() && end && *end == '\0' && !seen(element, attribute))
                found.push_back({element, attribute, valueStart, valueEnd - valueStart});
            p = valueEnd + 1;
        }
    }
    return found;
}

// The view's fit: centre in the middle, the largest extent across.
void fitToBox(AiPanShotView3D& view, const AiPoint3D& lo, const AiPoint3D& hi) {
    view.cenPos = (lo + hi) * 0.5;
    view.glTransLength = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, 1.0});
    view.zNearFar = 10.0;
}

template <typename F> void forEachPosition(const HrvData& h, F f) {
    for (int c = 0; c < h.componentCount(); ++c)
        for (int s = 0; s < h.componentAt(c)->segmentCount(); ++s)
            for (int k = 0; k < h.componentAt(c)->segment(s)->stateCount(); ++k) {
                const HRSegState* st = h.componentAt(c)->segment(s)->stateAt(k);
                for (const HRSegPoint& p : st->Points)
                    f(p.Pos);
                f(st->SysStart.origin);
                f(st->SysEnd.origin);
                for (const HRSubSegment& outline : st->Outlines)
                    for (const auto& pairs : outline.Boundaries)
                        for (const HROutlinePair& pair : pairs) {
                            f(pair.Start);
                            f(pair.End);
                        }
            }
}

// What the view makes of the opened project without a window: its camera settled, the kept picture's cells and the
// level for the camera over a narrow and a wide canvas, then one zoom step each way.
void buildView(HrvData& h) {
    AiViewParam3D& camera = h.MainPPGL;
    const bool drawable = aiCameraDrawable(camera, nullptr);
    diaTest::logLines().clear();
    EXPECT_EQ(hrSettleCamera(h, camera, fitToBox), drawable);
    ASSERT_TRUE(aiCameraDrawable(camera, nullptr));
    if (!drawable) {
        ASSERT_EQ(diaTest::logLines().size(), 1u);
    }
    if (!drawable) {
        EXPECT_NE(diaTest::logLines()[0].find("the view is fitted"), std::string::npos);
    }
    AiPoint3D lo(1e300, 1e300, 1e300), hi(-1e300, -1e300, -1e300);
    forEachPosition(h, [&](const AiPoint3D& p) {
        lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    });
    if (lo.x > hi.x)
        return;
    const AiPoint3D origin = (lo + hi) * 0.5;
    const double cell = hrKeptCell(std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}));
    for (int notches : {0, 1, -1}) {
        AiViewParam3D zoomed = camera;
        zoomed.glTransLength = aiZoomByNotches(camera.glTransLength, notches);
        ASSERT_TRUE(aiCameraDrawable(zoomed, nullptr)) << notches;
        for (int width : {1, 1280}) {
            const int level = hrStandInLevel(zoomed.glTransLength / width, cell, kHRStandInLevels, true);
            ASSERT_GE(level, 0);
            ASSERT_LT(level, kHRStandInLevels);
            const double levelCell = cell * std::ldexp(1.0, level);
            forEachPosition(h, [&](const AiPoint3D& p) {
                const AiPoint3D d = p - origin;
                for (double v : {d.x, d.y, d.z})
                    aiStandInCell(static_cast<float>(v), levelCell);
            });
        }
    }
}

// The message names the element and the attribute.
void expectNamed(const AIString& message, const NumberAt& n) {
    const std::string text = message.text() ? message.text() : "";
    EXPECT_NE(text.find("'" + n.element + "'"), std::string::npos) << text;
    EXPECT_NE(text.find("'" + n.attribute + "'"), std::string::npos) << text;
}

// The file's lines with each number in turn at each hostile value, given to open (which checks what it opened).
template <typename Open> void eachHostileVariant(const char* file, const char* key, size_t least, Open open) {
    const std::string text = fileText(testdata(file), key);
    const std::vector<NumberAt> numbers = numbersOf(text);
    ASSERT_GT(numbers.size(), least);
    for (const NumberAt& n : numbers)
        for (const char* value : kHostile) {
            SCOPED_TRACE(n.element + " " + n.attribute + "='" + value + "'");
            std::string changed = text;
            changed.replace(n.at, n.length, value);
            AIStringList lines = linesOf(changed);
            open(lines, n);
        }
}

} // namespace

TEST(HrViewNumbers, EveryNumberOfTheProjectAtEveryHostileValue) {
    eachHostileVariant("hastrove/small-bridge.hrb", kHRProjectKey, 50, [](AIStringList& lines, const NumberAt& n) {
        HrvData h;
        AIString message;
        if (hrOpenProjectFromLines(h, lines, message))
            buildView(h);
        else
            expectNamed(message, n);
    });
}

// As the frame imports it: every component of the file chosen.
TEST(HrViewNumbers, EveryNumberOfTheAssemblyControlFileAtEveryHostileValue) {
    eachHostileVariant("assembly/small-bridge.hrbt", kHRTransferKey, 20, [](AIStringList& lines, const NumberAt& n) {
        HRTransferDoc doc;
        AIString error;
        ASSERT_TRUE(hrReadTransferLines(lines, doc, error)) << error.text();
        AIStringList names;
        HrvData h;
        AIString message;
        if (!HrvData::listTransferComponents(doc.Root, &names) ||
            !h.readTransferHeader(doc.Root, message, "f", names) || !message.isBlank())
            expectNamed(message, n);
        buildView(h);
    });
}

// A camera the view can draw is kept as stored; one it cannot becomes the fitted view, with its directions when they
// can be drawn.
TEST(HrViewNumbers, StoredCamerasKeptOrFitted) {
    struct Case {
        const char* what;
        double length, depth, centreX;
        AiPoint3D dir0, dir2;
        bool kept;
    };
    const AiPoint3D z(0, 0, 1), y(0, 1, 0);
    const Case cases[] = {
        {"as fitted", 30.0, 10.0, 5.0, z, y, true},
        {"the widest view", kAiMaxViewLength, 10.0, 0.0, z, y, true},
        {"the narrowest view", kAiMinViewLength, 10.0, 0.0, z, y, true},
        {"a length of 1e308", 1.7e308, 10.0, 0.0, z, y, false},
        {"a length of 1e-310", 1e-310, 10.0, 0.0, z, y, false},
        {"no length", 0.0, 10.0, 0.0, z, y, false},
        {"a negative length", -30.0, 10.0, 0.0, z, y, false},
        {"no depth", 30.0, 0.0, 0.0, z, y, false},
        {"a centre beyond any coordinate", 30.0, 10.0, 1e15, z, y, false},
        {"no view direction", 30.0, 10.0, 0.0, AiPoint3D(0, 0, 0), y, false},
        {"up along the view", 30.0, 10.0, 0.0, z, z, false},
    };
    HrvData h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AiViewParam3D camera;
        camera.glTransLength = c.length;
        camera.zNearFar = c.depth;
        camera.cenPos.set(c.centreX, 0.0, 0.0);
        camera.camViewDir[0] = c.dir0;
        camera.camViewDir[2] = c.dir2;
        const AiViewParam3D stored = camera;
        AIString why;
        EXPECT_EQ(aiCameraDrawable(camera, &why), c.kept) << why.text();
        EXPECT_EQ(hrSettleCamera(h, camera, fitToBox), c.kept);
        EXPECT_TRUE(aiCameraDrawable(camera, nullptr));
        if (c.kept) {
            EXPECT_EQ(camera.glTransLength, stored.glTransLength);
            EXPECT_EQ(camera.cenPos.x, stored.cenPos.x);
        }
    }
    // AsCast points far beyond any file's (typed in) fit to no drawable view: the camera starts over.
    HrvData far;
    auto compo = std::make_unique<AComponent>();
    compo->setSegmentCount(1);
    HRSegPoint p;
    p.Pos.set(1e300, 0.0, 0.0);
    compo->segment(0)->createSegState("AsCast")->Points.push_back(p);
    far.addComponent(std::move(compo));
    AiViewParam3D camera;
    camera.glTransLength = 0.0;
    EXPECT_FALSE(hrSettleCamera(far, camera, fitToBox));
    EXPECT_TRUE(aiCameraDrawable(camera, nullptr));
    EXPECT_EQ(camera.glTransLength, AiViewParam3D().glTransLength);
}

TEST(HrViewNumbers, StandInLevelsStayWithinTheLevelsForAnyPixel) {
    const double cell = hrKeptCell(100.0);
    for (double pixel : {0.0, -1.0, 1e-310, 1.0, 1e10, 1.7e308, kInf, -kInf, kNan}) {
        SCOPED_TRACE(pixel);
        const int level = hrStandInLevel(pixel, cell, kHRStandInLevels, true);
        EXPECT_GE(level, 0);
        EXPECT_LT(level, kHRStandInLevels);
        EXPECT_EQ(hrStandInLevel(pixel, cell, kHRStandInLevels, false), 0);
        const int octave = aiStandInOctave(pixel, cell, kHRLineStandInPixels, kHRPlainOctaves);
        EXPECT_GE(octave, 0);
        EXPECT_LE(octave, kHRPlainOctaves);
    }
    EXPECT_EQ(hrStandInLevel(kInf, cell, kHRStandInLevels, true), kHRStandInLevels - 1);
    EXPECT_EQ(hrStandInLevel(4.0 * cell, cell, kHRStandInLevels, true), 2);
    // Level 0's pixels by their octave below level 1's; finer than the last, none and no number: every octave passed.
    const struct {
        double cells;
        int octave;
    } octaves[] = {{1.5, 0},       {1.0, 0},    {0.99, 1}, {0.5, 1},  {0.3, 2},  {1.0 / 128, 7},
                   {1.0 / 256, 8}, {1e-300, 8}, {0.0, 8},  {-1.0, 8}, {kNan, 8}, {kInf, 0}};
    for (const auto& o : octaves)
        EXPECT_EQ(aiStandInOctave(o.cells * cell, cell, kHRLineStandInPixels, 8), o.octave) << o.cells;
    EXPECT_EQ(aiStandInCell(2.5, 1.0), 2);
    EXPECT_EQ(aiStandInCell(-2.5, 1.0), -3);
    EXPECT_EQ(aiStandInCell(1e300, 1e-6), std::numeric_limits<long long>::max());
    EXPECT_EQ(aiStandInCell(kNan, 1.0), std::numeric_limits<long long>::min());
}
