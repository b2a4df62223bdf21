/*
 * Builds trees in memory, writes them as a file, as a container of lines and as one string, and
 * compares the results with literal bytes, with a parsed copy written again, or with each other.
 * The later tests make the same document twice, as a tree and through AIXmlStreamWriter call by
 * call, and expect equal lines, so the tree writer serves as their reference. Indent step and mode
 * are process-wide state that each test sets before it writes. A streamed list may be read just
 * after its writer has gone out of scope, since the writer can still hold lines until then.
 */
#include "ai_xmlnumber.h"
#include "ai_xmlwrite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "xml_test_helpers.h"

using xmltest::Lines;

namespace {

// Begins what the file target writes; the container and string targets leave it out. It has no
// line break of its own: each following line of a file brings its "\r\n" in front, so a document
// without children gives exactly these bytes.
const std::string kDeclaration = "<?xml version='1.0' encoding='ISO-8859-1'?>";

using Tree = std::unique_ptr<AIXmlDomTag>;

// The settings are process-wide: every test starts from and returns to the defaults.
class XmlWrite : public testing::Test {
protected:
    void SetUp() override { setAIXmlWriteIndent(4, 0); }
    void TearDown() override {
        setAIXmlWriteIndent(4, 0);
        // The result of remove is ignored, because a path may be listed twice or belong to a file
        // that was never written.
        for (const std::string& p : paths)
            remove(p.c_str());
    }

    // The path is recorded before the file exists, so TearDown also removes the files of a test
    // that an ASSERT ends early.
    std::string path(const std::string& name) {
        paths.push_back(xmltest::tempPath(name));
        return paths.back();
    }

    // The bytes of the file written from the tree, or "<failed>".
    std::string fileOf(AIXmlDomTag* doc, const std::string& name = "out.xml") {
        const std::string p = path(name);
        if (!writeAIXmlDomObjectToFile(doc, p.c_str(), nullptr, nullptr, nullptr))
            return "<failed>";
        return vtTest::fileBytes(p);
    }

    std::vector<std::string> paths;
};

std::vector<std::string> containerOf(AIXmlDomTag* doc) {
    AIStringList list;
    AIStringListCont container(&list);
    // An ASSERT cannot stand in a function that returns a value, so a failed write is noted here
    // and the caller still compares whatever lines arrived.
    EXPECT_TRUE(writeAIXmlDomObjectToContainer(doc, &container, nullptr, nullptr, nullptr));
    return xmltest::listLines(list);
}

std::string stringOf(AIXmlDomTag* doc) {
    // Starts with content on purpose: the expected strings do not hold "stale", so the writer has
    // to replace what the string had, not append to it.
    AIString out("stale");
    EXPECT_TRUE(writeAIXmlDomObjectToString(&out, doc, nullptr, nullptr, nullptr));
    // Built from pointer and length, so a zero byte in the output would show up in the comparison
    // instead of cutting it short.
    return std::string(out.text(), static_cast<size_t>(out.getLength()));
}

Tree exampleTree() {
    // The unique_ptr holds the document node alone; the pointers returned by addChildTag are
    // borrowed and are not deleted here.
    Tree doc(new AIXmlDomTag());
    AIXmlDomTag* proj = doc->addChildTag("Proj", nullptr);
    proj->addAttribute("Version", "D1");
    proj->addChildTag("Item", nullptr)->addText("1 & 2");
    proj->addChildTag("End", nullptr);
    return doc;
}

// Every shape the writer knows, with texts only as single children (mixed content gains indent white space
// on each pass by the nature of the layout).
Tree richTree() {
    Tree doc(new AIXmlDomTag());
    // The constructor hangs the new node under the given parent as its last child, which is why
    // the result is dropped and the next line reaches the node through lastChild.
    new AIXmlDomTag(AIXML_DOM_INFO_NODE, doc.get());
    doc->lastChild->setText(" head & <tail> ");
    AIXmlDomTag* proj = doc->addChildTag("Proj", nullptr);
    proj->addAttribute("Version", "D1");
    proj->addAttribute("special", "<a href=\"x\">'&amp;'</a>");
    proj->addAttribute("empty", "");
    proj->addChildTag("Item", nullptr)->addText("1 & 2 < 3 > 0 \"q\" 'a'");
    proj->addChildTag("Empty", nullptr);
    AIXmlDomTag* data = proj->addChildTag("Data", nullptr);
    new AIXmlDomTag(AIXML_DOM_DATA_NODE, data);
    // Holds the CDATA end mark twice, so replacing just the first would break the section. The
    // "&amp;" has to come back as these five characters, since entities are not decoded inside
    // CDATA.
    data->lastChild->setText("x]]>y]]><b>&amp;");
    new AIXmlDomTag(AIXML_DOM_INFO_NODE, data);
    data->lastChild->setText("a -> b");
    AIXmlDomTag* deeper = proj->addChildTag("Nested", nullptr)->addChildTag("Deeper", nullptr);
    deeper->addAttribute("k", "line\none");
    deeper->addChildTag("Deepest", nullptr)->addText("multi\nline");
    // 5000 characters with an ampersand at every hundredth, 50 in all; each grows from one byte to
    // five, so the written value has 5200 bytes.
    std::string longValue;
    for (int i = 0; i < 5000; i++)
        longValue += i % 100 == 0 ? '&' : static_cast<char>('a' + i % 26);
    proj->addChildTag("Long", nullptr)->addAttribute("v", longValue.c_str());
    return doc;
}

// Has to follow the same formula as the long value in richTree; a change to one needs the same
// change to the other.
std::string expectedLongValue() {
    std::string v;
    for (int i = 0; i < 5000; i++)
        v += i % 100 == 0 ? '&' : static_cast<char>('a' + i % 26);
    return v;
}

// The result is null when parsing fails, so callers check it before they use it. The list and
// container live just for this call, and the tree is used after they are gone.
Tree parseLines(const std::vector<std::string>& lines) {
    AIStringList list;
    xmltest::fillList(list, lines);
    AIStringListCont container(&list);
    return Tree(parseAIXmlDomContainer(&container, nullptr, nullptr, nullptr));
}

} // namespace

