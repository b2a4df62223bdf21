/*
 * Holds a diagram's items in drawing order, finds them by name or pick name, and writes and reads
 * them as XML. The list owns its items and makes them through aiCreateSelDataItem, so the kind
 * sets the private counts and attribute names that saving and loading rely on. Name lookups go
 * through a lazily built index from name to position; whatever renames or removes an item has to
 * mark it stale. A refresh against the project clears the used flags, marks or adds the delivered
 * names, then removes what stayed unused.
 */
#include "ai_glseldata.h"

#include "ai_apphooks.h"
#include "ai_glbaseproject.h"
#include "ai_xmldom.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const int kDoubleFormat = 1;
const char* const kUndefinedName = "undefined";
// Display names are compared over at most this many bytes.
const size_t kDisplayNameCompare = 5000;

// The counts are public fields set by the kind; clamping them to 0 .. 10 keeps the XML loops
// inside the fixed arrays.
int clampCount(int n) {
    return std::min(std::max(n, 0), kAiSelDataPrivMax);
}

// Finite values beyond the float range become its limits (the conversion would be undefined).
void readFloat(const AIXmlDomTag* tag, const char* name, float& value) {
    // Starts from the present value, so that it stays when getAttribute writes nothing. Infinities
    // and NaN skip the clamp, as a float can hold them.
    double v = value;
    tag->getAttribute(v, name);
    if (std::isfinite(v))
        v = std::min(std::max(v, -double(FLT_MAX)), double(FLT_MAX));
    value = static_cast<float>(v);
}

} // namespace

// ---- AiSelDataItem -------------------------------------------------------------------------------------------

AiSelDataItem::AiSelDataItem()
    : visState(1), flashState(0), used(false), colour{0.2f, 0.4f, 0.7f}, group(0), pickName(0), hiddenByGroup(false),
      lineWidth(1.0), lineType(0), legend(1), type(0), privIntCount(0), privDoubleCount(0),
      privTextCount(0), privInt{}, privDouble{}, m_owner(nullptr) {}

AiSelDataItem::~AiSelDataItem() = default;

const char* AiSelDataItem::privIntName(int) const {
    return kUndefinedName;
}

const char* AiSelDataItem::privDoubleName(int) const {
    return kUndefinedName;
}

const char* AiSelDataItem::privTextName(int) const {
    return kUndefinedName;
}

// The owner is not copied: an item assigned to while it sits in a list stays with that list, and
// setName marks the list's index stale. The private arrays are copied whole, whatever the counts
// say.
AiSelDataItem& AiSelDataItem::operator=(const AiSelDataItem& other) {
    if (this == &other)
        return *this;
    setName(other.m_name.text());
    visState = other.visState;
    flashState = other.flashState;
    used = other.used;
    std::copy(other.colour, other.colour + 3, colour);
    group = other.group;
    // A pick name stands for a position in a list, so the source's number would be wrong for the
    // copy.
    pickName = 0;
    hiddenByGroup = other.hiddenByGroup;
    lineWidth = other.lineWidth;
    lineType = other.lineType;
    legend = other.legend;
    type = other.type;
    for (int i = 0; i < kAiSelDataPrivMax; ++i) {
        privInt[i] = other.privInt[i];
        privDouble[i] = other.privDouble[i];
        privText[i] = other.privText[i];
    }
    return *this;
}

// The new item joins no list, so the caller has to delete it.
AiSelDataItem* AiSelDataItem::createCopy() const {
    AiSelDataItem* copy = aiCreateSelDataItem(type);
    if (copy)
        *copy = *this;
    return copy;
}

// Null becomes the empty name. Code that changes m_name without this method must look after the
// index itself, as appendNewItem does.
void AiSelDataItem::setName(const char* name) {
    m_name = name ? name : "";
    if (m_owner)
        m_owner->nameIndexChanged();
}

// The two passes are independent: an item with flashState 1 and visState 1 is drawn in both, one
// with flashState 1 and visState 0 in the flash pass alone.
bool AiSelDataItem::isDrawnInPass(bool flashPass) const {
    if (hiddenByGroup)
        return false;
    return flashPass ? flashState == 1 : visState > 0;
}

bool AiSelDataItem::isShown() const {
    return (flashState != 0 || visState > 0) && !hiddenByGroup;
}

// ---- AiSelDataAll --------------------------------------------------------------------------------------------

