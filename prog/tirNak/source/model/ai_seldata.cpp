/*
 * Keeps a list of display entries for cross-sections, axes, segments, bridges and tables, and
 * writes and reads it as XML. The kKinds table gives each kind its tag and the names and defaults
 * of its private values; setting up, saving and loading an entry all look there by kind number.
 * AiSelDataAll owns the entries through an array of pointers, and m_freedCount rises when entries
 * are deleted, after which pointers fetched earlier may dangle. Entries are found by name or by
 * pick number, which is the list position plus one.
 */
#include "model/ai_seldata.h"

#include "ai_xmldom.h"
#include "model/tirnak_project.h"

#include <cfloat>
#include <cstdio>
#include <vector>

namespace {

// Shared by the entries and the list, so all doubles are written in the same format.
const int kDoubleFormat = 1;

// The position of a definition in its array is the index of the value in m_privInt; the same holds
// for the doubles and strings.
struct IntDef {
    const char* name;
    int value;
};
struct DoubleDef {
    const char* name;
    double value;
};

// Names and defaults of a kind's private values, in index order. The names are the file format.
struct KindDef {
    // Serves twice in the file: as the Type attribute of an entry and as the name of the tag
    // around its private values.
    const char* tag;
    // None of the three counts may exceed AISELDATA_PRIV_MAX, because initKind fills the item's
    // fixed arrays without a further check.
    int intCount;
    const IntDef* ints;
    int doubleCount;
    const DoubleDef* doubles;
    int stringCount;
    const char* const* strings;
};

// Inserting a name in the middle would shift the later indexes, so code that reads m_privInt by
// number would have to change with it.
const IntDef kCrossSecInts[] = {{"ShowAllPNames", 0}, {"ShowCPoints", 1}, {"ShowXPoints", 1},
                                {"ShowRPoints", 1},   {"ShowSPoints", 1}, {"ShowTPoints", 0},
                                {"ShowOutline", 1},   {"ShowAuxline", 1}, {"ShowTopoHints", 1}};
const DoubleDef kCrossSecDoubles[] = {{"SymbolSize", 1.0}};
const char* const kCrossSecStrings[] = {"CSName"};

// "ShowStationPonts" is spelled so in stored files.
const IntDef kAxisPlanInts[] = {{"ShowPolyLine", 0},   {"ShowPolyPoints", 1}, {"ShowKneeLine", 1},
                                {"ShowKneePoints", 0}, {"ShowKneeSymb", 1},   {"ShowStationPonts", 1}};
// SymbolSize has index 1 here but 0 for cross-sections, so an index means something only together
// with its kind.
const DoubleDef kAxisPlanDoubles[] = {{"ErrKneeLine", 0.01}, {"SymbolSize", 1.0}};
const char* const kAxisPlanStrings[] = {"AxName"};

// Shared by both side plans and AxisParam2D; a change here alters the stored form of all three.
const IntDef kSidePlanInts[] = {{"ShowPolyLine", 1}, {"ShowPolyPoints", 0}, {"ShowStation", 1}};
const DoubleDef kSidePlanDoubles[] = {{"Resolution", 0.1}, {"SysLength", 0.0}};
const char* const kSidePlanStrings[] = {"AxSubName"};

const char* const kAxisParamStrings[] = {"AxParamName"};
const char* const kDrawingsStrings[] = {"DrawingsName"};

// The station flag is spelled ShowStationPoints here, unlike in the plan table, so the names
// cannot be swapped between the two.
const IntDef kAxis3DInts[] = {{"ShowPolyLine", 1},
                              {"ShowPolyPoints", 0},
                              {"ShowStationPoints", 1},
                              {"ShowStationSys", 0},
                              {"ShowStationNames", 1}};
const DoubleDef kAxis3DDoubles[] = {{"Resolution", 1.0}, {"LenSysVec", 1.0}};
const char* const kAxis3DStrings[] = {"AxName"};

// Used by segments, segment groups and bridges alike.
const DoubleDef kBulkHeadDoubles[] = {{"LengthBulkHead", 1.0}};

const IntDef kSegmentInts[] = {{"ShowSurface", 0},  {"ShowCP", 1},       {"ShowXP", 1},       {"ShowRP", 1},
                               {"ShowSP", 1},       {"ShowTP", 0},       {"ShowGP", 1},       {"ShowTH", 0},
                               {"ShowBulkHead", 1}, {"ShowCentLine", 1}, {"ShowCrossSec", 1}, {"ShowSegSys", 0}};
const char* const kSegmentStrings[] = {"SegmentName"};

// ShowTendonLine at index 10 moves ShowCrossSec to 11 and ShowSegSys to 12, whereas a single
// segment has these two at 10 and 11.
const IntDef kSegGroupInts[] = {{"ShowSurface", 1},  {"ShowCP", 1},       {"ShowXP", 1},         {"ShowRP", 1},
                                {"ShowSP", 1},       {"ShowTP", 1},       {"ShowGP", 1},         {"ShowTH", 0},
                                {"ShowBulkHead", 1}, {"ShowCentLine", 1}, {"ShowTendonLine", 1}, {"ShowCrossSec", 1},
                                {"ShowSegSys", 1}};
const char* const kSegGroupStrings[] = {"SegGroupName"};

// The setting-out-point flag of a bridge entry is stored under the name "undefined".
const IntDef kBridgeInts[] = {{"ShowSurface", 1},  {"ShowCP", 1},       {"ShowXP", 1},         {"ShowRP", 1},
                              {"undefined", 1},    {"ShowTP", 1},       {"ShowGP", 1},         {"ShowTH", 0},
                              {"ShowBulkHead", 1}, {"ShowCentLine", 1}, {"ShowTendonLine", 1}, {"ShowTdCut", 1},
                              {"ShowCrossSec", 1}, {"ShowSegSys", 0}};
const char* const kBridgeStrings[] = {"BridgeName"};

const IntDef kTableLineInts[] = {{"ShowLine", 1}, {"ShowPoints", 1}};
// Strings have names but no defaults. The first one names the source of the entry, and
// invalidSourcesText depends on that position.
const char* const kTableLineStrings[] = {"TableName", "SourceX", "SourceY", "SourceZ"};

const IntDef kTableLabelInts[] = {{"ShowLine", 1}, {"ShowText", 1}};
const DoubleDef kTableLabelDoubles[] = {{"SymbolSize", 0.0}};
const char* const kTableLabelStrings[] = {"TableName", "LabelSrc", "LabelDispl", "SourceX", "SourceY", "SourceZ"};

// Expands to a count and an array, filling two fields of KindDef at once: N(kBulkHeadDoubles)
// becomes 1, kBulkHeadDoubles. A kind without such values writes 0, nullptr by hand.
#define N(a) static_cast<int>(sizeof(a) / sizeof((a)[0])), a

// The row number is the kind number, so the rows must stand in the order of the AiSelDataType_
// constants, and a new kind needs a row here as well as a case in aiCreateSelDataItem.
const KindDef kKinds[AiSelDataType_Count] = {
    {"CrossSec2D", N(kCrossSecInts), N(kCrossSecDoubles), N(kCrossSecStrings)},
    {"AxisPlan2D", N(kAxisPlanInts), N(kAxisPlanDoubles), N(kAxisPlanStrings)},
    {"AxisShear2D", N(kAxisPlanInts), N(kAxisPlanDoubles), N(kAxisPlanStrings)},
    {"AxisSideOffset2D", N(kAxisPlanInts), N(kAxisPlanDoubles), N(kAxisPlanStrings)},
    {"AxisSideElevOf2D", N(kAxisPlanInts), N(kAxisPlanDoubles), N(kAxisPlanStrings)},
    {"AxisSidePlan2D", N(kSidePlanInts), N(kSidePlanDoubles), N(kSidePlanStrings)},
    {"AxisSideElevat2D", N(kSidePlanInts), N(kSidePlanDoubles), N(kSidePlanStrings)},
    {"AxisParam2D", N(kSidePlanInts), 0, nullptr, N(kAxisParamStrings)},
    {"Drawings2D", 0, nullptr, 0, nullptr, N(kDrawingsStrings)},
    {"Axis3D", N(kAxis3DInts), N(kAxis3DDoubles), N(kAxis3DStrings)},
    {"Segment3D", N(kSegmentInts), N(kBulkHeadDoubles), N(kSegmentStrings)},
    {"SegGroup3D", N(kSegGroupInts), N(kBulkHeadDoubles), N(kSegGroupStrings)},
    {"Bridge3D", N(kBridgeInts), N(kBulkHeadDoubles), N(kBridgeStrings)},
    {"TableLine", N(kTableLineInts), 0, nullptr, N(kTableLineStrings)},
    {"TableLabel", N(kTableLabelInts), N(kTableLabelDoubles), N(kTableLabelStrings)},
};

#undef N

// The range check lets callers pass any integer, including the -1 that aiSelDataTypeFromName
// returns; they must handle the null.
const KindDef* kindDef(int kind) {
    return (kind >= 0 && kind < AiSelDataType_Count) ? &kKinds[kind] : nullptr;
}

// Answers a request for a name that does not exist, yet it is also the real stored name of bridge
// flag 4, so getting it back does not prove that an index is out of range.
const char* const kUndefined = "undefined";

// Colours are floats: a stored value beyond the float range would not convert.
float toFloat(double value) {
    // Clamps to the largest float of the same sign, so 1e300 becomes FLT_MAX. NaN fails both
    // comparisons and stays NaN.
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}

} // namespace

