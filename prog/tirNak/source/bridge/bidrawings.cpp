/*
 * Turns the entries of a drawings item into 2D output, and copies, loads and saves those entries.
 * buildDrawings takes the entries in order: it resolves the position, looks up the bridge with its
 * axis and then the draw item, and passes all of it in a context to the builder for the draw
 * item's kind. The finished polylines and texts are handed on by appendContentTo and buildTNO2D.
 * buildDrawings does not empty the output lists itself; clearOutput does that.
 */
#include "model/bidrawings.h"

#include "ai_xmldom.h"
#include "axis/biaxis.h"
#include "bridge/bibridges.h"
#include "model/baseitem_drawitem.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"
#include "model/tn_paramtrees.h"

namespace {

// Indexed by the DrawAtom_ field constants, so the order has to follow them. The same strings are
// the XML attribute names in openFromXml and saveToXml; after renaming one, that field reads as
// empty from files saved earlier.
const char* const kFieldNames[DrawAtom_FieldCount] = {"DrawItem", "Bridge", "PosX", "PosY",
                                                      "Var1",     "Var2",   "Var3", "Var4"};

} // namespace

const char* tnDrawAtomFieldName(int index) {
    if (index < 0 || index >= DrawAtom_FieldCount)
        return "unknown";
    return kFieldNames[index];
}

// ---- DrawAtomArray --------------------------------------------------------------------------------------------

void DrawAtomArray::resize(int n) {
    if (n < 0)
        n = 0;
    // An equal count returns early and keeps the present contents; a different count drops them
    // all, so this is no way to grow an array with its data.
    if (n == m_count)
        return;
    delete[] m_items;
    m_items = nullptr;
    // The count is zeroed before the allocation, so if new throws, the array is left empty and
    // consistent.
    m_count = 0;
    if (n > 0) {
        m_items = new DrawAtom[n];
        m_count = n;
    }
}

DrawAtomArray& DrawAtomArray::operator=(const DrawAtomArray& other) {
    if (this == &other)
        return *this;
    resize(other.m_count);
    for (int i = 0; i < m_count; ++i)
        m_items[i] = other.m_items[i];
    return *this;
}

// Shifts the items from index on up by one. With 3 items and index 1, item 0 stays, items 1 and 2
// move to 2 and 3, and the new one takes slot 1. An index outside 0..m_count appends.
void DrawAtomArray::insertAt(int index, const DrawAtom& atom) {
    if (index < 0 || index > m_count)
        index = m_count;
    DrawAtom* grown = new DrawAtom[m_count + 1];
    for (int i = 0; i < m_count; ++i)
        grown[i < index ? i : i + 1] = m_items[i];
    // Copied before the old array is deleted, so atom may refer to an item of this same array.
    grown[index] = atom;
    delete[] m_items;
    m_items = grown;
    ++m_count;
}

// Closes the gap by taking the next item from index on. Removing 1 of 4 items fills slots 0, 1, 2
// from 0, 2, 3. An index out of range changes nothing.
void DrawAtomArray::removeAt(int index) {
    if (index < 0 || index >= m_count)
        return;
    // Removing the last remaining item goes through resize, which leaves a null pointer instead of
    // an array of length zero.
    if (m_count == 1) {
        resize(0);
        return;
    }
    DrawAtom* shrunk = new DrawAtom[m_count - 1];
    for (int i = 0; i + 1 < m_count; ++i)
        shrunk[i] = m_items[i < index ? i : i + 1];
    delete[] m_items;
    m_items = shrunk;
    --m_count;
}

// ---- BIDrawings: data -----------------------------------------------------------------------------------------

BIDrawings& BIDrawings::operator=(const BIDrawings& other) {
    // The input entries alone are copied; the target keeps its own output lists and dependency
    // record.
    if (this != &other)
        m_entries = other.m_entries;
    return *this;
}

void BIDrawings::clearOutput() {
    m_polylines.clear();
    m_texts.clear();
}

void BIDrawings::appendContentTo(TNDrawPolylineList* polylines, TNDrawTextList* texts) const {
    if (polylines)
        for (const TNDrawPolyline& source : m_polylines) {
            TNDrawPolyline* copy = polylines->appendNew();
            copy->m_text = source.m_text;
            copy->m_attr[0] = source.m_attr[0];
            copy->m_attr[1] = source.m_attr[1];
            const AiPointChain& c = source.m_chain;
            // Values are carried over for chains of two or more points; the copy of a one-point
            // chain is made without them.
            const bool withValues = c.m_values && c.m_count > 1;
            copy->m_chain.setCount2D(c.m_count, withValues);
            for (int i = 0; i < c.m_count && c.m_points2D; ++i) {
                copy->m_chain.m_points2D[i] = c.m_points2D[i];
                if (withValues)
                    copy->m_chain.m_values[i] = c.m_values[i];
            }
        }
    if (texts)
        for (const TNDrawText& source : m_texts)
            texts->append(source);
}

