// The project item: the common base of all fifteen item classes, its window-state record, the comment element,
// the type names and the item factory.
#ifndef TIRNAK_MODEL_PROJ_BASEITEM_H
#define TIRNAK_MODEL_PROJ_BASEITEM_H

#include "ai_string.h"
#include "model/ai_value.h"

class AiReport;
class AIStringList;
class AIXmlDomTag;
class TirNakProject;
class TNChangeRecord;
class TNProjSetting;

// Data objects of the item types; each is defined with its item type.
class BIParams;
class BIAxis;
class BIMaterial;
class BITendonProp;
class BICrossSec;
class BISegments;
class SegBlockSegmentList;
class SegGroupItemList;
class BIBridges;
class BITransfer;
class BIDataTable;
class BIDrawItem;
class BIDrawings;
// Diagram records the project file stores.
class AiSelDataAll;
class Perspect2D;
class AiViewParam3D;

// Item types; an item may depend only on items of lower types, so recalculation runs in this order.
enum ProjBaseItem_Type {
    ProjBaseItem_Params = 0,
    ProjBaseItem_Axis = 1,
    ProjBaseItem_Material = 2,
    ProjBaseItem_TendonProp = 3,
    ProjBaseItem_CrossSec = 4,
    ProjBaseItem_Segments = 5,
    ProjBaseItem_SegBlock = 6,
    ProjBaseItem_SegGroup = 7,
    ProjBaseItem_Bridges = 8,
    ProjBaseItem_Transfer = 9,
    ProjBaseItem_DataTable = 10,
    ProjBaseItem_DrawItem = 11,
    ProjBaseItem_Drawings = 12,
    ProjBaseItem_ViewGl2D = 13,
    ProjBaseItem_ViewGl3D = 14,
    ProjBaseItem_Max = 15 // the count, and the type of an item not yet typed
};

enum BIValidState { BIValidState_Error = 0, BIValidState_Valid = 1, BIValidState_Outdated = 2 };

// XML tag and singular name of a type ("Params" .. "ViewGl3D"); "undefined" for any other value.
const char* tnItemTypeTag(int type);
// Folder (theme) name of a type ("Params", "Axes", ... "Diagrams3D"); "UnknownTheme" for any other value.
const char* tnItemFolderName(int type);
// Levels of the segment hierarchy: 0 "Segment", 1 "SegBlock", 2 "SegGroup", 3 "Bridge", else "undefined".
const char* tnSegmentLevelName(int level);

// Window state of an item's (or the project's) frame.
class Apperance {
public:
    Apperance() { reset(); }
    // -1, -1, -1, -1 for size and position, IsIcon 0, IsShown 0, SashPos -1.
    void reset();
    // Appends "Apperance" with SizeX, SizeY, PosX, PosY, SashPos, IsIcon, IsShown.
    void saveToXml(AIXmlDomTag* parent) const;
    // From the first "Apperance" child; an absent attribute (or child) keeps the value.
    void openFromXml(const AIXmlDomTag* parent);

    int m_sizeX;
    int m_sizeY;
    int m_posX;
    int m_posY;
    int m_isIcon;
    int m_isShown;
    int m_sashPos;
};

// The comment element: a child "Comment" holding one CDATA section. Written only for a comment that is not
// blank. Reading empties the comment and takes the CDATA text of the first "Comment" child, if any.
void tnSaveCommentToXml(AIXmlDomTag* parent, const AIString& comment);
void tnReadCommentFromXml(const AIXmlDomTag* parent, AIString& comment);

// Base of every item class. Item classes add no fields: the data object of a type lives in its pointer below.
// An item class of types 0..12 creates its data object in its constructor, points the object's TNDependRef at
// the item (TNDependRef::set), deletes it in its destructor, and implements the three content hooks. The
// diagram records (types 13, 14) are owned, stored and copied by this base.
class ProjBaseItem {
public:
    virtual ~ProjBaseItem();

