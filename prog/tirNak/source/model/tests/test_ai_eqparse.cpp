/*
 * Feeds formulas to the parser and pins down what comes back: the type and value, or the exact
 * wording of the failure. Most tests are tables whose rows go through evaluate, which builds a
 * parser, resolves it and copies out code, value and message, and then through expectCase, which
 * compares them. Texts and arrays have tables of their own, because a Case holds just one number.
 * Variables come from a TNValueTree that a test fills first, and the last test sends very long,
 * deep or broken input.
 */
#include "model/ai_eqparse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

struct Eval {
    AiValueError code;
    AiValue result;
    std::string message;
};

Eval evaluate(const char* formula, TNValueTree* tree = nullptr, TNNameSet* names = nullptr) {
    AiEqParse parse(formula, tree, names);
    Eval e;
    e.code = parse.resolve(nullptr);
    e.result = parse.m_result;
    e.message = parse.m_message.text();
    return e;
}

// Expected results: a number of a type, or a failure with its message.
struct Case {
    const char* formula;
    int type; // 0 for a failure
    double number;
    // Must not be null when a failure is expected, because it is compared with a std::string; rows
    // that expect a value pass nullptr, which is then not read.
    const char* message;
};

// A missing variable does not fit in here, as it has a code other than AiValueError_Failed. An
// ASSERT leaves just this helper, so the caller's loop goes on with its next row.
void expectCase(const Case& c, TNValueTree* tree = nullptr) {
    Eval e = evaluate(c.formula, tree);
    if (c.type == 0) {
        EXPECT_EQ(e.code, AiValueError_Failed) << c.formula;
        EXPECT_EQ(e.message, c.message) << c.formula;
        return;
    }
    ASSERT_EQ(e.code, AiValueError_None) << c.formula << ": " << e.message;
    EXPECT_EQ(e.result.m_type, c.type) << c.formula;
    double d = 0;
    if (c.type == AiValue_Int) {
        EXPECT_EQ(e.result.m_int, static_cast<int>(c.number)) << c.formula;
    } else if (c.type == AiValue_Bool) {
        EXPECT_EQ(e.result.m_bool, c.number != 0) << c.formula;
    } else if (c.type == AiValue_Float) {
        ASSERT_TRUE(e.result.getDouble(d)) << c.formula;
        // The margin grows with the expected size: 1e-12 around 0, which lets exp(1) - M_E count
        // as 0, and about 0.006 at 6e9.
        EXPECT_NEAR(d, c.number, 1e-12 * (1 + std::fabs(c.number))) << c.formula;
    }
}

} // namespace

TEST(AiEqParse, ArithmeticAndPrecedence) {
    // Some rows have values that a wrong grouping would change: 8 / 2 / 2 is 2 from the left but 8
    // from the right, and 10 - 2 - 3 is 5 rather than 11. In 6 / -2 * -1 the signs bind first, so
    // it runs 6 / -2 = -3, then -3 * -1 = 3.
    const Case cases[] = {
        {"1 + 2 * 3", AiValue_Float, 7, nullptr},
        {"(1 + 2) * 3", AiValue_Float, 9, nullptr},
        {"8 / 2 / 2", AiValue_Float, 2, nullptr},
        {"10 - 2 - 3", AiValue_Float, 5, nullptr},
        {"-2 * 3", AiValue_Float, -6, nullptr},
        {"(-3)", AiValue_Float, -3, nullptr},
        {"1 < -2", AiValue_Bool, 0, nullptr},
        {"min(-1,2)", AiValue_Float, -1, nullptr},
        {"1.5e3 + 2E-1", AiValue_Float, 1500.2, nullptr},
        {"((((2))))", AiValue_Float, 2, nullptr},
        // A sign after "*", "/", "+" or "-" belongs to the operand that follows.
        {"2 * -3", AiValue_Float, -6, nullptr},
        {"2 - -3", AiValue_Float, 5, nullptr},
        {"2 + +3", AiValue_Float, 5, nullptr},
        {"6 / -2 * -1", AiValue_Float, 3, nullptr},
        {"2 * - -3", AiValue_Float, 6, nullptr},
        {"- -3", AiValue_Float, 3, nullptr},
        {"2 * -3 + 1", AiValue_Float, -5, nullptr},
        {"2 * -", 0, 0, "AiEqAtom::resolveOperator: nextVal is void"},
        {"2 * - * 3", 0, 0, "AiEqAtom::resolveOperator: nextVal is void"},
        {"2 +", 0, 0, "AiEqAtom::resolveOperator: nextVal is void"},
        {"* 2", 0, 0, "AiEqAtom::resolveDotOperator: prevVal or next is void"},
        {"< 2", 0, 0, "AiEqAtom::resolveCmpOperator: prevVal or next is void"},
        // Integer literals beyond the int range are read as doubles.
        {"3000000000 * 2", AiValue_Float, 6e9, nullptr},
        {"99999999999999999999999", AiValue_Float, 1e23, nullptr},
    };
    for (const Case& c : cases)
        expectCase(c);
}

