#include "ai_container.h"
#include "ai_safesave.h"
#include "ai_stringbuffer.h"
#include "ai_sysreason.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "xml_test_helpers.h"

namespace fs = std::filesystem;

namespace {

const char kFileError[] = "aiOpenContFromFile: file error in file ";

class AIContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "aicontXXXXXX").string();
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const std::string& name) const { return (fs::path(dir) / name).string(); }

    static std::string readBytes(const std::string& file) { return vtTest::fileBytes(file); }
    static void writeBytes(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Names in the folder; a save must leave no temporary file behind.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The name of the temporary file a save of `target` writes to, taken while the save is open.
    std::string tempNameFor(const std::string& target) const {
        AiSafeSave save;
        if (!save.open(target.c_str()))
            return "<not opened>";
        for (const std::string& name : folderEntries())
            if (name.rfind(".vtsave-", 0) == 0)
                return name;
        return "<none>";
    }

    std::string dir;
};

std::vector<std::string> texts(const AIStringList& list) {
    std::vector<std::string> out;
    for (AIStringListItem* item = list.first(); item; item = item->next)
        out.emplace_back(item->text.text(), static_cast<size_t>(item->text.getLength()));
    return out;
}

AIStringList makeList(const std::vector<std::string>& lines) {
    AIStringList list;
    for (const std::string& line : lines)
        list.appendNew()->text.append(line.data(), static_cast<int>(line.size()));
    return list;
}

// The container bytes computed byte by byte, as an independent check of the block-wise writer.
std::string referenceBytes(const std::vector<std::string>& lines, const std::string& tag, const std::string& key) {
    std::string out = tag.empty() ? std::string() : tag + '\0';
    const std::string k = key.empty() ? std::string() : key + '\0';
    size_t j = 0;
    auto putCount = [&out](uint32_t n) {
        for (int i = 0; i < 4; i++)
            out += static_cast<char>((n >> (8 * i)) & 0xff);
    };
    for (const std::string& line : lines) {
        if (line.empty())
            continue;
        putCount(static_cast<uint32_t>(line.size()));
        for (char c : line) {
            out += k.empty() ? c : static_cast<char>(static_cast<unsigned char>(c) + static_cast<unsigned char>(k[j]));
            if (!k.empty())
                j = (j + 1) % k.size();
        }
    }
    putCount(0);
    return out;
}

const std::string kExampleBytes("\x54\x00"
                                "\x01\x00\x00\x00\xCC"
                                "\x02\x00\x00\x00\x62\xCE"
                                "\x00\x00\x00\x00",
                                17);

TEST_F(AIContainerTest, ExampleBytesAndReadBack) {
    AIStringList lines = makeList({"a", "", "bc"});
    const std::string file = path("example.bin");
    EXPECT_STREQ(aiSaveContToFile(&lines, file.c_str(), "T", "k").text(), "");
    EXPECT_EQ(readBytes(file), kExampleBytes);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"example.bin"});

    AIStringList read;
    read.append("kept", 7);
    EXPECT_STREQ(aiOpenContFromFile(&read, file.c_str(), "T", "k").text(), "");
    EXPECT_EQ(texts(read), (std::vector<std::string>{"kept", "a", "bc"}));
    EXPECT_EQ(read.first()->next->tag, -1);
    EXPECT_EQ(read.tail->tag, -1);
}

TEST_F(AIContainerTest, TagAndKeyMismatch) {
    const std::string file = path("example.bin");
    writeBytes(file, kExampleBytes);
    const std::string wrongHead = "aiOpenContFromFile: wrong keyHead in file " + file;
    struct Case {
        const char* tag;
        const char* key;
        std::string result;
        std::vector<std::string> lines;
    } cases[] = {
        {"U", "k", wrongHead, {}},     {"", "k", wrongHead, {}},
        {nullptr, "k", wrongHead, {}}, {"TX", "k", wrongHead, {}}, // longer than the stored tag
        {"T", "j", "", {"b", "bd"}},                               // another key reads, with other bytes
    };
    for (const Case& c : cases) {
        AIStringList read;
        EXPECT_EQ(std::string(aiOpenContFromFile(&read, file.c_str(), c.tag, c.key).text()), c.result)
            << (c.tag ? c.tag : "null");
        EXPECT_EQ(texts(read), c.lines);
    }

    AIStringList read;
    const std::string missing = path("missing.bin");
    EXPECT_EQ(std::string(aiOpenContFromFile(&read, missing.c_str(), "T", "k").text()),
              "aiOpenContFromFile: !fp, error when open file " + missing);
    writeBytes(file, "T");
    EXPECT_EQ(std::string(aiOpenContFromFile(&read, file.c_str(), "T", "k").text()), wrongHead);
}

