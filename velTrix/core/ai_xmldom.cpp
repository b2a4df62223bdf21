/*
 * Turns the events of the XML parser into a tree of doubly linked nodes and lets callers edit,
 * copy, search and read that tree. The readers at the end go through parseIntoTree: a start tag
 * becomes a node under m_currentTag and is stepped into, its end tag steps back to the parent, and
 * texts, comments and CDATA sections become leaves in between. A finished tree outlives its
 * builder and belongs to the caller, who deletes the document node and with it the whole tree.
 * Nodes in a tree come from the node allocator, because deletion gives them back there.
 */
#include "ai_xmldom.h"

#include "ai_pathname.h"
#include "ai_xmlnodealloc.h"
#include "ai_xmlnumber.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

// ---- AIXmlDomTag --------------------------------------------------------------------------------------------

AIXmlDomTag::AIXmlDomTag()
    : parent(nullptr), firstChild(nullptr), lastChild(nullptr), nextSibling(nullptr), previousSibling(nullptr),
      m_text(), m_type(AIXML_DOM_ROOT_NODE), m_shortName(), m_madeByAllocator(aiXmlNodeClaim(this)) {}

AIXmlDomTag::AIXmlDomTag(int type, AIXmlDomTag* aParent)
    : parent(nullptr), firstChild(nullptr), lastChild(nullptr), nextSibling(nullptr), previousSibling(nullptr),
      m_text(), m_type(type), m_shortName(), m_madeByAllocator(aiXmlNodeClaim(this)) {
    // The check runs before the link, so a refused node throws while the parent's list is still
    // untouched. A node made without a parent is not checked until it is appended.
    if (aParent) {
        checkCanBeChild(this, "AIXmlDomTag::AIXmlDomTag");
        aParent->linkLast(this);
    }
}

// For room cut with cutUnclaimed: the node is marked as the allocator's without asking
// aiXmlNodeClaim. The parent is used unchecked, so it must not be null; addTag and addLeaf test
// m_currentTag first.
AIXmlDomTag::AIXmlDomTag(FromBuilder, int type, AIXmlDomTag* aParent)
    : parent(nullptr), firstChild(nullptr), lastChild(nullptr), nextSibling(nullptr), previousSibling(nullptr),
      m_text(), m_type(type), m_shortName(), m_madeByAllocator(true) {
    aParent->linkLast(this);
}

// The children go first, then the node leaves its parent's list. Name and text share one string,
// which is destroyed by hand here, once, whichever of the two the node used.
AIXmlDomTag::~AIXmlDomTag() {
    deleteChildren();
    unlink();
    m_text.~AIString();
}

// A plain new of a node takes its room from the node allocator. The constructor's aiXmlNodeClaim
// records that in m_madeByAllocator, which checkCanBeChild later asks for.
void* AIXmlDomTag::operator new(size_t size) {
    return aiXmlNodeAllocate(size);
}

void AIXmlDomTag::operator delete(void* node) noexcept {
    aiXmlNodeFree(node);
}

// Makes a node with `extra` bytes directly behind it in the same allocation, so both are given
// back together. The constructor can throw, for instance for a document node with a parent; the
// room was taken by hand and is then freed by hand.
AIXmlDomTag* AIXmlDomTag::newWithRoom(int type, AIXmlDomTag* parent, size_t extra) {
    void* room = aiXmlNodeAllocate(sizeof(AIXmlDomTag) + extra);
    try {
        return new (room) AIXmlDomTag(type, parent);
    } catch (...) {
        aiXmlNodeFree(room);
        throw;
    }
}

// A tree gives its nodes back to the allocator when it is deleted, and a document node's children would not be
// written under an element: a child is a node the allocator made, and no document node.
void AIXmlDomTag::checkCanBeChild(const AIXmlDomTag* child, const char* who) {
    // The null test comes first because the later ones read the node's members.
    const char* why = nullptr;
    if (!child)
        why = "no node to link";
    else if (!child->m_madeByAllocator)
        why = "a node on the stack or inside another object cannot join a tree (make it with new or addChildTag)";
    else if (child->m_type == AIXML_DOM_ROOT_NODE)
        why = "a document node cannot be a child";
    if (!why)
        return;
    char message[256];
    snprintf(message, sizeof(message), "%s: %s", who, why);
    throw AIXmlException(message);
}