TEST_F(XmlWrite, ExampleInEveryTarget) {
    setAIXmlWriteIndent(1, 0);
    Tree doc = exampleTree();
    // One tree, three line endings: the container gets lines without breaks, the file has "\r\n"
    // between lines and none after the last, and the string has "\n" after every line, the last
    // included.
    EXPECT_EQ(containerOf(doc.get()),
              (std::vector<std::string>{"<Proj Version='D1'>", " <Item>1 &amp; 2</Item>", " <End/>", "</Proj>"}));
    EXPECT_EQ(fileOf(doc.get()),
              kDeclaration + "\r\n<Proj Version='D1'>\r\n <Item>1 &amp; 2</Item>\r\n <End/>\r\n</Proj>");
    EXPECT_EQ(stringOf(doc.get()), "<Proj Version='D1'>\n <Item>1 &amp; 2</Item>\n <End/>\n</Proj>\n");

    Lines trace;
    AIStringList list;
    AIStringListCont container(&list);
    // The third argument is the context handed to both callbacks. The fourth receives failures, as
    // the failure test below uses it; the fifth receives one line for each node, parents before
    // their children, without the document itself.
    EXPECT_TRUE(writeAIXmlDomObjectToContainer(doc.get(), &container, &trace, nullptr, xmltest::collect));
    EXPECT_EQ(trace, (Lines{"child type 2, name Proj", "child type 2, name Item", "child type 3, Text",
                            "child type 2, name End"}));
}

