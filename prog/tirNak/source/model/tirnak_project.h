// The project of the design program: fifteen item lists, the folder trees, name, comment, settings, the
// parameter values all formulas see, and the document (root element "TirNakProject") that stores it.
#ifndef TIRNAK_MODEL_TIRNAK_PROJECT_H
#define TIRNAK_MODEL_TIRNAK_PROJECT_H

#include "ai_string.h"
#include "ai_stringlist.h"
#include "model/bi_treenode.h"
#include "model/proj_baseitem.h"
#include "model/tn_paramtrees.h"
#include "model/tn_projinterfaces.h"
#include "model/tn_projsetting.h"
#include "model/tn_transfersel.h"
#include "tt_ailist.h"

class AIProgress;
class AiReport;
class AIXmlDomTag;

struct TNProjItemNode {
    ProjBaseItem* m_item;
    TNProjItemNode* m_next;
};

// The items of one type in insertion order; the project owns the items.
class TNProjItemList {
public:
    TNProjItemList() : m_head(nullptr), m_tail(nullptr), m_count(0) {}
    ~TNProjItemList() { clear(); }

    void append(ProjBaseItem* item);
    // Unlinks and deletes the item; false, the list unchanged, when it is not in the list.
    bool remove(ProjBaseItem* item);
    // Deletes every item.
    void clear();

    TNProjItemNode* m_head;
    TNProjItemNode* m_tail;
    int m_count;

private:
    TNProjItemList(const TNProjItemList&) = delete;
    TNProjItemList& operator=(const TNProjItemList&) = delete;
};

// A folder that directly holds item entries, with the names of those entries in order.
struct TNFolderContent {
    AIString m_folderName;
    AIStringList m_itemNames;
};
typedef TTAiList<TNFolderContent> TNFolderContentList;

class TirNakProject {
public:
    TirNakProject();
    ~TirNakProject();

    // Deletes every item; empties name, comment and transfer file name; resets the settings; the parameter
    // values become empty and valid. Folder roots and window state stay.
    void clear();

    // ---- lookups and lists (types outside 0..14 find and change nothing) ----
    // The first item of the type bearing the name; an empty name matches nothing.
    ProjBaseItem* getBaseItem(int type, const AIString& name) const;
    // The first item of any type (types in order) bearing the name.
    ProjBaseItem* getBaseItemByName(const AIString& name) const;
    // No item of any type bears the name (an empty name always counts as unused).
    bool isNameUnused(const AIString& name) const;
    // A new unnamed item of the type at the end of its list; null (logged) for a type outside 0..14.
    ProjBaseItem* appendProjItem(int type);
    // Unlinks and deletes the item, then calculates again what used it (recalcUsersOf); false, the project
    // unchanged, when it is not in its type's list (logged for a bad type).
    bool removeItem(ProjBaseItem* item);
    // The item bears the new name; what used the old one is calculated again (recalcUsersOf). References to the
    // old name in other items are not changed.
    void renameItem(ProjBaseItem* item, const AIString& name);
    void appendItemNames(AIStringList* list, int type, bool clearFirst) const;
    // Empties the list; every item of the type appends its sub-item names.
    void appendSubItemNamesOfType(AIStringList* list, int type, int kind, int flag) const;
    // Empties the list; every item of the type bearing the name appends its sub-item names (flag 0).
    void appendSubItemNamesOf(AIStringList* list, int type, const AIString& name, int kind) const;
    // Empties the list; segment groups append kind 2 with flag 1, bridges kind 3 with flag 0.
    void appendCastSeqNames(AIStringList* list) const;
    // The lookups below know the item folders above the model; they are defined with the bridge items.
    // The list becomes the names of the named station positions of the axis named by the item part of `name`;
    // unchanged when there is no such axis with data.
    void getAxisStationPosNames(AIStringList* list, const AIString& name) const;
    // The list becomes the non-blank XPReNames of the first segment group of that name with data, in entry
    // order; unchanged when there is none.
    void getSegGroupXPNames(AIStringList* list, const AIString& name) const;
    // The connection points of the first Segments item of that name (appended), or else the published points of
    // the first segment block of that name with data (the list replaced).
    void getConnectionPointNames(AIStringList* list, const AIString& name) const;
    // Empties the list, then for the level flags (tnSegmentLevelFlag): 1 Segments items, 2 "<block>|Seg<i>",
    // 4 "<group>|Seg<i>" over the flattened list, 8 "<bridge>|<group sketch>|<segment sketch>".
    void getSegmentNames(AIStringList* list, int levelFlags) const;
    // Lets the project tree update the folder roots, then appends, for Segments and SegBlock, one entry per
    // folder that directly holds item entries, depth first, root first (named after the type's folder).
    void getFolderContents(TNFolderContentList* list);
    // Forwards to the main frame; nothing without one.
    void clearAllEditResults();
    // Tells the main frame what changed (TNProjectChange flags); nothing without one. The operations that change
    // items (append, remove, mark edited, recalculate) tell it themselves.
    void tellChanged(int changes);