// Passes on the bare geometry: a polyline's text and its two attributes are left out. Either list
// may be null, and the result is 0 in every case.
int BIDrawings::buildTNO2D(AiPointChainList* lines, TNDrawLabel2DList* labels) const {
    if (lines)
        for (const TNDrawPolyline& source : m_polylines)
            lines->append(source.m_chain);
    if (labels)
        for (const TNDrawText& source : m_texts)
            labels->append(TNDrawLabel2D{source.m_text, source.m_pos, source.m_size});
    return 0;
}

void BIDrawings::openFromXml(const AIXmlDomTag* item) {
    if (!item)
        return;
    // Emptied before the array tag is looked up, so an item without that tag ends with no entries,
    // while a null item leaves the old ones untouched.
    m_entries.resize(0);
    const AIXmlDomTag* array = item->findChildTag("DrawAtomArray", nullptr);
    if (!array)
        return;
    int size = 0;
    if (array->findAttribute("Size"))
        array->getAttribute(size, "Size");
    // Never more entries than the file holds items.
    int present = 0;
    for (AIXmlDomTag* child = array->findChildTag("Item", nullptr); child && present < size;
         child = array->findChildTag("Item", child))
        ++present;
    // The smaller of Size and the number of Item tags wins: Size 5 with 3 items gives 3 entries,
    // Size 2 with 3 items gives the first 2. A missing Size counts as 0 and gives none.
    m_entries.resize(present);
    int i = 0;
    for (AIXmlDomTag* child = array->findChildTag("Item", nullptr); child && i < present;
         child = array->findChildTag("Item", child), ++i)
        for (int f = 0; f < DrawAtom_FieldCount; ++f) {
            const char* text = child->findAttribute(kFieldNames[f]);
            m_entries.m_items[i].m_fields[f].m_text = text ? text : "";
        }
}

void BIDrawings::saveToXml(AIXmlDomTag* item) const {
    if (!item)
        return;
    AIXmlDomTag* array = item->addChildTag("DrawAtomArray", nullptr);
    // Reading needs this attribute as its upper limit; without it no entry would be loaded again.
    array->addAttribute("Size", m_entries.m_count);
    for (int i = 0; i < m_entries.m_count; ++i) {
        AIXmlDomTag* child = array->addChildTag("Item", nullptr);
        // The text as entered is stored, not the value resolved from it, so expressions survive
        // saving and loading.
        for (int f = 0; f < DrawAtom_FieldCount; ++f)
            child->addAttribute(kFieldNames[f], m_entries.m_items[i].m_fields[f].m_text.text());
    }
}

// ---- BIDrawings: build ----------------------------------------------------------------------------------------

int BIDrawings::buildDrawings(TirNakProject* project, TirNakParamTrees* trees) {
    // Sums the failures over the entries. A failed lookup skips just that entry and the loop goes
    // on, so a result above zero can come with partial output.
    int failed = 0;
    for (int i = 0; i < m_entries.m_count; ++i) {
        DrawAtom& atom = m_entries.m_items[i];
        TNNameSet* used = m_dependRef.getParamNameSet();
        atom.m_fields[DrawAtom_PosX].resolve(trees, nullptr, nullptr, used);
        atom.m_fields[DrawAtom_PosY].resolve(trees, nullptr, nullptr, used);

        // Made anew for each entry, so no sketch, axis or draw item of the entry before can carry
        // over.
        TNDrawEntryContext context;
        context.m_atom = &atom;
        context.m_project = project;
        context.m_trees = trees;
        const AIString& bridgeName = atom.m_fields[DrawAtom_Bridge].m_text;
        if (!getBridgeAndAxis(&context.m_sketch, &context.m_axis, project, bridgeName)) {
            ++failed;
            continue;
        }
        const AIString& drawItemName = atom.m_fields[DrawAtom_DrawItem].m_text;
        ProjBaseItem* drawItem = project->getBaseItem(ProjBaseItem_DrawItem, drawItemName);
        if (!drawItem || !drawItem->m_biDrawItem) {
            aiLogMessage(TNLogLevel_Error, "Error: BIDrawings buildDrawings !drawItem with name '%s'",
                         drawItemName.text());
            ++failed;
            continue;
        }
        context.m_drawItem = drawItem->m_biDrawItem;
        m_dependRef.addItemName(bridgeName);
        m_dependRef.addItemName(drawItemName);
        switch (context.m_drawItem->m_kind) {
            case TNDrawItemType_CSSketch:
                failed += buildCSSketch(context);
                break;
            case TNDrawItemType_CSCpList:
                failed += buildCSCpList(context);
                break;
            case TNDrawItemType_Segment:
                aiLogMessage(TNLogLevel_Error, "BaseItemDrawings::buildContentDrawings_Segment not yet implemented!");
                ++failed;
                break;
            case TNDrawItemType_Component:
                aiLogMessage(TNLogLevel_Error, "BaseItemDrawings::buildContentDrawings_Component not yet implemented!");
                ++failed;
                break;
            default:
                break;
        }
    }
    return failed;
}