TEST_F(XmlWrite, Layout) {
    // One tree shape with its indent settings and both expected forms. The build function receives
    // an empty document and adds to it; the file body begins with the break that follows the
    // declaration.
    struct LayoutCase {
        const char* what;
        int step;
        int mode;
        std::function<void(AIXmlDomTag*)> build;
        std::string fileBody; // after the declaration
        std::vector<std::string> lines;
    };
    // Containers indent by blanks whatever the mode, while files follow it: step 2 with mode 7
    // gives "  <b/>" as a line but "<b/>" in the file. Steps outside 0 to 20 are clamped, so 25
    // indents by 20 blanks and -1 by none.
    const LayoutCase cases[] = {
        {"childless tag with an attribute",
         4,
         0,
         [](AIXmlDomTag* d) { d->addChildTag("a", nullptr)->addAttribute("x", 1); },
         "\r\n<a x='1'/>",
         {"<a x='1'/>"}},
        {"only child an empty text",
         4,
         0,
         [](AIXmlDomTag* d) { d->addChildTag("a", nullptr)->addText(""); },
         "\r\n<a></a>",
         {"<a></a>"}},
        {"comment only, unescaped",
         4,
         0,
         [](AIXmlDomTag* d) {
             new AIXmlDomTag(AIXML_DOM_INFO_NODE, d->addChildTag("a", nullptr));
             // The first lastChild is the element, the second the comment just attached to it.
             d->lastChild->lastChild->setText("c & d");
         },
         "\r\n<a>\r\n    <!--c & d-->\r\n</a>",
         {"<a>", "    <!--c & d-->", "</a>"}},
        {"escapes",
         4,
         0,
         [](AIXmlDomTag* d) {
             AIXmlDomTag* a = d->addChildTag("a", nullptr);
             a->addAttribute("v", "it's");
             a->addText("x<y");
         },
         "\r\n<a v='it&apos;s'>x&lt;y</a>",
         {"<a v='it&apos;s'>x&lt;y</a>"}},
        {"CDATA end escaped",
         4,
         0,
         [](AIXmlDomTag* d) {
             // In the expected output the first "a" and the last "b" are the text's own; what
             // stands between them replaces the three characters "]]>".
             new AIXmlDomTag(AIXML_DOM_DATA_NODE, d);
             d->lastChild->setText("a]]>b");
         },
         "\r\n<![CDATA[aAiXmlCDataEnd_EscapeSeqb]]>",
         {"<![CDATA[aAiXmlCDataEnd_EscapeSeqb]]>"}},
        {"text before an element",
         4,
         0,
         [](AIXmlDomTag* d) {
             AIXmlDomTag* a = d->addChildTag("a", nullptr);
             // A text that comes first stays on the line of the start tag, while the element after
             // it opens a new line. The break inside the text becomes "\r\n" in the file but stays
             // "\n" within a single container line.
             a->addText("t\nu");
             a->addChildTag("b", nullptr);
         },
         "\r\n<a>t\r\nu\r\n    <b/>\r\n</a>",
         {"<a>t\nu", "    <b/>", "</a>"}},
        {"tabs in files, blanks in containers",
         1,
         1,
         [](AIXmlDomTag* d) { d->addChildTag("a", nullptr)->addChildTag("b", nullptr)->addChildTag("c", nullptr); },
         "\r\n<a>\r\n\t<b>\r\n\t\t<c/>\r\n\t</b>\r\n</a>",
         {"<a>", " <b>", "  <c/>", " </b>", "</a>"}},
        {"other modes: no indent in files",
         2,
         7,
         [](AIXmlDomTag* d) { d->addChildTag("a", nullptr)->addChildTag("b", nullptr); },
         "\r\n<a>\r\n<b/>\r\n</a>",
         {"<a>", "  <b/>", "</a>"}},
        {"step clamped to 20",
         25,
         0,
         [](AIXmlDomTag* d) { d->addChildTag("a", nullptr)->addChildTag("b", nullptr); },
         "\r\n<a>\r\n" + std::string(20, ' ') + "<b/>\r\n</a>",
         {"<a>", std::string(20, ' ') + "<b/>", "</a>"}},
        {"step clamped to 0",
         -1,
         0,
         [](AIXmlDomTag* d) { d->addChildTag("a", nullptr)->addChildTag("b", nullptr); },
         "\r\n<a>\r\n<b/>\r\n</a>",
         {"<a>", "<b/>", "</a>"}},
        {"document without children", 4, 0, [](AIXmlDomTag*) {}, "", {}},
    };
    for (const LayoutCase& c : cases) {
        setAIXmlWriteIndent(c.step, c.mode);
        Tree doc(new AIXmlDomTag());
        c.build(doc.get());
        EXPECT_EQ(fileOf(doc.get()), kDeclaration + c.fileBody) << c.what;
        EXPECT_EQ(containerOf(doc.get()), c.lines) << c.what;
    }
}