// Only this node or an ancestor, which has children, would close a loop: a leaf is moved without a walk up.
void AIXmlDomTag::appendChild(AIXmlDomTag* child) {
    checkCanBeChild(child, "AIXmlDomTag::appendChild");
    if (child == this || child->firstChild)
        for (const AIXmlDomTag* up = this; up; up = up->parent)
            if (up == child)
                throw AIXmlException("AIXmlDomTag::appendChild: a node cannot become a child of its own subtree");
    // Nothing was changed before this point, so a refused move leaves both trees as they were.
    // Leaving the old list first also makes a move within one parent work: appending A to the list
    // A, B gives B, A.
    child->unlink();
    linkLast(child);
}

// Does no checks and does not take the child out of an old list: the child must be detached, made
// by the allocator and no document node. In an empty list it becomes first and last at once.
void AIXmlDomTag::linkLast(AIXmlDomTag* child) {
    child->parent = this;
    child->nextSibling = nullptr;
    child->previousSibling = lastChild;
    if (lastChild)
        lastChild->nextSibling = child;
    else
        firstChild = child;
    lastChild = child;
}

// A node deleted on its own leaves no dangling pointer in its parent.
void AIXmlDomTag::unlink() {
    if (!parent)
        return;
    // At either end of the list the parent's own pointer is corrected instead of a sibling's.
    // Taking A out of A, B makes B the first child with no previous sibling; taking out the only
    // child leaves both ends null.
    if (previousSibling)
        previousSibling->nextSibling = nextSibling;
    else
        parent->firstChild = nextSibling;
    if (nextSibling)
        nextSibling->previousSibling = previousSibling;
    else
        parent->lastChild = previousSibling;
    parent = nullptr;
    nextSibling = nullptr;
    previousSibling = nullptr;
}

// Works through a chain of nodes: a node's children are spliced in before its next sibling, then the
// node (now childless) is deleted. Linear, no recursion, any depth.
int AIXmlDomTag::deleteTag(AIXmlDomTag* child) {
    // A null child is accepted only while there are no children; otherwise the search runs to the
    // end of the list and throws, as it does for a node that is not a direct child.
    if (!child && !firstChild)
        return 0;
    AIXmlDomTag* node = firstChild;
    while (node && node != child)
        node = node->nextSibling;
    if (!node)
        throw AIXmlException("AIXmlDomTag::deleteTag: tag to delete not found");
    delete node; // the destructor unlinks it from this tag
    return 0;
}

void AIXmlDomTag::deleteChildren() {
    AIXmlNodeRelease release;
    AIXmlDomTag* node = firstChild;
    // The chain is followed through the local pointer from here on, and this node already counts
    // as childless.
    firstChild = nullptr;
    lastChild = nullptr;
    while (node) {
        // Splices the grandchildren in behind their parent. For A with children A1 and A2,
        // followed by B, A2 is linked to B and A to A1, so the chain reads A, A1, A2, B and no
        // level needs a call of its own.
        if (node->firstChild) {
            node->lastChild->nextSibling = node->nextSibling;
            node->nextSibling = node->firstChild;
            node->firstChild = nullptr;
            node->lastChild = nullptr;
        }
        // Read before the links are cleared and the node is destroyed.
        AIXmlDomTag* next = node->nextSibling;
        // Without a parent the destructor's unlink returns at once. It must not follow these
        // links: a spliced node's parent is already gone, and previousSibling was not kept up
        // while splicing.
        node->parent = nullptr;
        node->nextSibling = nullptr;
        node->previousSibling = nullptr;
        // What delete does, with the release counted for the run
        node->~AIXmlDomTag();
        release.add(node);
        node = next;
    }
}

AIXmlDomTag* AIXmlDomTag::addChildTag(const char* tagName, AIXmlDomTag* before) {
    AIXmlDomTag* child = new AIXmlDomTag(AIXML_DOM_TAG_NODE, nullptr);
    child->name = tagName;
    // A `before` that is null or belongs to another parent is no error: the new tag then goes to
    // the end. Inserting X before B in A, B links A to X and X to B; before the first child, X
    // becomes firstChild.
    if (before && before->parent == this) {
        child->parent = this;
        child->nextSibling = before;
        child->previousSibling = before->previousSibling;
        if (before->previousSibling)
            before->previousSibling->nextSibling = child;
        else
            firstChild = child;
        before->previousSibling = child;
    } else {
        linkLast(child);
    }
    return child;
}

