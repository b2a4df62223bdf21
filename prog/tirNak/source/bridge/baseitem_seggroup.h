// A segment-group item.
// Its data object, a SegGroupItemList, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_BRIDGE_BASEITEM_SEGGROUP_H
#define TIRNAK_BRIDGE_BASEITEM_SEGGROUP_H

#include "model/proj_baseitem.h"

class BaseItemSegGroup : public ProjBaseItem {
public:
    BaseItemSegGroup();
    ~BaseItemSegGroup() override;

    // The group build with its tendons; the group sketch takes the item's name.
    void preCalc(TirNakProject* project) override;
    // Name kind 2: the item's name with the flag, then its casting sequences "<name>|CastSeq<i>".
    void appendSubItemNames(AIStringList* list, int kind, int flag) override;
    void buildReport(AiReport* report, const TNProjSetting* settings) override;

protected:
    void openContentFromXml(const AIXmlDomTag* element) override;
    void saveContentToXml(AIXmlDomTag* element) const override;
    void copyContentFrom(const ProjBaseItem& other) override;
};

#endif
