// The numbers of lumVar's files as far as the views take them, without a window: the samples with the numbers of
// one element at a time set to values no sound file holds, opened as the frame opens them, then the views' display
// systems, fits, one zoom step and stand-in levels made from what opened.
#include "ai_container.h"
#include "ai_stringlist.h"
#include "ai_viewparam3d.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/cy_cumuldata.h"
#include "model/cy_lvbfile.h"
#include "model/cy_segstate.h"
#include "model/cy_transferdoc.h"
#include "model/tests/cy_transfer_fixture.h"
#include "views/lv_viewfit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string testdataPath(const std::string& name) {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/" + name;
}

void quiet(void*, const char*, ...) {}

// ---- the levels -------------------------------------------------------------------------------------------------

TEST(MainGlCellLevel, EveryPixelGivesALevelOrNone) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double pixel;
        int level;
    };
    const Case cases[] = {
        {std::nan(""), -1}, {-1.0, -1}, {0.0, -1}, {1e-310, -1}, {0.003, -1}, // fewer than two of the finest cells
        {0.004, 1},         {0.5, 7},   {1e6, 28}, {1e300, 39},  {inf, 39},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mainGlCellLevel(c.pixel), c.level) << c.pixel;
    // A camera of 1.7e308 over a view narrower than 500 pixels makes an infinite pixel; an infinite one any pixel.
    for (double length : {1.7e308, inf})
        for (int width : {0, 1, 499, 1280})
            EXPECT_EQ(mainGlCellLevel(mainGlPixelSize(length, width)), kMainGlCellLevels - 1) << length << " " << width;
}

// ---- the files --------------------------------------------------------------------------------------------------

const char* const kHostile[] = {"1.7e308", "-1.7e308", "nan", "inf", "1e-310", "2147483648", "-2147483649", "1e15"};

bool isNumber(const char* text) {
    if (!text || !*text)
        return false;
    char* end = nullptr;
    std::strtod(text, &end);
    return *end == '\0';
}

void forEachElement(AIXmlDomTag* tag, const std::function<void(AIXmlDomTag*)>& f) {
    for (AIXmlDomTag* child = tag->firstChild; child; child = child->nextSibling)
        if (child->m_type == AIXML_DOM_TAG_NODE) {
            f(child);
            forEachElement(child, f);
        }
}

// The names of the elements that hold a number attribute, each once, in the order met.
std::vector<std::string> numberElements(AIXmlDomTag* root) {
    std::vector<std::string> names;
    forEachElement(root, [&](AIXmlDomTag* tag) {
        for (int i = 0; i < tag->attributes.getCount(); ++i)
            if (isNumber(tag->attributes.getValue(i))) {
                if (std::find(names.begin(), names.end(), tag->name.text()) == names.end())
                    names.push_back(tag->name.text());
                return;
            }
    });
    return names;
}

// Every number attribute of every element of that name set to the value while it lives; restored after.
class NumbersSet {
public:
    NumbersSet(AIXmlDomTag* root, const std::string& element, const char* value) {
        forEachElement(root, [&](AIXmlDomTag* tag) {
            if (element != tag->name.text())
                return;
            for (int i = 0; i < tag->attributes.getCount(); ++i)
                if (isNumber(tag->attributes.getValue(i))) {
                    m_saved.push_back({tag, i, tag->attributes.getValue(i)});
                    tag->attributes.valueAt(i) = value;
                }
        });
    }
    ~NumbersSet() {
        for (const Saved& s : m_saved)
            s.tag->attributes.valueAt(s.index) = s.value.c_str();
    }

private:
    struct Saved {
        AIXmlDomTag* tag;
        int index;
        std::string value;
    };
    std::vector<Saved> m_saved;
};

std::unique_ptr<AIXmlDomTag> parseLines(AIStringList& lines) {
    AIStringListCont container(&lines);
    return std::unique_ptr<AIXmlDomTag>(parseAIXmlDomContainer(&container, nullptr, quiet, nullptr));
}

void splitLines(const std::string& text, AIStringList& lines) {
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\n') {
            lines.appendNew()->text.append(text.data() + start, static_cast<int>(i - start));
            start = i + 1;
        }
}

std::unique_ptr<AIXmlDomTag> parseText(const std::string& text) {
    AIStringList lines;
    splitLines(text, lines);
    return parseLines(lines);
}

