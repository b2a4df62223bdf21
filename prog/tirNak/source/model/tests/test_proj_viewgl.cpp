/*
 * Checks that the 2D and the 3D diagram item start with their selection data, write their elements
 * in a fixed order and come back from XML unchanged. One loop drives both classes through the base
 * class, with the type number, dimension and record name that differ taken from a table. Each pass
 * writes the item, reads it into an item made by the factory and writes that one again to compare
 * the texts.
 */
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"
#include "model/proj_viewgl.h"
#include "model/tests/tn_xmltest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ProjViewGl, NewItemsAndTheirElementOrder) {
    ProjViewGl2D item2D;
    ProjViewGl3D item3D;
    struct Case {
        ProjBaseItem* item;
        int type;
        int dimension;
        const char* record;
    };
    const Case cases[] = {{&item2D, ProjBaseItem_ViewGl2D, 1, "Perspect2D"},
                          {&item3D, ProjBaseItem_ViewGl3D, 2, "AiViewParam3D"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        ProjBaseItem& item = *c.item;
        EXPECT_EQ(item.m_itemType, c.type);
        ASSERT_NE(item.m_selData, nullptr);
        EXPECT_EQ(item.m_selData->m_dimension, c.dimension);
        EXPECT_EQ(item.m_selData->m_count, 0);
        EXPECT_EQ(item.m_selData->m_varIndex, -1);
        EXPECT_STREQ(item.m_selData->m_groupNames[2].text(), "Group 2");
        EXPECT_EQ(item.m_biParams, nullptr);

        item.m_name = "D";
        item.m_selData->appendNewItem("A1", 1, AiSelDataType_AxisPlan2D);
        item.preCalc(nullptr); // no computed state: nothing changes
        EXPECT_EQ(item.m_selData->m_count, 1);

        tnxml::Doc doc(tnItemTypeTag(c.type));
        item.saveToXml(doc.element);
        std::vector<std::string> children;
        // Children are collected in document order, so the comparison fixes the order as well as
        // the names. No Comment element appears because the item has none.
        for (AIXmlDomTag* child = doc.element->firstChild; child; child = child->nextSibling)
            children.push_back(child->name.text());
        EXPECT_EQ(children, (std::vector<std::string>{"Apperance", c.record, "AiSelDataAll"}));

        // The dimension is not stored: a reloaded item has it from its type.
        ProjBaseItem* back = createProjBaseItem(c.type);
        back->openFromXml(doc.element);
        EXPECT_EQ(back->m_selData->m_dimension, c.dimension);
        ASSERT_EQ(back->m_selData->m_count, 1);
        tnxml::Doc again(tnItemTypeTag(c.type));
        back->saveToXml(again.element);
        // Equal texts cover the fields that are not checked one by one.
        EXPECT_EQ(again.text(), doc.text());
        delete back;
    }
}
