// A segments item: a segment type with its sub-segments.
// Its data object, a BISegments, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_BRIDGE_BASEITEM_SEGMENTS_H
#define TIRNAK_BRIDGE_BASEITEM_SEGMENTS_H

#include "model/proj_baseitem.h"

// Sub-item name kind under which air gaps leave themselves out.
const int TNSegmentNameKind_NoAirGaps = 4;

class BaseItemSegments : public ProjBaseItem {
public:
    BaseItemSegments();
    ~BaseItemSegments() override;

    // Resolves the formulas, takes over the points of the cross sections and builds the sketch; on formula
    // errors the sketch keeps its last content and the item stays in error.
    void preCalc(TirNakProject* project) override;
    // The item's name (none for an air gap asked with TNSegmentNameKind_NoAirGaps).
    void appendSubItemNames(AIStringList* list, int kind, int flag) override;

protected:
    void openContentFromXml(const AIXmlDomTag* element) override;
    void saveContentToXml(AIXmlDomTag* element) const override;
    void copyContentFrom(const ProjBaseItem& other) override;
};

#endif