AIXmlDomTag* firstElement(AIXmlDomTag* parent) {
    for (AIXmlDomTag* child = parent->firstChild; child; child = child->nextSibling)
        if (child->m_type == AIXML_DOM_TAG_NODE)
            return child;
    return nullptr;
}

std::string written(AIXmlDomTag* root) {
    AIString out;
    writeAIXmlDomObjectToString(&out, root, nullptr, quiet, nullptr);
    return std::string(out.text(), static_cast<size_t>(out.getLength()));
}

// The outline points the global view draws of the segment in each of its states (through the display systems)
// are finite and within reach of the float vertices it keeps relative to their block.
void expectFacePointsInReach(const FinSegment& segment) {
    const double kReach = 1e10; // metres
    for (int state : {FinSegState_CastingCurve, FinSegState_SettingOut, FinSegState_AsCast})
        for (int i = 0; i < segment.countSub(); ++i)
            for (const CYOutline* face : {&segment.sub(i).m_outlineSt, &segment.sub(i).m_outlineEn})
                for (const CYPolyline& leg : *face)
                    for (const AiPoint3D& p : leg)
                        for (int which : {0, 1, 2}) {
                            const AiPoint3D g = segment.globalPointBetweenJoints(p, state, which);
                            ASSERT_TRUE(std::fabs(g.x) <= kReach && std::fabs(g.y) <= kReach &&
                                        std::fabs(g.z) <= kReach)
                                << segment.m_name.text() << " state " << state;
                        }
}

// What the global view and the mould view make of the model before and after one zoom step, at the widths of a
// narrow pane, a small one and a screen: the stored and the fitted cameras must be ones a view can draw.
void buildViews(CYCumulData& model) {
    // The cameras as read: a stored one no view can draw has given way on reading.
    for (const AiViewParam3D* camera : {&model.m_mainCamera, &model.m_castYardCamera}) {
        AiPanShotView3D stored;
        camera->toPanShot(stored);
        AIString why;
        EXPECT_TRUE(aiCameraDrawable(stored, &why)) << "stored camera: " << why.text();
        for (const AiPanShotView3D& memorised : camera->memView)
            EXPECT_TRUE(memorised.name.isBlank() || aiCameraDrawable(memorised, &why))
                << "memorised camera: " << why.text();
    }
    for (FinSegment* segment : model.m_castYard.m_segments) {
        mainGlUpdateDisplaySystems(*segment, model.m_exagFactors[0], model.m_exagFactors[1]);
        expectFacePointsInReach(*segment);
    }
    AiPanShotView3D global;
    model.m_mainCamera.toPanShot(global);
    if (mainGlFitSegments(model.m_castYard.m_segments, global, 400, 300)) {
        AIString why;
        EXPECT_TRUE(aiCameraDrawable(global, &why)) << "global view: " << why.text();
    }
    AiPanShotView3D yard;
    model.m_castYardCamera.toPanShot(yard);
    AiPoint3D lo, hi;
    cyGlYardFitBox(model.m_castYard, 1.0, lo, hi);
    cyGlFitToBox(yard, lo, hi, 400, 300);
    AIString why;
    EXPECT_TRUE(aiCameraDrawable(yard, &why)) << "casting-yard view: " << why.text();
    for (double length : {global.glTransLength, model.m_mainCamera.glTransLength})
        for (double zoom : {1.0, 1.2, 0.8})
            for (int width : {1, 499, 1280}) {
                const int level = mainGlCellLevel(mainGlPixelSize(length * zoom, width));
                EXPECT_TRUE(level >= -1 && level < kMainGlCellLevels) << level;
            }
}

// The model opened, or refused with a message that names the element (and an attribute) of the numbers set.
void expectOpenedOrNamed(bool opened, const std::string& message, const std::string& element) {
    if (opened)
        return;
    EXPECT_NE(message.find("of the element '" + element + "'"), std::string::npos) << message;
    EXPECT_NE(message.find("in the attribute '"), std::string::npos) << message;
}

class HostileNumbers : public ::testing::Test {
protected:
    CYTestLogCapture m_log; // the refusals' lines, by the thousand, stay out of the test's output
};