TEST(AiEqParse, BoolsIntsAndDivision) {
    // Number literals are floats, so int operands have to come from variables or from arithmetic
    // on bools.
    TNValueTree tree;
    AiValue big;
    big.setInt(2147483647);
    tree.insertItem("big", big);
    AiValue minInt;
    minInt.setInt(-2147483647 - 1);
    tree.insertItem("minInt", minInt);
    AiValue seven;
    seven.setInt(7);
    tree.insertItem("seven", seven);
    AiValue one;
    // minInt / -one needs this variable: with the literal -1 the division would be done in floats,
    // and the int quotient 2147483648, one above the int maximum, would not be tried.
    one.setInt(1);
    tree.insertItem("one", one);
    // The operand types pick the arithmetic: seven / 2 is a float division and gives 3.5, while
    // seven / (one + one) stays in ints and gives 3. A divisor need not be exactly 0 to be
    // refused, as 1e-61 shows. Minus on a bool yields a bool, so -true is false.
    const Case cases[] = {
        {"true + true", AiValue_Int, 2, nullptr},
        {"true / false", 0, 0, "AiEqAtom::resolveDotOperator: int div by zero"},
        {"1 / 0", 0, 0, "AiEqAtom::resolveDotOperator: float div by zero"},
        {"1 / 1e-61", 0, 0, "AiEqAtom::resolveDotOperator: float div by zero"},
        {"(-seven) / (one + one)", AiValue_Int, -3, nullptr}, // truncated toward zero
        {"seven / (one + one)", AiValue_Int, 3, nullptr},
        {"seven / 2", AiValue_Float, 3.5, nullptr}, // number literals are floats
        {"seven * 1.5", AiValue_Float, 10.5, nullptr},
        {"-true", AiValue_Bool, 0, nullptr},
        {"true == 1", AiValue_Bool, 1, nullptr},
        {"true == false", AiValue_Bool, 0, nullptr},
        {"true != false", AiValue_Bool, 1, nullptr},
        {"true < false", 0, 0, "AiEqAtom::resolveCmpOperator: not managed with booleans"},
        {"seven > 6.5", AiValue_Bool, 1, nullptr},
        {"seven <= seven", AiValue_Bool, 1, nullptr},
        // Int results beyond the int range become floats instead of overflowing.
        {"big + true", AiValue_Float, 2147483648.0, nullptr},
        {"big * big", AiValue_Float, 4611686014132420609.0, nullptr},
        {"-minInt", AiValue_Float, 2147483648.0, nullptr},
        {"minInt / -one", AiValue_Float, 2147483648.0, nullptr},
        {"minInt - true", AiValue_Float, -2147483649.0, nullptr},
    };
    for (const Case& c : cases)
        expectCase(c, &tree);
}