// Damaged files: the error text and what the list holds afterwards. Tag "T", no key.
TEST_F(AIContainerTest, DamagedFiles) {
    const std::string head("T\0", 2);
    const std::string endMark(4, '\0');
    auto record = [](const std::string& count, const std::string& bytes) { return count + bytes; };
    const std::string one("\x01\x00\x00\x00", 4), two("\x02\x00\x00\x00", 4);
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        std::vector<std::string> lines;
        const char* reason; // the line a message adds after the error text
    } cases[] = {
        {"cut inside a record",
         head + record(one, "a") + record(std::string("\x05\x00\x00\x00", 4), "bc"),
         false,
         {"a", "bc"},
         "the file ends at line 2 before its end mark"},
        {"no end mark",
         head + record(one, "a") + record(two, "bc"),
         false,
         {"a", "bc"},
         "the file ends at line 2 before its end mark"},
        {"cut inside a count",
         head + record(one, "a") + std::string("\x00\x00", 2),
         false,
         {"a"},
         "the file ends at line 1 before its end mark"},
        {"tag only", head, false, {}, "the file ends at line 1 before its end mark"},
        {"negative count",
         head + record(one, "a") + std::string("\xff\xff\xff\xff", 4) + record(one, "b"),
         false,
         {"a", ""},
         ""},
        {"count beyond the file",
         head + record(std::string("\xff\xff\xff\x7f", 4), "xyz"),
         false,
         {"xyz"},
         "the file ends at line 1 before its end mark"},
        {"bytes after the end mark", head + record(one, "a") + endMark + "junk", true, {"a"}, ""},
        {"no records", head + endMark, true, {}, ""},
    };
    const std::string file = path("damaged.bin");
    for (const Case& c : cases) {
        writeBytes(file, c.bytes);
        AIStringList read;
        AIString reason("stale");
        EXPECT_EQ(std::string(aiOpenContFromFile(&read, file.c_str(), "T", "", "aiOpenContFromFile", &reason).text()),
                  c.ok ? std::string() : kFileError + file)
            << c.name;
        EXPECT_STREQ(reason.text(), c.reason) << c.name;
        EXPECT_EQ(texts(read), c.lines) << c.name;
        // Only the bytes that are there are reserved, whatever the count claims.
        for (AIStringListItem* item = read.first(); item; item = item->next)
            EXPECT_LE(item->text.getCapacity(), 256) << c.name;
    }
}

// Read in blocks of any size, into a list of lines or into one text, a file gives the same lines and the same
// answer: block ends fall inside the tag, counts and records, whole and cut off inside a record or after a count.
TEST_F(AIContainerTest, ReadInBlocksOfAnySizeIntoLinesOrOneText) {
    const char* key = "Kq3\xA7Zp";
    AIStringList lines = makeList({"<a b='1'>", "", std::string(300, '\xA7'), "x", "</a>"});
    const std::string whole = path("whole.bin"), cut = path("cut.bin"), counted = path("counted.bin");
    ASSERT_STREQ(aiSaveContToFile(&lines, whole.c_str(), "TAG", key).text(), "");
    const std::string bytes = readBytes(whole);
    writeBytes(cut, bytes.substr(0, bytes.size() - 20));
    writeBytes(counted, bytes.substr(0, bytes.size() - 8)); // the last record's count, none of its bytes
    for (const std::string& file : {whole, cut, counted}) {
        AIStringList expected;
        const std::string answer = aiOpenContFromFile(&expected, file.c_str(), "TAG", key).text();
        EXPECT_EQ(answer.empty(), file == whole);
        for (size_t block : xmltest::kBlockSizes) {
            xmltest::ReadBlockSize size(block);
            AIStringList read;
            EXPECT_EQ(std::string(aiOpenContFromFile(&read, file.c_str(), "TAG", key).text()), answer) << block;
            EXPECT_EQ(texts(read), texts(expected)) << block;

            AIStringBufferCont text;
            EXPECT_EQ(std::string(aiOpenContFromFile(&text, file.c_str(), "TAG", key).text()), answer) << block;
            std::string joined;
            std::vector<size_t> ends;
            text.takeRest(joined, ends);
            std::vector<std::string> split;
            size_t from = 0;
            for (size_t end : ends) {
                split.push_back(joined.substr(from, end - from));
                from = end;
            }
            EXPECT_EQ(split, texts(expected)) << block;
        }
    }
}