// ---- kind vocabulary ----------------------------------------------------------------------------------------

AiSelDataItem* aiCreateSelDataItem(int kind) {
    // The caller owns the new object. An unknown kind gives null, which both callers in
    // AiSelDataAll test before they use the result.
    switch (kind) {
        case AiSelDataType_CrossSec2D:
            return new AiSelItemData_CrossSec2D;
        case AiSelDataType_AxisPlan2D:
            return new AiSelItemData_AxisPlan2D;
        case AiSelDataType_AxisShear2D:
            return new AiSelItemData_AxisShear2D;
        case AiSelDataType_AxisSideOffset2D:
            return new AiSelItemData_AxisSideOffset2D;
        case AiSelDataType_AxisSideElevOf2D:
            return new AiSelItemData_AxisSideElevOf2D;
        case AiSelDataType_AxisSidePlan2D:
            return new AiSelItemData_AxisSidePlan2D;
        case AiSelDataType_AxisSideElevat2D:
            return new AiSelItemData_AxisSideElevat2D;
        case AiSelDataType_AxisParam2D:
            return new AiSelItemData_AxisParam2D;
        case AiSelDataType_Drawings2D:
            return new AiSelItemData_Drawings2D;
        case AiSelDataType_Axis3D:
            return new AiSelItemData_Axis3D;
        case AiSelDataType_Segment3D:
            return new AiSelItemData_Segment3D;
        case AiSelDataType_SegGroup3D:
            return new AiSelItemData_SegGroup3D;
        case AiSelDataType_Bridge3D:
            return new AiSelItemData_Bridge3D;
        case AiSelDataType_TableLine:
            return new AiSelItemData_TableLine;
        case AiSelDataType_TableLabel:
            return new AiSelItemData_TableLabel;
        default:
            return nullptr;
    }
}

