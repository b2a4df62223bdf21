// Diagram items prepared in one step from a project item: the entries that show the item and what belongs to it.
#include "ai_stringlist.h"
#include "axis/baseitem_axis.h"
#include "axis/biaxis.h"
#include "bridge/bibridges.h"
#include "bridge/bisegblock.h"
#include "bridge/biseggroup.h"
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"
#include "model/bitransfer.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"
#include "model/tn_autoentry.h"

namespace {

// Applied by preset3D to new diagrams only, so changing it leaves the view of existing ones as it
// is, even after a rebuild.
const int kPresetView = AiStandardView_XY;

// Show switches of a Bridge3D entry.
enum {
    // The values are indices into m_privInt of the entry, as setShow uses them, so a switch keeps
    // its number. They are not contiguous: 4 has no name here.
    Bri3D_Surface = 0,
    Bri3D_CP = 1,
    Bri3D_XP = 2,
    Bri3D_RP = 3,
    Bri3D_TP = 5,
    Bri3D_GP = 6,
    Bri3D_TH = 7,
    Bri3D_BulkHead = 8,
    Bri3D_CentLine = 9,
    Bri3D_TendonLine = 10,
    Bri3D_TdCut = 11,
    Bri3D_CrossSec = 12,
    Bri3D_SegSys = 13
};

// What one build writes into: the diagram item, its list and whether it is new.
struct AutoBuild {
    ProjBaseItem* diagram;
    AiSelDataAll* list;
    // A reference to the source item's own m_name, not a copy: the AutoBuild must not outlive the
    // source. Both build functions keep it as a local, which satisfies this.
    const AIString& sourceName;
    // False on a rebuild. The methods below then leave the diagram's name, axis titles, view and
    // group names as they are, and only the entries are worked on.
    bool isNew;

