// A draw item: a reusable drawing style (the kind of picture and its drawing parameters, each a formula over
// the project parameters) that the entries of a drawings item name.
// Its data object, a BIDrawItem, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_MODEL_BASEITEM_DRAWITEM_H
#define TIRNAK_MODEL_BASEITEM_DRAWITEM_H

#include "model/proj_baseitem.h"
#include "model/tn_dependref.h"
#include "model/tn_paramtable.h"
#include "model/tn_paramtrees.h"

enum TNDrawItemType {
    TNDrawItemType_CSSketch = 0,  // cross-section drawing
    TNDrawItemType_CSCpList = 1,  // cross-section control-point table
    TNDrawItemType_Segment = 2,   // not drawn
    TNDrawItemType_Component = 3, // not drawn
    TNDrawItemType_Count = 4
};

// File name of a kind ("CSSketch" ..); "unknown" for any other value.
const char* tnDrawItemTypeName(int kind);
// Display name of a kind ("Cross-section Drawing" ..); "unknown" for any other value.
const char* tnDrawItemDisplayName(int kind);
// The kind of a display name; null, "Cross-section Drawing" and any unknown text give 0.
int tnDrawItemTypeByDisplayName(const char* name);
// Name of a drawing parameter by index ("OrigX" .. "ViewDir"); "unknown" for any other index.
const char* tnDrawParamName(int index);
// Index of a drawing parameter name by exact comparison; 0 for an unknown name.
int tnDrawParamIndex(const char* name);

class BIDrawItem {
public:
    BIDrawItem() : m_kind(TNDrawItemType_CSSketch) {}
    // Copies the kind and the parameter table.
    BIDrawItem& operator=(const BIDrawItem& other);

    // Appends a row (trimmed name, formula text, comment when given) while a default list is built. False for
    // a null name, and, logged, for a name already in the table; the table is not changed then.
    bool addDefParam(const char* name, const char* formula, const char* comment);

    // Resolves the drawing parameters against a copy of the project values (rows may use each other); 0 on
    // success, 1 when the project values are not valid or a row does not resolve (logged).
    int buildContent(TirNakProject* project);

    // The kind from "DrawItemType" (unknown: 0), then the kind's default rows, each taking the content of the
    // row of the same name in the child "TNParamTable". Nothing for a null element.
    void openFromXml(const AIXmlDomTag* item);
    // The attribute "DrawItemType", then the child "TNParamTable".
    void saveToXml(AIXmlDomTag* item) const;

    TNDependRef m_dependRef;
    int m_kind; // TNDrawItemType
    TirNakParamTrees m_localParamTree;
    TNParamTable m_paramTable;

private:
    BIDrawItem(const BIDrawItem&) = delete;
};

// No report and no sub-item names.
class BaseItemDrawItem : public ProjBaseItem {
public:
    // A cross-section drawing with its default rows; the project tree replaces them for the kind it creates.
    BaseItemDrawItem();
    ~BaseItemDrawItem() override;

    // State 1 when the drawing parameters resolve; there is no check of other items.
    void preCalc(TirNakProject* project) override;

protected:
    void openContentFromXml(const AIXmlDomTag* element) override;
    void saveContentToXml(AIXmlDomTag* element) const override;
    void copyContentFrom(const ProjBaseItem& other) override;
};

#endif