    // Calculation: nothing here. Items follow one pattern: skipFrozenCalc(), BIValidState_Error, clear the
    // dependency sets, compute, BIValidState_Valid on success, BIValidState_Outdated when a referenced item is
    // not valid.
    virtual void preCalc(TirNakProject* project) {}
    // Called right after the item was read from a project document.
    virtual void onLoaded(TirNakProject* project) {}
    // Appends the names of sub-items of a kind (stations, casting sequences, segments ...).
    virtual void appendSubItemNames(AIStringList* list, int kind, int flag) {}
    // The item's part of the project report; starts with appendCommentToReport.
    virtual void buildReport(AiReport* report, const TNProjSetting* settings) {}

    bool getRecalc() const { return m_recalc; }
    void setRecalc(bool recalc) { m_recalc = recalc; }

    // A valid item becomes outdated without a record, or when the record names an item it referenced or a
    // changed parameter it used; BIValidState_Error and BIValidState_Outdated stay. Returns the state.
    int checkDependState(const TNChangeRecord* record);

    // For a frozen item: logs "Frozen Item '%s', calculation skipped!" at TNLogLevel_Info and answers true.
    bool skipFrozenCalc() const;

    // Copies comment, report flag and the content of every data object and diagram record both items have;
    // name, type, state and flags stay.
    ProjBaseItem& operator=(const ProjBaseItem& other);

    // The item element: Name, ReportActive, comment, "Apperance", then the data content in type order, then
    // the 2D view record, the 3D view record and the selection list. Reading is the mirror image: Name absent
    // gives "unknownProjBaseItem", other absent parts keep their values; unknown children are ignored. A number
    // attribute that is not a number throws AIStringException (the project reader catches it).
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* element) const;

    // When the comment is not blank: heading "Comment:" at level 2 and a text line with the comment.
    void appendCommentToReport(AiReport* report) const;

    Apperance m_apperance;
    AIString m_name;
    AIString m_comment;
    int m_reportActive; // 1: the item appears in the project report
    bool m_recalc;      // the next recalculation computes the item whatever its state
    bool m_frozen;      // recalculation skips the item
    int m_validState;   // BIValidState

    // Exactly the one of the item's type is set (types 0..12); null when absent.
    BIParams* m_biParams;
    BIAxis* m_biAxis;
    BIMaterial* m_biMaterial;
    BITendonProp* m_biTendonProp;
    BICrossSec* m_biCrossSec;
    BISegments* m_biSegments;
    SegBlockSegmentList* m_biSegBlock;
    SegGroupItemList* m_biSegGroup;
    BIBridges* m_biBridges;
    BITransfer* m_biTransfer;
    BIDataTable* m_biDataTable;
    BIDrawItem* m_biDrawItem;
    BIDrawings* m_biDrawings;

    AiSelDataAll* m_selData;      // types 13 and 14
    Perspect2D* m_perspect2D;     // type 13
    AiViewParam3D* m_viewParam3D; // type 14

    int m_itemType; // ProjBaseItem_Type

    TNNameSet m_dependItems;  // items referenced in the last calculation ("Ite")
    TNNameSet m_dependVars;   // a second set of names ("Var")
    TNNameSet m_dependParams; // parameters used, with use counts ("Occur")

protected:
    explicit ProjBaseItem(int type);

    // Content of the item's data object, in the item element; absent parts keep their values.
    virtual void openContentFromXml(const AIXmlDomTag* element) {}
    // Adds the data object's attributes to the item element or its children below it.
    virtual void saveContentToXml(AIXmlDomTag* element) const {}
    // Copies the data object's content when the other item has one of the same kind.
    virtual void copyContentFrom(const ProjBaseItem& other) {}

private:
    ProjBaseItem(const ProjBaseItem&) = delete;
};

// The item of the type's class, outdated with its recalculate flag set; any other type logs
// "Error: createProjBaseItem: severe programmer error!!! Please inform programmer!" and gives null.
ProjBaseItem* createProjBaseItem(int type);

#endif
