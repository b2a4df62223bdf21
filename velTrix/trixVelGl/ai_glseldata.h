// The data items of one diagram: what each item draws (a name and the program's private parameters) and how
// (visible, flashed, colour, line, group), with three item groups, the diagram's filter state and their XML.
// The programs derive their item kinds from AiSelDataItem and create them through aiCreateSelDataItem.
#ifndef VELTRIX_TRIXVELGL_AI_GLSELDATA_H
#define VELTRIX_TRIXVELGL_AI_GLSELDATA_H

#include "ai_string.h"

#include <string>
#include <unordered_map>
#include <vector>

class AIXmlDomTag;
class AiGlBaseProject;
class AiSelDataAll;
class wxWindow;

// Size of each array of private values.
const int kAiSelDataPrivMax = 10;

class AiSelDataItem {
public:
    AiSelDataItem();
    virtual ~AiSelDataItem();
    AiSelDataItem(const AiSelDataItem&) = delete;

    // Attribute names of the private values; "undefined" in the base.
    virtual const char* privIntName(int i) const;
    virtual const char* privDoubleName(int i) const;
    virtual const char* privTextName(int i) const;

    // Copies every field but the private counts (they belong to the kind); the pick name becomes 0.
    AiSelDataItem& operator=(const AiSelDataItem& other);
    // A new item of the same kind (aiCreateSelDataItem) holding a copy; null when the program makes no item of
    // this type.
    AiSelDataItem* createCopy() const;

    const AIString& name() const { return m_name; }
    // Renaming keeps the owning selection data's name lookups right.
    void setName(const char* name);

    // False when hidden by group; a flash pass draws flash state 1, a normal pass visibility above 0.
    bool isDrawnInPass(bool flashPass) const;
    bool isShown() const;

    // GL: the stipple of a line type other than 0 on, and off again; nothing for solid lines.
    void beginLineType() const;
    void endLineType() const;

    // The program's item dialog on a working copy; true after OK (the item then holds the edited values), false
    // leaves the item unchanged. Each program defines it.
    bool editByDialog(wxWindow* parent, AiSelDataAll* data, int nameEditable);

    int visState;   // above 0: drawn in normal passes
    int flashState; // 1: flashed
    bool used;      // the project still delivers this item
    float colour[3];
    int group;          // 0, 1 or 2
    int pickName;       // 1-based GL pick name
    bool hiddenByGroup; // copy of its group's hide flag
    double lineWidth;
    int lineType;
    int legend;
    int type;                                         // the program's kind
    int privIntCount, privDoubleCount, privTextCount; // set by the kind, at most kAiSelDataPrivMax
    int privInt[kAiSelDataPrivMax];
    double privDouble[kAiSelDataPrivMax];
    AIString privText[kAiSelDataPrivMax];

private:
    friend class AiSelDataAll;
    AIString m_name;
    AiSelDataAll* m_owner;
};

class AiSelDataAll {
public:
    AiSelDataAll();
    ~AiSelDataAll();
    // The items are recreated through aiCreateSelDataItem; the project pointer is not copied.
    AiSelDataAll(const AiSelDataAll& other);
    AiSelDataAll& operator=(const AiSelDataAll& other);

    // Deletes the items and resets the filter (count and text); groups, base name, index and kind stay.
    void clear();
    // A new item of the type at the end, used, with the name and visibility; null (nothing appended) when the
    // program makes no item of this type.
    AiSelDataItem* appendNewItem(const char* name, int visState, int type);
    // Blank name: null. An item of exactly this name is marked used and null answered; otherwise a new item
    // (visible, used) is appended and answered.
    AiSelDataItem* addNameOrMarkUsed(const char* name, int type);
    // Deletes the items not marked used, keeping the order of the others. The filter stays.
    void removeUnusedItems();
    // Deletes the item; false for null or an item not held here. The filter stays.
    bool removeItem(AiSelDataItem* item);
    // First item whose display name (the project's displayName, or the name without a project) equals the text.
    AiSelDataItem* findItemByName(const char* text) const;
    // False for a blank name and for the name of an item.
    bool isNameFree(const char* name) const;
    // Item pickName - 1; null out of range.
    AiSelDataItem* getItemByPickName(int pickName) const;
    void assignPickNames();
    void setUsedFlags(bool used);
    void setGroupHidden(int group, bool hidden);

    // Clears, then reads the child "AiSelDataAll" of the parent. Items of unknown types and unnamed ones are
    // skipped; a number attribute that is no number throws AIStringException with the items read so far kept.
    void openFromXml(const AIXmlDomTag* parent);
    // Appends "AiSelDataAll" to the parent (not null).
    void saveToXml(AIXmlDomTag* parent) const;

    int count() const { return static_cast<int>(m_items.size()); }
    AiSelDataItem* item(int i) const { return i >= 0 && i < count() ? m_items[i] : nullptr; }

    AIString groupNames[3];
    int groupHidden[3];
    AIString biBaseName; // the project object the diagram shows
    int varIndex;
    int diagramKind;          // 1 2D, 2 3D; set by the program
    AiGlBaseProject* project; // not owned; set by the program
    int filterEnabled;        // set by the program: the diagram has a filter, and the writer writes it
    int countActive;          // active filters
    AIString filterText;      // the filter settings as key lines

private:
    friend class AiSelDataItem;
    // Index of the first item of a name; rebuilt lazily after removals and renames.
    int indexOfName(const char* name) const;
    void nameIndexChanged() { m_indexValid = false; }
    void deleteItems();
    void readItem(const AIXmlDomTag* selData);

    std::vector<AiSelDataItem*> m_items;
    mutable std::unordered_map<std::string, int> m_nameIndex;
    mutable bool m_indexValid;
};

#endif
