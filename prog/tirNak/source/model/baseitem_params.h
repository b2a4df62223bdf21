// A parameters item: named global parameters whose rows form the project parameter values.
// Its data object, a BIParams, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_MODEL_BASEITEM_PARAMS_H
#define TIRNAK_MODEL_BASEITEM_PARAMS_H

#include "model/proj_baseitem.h"
#include "model/tn_dependref.h"
#include "model/tn_paramtable.h"

class BIParams {
public:
    BIParams() {}
    // Copies PreName and the table.
    BIParams& operator=(const BIParams& other);

    // PreName from the item element's attribute (absent: empty); the table from its first "TNParamTable" child
    // when there is one.
    void openFromXml(const AIXmlDomTag* item);
    // The child "TNParamTable" and the attribute PreName.
    void saveToXml(AIXmlDomTag* item) const;

    // Enters every row as a float under the trimmed PreName followed by the row name. False, logged, at the
    // first refusal: a PreName that is neither blank nor a valid name, a row not resolved, or a name present
    // already.
    bool appendParamsToParamValueTree(TNValueTree* values, const AIString& itemName) const;

    // The trimmed PreName.
    AIString prefix() const;

    TNParamTable m_paramTable;
    AIString m_preName;
    TNDependRef m_dependRef;

private:
    BIParams(const BIParams&) = delete;
};

class BaseItemParams : public ProjBaseItem {
public:
    BaseItemParams();
    ~BaseItemParams() override;

    // Resolves the table against its own rows only; valid when every row resolved. Dependency sets stay.
    void preCalc(TirNakProject* project) override;
    // Comment, the PreName line and the table No, Name, Formula, Value, Complete name, Comment.
    void buildReport(AiReport* report, const TNProjSetting* settings) override;

protected:
    void openContentFromXml(const AIXmlDomTag* element) override;
    void saveContentToXml(AIXmlDomTag* element) const override;
    void copyContentFrom(const ProjBaseItem& other) override;
};

#endif
