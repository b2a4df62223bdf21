// Diagram filters: which segments a diagram line draws, by mould, segment label, casting sequence and a range of
// mid-stations. The filter dialog edits a filter as key lines; the project and diagram files keep the same lines
// as the text of one element per filter.
#ifndef LUMVAR_MODEL_CY_DIAFILTER_H
#define LUMVAR_MODEL_CY_DIAFILTER_H

#include "ai_stringlist.h"

#include <memory>
#include <vector>

class AIXmlDomTag;

// Marker lines of the key-line form.
constexpr const char* kCyFilterKeyName = "_DiaFilterKey_FilterName";
constexpr const char* kCyFilterKeyRange = "_DiaFilterKey_FilterRange";
constexpr const char* kCyFilterKeyActive = "_DiaFilterKey_FilterActive";
// Every marker begins with this: it ends a key's value lines.
constexpr const char* kCyFilterKeyPrefix = "_DiaFilterKey_";

enum CYFilterMarkerKind {
    CYFilterMarker_Name = 0,  // a key with a list of values
    CYFilterMarker_Range = 1, // a key with a min and a max
};

// The flag line of a key: the first marker line directly followed by the key line; its next line must be the
// active marker, and the line after that is answered. Null when the key is absent, when the active marker is
// missing after the first match (the search stops there) or when the flag line is missing.
const AIStringListItem* aiFindFilterKeyFlagLine(const AIStringList& lines, int markerKind, const char* key);

// One key with a list of values.
struct CYFilterKey {
    int m_active = 0;
    AIStringList m_values;
};

struct CYDiaFilter {
    // Every key inactive without values, the station range inactive from 0 to 0; the name stays.
    void clear();
    // Appends the key-line form, each line followed by "\n".
    void toTextLines(AIString& out) const;

    AIString m_name;
    CYFilterKey m_mould;
    CYFilterKey m_segments; // labels "%d: %s" of segment index and name
    CYFilterKey m_castSeq;  // casting-sequence labels
    int m_stationActive = 0;
    double m_stationMin = 0.0;
    double m_stationMax = 0.0;
};

// Owns its filters, in order.
typedef std::vector<std::unique_ptr<CYDiaFilter>> CYDiaFilterList;

// Resets the filter, then reads the key-line form (lines separated by "\n"); a null text leaves it reset.
void cyParseDiagramFilter(CYDiaFilter& filter, const char* text);

// A reset filter with the name, appended; returned.
CYDiaFilter* cyAddFilter(CYDiaFilterList& list, const char* name);
// Removes and destroys the filter; nothing for null or a filter not in the list.
void cyRemoveFilter(CYDiaFilterList& list, const CYDiaFilter* filter);
void cyClearFilterList(CYDiaFilterList& list);
void cyFreeFilterList(CYDiaFilterList& list);
// The i-th filter from 0; null out of range.
CYDiaFilter* cyFilterAt(const CYDiaFilterList& list, int i);
// The first filter of that name; null for none or a blank name.
CYDiaFilter* cyFindFilter(const CYDiaFilterList& list, const char* name);
// Appends every filter's name, without emptying the list first.
void cyFilterListNames(const CYDiaFilterList& filters, AIStringList& names);

// Appends "AiGlFilterXmlList" with one "AiGlFilterXmlListItem" per filter; nothing for a null parent.
void cyWriteDiagramFiltersXml(const CYDiaFilterList& list, AIXmlDomTag* parent);
// Empties the list, then reads the items of the "AiGlFilterXmlList" element in document order; a null element
// leaves the list empty.
void cyReadDiagramFiltersXml(CYDiaFilterList& list, const AIXmlDomTag* element);

#endif
