// The XML tree: nodes, the parser receiver that builds a tree, and the functions that parse a file or a
// character container into a tree and find its base element.
#ifndef VELTRIX_CORE_AI_XMLDOM_H
#define VELTRIX_CORE_AI_XMLDOM_H

#include "ai_xml.h"
#include "ai_xmlnodealloc.h"

#include <cstddef>

// Node types (`m_type`); 1 is not used.
constexpr int AIXML_DOM_ROOT_NODE = 0; // document node: its children are the top-level items
constexpr int AIXML_DOM_TAG_NODE = 2;
constexpr int AIXML_DOM_TEXT_NODE = 3;
constexpr int AIXML_DOM_INFO_NODE = 4; // comment
constexpr int AIXML_DOM_DATA_NODE = 5; // CDATA section, "]]>" held unescaped

// A coordinate read from a file beyond this in size (metres) is no place a bridge stands: the file is refused.
constexpr double kAiMaxFileCoordinate = 1e9;

// The reader's line about a value: "'<text>' in the attribute '<attribute>' of the element '<element>' <what>", the
// names and the text cut to a readable length. The typed getters throw it; a reader that judges a value later (a
// formula computed) says the same.
AIString aiXmlValueReason(const char* element, const char* attribute, const char* text, const char* what);

// A node owns its children; deleting a node deletes its subtree (without recursion, so any depth is fine)
// and unlinks it from its parent. A tree is changed by one thread at a time; separate trees may be changed and
// deleted on separate threads, also when their nodes come from one parsed document.
// Every child comes from the node allocator (ai_xmlnodealloc.h), which its deletion gives it back to: a node made
// with new, addChildTag, addText, a copy or a parse. A node on the stack or a member of another object may hold a
// tree as its root, but is never linked below another node.
class AIXmlDomTag {
public:
    AIXmlDomTag();
    // Throws AIXmlException, nothing linked, when `parent` is given and the node is no allocator's (not made with
    // new) or a document node.
    AIXmlDomTag(int type, AIXmlDomTag* parent);
    AIXmlDomTag(const AIXmlDomTag&) = delete;
    AIXmlDomTag& operator=(const AIXmlDomTag&) = delete;
    ~AIXmlDomTag();

    // A node's strings may lie behind it in its room; parsed nodes share blocks. Delete gives either back to the
    // node allocator.
    static void* operator new(size_t size);
    static void* operator new(size_t, void* place) noexcept { return place; }
    static void operator delete(void* node) noexcept;
    static void operator delete(void*, void*) noexcept {}
    // A new node of `type` with `extra` bytes behind it, appended to `parent` when there is one.
    static AIXmlDomTag* newWithRoom(int type, AIXmlDomTag* parent, size_t extra);

    // Construction and change
    AIXmlDomTag* addChildTag(const char* name, AIXmlDomTag* before);
    void addText(const char* text);
    void deleteChildren();
    void addAttribute(const char* name, const char* value);
    void addAttribute(const char* name, int value);
    // format 0 writes "%lg", any other "%lf"; -1 asks for the library default ("%lf").
    void addAttribute(const char* name, double value, int format);
    void setName(const char* newName);
    void setText(const char* newText);
    AIXmlDomTag* appendChildAsCopyOfTag(AIXmlDomTag* other);
    // Unlinks the child and deletes it with its subtree; 0. Throws AIXmlException, nothing changed, when it is no
    // child of this tag (a null child of a tag without children is nothing to do).
    int deleteTag(AIXmlDomTag* child);

    // Queries
    const char* findAttribute(const char* attrName) const;
    const char* getAttribute(const char* attrName) const;
    // Unchanged when absent. A present value that is not one finite decimal number (hexadecimal, "nan", "inf", out
    // of range, empty, trailing characters) throws AIStringException naming the element and the attribute.
    void getAttribute(int& value, const char* attrName) const;
    void getAttribute(double& value, const char* attrName) const;
    // A coordinate: as the double above, and a value beyond kAiMaxFileCoordinate in size throws as well, unchanged.
    void getCoordinate(double& value, const char* attrName) const;
    // A coordinate kept as text that may be a formula: a plain number beyond kAiMaxFileCoordinate in size throws as
    // getCoordinate does; any other text is its reader's to judge.
    void checkCoordinateText(const char* attrName) const;
    AIXmlDomTag* findChildTag(const char* tagName, AIXmlDomTag* after) const;
    bool getText(AIString& out) const;
    // The text of a text, comment or CDATA node; null for tag and document nodes.
    const char* text() const;