// Null adds nothing, but an empty string still makes a text node. The text goes behind the
// children already there, so getText finds it only when it becomes the first child.
void AIXmlDomTag::addText(const char* newText) {
    if (!newText)
        return;
    AIXmlDomTag* child = new AIXmlDomTag(AIXML_DOM_TEXT_NODE, nullptr);
    child->m_text = newText;
    linkLast(child);
}

// Appends without looking for the name: when the attribute exists already, both stay and lookups
// go on finding the first one.
void AIXmlDomTag::addAttribute(const char* attrName, const char* value) {
    attributes.append(attrName, value);
}

void AIXmlDomTag::addAttribute(const char* attrName, int value) {
    char buffer[32];
    aiXmlFormatNumber(buffer, value);
    attributes.append(attrName, buffer);
}

void AIXmlDomTag::addAttribute(const char* attrName, double value, int format) {
    // Written out in full, the largest double has 309 digits before the point, so the buffer
    // leaves room for a sign and decimals as well.
    char buffer[512];
    aiXmlFormatNumber(buffer, value, format);
    attributes.append(attrName, buffer);
}

namespace {

// The node kinds whose shared string is a text; for the others, document nodes included, it is a
// name. setName, setText and text() all go by this.
bool holdsText(int type) {
    return type == AIXML_DOM_TEXT_NODE || type == AIXML_DOM_INFO_NODE || type == AIXML_DOM_DATA_NODE;
}

} // namespace

// Name and text share one string: a node takes only the one of its kind, so a text set on an element never
// renames it.
void AIXmlDomTag::setName(const char* newName) {
    if (!holdsText(m_type))
        name = newName;
}

// On an element or a document node the call does nothing; use addText to give an element a text.
void AIXmlDomTag::setText(const char* newText) {
    if (holdsText(m_type))
        m_text = newText;
}

namespace {

// Copies one node without its children and leaves the copy detached. The range test takes the
// kinds from tag to data as numbered in one run, and refuses document nodes.
AIXmlDomTag* copyNode(const AIXmlDomTag* source) {
    if (source->m_type < AIXML_DOM_TAG_NODE || source->m_type > AIXML_DOM_DATA_NODE)
        throw AIXmlException(
            "AIXmlDomTag::appendChildAsCopyOfTag( AIXmlDomTag *externTag): unhandled externTag->m_type");
    AIXmlDomTag* copy = new AIXmlDomTag(source->m_type, nullptr);
    if (source->m_type == AIXML_DOM_TAG_NODE) {
        copy->name = source->name;
        copy->attributes = source->attributes;
    } else {
        copy->m_text = source->m_text;
    }
    return copy;
}

} // namespace

// Copies without recursion. The copy is built detached and linked at the end, so that copying a node into its
// own subtree does not meet its own growing copy; on an exception the part copied so far is linked all the same.
AIXmlDomTag* AIXmlDomTag::appendChildAsCopyOfTag(AIXmlDomTag* other) {
    if (!other)
        throw AIXmlException("AIXmlDomTag::appendChildAsCopyOfTag( AIXmlDomTag *externTag): !externTag");
    // Outside the try block: when `other` itself cannot be copied, nothing has been made that
    // would need linking.
    AIXmlDomTag* copyRoot = copyNode(other);
    try {
        const AIXmlDomTag* source = other->firstChild;
        AIXmlDomTag* targetParent = copyRoot; // copy of source->parent
        while (source) {
            AIXmlDomTag* copy = copyNode(source);
            targetParent->linkLast(copy);
            // Walks in document order, with targetParent moving in step with the source. For
            // children A, holding A1, and B: A is copied, the walk descends and puts A1 under A's
            // copy, climbs back to A and goes on to B, which lands under copyRoot.
            if (source->firstChild) {
                source = source->firstChild;
                targetParent = copy;
                continue;
            }
            // Climbs until a node has a next sibling. `other` is tested first, so its own siblings
            // are never copied; on reaching it targetParent has become null, but the loop then
            // ends without using it.
            while (source != other && !source->nextSibling) {
                source = source->parent;
                targetParent = targetParent->parent;
            }
            source = source == other ? nullptr : source->nextSibling;
        }
    } catch (...) {
        // Linked to this tag, the partial copy has an owner and is deleted with it.
        linkLast(copyRoot);
        throw;
    }
    linkLast(copyRoot);
    return copyRoot;
}

