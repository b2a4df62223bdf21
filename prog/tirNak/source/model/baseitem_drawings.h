// A drawings item: a 2D sheet composed of pictures of built bridges (see BIDrawings).
// Its data object, a BIDrawings, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_MODEL_BASEITEM_DRAWINGS_H
#define TIRNAK_MODEL_BASEITEM_DRAWINGS_H

#include "model/proj_baseitem.h"

class AIString;
class BIDrawItem;

class BaseItemDrawings : public ProjBaseItem {
public:
    BaseItemDrawings();
    ~BaseItemDrawings() override;

    void preCalc(TirNakProject* project) override { buildContent(project); }
    // Rebuilds the output; state 1 when every entry drew, 0 otherwise. No later dependency check.
    void buildContent(TirNakProject* project);
    // The comment only.
    void buildReport(AiReport* report, const TNProjSetting* settings) override;

    // The resolved value of the draw item's parameter of that name; false (logged), `out` unchanged, when the
    // row is missing or not resolved.
    static bool setBiDrawItemParam(double& out, const BIDrawItem& drawItem, const char* name);

protected:
    void openContentFromXml(const AIXmlDomTag* element) override;
    void saveContentToXml(AIXmlDomTag* element) const override;
    void copyContentFrom(const ProjBaseItem& other) override;
};

#endif