TEST(AiEqParse, StringsAndArrays) {
    // Order matters for texts: 1.5 + "ab" fails here, but "ab" + 1.5 joins in the next table. The
    // product of two arrays is the sum of the products of their elements: 1*1 + 2*0 + 3*0 = 1.
    const Case cases[] = {
        {"\"b\" > \"a\"", AiValue_Bool, 1, nullptr},
        {"\"a\" >= \"b\"", AiValue_Bool, 0, nullptr},
        {"\"a\" <= \"ab\"", AiValue_Bool, 1, nullptr},
        {"\"\" == \"\"", AiValue_Bool, 0, nullptr}, // an empty text equals nothing
        {"\"a\" != \"a\"", AiValue_Bool, 0, nullptr},
        {"1.5 + \"ab\"", 0, 0, "AiEqAtom::resolveAddOperator: not managed"},
        {"\"ab\" - 1", 0, 0, "AiEqAtom::resolveAddOperator: string operator '-' not defined"},
        {"\"ab\" + Vec2D(1,2)", 0, 0, "AiEqAtom::resolveAddOperator: string operator + not allowed with chosen types"},
        {"\"ab\" * 2", 0, 0, "AiEqAtom::resolveDotOperator: prevVal or nextVal is String"},
        {"\"ab\" == 1", 0, 0, "AiEqAtom::resolveCmpOperator: unhandled operator with strings mixed with other"},
        {"Vec3D(1,2,3) * Vec3D(1,0,0)", AiValue_Float, 1, nullptr},
        {"Vec2D(1,2) == Vec2D(1,2)", AiValue_Bool, 1, nullptr},
        {"Vec2D(1,2) != Vec2D(1,3)", AiValue_Bool, 1, nullptr},
        {"Vec2D(1,2) + Vec3D(1,2,3)", 0, 0,
         "AiEqAtom::resolveAddOperator: prevVal.m_maxArr (2) != nextVal.m_maxArr (3)"},
        {"Vec2D(1,2) * Vec3D(1,2,3)", 0, 0, "AiEqAtom::resolveDotOperator: prevVal.m_maxArr != nextVal.m_maxArr"},
        {"Vec2D(1,2) / 2", 0, 0, "AiEqAtom::resolveDotOperator: division not allowed for arrays"},
        {"Vec2D(1,2) == Vec3D(1,2,3)", 0, 0,
         "AiEqAtom::resolveCmpOperator: prevVal.m_maxArr (2) != nextVal.m_maxArr (3)"},
        {"Vec2D(1,2) < Vec2D(1,2)", 0, 0, "AiEqAtom::resolveCmpOperator: unhandled operator with arrays"},
        {"Vec2D(1,2) == 1", 0, 0, "AiEqAtom::resolveCmpOperator: unhandled operator with arrays mixed with other"},
        {"Vec2D(1,2) + 1", 0, 0, "AiEqAtom::resolveAddOperator: not managed"},
        {"Vec2D(\"a\",2)", 0, 0, "globalVec2D: void Data"},
        {"Vec3D(1,2,true)", 0, 0, "globalVec2D: void Data"},
    };
    for (const Case& c : cases)
        expectCase(c);

    // Joining runs from the left: "x" + true gives xtrue, then "y" makes it xtruey. A minus leaves
    // a text as it is, and a text without its closing quote runs to the end of the formula.
    struct TextCase {
        const char* formula;
        const char* text;
    } texts[] = {
        {"\"ab\" + 1.5", "ab1.5"}, {"\"x\" + true + \"y\"", "xtruey"}, {"\"n\" + 1e20", "n1e+20"},
        {"-\"ab\"", "ab"},         {"\"unterminated", "unterminated"},
    };
    for (const TextCase& t : texts) {
        Eval e = evaluate(t.formula);
        ASSERT_EQ(e.code, AiValueError_None) << t.formula << ": " << e.message;
        EXPECT_STREQ(e.result.m_string.text(), t.text) << t.formula;
    }

    struct ArrayCase {
        const char* formula;
        double x, y;
    } arrays[] = {
        {"2 * Vec2D(1,2)", 2, 4},    {"Vec2D(1,2) * 2", 2, 4},
        {"-Vec2D(1,2)", -1, -2},     {"Vec2D(1,2) - Vec2D(3,5)", -2, -3},
        {"true * Vec2D(1,2)", 1, 2},
    };
    for (const ArrayCase& a : arrays) {
        Eval e = evaluate(a.formula);
        ASSERT_EQ(e.code, AiValueError_None) << a.formula << ": " << e.message;
        ASSERT_EQ(e.result.m_type, AiValue_Array) << a.formula;
        // Type and length have to hold before m_array is indexed, so these are ASSERTs; unlike in
        // expectCase, a failing one ends the whole test, because it stands in the test body
        // itself.
        ASSERT_EQ(e.result.m_maxArr, 2) << a.formula;
        EXPECT_EQ(e.result.m_array[0], a.x) << a.formula;
        EXPECT_EQ(e.result.m_array[1], a.y) << a.formula;
    }
}

