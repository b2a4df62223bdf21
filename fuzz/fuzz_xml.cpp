// The XML parser over a line container (and, for one input mode, over a file read in small blocks), then the writer
// on whatever parsed: no crash, leak or hang, and a tree with ordinary names always reads back from what was written.
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

bool ordinaryName(const AIString& s) {
    if (s.getLength() == 0)
        return false;
    for (int i = 0; i < s.getLength(); i++) {
        unsigned char c = static_cast<unsigned char>(s.charAt(i));
        if (!(isalnum(c) || c == '_' || c == '.' || c == ':' || c == '-'))
            return false;
    }
    return true;
}

bool ordinaryTree(const AIXmlDomTag* tag) {
    for (const AIXmlDomTag* c = tag->firstChild; c; c = c->nextSibling) {
        if (c->m_type != AIXML_DOM_TAG_NODE)
            continue;
        if (!ordinaryName(c->name))
            return false;
        for (int i = 0; i < c->attributes.getCount(); i++)
            if (!ordinaryName(c->attributes.nameAt(i)))
                return false;
        if (!ordinaryTree(c))
            return false;
    }
    return true;
}

void quiet(void*, const char*, ...) {}

std::string scratchFile(const char* name) {
    return std::string("/tmp/vt_fuzz_xml_") + std::to_string(getpid()) + "_" + name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const int mode = data[0] % 4;
    // Files are read in blocks of 1 to 63 bytes (or the reader's own size), so that block ends fall everywhere.
    aiSetReadBlockSize(static_cast<size_t>(data[0] >> 2));
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);

    AIXmlDomTag* tree = nullptr;
    if (mode == 0) {
        std::string path = scratchFile("in.xml");
        FILE* f = fopen(path.c_str(), "wb");
        fwrite(input.data(), 1, input.size(), f);
        fclose(f);
        tree = parseAIXmlDomFile(path.c_str(), nullptr, quiet, quiet);
        unlink(path.c_str());
    } else {
        AIStringList lines;
        for (size_t p = 0; p <= input.size();) {
            size_t q = input.find('\n', p);
            if (q == std::string::npos)
                q = input.size();
            lines.appendNew()->text.append(input.data() + p, static_cast<int>(q - p));
            p = q + 1;
        }
        AIStringListCont in(&lines);
        tree = parseAIXmlDomContainer(&in, nullptr, quiet, mode == 2 ? quiet : nullptr);
    }
    if (!tree)
        return 0;

    setAIXmlWriteIndent(mode, mode & 1);
    AIString text;
    writeAIXmlDomObjectToString(&text, tree, nullptr, quiet, quiet);

    AIStringList written;
    AIStringListCont out(&written);
    writeAIXmlDomObjectToContainer(tree, &out, nullptr, quiet, nullptr);
    AIStringListCont back(&written);
    AIXmlDomTag* reread = parseAIXmlDomContainer(&back, nullptr, nullptr, nullptr);
    if (!reread && ordinaryTree(tree))
        __builtin_trap(); // what the writer wrote must read back

    if (mode == 0) {
        std::string path = scratchFile("out.xml");
        writeAIXmlDomObjectToFile(tree, path.c_str(), nullptr, quiet, nullptr);
        AIXmlDomTag* fromFile = parseAIXmlDomFile(path.c_str(), nullptr, nullptr, nullptr);
        if (!fromFile && ordinaryTree(tree))
            __builtin_trap();
        delete fromFile;
        unlink(path.c_str());
    }

    AIXmlDomTag copy;
    try {
        copy.appendChildAsCopyOfTag(tree->firstChild ? tree->firstChild : tree);
    } catch (...) {
    }
    delete reread;
    delete tree;
    return 0;
}
