/*
 * Evaluates formula texts against a tree of named values, stores them as XML attributes, and turns
 * numbers and angles into text, comparing each outcome with expected results. The table-driven
 * formula tests build a fresh formula and log for every case, resolve it, then compare state,
 * value, counts and last log line. The value tree has to be filled before resolving, because names
 * are looked up in it at that moment. The formatting tests work without formulas and compare exact
 * strings, so one changed digit or padding character fails them.
 */
#include "model/tn_formula.h"
#include "model/tn_numberformat.h"

#include "ai_stringlist.h"
#include "ai_xmldom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// An empty list gives "", which lets the case tables use an empty expected message to mean that
// nothing was logged.
std::string lastLine(const AIStringList& log) {
    return log.tail ? log.tail->text.text() : "";
}

} // namespace

TEST(TNFormula, ResolveStatesCountsAndMessages) {
    TNValueTree tree;
    tree.insertItem("a", AiValue(AiValue_Float, 3, 0));
    struct Case {
        const char* text;
        int state;
        double value; // the value after resolving, starting from 99
        int errors, missing;
        const char* message; // empty: nothing logged
    } cases[] = {
        {"", TNParam_Ok, 0, 0, 0, ""},
        {"  \t", TNParam_Ok, 0, 0, 0, ""},
        {"a * 2", TNParam_Ok, 6, 0, 0, ""},
        {"a > 2", TNParam_Ok, 1, 0, 0, ""}, // a bool counts as a number
        {"\"txt\"", TNParam_ErrFormula, 0, 1, 0, "P: Result is no float!"},
        {"exp(1000)", TNParam_ErrFormula, 0, 1, 0, "P: Result is no float!"},
        {"b + 1", TNParam_MissVarInFormula, 99, 0, 1,
         "P: Error resolving equation 'b + 1': Message 'missing variable 'b'' MissVarInFormula"},
        {"1 / 0", TNParam_ErrFormula, 99, 1, 0,
         "P: Error resolving equation '1 / 0': Message 'AiEqAtom::resolveDotOperator: float div by zero' "
         "ErrFormula"},
    };
    for (const Case& c : cases) {
        TNFormula f(c.text);
        // 99 is a marker that no case computes. It separates the two kinds of failure: a missing
        // variable or a division by zero leaves the old value standing, while a result that is no
        // finite number overwrites it with 0.
        f.m_value = 99;
        AIStringList log;
        TNNameSet used;
        AIString message;
        TNResolveCount count = f.resolve(&tree, &log, "P: ", &used, &message);
        EXPECT_EQ(f.m_state, c.state) << c.text;
        EXPECT_EQ(f.m_value, c.value) << c.text;
        EXPECT_EQ(count.m_errors, c.errors) << c.text;
        EXPECT_EQ(count.m_missing, c.missing) << c.text;
        EXPECT_EQ(lastLine(log), c.message) << c.text;
        // The returned message must equal the logged line, prefix included. For cases that log
        // nothing, its content is left unchecked.
        if (*c.message) {
            EXPECT_STREQ(message.text(), c.message) << c.text;
        }
    }
    // The log and the prefix may be null. Uses are counted per occurrence and not per formula, so
    // "a + a" counts a twice.
    TNFormula noLog("a + a");
    TNNameSet used;
    noLog.resolve(&tree, nullptr, nullptr, &used);
    EXPECT_EQ(*used.getObjectByLabel("a"), 2);
    TNMissingVar missing;
    // Evaluation stops at the first unknown name: a is found and counted, q is reported as
    // missing, and r is never reached. The names counted before the stop are handed back too, so
    // that a caller can repeat those counts without evaluating again.
    TNFormula waits("a + q + r");
    waits.resolve(&tree, nullptr, nullptr, &used, nullptr, &missing);
    EXPECT_STREQ(missing.m_name.text(), "q");
    // Stops the test here if the list is empty, since the next line reads its first entry.
    ASSERT_EQ(missing.m_countedNames.size(), 1u);
    EXPECT_STREQ(missing.m_countedNames[0].text(), "a");
}

