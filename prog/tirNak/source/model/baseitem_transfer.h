// A transfer item: what a transfer file exports.
// Its data object, a BITransfer, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_MODEL_BASEITEM_TRANSFER_H
#define TIRNAK_MODEL_BASEITEM_TRANSFER_H

#include "model/proj_baseitem.h"

class BaseItemTransfer : public ProjBaseItem {
public:
    BaseItemTransfer();
    ~BaseItemTransfer() override;

    // Valid when every selection exists in the project; no dependency check follows.
    void preCalc(TirNakProject* project) override;
    void buildReport(AiReport* report, const TNProjSetting* settings) override;

protected:
    void openContentFromXml(const AIXmlDomTag* element) override;
    void saveContentToXml(AIXmlDomTag* element) const override;
    void copyContentFrom(const ProjBaseItem& other) override;
};

#endif
