// Every item type with content of its own survives the project document unchanged, byte for byte.
#include "model/baseitem_datatable.h"
#include "model/baseitem_drawitem.h"
#include "model/baseitem_material.h"
#include "model/baseitem_tendonprop.h"
#include "model/tests/tn_itemtest.h"

#include <gtest/gtest.h>

#include <string>

using namespace tnitem;

// The document text taken before any calculation is the yardstick. The same project after a
// calculation and a second project read from that text both have to write it again, so a field
// lost on writing or on reading shows up as a text difference.
TEST(ItemContent, RoundTripThroughTheProjectDocument) {
    TirNakProject project;
    // Fresh items of every type, then items with content off the defaults.
    for (int type = 0; type < ProjBaseItem_Max; ++type)
        add(project, type, (std::string("fresh") + tnItemTypeTag(type)).c_str());

    // The prefix carries blanks on both sides and has to keep them in the document, while formulas
    // of other items refer to the parameter as G_a.
    ProjBaseItem* params = addParams(project, "P", {{"a", "1.5"}, {"b", "a * 2"}}, " G_ ");
    // Both kinds of quote, angle brackets and an ampersand are characters that an XML attribute
    // value can't all hold without escaping.
    params->m_biParams->m_paramTable.m_params[0].m_comment = "first \"row\" <&> 'x'";

    ProjBaseItem* material = add(project, ProjBaseItem_Material, "M");
    material->m_biMaterial->m_paramTable.m_params[MatProb_Density].m_formula.m_text = "G_a * 1600";
    // This empties a comment that has a default text. A reader that fell back to the default for
    // an empty comment would make the second document differ.
    material->m_biMaterial->m_paramTable.m_params[MatProb_EModulus].m_comment = "";

    ProjBaseItem* tendon = add(project, ProjBaseItem_TendonProp, "TP");
    tendon->m_biTendonProp->m_matName = "M";
    tendon->m_biTendonProp->m_paramTable.m_params[TendonPropParam_WobbleFactor].m_formula.m_text = "0.8";

    ProjBaseItem* table = add(project, ProjBaseItem_DataTable, "DT");
    BIDataTable& data = *table->m_biDataTable;
    fillRows(data.m_paramTable, {{"s", "2"}});
    // The size comes before the labels and cells, whose pointers are used unchecked below. It
    // gives 3 rows and 2 columns, so cell (2, 1) is the last one and row 1 stays without text
    // between two filled rows.
    data.resize(3, 2);
    *data.getColLabel(1) = "Height 'm'";
    *data.getRowText(0) = "first";
    *data.getRowText(2) = "\xE4nd";
    data.getCell(0, 0)->m_text = "s*G_a";
    data.getCell(2, 1)->m_text = "1e3";
    data.m_axisFrom = "A";
    data.m_axisTo = "B";

    ProjBaseItem* drawItem = add(project, ProjBaseItem_DrawItem, "DI");
    drawItem->m_biDrawItem->m_kind = TNDrawItemType_CSCpList;
    // The defaults fill the table for the kind, and only then can findParam return the "Spacing"
    // entry that the next line dereferences.
    drawItem->m_biDrawItem->m_paramTable.setDrawItemDefaults(TNDrawItemType_CSCpList);
    drawItem->m_biDrawItem->m_paramTable.findParam("Spacing")->m_formula.m_text = "TextSize * 2000";

    ProjBaseItem* component = add(project, ProjBaseItem_DrawItem, "DC");
    component->m_biDrawItem->m_kind = TNDrawItemType_Component;
    component->m_biDrawItem->m_paramTable.setDrawItemDefaults(TNDrawItemType_Component);

    for (int type = 0; type < ProjBaseItem_Max; ++type)
        for (TNProjItemNode* node = project.m_itemLists[type].m_head; node; node = node->m_next)
            project.m_folderRoots[type].ensureItemEntry(node->m_item->m_name);

    // Results are not stored: a calculated project writes the same document.
    const std::string first = document(project);
    project.preCalcProject(true);
    EXPECT_EQ(document(project), first);

    TirNakProject read;
    AIString message;
    // A failed read ends the test here, because the checks below dereference what the lookups
    // return.
    ASSERT_TRUE(open(read, first, message));
    EXPECT_EQ(document(read), first);

    // Spot checks of what came back.
    EXPECT_STREQ(read.getBaseItemByName("P")->m_biParams->m_preName.text(), " G_ ");
    EXPECT_STREQ(read.getBaseItemByName("TP")->m_biTendonProp->m_matName.text(), "M");
    // The reference is used again after the calculation below, which therefore has to leave the
    // item's data object in place.
    const BIDataTable& back = *read.getBaseItemByName("DT")->m_biDataTable;
    EXPECT_EQ(back.rowCount(), 3);
    EXPECT_STREQ(back.getColLabel(1)->text(), "Height 'm'");
    EXPECT_STREQ(back.getRowText(2)->text(), "\xE4nd");
    EXPECT_STREQ(back.getCell(0, 0)->m_text.text(), "s*G_a");
    EXPECT_EQ(read.getBaseItemByName("DI")->m_biDrawItem->m_kind, TNDrawItemType_CSCpList);
    // The 9 parameters are the defaults of the component kind, set above and not edited.
    EXPECT_EQ(read.getBaseItemByName("DC")->m_biDrawItem->m_paramTable.m_countParams, 9);

    // The read project calculates to the same values as the original.
    read.preCalcProject(true);
    // G_a is 1.5, so the density is 1.5 * 1600 = 2400.
    EXPECT_EQ(read.getBaseItemByName("M")->m_biMaterial->m_paramTable.m_params[MatProb_Density].m_formula.m_value,
              2400.0);
    // The table's own s is 2 and G_a is 1.5, which gives 3.
    EXPECT_EQ(back.getCell(0, 0)->m_value, 3.0);
    EXPECT_EQ(read.getBaseItemByName("DT")->m_validState, BIValidState_Valid);
}