TEST_F(XmlWrite, RoundTripsGiveIdenticalBytes) {
    // Pairs of step and mode: blanks of two widths, no indent, tabs, and a mode that leaves files
    // without indent while containers still get three blanks.
    const int settings[][2] = {{4, 0}, {1, 0}, {0, 0}, {1, 1}, {3, 2}};
    for (const auto& s : settings) {
        setAIXmlWriteIndent(s[0], s[1]);
        Tree doc = richTree();

        const std::string first = fileOf(doc.get(), "rt1.xml");
        // paths.back() is rt1.xml because fileOf has just recorded it; another call to path or
        // fileOf in between would make this parse a different file.
        Tree fromFile(parseAIXmlDomFile(paths.back().c_str(), nullptr, nullptr, nullptr));
        ASSERT_NE(fromFile, nullptr) << s[0] << "/" << s[1];
        EXPECT_EQ(fileOf(fromFile.get(), "rt2.xml"), first) << s[0] << "/" << s[1];
        // Equal bytes alone could hide an error that writing and reading share, so the value is
        // also compared with the unescaped original. lastChild is Proj, as the comment stands
        // before it.
        EXPECT_STREQ(fromFile->lastChild->findChildTag("Long", nullptr)->getAttribute("v"),
                     expectedLongValue().c_str());

        const std::vector<std::string> lines = containerOf(doc.get());
        Tree fromLines = parseLines(lines);
        ASSERT_NE(fromLines, nullptr);
        EXPECT_EQ(containerOf(fromLines.get()), lines);
        EXPECT_STREQ(fromLines->lastChild->findChildTag("Long", nullptr)->getAttribute("v"),
                     expectedLongValue().c_str());

        const std::string text = stringOf(doc.get());
        // The whole text goes in as one list entry with its line breaks inside, so the parser has
        // to find line ends within an entry too.
        Tree fromString = parseLines({text});
        ASSERT_NE(fromString, nullptr);
        EXPECT_EQ(stringOf(fromString.get()), text);
        EXPECT_STREQ(fromString->lastChild->findChildTag("Long", nullptr)->getAttribute("v"),
                     expectedLongValue().c_str());

        // What was read is what was built.
        EXPECT_EQ(stringOf(fromFile.get()), text);
        EXPECT_EQ(stringOf(fromLines.get()), text);
    }
}

TEST_F(XmlWrite, FailuresAreLoggedAndAnswerFalse) {
    Tree doc = exampleTree();
    Lines log;
    // A name of blanks counts as empty and gives the same message as a null name.
    EXPECT_FALSE(writeAIXmlDomObjectToFile(doc.get(), "  ", &log, xmltest::collect, nullptr));
    EXPECT_FALSE(writeAIXmlDomObjectToFile(doc.get(), nullptr, &log, xmltest::collect, nullptr));
    // The directory is expected not to exist, so opening the file fails before anything is
    // written.
    const std::string unreachable = xmltest::tempPath("no_such_dir/x.xml");
    EXPECT_FALSE(writeAIXmlDomObjectToFile(doc.get(), unreachable.c_str(), &log, xmltest::collect, nullptr));
    EXPECT_EQ(log, (Lines{"writeAIXmlDomObjectToFile, filename is empty string",
                          "writeAIXmlDomObjectToFile, filename is empty string",
                          "writeAIXmlDomObjectToFile: fp == NULL with file " + unreachable}));

    // A full disk is a failure, not a success.
    if (FILE* full = fopen("/dev/full", "wb")) {
        // Opened just to learn whether the system has this device; elsewhere the check is skipped.
        // Opening it succeeds and storing data fails, so the error shows up after the open, unlike
        // the unreachable path above.
        fclose(full);
        log.clear();
        EXPECT_FALSE(writeAIXmlDomObjectToFile(doc.get(), "/dev/full", &log, xmltest::collect, nullptr));
        EXPECT_EQ(log, Lines{"Exception when writing file /dev/full"});
    }

    EXPECT_FALSE(writeAIXmlDomObjectToString(nullptr, doc.get(), nullptr, nullptr, nullptr));
    log.clear();
    EXPECT_FALSE(writeAIXmlDomObjectToContainer(doc.get(), nullptr, &log, xmltest::collect, nullptr));
    EXPECT_EQ(log, Lines{"Exception when writing to AIStringContainer"});
    // A null document also fails in the file target, here without a log callback to receive the
    // message.
    EXPECT_EQ(fileOf(nullptr), "<failed>");
}