    // ---- transfer (defined with the bridge items) ----
    // Every bridge item in list order appends its (bridge, group, casting sequence) triples of the kind, resp. its
    // (bridge, tendon) pairs. A bridge item that is not valid appends nothing and makes the answer false; the
    // bridges after it still append theirs.
    bool appendAllBridgeCastSeqs(TNBridgeCastSeqTripleList* list, int kind) const;
    bool appendAllBridgeTendons(TNBridgeTendonPairList* list) const;
    // Fills the root element of a transfer document of the type (TNTransferType) with the selected content;
    // `text` and `projFileName` are written when given. False, logged, when a bridge item named by a selection
    // is not valid or its content cannot be written, and for an unknown type; bridges the selections do not
    // name are skipped. On false the root holds what was written so far. `progress` (when given) hears how many
    // segments of each bridge, then how many tendons, are written; when it stops the work the answer is false and
    // nothing is logged.
    bool makeTransferXml(AIXmlDomTag* root, const TNBridgeCastSeqTripleList& castSeqs,
                         const TNBridgeTendonPairList& tendons, const char* text, const char* projFileName, int type,
                         AIProgress* progress = nullptr) const;
    // The casting-yard content: "TransferBaseTag" with its bridges and "TendonsBase".
    bool makeTransferXmlLumVar(AIXmlDomTag* root, const TNBridgeCastSeqTripleList& castSeqs,
                               const TNBridgeTendonPairList& tendons, const char* text, const char* projFileName,
                               AIProgress* progress = nullptr) const;

    // ---- recalculation in type order ----
    // False for a null set, or when an item of a type below `belowType` named in the set is not valid.
    bool checkDependItemsValid(const TNNameSet* names, int belowType) const;
    // The project values from every Params item in list order; valid only when every item entered its rows.
    void rebuildParamTrees();
    // Update (incremental) or All: Params items, the project values, then types 1..14 in list order. `progress`
    // hears how many items are done (the work does not stop early: it runs once the project is taken over).
    void preCalcProject(bool all, AIProgress* progress = nullptr);
    // After an accepted edit of the item of type `type`: marks the items of higher types (diagrams excluded)
    // that depend on it, directly or through each other, as outdated.
    void inUpToDateSuccessingItems(ProjBaseItem* item, int type);
    // After an edit of the item: inUpToDateSuccessingItems for the kinds whose edits reach other items (Params to
    // Bridges, DrawItem); nothing for Transfer, DataTable, Drawings and the diagrams.
    void markItemEdited(ProjBaseItem* item);
    // An editor stored its data into the item: the item is recalculated (its recalculate flag set), then what
    // depends on it is marked outdated (markItemEdited). Every way of accepting an edit ends here.
    void recalcEditedItem(ProjBaseItem* item);
    // The name of an item of the type is gone (removed or renamed): the items of higher types (diagrams excluded)
    // that used it, directly or through each other, are calculated again at once and, without it, fail as the next
    // Update or start would have them; no view shows a result built on what is gone.
    void recalcUsersOf(const AIString& name, int type);
    // One line for a refusal: the items among `items` and everything they depend on, directly or through each
    // other, that are not valid, in type and list order: "Outdated: 'B' (Calculate > Update). In error: 'A' (see
    // the Error tab)." Empty when all of them are valid.
    AIString invalidItemsText(const ProjBaseItem* const* items, int count) const;
    AIString invalidItemsText(const ProjBaseItem* item) const { return invalidItemsText(&item, item ? 1 : 0); }
    void setRecalcAll(bool recalc);
    // Every valid axis becomes outdated.
    void setAllAxesOutdated();
    // Logs every item's dependency sets and the change record.
    void logDependContent() const;
    // A separate project holding a copy of the valid bridge, everything it depends on and all Params items,
    // calculated completely; null unless the item is a valid bridge. The caller deletes it.
    TirNakProject* preCalcProjectFull(const ProjBaseItem* bridge) const;

    // ---- automatic diagrams (defined with the bridge items, whose data they read) ----
    // A new 2D (3D) diagram item named after the source and its variant, filled by a new build; null (logged)
    // when the item cannot be made.
    ProjBaseItem* newAutoDiagram2D(ProjBaseItem* source, int variant);
    ProjBaseItem* newAutoDiagram3D(ProjBaseItem* source, int variant);
    // Entries that show the source and what belongs to it. A new build appends every entry and sets titles,
    // names, base name and variant; a rebuild only appends entries whose names are free. Nothing for a null
    // source or diagram.
    void buildAutoDiagram2D(ProjBaseItem* diagram, ProjBaseItem* source, int variant, bool newBuild);
    void buildAutoDiagram3D(ProjBaseItem* diagram, ProjBaseItem* source, int variant, bool newBuild);
    // Rebuilds from the first item bearing the diagram's base name with its stored variant; nothing when there
    // is none.
    void rebuildAutoDiagram(ProjBaseItem* diagram);

