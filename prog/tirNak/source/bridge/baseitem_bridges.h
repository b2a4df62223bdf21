// A bridge item.
// Its data object, a BIBridges, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_BRIDGE_BASEITEM_BRIDGES_H
#define TIRNAK_BRIDGE_BASEITEM_BRIDGES_H

#include "model/proj_baseitem.h"

class BaseItemBridges : public ProjBaseItem {
public:
    BaseItemBridges();
    ~BaseItemBridges() override;

    // Name kind 3 (the flag is not used): item|group and item|group|sequence.
    void appendSubItemNames(AIStringList* list, int kind, int flag) override;
    // The bridge build; valid only when it is complete (build state 2), outdated when a referenced item is not
    // valid. A frozen bridge keeps its sketch and state.
    void preCalc(TirNakProject* project) override;
    // The comment, then the bridge parts the settings enable.
    void buildReport(AiReport* report, const TNProjSetting* settings) override;

protected:
    void openContentFromXml(const AIXmlDomTag* element) override;
    void saveContentToXml(AIXmlDomTag* element) const override;
    void copyContentFrom(const ProjBaseItem& other) override;
};

#endif