TEST_F(AIContainerTest, TagLengthLimit) {
    const std::string file = path("tag.bin");
    AIStringList lines = makeList({"x"});
    for (size_t length : {253u, 254u}) {
        const std::string tag(length, 'G');
        EXPECT_STREQ(aiSaveContToFile(&lines, file.c_str(), tag.c_str(), "k").text(), "");
        AIStringList read;
        const std::string result = aiOpenContFromFile(&read, file.c_str(), tag.c_str(), "k").text();
        if (length == 253) {
            EXPECT_EQ(result, "");
            EXPECT_EQ(texts(read), std::vector<std::string>{"x"});
        } else {
            EXPECT_EQ(result, "aiOpenContFromFile: keyhead size error, consult programmer!");
        }
    }
}

TEST_F(AIContainerTest, EmptyKeyStoresBytesUnchanged) {
    const std::string file = path("plain.bin");
    AIStringList lines = makeList({"ab", "\xe4\xff"});
    for (const char* key : {"", static_cast<const char*>(nullptr)}) {
        EXPECT_STREQ(aiSaveContToFile(&lines, file.c_str(), "P", key).text(), "");
        EXPECT_EQ(readBytes(file), std::string("P\0\x02\0\0\0ab\x02\0\0\0\xe4\xff\0\0\0\0", 18));
        AIStringList read;
        EXPECT_STREQ(aiOpenContFromFile(&read, file.c_str(), "P", key).text(), "");
        EXPECT_EQ(texts(read), (std::vector<std::string>{"ab", "\xe4\xff"}));
    }
}

// Write, read, write gives the same bytes, with high bytes, a long key holding 0xA7 and lines long enough to
// cross the writer's and reader's blocks.
TEST_F(AIContainerTest, RoundTripWithHighBytesAndLongKey) {
    std::string key = "Qz7#kLm2\xA7pR9vXw4tYb8nHc5jFd3gS6aE1uI0oP";
    key += "\xA7"
           "ZyXwVuTsRqPoNmLkJiAbCd";
    ASSERT_EQ(key.size(), 62u);

    std::vector<std::string> source;
    std::string all;
    for (int b = 1; b < 256; b++)
        all += static_cast<char>(b);
    source.push_back(all);
    source.push_back("");
    for (int i = 0; i < 3000; i++)
        source.push_back(std::string(static_cast<size_t>(i % 97 + 1), static_cast<char>(0x80 + i % 128)));
    source.push_back(std::string(3 * 1024 * 1024 + 17, '\xA7'));
    source.push_back(std::string("<AiXml name=\"\xe4\xf6\xfc\">"));

    AIStringList lines = makeList(source);
    const std::string first = path("first.bin"), second = path("second.bin");
    const char* tag = "TAZUhastRove_Transfer";
    ASSERT_STREQ(aiSaveContToFile(&lines, first.c_str(), tag, key.c_str()).text(), "");
    const std::string bytes = readBytes(first);
    EXPECT_TRUE(bytes == referenceBytes(source, tag, key));

    AIStringList read;
    ASSERT_STREQ(aiOpenContFromFile(&read, first.c_str(), tag, key.c_str()).text(), "");
    std::vector<std::string> expected;
    for (const std::string& line : source)
        if (!line.empty())
            expected.push_back(line);
    EXPECT_TRUE(texts(read) == expected);

    ASSERT_STREQ(aiSaveContToFile(&read, second.c_str(), tag, key.c_str()).text(), "");
    EXPECT_TRUE(readBytes(second) == bytes);
}

