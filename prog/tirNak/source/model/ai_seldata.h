// The selection list of a tirNak diagram: what the diagram draws (entries naming project data) and how
// (view and flash state, colour, line, group, kind-specific options), with its XML.
#ifndef TIRNAK_DIAGRAM_AI_SELDATA_H
#define TIRNAK_DIAGRAM_AI_SELDATA_H

#include "ai_string.h"

class AIXmlDomTag;
class TirNakProject;
class wxWindow;

// Entry kinds; the value is also the index of the kind's tag.
enum AiSelDataType {
    AiSelDataType_CrossSec2D = 0,
    AiSelDataType_AxisPlan2D = 1,
    AiSelDataType_AxisShear2D = 2,
    AiSelDataType_AxisSideOffset2D = 3,
    AiSelDataType_AxisSideElevOf2D = 4,
    AiSelDataType_AxisSidePlan2D = 5,
    AiSelDataType_AxisSideElevat2D = 6,
    AiSelDataType_AxisParam2D = 7,
    AiSelDataType_Drawings2D = 8,
    AiSelDataType_Axis3D = 9,
    AiSelDataType_Segment3D = 10,
    AiSelDataType_SegGroup3D = 11,
    AiSelDataType_Bridge3D = 12,
    AiSelDataType_TableLine = 13,
    AiSelDataType_TableLabel = 14,
    AiSelDataType_Count = 15
};

// Fixed size of each array of private values; a kind uses the first few.
const int AISELDATA_PRIV_MAX = 64;

// One entry. A plain entry serves as a working copy only: it takes its kind from the entry it is assigned
// from, and its counts stay 0.
class AiSelDataItem {
public:
    AiSelDataItem();
    virtual ~AiSelDataItem() {}

    // XML attribute names of the private values; "undefined" for an index the kind does not name.
    virtual const char* privIntName(int i) const;
    virtual const char* privDoubleName(int i) const;
    virtual const char* privStringName(int i) const;

    // Copies everything but the three counts (which stay) and the pick number (which becomes 0).
    AiSelDataItem& operator=(const AiSelDataItem& other);

    // Hidden by group: never. Flash pass: flash state 1. Normal pass: view state above 0.
    bool isDrawnInPass(bool flashPass) const;
    bool isShown() const;

    // Edits a working copy in the entry dialog (built by tirNak's diagram windows); on OK the entry takes the
    // copy over (pick number 0) and true is answered, on Cancel the entry is untouched.
    bool editByDialog(wxWindow* parent, TirNakProject* project, int kind, int dimension, int nameEditable);

    // Below the "ParamData" element: the kind element with "PrivInt", "PrivDouble" and "PrivString".
    void saveToXml(AIXmlDomTag* paramData) const;
    // From the first child of "ParamData" named by the kind's tag; absent values keep theirs, an absent
    // private string becomes empty.
    void openFromXml(const AIXmlDomTag* paramData);

    AIString m_name;
    int m_viewState;  // 0 invisible, 1 visible
    int m_flashState; // 1 drawn in the flash pass
    unsigned char m_used;
    float m_colour[3]; // red, green, blue 0..1
    int m_group;       // 0..2
    int m_pickNumber;  // 1-based picking name; 0 after a copy
    unsigned char m_hiddenByGroup;
    double m_lineWidth;
    int m_lineType;
    int m_epsLegend;
    int m_fixedByBaseItem; // 1 for entries of an automatic build
    int m_kind;            // AiSelDataType
    int m_countPrivInt;
    int m_countPrivDouble;
    int m_countPrivString;
    int m_privInt[AISELDATA_PRIV_MAX];
    double m_privDouble[AISELDATA_PRIV_MAX];
    AIString m_privString[AISELDATA_PRIV_MAX]; // 0: the source item (or item|sub) the entry draws

protected:
    // Sets kind, counts and the kind's default private values.
    void initKind(int kind);

private:
    AiSelDataItem(const AiSelDataItem&) = delete;
};

// The kind classes: names and defaults of their private values come from one table of kinds.
class AiSelItemDataKind : public AiSelDataItem {
public:
    const char* privIntName(int i) const override;
    const char* privDoubleName(int i) const override;
    const char* privStringName(int i) const override;

protected:
    explicit AiSelItemDataKind(int kind) { initKind(kind); }
};

#define AISELDATA_KIND_CLASS(Name, Base, Kind)                                                                         \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        Name() : Base(Kind) {}                                                                                         \
                                                                                                                       \
    protected:                                                                                                         \
        explicit Name(int kind) : Base(kind) {}                                                                        \
    };