AiSelDataAll::AiSelDataAll()
    : groupHidden{0, 0, 0}, varIndex(-1), diagramKind(0), project(nullptr), filterEnabled(0), countActive(0),
      m_indexValid(false) {
    for (int i = 0; i < 3; ++i) {
        char name[32];
        snprintf(name, sizeof name, "Group %d", i);
        groupNames[i] = name;
    }
}

AiSelDataAll::~AiSelDataAll() {
    deleteItems();
}

// Delegating to the default constructor gives the members valid values before the assignment
// clears the list; project stays null.
AiSelDataAll::AiSelDataAll(const AiSelDataAll& other) : AiSelDataAll() {
    *this = other;
}

AiSelDataAll& AiSelDataAll::operator=(const AiSelDataAll& other) {
    if (this == &other)
        return *this;
    clear();
    diagramKind = other.diagramKind;
    varIndex = other.varIndex;
    biBaseName = other.biBaseName;
    filterEnabled = other.filterEnabled;
    countActive = other.countActive;
    filterText = other.filterText;
    for (int i = 0; i < 3; ++i) {
        groupNames[i] = other.groupNames[i];
        groupHidden[i] = other.groupHidden[i];
    }
    for (const AiSelDataItem* source : other.m_items) {
        AiSelDataItem* copy = aiCreateSelDataItem(source->type);
        // Types the program does not make are left out, so the copy may be shorter and its
        // positions may differ from the source's.
        if (!copy)
            continue;
        *copy = *source;
        // The assignment above does not carry the owner; without this line a later rename would
        // not reach this list's index.
        copy->m_owner = this;
        m_items.push_back(copy);
    }
    m_indexValid = false;
    return *this;
}

void AiSelDataAll::deleteItems() {
    for (AiSelDataItem* item : m_items)
        delete item;
    m_items.clear();
    m_nameIndex.clear();
    m_indexValid = false;
}

void AiSelDataAll::clear() {
    deleteItems();
    countActive = 0;
    filterText.clear();
}

// Finds the position of an exactly equal name, rebuilding the index first if it is stale. Emplace
// keeps the entry that is already there, so for the names A, B, A the answer for A is 0, not 2.
// Empty names are not indexed and answer -1.
int AiSelDataAll::indexOfName(const char* name) const {
    if (!name || !*name)
        return -1;
    if (!m_indexValid) {
        m_nameIndex.clear();
        m_nameIndex.reserve(m_items.size());
        for (size_t i = 0; i < m_items.size(); ++i)
            if (!m_items[i]->m_name.isEmpty())
                m_nameIndex.emplace(m_items[i]->m_name.text(), static_cast<int>(i));
        m_indexValid = true;
    }
    auto found = m_nameIndex.find(name);
    return found == m_nameIndex.end() ? -1 : found->second;
}

// Sets m_name directly, because setName would make the index stale and a run of additions would
// then rebuild it for each lookup. The new name is entered into a valid index instead.
AiSelDataItem* AiSelDataAll::appendNewItem(const char* name, int visState, int type) {
    AiSelDataItem* item = aiCreateSelDataItem(type);
    if (!item)
        return nullptr;
    item->m_name = name ? name : "";
    item->visState = visState;
    item->flashState = 0;
    item->used = true;
    item->m_owner = this;
    m_items.push_back(item);
    // Appending never changes the first item of a name that is already indexed.
    if (m_indexValid && !item->m_name.isEmpty())
        m_nameIndex.emplace(item->m_name.text(), count() - 1);
    return item;
}

// Null has three meanings here: a blank name, a name already present, or a type the program does
// not make. A caller that needs to tell them apart must check beforehand.
AiSelDataItem* AiSelDataAll::addNameOrMarkUsed(const char* name, int type) {
    if (!name || AIString(name).isBlank())
        return nullptr;
    // The lookup goes by name alone: an existing item of another type is marked used and keeps its
    // type.
    const int index = indexOfName(name);
    if (index >= 0) {
        m_items[index]->used = true;
        return nullptr;
    }
    return appendNewItem(name, 1, type);
}

void AiSelDataAll::removeUnusedItems() {
    // A stable partition keeps the unused pointers intact at the end, where they can still be
    // deleted; std::remove_if would leave unspecified values there. The index goes stale because
    // the kept items move up.
    auto kept = std::stable_partition(m_items.begin(), m_items.end(), [](AiSelDataItem* i) { return i->used; });
    for (auto it = kept; it != m_items.end(); ++it)
        delete *it;
    m_items.erase(kept, m_items.end());
    m_indexValid = false;
}