TEST_F(AIContainerTest, ErrorTextsTakeTheProgramsName) {
    AIStringList lines = makeList({"a"});
    const std::string missingDir = path("no/such/dir/f.bin");
    EXPECT_EQ(std::string(aiSaveContToFile(&lines, missingDir.c_str(), "T", "k", "saveTirNakContToFile").text()),
              "saveTirNakContToFile: !fp, error when writing file " + missingDir);
    EXPECT_EQ(std::string(aiSaveContToFile(&lines, missingDir.c_str(), "T", "k").text()),
              "aiSaveContToFile: !fp, error when writing file " + missingDir);

    const std::string file = path("c.bin");
    writeBytes(file, kExampleBytes.substr(0, 9));
    const std::string tag254(254, 'x');
    struct Case {
        const char* tag;
        std::string text;
    } cases[] = {
        {"T", "openTirNakContFromFile: file error in file " + file},
        {"U", "openTirNakContFromFile: wrong keyHead in file " + file},
        {tag254.c_str(), "openTirNakContFromFile: keyhead size error, consult programmer!"},
    };
    for (const Case& c : cases) {
        AIStringList read;
        EXPECT_EQ(std::string(aiOpenContFromFile(&read, file.c_str(), c.tag, "k", "openTirNakContFromFile").text()),
                  c.text);
    }
}

TEST_F(AIContainerTest, SaveReplacesPreviousFileKeepingItsMode) {
    const std::string file = path("p.bin");
    writeBytes(file, "previous content that is longer than the new one");
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    AIStringList lines = makeList({"a", "", "bc"});
    EXPECT_STREQ(aiSaveContToFile(&lines, file.c_str(), "T", "k").text(), "");
    EXPECT_EQ(readBytes(file), kExampleBytes);
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A link is written through to the file it names.
    const std::string link = path("link.bin");
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    AIStringList other = makeList({"z"});
    EXPECT_STREQ(aiSaveContToFile(&other, link.c_str(), "T", "").text(), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readBytes(file), referenceBytes({"z"}, "T", ""));
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"link.bin", "p.bin"}));
}

// A save that cannot finish reports the write error and leaves what was there untouched.
TEST_F(AIContainerTest, FailedSaveKeepsPreviousFile) {
    AIStringList lines;
    for (int i = 0; i < 4000; i++)
        lines.appendNew()->text.append(std::string(100, static_cast<char>('a' + i % 26)).c_str());

    // The target is a folder: everything is written, the final rename fails.
    const std::string folder = path("target");
    ASSERT_TRUE(fs::create_directory(folder));
    EXPECT_EQ(std::string(aiSaveContToFile(&lines, folder.c_str(), "T", "k").text()),
              "aiSaveContToFile: file error when writing file " + folder);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"target"});

    // The disk takes only part of the file: the write itself fails.
    const std::string file = path("old.bin");
    const std::string old = referenceBytes({"old"}, "T", "k");
    writeBytes(file, old);
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 64 * 1024;
    void (*previousHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string result = aiSaveContToFile(&lines, file.c_str(), "T", "k").text();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(result, "aiSaveContToFile: file error when writing file " + file);
    EXPECT_EQ(readBytes(file), old);
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"old.bin", "target"}));
}