    // The name serves both as the entry's label and as the reference to what it shows. The result
    // can be null for callers: setShow and the m_group assignments check for it.
    AiSelDataItem* add(const AIString& name, int kind, int viewState = 1) const {
        return tnAppendAutoEntry(list, name, viewState, kind, name, isNew);
    }
    // For entries whose label is shorter than their reference: secondary axis "Left" of axis "A1"
    // is labelled "Left" but refers to "A1|Left".
    AiSelDataItem* addRef(const AIString& name, const AIString& ref, int kind) const {
        return tnAppendAutoEntry(list, name, 1, kind, ref, isNew);
    }
    // Starts again from the source name instead of appending to the current one, so "A1" gives "A1
    // PlanView" whatever the diagram was called before.
    void suffix(const char* text) const {
        if (!isNew)
            return;
        diagram->m_name = sourceName;
        diagram->m_name.append(text);
    }
    // Called twice for most new 2D diagrams: buildAutoDiagram2D first sets plain "x" and "y", then
    // the chosen variant overwrites them. A variant that sets no titles keeps the plain ones.
    void titles2D(const char* x, const char* y) const {
        if (isNew && diagram->m_perspect2D) {
            diagram->m_perspect2D->m_nameX = x;
            diagram->m_perspect2D->m_nameY = y;
        }
    }
    // Replaces only the x and y names; the z name stays the "z" that buildAutoDiagram3D has set
    // before.
    void plan3D() const {
        if (isNew && diagram->m_viewParam3D) {
            diagram->m_viewParam3D->m_nameX = "Easting";
            diagram->m_viewParam3D->m_nameY = "Northing";
        }
    }
    void preset3D() const {
        if (isNew)
            aiSetStandardView(diagram->m_viewParam3D, kPresetView);
    }
    // The position in the list is the group's index, and entries refer to it through m_group.
    // Reordering the names therefore means changing the numbers assigned in buildBridge3D too.
    void groups(std::initializer_list<const char*> names) const {
        if (!isNew)
            return;
        int i = 0;
        for (const char* name : names)
            list->m_groupNames[i++] = name;
    }
};

// Builds the sub-item form of a name, parts separated by '|'. Nesting it gives deeper names: "B1",
// "G1" and "Q1" become "B1|G1|Q1".
AIString joined(const AIString& a, const AIString& b) {
    AIString out = a;
    out.append('|');
    out.append(b);
    return out;
}

// The format brings its own separator and must take exactly one int: owner "G1" with "|Seg%d" and
// 3 gives "G1|Seg3".
AIString numbered(const AIString& owner, const char* format, int i) {
    AIString out = owner;
    out.appendFormat(format, i);
    return out;
}

// One entry per secondary axis of a plan-type axis, hues from `hue` on.
void addSideAxes(const AutoBuild& b, const ProjBaseItem& axis, int kind, double hue) {
    if (!axis.m_biAxis->isPlanType())
        return;
    const BIAxisSideList& sides = axis.m_biAxis->m_sideList;
    for (int i = 0; i < sides.m_count; ++i, hue += kAutoEntryHueStep) {
        const AIString& side = sides.m_items[i]->m_name;
        tnSetEntryHue(b.addRef(side, joined(axis.m_name, side), kind), hue);
    }
}

// Variants start at 1; any other number adds no entries and keeps the plain titles and name.
// Variants 3 and 4 show offsets only, without an entry for the main axis, so an axis that is not
// of plan type ends up with no entries from them.
void buildAxis2D(const AutoBuild& b, const ProjBaseItem& axis, int variant) {
    switch (variant) {
        case 1:
            b.titles2D("Easting", "Northing");
            b.suffix(" PlanView");
            b.add(axis.m_name, AiSelDataType_AxisPlan2D);
            addSideAxes(b, axis, AiSelDataType_AxisSidePlan2D, 0.0);
            break;
        case 2:
            b.titles2D("Station", "Height");
            b.suffix(" Elevation");
            b.add(axis.m_name, AiSelDataType_AxisShear2D);
            addSideAxes(b, axis, AiSelDataType_AxisSideElevat2D, 0.0);
            break;
        case 3:
            b.titles2D("Station", "Plan Offset");
            b.suffix(" Sec.Axis Plan Offset");
            addSideAxes(b, axis, AiSelDataType_AxisSideOffset2D, kAutoEntryHueStep);
            break;
        case 4:
            b.titles2D("Station", "Elev. Offset");
            b.suffix(" Sec.Axis Elev. Offset");
            addSideAxes(b, axis, AiSelDataType_AxisSideElevOf2D, kAutoEntryHueStep);
            break;
        case 5: {
            b.titles2D("Station", "Value");
            b.suffix(" AxisParam Value");
            const BIAxisParamList& params = axis.m_biAxis->m_paramList;
            double hue = kAutoEntryHueStep;
            // Unlike the secondary axes, parameters are listed for every axis type. The hue starts
            // one step above 0 and grows by one step per parameter.
            for (int i = 0; i < params.m_count; ++i, hue += kAutoEntryHueStep) {
                const AIString& param = params.m_items[i]->m_name;
                tnSetEntryHue(b.addRef(param, joined(axis.m_name, param), AiSelDataType_AxisParam2D), hue);
            }
            break;
        }
        default:
            break;
    }
}

// The hidden group entry, then one entry per member named owner + format, hues from 0.
void addSeparated(const AutoBuild& b, const AIString& owner, int count, const char* format, int kind) {
    b.add(owner, AiSelDataType_SegGroup3D, 0);
    // Member numbers count from 1 but hues from 0: with a count of 3, members 1, 2 and 3 get 0, 1
    // and 2 hue steps. A count of 0 leaves just the group entry.
    for (int i = 1; i <= count; ++i)
        tnSetEntryHue(b.add(numbered(owner, format, i), kind), (i - 1) * kAutoEntryHueStep);
}

// Switches in neither list keep the value the entry already has. The off list is applied last, so
// an index in both ends up 0.
void setShow(AiSelDataItem* entry, std::initializer_list<int> on, std::initializer_list<int> off) {
    if (!entry)
        return;
    for (int i : on)
        entry->m_privInt[i] = 1;
    for (int i : off)
        entry->m_privInt[i] = 0;
}

void buildBridge3D(const AutoBuild& b, TirNakProject& project, const ProjBaseItem& bridge, int variant) {
    const BIBridges& data = *bridge.m_biBridges;
    b.plan3D();
    b.preset3D();
    // The axis name may carry a sub-item part, so it is split before the lookup. The static_cast
    // below relies on the lookup being restricted to axis items.
    ProjBaseItem* axis = project.getBaseItem(ProjBaseItem_Axis, tnSplitSubItemName(data.m_axisName, nullptr, nullptr));
    // A bridge whose axis is not found still gets its other entries; just the axis ones are left
    // out.
    auto axisEntries = [&]() {
        if (axis)
            static_cast<BaseItemAxis*>(axis)->addAxis3DEntries(b.list, true, b.isNew);
    };
    switch (variant) {
        case 0:
            b.suffix(" default 3D");
            b.add(bridge.m_name, AiSelDataType_Bridge3D);
            axisEntries();
            break;
        case 1:
            b.suffix(" all segments 3D");
            b.groups({"Main", "Segments"});
            // The two lists together cover every named switch, so the result does not depend on
            // the defaults of a fresh entry.
            setShow(b.add(bridge.m_name, AiSelDataType_Bridge3D), {Bri3D_XP, Bri3D_GP, Bri3D_TH},
                    {Bri3D_Surface, Bri3D_CP, Bri3D_RP, Bri3D_TP, Bri3D_BulkHead, Bri3D_CentLine, Bri3D_TendonLine,
                     Bri3D_TdCut, Bri3D_CrossSec, Bri3D_SegSys});
            axisEntries();
            // The 1 matches the position of "Segments" in the group names above; in the complete
            // variant, with "Cast.Seq" in between, it is 2.
            data.addSegment3DEntries(b.list, bridge.m_name, 1, b.isNew);
            break;
        case 2: {
            b.suffix(" complete 3D");
            b.groups({"Main", "Cast.Seq", "Segments"});
            // The whole bridge is added with view state 0, since the cast sequences and segments
            // below show it in parts. Only the surface switch is set; the others keep their
            // values.
            setShow(b.add(bridge.m_name, AiSelDataType_Bridge3D, 0), {Bri3D_Surface}, {});
            axisEntries();
            AIStringList names;
            data.appendSubItemNames(&names, bridge.m_name);
            double hue = 0.0;
            // The hue advances with each name, even when no entry comes back, so a sequence's
            // colour depends on its place in the list alone.
            for (AIStringListItem* n = names.first(); n; n = n->next, hue += kAutoEntryHueStep) {
                AiSelDataItem* entry = b.add(n->text, AiSelDataType_SegGroup3D);
                if (entry)
                    entry->m_group = 1;
                tnSetEntryHue(entry, hue);
            }
            data.addSegment3DEntries(b.list, bridge.m_name, 2, b.isNew);
            break;
        }
        default:
            break;
    }
}

} // namespace