AISELDATA_KIND_CLASS(AiSelItemData_CrossSec2D, AiSelItemDataKind, AiSelDataType_CrossSec2D)
AISELDATA_KIND_CLASS(AiSelItemData_AxisPlan2D, AiSelItemDataKind, AiSelDataType_AxisPlan2D)
AISELDATA_KIND_CLASS(AiSelItemData_AxisShear2D, AiSelItemDataKind, AiSelDataType_AxisShear2D)
AISELDATA_KIND_CLASS(AiSelItemData_AxisSideOffset2D, AiSelItemData_AxisShear2D, AiSelDataType_AxisSideOffset2D)
AISELDATA_KIND_CLASS(AiSelItemData_AxisSideElevOf2D, AiSelItemData_AxisShear2D, AiSelDataType_AxisSideElevOf2D)
AISELDATA_KIND_CLASS(AiSelItemData_AxisSidePlan2D, AiSelItemDataKind, AiSelDataType_AxisSidePlan2D)
AISELDATA_KIND_CLASS(AiSelItemData_AxisSideElevat2D, AiSelItemData_AxisSidePlan2D, AiSelDataType_AxisSideElevat2D)
AISELDATA_KIND_CLASS(AiSelItemData_AxisParam2D, AiSelItemDataKind, AiSelDataType_AxisParam2D)
AISELDATA_KIND_CLASS(AiSelItemData_Drawings2D, AiSelItemDataKind, AiSelDataType_Drawings2D)
AISELDATA_KIND_CLASS(AiSelItemData_Axis3D, AiSelItemDataKind, AiSelDataType_Axis3D)
AISELDATA_KIND_CLASS(AiSelItemData_Segment3D, AiSelItemDataKind, AiSelDataType_Segment3D)
AISELDATA_KIND_CLASS(AiSelItemData_SegGroup3D, AiSelItemDataKind, AiSelDataType_SegGroup3D)
AISELDATA_KIND_CLASS(AiSelItemData_Bridge3D, AiSelItemDataKind, AiSelDataType_Bridge3D)
AISELDATA_KIND_CLASS(AiSelItemData_TableLine, AiSelItemDataKind, AiSelDataType_TableLine)
AISELDATA_KIND_CLASS(AiSelItemData_TableLabel, AiSelItemDataKind, AiSelDataType_TableLabel)

#undef AISELDATA_KIND_CLASS

// A new entry of the kind's class with its counts and defaults, owned by the caller; null for another kind.
AiSelDataItem* aiCreateSelDataItem(int kind);
// The kind's tag ("CrossSec2D" .. "TableLabel"); "unknown" for another value.
const char* aiSelDataTypeName(int kind);
// The kind whose tag equals the text exactly; -1 for none, an empty text or null.
int aiSelDataTypeFromName(const char* text);

// The selection list of one diagram; owns its entries.
class AiSelDataAll {
public:
    AiSelDataAll();
    AiSelDataAll(const AiSelDataAll& other);
    ~AiSelDataAll();

    // Deep copy: dimension, variant index, base name, groups and every entry (same kinds, pick numbers 0).
    // The project pointer is not copied.
    AiSelDataAll& operator=(const AiSelDataAll& other);

    // Deletes the entries; everything else stays.
    void clearItems();
    // A new entry of the kind at the end, with the name and view state, flash state 0 and marked used;
    // null (list unchanged) for an unknown kind.
    AiSelDataItem* appendNewItem(const AIString& name, int viewState, int kind);
    // Null for a blank name; null for an existing name (that entry is marked used); else a new visible entry.
    AiSelDataItem* addEntry(const AIString& name, int kind);
    // Deletes the entry and closes the gap; false, the list unchanged, when it is null or not in the list.
    bool removeItem(AiSelDataItem* item);
    // Deletes every entry that is not marked used, keeping the order of the others.
    void removeUnused();
    // The first entry of that name; null when none (an empty name never matches).
    AiSelDataItem* findItemByName(const AIString& name) const;
    // Entry n - 1 for 1 <= n <= count, else null.
    AiSelDataItem* getItemByPickName(int n) const;
    // Not blank, no entry bears it, and not reserved by the project.
    bool isNameFree(const AIString& name) const;
    void setUsedFlags(unsigned char value);
    void setGroupHidden(int group, unsigned char value);
    // Entry i (from 0) gets pick number i + 1.
    void assignPickNames();
    // The line naming the project items the shown entries draw (and what those depend on) that are not valid, as
    // TirNakProject::invalidItemsText gives it; empty when all are valid or there is no project.
    AIString invalidSourcesText() const;

    // The "AiSelDataAll" child of the parent. Reading clears the entries first; without the child nothing else
    // changes. Entries without Name or with an unknown Type are skipped.
    void openFromXml(const AIXmlDomTag* parent);
    void saveToXml(AIXmlDomTag* parent) const;

    AIString m_groupNames[3];
    int m_groupHidden[3];
    AIString m_baseName; // BIBaseName: the item an automatic build took the entries from
    int m_varIndex;      // variant of that build; -1 for none
    int m_count;
    AiSelDataItem** m_items;
    int m_dimension;          // 1 in a 2D diagram item, 2 in a 3D one; not stored
    TirNakProject* m_project; // not owned, not stored
    // Grows whenever entries are deleted (clear, remove, read, assignment): what was built from the entries
    // and still points at them is out of date once it changed. Not copied, not stored.
    unsigned m_freedCount;

private:
    void appendItem(AiSelDataItem* item);
};

#endif