// A file that cannot be opened or read says why after the error text, in the system's words.
TEST_F(AIContainerTest, FailedOpenSaysTheSystemsReason) {
    const std::string folder = path("folder.bin");
    ASSERT_TRUE(fs::create_directory(folder));
    struct Case {
        std::string file;
        const char* text; // after the routine's name, before the file's name
        const char* reason;
    } cases[] = {
        {path("missing.bin"), "!fp, error when open file ", "No such file or directory"},
        {path(std::string(256, 'n')), "!fp, error when open file ", "File name too long"},
        {folder, "wrong keyHead in file ", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        AIStringList lines;
        AIString reason;
        EXPECT_EQ(
            std::string(aiOpenContFromFile(&lines, c.file.c_str(), "T", "k", "openTirNakContFromFile", &reason).text()),
            "openTirNakContFromFile: " + std::string(c.text) + c.file);
        EXPECT_STREQ(reason.text(), c.reason);
        AIStringBufferCont text;
        reason.clear();
        aiOpenContFromFile(&text, c.file.c_str(), "T", "k", "openTirNakContFromFile", &reason);
        EXPECT_STREQ(reason.text(), c.reason);
    }
}

// A save that fails keeps the error text and says why in the system's words, the same through every writer; the
// target stays as it was and no temporary file is left.
TEST_F(AIContainerTest, FailedSaveSaysTheSystemsReason) {
    AIStringList lines;
    for (int i = 0; i < 2000; i++)
        lines.appendNew()->text.append(std::string(100, static_cast<char>('a' + i % 26)).c_str());
    const std::string bytes = referenceBytes(texts(lines), "T", "k");
    const std::string notOpened = "!fp, error when writing file ";
    const std::string notWritten = "file error when writing file ";
    const std::string readOnly = path("ro");
    ASSERT_TRUE(fs::create_directory(readOnly));
    std::unique_ptr<vtTest::ReadOnlyFolder> readOnlyFolder;
    std::unique_ptr<vtTest::FileSizeLimit> fullDisk;
    struct Case {
        const char* name;
        std::string file;
        bool previous; // the target holds "old" before the save
        std::function<void()> setUp;
        std::string text;
        const char* reason;
    } cases[] = {
        {"read-only file", path("p.bin"), true, [&] { ASSERT_EQ(chmod(path("p.bin").c_str(), 0444), 0); }, notOpened,
         "Permission denied"},
        {"read-only folder", readOnly + "/p.bin", true,
         [&] { readOnlyFolder.reset(new vtTest::ReadOnlyFolder(readOnly)); }, notOpened,
         geteuid() == 0 ? "Read-only file system" : "Permission denied"},
        {"full disk", path("p.bin"), true, [&] { fullDisk.reset(new vtTest::FileSizeLimit(64 * 1024)); }, notWritten,
         "File too large"},
        // Full just past a stream buffer of 4, 8 or 64 KiB: the stream drops the bytes of the write that failed, and
        // its flush finds nothing left to fail on.
        {"full after 4,106 bytes", path("p.bin"), true, [&] { fullDisk.reset(new vtTest::FileSizeLimit(4096 + 10)); },
         notWritten, "File too large"},
        {"full after 8,202 bytes", path("p.bin"), true, [&] { fullDisk.reset(new vtTest::FileSizeLimit(8192 + 10)); },
         notWritten, "File too large"},
        {"full after 65,546 bytes", path("p.bin"), true, [&] { fullDisk.reset(new vtTest::FileSizeLimit(65536 + 10)); },
         notWritten, "File too large"},
        {"long name", path(std::string(256, 'n')), false, [] {}, notWritten, "File name too long"},
        {"folder as target", readOnly, false, [] {}, notWritten, "Is a directory"},
        {"missing folder", path("no/such/p.bin"), false, [] {}, notOpened, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.previous)
            writeBytes(c.file, "old");
        c.setUp();
        if (readOnlyFolder && !readOnlyFolder->ok()) {
            std::cout << "skipped: " << readOnlyFolder->why() << "\n";
            readOnlyFolder.reset();
            continue;
        }

        AIString reason;
        const std::string all = aiSaveContToFile(&lines, c.file.c_str(), "T", "k", "aiSaveContToFile", &reason).text();
        EXPECT_EQ(all, "aiSaveContToFile: " + c.text + c.file);
        EXPECT_STREQ(reason.text(), c.reason);

        AiContFileWriter writer("T", "k", "saveTirNakContToFile");
        if (writer.open(c.file.c_str()))
            for (AIStringListItem* item = lines.first(); item; item = item->next) {
                writer.newLine();
                writer.put(item->text.text(), static_cast<size_t>(item->text.getLength()));
            }
        EXPECT_EQ(std::string(writer.commit().text()), "saveTirNakContToFile: " + c.text + c.file);
        EXPECT_STREQ(writer.reason().text(), c.reason);

        int error = 0;
        EXPECT_FALSE(aiSafeSaveBytes(c.file.c_str(), bytes.data(), bytes.size(), AiSafeSave_KeepMode, &error));
        EXPECT_STREQ(aiSystemReason(error).text(), c.reason);

        // A writer that checks none of its writes and says it wrote everything: the save refuses all the same.
        AiSafeSave unchecked;
        if (FILE* fp = unchecked.open(c.file.c_str()))
            for (size_t at = 0; at < bytes.size(); at += bytes.size() / 3 + 1)
                fwrite(bytes.data() + at, 1, std::min(bytes.size() / 3 + 1, bytes.size() - at), fp);
        EXPECT_FALSE(unchecked.commit(true));
        EXPECT_STREQ(aiSystemReason(unchecked.error()).text(), c.reason);
        for (const std::string& name : folderEntries())
            EXPECT_NE(name.rfind(".vtsave-", 0), 0u) << "left by the refused save: " << name;

        fullDisk.reset();
        readOnlyFolder.reset();
        if (c.previous) {
            EXPECT_EQ(readBytes(c.file), "old");
        }
        fs::remove(path("p.bin"));
    }
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"ro"});
}