bool AiSelDataAll::removeItem(AiSelDataItem* item) {
    // Compares pointers without following them, so a pointer that is not in the list is simply
    // answered with false.
    auto found = std::find(m_items.begin(), m_items.end(), item);
    if (!item || found == m_items.end())
        return false;
    delete item;
    m_items.erase(found);
    m_indexValid = false;
    return true;
}

// Searches the list in order, since the index knows the items' own names and not the display names
// a project may give them. An empty display name matches nothing, not even an empty text.
AiSelDataItem* AiSelDataAll::findItemByName(const char* text) const {
    if (!text)
        return nullptr;
    for (AiSelDataItem* item : m_items) {
        const AIString* shown = project ? project->displayName(item->m_name) : &item->m_name;
        if (!shown->isEmpty() && strncmp(shown->text(), text, kDisplayNameCompare) == 0)
            return item;
    }
    return nullptr;
}

bool AiSelDataAll::isNameFree(const char* name) const {
    if (!name || AIString(name).isBlank())
        return false;
    return indexOfName(name) < 0;
}

AiSelDataItem* AiSelDataAll::getItemByPickName(int pickName) const {
    return item(pickName - 1);
}

// Pick names follow the present positions, so they have to be assigned again after the list
// changes. With three items numbered 1 to 3, removing the second moves the third to position 1,
// but its pick name 3 still looks at position 2 and finds null.
void AiSelDataAll::assignPickNames() {
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->pickName = static_cast<int>(i) + 1;
}

void AiSelDataAll::setUsedFlags(bool used) {
    for (AiSelDataItem* item : m_items)
        item->used = used;
}

// Changes the copies in the present items; groupHidden is not touched, and items appended
// afterwards do not get the flag.
void AiSelDataAll::setGroupHidden(int group, bool hidden) {
    for (AiSelDataItem* item : m_items)
        if (item->group == group)
            item->hiddenByGroup = hidden;
}

// ---- XML -----------------------------------------------------------------------------------------------------

void AiSelDataAll::saveToXml(AIXmlDomTag* parent) const {
    AIXmlDomTag* tag = parent->addChildTag("AiSelDataAll", nullptr);
    if (!biBaseName.isBlank())
        tag->addAttribute("BIBaseName", biBaseName.text());
    tag->addAttribute("VarIndex", varIndex);
    char name[32];
    for (int i = 0; i < 3; ++i) {
        snprintf(name, sizeof name, "HideGroup%d", i);
        tag->addAttribute(name, groupHidden[i]);
    }
    AIXmlDomTag* groups = tag->addChildTag("GroupNames", nullptr);
    for (int i = 0; i < 3; ++i) {
        if (groupNames[i].isBlank())
            continue;
        snprintf(name, sizeof name, "Name%d", i);
        groups->addAttribute(name, groupNames[i].text());
    }

    for (const AiSelDataItem* item : m_items) {
        AIXmlDomTag* selData = tag->addChildTag("SelData", nullptr);
        selData->addAttribute("Name", item->m_name.text());
        selData->addAttribute("Type", aiSelDataTypeName(item->type));
        selData->addAttribute("Group", item->group);
        AIXmlDomTag* param = selData->addChildTag("ParamData", nullptr);
        param->addAttribute("VisState", item->visState);
        param->addAttribute("FlashState", item->flashState);
        param->addAttribute("Legende", item->legend);
        param->addAttribute("ColR", static_cast<double>(item->colour[0]), kDoubleFormat);
        param->addAttribute("ColG", static_cast<double>(item->colour[1]), kDoubleFormat);
        param->addAttribute("ColB", static_cast<double>(item->colour[2]), kDoubleFormat);
        param->addAttribute("LineWidth", item->lineWidth, kDoubleFormat);
        param->addAttribute("LineType", item->lineType);
        AIXmlDomTag* priv = param->addChildTag("AiSelDataItem", nullptr);
        // The private values are stored under the names the kind gives them, not by position. Two
        // values of a kind sharing a name could not be told apart on reading, and renaming one
        // loses the link to saved files.
        AIXmlDomTag* ints = priv->addChildTag("PrivInt", nullptr);
        for (int i = 0; i < clampCount(item->privIntCount); ++i)
            ints->addAttribute(item->privIntName(i), item->privInt[i]);
        AIXmlDomTag* doubles = priv->addChildTag("PrivDouble", nullptr);
        for (int i = 0; i < clampCount(item->privDoubleCount); ++i)
            doubles->addAttribute(item->privDoubleName(i), item->privDouble[i], kDoubleFormat);
        AIXmlDomTag* texts = priv->addChildTag("PrivString", nullptr);
        for (int i = 0; i < clampCount(item->privTextCount); ++i)
            texts->addAttribute(item->privTextName(i), item->privText[i].text());
    }

    // The filter is written for diagrams that have one, even with no active filters; the reader
    // takes a Filter tag whatever filterEnabled says.
    if (filterEnabled) {
        AIXmlDomTag* filter = tag->addChildTag("Filter", nullptr);
        filter->addAttribute("CountActive", countActive);
        if (!filterText.isBlank())
            filter->addText(filterText.text());
    }
}