    // ---- document ----
    // Writes the content of the "TirNakProject" element into the given element.
    void saveToXml(AIXmlDomTag* root) const;
    // Clears the project and reads the element. True on success, with `message` empty or the version
    // warning. A number attribute that is not a number fails the read: false, `message` names the element,
    // and the project is left empty (no items, empty folder roots, default settings and window state).
    // `progress` (when given) hears how many items are read and may stop the read: false, `message` empty, the
    // project left empty as on a failure.
    bool openFromXml(AIString& message, const AIXmlDomTag* root, AIProgress* progress = nullptr);

    // ---- report ----
    // Heading "Project settings", the comment and, when subtracted, the basis coordinates.
    void buildSettingsReport(AiReport* report) const;
    // The settings part, then per type 0..12 whose report group is active and which has items: a heading with
    // the type tag and, for each item with its report flag set, a heading with its name and its report. The
    // heading of an item that is not valid says that it is outdated or in error and not the accepted design, and
    // a line below it says what its chapter shows.
    void buildReport(AiReport* report) const;
    // The refusal line (invalidItemsText) for the items buildReport prints that are not valid; empty when every
    // one of them is valid.
    AIString invalidReportText() const;

    BITreeNode m_folderRoots[ProjBaseItem_Max];
    TNProjItemList m_itemLists[ProjBaseItem_Max];
    AIString m_projComment;
    AIString m_projName;
    AIString m_transferFileName; // TransferToLumVar/FileName
    TirNakParamTrees m_paramTrees;
    TirNakParamTrees m_prevParamTrees;
    TNChangeRecord m_changeRecord;
    Apperance m_apperance;
    TNProjSetting m_projSetting;
    ProjectFrame* m_projectFrame; // not owned; set by the main frame
    AiProjTreeBase* m_projTree;   // not owned; set by the project tree

private:
    TirNakProject(const TirNakProject&) = delete;
    TirNakProject& operator=(const TirNakProject&) = delete;

    // False when the progress stopped it.
    bool readContent(const AIXmlDomTag* root, AIString& message, AIString& where, AIProgress* progress);
};

// ---- the project document as container lines ----
// The names that begin tirNak's messages of the container reader and writer.
extern const char* const kTnContOpenName; // "openTirNakContFromFile"
extern const char* const kTnContSaveName; // "saveTirNakContToFile"
// The document holding one "TirNakProject" element, appended to the lines (one element per line). False on
// failure, with the error in `error` when given.
bool tnSaveProjectToLines(const TirNakProject& project, AIStringList* lines, AIString* error = nullptr);
// Parses the lines and reads the "TirNakProject" element. A document that does not parse or has no such
// element leaves the project untouched; a content error leaves it empty. True on success, `message` holding
// the version warning or nothing; false with the error in `message`.
bool tnOpenProjectFromLines(TirNakProject& project, AIStringList* lines, AIString& message);
// The same for a file's lines that are not needed afterwards: they are emptied once parsed, so that the project is
// built without them in memory.
// `progress` (when given) hears the steps and may stop the read: false, nothing in message, the project as it was
// when the parse was stopped, empty when the read of the element was.
bool tnOpenProjectTakingLines(TirNakProject& project, AIStringList* lines, AIString& message,
                              AIProgress* progress = nullptr);

// ---- names and texts ----
// "V 2.51", written as project and transfer version; the suffix is empty.
const char* tnProgramVersion();
const char* tnProgramVersionSuffix();

// Item part of item|sub: the text before the first '|' when that stands at position 1 or later (found true,
// sub the rest); otherwise the whole name (found false, sub empty).
AIString tnSplitSubItemName(const AIString& name, bool* found, AIString* sub);
// True, with both parts, when the name holds exactly one '|'; false, the outputs untouched, otherwise or
// when an output is missing.
bool tnSplitItemAndSub(AIString* item, AIString* sub, const AIString& name);
bool tnHasSubItemSeparator(const AIString& text);
// Bit flag of a segment level: 0 -> 1, 1 -> 2, 2 -> 4, 3 -> 8, else 0.
int tnSegmentLevelFlag(int level);
// Display state of two node states: 0 when either is 0 or 3, else 2 when either is 2, else 1 when both are
// 1, else 0.
int tnCombineValidStates(int a, int b);
// No name is reserved; the selection lists ask.
bool tnIsReservedName(const AIString& text);
// Number of the Latin-1 bytes of German umlauts and sharp s; 0 for null.
int aiCountUmlauts(const char* text);
// The text with those bytes spelled "Ae", "Oe", "Ue", "ss", "ae", "oe", "ue" (for the OpenGL fonts).
void aiTransliterateUmlauts(AIString& out, const char* text);

#endif