// Without a source the new item is returned empty. The source name is assigned first so that a
// variant that adds no suffix still leaves the diagram named.
ProjBaseItem* TirNakProject::newAutoDiagram2D(ProjBaseItem* source, int variant) {
    ProjBaseItem* diagram = appendProjItem(ProjBaseItem_ViewGl2D);
    if (diagram && source) {
        diagram->m_name = source->m_name;
        buildAutoDiagram2D(diagram, source, variant, true);
    }
    return diagram;
}

ProjBaseItem* TirNakProject::newAutoDiagram3D(ProjBaseItem* source, int variant) {
    ProjBaseItem* diagram = appendProjItem(ProjBaseItem_ViewGl3D);
    if (diagram && source) {
        diagram->m_name = source->m_name;
        buildAutoDiagram3D(diagram, source, variant, true);
    }
    return diagram;
}

void TirNakProject::buildAutoDiagram2D(ProjBaseItem* diagram, ProjBaseItem* source, int variant, bool newBuild) {
    if (!source || !diagram || !diagram->m_selData)
        return;
    const AutoBuild b{diagram, diagram->m_selData, source->m_name, newBuild};
    if (newBuild) {
        b.titles2D("x", "y");
        // Base name and variant are the only record of how the diagram was made;
        // rebuildAutoDiagram reads both to repeat the same build.
        b.list->m_baseName = source->m_name;
        b.list->m_varIndex = variant;
    }
    switch (source->m_itemType) {
        case ProjBaseItem_Axis:
            if (source->m_biAxis)
                buildAxis2D(b, *source, variant);
            break;
        case ProjBaseItem_CrossSec:
            if (variant == 0) {
                b.titles2D("y", "z");
                b.suffix(" Cross section");
                b.add(source->m_name, AiSelDataType_CrossSec2D);
            }
            break;
        case ProjBaseItem_Drawings:
            if (variant == 0) {
                b.titles2D("x", "y");
                b.suffix(" Drawings");
                b.add(source->m_name, AiSelDataType_Drawings2D);
            }
            break;
        default:
            break;
    }
}

