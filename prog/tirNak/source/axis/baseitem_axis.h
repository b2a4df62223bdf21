// An axis item: plan, elevation and stations of an alignment.
// Its data object, a BIAxis, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_AXIS_BASEITEM_AXIS_H
#define TIRNAK_AXIS_BASEITEM_AXIS_H

#include "model/proj_baseitem.h"

class BaseItemAxis : public ProjBaseItem {
public:
    BaseItemAxis();
    ~BaseItemAxis() override;

    // Resolves the axis; valid when it resolved, outdated when a parameters item it uses is not valid.
    void preCalc(TirNakProject* project) override;
    // With withOwnName the item's name first; then "<item>|<name>" of every secondary axis of a plan-type axis
    // (kind 0) or of every station-dependent parameter (kind 1).
    void appendSubItemNames(AIStringList* list, int kind, int withOwnName) override;
    // The comment and the parts switched on in the settings; plan parts only for plan-type axes.
    void buildReport(AiReport* report, const TNProjSetting* settings) override;
    // The 3D entries of the axis and its secondary axes (plan types only); with offset colours the axis takes
    // hue 0 and the secondary axes start at 0.3. False without axis data.
    bool addAxis3DEntries(AiSelDataAll* list, bool offsetColours, bool newBuild);

protected:
    void openContentFromXml(const AIXmlDomTag* element) override;
    void saveContentToXml(AIXmlDomTag* element) const override;
    void copyContentFrom(const ProjBaseItem& other) override;
};

#endif