const char* aiSelDataTypeName(int kind) {
    // The fallback is not a tag in the table, so an entry saved under it is skipped on loading.
    const KindDef* def = kindDef(kind);
    return def ? def->tag : "unknown";
}

int aiSelDataTypeFromName(const char* text) {
    // Loading passes the Type attribute straight in, so a missing one arrives here as null and
    // counts as unknown.
    if (!text || !*text)
        return -1;
    for (int kind = 0; kind < AiSelDataType_Count; ++kind)
        if (isEqualText(text, kKinds[kind].tag, 5000))
            return kind;
    return -1;
}

// ---- AiSelDataItem ------------------------------------------------------------------------------------------

AiSelDataItem::AiSelDataItem()
    : m_viewState(1), m_flashState(0), m_used(0), m_colour{0.2f, 0.4f, 0.7f}, m_group(0), m_pickNumber(0),
      m_hiddenByGroup(0), m_lineWidth(1.0), m_lineType(0), m_epsLegend(1), m_fixedByBaseItem(0), m_kind(0),
      m_countPrivInt(0), m_countPrivDouble(0), m_countPrivString(0) {
    // The constructor leaves the private counts at 0, so an item has no private values to save
    // until initKind has run.
    for (int i = 0; i < AISELDATA_PRIV_MAX; ++i) {
        m_privInt[i] = 0;
        m_privDouble[i] = 0.0;
    }
}