    // Links `child` as the last child, unlinking it from its parent first: a node moves between trees, parsed or
    // built, and may outlive the document it was parsed in. Throws AIXmlException, nothing changed, when `child` is
    // null, not made by the node allocator (a node on the stack or a member of another object), a document node,
    // or this node or one of its ancestors.
    void appendChild(AIXmlDomTag* child);

    AIXmlDomTag* parent;
    AIXmlDomTag* firstChild;
    AIXmlDomTag* lastChild;
    AIXmlDomTag* nextSibling;
    AIXmlDomTag* previousSibling;
    AIXmlAttributes attributes;
    // A node is an element or holds a text, never both: its name and its text are one string. Element nodes use
    // `name`, text, comment and CDATA nodes `m_text`.
    union {
        AIString m_text;
        AIString name;
    };
    int m_type;

private:
    friend class AIXmlDom;

    struct FromBuilder {};
    // A node of `type` (no document node) that a builder cut unstamped for it: stamped here and linked last below
    // `parent`, with nothing to check.
    AIXmlDomTag(FromBuilder, int type, AIXmlDomTag* parent);

    void unlink();
    // Links a free node as the last child.
    void linkLast(AIXmlDomTag* child);
    // Throws AIXmlException naming `who` unless `child` may be linked below a node.
    static void checkCanBeChild(const AIXmlDomTag* child, const char* who);

    char m_shortName[2];    // a parsed name of one byte and its NUL
    bool m_madeByAllocator; // the allocator's stamp: its deletion gives the node back there
};

// Builds a tree from the parser's events. The tree is not deleted with this object: whoever takes `root` owns it.
class AIXmlDom : public AIXml {
public:
    AIXmlDom();
    ~AIXmlDom() override;

    bool startXMLTag(const char* name, AIXmlAttributes& attributes) override;
    bool endXMLTag(const char* name) override;
    bool textXML(const char* text) override;
    bool commentXML(const char* text) override;
    bool cdataXML(const char* text) override;

    AIXmlDomTag* root;
    AIXmlDomTag* m_currentTag;

protected:
    void startTag(const AIXmlRun& name, const AIXmlRun* runs, int count, const char* spanEnd) override;

private:
    AIXmlDomTag* newNode(int type, AIXmlDomTag* parent, size_t extra);
    void addTag(const AIXmlRun& name, const AIXmlRun* runs, int count, const char* spanEnd);
    void addLeaf(int type, const char* text, const char* event);

    AIXmlNodeBlocks m_nodes; // the blocks that new nodes are cut from
};

// All return the document node (owned by the caller) or null after logging; none of them throws. On null, *reason
// (when given) says why where it is known (AIXml::reason): the line a message adds after its own text. A parse
// that `progress` (when given) stopped returns null without a log line or reason.
AIXmlDomTag* parseAIXmlDomFile(const char* fileName, void* logContext, AIXmlLogFunction logFunction,
                               AIXmlLogFunction traceFunction, AIString* reason = nullptr,
                               AIProgress* progress = nullptr);
AIXmlDomTag* parseAIXmlDomFileDefault(const char* fileName, AIXmlLogFunction logFunction,
                                      AIXmlLogFunction traceFunction);
AIXmlDomTag* parseAIXmlDomContainer(AIStringContainer* container, void* logContext, AIXmlLogFunction logFunction,
                                    AIXmlLogFunction traceFunction, AIString* reason = nullptr,
                                    AIProgress* progress = nullptr);
AIXmlDomTag* parseAIXmlDomContainerDefault(AIStringContainer* container, AIXmlLogFunction logFunction,
                                           AIXmlLogFunction traceFunction);
// Also sets *baseTag to the first top-level element named `baseName`; fails when there is none.
AIXmlDomTag* readAIXmlDomObjectFromFile(AIXmlDomTag** baseTag, const char* fileName, const char* baseName,
                                        void* logContext, AIXmlLogFunction logFunction, AIXmlLogFunction traceFunction,
                                        AIString* reason = nullptr, AIProgress* progress = nullptr);
AIXmlDomTag* readAIXmlDomObjectFromContainer(AIXmlDomTag** baseTag, AIStringContainer* container, const char* baseName,
                                             void* logContext, AIXmlLogFunction logFunction,
                                             AIXmlLogFunction traceFunction, AIString* reason = nullptr,
                                             AIProgress* progress = nullptr);

#endif