// A target that exists without write permission is refused and kept as it was; a writable one is replaced with
// its mode kept.
TEST_F(AIContainerTest, SafeSaveKeepsReadOnlyTarget) {
    struct Case {
        mode_t mode;
        bool saved;
    };
    const Case cases[] = {{0444, false}, {0400, false}, {0555, false}, {0644, true}, {0600, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::string file = path("p.tnb");
        fs::remove(file);
        writeBytes(file, "old");
        ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
        EXPECT_EQ(aiSafeSaveBytes(file.c_str(), "new", 3), c.saved);
        EXPECT_EQ(readBytes(file), c.saved ? "new" : "old");
        struct stat st;
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"p.tnb"});
        chmod(file.c_str(), 0644);
    }
}

// The temporary name is short whatever the target's length, so the longest name the file system takes
// can be saved; it lies in the target's folder and says what it is.
TEST_F(AIContainerTest, SafeSaveTempNameIsShortWhateverTheTargetsLength) {
    const std::string longName = std::string(251, 'n') + ".tnb";
    ASSERT_EQ(longName.size(), 255u);
    const std::string shortTemp = tempNameFor(path("a.tnb"));
    const std::string longTemp = tempNameFor(path(longName));
    EXPECT_LE(shortTemp.size(), 64u);
    EXPECT_LE(longTemp.size(), 64u);
    EXPECT_EQ(longTemp.substr(longTemp.size() - 4), ".tmp");
    EXPECT_NE(shortTemp, longTemp);
    EXPECT_TRUE(folderEntries().empty());

    EXPECT_TRUE(aiSafeSaveBytes(path(longName).c_str(), "x", 1));
    EXPECT_EQ(readBytes(path(longName)), "x");
    EXPECT_TRUE(aiSafeSaveBytes(path(longName).c_str(), "yz", 2));
    EXPECT_EQ(readBytes(path(longName)), "yz");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{longName});
}