// Null means that there is no such attribute, which tells it apart from one with an empty value.
const char* AIXmlDomTag::findAttribute(const char* attrName) const {
    return attributes.find(attrName);
}

const char* AIXmlDomTag::getAttribute(const char* attrName) const {
    return attributes.find(attrName);
}

namespace {

// Said in a reader's reason line, so in a user's words.
[[noreturn]] void throwNoNumber(const AIXmlDomTag* tag, const char* attrName, const char* text,
                                const char* what = "is not a number") {
    throw AIStringException(aiXmlValueReason(tag->name.text(), attrName, text, what).text());
}

} // namespace

// Gives, for example, "'abc' in the attribute 'Width' of the element 'Segment' is not a number".
// The three quoted parts are cut at kAIXmlQuotedMax bytes each, so a damaged file cannot blow up
// the message; none of the pointers may be null.
AIString aiXmlValueReason(const char* element, const char* attribute, const char* text, const char* what) {
    AIString message("'");
    message.appendCut(text, static_cast<int>(strlen(text)), kAIXmlQuotedMax);
    message.append("' in the attribute '");
    message.appendCut(attribute, static_cast<int>(strlen(attribute)), kAIXmlQuotedMax);
    message.append("' of the element '");
    message.appendCut(element, static_cast<int>(strlen(element)), kAIXmlQuotedMax);
    message.append("' ");
    message.append(what);
    return message;
}

// A missing attribute leaves `value` as it was, so callers set their default before the call.
void AIXmlDomTag::getAttribute(int& value, const char* attrName) const {
    const char* found = attributes.find(attrName);
    if (found && !aiReadWholeInt(found, &value)) {
        // A whole number beyond the integer's range is a number still: the user is told which.
        double wide = 0.0;
        throwNoNumber(this, attrName, found, aiReadWholeDouble(found, &wide) ? "is out of range" : "is not a number");
    }
}

void AIXmlDomTag::getAttribute(double& value, const char* attrName) const {
    const char* found = attributes.find(attrName);
    if (found && !aiReadWholeDouble(found, &value))
        throwNoNumber(this, attrName, found);
}

void AIXmlDomTag::getCoordinate(double& value, const char* attrName) const {
    // Reads into a local first, so `value` keeps its old content when the text is no number or the
    // number is too large.
    double read = value;
    getAttribute(read, attrName);
    // Written as a negated "within the limit" so that NaN, for which comparisons are false, is
    // refused too. A value exactly at the limit passes.
    if (!(std::fabs(read) <= kAiMaxFileCoordinate))
        throwNoNumber(this, attrName, attributes.find(attrName), "is beyond 1e9 m");
    value = read;
}

// Objects only to a number beyond the limit. A missing attribute and a text that is no number both
// pass without an exception.
void AIXmlDomTag::checkCoordinateText(const char* attrName) const {
    const char* found = attributes.find(attrName);
    double value = 0.0;
    if (found && aiReadWholeDouble(found, &value) && !(std::fabs(value) <= kAiMaxFileCoordinate))
        throwNoNumber(this, attrName, found, "is beyond 1e9 m");
}

// Looks at direct children only. To visit all children of one name, pass the last one found as
// `after`; the search goes on behind it, along that node's own siblings. A null or empty name
// finds nothing.
AIXmlDomTag* AIXmlDomTag::findChildTag(const char* tagName, AIXmlDomTag* after) const {
    if (!tagName || !*tagName)
        return nullptr;
    // A length or first byte that differs spares the whole compare: readers look up many children by name, among
    // siblings whose names often begin alike.
    const int length = static_cast<int>(strlen(tagName));
    for (AIXmlDomTag* child = after ? after->nextSibling : firstChild; child; child = child->nextSibling)
        if (child->m_type == AIXML_DOM_TAG_NODE && child->name.getLength() == length &&
            child->name.text()[0] == tagName[0] &&
            memcmp(child->name.text(), tagName, static_cast<size_t>(length)) == 0)
            return child;
    return nullptr;
}

// Looks at the first child alone: when a comment, a CDATA section or an element comes before the
// text, the answer is false. `out` is emptied in that case too, and true can still come with an
// empty text.
bool AIXmlDomTag::getText(AIString& out) const {
    out.clear();
    if (!firstChild || firstChild->m_type != AIXML_DOM_TEXT_NODE)
        return false;
    out.append(firstChild->m_text);
    out.trim();
    return true;
}

