/*
 * Reads, writes, copies and evaluates tendons, which are nested as a content with an internal and
 * an external list, lists of tendons, and tendons of points. The kind is not stored in the XML: it
 * is fixed when a list is built, handed to the tendons the list makes, and passed on to the
 * points, where it decides which fields are read, written and evaluated. Formulas are read as text
 * only, so resolveFormulas has to run before m_valid says anything about a point. Counts are set
 * before the children are read, because the reading loops fill items that already exist.
 */
#include "bridge/tn_tendon.h"

#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "model/ai_ownedarray.h"
#include "model/tn_projsetting.h"
#include "model/tn_xmlcount.h"

#include <climits>

namespace {

const char* const kTendonTag = "AiTendon";
const char* const kPointTag = "AiTendonPt";
const char* const kInternTag = "AiTendIntern";
const char* const kExternTag = "AiTendExtern";

// A text that is neither of the two names reads as Ignore, the same fallback the writing side uses
// for an unknown mode.
int radiusModeFromName(const char* name) {
    if (isEqualText(name, "Forced", 5000))
        return AiTendonRadius_Forced;
    if (isEqualText(name, "Minimum", 5000))
        return AiTendonRadius_Minimum;
    return AiTendonRadius_Ignore;
}

// Only "Yes" gives 1; a missing or different text gives 0.
int yesNoFromName(const char* name) {
    return isEqualText(name, "Yes", 5000) ? 1 : 0;
}

} // namespace

const char* tnTendonRadiusModeName(int mode) {
    switch (mode) {
        case AiTendonRadius_Forced:
            return "Forced";
        case AiTendonRadius_Minimum:
            return "Minimum";
        default:
            return "Ignore";
    }
}

const char* tnYesNoName(int value) {
    return value == 1 ? "Yes" : "No";
}

void AiTendonPt::openFromXml(const AIXmlDomTag* element, int kind) {
    if (!element)
        return;
    m_name = element->getAttribute("Name");
    m_offset.m_text = element->getAttribute("Offset");
    m_pvRadiusVal.m_text = element->getAttribute("PVRadiusVal");
    m_evRadiusVal.m_text = element->getAttribute("EVRadiusVal");
    // An external point ends here, so its tangent fields and radius modes keep the values they
    // had, 0 for a new point.
    if (kind == AiTendon_Extern)
        return;
    m_pvCp = element->getAttribute("PVCp");
    m_evCp = element->getAttribute("EVCp");
    m_pvTangentVal.m_text = element->getAttribute("PVTangentVal");
    m_evTangentVal.m_text = element->getAttribute("EVTangentVal");
    m_pvTang = yesNoFromName(element->getAttribute("PvTang"));
    m_evTang = yesNoFromName(element->getAttribute("EvTang"));
    m_pvRadius = radiusModeFromName(element->getAttribute("PvRadius"));
    m_evRadius = radiusModeFromName(element->getAttribute("EvRadius"));
}

// Must write the same names and stop at the same place for an external tendon as openFromXml, or a
// saved point would not read back.
void AiTendonPt::saveToXml(AIXmlDomTag* element, int kind) const {
    if (!element)
        return;
    element->addAttribute("Name", m_name.text());
    element->addAttribute("Offset", m_offset.m_text.text());
    element->addAttribute("PVRadiusVal", m_pvRadiusVal.m_text.text());
    element->addAttribute("EVRadiusVal", m_evRadiusVal.m_text.text());
    if (kind == AiTendon_Extern)
        return;
    element->addAttribute("PVCp", m_pvCp.text());
    element->addAttribute("EVCp", m_evCp.text());
    element->addAttribute("PVTangentVal", m_pvTangentVal.m_text.text());
    element->addAttribute("EVTangentVal", m_evTangentVal.m_text.text());
    element->addAttribute("PvTang", tnYesNoName(m_pvTang));
    element->addAttribute("EvTang", tnYesNoName(m_evTang));
    element->addAttribute("PvRadius", tnTendonRadiusModeName(m_pvRadius));
    element->addAttribute("EvRadius", tnTendonRadiusModeName(m_evRadius));
}