TEST(AiEqParse, FunctionsAndConstants) {
    const double pi = 3.141592653589793;
    // A call can fail on the number of arguments (sin(1,2), min(1)), on their type (sin(true)) or
    // on their range (ln(0), asin(2)). Plain brackets take a single value, so (1,2) fails like
    // sin(1,2), and so does 1 2, where no operator joins the two.
    const Case cases[] = {
        {"min(1,2.5)", AiValue_Float, 1, nullptr},
        {"max(1,2.5)", AiValue_Float, 2.5, nullptr},
        {"pow(2,10)", AiValue_Float, 1024, nullptr},
        {"sin(M_PI/2)", AiValue_Float, 1, nullptr},
        {"cos(0)", AiValue_Float, 1, nullptr},
        {"tan(M_PI/4)", AiValue_Float, 1, nullptr},
        {"asin(1)", AiValue_Float, pi / 2, nullptr},
        {"acos(1)", AiValue_Float, 0, nullptr},
        {"atan(1)", AiValue_Float, pi / 4, nullptr},
        {"exp(1) - M_E", AiValue_Float, 0, nullptr},
        {"ln(M_E)", AiValue_Float, 1, nullptr},
        {"M_PI", AiValue_Float, pi, nullptr},
        {"true", AiValue_Bool, 1, nullptr},
        {"ln(0)", 0, 0, "globalLn: val <= 0"},
        {"asin(2)", 0, 0, "globalASin: undefined, |val| > 1"},
        {"acos(-1.5)", 0, 0, "globalACos: undefined, |val| > 1"},
        {"sin(true)", 0, 0, "globalSin: void Data"},
        {"cos(\"a\")", 0, 0, "globalCos: void Data"},
        {"tan(\"a\")", 0, 0, "globalTan: void Data"},
        {"asin(\"a\")", 0, 0, "globalASin: void Data"},
        {"acos(\"a\")", 0, 0, "globalACos: void Data"},
        {"atan(\"a\")", 0, 0, "globalATan: void Data"},
        {"exp(\"a\")", 0, 0, "globalExp: void Data"},
        {"ln(\"a\")", 0, 0, "globalLn: void Data"},
        {"pow(2, \"a\")", 0, 0, "globalPow: void Data"},
        {"(1,2)", 0, 0, "AiEqParse::resolveInScope: void within scope, too many parameters"},
        {"sin(1,2)", 0, 0, "AiEqParse::resolveInScope: void within scope, too many parameters"},
        {"1 2", 0, 0, "AiEqParse::resolveInScope: void within scope, too many parameters"},
        {"min(1)", 0, 0, "AiEqParse::resolveInScope: void within scope, too view parameters"},
        {"min(1 2)", 0, 0, "AiEqParse::resolveInScope: no valid seperation"},
        {"min(1;2)", 0, 0, "AiEqParse::resolveInScope: no valid seperation"},
        {"sin()", 0, 0, "AiEqParse::resolveInScope: void within scope"},
        {"min(1,)", 0, 0, "AiEqParse::resolveInScope: void within scope"},
        {"foo(1)", 0, 0, "AiEqParse::resolveInScope undefined function foo"},
        {"(1,", 0, 0, "AiEqParse::resolveInScope: !atom"},
        {"1)", 0, 0, "AiEqParse::resolveInScope: base Atom has successor, not wellformed"},
        {"   ", 0, 0, "AiEqParse::resolveFromEqString: contents only whitespace"},
        {"1.2.3", 0, 0, "void number '1.2.3'"},
        {"1 = 2", 0, 0, "AiEqParse::resolveInScope: void within scope, too many parameters"},
    };
    for (const Case& c : cases)
        expectCase(c);
}