// Null for elements and document nodes, whose shared string is a name; an element's text is read
// with getText.
const char* AIXmlDomTag::text() const {
    if (holdsText(m_type))
        return m_text.text();
    return nullptr;
}

// ---- AIXmlDom -----------------------------------------------------------------------------------------------

AIXmlDom::AIXmlDom() : root(new AIXmlDomTag()), m_currentTag(root) {}

// Leaves `root` alone: parseIntoTree either hands the tree to its caller or deletes it.
AIXmlDom::~AIXmlDom() = default;

// A node of `type` with `extra` bytes behind it, cut from the builder's blocks.
AIXmlDomTag* AIXmlDom::newNode(int type, AIXmlDomTag* parent, size_t extra) {
    // The constructor links the node under its parent at once, so the tree owns it before its
    // strings are filled in.
    return new (m_nodes.cutUnclaimed(sizeof(AIXmlDomTag) + extra))
        AIXmlDomTag(AIXmlDomTag::FromBuilder(), type, parent);
}

bool AIXmlDom::startXMLTag(const char* tagName, AIXmlAttributes& attrs) {
    std::vector<AIXmlRun> runs;
    for (int i = 0; i < attrs.getCount(); i++) {
        runs.push_back(AIXmlRun{attrs.nameAt(i).text(), attrs.nameAt(i).getLength()});
        runs.push_back(AIXmlRun{attrs.valueAt(i).text(), attrs.valueAt(i).getLength()});
    }
    // The strings of a list lie in separate buffers, not in one span of the input, hence the null
    // spanEnd and a copy of each.
    addTag(AIXmlRun{tagName, static_cast<int>(strlen(tagName))}, runs.data(), static_cast<int>(runs.size()), nullptr);
    // Only now, because the runs point into these strings until addTag has copied them.
    attrs.clear();
    return true;
}

// Straight from the parser's runs into the node, unless the attributes are traced as a list.
void AIXmlDom::startTag(const AIXmlRun& name, const AIXmlRun* runs, int count, const char* spanEnd) {
    // Both ways end in addTag: the base class traces the tag and reports it through startXMLTag.
    if (traceFunction)
        AIXml::startTag(name, runs, count, spanEnd);
    else
        addTag(name, runs, count, spanEnd);
}

// One allocation per element: the node, then its attribute slots, then the bytes of its name and attributes, each
// with its NUL. When the runs lie in one span of the input, the span is copied whole and the strings point into it.
void AIXmlDom::addTag(const AIXmlRun& tagName, const AIXmlRun* runs, int count, const char* spanEnd) {
    if (!m_currentTag)
        throw AIXmlException("AIXmlDom::startXMLTag: m_currentTag == NULL");
    // `count` counts runs, two for each attribute: four runs are two attributes.
    const int n = count / 2;
    if (n == 0 && tagName.length <= 1) {
        // A one-byte name and no attributes fit the node itself.
        AIXmlDomTag* tag = newNode(AIXML_DOM_TAG_NODE, m_currentTag, 0);
        // The constructor zeroed m_shortName, so the NUL behind the letter is already there. An
        // empty name leaves the string empty.
        if (tagName.length == 1) {
            tag->m_shortName[0] = tagName.bytes[0];
            tag->name.borrowInPlace(tag->m_shortName, 1);
        }
        m_currentTag = tag;
        return;
    }
    const size_t slots = AIXmlAttributes::roomFor(n);
    size_t bytes = slots;
    // The span takes in what stands between the runs, such as blanks, equals signs and quotes. The
    // extra byte holds the NUL of a last run that ends exactly at spanEnd.
    const size_t span = spanEnd ? static_cast<size_t>(spanEnd - tagName.bytes) : 0;
    if (spanEnd) {
        bytes += span + 1;
    } else {
        bytes += static_cast<size_t>(tagName.length) + 1;
        for (int i = 0; i < 2 * n; i++)
            bytes += static_cast<size_t>(runs[i].length) + 1;
    }
    AIXmlDomTag* tag = newNode(AIXML_DOM_TAG_NODE, m_currentTag, bytes);
    char* room = reinterpret_cast<char*>(tag + 1);
    // The slots lie right behind the node because they need its alignment; the characters after
    // them need none. Being in the node's own block, they live as long as its list.
    tag->attributes.useSlotsAt(room, n);
    char* chars = room + slots;
    if (spanEnd) {
        memcpy(chars, tagName.bytes, span);
        chars[span] = 0;
        // A run keeps its offset from the name's first byte. In Seg Id="7" the name is at 0, Id at
        // 4 and 7 at 8; their NULs overwrite the blank at 3, the equals sign at 6 and the quote at
        // 9, in the copy only.
        auto point = [chars, &tagName](AIString& target, const AIXmlRun& run) {
            char* at = chars + (run.bytes - tagName.bytes);
            at[run.length] = 0;
            target.borrowInPlace(at, run.length);
        };
        point(tag->name, tagName);
        for (int i = 0; i < n; i++) {
            point(tag->attributes.nameAt(i), runs[2 * i]);
            point(tag->attributes.valueAt(i), runs[2 * i + 1]);
        }
    } else {
        // Packs the strings one behind the other: Seg, Id and 7 start at 0, 4 and 7 and fill the 9
        // bytes counted above.
        auto place = [&chars](AIString& target, const char* text, int length) {
            target.borrow(chars, text, length);
            chars += length + 1;
        };
        place(tag->name, tagName.bytes, tagName.length);
        for (int i = 0; i < n; i++) {
            place(tag->attributes.nameAt(i), runs[2 * i].bytes, runs[2 * i].length);
            place(tag->attributes.valueAt(i), runs[2 * i + 1].bytes, runs[2 * i + 1].length);
        }
    }
    tag->attributes.setCount(n);
    // What comes next goes under this tag until endXMLTag steps back to its parent.
    m_currentTag = tag;
}

