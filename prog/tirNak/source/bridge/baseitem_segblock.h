// A segment-block item.
// Its data object, a SegBlockSegmentList, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_BRIDGE_BASEITEM_SEGBLOCK_H
#define TIRNAK_BRIDGE_BASEITEM_SEGBLOCK_H

#include "model/proj_baseitem.h"

class BaseItemSegBlock : public ProjBaseItem {
public:
    BaseItemSegBlock();
    ~BaseItemSegBlock() override;

    // Builds the block sketch; a block has no formulas, so the parameter values are not consulted.
    void preCalc(TirNakProject* project) override;
    // Name kind 2 with the flag set: the item's name; nothing otherwise.
    void appendSubItemNames(AIStringList* list, int kind, int flag) override;

protected:
    void openContentFromXml(const AIXmlDomTag* element) override;
    void saveContentToXml(AIXmlDomTag* element) const override;
    void copyContentFrom(const ProjBaseItem& other) override;
};

#endif