// The old items are gone even when the parent is null or has no such tag. Clearing does not reset
// the group names, which therefore stay where the XML has no name for them; blank ones are not
// written.
void AiSelDataAll::openFromXml(const AIXmlDomTag* parent) {
    clear();
    const AIXmlDomTag* tag = parent ? parent->findChildTag("AiSelDataAll", nullptr) : nullptr;
    if (!tag)
        return;
    const char* baseName = tag->findAttribute("BIBaseName");
    biBaseName = baseName ? baseName : "";
    tag->getAttribute(varIndex, "VarIndex");
    char name[32];
    if (const AIXmlDomTag* groups = tag->findChildTag("GroupNames", nullptr)) {
        for (int i = 0; i < 3; ++i) {
            snprintf(name, sizeof name, "Name%d", i);
            if (const char* value = groups->findAttribute(name))
                groupNames[i] = value;
        }
    }
    for (int i = 0; i < 3; ++i) {
        snprintf(name, sizeof name, "HideGroup%d", i);
        tag->getAttribute(groupHidden[i], name);
    }
    // Passing the previous tag continues the search behind it; the cast is there because
    // findChildTag takes a non-const tag.
    for (const AIXmlDomTag* selData = tag->findChildTag("SelData", nullptr); selData;
         selData = tag->findChildTag("SelData", const_cast<AIXmlDomTag*>(selData)))
        readItem(selData);

    if (const AIXmlDomTag* filter = tag->findChildTag("Filter", nullptr)) {
        filter->getAttribute(countActive, "CountActive");
        filter->getText(filterText);
    }
}

void AiSelDataAll::readItem(const AIXmlDomTag* selData) {
    const char* itemName = selData->findAttribute("Name");
    const int type = aiSelDataTypeFromName(selData->findAttribute("Type"));
    if (!itemName || type < 0)
        return;
    // The item joins the list before its values are read, so the list owns it if a malformed
    // number throws. It starts with visState 0 and stays invisible if ParamData is missing.
    AiSelDataItem* item = appendNewItem(itemName, 0, type);
    if (!item)
        return;
    selData->getAttribute(item->group, "Group");
    const AIXmlDomTag* param = selData->findChildTag("ParamData", nullptr);
    if (!param)
        return;
    param->getAttribute(item->visState, "VisState");
    param->getAttribute(item->flashState, "FlashState");
    param->getAttribute(item->legend, "Legende");
    readFloat(param, "ColR", item->colour[0]);
    readFloat(param, "ColG", item->colour[1]);
    readFloat(param, "ColB", item->colour[2]);
    param->getAttribute(item->lineWidth, "LineWidth");
    param->getAttribute(item->lineType, "LineType");

    // The loops below run over the counts the kind set on creation, so attributes in the XML that
    // the kind does not name are ignored.
    const AIXmlDomTag* priv = param->findChildTag("AiSelDataItem", nullptr);
    if (!priv)
        return;
    if (const AIXmlDomTag* ints = priv->findChildTag("PrivInt", nullptr))
        for (int i = 0; i < clampCount(item->privIntCount); ++i)
            ints->getAttribute(item->privInt[i], item->privIntName(i));
    if (const AIXmlDomTag* doubles = priv->findChildTag("PrivDouble", nullptr))
        for (int i = 0; i < clampCount(item->privDoubleCount); ++i)
            doubles->getAttribute(item->privDouble[i], item->privDoubleName(i));
    const AIXmlDomTag* texts = priv->findChildTag("PrivString", nullptr);
    const int textCount = clampCount(item->privTextCount);
    if (!texts || textCount == 0)
        return;
    // Unlike the numbers, a text without an attribute is set to empty. That also lets the check
    // after the loop see that the first text is missing and try the base name.
    for (int i = 0; i < textCount; ++i) {
        const char* value = texts->findAttribute(item->privTextName(i));
        item->privText[i] = value ? value : "";
    }
    // Texts written under the base name.
    if (item->privText[0].isBlank())
        if (const char* value = texts->findAttribute(kUndefinedName))
            item->privText[0] = value;
}