// The name is not compared here; the parser's tag stack does that. Stepping up from the document
// node leaves m_currentTag null, which the next event answers with an exception.
bool AIXmlDom::endXMLTag(const char*) {
    if (!m_currentTag)
        throw AIXmlException("AIXmlDom::endXMLTag: m_currentTag == NULL");
    m_currentTag = m_currentTag->parent;
    return true;
}

namespace {

[[noreturn]] void throwNoCurrentTag(const char* event) {
    char message[512];
    snprintf(message, sizeof(message), "AIXmlDom::%s: m_currentTag == NULL", event);
    throw AIXmlException(message);
}

} // namespace

void AIXmlDom::addLeaf(int type, const char* text, const char* event) {
    if (!m_currentTag)
        throwNoCurrentTag(event);
    const int length = static_cast<int>(strlen(text));
    AIXmlDomTag* node = newNode(type, m_currentTag, static_cast<size_t>(length) + 1);
    // The parser's text is valid only during the event, so it is copied behind the node.
    // m_currentTag stays where it is: a leaf takes no children.
    node->m_text.borrow(reinterpret_cast<char*>(node + 1), text, length);
}

bool AIXmlDom::textXML(const char* text) {
    addLeaf(AIXML_DOM_TEXT_NODE, text, "textXML");
    return true;
}

bool AIXmlDom::commentXML(const char* text) {
    addLeaf(AIXML_DOM_INFO_NODE, text, "commentXML");
    return true;
}

bool AIXmlDom::cdataXML(const char* text) {
    addLeaf(AIXML_DOM_DATA_NODE, text, "cdataXML");
    return true;
}

// ---- parse and find -----------------------------------------------------------------------------------------

namespace {

// For "%s" in the log functions, which must not be given a null pointer.
const char* orEmpty(const char* text) {
    return text ? text : "";
}

// Parses with a fresh tree builder; on failure logs the open tags, deletes the tree and answers null.
template <class Run>
AIXmlDomTag* parseIntoTree(Run run, const char* what, void* logContext, AIXmlLogFunction logFunction,
                           AIXmlLogFunction traceFunction, AIString* reason, AIProgress* progress) {
    // Emptied up front, so a reason left from an earlier call cannot be taken for this one's.
    if (reason)
        reason->clear();
    AIXmlDom* dom;
    try {
        dom = new AIXmlDom;
    } catch (...) {
        return nullptr;
    }
    dom->logFunction = logFunction;
    dom->traceFunction = traceFunction;
    dom->logContext = logContext;
    dom->setProgress(progress);
    AIXmlDomTag* result = nullptr;
    try {
        // False comes without an exception, as when the file cannot be opened; the tree made by
        // the builder's constructor must go then as well.
        if (run(*dom))
            result = dom->root;
        else
            delete dom->root;
    } catch (...) {
        // No exception leaves this function; callers see null. The tags still open are listed from
        // the outermost inwards, which shows where in the document the parse stopped. A parse
        // stopped by its watcher is not logged.
        if (logFunction && dom->failure() != AIXmlFailure_Cancelled) {
            logFunction(logContext, "Exception when parsing file %s", what);
            logFunction(logContext, " xmlCallStack:");
            for (AIXmlTagStackEntry* e = dom->m_tagStack.first; e; e = e->next)
                logFunction(logContext, " tagName: %s", e->m_tagName.text());
        }
        delete dom->root;
    }
    // Copied out before the builder, which owns the text, is deleted.
    if (!result && reason)
        *reason = dom->reason();
    delete dom;
    return result;
}

// Searches only the top level of the document and returns the first match; comments and texts
// beside it are skipped.
AIXmlDomTag* findBaseTag(AIXmlDomTag* document, const char* baseName) {
    for (AIXmlDomTag* child = document->firstChild; child; child = child->nextSibling)
        if (child->m_type == AIXML_DOM_TAG_NODE && child->name == baseName)
            return child;
    return nullptr;
}

} // namespace