// A place computed beyond 1e9 m is an error of its formula, as the plain number is refused when the file is read:
// the line names the element and attribute. Within the limit, and for what is no place, nothing changes.
TEST(TNFormula, APlaceComputedBeyondTheLimitIsAnError) {
    TNValueTree tree;
    tree.insertItem("a", AiValue(AiValue_Float, 3, 0));
    struct Case {
        const char* text;
        int state;
        double value;
        const char* message; // empty: nothing logged
    } cases[] = {
        {"a * 1e8", TNParam_Ok, 3e8, ""},
        {"-(a - 2) * 1e9", TNParam_Ok, -1e9, ""},
        {"a * 1e9", TNParam_ErrFormula, 0,
         "P: 'a * 1e9' in the attribute 'East' of the element 'BIAxisPolyNode' comes to 3000000000, beyond 1e9 m"},
        {"-a * 1e300", TNParam_ErrFormula, 0,
         "P: '-a * 1e300' in the attribute 'East' of the element 'BIAxisPolyNode' comes to -3e+300, beyond 1e9 m"},
        {"exp(1000)", TNParam_ErrFormula, 0, "P: Result is no float!"},
        {"b", TNParam_MissVarInFormula, 99,
         "P: Error resolving equation 'b': Message 'missing variable 'b'' MissVarInFormula"},
    };
    // The limit itself is allowed: with a = 3, -(a - 2) * 1e9 is exactly -1e9 and passes, while a
    // * 1e9 = 3e9 is refused and the value becomes 0. An infinite result such as exp(1000) is
    // reported as no float, without the text about the limit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TNFormula f(c.text);
        f.m_value = 99;
        AIStringList log;
        AIString message;
        const TNResolveCount count = f.resolvePlace(&tree, &log, "P: ", nullptr, "BIAxisPolyNode", "East", &message);
        EXPECT_EQ(f.m_state, c.state);
        EXPECT_EQ(f.m_value, c.value);
        // One failing formula counts once, whether as an error or as missing, so the total is 0 or
        // 1.
        EXPECT_EQ(count.total(), c.state == TNParam_Ok ? 0 : 1);
        EXPECT_EQ(lastLine(log), c.message);
        if (*c.message) {
            EXPECT_STREQ(message.text(), c.message);
        }
    }
}

TEST(TNFormula, ResolveCountAndValueText) {
    // The sum covers both kinds of count from both objects: 1 + 2 + 3 + 4 = 10.
    TNResolveCount c(1, 2);
    c.add(TNResolveCount(3, 4));
    EXPECT_EQ(c.total(), 10);
    c.reset();
    EXPECT_EQ(c.total(), 0);

    TNFormula f("1.5");
    // Until a formula is resolved its text is the name of its state, not a number.
    EXPECT_STREQ(f.valueText(nullptr).text(), "UnknownErr");
    // A null tree is enough here because "1.5" refers to no name.
    f.resolve(nullptr, nullptr, nullptr, nullptr);
    EXPECT_STREQ(f.valueText(nullptr).text(), "1.5");
    TNNumberFormat format(3, TNNumberFormat_Fixed);
    EXPECT_STREQ(f.valueText(&format).text(), "1.500");
    // The states run from 0 to 4, so 9 has no name and the value 1.5 is not shown.
    f.m_state = 9;
    EXPECT_STREQ(f.valueText(&format).text(), "undefined");
    const char* names[] = {"Ok", "ErrFormula", "AmbigousName", "MissVarInFormula", "UnknownErr", "undefined"};
    // The position in the array is the state's number; 5 and -1 are the first numbers outside the
    // range on either side.
    for (int s = 0; s < 6; ++s)
        EXPECT_STREQ(tnParamStateName(s), names[s]);
    EXPECT_STREQ(tnParamStateName(-1), "undefined");
}

TEST(TNFormula, XyzAndYzXml) {
    TNFormula x("1"), y("a*2"), z("");
    AIXmlDomTag root;
    AIXmlDomTag* parent = root.addChildTag("Item", nullptr);
    TNFormula::writeXyzToXml(parent, "Pos", x, y, z);
    // The arguments are deliberately given as y, x: the Y place of "Off" holds "a*2" and the Z
    // place holds "1", which the reading below relies on.
    TNFormula::writeYzToXml(parent, "Off", y, x);
    AIXmlDomTag* pos = parent->findChildTag("Pos", nullptr);
    ASSERT_NE(pos, nullptr);
    // The empty z is still written as an attribute, hence three and not two.
    ASSERT_EQ(pos->attributes.getCount(), 3);
    EXPECT_STREQ(pos->attributes.getName(0), "FX");
    EXPECT_STREQ(pos->attributes.getName(2), "FZ");

    // The "old" texts show that reading replaces what was there, even by an empty text.
    TNFormula rx("old"), ry, rz("old");
    TNFormula::readXyzFromXml(parent, "Pos", rx, ry, rz);
    EXPECT_STREQ(rx.m_text.text(), "1");
    EXPECT_STREQ(ry.m_text.text(), "a*2");
    EXPECT_TRUE(rz.m_text.isEmpty());
    TNFormula::readYzFromXml(parent, "Off", ry, rz);
    EXPECT_STREQ(ry.m_text.text(), "a*2");
    EXPECT_STREQ(rz.m_text.text(), "1");
    // A missing attribute gives an empty text; a missing child changes nothing.
    parent->addChildTag("Partial", nullptr)->addAttribute("FY", "7");
    TNFormula::readXyzFromXml(parent, "Partial", rx, ry, rz);
    EXPECT_TRUE(rx.m_text.isEmpty());
    EXPECT_STREQ(ry.m_text.text(), "7");
    TNFormula::readXyzFromXml(parent, "Absent", rx, ry, rz);
    EXPECT_STREQ(ry.m_text.text(), "7");
}