// Sets the counts and the default numbers from the table; the strings are not touched. For an
// unknown kind the number is still stored, but counts and values stay as they were.
void AiSelDataItem::initKind(int kind) {
    m_kind = kind;
    const KindDef* def = kindDef(kind);
    if (!def)
        return;
    m_countPrivInt = def->intCount;
    m_countPrivDouble = def->doubleCount;
    m_countPrivString = def->stringCount;
    for (int i = 0; i < def->intCount; ++i)
        m_privInt[i] = def->ints[i].value;
    for (int i = 0; i < def->doubleCount; ++i)
        m_privDouble[i] = def->doubles[i].value;
}

// The base item knows no names and gives the placeholder for any index; AiSelItemDataKind looks
// them up in the table.
const char* AiSelDataItem::privIntName(int) const {
    return kUndefined;
}
const char* AiSelDataItem::privDoubleName(int) const {
    return kUndefined;
}
const char* AiSelDataItem::privStringName(int) const {
    return kUndefined;
}

// The index is checked against the kind's own count, not against the array size.
const char* AiSelItemDataKind::privIntName(int i) const {
    const KindDef* def = kindDef(m_kind);
    return (def && i >= 0 && i < def->intCount) ? def->ints[i].name : kUndefined;
}
const char* AiSelItemDataKind::privDoubleName(int i) const {
    const KindDef* def = kindDef(m_kind);
    return (def && i >= 0 && i < def->doubleCount) ? def->doubles[i].name : kUndefined;
}
const char* AiSelItemDataKind::privStringName(int i) const {
    const KindDef* def = kindDef(m_kind);
    return (def && i >= 0 && i < def->stringCount) ? def->strings[i] : kUndefined;
}

// The three private counts are not copied, so the target must already be of the source's kind.
// AiSelDataAll ensures this by creating each copy from the source's m_kind.
AiSelDataItem& AiSelDataItem::operator=(const AiSelDataItem& other) {
    if (this == &other)
        return *this;
    m_kind = other.m_kind;
    m_name = other.m_name;
    m_viewState = other.m_viewState;
    m_flashState = other.m_flashState;
    m_used = other.m_used;
    m_hiddenByGroup = other.m_hiddenByGroup;
    m_group = other.m_group;
    m_lineWidth = other.m_lineWidth;
    m_lineType = other.m_lineType;
    m_fixedByBaseItem = other.m_fixedByBaseItem;
    for (int c = 0; c < 3; ++c)
        m_colour[c] = other.m_colour[c];
    m_epsLegend = other.m_epsLegend;
    // Copies the arrays in full, whatever the counts say.
    for (int i = 0; i < AISELDATA_PRIV_MAX; ++i) {
        m_privInt[i] = other.m_privInt[i];
        m_privDouble[i] = other.m_privDouble[i];
        m_privString[i] = other.m_privString[i];
    }
    // A pick number belongs to a position in one list, so a copy starts without one until
    // assignPickNames runs.
    m_pickNumber = 0;
    return *this;
}

