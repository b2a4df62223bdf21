#include "ai_linesink.h"
#include "ai_stringbuffer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "xml_test_helpers.h"

namespace {

// The bytes a CR LF file sink writes for what `write` gives it, or "<failed>".
std::string crLfBytes(const std::function<void(AILineSink&)>& write) {
    FILE* file = tmpfile();
    EXPECT_NE(file, nullptr);
    bool ok;
    {
        AICrLfFileSink sink(file);
        write(sink);
        ok = sink.flush();
    }
    std::string bytes;
    rewind(file);
    for (int ch; (ch = fgetc(file)) != EOF;)
        bytes += static_cast<char>(ch);
    fclose(file);
    return ok ? bytes : "<failed>";
}

// A block of lines handed over at once: the text, and where each line begins in it.
struct Block {
    std::string bytes;
    std::vector<size_t> starts;
};

Block blockOf(const std::vector<std::string>& pieces) {
    Block b;
    for (size_t i = 0; i < pieces.size(); i++) {
        if (i > 0)
            b.starts.push_back(b.bytes.size());
        b.bytes += pieces[i];
    }
    return b;
}

} // namespace

// Lines end with CR LF, the last one without; a line feed inside a line becomes CR LF; bytes before the first line
// are dropped. A block of lines gives the bytes of the same lines put one by one.
TEST(LineSink, CrLfFileSinkEndsLinesAsFilesDo) {
    struct SinkCase {
        const char* what;
        std::vector<std::string> pieces; // the continuation of the current line, then a line each
        std::string bytes;
    };
    const std::string longLine(200000, 'x');
    const SinkCase cases[] = {
        {"lines", {"", "<a>", " <b/>", "</a>"}, "<a>\r\n <b/>\r\n</a>"},
        {"dropped before the first line", {"lost", "kept"}, "kept"},
        {"line feeds inside", {"", "t\nu", "\n", "v\n\nw\n"}, "t\r\nu\r\n\r\n\r\nv\r\n\r\nw\r\n"},
        {"empty lines", {"", "", "", "a", ""}, "\r\n\r\na\r\n"},
        {"longer than a block", {"", longLine + "\n" + longLine, "end"}, longLine + "\r\n" + longLine + "\r\nend"},
    };
    for (const SinkCase& c : cases) {
        const std::string oneByOne = crLfBytes([&](AILineSink& sink) {
            for (size_t i = 0; i < c.pieces.size(); i++) {
                if (i > 0)
                    sink.newLine();
                sink.put(c.pieces[i].data(), c.pieces[i].size());
            }
        });
        EXPECT_EQ(oneByOne, c.bytes) << c.what;
        const Block b = blockOf(c.pieces);
        const std::string atOnce = crLfBytes(
            [&](AILineSink& sink) { sink.putLines(b.bytes.data(), b.bytes.size(), b.starts.data(), b.starts.size()); });
        EXPECT_EQ(atOnce, c.bytes) << c.what;
        // The same lines after a first one, as a writer hands over its second block.
        const std::string afterFirst = crLfBytes([&](AILineSink& sink) {
            sink.newLine();
            sink.put("first", 5);
            sink.putLines(b.bytes.data(), b.bytes.size(), b.starts.data(), b.starts.size());
        });
        EXPECT_EQ(afterFirst, "first" + crLfBytes([&](AILineSink& sink) {
                                  sink.newLine();
                                  sink.putLines(b.bytes.data(), b.bytes.size(), b.starts.data(), b.starts.size());
                              }))
            << c.what;
    }
}

// A write that fails is a failure of the sink, also when it shows only at the end.
TEST(LineSink, CrLfFileSinkKeepsAWriteFailure) {
    FILE* full = fopen("/dev/full", "wb");
    if (!full)
        GTEST_SKIP() << "no /dev/full";
    setvbuf(full, nullptr, _IONBF, 0);
    AICrLfFileSink sink(full);
    sink.newLine();
    const std::string line(100000, 'x');
    sink.put(line.data(), line.size());
    EXPECT_FALSE(sink.flush());
    sink.newLine();
    EXPECT_FALSE(sink.flush());
    fclose(full);
}

// Lines handed to a character container become its lines, as a list sink makes them.
TEST(LineSink, ContainerSinkGivesTheLinesOfAListSink) {
    const Block b = blockOf({"", "<a v='1'>", "  <b>t\nu</b>", "", "</a>"});
    AIStringList expected;
    {
        AIStringListSink sink(&expected);
        sink.putLines(b.bytes.data(), b.bytes.size(), b.starts.data(), b.starts.size());
    }
    AIStringList list;
    AIStringListCont listContainer(&list);
    AIStringBufferCont buffer;
    for (AIStringContainer* container :
         {static_cast<AIStringContainer*>(&listContainer), static_cast<AIStringContainer*>(&buffer)}) {
        AIStringContainerSink sink(container);
        sink.putLines(b.bytes.data(), b.bytes.size(), b.starts.data(), b.starts.size());
    }
    EXPECT_EQ(xmltest::listLines(list), xmltest::listLines(expected));
    std::string joined;
    for (const std::string& line : xmltest::listLines(expected))
        joined += line;
    EXPECT_EQ(buffer.bytes(), joined);
    EXPECT_EQ(buffer.lineCount(), 4u);
}