// Another process of the suite saving into a folder: a save it holds open (`hold`), or a whole save (`save`).
// With `ownNamespace` it runs in a PID namespace of its own, where its process ids mean nothing to ours.
class PeerSave {
public:
    PeerSave(const char* action, const std::string& file, const std::string& text, bool ownNamespace) {
        int toPeer[2];
        int fromPeer[2];
        if (pipe(toPeer) != 0 || pipe(fromPeer) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(toPeer[0], 0);
            dup2(fromPeer[1], 1);
            close(toPeer[1]);
            close(fromPeer[0]);
            if (ownNamespace)
                execlp("unshare", "unshare", "-p", "-f", "--kill-child", VT_SAFESAVE_PEER, action, file.c_str(),
                       text.c_str(), static_cast<char*>(nullptr));
            else
                execl(VT_SAFESAVE_PEER, VT_SAFESAVE_PEER, action, file.c_str(), text.c_str(),
                      static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toPeer[0]);
        close(fromPeer[1]);
        m_in = fdopen(toPeer[1], "w");
        m_out = fdopen(fromPeer[0], "r");
    }
    ~PeerSave() {
        if (m_in)
            fclose(m_in);
        if (m_out)
            fclose(m_out);
        if (m_pid > 0 && m_status < 0)
            waitpid(m_pid, nullptr, 0);
    }
    // The next line the peer prints, without its line end; empty when it ended.
    std::string line() {
        char text[64] = {0};
        if (!m_out || !fgets(text, sizeof(text), m_out))
            return std::string();
        std::string result(text);
        if (!result.empty() && result.back() == '\n')
            result.pop_back();
        return result;
    }
    void go() {
        fputs("go\n", m_in);
        fflush(m_in);
    }
    void kill() { ::kill(m_pid, SIGKILL); }
    int exitStatus() {
        if (m_status < 0) {
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return m_status;
    }

private:
    pid_t m_pid = -1;
    int m_status = -1;
    FILE* m_in = nullptr;
    FILE* m_out = nullptr;
};

// A save removes every temporary file in the folder that no running save holds, whichever target it was for (a
// killed save's, the pattern of an earlier version), and nothing else: not the file of a save still running here
// or in another process, not a file of another pattern, a folder or a link.
TEST_F(AIContainerTest, SafeSaveLeftoverTempFilesOfEndedSavesAreRemoved) {
    // Each save sweeps as it opens: the killed one comes last, so that its file is still there.
    AiSafeSave ownSave;
    FILE* own = ownSave.open(path("q.lvb").c_str());
    ASSERT_NE(own, nullptr);
    fputs("own", own);
    fflush(own);
    PeerSave running("hold", path("r.lvb"), "peer", false);
    ASSERT_EQ(running.line(), "open");
    PeerSave killed("hold", path("k.lvb"), std::string(1000, 'k'), false);
    ASSERT_EQ(killed.line(), "open");
    killed.kill();
    killed.exitStatus();
    // The files of the running saves; the killed one's holds its 1000 bytes.
    std::vector<std::string> live;
    for (const std::string& name : folderEntries())
        if (readBytes(path(name)) != std::string(1000, 'k'))
            live.push_back(name);
    ASSERT_EQ(live.size(), 2u);
    ASSERT_EQ(folderEntries().size(), 3u);

    const std::vector<std::string> removed = {
        ".vtsave-0123456789abcdef-9abc0def-4194303-0.tmp", // an earlier version's name
        ".vtsave-0000000000000000-0000000000000000.tmp",
    };
    const std::vector<std::string> kept = {
        ".vtsave-0000000000000000-0000000000000001.txt",
        "p.lvb.tmp123",
        ".vtsave-link.tmp",
    };
    for (const std::string& name : removed)
        writeBytes(path(name), std::string(100, 'l'));
    writeBytes(path(kept[0]), "k");
    writeBytes(path(kept[1]), "k");
    ASSERT_EQ(symlink(path(kept[1]).c_str(), path(kept[2]).c_str()), 0);
    fs::create_directory(path(".vtsave-folder.tmp"));

    EXPECT_TRUE(aiSafeSaveBytes(path("p.lvb").c_str(), "new", 3));
    EXPECT_EQ(readBytes(path("p.lvb")), "new");
    std::vector<std::string> expected = kept;
    expected.push_back(".vtsave-folder.tmp");
    expected.push_back("p.lvb");
    expected.insert(expected.end(), live.begin(), live.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folderEntries(), expected);

    // The saves that were running finish as if nothing had happened.
    running.go();
    EXPECT_EQ(running.line(), "committed");
    EXPECT_EQ(running.exitStatus(), 0);
    EXPECT_TRUE(ownSave.commit());
    EXPECT_EQ(readBytes(path("r.lvb")), "peer");
    EXPECT_EQ(readBytes(path("q.lvb")), "own");
    EXPECT_FALSE(fs::exists(path("k.lvb")));
}

// Saves of processes in separate PID namespaces (containers, sandboxes) with the same host name meet in one folder:
// the sweep of one never takes the file of another's running save.
void checkSavesOfOtherProcessesSurvive(const std::string& dir, bool ownNamespaces) {
    const auto at = [&dir](const char* name) { return (fs::path(dir) / name).string(); };
    PeerSave holder("hold", at("a.lvb"), "held", ownNamespaces);
    ASSERT_EQ(holder.line(), "open");
    PeerSave other("save", at("b.lvb"), "other", ownNamespaces);
    EXPECT_EQ(other.exitStatus(), 0);
    EXPECT_TRUE(aiSafeSaveBytes(at("c.lvb").c_str(), "here", 4));
    holder.go();
    EXPECT_EQ(holder.line(), "committed");
    EXPECT_EQ(holder.exitStatus(), 0);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.lvb", "b.lvb", "c.lvb"}));
}

TEST_F(AIContainerTest, SafeSaveSweepSparesRunningSavesOfOtherProcesses) {
    checkSavesOfOtherProcessesSurvive(dir, false);
}

TEST_F(AIContainerTest, SafeSaveSweepSparesRunningSavesInOtherPidNamespaces) {
    if (geteuid() != 0 || system("unshare -p -f --kill-child true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "separate PID namespaces need root and unshare -p -f; not tested here";
    checkSavesOfOtherProcessesSurvive(dir, true);
}

// A save that is not committed, or whose content was not written, leaves the target and no temporary file.
TEST_F(AIContainerTest, SafeSaveUncommittedSaveLeavesNothing) {
    const std::string file = path("p.hrb");
    writeBytes(file, "old");
    {
        AiSafeSave save;
        FILE* fp = save.open(file.c_str());
        ASSERT_NE(fp, nullptr);
        fputs("partial", fp);
    }
    {
        AiSafeSave save;
        FILE* fp = save.open(file.c_str());
        ASSERT_NE(fp, nullptr);
        fputs("partial", fp);
        EXPECT_FALSE(save.commit(false));
    }
    EXPECT_EQ(readBytes(file), "old");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"p.hrb"});
}

} // namespace

// Lines handed over in pieces as they are made give the bytes of the whole lines saved at once, also where a line's
// count must be filled in after its block went to the file; a writer that is not committed leaves the file as it was.
TEST_F(AIContainerTest, LinesWrittenAsTheyComeGiveTheSameFile) {
    const char* tag = "TAZUlumVar";
    const std::string key = "k3y\xA7";
    std::vector<std::string> source = {"<A>", "", " <B x='1'/>"};
    source.push_back(std::string(2 * 1024 * 1024 + 5, 'x')); // longer than a block
    for (int i = 0; i < 40000; i++)
        source.push_back(std::string(static_cast<size_t>(i % 50), static_cast<char>('a' + i % 26)));
    source.push_back("</A>");

    const std::string file = path("streamed.bin");
    writeBytes(file, "previous");
    {
        AiContFileWriter writer(tag, key.c_str());
        ASSERT_TRUE(writer.open(file.c_str()));
        writer.put("before any line is dropped", 26);
        writer.newLine();
        writer.put("<A>", 3);
    }
    EXPECT_EQ(readBytes(file), "previous");

    AiContFileWriter writer(tag, key.c_str());
    ASSERT_TRUE(writer.open(file.c_str()));
    for (const std::string& line : source) {
        writer.newLine();
        for (size_t at = 0; at < line.size(); at += 7919)
            writer.put(line.data() + at, std::min<size_t>(7919, line.size() - at));
    }
    ASSERT_STREQ(writer.commit().text(), "");
    EXPECT_TRUE(readBytes(file) == referenceBytes(source, tag, key));

    // The same lines handed over in blocks of many lines, the blocks cut anywhere in a line.
    std::string all;
    std::vector<size_t> starts;
    for (const std::string& line : source) {
        starts.push_back(all.size());
        all += line;
    }
    for (size_t block : {size_t(13), size_t(65536), size_t(3 * 1024 * 1024)}) {
        SCOPED_TRACE(block);
        AiContFileWriter blocks(tag, key.c_str());
        ASSERT_TRUE(blocks.open(file.c_str()));
        size_t next = 0;
        for (size_t at = 0; at < all.size(); at += block) {
            const size_t n = std::min(block, all.size() - at);
            std::vector<size_t> local;
            for (; next < starts.size() && starts[next] < at + n; next++)
                local.push_back(starts[next] - at);
            blocks.putLines(all.data() + at, n, local.data(), local.size());
        }
        ASSERT_STREQ(blocks.commit().text(), "");
        EXPECT_TRUE(readBytes(file) == referenceBytes(source, tag, key));
    }

    const std::string missing = path("no/such/folder/f.bin");
    AiContFileWriter refused(tag, key.c_str(), "saveProject");
    EXPECT_FALSE(refused.open(missing.c_str()));
    EXPECT_EQ(std::string(refused.commit().text()), "saveProject: !fp, error when writing file " + missing);
}