bool AiSelDataItem::isDrawnInPass(bool flashPass) const {
    // Hiding by group overrides both states. Otherwise an item with view state 1 and flash state 1
    // is drawn in both passes.
    if (m_hiddenByGroup)
        return false;
    return flashPass ? m_flashState == 1 : m_viewState > 0;
}

bool AiSelDataItem::isShown() const {
    // Any non-zero flash state counts here, a wider test than that of the flash pass, which wants
    // exactly 1.
    return !m_hiddenByGroup && (m_flashState != 0 || m_viewState > 0);
}

void AiSelDataItem::saveToXml(AIXmlDomTag* paramData) const {
    // Private values go under a tag named after the kind, in three children. These are written
    // even when empty: Drawings2D gets a PrivInt and a PrivDouble tag without attributes.
    AIXmlDomTag* kindTag = paramData->addChildTag(aiSelDataTypeName(m_kind), nullptr);
    AIXmlDomTag* ints = kindTag->addChildTag("PrivInt", nullptr);
    for (int i = 0; i < m_countPrivInt; ++i)
        ints->addAttribute(privIntName(i), m_privInt[i]);
    AIXmlDomTag* doubles = kindTag->addChildTag("PrivDouble", nullptr);
    for (int i = 0; i < m_countPrivDouble; ++i)
        doubles->addAttribute(privDoubleName(i), m_privDouble[i], kDoubleFormat);
    AIXmlDomTag* strings = kindTag->addChildTag("PrivString", nullptr);
    for (int i = 0; i < m_countPrivString; ++i)
        strings->addAttribute(privStringName(i), m_privString[i].text());
}

void AiSelDataItem::openFromXml(const AIXmlDomTag* paramData) {
    // The tag is looked up by the item's own kind, so the item must have been created with the
    // right kind before this call. Without a matching tag its values stay unchanged.
    const AIXmlDomTag* kindTag = paramData ? paramData->findChildTag(aiSelDataTypeName(m_kind), nullptr) : nullptr;
    if (!kindTag)
        return;
    // Each block is optional, and a missing one leaves its array as it was.
    if (const AIXmlDomTag* ints = kindTag->findChildTag("PrivInt", nullptr))
        for (int i = 0; i < m_countPrivInt; ++i)
            ints->getAttribute(m_privInt[i], privIntName(i));
    if (const AIXmlDomTag* doubles = kindTag->findChildTag("PrivDouble", nullptr))
        for (int i = 0; i < m_countPrivDouble; ++i)
            doubles->getAttribute(m_privDouble[i], privDoubleName(i));
    if (const AIXmlDomTag* strings = kindTag->findChildTag("PrivString", nullptr))
        for (int i = 0; i < m_countPrivString; ++i)
            m_privString[i] = strings->getAttribute(privStringName(i));
}

// ---- AiSelDataAll -------------------------------------------------------------------------------------------

AiSelDataAll::AiSelDataAll()
    : m_groupNames{"Group 0", "Group 1", "Group 2"}, m_groupHidden{0, 0, 0}, m_varIndex(-1), m_count(0),
      m_items(nullptr), m_dimension(0), m_project(nullptr), m_freedCount(0) {}

// The delegated constructor first sets the array to null and the count to 0, which clearItems
// needs at the start of the assignment.
AiSelDataAll::AiSelDataAll(const AiSelDataAll& other) : AiSelDataAll() {
    *this = other;
}

AiSelDataAll::~AiSelDataAll() {
    clearItems();
}

