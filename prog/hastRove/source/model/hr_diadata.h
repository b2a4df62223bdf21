// What hastRove answers the diagram windows: the points of a state collected per segment as line records, the
// diagram filter with its key-line form and stored list, and the tab-separated table of one state's points.
#ifndef HASTROVE_MODEL_HR_DIADATA_H
#define HASTROVE_MODEL_HR_DIADATA_H

#include "ai_glpoints.h"
#include "ai_string.h"
#include "ai_stringlist.h"

#include <memory>
#include <vector>

class AComponent;
class AIXmlDomTag;
class HrvData;

// The quantities of a diagram axis, the tags of selection lines 3 and 4.
enum HRProjValue {
    HRProjValue_Station = 0,
    HRProjValue_X = 1,
    HRProjValue_Y = 2,
    HRProjValue_Z = 3,
    HRProjValue_Length = 4,
    HRProjValue_LocX = 5,
    HRProjValue_LocY = 6,
    HRProjValue_LocZ = 7,
    HRProjValue_SegPos = 8,
    kHRProjValueCount = 9,
};

// "sta", "x", "y", "z", "len", "loc x", "loc y", "loc z", "Seg i"; "unknown" otherwise.
const char* aiProjValueName(int value);
// True for the quantities measured in length units (all but the segment position).
bool hrProjValueIsLength(int value);

// Selection lines of a diagram data item: state, compare state (blank: none), point (blank: all), then the x and
// y quantities as the tags of lines 3 and 4.
constexpr int kHRSelectionLines = 5;

// One collected point.
struct HRProjLineRecord {
    // The value of a quantity; 0 for an unknown one.
    double value(int quantity) const;

    AIString Name;
    AiPoint3D Global;
    AiPoint3D Local;
    double Station = 0.0;
    double SegPos = 0.0;
};

// The series of a diagram curve (AiGlBaseProject::getProjLineData): (x, y) pairs in stored units (metres).
struct HRLineSeries {
    std::vector<AiPoint2D> Pairs;
};

// One diagram filter: by component, by "component: segment" and by the mid station of a segment.
struct HRFilter {
    // Appends the key-line form, each line ended by "\n".
    void toKeyLines(AIString& out) const;
    // Reads the key-line form; a block that is not there leaves its part as it was. The station block is taken
    // only when both numbers read.
    void fromKeyText(const char* text);
    // Whether the filter lets the segment of that component (name), segment name and mid station through.
    bool passes(const char* compo, const char* segment, double midStation) const;

    AIString Name;
    int CompoActive = 0;
    AIStringList CompoNames;
    int SegActive = 0;
    AIStringList SegNames;
    int StationActive = 0;
    double StationMin = 0.0;
    double StationMax = 0.0;
};

class HRFilterList {
public:
    HRFilter* add(const char* name);
    // The first filter of that name; null for none or a null name.
    HRFilter* find(const char* name) const;
    HRFilter* at(int i) const;
    int count() const { return static_cast<int>(m_filters.size()); }
    void clear() { m_filters.clear(); }
    // Nothing out of range.
    void remove(int i);
    // Appends every filter's name.
    void appendNames(AIStringList& names) const;

private:
    std::vector<std::unique_ptr<HRFilter>> m_filters;
};

// Appends "AiGlFilterXmlList" with one "AiGlFilterXmlListItem" (Name, key text) per filter.
void writeFilterList(const HRFilterList& list, AIXmlDomTag* parent);
// Empties the list, then one filter per item of the element (none for null).
void readFilterList(HRFilterList& list, const AIXmlDomTag* element);

// The table of state S of a component (against state K when K is neither null, empty nor "void"), appended to
// lines. Invisible segments and segments without S give no rows.
void exportStateTable(const HrvData& project, AIStringList& lines, const AComponent& compo, const char* state,
                      const char* compare);

#endif
