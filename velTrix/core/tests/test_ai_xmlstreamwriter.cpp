#include "ai_xmlstreamwriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vt_progress_stop.h"
#include "xml_test_helpers.h"

namespace {

// The settings are process-wide: every test returns to the defaults.
class XmlStreamWriter : public testing::Test {
protected:
    void TearDown() override { setAIXmlWriteIndent(4, 0); }
};

// A sink whose every block of lines fails, as a list does past the size of a string.
class ThrowingSink : public AILineSink {
public:
    void newLine() override {}
    void put(const char*, size_t) override {}
    void putLines(const char*, size_t, const size_t*, size_t) override { throw AIStringException("full"); }
};

std::vector<std::string> nestedLines(AIXmlIndent indent) {
    AIStringList list;
    {
        AIStringListSink sink(&list);
        AIXmlStreamWriter writer(sink, indent);
        writer.startElement("a");
        writer.startElement("b");
        writer.comment("c");
        writer.startElement("d");
        writer.text("t");
        writer.endElement();
        writer.endElement();
        writer.endElement();
    }
    return xmltest::listLines(list);
}

} // namespace

TEST_F(XmlStreamWriter, RefusesWhatNoTreeGives) {
    AIStringList list;
    AIStringListSink sink(&list);
    AIXmlStreamWriter writer(sink);
    EXPECT_THROW(writer.endElement(), AIXmlException);
    writer.startElement("A");
    writer.startElement("B");
    writer.endElement();
    EXPECT_THROW(writer.attribute("late", "1"), AIXmlException); // A's start tag is closed
    writer.startElement("C");
    writer.text("t");
    EXPECT_THROW(writer.attribute("late", "1"), AIXmlException);
    for (int depth = writer.openElements(); depth < kAIXmlMaxDepth; depth++)
        writer.startElement("D");
    EXPECT_THROW(writer.startElement("D"), AIXmlException);
}

// Lines are indented by blanks whatever the mode; a file's lines by blanks, tabs or not at all, as the mode says.
TEST_F(XmlStreamWriter, IndentsLinesByBlanksAndFilesByTheirMode) {
    struct IndentCase {
        int step;
        int mode;
        std::vector<std::string> lines;
        std::vector<std::string> fileLines;
    };
    const IndentCase cases[] = {
        {2,
         0,
         {"<a>", "  <b>", "    <!--c-->", "    <d>t</d>", "  </b>", "</a>"},
         {"<a>", "  <b>", "    <!--c-->", "    <d>t</d>", "  </b>", "</a>"}},
        {1,
         1,
         {"<a>", " <b>", "  <!--c-->", "  <d>t</d>", " </b>", "</a>"},
         {"<a>", "\t<b>", "\t\t<!--c-->", "\t\t<d>t</d>", "\t</b>", "</a>"}},
        {3,
         7,
         {"<a>", "   <b>", "      <!--c-->", "      <d>t</d>", "   </b>", "</a>"},
         {"<a>", "<b>", "<!--c-->", "<d>t</d>", "</b>", "</a>"}},
    };
    for (const IndentCase& c : cases) {
        SCOPED_TRACE(c.mode);
        setAIXmlWriteIndent(c.step, c.mode);
        EXPECT_EQ(nestedLines(AIXmlIndent::Lines), c.lines);
        EXPECT_EQ(nestedLines(AIXmlIndent::File), c.fileLines);
    }
    // Indents longer than the writer copies in one piece.
    setAIXmlWriteIndent(20, 1);
    AIStringList list;
    {
        AIStringListSink sink(&list);
        AIXmlStreamWriter writer(sink, AIXmlIndent::File);
        for (int i = 0; i < kAIXmlMaxDepth; i++)
            writer.startElement("e");
        writer.comment("deep");
    }
    EXPECT_EQ(xmltest::listLines(list).back(), std::string(kAIXmlMaxDepth * 20, '\t') + "<!--deep-->");
}

// A sink that throws while the writer is in use or ends reaches the caller once and never ends the program.
TEST_F(XmlStreamWriter, SinkFailuresReachTheCallerWithoutEndingTheProgram) {
    ThrowingSink sink;
    EXPECT_THROW(
        {
            AIXmlStreamWriter writer(sink);
            writer.startElement("Root");
            for (int i = 0; i < 100000; i++) {
                writer.startElement("Point");
                writer.attribute("x", i * 0.5, 1);
                writer.endElement();
            }
        },
        AIStringException);
    {
        AIXmlStreamWriter writer(sink);
        writer.startElement("Root");
        EXPECT_THROW(writer.flush(), AIStringException);
    } // the lines still held are dropped
}

// A long text written with its progress gives the bytes of the text written whole, and stops part way when the
// progress stops it.
TEST_F(XmlStreamWriter, ALongTextTellsItsProgressAndStopsPartWay) {
    std::string bytes;
    while (bytes.size() < 700 * 1024)
        bytes += "<Pos X='1.5' Name=\"a&b\"/>\n";
    const AIString text(bytes.c_str());
    auto written = [&](AIProgress* progress, bool* finished) {
        AIStringList list;
        {
            AIStringListSink sink(&list);
            AIXmlStreamWriter writer(sink);
            writer.startElement("TransferFile");
            if (progress)
                *finished = writer.text(text, progress);
            else
                writer.text(text);
            writer.endElement();
        }
        std::string all;
        for (const std::string& line : xmltest::listLines(list))
            all += line + "\n";
        return all;
    };
    vtTest::StopAt never("", -1);
    never.step("Writing");
    bool finished = false;
    EXPECT_EQ(written(&never, &finished), written(nullptr, nullptr));
    EXPECT_TRUE(finished);
    vtTest::StopAt stop("Writing", 1);
    stop.step("Writing");
    EXPECT_LT(written(&stop, &finished).size(), written(nullptr, nullptr).size() / 2);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(stop.cancelled());
}