// m_project and m_freedCount are not taken over: the target keeps its own project link, and its
// count of deletions goes on.
AiSelDataAll& AiSelDataAll::operator=(const AiSelDataAll& other) {
    if (this == &other)
        return *this;
    clearItems();
    m_dimension = other.m_dimension;
    m_varIndex = other.m_varIndex;
    m_baseName = other.m_baseName;
    for (int g = 0; g < 3; ++g) {
        m_groupNames[g] = other.m_groupNames[g];
        m_groupHidden[g] = other.m_groupHidden[g];
    }
    if (other.m_count > 0) {
        // Sized for the full source list; clearItems has set m_count to 0, and it grows only with
        // copies actually made, so a skipped item leaves no gap.
        m_items = new AiSelDataItem*[other.m_count];
        for (int i = 0; i < other.m_count; ++i) {
            AiSelDataItem* copy = aiCreateSelDataItem(other.m_items[i]->m_kind);
            if (!copy)
                continue; // a working copy of an unknown kind has no class to copy into
            *copy = *other.m_items[i];
            m_items[m_count++] = copy;
        }
    }
    return *this;
}

void AiSelDataAll::clearItems() {
    // Counts one deletion event for the whole list, not one per entry, and nothing for an empty
    // list.
    if (m_count > 0)
        ++m_freedCount;
    for (int i = 0; i < m_count; ++i)
        delete m_items[i];
    delete[] m_items;
    m_items = nullptr;
    m_count = 0;
}

void AiSelDataAll::appendItem(AiSelDataItem* item) {
    // Takes ownership of the item. The pointer array is reallocated, but the entries do not move,
    // so pointers to them remain valid; only a saved m_items pointer goes stale.
    AiSelDataItem** grown = new AiSelDataItem*[m_count + 1];
    for (int i = 0; i < m_count; ++i)
        grown[i] = m_items[i];
    grown[m_count] = item;
    delete[] m_items;
    m_items = grown;
    ++m_count;
}

AiSelDataItem* AiSelDataAll::appendNewItem(const AIString& name, int viewState, int kind) {
    AiSelDataItem* item = aiCreateSelDataItem(kind);
    if (!item)
        return nullptr;
    item->m_name = name;
    item->m_viewState = viewState;
    item->m_flashState = 0;
    // Marked as used from the start, so a following removeUnused keeps the new entry.
    item->m_used = 1;
    appendItem(item);
    return item;
}

AiSelDataItem* AiSelDataAll::addEntry(const AIString& name, int kind) {
    if (name.isBlank())
        return nullptr;
    // Null is returned for a known name too, so it does not mean that the entry is absent. The
    // existing entry is only marked as used and keeps its kind, colours and visibility. Calling
    // setUsedFlags(0), then addEntry for each wanted name, then removeUnused thus drops the rest
    // without losing settings.
    if (AiSelDataItem* existing = findItemByName(name)) {
        existing->m_used = 1;
        return nullptr;
    }
    return appendNewItem(name, 1, kind);
}

bool AiSelDataAll::removeItem(AiSelDataItem* item) {
    if (!item)
        return false;
    int index = -1;
    // Compares pointers without following them, so a pointer that is not in this list just yields
    // false.
    for (int i = 0; i < m_count && index < 0; ++i)
        if (m_items[i] == item)
            index = i;
    if (index < 0)
        return false;
    ++m_freedCount;
    delete item;
    // Closes the gap and keeps the order: removing the second of A, B, C leaves A, C. The stored
    // pick number of C is still 3 until assignPickNames runs again.
    for (int i = index; i + 1 < m_count; ++i)
        m_items[i] = m_items[i + 1];
    --m_count;
    // Returns to the same null state as a new list; appendItem can start from it.
    if (m_count == 0) {
        delete[] m_items;
        m_items = nullptr;
    }
    return true;
}

void AiSelDataAll::removeUnused() {
    int kept = 0;
    // The first pass counts the survivors so that the new array has the exact size; the second
    // moves their pointers over in order and deletes the others.
    for (int i = 0; i < m_count; ++i)
        kept += m_items[i]->m_used ? 1 : 0;
    AiSelDataItem** keptItems = kept > 0 ? new AiSelDataItem*[kept] : nullptr;
    int k = 0;
    for (int i = 0; i < m_count; ++i) {
        if (m_items[i]->m_used)
            keptItems[k++] = m_items[i];
        else
            delete m_items[i];
    }
    // Has to come before m_count is overwritten, as it compares the old count with the new one.
    if (kept < m_count)
        ++m_freedCount;
    delete[] m_items;
    m_items = keptItems;
    m_count = kept;
}