TEST(TNNumberFormat, FormatNumber) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        int decimals, format;
        const char* text;
    } cases[] = {
        {432.3, 3, 0, "432.300"},
        {432.3, 0, 0, "432"},
        {432.3, 25, 0, "432.3000000000000114"}, // at most 16 decimals
        {432.3, -4, 0, "432"},
        {320000000000.0, 1, 1, "3.2E+11"},
        {432.3, 0, 1, "4E+02"},
        {432.3, 4, 2, "432.3"},
        {0.0000123, 2, 7, "1.2E-05"},
        {-inf, 2, 0, "-inf"},
    };
    // In format 2 the decimals count significant digits and trailing zeros are dropped, so 432.3
    // with 4 stays "432.3". Format 7 behaves the same way: 0.0000123 with 2 digits gives
    // "1.2E-05".
    for (const Case& c : cases)
        EXPECT_STREQ(tnFormatNumber(c.value, TNNumberFormat(c.decimals, c.format)).text(), c.text) << c.text;

    // Fixed format of the largest doubles runs past 300 characters: the text stays whole.
    AIString huge = tnFormatNumber(-1.7e308, TNNumberFormat(16, 0));
    // Sign, 309 digits before the point, the point and 16 decimals: 327 characters.
    EXPECT_EQ(huge.getLength(), 1 + 309 + 1 + 16);
    EXPECT_EQ(huge.charAt(0), '-');

    TNNumberFormat def;
    EXPECT_EQ(def.m_decimals, 5);
    EXPECT_EQ(def.m_format, 0);
    def.m_decimals = 1;
    def.setDefault();
    EXPECT_EQ(def.m_decimals, 5);
    EXPECT_STREQ(tnNumberFormatName(0), "default (e.g. 432.300)");
    EXPECT_STREQ(tnNumberFormatName(1), "scient. (e.g. 3.2E+011)");
    EXPECT_STREQ(tnNumberFormatName(2), "automatic");
    EXPECT_STREQ(tnNumberFormatName(3), "unknown");
}

TEST(TNNumberFormat, FormatAngle) {
    const double pi = 3.141592653589793;
    TNNumberFormat three(3, 0);
    struct Case {
        double radians;
        int unit;
        const char* text;
    } cases[] = {
        {-pi / 2, TNAngleUnit_Degree,
         "270\xB0"
         "0'0''"},
        {1.0, TNAngleUnit_Degree,
         "57\xB0"
         "17'44''"},
        {pi / 4, 7,
         "45\xB0"
         "0'0''"}, // any other unit is degrees
        {-pi / 2, TNAngleUnit_Gon, "300.000"},
        {pi, TNAngleUnit_Gon, "200.000"},
        {-1.25, TNAngleUnit_Radiant, "-1.250"},
        // Not finite: printed as a number rather than converted to whole degrees.
        {std::numeric_limits<double>::quiet_NaN(), TNAngleUnit_Degree, "nan"},
        {std::numeric_limits<double>::infinity(), TNAngleUnit_Gon, "inf"},
    };
    // Degrees and gon are brought into one positive turn, so -pi/2 becomes 270 degrees or 300 gon,
    // while radians keep their sign. Seconds are cut, not rounded: 1 rad is 57 degrees 17 minutes
    // 44.8 seconds and prints 44.
    for (const Case& c : cases)
        EXPECT_STREQ(tnFormatAngle(c.radians, three, c.unit).text(), c.text) << c.text;

    const char* names[] = {"degree", "gon", "radiant", "unknown"};
    for (int u = 0; u < 4; ++u)
        EXPECT_STREQ(tnAngleUnitName(u), names[u]);
    EXPECT_EQ(tnAngleUnitFromName("gon"), 1);
    EXPECT_EQ(tnAngleUnitFromName("radiant"), 2);
    // The comparison is case-sensitive, and an unknown or null name falls back to 0, degrees.
    EXPECT_EQ(tnAngleUnitFromName("Gon"), 0);
    EXPECT_EQ(tnAngleUnitFromName(nullptr), 0);
}