TEST_F(XmlWrite, WriteIndent) {
    // Caught by hand instead of with EXPECT_THROW, because the message is checked as well.
    try {
        writeIndent(nullptr, 1);
        ADD_FAILURE() << "no exception";
    } catch (const AIXmlException& e) {
        EXPECT_STREQ(e.getMessage(), "writeIndent: fp == NULL");
    }
    const std::string p = path("indent.txt");
    const int modes[] = {0, 1, 2};
    const char* expected[] = {"   ", "\t\t\t", ""};
    for (int i = 0; i < 3; i++) {
        setAIXmlWriteIndent(4, modes[i]);
        FILE* f = fopen(p.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // The count is in characters, not levels: with a step of 4, a count of 3 still gives three
        // blanks or three tabs, and nothing in mode 2.
        writeIndent(f, 3);
        // Closing flushes the buffered bytes, so it has to come before the file is read. The next
        // turn opens with "wb", which empties the file again.
        fclose(f);
        EXPECT_EQ(vtTest::fileBytes(p), expected[i]);
    }
}

// A tree as deep as the parser reads is written and reads back; one level deeper is refused, so no file is written
// that could not be opened again.
TEST_F(XmlWrite, TreesAreWrittenUpToTheDepthTheParserReads) {
    // Without indent the file's size follows from the depth alone, as the sum below needs.
    setAIXmlWriteIndent(0, 0);
    // The limit itself, the first depth past it, and one so far past it that building and freeing
    // the tree are put to the test too.
    for (const int depth : {kAIXmlMaxDepth, kAIXmlMaxDepth + 1, 100000}) {
        SCOPED_TRACE(depth);
        Tree doc(new AIXmlDomTag());
        AIXmlDomTag* node = doc.get();
        for (int i = 0; i < depth; i++)
            node = node->addChildTag("t", nullptr);
        // The text inside the deepest element does not count as a level: a tree of exactly
        // kAIXmlMaxDepth elements is still accepted.
        node->addText("x");

        Lines log;
        const std::string file = path("deep.xml");
        const bool fileWritten = writeAIXmlDomObjectToFile(doc.get(), file.c_str(), &log, xmltest::collect, nullptr);
        AIStringList lines;
        AIStringListCont container(&lines);
        const bool containerWritten =
            writeAIXmlDomObjectToContainer(doc.get(), &container, &log, xmltest::collect, nullptr);
        if (depth > kAIXmlMaxDepth) {
            EXPECT_FALSE(fileWritten);
            EXPECT_FALSE(containerWritten);
            EXPECT_EQ(log,
                      (Lines{"Exception when writing file " + file, "Exception when writing to AIStringContainer"}));
            continue;
        }
        EXPECT_TRUE(fileWritten);
        EXPECT_TRUE(containerWritten);
        // Each level has "\r\n<t>" with 5 bytes and "</t>" with 4, the text has 1, and each end
        // tag but the innermost follows a break of 2. Depth 2 gives 10 + 1 + 8 + 2 = 21 bytes
        // after the declaration.
        EXPECT_EQ(vtTest::fileBytes(file).size(), kDeclaration.size() + depth * 5 + 1 + depth * 4 + (depth - 1) * 2);
        Tree back(parseAIXmlDomFile(file.c_str(), nullptr, nullptr, nullptr));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(stringOf(back.get()), stringOf(doc.get()));
    }
}

namespace {

std::vector<std::string> streamedCopyOf(AIXmlDomTag* doc) {
    AIStringList list;
    {
        AIStringListSink sink(&list);
        // Declared after the sink, so it is destroyed first and can still hand its last lines to a
        // living sink.
        AIXmlStreamWriter writer(sink);
        writer.copy(doc);
    }
    return xmltest::listLines(list);
}

} // namespace

// Written element by element, a document gives the lines of the same document written as a tree, in every shape
// and at every indent step.
TEST_F(XmlWrite, StreamedDocumentGivesTheTreesLines) {
    for (int step : {0, 1, 4}) {
        SCOPED_TRACE(step);
        setAIXmlWriteIndent(step, 0);
        Tree rich = richTree();
        EXPECT_EQ(streamedCopyOf(rich.get()), containerOf(rich.get()));
        // A subtree copied in place of its element, and a text beside elements.
        Tree doc(new AIXmlDomTag());
        AIXmlDomTag* root = doc->addChildTag("Root", nullptr);
        root->addAttribute("n", 7);
        // The format argument has to be the same here and in the writer's call below, or the two
        // texts of the number may differ.
        root->addAttribute("x", -0.25, 1);
        root->addText("lead & more");
        root->appendChildAsCopyOfTag(rich->findChildTag("Proj", nullptr));
        // An empty text still counts as content: the element becomes "<One></One>" and not
        // "<One/>", so the writer is given an empty text as well.
        root->addChildTag("One", nullptr)->addText("");
        AIStringList list;
        {
            AIStringListSink sink(&list);
            AIXmlStreamWriter writer(sink);
            writer.startElement("Root");
            writer.attribute("n", 7);
            writer.attribute("x", -0.25, 1);
            writer.text("lead & more");
            writer.copy(rich->findChildTag("Proj", nullptr));
            writer.startElement("One");
            writer.text("");
            writer.endElement();
            writer.endElement();
            // copy leaves the count of open elements as it found it; otherwise the two ends above
            // would not bring it back to zero.
            EXPECT_EQ(writer.openElements(), 0);
        }
        EXPECT_EQ(xmltest::listLines(list), containerOf(doc.get()));
    }
}

// A document many times the writer's block, made element by element and as a tree, gives the same lines: entities,
// numbers and line starts fall on every position of a block, and a text is longer than a block.
TEST_F(XmlWrite, LargeStreamedDocumentGivesTheTreesLines) {
    setAIXmlWriteIndent(1, 0);
    Tree doc(new AIXmlDomTag());
    AIXmlDomTag* root = doc->addChildTag("Root", nullptr);
    AIStringList list;
    {
        AIStringListSink sink(&list);
        AIXmlStreamWriter writer(sink);
        writer.startElement("Root");
        std::string text;
        for (int i = 0; i < 12000; i++) {
            // Up to six ampersands, for example "P&&&&&5" for 5, make the elements differ in
            // length, so the position within a block drifts from one element to the next.
            const std::string name = "P" + std::string(static_cast<size_t>(i % 7), '&') + std::to_string(i);
            // Runs from -1000 to 3439.63, so the number attributes cover both signs and changing
            // digit counts.
            const double x = i * 0.37 - 1000.0;
            AIXmlDomTag* tag = root->addChildTag(i % 3 ? "Point" : "Q", nullptr);
            tag->addAttribute("Name", name.c_str());
            tag->addAttribute("i", i - 6000);
            tag->addAttribute("x", x, 1);
            tag->addAttribute("y", x / 7.0, 0);
            char exact[64];
            // The tree takes the number as ready text, while the writer formats it itself in
            // attributeScientific; both need the same value and precision. The longest result here
            // has 23 characters, well within the buffer.
            aiXmlFormatScientific(exact, x / 3.0, 16);
            tag->addAttribute("z", exact);
            writer.startElement(i % 3 ? "Point" : "Q");
            writer.attribute("Name", name.c_str());
            writer.attribute("i", i - 6000);
            writer.attribute("x", x, 1);
            writer.attribute("y", x / 7.0, 0);
            writer.attributeScientific("z", x / 3.0, 16);
            // Every fifth element gets a child and so closes with an end tag on its own line; the
            // others close within their start tag.
            if (i % 5 == 0) {
                AIXmlDomTag* inner = tag->addChildTag("In", nullptr);
                inner->addText(name.c_str());
                writer.startElement("In");
                writer.text(name.c_str());
                writer.endElement();
            }
            writer.endElement();
            // Adds runs of seven equal characters, 84000 in all, plus 124 line breaks. At every
            // eleventh turn the run is "<", which grows from 7 to 28 bytes.
            text.append(7, static_cast<char>(i % 11 == 0 ? '<' : 'a' + i % 26));
            if (i % 97 == 0)
                text += '\n';
        }
        // Added after the loop in both forms, because the order of the children decides the order
        // of the lines.
        root->addChildTag("Text", nullptr)->addText(text.c_str());
        writer.startElement("Text");
        writer.text(text.c_str());
        writer.endElement();
        writer.endElement();
    }
    EXPECT_EQ(xmltest::listLines(list), containerOf(doc.get()));
}

// Values and texts of every kind, given as char pointers and as strings of known length, give the tree's lines: each
// entity alone, in runs and at every offset of a word, high bytes, lengths about where the writer changes its steps,
// long ones, and a string holding a zero byte, which ends its text as it ends a char pointer's. The document is
// written many times, each shifted by one byte, so that the values fall on every position of the writer's block;
// element and attribute names take every length up to and past the lengths copied without the library.
TEST_F(XmlWrite, ValuesAndTextsAreEscapedAsInTheTree) {
    setAIXmlWriteIndent(2, 0);
    std::vector<AIString> values = {"",
                                    "&",
                                    "<",
                                    ">",
                                    "'",
                                    "\"",
                                    "&<>'\"",
                                    "plain",
                                    "\x80\xA7\xFF&\x01\x7F",
                                    "<a href=\"x\">'&amp;'</a>",
                                    "line\none\r\n\ttab"};
    for (size_t at = 0; at < 40; at++)
        for (const char ch : {'&', '\''}) {
            std::string v(40, 'x');
            v[at] = ch;
            values.push_back(v.c_str());
        }
    for (size_t n : {size_t(7), size_t(8), size_t(15), size_t(16), size_t(17), size_t(31), size_t(32), size_t(33),
                     size_t(511), size_t(512), size_t(513), size_t(5000)}) {
        std::string plain, dense;
        for (size_t i = 0; i < n; i++) {
            plain += static_cast<char>('a' + i % 26);
            // Five of every seven characters are entities: the 7 characters of the shortest text
            // become 27 bytes.
            dense += "<&>'\"ab"[i % 7];
        }
        values.push_back(plain.c_str());
        values.push_back(dense.c_str());
    }
    AIString withZero("before<");
    // The length is passed because the literal holds a zero byte: 1 + 5 + 1 = 7 bytes. As an
    // attribute or text just "before<" is written, whereas AIString::escapeXml keeps the zero byte
    // and what follows.
    withZero.append("\0after&", 7);
    values.push_back(withZero);

    Tree doc(new AIXmlDomTag());
    AIXmlDomTag* root = doc->addChildTag("Root", nullptr);
    AIStringList list;
    {
        AIStringListSink sink(&list);
        AIXmlStreamWriter writer(sink);
        writer.startElement("Root");
        for (int shift = 0; shift < 300; shift++) {
            // One to 300 characters long, so the attributes after it start one byte later in their
            // element with each pass. It cannot clash with "a" or "b", as it consists of "p"
            // alone.
            const std::string pad = "p" + std::string(static_cast<size_t>(shift), 'p');
            const std::string element = "V" + std::string(static_cast<size_t>(shift % 20), 'v');
            for (size_t i = 0; i < values.size(); i++) {
                const AIString& v = values[i];
                AIXmlDomTag* tag = root->addChildTag(element.c_str(), nullptr);
                tag->addAttribute(pad.c_str(), "");
                tag->addAttribute("a", v.text());
                tag->addAttribute("b", v.text());
                writer.startElement(element.c_str());
                writer.attribute(pad.c_str(), "");
                writer.attribute("a", v.text());
                // The same value as above, but with its length known. The tree got the char
                // pointer for both attributes, so this overload has to stop at a zero byte as
                // well.
                writer.attribute("b", v);
                // Adding the shift rotates the choice, so each value is a text in two passes out
                // of three and is left out for a child element in the third.
                if ((i + static_cast<size_t>(shift)) % 3 == 0) {
                    // An element with an element in it ends on a line of its own.
                    tag->addChildTag("c", nullptr);
                    writer.startElement("c");
                    writer.endElement();
                } else {
                    tag->addText(v.text());
                    // Odd positions use the overload that knows the length. The value with the
                    // zero byte is the last, at index 115, and so takes that path; adding or
                    // removing a single value before it would move it to the other.
                    if (i % 2)
                        writer.text(v);
                    else
                        writer.text(v.text());
                }
                writer.endElement();
            }
        }
        writer.endElement();
    }
    EXPECT_EQ(xmltest::listLines(list), containerOf(doc.get()));
}
