// An entry's colour goes through the project file as six-decimal components; the bytes the dialogs and windows
// show must come back unchanged, however often the file is saved and reopened.
#include "ai_colour.h"
#include "model/ai_seldata.h"
#include "model/tests/tn_xmltest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string write(const AiSelDataAll& list) {
    tnxml::Doc doc("ViewGl2D");
    list.saveToXml(doc.element);
    return doc.text();
}

void read(AiSelDataAll& list, const std::string& itemXml) {
    tnxml::Tree doc = tnxml::parse(itemXml);
    list.openFromXml(tnxml::first(doc));
}

} // namespace

TEST(AiSelDataItemColour, EveryByteSurvivesSaveAndReopen) {
    for (int b = 0; b < 256; ++b) {
        AiSelDataAll list;
        AiSelDataItem* item = list.appendNewItem("Axis", 1, AiSelDataType_AxisPlan2D);
        ASSERT_NE(item, nullptr);
        const int bytes[3] = {b, 255 - b, (b * 7) % 256};
        for (int c = 0; c < 3; ++c)
            item->m_colour[c] = static_cast<float>(aiColourComponent(bytes[c]));
        // Twice through the file: a drift of one byte per trip would show on the second.
        std::string text = write(list);
        for (int trip = 0; trip < 2; ++trip) {
            AiSelDataAll reopened;
            read(reopened, text);
            ASSERT_EQ(reopened.m_count, 1);
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(aiColourByte(reopened.m_items[0]->m_colour[c]), bytes[c]) << "byte " << b << " part " << c;
            text = write(reopened);
        }
    }
}