TEST_F(HostileNumbers, ProjectOpensOrNamesTheAttributeAndItsViewsFit) {
    AIStringList lines;
    ASSERT_TRUE(
        aiOpenContFromFile(&lines, testdataPath("lumvar/sample.lvb").c_str(), kCyProjectContainerTag, kCyProjectKey)
            .isEmpty());
    std::unique_ptr<AIXmlDomTag> doc = parseLines(lines);
    ASSERT_TRUE(doc);
    AIXmlDomTag* root = firstElement(doc.get());
    ASSERT_TRUE(root);
    auto open = [&](const std::string& element, const char* value) {
        SCOPED_TRACE(element + " = " + value);
        CYCumulData model;
        AIString message;
        const int result = cyOpenProjectFromRoot(model, root, message);
        expectOpenedOrNamed(result != CYFileRead_NotRead, message.text(), element);
        buildViews(model);
    };
    // The project's own elements.
    const std::vector<std::string> elements = numberElements(root);
    ASSERT_GT(elements.size(), 40u);
    for (const std::string& element : elements)
        for (const char* value : kHostile) {
            NumbersSet set(root, element, value);
            open(element, value);
        }
    // The transfer data it holds, as text inside the element TransferFile.
    AIXmlDomTag* transferText = root->findChildTag("TransferFile", nullptr)->firstChild;
    ASSERT_TRUE(transferText && transferText->m_type == AIXML_DOM_TEXT_NODE);
    const std::string original = transferText->text();
    std::unique_ptr<AIXmlDomTag> transfer = parseText(original);
    ASSERT_TRUE(transfer);
    const std::vector<std::string> transferElements = numberElements(transfer.get());
    ASSERT_GT(transferElements.size(), 10u);
    for (const std::string& element : transferElements)
        for (const char* value : kHostile) {
            {
                NumbersSet set(transfer.get(), element, value);
                transferText->m_text = written(transfer.get()).c_str();
            }
            open(element, value);
        }
    transferText->m_text = original.c_str();
}

// A file of the test's own, removed with it.
class TempFile {
public:
    explicit TempFile(const char* suffix) {
        char pattern[] = "/tmp/lvviewfitXXXXXX";
        const int fd = mkstemp(pattern);
        close(fd);
        m_base = pattern;
        m_path = m_base + suffix;
    }
    ~TempFile() {
        std::remove(m_path.c_str());
        std::remove(m_base.c_str());
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_base;
    std::string m_path;
};

TEST_F(HostileNumbers, CastingYardFileOpensOrNamesTheAttributeAndTheMouldViewFits) {
    std::ifstream in(testdataPath("lumvar/sample.cyx"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::unique_ptr<AIXmlDomTag> doc = parseText(text);
    ASSERT_TRUE(doc);
    TempFile file(".cyx");
    for (const std::string& element : numberElements(doc.get()))
        for (const char* value : kHostile) {
            SCOPED_TRACE(element + " = " + value);
            {
                NumbersSet set(doc.get(), element, value);
                std::ofstream(file.path()) << written(doc.get());
            }
            CYCumulData model;
            AIString error;
            expectOpenedOrNamed(cyOpenCastYardFile(model, file.path().c_str(), error), error.text(), element);
            buildViews(model);
        }
}

TEST_F(HostileNumbers, TransferFileOpensOrNamesTheAttribute) {
    AIStringList lines;
    ASSERT_TRUE(aiOpenContFromFile(&lines, testdataPath("transfer/small-bridge.xtb").c_str(), kCyTransferContainerTag,
                                   kCyTransferKey)
                    .isEmpty());
    std::unique_ptr<AIXmlDomTag> doc = parseLines(lines);
    ASSERT_TRUE(doc);
    TempFile file(".xtb");
    for (const std::string& element : numberElements(doc.get()))
        for (const char* value : kHostile) {
            SCOPED_TRACE(element + " = " + value);
            {
                NumbersSet set(doc.get(), element, value);
                AIStringList changed;
                splitLines(written(doc.get()), changed);
                ASSERT_TRUE(
                    aiSaveContToFile(&changed, file.path().c_str(), kCyTransferContainerTag, kCyTransferKey).isEmpty());
            }
            // As the frame reads a transfer file: the document, then the model's reader.
            TransferDocument document;
            ASSERT_TRUE(document.open(file.path().c_str())) << document.error().text();
            CYCumulData model;
            AIString reason;
            const bool read = model.getSegFromTransferFile(const_cast<AIXmlDomTag*>(document.root()), &reason) == 0;
            expectOpenedOrNamed(read, reason.text(), element);
            if (read)
                model.rebuildCastingSequences();
            buildViews(model);
        }
}

} // namespace