AiSelDataItem* AiSelDataAll::findItemByName(const AIString& name) const {
    // The first match wins. This matters after loading, where entries are appended without a check
    // for repeated names.
    for (int i = 0; i < m_count; ++i)
        if (m_items[i]->m_name == name)
            return m_items[i];
    return nullptr;
}

AiSelDataItem* AiSelDataAll::getItemByPickName(int n) const {
    // Pick numbers start at 1, matching assignPickNames, so 0 finds nothing.
    return (n >= 1 && n <= m_count) ? m_items[n - 1] : nullptr;
}

bool AiSelDataAll::isNameFree(const AIString& name) const {
    // A name must be non-blank, not yet in the list and not reserved.
    return !name.isBlank() && !findItemByName(name) && !tnIsReservedName(name);
}

void AiSelDataAll::setUsedFlags(unsigned char value) {
    for (int i = 0; i < m_count; ++i)
        m_items[i]->m_used = value;
}

void AiSelDataAll::setGroupHidden(int group, unsigned char value) {
    // Changes only the flags of entries now in the group. The stored m_groupHidden is not updated,
    // and entries that join the group later are not affected.
    for (int i = 0; i < m_count; ++i)
        if (m_items[i]->m_group == group)
            m_items[i]->m_hiddenByGroup = value;
}

void AiSelDataAll::assignPickNames() {
    // The numbers follow list order and must be assigned anew after entries are added or removed.
    for (int i = 0; i < m_count; ++i)
        m_items[i]->m_pickNumber = i + 1;
}

void AiSelDataAll::saveToXml(AIXmlDomTag* parent) const {
    // The used flag, pick number and hidden-by-group flag of an entry are not written; they are
    // working state.
    AIXmlDomTag* tag = parent->addChildTag("AiSelDataAll", nullptr);
    if (!m_baseName.isBlank())
        tag->addAttribute("BIBaseName", m_baseName.text());
    tag->addAttribute("VarIndex", m_varIndex);

    AIXmlDomTag* groups = tag->addChildTag("GroupNames", nullptr);
    char name[16];
    for (int g = 0; g < 3; ++g) {
        // Blank group names are left out, while the hidden flag is written for all three groups.
        if (!m_groupNames[g].isBlank()) {
            std::snprintf(name, sizeof(name), "Name%d", g);
            groups->addAttribute(name, m_groupNames[g].text());
        }
        std::snprintf(name, sizeof(name), "HideGroup%d", g);
        groups->addAttribute(name, m_groupHidden[g]);
    }

    for (int i = 0; i < m_count; ++i) {
        const AiSelDataItem* item = m_items[i];
        AIXmlDomTag* selData = tag->addChildTag("SelData", nullptr);
        // Loading drops an entry that lacks Name or has an unknown Type, so these two must be
        // present.
        selData->addAttribute("Name", item->m_name.text());
        selData->addAttribute("Type", aiSelDataTypeName(item->m_kind));
        selData->addAttribute("FixedByBaseItem", item->m_fixedByBaseItem);
        selData->addAttribute("Group", item->m_group);
        AIXmlDomTag* paramData = selData->addChildTag("ParamData", nullptr);
        paramData->addAttribute("VisState", item->m_viewState);
        paramData->addAttribute("FlashState", item->m_flashState);
        paramData->addAttribute("ColR", static_cast<double>(item->m_colour[0]), kDoubleFormat);
        paramData->addAttribute("ColG", static_cast<double>(item->m_colour[1]), kDoubleFormat);
        paramData->addAttribute("ColB", static_cast<double>(item->m_colour[2]), kDoubleFormat);
        paramData->addAttribute("LineWidth", item->m_lineWidth, kDoubleFormat);
        paramData->addAttribute("LineType", item->m_lineType);
        paramData->addAttribute("epsLeg", item->m_epsLegend);
        // Adds the kind's private block inside ParamData, where openFromXml looks for it.
        item->saveToXml(paramData);
    }
}