// Delegates first so that m_points is null and m_count 0 before the assignment resizes them;
// without that it would work on uninitialized members.
AiTendon::AiTendon(const AiTendon& other) : AiTendon(other.m_kind) {
    *this = other;
}

// The self check spares a needless copy. The points are sized first and then copied one by one, so
// the two tendons share no array.
AiTendon& AiTendon::operator=(const AiTendon& other) {
    if (this == &other)
        return *this;
    resizePoints(other.m_count);
    for (int i = 0; i < m_count; ++i)
        m_points[i] = other.m_points[i];
    m_kind = other.m_kind;
    m_name = other.m_name;
    m_tendonPropName = other.m_tendonPropName;
    return *this;
}

void AiTendon::resizePoints(int n) {
    aiReallocItems(m_points, m_count, n);
}

void AiTendon::openFromXml(const AIXmlDomTag* element) {
    if (!element)
        return;
    m_name = element->getAttribute("Name");
    m_tendonPropName = element->getAttribute("TendonPropName");
    // The array has its final size before the loop, which stops at m_count or at the last child,
    // whichever comes first.
    resizePoints(aiReadChildCount(element, "Count", kPointTag));
    int i = 0;
    for (AIXmlDomTag* child = element->findChildTag(kPointTag, nullptr); child && i < m_count;
         child = element->findChildTag(kPointTag, child), ++i)
        m_points[i].openFromXml(child, m_kind);
}

void AiTendon::saveToXml(AIXmlDomTag* element) const {
    if (!element)
        return;
    element->addAttribute("Name", m_name.text());
    element->addAttribute("TendonPropName", m_tendonPropName.text());
    element->addAttribute("Count", m_count);
    for (int i = 0; i < m_count; ++i)
        m_points[i].saveToXml(element->addChildTag(kPointTag, nullptr), m_kind);
}

// Evaluates only the formulas that have an effect on the point, so an unused field with a broken
// text does not make it invalid. For an external tendon of 3 points that is the offset of all
// three and the two radii of the middle one, 5 formulas in all.
int AiTendon::resolveFormulas(TNValueTree* values, AIStringList* log, TNNameSet* usedNames) {
    int sum = 0;
    for (int j = 0; j < m_count; ++j) {
        AiTendonPt& point = m_points[j];
        // Reset first, so a result from an earlier run does not stand while this one is under way.
        point.m_valid = 0;
        auto resolve = [&](TNFormula& formula, const char* field) {
            // Positions are shown from 1: the second of 3 points of tendon "T1" logs as "Tendon T1
            // Point 2/3 Offset: ".
            AIString prefix;
            prefix.appendFormat("Tendon %s Point %d/%d %s: ", m_name.text(), j + 1, m_count, field);
            return formula.resolve(values, log, prefix.text(), usedNames);
        };
        TNResolveCount count = resolve(point.m_offset, "Offset");
        if (m_kind == AiTendon_Extern) {
            // the end points deviate nothing: their radii are not read
            if (j > 0 && j < m_count - 1) {
                count.add(resolve(point.m_pvRadiusVal, "PVRadiusVal"));
                count.add(resolve(point.m_evRadiusVal, "EVRadiusVal"));
            }
        } else {
            // Mode 0 is Ignore, for which the radius value has no meaning. Plan and elevation are
            // decided separately.
            if (point.m_pvRadius != 0)
                count.add(resolve(point.m_pvRadiusVal, "PVRadiusVal"));
            if (point.m_evRadius != 0)
                count.add(resolve(point.m_evRadiusVal, "EVRadiusVal"));
            if (point.m_pvTang == 1)
                count.add(resolve(point.m_pvTangentVal, "PVTangentVal"));
            if (point.m_evTang == 1)
                count.add(resolve(point.m_evTangentVal, "EVTangentVal"));
        }
        // One failed formula makes the whole point invalid, but the other points are still
        // evaluated.
        point.m_valid = count.total() == 0 ? 1 : 0;
        sum += count.total();
    }
    return sum;
}

// Starts from an empty list for the same reason as the copy constructor of the tendon.
AiTendonList::AiTendonList(const AiTendonList& other) : AiTendonList(other.m_kind) {
    *this = other;
}

