#include <gtest/gtest.h>

#include <string>

#include "ai_string.h"
#include "ai_typedtext.h"

// A typed name keeps its letters of 0x80 and above (ISO-8859-1 bytes); only blanks, tabs and line ends go.
TEST(AiTypedText, TrimKeepsLettersAtBothEnds) {
    const struct {
        const char* in;
        const char* trimmed;
    } cases[] = {
        {"Pr\xFC"
         "fung \xE4",
         "Pr\xFC"
         "fung \xE4"},
        {" \xF6 Anfang\t", "\xF6 Anfang"},
        {"\xF1"
         "andu \xE4\r\n",
         "\xF1"
         "andu \xE4"},
        {"\t\r\n\v x \xA0", "x \xA0"}, // a no-break space is a letter of the text, not a typed blank
        {"\xE4", "\xE4"},
        {"   ", ""},
        {"", ""},
        {"\fx\f", "\fx\f"},
    };
    for (const auto& c : cases) {
        AIString s(c.in);
        aiTrimTyped(s);
        EXPECT_EQ(std::string(s.text(), s.getLength()), c.trimmed) << c.in;
    }
}