void AiSelDataAll::openFromXml(const AIXmlDomTag* parent) {
    // The old entries go first, so a parent without the tag leaves an empty list; base name,
    // variant index and group settings then keep their values.
    clearItems();
    const AIXmlDomTag* tag = parent ? parent->findChildTag("AiSelDataAll", nullptr) : nullptr;
    if (!tag)
        return;
    m_baseName = tag->getAttribute("BIBaseName");
    tag->getAttribute(m_varIndex, "VarIndex");

    if (const AIXmlDomTag* groups = tag->findChildTag("GroupNames", nullptr)) {
        char name[16];
        for (int g = 0; g < 3; ++g) {
            std::snprintf(name, sizeof(name), "Name%d", g);
            // Only a name that is present replaces the current one, which fits the saving side,
            // where blank names are omitted.
            if (const char* text = groups->getAttribute(name))
                m_groupNames[g] = text;
            std::snprintf(name, sizeof(name), "HideGroup%d", g);
            groups->getAttribute(m_groupHidden[g], name);
        }
    }

    // Passing the previous match back in moves the search on to the next SelData tag.
    for (AIXmlDomTag* selData = tag->findChildTag("SelData", nullptr); selData;
         selData = tag->findChildTag("SelData", selData)) {
        const char* name = selData->getAttribute("Name");
        int kind = aiSelDataTypeFromName(selData->getAttribute("Type"));
        if (!name || kind < 0)
            continue;
        // The kind was found in the table, and the entry starts with view state 0, so one without
        // ParamData stays in the list but is not shown.
        AiSelDataItem* item = appendNewItem(name, 0, kind);
        selData->getAttribute(item->m_fixedByBaseItem, "FixedByBaseItem");
        selData->getAttribute(item->m_group, "Group");

        const AIXmlDomTag* paramData = selData->findChildTag("ParamData", nullptr);
        if (!paramData)
            continue;
        paramData->getAttribute(item->m_viewState, "VisState");
        paramData->getAttribute(item->m_flashState, "FlashState");
        const char* colourNames[3] = {"ColR", "ColG", "ColB"};
        for (int c = 0; c < 3; ++c) {
            // Reads through a double that starts with the present colour, then narrows it with the
            // clamp.
            double value = item->m_colour[c];
            paramData->getAttribute(value, colourNames[c]);
            item->m_colour[c] = toFloat(value);
        }
        paramData->getAttribute(item->m_lineWidth, "LineWidth");
        paramData->getAttribute(item->m_lineType, "LineType");
        paramData->getAttribute(item->m_epsLegend, "epsLeg");
        item->openFromXml(paramData);
    }
}

AIString AiSelDataAll::invalidSourcesText() const {
    // Without a project no source can be looked up, so the text is empty.
    if (!m_project)
        return AIString();
    std::vector<const ProjBaseItem*> sources;
    for (int i = 0; i < m_count; ++i) {
        // Sources of entries that are not shown are not examined.
        if (!m_items[i]->isShown())
            continue;
        bool found = false;
        AIString sub;
        // The first private string may name a sub-item; only the base part is used for the lookup,
        // and found and sub are not needed afterwards.
        const AIString name = tnSplitSubItemName(m_items[i]->m_privString[0], &found, &sub);
        // Blank names and names without a base item are passed over. Two entries with the same
        // source add it twice. The pointers are borrowed from the project and used only for this
        // call.
        if (const ProjBaseItem* item = name.isBlank() ? nullptr : m_project->getBaseItemByName(name))
            sources.push_back(item);
    }
    return m_project->invalidItemsText(sources.data(), static_cast<int>(sources.size()));
}
