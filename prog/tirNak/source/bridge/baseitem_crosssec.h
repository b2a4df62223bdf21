// A cross-section item.
// Its data object, a BICrossSec, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_BRIDGE_BASEITEM_CROSSSEC_H
#define TIRNAK_BRIDGE_BASEITEM_CROSSSEC_H

#include "model/proj_baseitem.h"

class BaseItemCrossSec : public ProjBaseItem {
public:
    BaseItemCrossSec();
    ~BaseItemCrossSec() override;

    // Resolves the section against the project values; the drawing data are rebuilt whether it succeeded or not.
    void preCalc(TirNakProject* project) override;
    void buildReport(AiReport* report, const TNProjSetting* settings) override;

protected:
    void openContentFromXml(const AIXmlDomTag* element) override;
    void saveContentToXml(AIXmlDomTag* element) const override;
    void copyContentFrom(const ProjBaseItem& other) override;
};

#endif