// A formula of one number, signed or not, is read without building atoms: it must agree bit for bit with the same
// number in brackets, which goes through the whole parse, in value and type or in the failure and its message.
TEST(AiEqParse, OneNumberAgreesWithTheBracketedNumber) {
    // What the reader takes as a number includes a dangling exponent and a value beyond the double range.
    const std::string numbers[] = {
        "0",     "007",      ".5",    "5.",  "0.1",    "1e5",        "1E-5", "1.5e+3", "2.5E3",
        "1e308", "4.9e-324", "1e309", "1e",  "1e+",    "2147483648", " 3 ",  "1\t",    "99999999999999999999999",
        "-3",    "+2.5",     "-0",    "-.5", "-1e309", "- 3",        "+-3"};
    const std::string malformed[] = {"1.2.3", "1e5e5", "1e2.5", ".", "-", "-1.2.3", "3-"};
    // The expected code is passed in as well, since comparing the two forms alone would also be
    // satisfied if both went wrong in the same way.
    auto expectAgree = [](const std::string& number, AiValueError code) {
        const Eval plain = evaluate(number.c_str());
        const Eval bracketed = evaluate(("(" + number + ")").c_str());
        EXPECT_EQ(plain.code, code) << number;
        EXPECT_EQ(plain.code, bracketed.code) << number;
        EXPECT_EQ(plain.message, bracketed.message) << number;
        EXPECT_EQ(plain.result.m_type, bracketed.result.m_type) << number;
        // Compares bytes because == calls 0 and -0 equal, so a sign lost in just one of the two
        // forms would go unnoticed.
        EXPECT_EQ(std::memcmp(&plain.result.m_float, &bracketed.result.m_float, sizeof(double)), 0) << number;
    };
    for (const std::string& number : numbers)
        expectAgree(number, AiValueError_None);
    for (const std::string& number : malformed)
        expectAgree(number, AiValueError_Failed);
}

// A formula that is one number typed with a decimal comma is that number; a text of more than one number never gives
// its leading part.
TEST(AiEqParse, OneNumberTypedWithADecimalComma) {
    // The comma is a decimal point only if the whole formula is one such number. Read that way,
    // max(1,5) would have the single argument 1.5; instead it has two and gives 5. In 12,5,3 or
    // 1.2,5 the commas separate values again, and the formula fails.
    const Case cases[] = {
        {"12,5", AiValue_Float, 12.5, nullptr},
        {"-0,125", AiValue_Float, -0.125, nullptr},
        {"1,5e3", AiValue_Float, 1500, nullptr},
        {" 12,5 ", AiValue_Float, 12.5, nullptr},
        {"12,5,3", 0, 0, "AiEqParse::resolveInScope: void within scope, too many parameters"},
        {"1.2,5", 0, 0, "AiEqParse::resolveInScope: void within scope, too many parameters"},
        {"12,5.", 0, 0, "AiEqParse::resolveInScope: void within scope, too many parameters"},
        // Elsewhere a comma separates arguments.
        {"max(1,5)", AiValue_Float, 5, nullptr},
        {"2 * 1,5", 0, 0, "AiEqParse::resolveInScope: void within scope, too many parameters"},
    };
    for (const Case& c : cases)
        expectCase(c);
}

TEST(AiEqParse, VariablesAndUsedNames) {
    TNValueTree tree;
    tree.insertItem("x", AiValue(AiValue_Float, 2, 0));
    tree.insertItem("a.b", AiValue(AiValue_Float, 5, 0));
    // Both a and a.b exist, so the formula below would expose a parser that stopped at a instead
    // of taking the longer name.
    tree.insertItem("a", AiValue(AiValue_Float, 1, 0));
    TNNameSet names;

    // 2 * 2 + 5 + 5 = 14; the blanks in a . b do not matter. The set counts uses, so x and a.b
    // both end at 2.
    Eval e = evaluate("x * x + a.b + a . b", &tree, &names);
    ASSERT_EQ(e.code, AiValueError_None) << e.message;
    EXPECT_EQ(e.result.m_float, 14.0);
    EXPECT_EQ(*names.getObjectByLabel("x"), 2);
    EXPECT_EQ(*names.getObjectByLabel("a.b"), 2);
    EXPECT_EQ(names.getObjectByLabel("M_PI"), nullptr);

    Eval missing = evaluate("y + 1", &tree, &names);
    EXPECT_EQ(missing.code, AiValueError_MissingVar);
    EXPECT_EQ(missing.message, "missing variable 'y'");
    EXPECT_EQ(evaluate("x + 1").code, AiValueError_MissingVar); // no tree at all

    // .e is a number token: a.elev is not joined.
    EXPECT_EQ(evaluate("a.elev", &tree).message, "void number '.e'");
    // With no a in the tree the same formula fails earlier: the missing a is reported before .e is
    // reached.
    TNValueTree empty;
    EXPECT_EQ(evaluate("a.elev", &empty).message, "missing variable 'a'");

    // A long name is cut in the message, never overflows it.
    std::string longName(3000, 'v');
    // In full the message would have 18 + 3000 + 1 = 3019 characters; cut to 1023, it keeps its
    // beginning and loses the closing quote.
    Eval cut = evaluate(longName.c_str(), &tree);
    EXPECT_EQ(cut.code, AiValueError_MissingVar);
    EXPECT_EQ(cut.message.size(), 1023u);
    EXPECT_EQ(cut.message.compare(0, 19, "missing variable 'v"), 0);

    // The error text tells the formula and the message.
    AiEqParse parse("  q ", &tree, nullptr);
    // resolve appends to the string it is given, so the prefix stays, and it quotes the formula
    // without its outer blanks. evaluate passes no string, which is why the parser is built
    // directly here.
    AIString text("prefix: ");
    EXPECT_EQ(parse.resolve(&text), AiValueError_MissingVar);
    EXPECT_STREQ(text.text(), "prefix: Error resolving equation 'q': Message 'missing variable 'q''");
    EXPECT_STREQ(parse.m_missingName.text(), "q");
}