AIXmlDomTag* parseAIXmlDomFile(const char* fileName, void* logContext, AIXmlLogFunction logFunction,
                               AIXmlLogFunction traceFunction, AIString* reason, AIProgress* progress) {
    return parseIntoTree([fileName](AIXmlDom& dom) { return dom.parseFile(fileName); }, orEmpty(fileName), logContext,
                         logFunction, traceFunction, reason, progress);
}

AIXmlDomTag* parseAIXmlDomFileDefault(const char* fileName, AIXmlLogFunction logFunction,
                                      AIXmlLogFunction traceFunction) {
    return parseAIXmlDomFile(fileName, nullptr, logFunction, traceFunction);
}

AIXmlDomTag* parseAIXmlDomContainer(AIStringContainer* container, void* logContext, AIXmlLogFunction logFunction,
                                    AIXmlLogFunction traceFunction, AIString* reason, AIProgress* progress) {
    return parseIntoTree([container](AIXmlDom& dom) { return dom.parseStringContainer(container); },
                         "AIStringContainer", logContext, logFunction, traceFunction, reason, progress);
}

AIXmlDomTag* parseAIXmlDomContainerDefault(AIStringContainer* container, AIXmlLogFunction logFunction,
                                           AIXmlLogFunction traceFunction) {
    return parseAIXmlDomContainer(container, nullptr, logFunction, traceFunction);
}

// Returns the document node, which the caller must delete; `baseTag` receives a node inside that
// tree and dies with it. On failure `baseTag` is not written.
AIXmlDomTag* readAIXmlDomObjectFromFile(AIXmlDomTag** baseTag, const char* fileName, const char* baseName,
                                        void* logContext, AIXmlLogFunction logFunction, AIXmlLogFunction traceFunction,
                                        AIString* reason, AIProgress* progress) {
    AIXmlDomTag* document = parseAIXmlDomFile(fileName, logContext, logFunction, traceFunction, reason, progress);
    if (!document)
        return nullptr;
    AIXmlDomTag* found = findBaseTag(document, baseName);
    if (!found) {
        if (logFunction)
            logFunction(logContext, "Error: No base Tag '%s' found in file %s", orEmpty(baseName),
                        aiPathDisplayText(fileName).text());
        // The parse itself succeeded, so `reason` stays empty here, and aiXmlContentReason then
        // says that the file is not of the expected kind or is damaged.
        delete document;
        return nullptr;
    }
    if (baseTag)
        *baseTag = found;
    return document;
}

// Ownership and failure are as in readAIXmlDomObjectFromFile: delete the returned document, not
// the base tag, and read `baseTag` only when the result is not null.
AIXmlDomTag* readAIXmlDomObjectFromContainer(AIXmlDomTag** baseTag, AIStringContainer* container, const char* baseName,
                                             void* logContext, AIXmlLogFunction logFunction,
                                             AIXmlLogFunction traceFunction, AIString* reason, AIProgress* progress) {
    AIXmlDomTag* document = parseAIXmlDomContainer(container, logContext, logFunction, traceFunction, reason, progress);
    if (!document)
        return nullptr;
    AIXmlDomTag* found = findBaseTag(document, baseName);
    if (!found) {
        if (logFunction)
            logFunction(logContext, "Error: No base Tag '%s' found in container content", orEmpty(baseName));
        delete document;
        return nullptr;
    }
    if (baseTag)
        *baseTag = found;
    return document;
}