// The kind is taken over together with the tendons, so tendons inserted later match the copied
// ones.
AiTendonList& AiTendonList::operator=(const AiTendonList& other) {
    if (this == &other)
        return *this;
    aiCopyOwned(m_tendons, m_count, other.m_tendons, other.m_count);
    m_kind = other.m_kind;
    m_currentIndex = other.m_currentIndex;
    return *this;
}

AiTendon* AiTendonList::insertNewTendon(int index) {
    // Checked before the new tendon is made, so a full list neither overflows the count nor leaves
    // a tendon without an owner.
    if (m_count == INT_MAX)
        return nullptr;
    // The index used can differ from the one asked for, so the result is both kept as the current
    // index and used to return the tendon.
    m_currentIndex = aiInsertOwned(m_tendons, m_count, index, new AiTendon(m_kind));
    return m_tendons[m_currentIndex];
}

void AiTendonList::removeAt(int index) {
    // Clamped only after a removal: with 3 tendons and current index 2, removing the last leaves 2
    // tendons and moves the index to 1.
    if (aiRemoveOwned(m_tendons, m_count, index))
        m_currentIndex = aiClampIndex(m_currentIndex, m_count);
}

void AiTendonList::resize(int n) {
    // A local copy lets the lambda capture the number instead of the list.
    const int kind = m_kind;
    aiRemakeOwned(m_tendons, m_count, n, [kind](int) { return new AiTendon(kind); });
}

// Also the destructor's work. The index goes back to 0, its value for an empty list.
void AiTendonList::clear() {
    aiClearOwned(m_tendons, m_count);
    m_currentIndex = 0;
}

void AiTendonList::openFromXml(const AIXmlDomTag* element) {
    if (!element)
        return;
    // The tendons are made anew with the list's kind, which must be in place before they read
    // their points.
    resize(aiReadChildCount(element, "Count", kTendonTag));
    element->getAttribute(m_currentIndex, "CurrentIndex");
    // Needs the new count, so it comes after the resize. A stored index of 7 with 3 tendons
    // becomes 2.
    m_currentIndex = aiClampIndex(m_currentIndex, m_count);
    int i = 0;
    for (AIXmlDomTag* child = element->findChildTag(kTendonTag, nullptr); child && i < m_count;
         child = element->findChildTag(kTendonTag, child), ++i)
        m_tendons[i]->openFromXml(child);
}

void AiTendonList::saveToXml(AIXmlDomTag* element) const {
    if (!element)
        return;
    element->addAttribute("Count", m_count);
    element->addAttribute("CurrentIndex", m_currentIndex);
    for (int i = 0; i < m_count; ++i)
        m_tendons[i]->saveToXml(element->addChildTag(kTendonTag, nullptr));
}

// A missing child comes back as null, and the list's own null check then leaves that list
// untouched.
void TendonContent::openFromXml(const AIXmlDomTag* element) {
    if (!element)
        return;
    m_intern.openFromXml(element->findChildTag(kInternTag, nullptr));
    m_extern.openFromXml(element->findChildTag(kExternTag, nullptr));
}

// Both list elements are written even when a list is empty, then with a count of 0. Reading such a
// file empties the list, where an absent element would keep it.
void TendonContent::saveToXml(AIXmlDomTag* element) const {
    if (!element)
        return;
    m_intern.saveToXml(element->addChildTag(kInternTag, nullptr));
    m_extern.saveToXml(element->addChildTag(kExternTag, nullptr));
}

// Internal tendons come first, so their messages stand before those of the external ones. The sums
// of the single tendons are dropped.
int TendonContent::resolveTendonFormulas(TNValueTree* values, AIStringList* log, TNNameSet* usedNames) {
    for (AiTendonList* list : {&m_intern, &m_extern})
        for (int i = 0; i < list->m_count; ++i)
            list->m_tendons[i]->resolveFormulas(values, log, usedNames);
    return 0;
}

// The first increment is not set here and keeps the value the caller's labels had.
void tnSetTendonPointLabels(TNPointLabels& labels) {
    labels.m_label[0] = "/";
    labels.m_label[1] = "/";
    labels.m_increment[1] = 1;
}
