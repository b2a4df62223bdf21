// A material item: density and elastic modulus, each a formula over the project parameters.
// Its data object, a BIMaterial, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_MODEL_BASEITEM_MATERIAL_H
#define TIRNAK_MODEL_BASEITEM_MATERIAL_H

#include "model/proj_baseitem.h"
#include "model/tn_dependref.h"
#include "model/tn_paramtable.h"
#include "model/tn_paramtrees.h"

class TNNumberFormat;

enum MatProb { MatProb_Density = 0, MatProb_EModulus = 1, MatProb_Count = 2 };

// Row names and comments by index; "unknown" outside the table.
const char* tnMaterialParamName(int index);
const char* tnMaterialParamComment(int index);

// The material constants: a fixed list of rows that may be edited but not extended.
class BIMaterial {
public:
    // The rows Density "7856.0" and EModulus "2.15E5" with their comments.
    BIMaterial();
    // Copies the parameter table.
    BIMaterial& operator=(const BIMaterial& other);

    // Resolves the rows against a copy of the project values (rows may use each other); 0 on success, 1 when
    // the project values are not valid or a row does not resolve (logged).
    int buildContent(TirNakProject* project);

    // Rows matched by name from the child "TNParamTable"; rows of the file the item lacks are dropped, own
    // rows missing from the file keep their content. Nothing for a null tag.
    void openFromXml(const AIXmlDomTag* item);
    void saveToXml(AIXmlDomTag* item) const;
    // The table No, Name, Formula, Value, Comment.
    void buildReport(AiReport* report, const TNProjSetting* settings) const;

    TNDependRef m_dependRef;
    TirNakParamTrees m_localParamTree;
    TNParamTable m_paramTable;

private:
    BIMaterial(const BIMaterial&) = delete;
};

class BaseItemMaterial : public ProjBaseItem {
public:
    BaseItemMaterial();
    ~BaseItemMaterial() override;

    void preCalc(TirNakProject* project) override;
    void buildReport(AiReport* report, const TNProjSetting* settings) override;

protected:
    void openContentFromXml(const AIXmlDomTag* element) override;
    void saveContentToXml(AIXmlDomTag* element) const override;
    void copyContentFrom(const ProjBaseItem& other) override;
};

// Helpers of the items whose rows are fixed by the item and matched by name when read back.
// Every own row takes comment, formula text, state and value of the first row of the same name in `read`.
void tnTakeRowsByName(TNParamTable& own, const TNParamTable& read);
// The table sized to the rows, with their names, comments and formula texts.
struct TNConstantRow {
    const char* name;
    const char* comment;
    const char* formula;
};
void tnSetConstantRows(TNParamTable& table, const TNConstantRow* rows, int count);
// Clears the dependency record and resolves the rows against a copy of the project values: 0, or 1 (logged
// as "<owner>::buildContent ...") when the project values are not valid or a row does not resolve.
int tnBuildLocalParams(const char* owner, TNParamTable& table, TirNakParamTrees& localTree, TNDependRef& dependRef,
                       TirNakProject* project);
// Appends the table No (6, centred), Name (30), Formula (30), Value (16, right), Comment (30).
void tnAppendConstantsReport(AiReport* report, const TNParamTable& table, const TNNumberFormat* format);

#endif