// A parameter name has to look like an identifier and must not collide with a function or
// constant. Case counts: sin is taken, Sin is free, just as pow has an id and Pow gets 0.
TEST(AiEqParse, ValidParamNames) {
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {{"_x1", true},    {"Sin", true},    {"x", true},    {"2a", false},   {"a b", false},
                 {"sin", false},   {"Vec3D", false}, {"M_E", false}, {"M_PI", false}, {"true", false},
                 {"false", false}, {"a.b", false},   {"", false},    {"  ", false},   {"(", false}};
    for (const Case& c : cases)
        EXPECT_EQ(aiIsValidParamName(c.name), c.valid) << c.name;
    EXPECT_TRUE(aiIsEqFunctionName("Vec2D"));
    // The bracket has the function id 1 and yet is no function name, so a nonzero id does not
    // prove that a text is a name.
    EXPECT_FALSE(aiIsEqFunctionName("("));
    EXPECT_EQ(aiEqFunctionId("("), 1);
    EXPECT_EQ(aiEqFunctionId("pow"), 12);
    EXPECT_EQ(aiEqFunctionId("Pow"), 0);
}

// Formulas come from users: depth, length and garbage must not crash (bench_formula measures the time).
TEST(AiEqParse, HostileFormulas) {
    // At this depth a parser that called itself once per bracket would risk running out of stack,
    // in resolving as well as in freeing its atoms.
    const int depth = 100000;
    std::string nested = std::string(depth, '(') + "1" + std::string(depth, ')');
    Eval deep = evaluate(nested.c_str());
    ASSERT_EQ(deep.code, AiValueError_None) << deep.message;
    EXPECT_EQ(deep.result.m_float, 1.0);
    EXPECT_EQ(evaluate(std::string(depth, '(').c_str()).message, "AiEqParse::resolveInScope: !atom");
    EXPECT_EQ(evaluate(("1" + std::string(depth, ')')).c_str()).message,
              "AiEqParse::resolveInScope: base Atom has successor, not wellformed");
    std::string calls;
    for (int i = 0; i < 20000; ++i)
        calls += "sin(";
    calls += "0" + std::string(20000, ')');
    EXPECT_EQ(evaluate(calls.c_str()).code, AiValueError_None);

    // Long instead of deep: sum adds up to 50001, text gains one character per term, and dotted is
    // a single variable name of 50001 parts, missing because no tree is given.
    const int terms = 50000;
    std::string sum = "1";
    std::string text = "\"s\"";
    std::string dotted = "a";
    for (int i = 0; i < terms; ++i) {
        sum += "+1";
        text += "+1";
        dotted += ".a";
    }
    EXPECT_EQ(evaluate(sum.c_str()).result.m_float, terms + 1.0);
    EXPECT_EQ(evaluate(text.c_str()).result.m_string.getLength(), terms + 1);
    EXPECT_EQ(evaluate(dotted.c_str()).code, AiValueError_MissingVar);

    // What matters is that evaluate returns at all, so three codes are accepted: 1e+ is a number
    // by the earlier table, while (((( fails.
    const char* garbage[] = {
        "\x01\x02\xff", "((((",          "))))", ",,,", "\"",   "1e+",          "e", ".", "..", "1 +* 2", "max(,)",
        "()",           "(((1,2),3),4)", "=",    "!",   "sin(", "Vec2D(1,2)(3)"};
    for (const char* g : garbage) {
        Eval e = evaluate(g);
        EXPECT_TRUE(e.code == AiValueError_None || e.code == AiValueError_MissingVar || e.code == AiValueError_Failed)
            << g;
    }
}