// Finds the bridge by name and, through its axis reference, the axis it was built on. The axis
// record is filled step by step and the sketch pointer is set last, so after false neither may be
// used. The sketch pointer refers into the bridge item's own data and holds no longer than that
// item.
bool BIDrawings::getBridgeAndAxis(BridgeSketch3D** sketch, TNDrawAxisRecord* axis, TirNakProject* project,
                                  const AIString& bridgeName) {
    ProjBaseItem* bridge = project->getBaseItem(ProjBaseItem_Bridges, bridgeName);
    if (!bridge || !bridge->m_biBridges) {
        aiLogMessage(TNLogLevel_Error, "Error: BIDrawings getBridgeAndAxis !bridgesBaseItem with name '%s'",
                     bridgeName.text());
        return false;
    }
    if (bridge->m_validState != BIValidState_Valid) {
        aiLogMessage(TNLogLevel_Error,
                     "Error: BIDrawings getBridgeAndAxis bridgesBaseItem->m_validState != BIValidState_Valid  with "
                     "name '%s'",
                     bridgeName.text());
        return false;
    }
    BIBridges& data = *bridge->m_biBridges;
    axis->m_axisRef = data.m_axisName;
    // The reference may name a secondary axis as well. The split separates the two parts, because
    // the project lists the axis item under its main name and the side is then searched within
    // that item.
    axis->m_mainName = tnSplitSubItemName(axis->m_axisRef, &axis->m_hasSide, &axis->m_sideName);
    ProjBaseItem* axisItem = project->getBaseItem(ProjBaseItem_Axis, axis->m_mainName);
    if (!axisItem || !axisItem->m_biAxis) {
        aiLogMessage(TNLogLevel_Error, "Error: getBridgeAndAxis !axisProjBaseItem with name '%s'",
                     axis->m_axisRef.text());
        return false;
    }
    axis->m_axis = axisItem->m_biAxis;
    // A null side stands for the main axis itself; addAxisPoint passes it on to getSysAtStation in
    // that sense.
    axis->m_side = nullptr;
    if (axis->m_hasSide) {
        if (axis->m_axis->m_axisType == BIAxisType_Polygon) {
            aiLogMessage(TNLogLevel_Error,
                         "Error: getBridgeAndAxis no sec. axis allowed with axis of type 'Polygon' named '%s'",
                         axis->m_axisRef.text());
            return false;
        }
        axis->m_side = axis->m_axis->m_sideList.findByName(axis->m_sideName);
        if (!axis->m_side) {
            aiLogMessage(TNLogLevel_Error,
                         "Error: BIBridges::buildTNOBridge !axisSideItem with name '%s' sec.axis name '%s'",
                         axis->m_axisRef.text(), axis->m_sideName.text());
            return false;
        }
    }
    *sketch = &data.m_bridgeSketch3D;
    return true;
}

// Projects a 3D point onto the y and z directions of the system and drops the part along x. With
// the origin at (10, 0, 0) and axes parallel to the global ones, (12, 3, 4) becomes (3, 4). The
// results are true lengths as long as both directions are unit vectors.
AiPoint2D tnSectionCoords(const AiPoint3D& p, const AiSys3D& sys) {
    const AiPoint3D d = p - sys.m_origin;
    return AiPoint2D(d.dot(sys.getDirY()), d.dot(sys.getDirZ()));
}