// Takes the same steps as the 2D build: general titles, the record for a later rebuild, then the
// choice by item type. A source type or variant not handled below adds no entries.
void TirNakProject::buildAutoDiagram3D(ProjBaseItem* diagram, ProjBaseItem* source, int variant, bool newBuild) {
    if (!source || !diagram || !diagram->m_selData)
        return;
    const AutoBuild b{diagram, diagram->m_selData, source->m_name, newBuild};
    if (newBuild) {
        if (diagram->m_viewParam3D) {
            diagram->m_viewParam3D->m_nameX = "x";
            diagram->m_viewParam3D->m_nameY = "y";
            diagram->m_viewParam3D->m_nameZ = "z";
        }
        b.list->m_baseName = source->m_name;
        b.list->m_varIndex = variant;
    }
    const AIString& name = source->m_name;
    switch (source->m_itemType) {
        case ProjBaseItem_Axis:
            if (!source->m_biAxis)
                break;
            b.plan3D();
            b.preset3D();
            if (variant == 0) {
                b.suffix(" default 3D");
                // Passes false where the bridge diagrams pass true for the same argument.
                static_cast<BaseItemAxis*>(source)->addAxis3DEntries(b.list, false, newBuild);
            }
            break;
        case ProjBaseItem_Segments:
            if (!source->m_biSegments)
                break;
            b.preset3D();
            if (variant == 0) {
                b.suffix(" default 3D");
                b.add(name, AiSelDataType_Segment3D);
            }
            break;
        case ProjBaseItem_SegBlock:
            if (!source->m_biSegBlock)
                break;
            b.preset3D();
            if (variant == 0) {
                b.suffix(" default 3D");
                b.add(name, AiSelDataType_SegGroup3D);
            } else if (variant == 1) {
                b.suffix(" separated 3D");
                // A block is counted by its entries, whereas the group case below takes the number
                // of segments in its sketch. A group with an empty sketch therefore gets just the
                // hidden group entry.
                addSeparated(b, name, source->m_biSegBlock->m_count, "|Seg%d", AiSelDataType_Segment3D);
            }
            break;
        case ProjBaseItem_SegGroup:
            if (!source->m_biSegGroup)
                break;
            b.preset3D();
            if (variant == 0) {
                b.suffix(" default 3D");
                b.add(name, AiSelDataType_SegGroup3D);
            } else if (variant == 1) {
                b.suffix(" separated 3D");
                addSeparated(b, name, source->m_biSegGroup->m_segGroupSketch3D.m_maxSegment, "|Seg%d",
                             AiSelDataType_Segment3D);
            } else if (variant == 2) {
                b.suffix(" cast.sequences 3D");
                // Cast sequences are shown with the group kind, not the segment kind, as each
                // stands for a set of segments.
                addSeparated(b, name, source->m_biSegGroup->m_castSeqs.count(), "|CastSeq%d", AiSelDataType_SegGroup3D);
            }
            break;
        case ProjBaseItem_Bridges:
            if (source->m_biBridges)
                buildBridge3D(b, *this, *source, variant);
            break;
        case ProjBaseItem_Transfer: {
            if (!source->m_biTransfer)
                break;
            b.plan3D();
            b.preset3D();
            if (variant != 0)
                break;
            b.suffix(" default 3D");
            double hue = 0.0;
            // Each selected triple becomes one entry named bridge|group|sequence, all in group 0
            // and one hue step apart.
            for (const TNBridgeCastSeqTriple& t : source->m_biTransfer->m_castSeqs) {
                AiSelDataItem* entry =
                    b.add(joined(joined(t.m_bridge, t.m_group), t.m_castSeq), AiSelDataType_SegGroup3D);
                if (entry)
                    entry->m_group = 0;
                tnSetEntryHue(entry, hue);
                hue += kAutoEntryHueStep;
            }
            break;
        }
        default:
            break;
    }
}

// Does nothing for a diagram without a recorded base name, or when no item of that name is found;
// its entries then stay as they are. The source is looked up by name, so renaming it without
// updating m_baseName breaks the link.
void TirNakProject::rebuildAutoDiagram(ProjBaseItem* diagram) {
    if (!diagram || !diagram->m_selData || diagram->m_selData->m_baseName.isBlank())
        return;
    ProjBaseItem* source = getBaseItemByName(diagram->m_selData->m_baseName);
    if (!source)
        return;
    // Any item type other than the 2D view is rebuilt as 3D. Passing false keeps the user's names,
    // titles and view.
    if (diagram->m_itemType == ProjBaseItem_ViewGl2D)
        buildAutoDiagram2D(diagram, source, diagram->m_selData->m_varIndex, false);
    else
        buildAutoDiagram3D(diagram, source, diagram->m_selData->m_varIndex, false);
}
