// A tendon-property item: duct diameter, friction, wobble and anchorage slip over the project parameters, and
// the name of the material of the tendon steel.
// Its data object, a BITendonProp, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_MODEL_BASEITEM_TENDONPROP_H
#define TIRNAK_MODEL_BASEITEM_TENDONPROP_H

#include "model/proj_baseitem.h"
#include "model/tn_dependref.h"
#include "model/tn_paramtable.h"
#include "model/tn_paramtrees.h"

enum TendonPropParam {
    TendonPropParam_DuctDiameter = 0,
    TendonPropParam_FrictionCoeff = 1,
    TendonPropParam_WobbleFactor = 2,
    TendonPropParam_AnchorageSlip = 3,
    TendonPropParam_Count = 4
};

// Row names and comments by index; "unknown" outside the table.
const char* tnTendonPropParamName(int index);
const char* tnTendonPropParamComment(int index);

class BITendonProp {
public:
    // The four default rows and no material name.
    BITendonProp();
    // Copies the parameter table and the material name.
    BITendonProp& operator=(const BITendonProp& other);

    // As BIMaterial::buildContent: 0 on success, 1 on failure (logged).
    int buildContent(TirNakProject* project);

    // Rows matched by name from "TNParamTable"; the material name from "MiscParam" MatName when that child
    // exists. Nothing for a null tag.
    void openFromXml(const AIXmlDomTag* item);
    // "TNParamTable", then "MiscParam" with MatName.
    void saveToXml(AIXmlDomTag* item) const;
    void buildReport(AiReport* report, const TNProjSetting* settings) const;

    TNDependRef m_dependRef;
    TirNakParamTrees m_localParamTree;
    TNParamTable m_paramTable;
    AIString m_matName;

private:
    BITendonProp(const BITendonProp&) = delete;
};

class BaseItemTendonProp : public ProjBaseItem {
public:
    BaseItemTendonProp();
    ~BaseItemTendonProp() override;

    void preCalc(TirNakProject* project) override;
    void buildReport(AiReport* report, const TNProjSetting* settings) override;

protected:
    void openContentFromXml(const AIXmlDomTag* element) override;
    void saveContentToXml(AIXmlDomTag* element) const override;
    void copyContentFrom(const ProjBaseItem& other) override;
};

#endif
