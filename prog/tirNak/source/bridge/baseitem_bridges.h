// A bridge item.
// Its data object, a BIBridges, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_BRIDGE_BASEITEM_BRIDGES_H
#define TIRNAK_BRIDGE_BASEITEM_BRIDGES_H

#include "proj_baseitem.h"

class BaseItemBridges : public ProjBaseItem {
public:
    BaseItemBridges();
    ~BaseItemBridges() override;

    // Name kind 3 (the flag is not used): item|group and item|group|sequence.
    void appendSubItemNames(AIStringList* list, int kind, int flag) override;
    // The comment, then the bridge parts the settings enable.
    void buildReport(AiReport* report, const TNProjSetting* settings) override;

protected:
    void openContentFromXml(const AIXmlDomTag* element) override;
    void saveContentToXml(AIXmlDomTag* element) const override;
    void copyContentFrom(const ProjBaseItem& other) override;
};

#endif
