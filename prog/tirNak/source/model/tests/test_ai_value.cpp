/*
 * Checks a value that holds one of several types, together with an error code and message, and the
 * name tree that stores such values. The value cases cover construction, setters, copying,
 * comparison, conversion to a number and parsing from text. The rule behind them is that a value
 * has one type at a time and that changing it clears the rest. The tree cases cover insertion by
 * name, lookup, the sorted walk and the helpers that count and find names.
 */
#include "model/ai_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

TEST(AiValue, ConstructionAndSetters) {
    AiValue v;
    EXPECT_EQ(v.m_type, AiValue_Void);
    AiValue f(AiValue_Float, 2.5, 0);
    EXPECT_EQ(f.m_type, AiValue_Float);
    EXPECT_EQ(f.m_float, 2.5);

    const double xs[] = {1, 2, 3};
    // A count of zero or less gives a Void value instead of an empty array, so an Array value made
    // this way has at least one element.
    EXPECT_EQ(AiValue(xs, 0).m_type, AiValue_Void);
    EXPECT_EQ(AiValue(xs, -2).m_type, AiValue_Void);
    AiValue arr(xs, 3);
    ASSERT_EQ(arr.m_type, AiValue_Array);
    EXPECT_EQ(arr.m_maxArr, 3);
    EXPECT_NE(arr.m_array, xs);

    // A format text as first argument builds an error: the type stays Void, and the formatted
    // message comes with the code for failure.
    AiValue err("missing variable '%s'", "x");
    EXPECT_EQ(err.m_type, AiValue_Void);
    EXPECT_EQ(err.m_errorCode, AiValueError_Failed);
    EXPECT_STREQ(err.m_message.text(), "missing variable 'x'");
    std::string longName(5000, 'n');
    // The formatted text is cut at 1023 characters, so a long name cannot make the message grow
    // without limit.
    EXPECT_EQ(AiValue("%s", longName.c_str()).m_message.getLength(), 1023);

    // Setters clear everything else, the array and the error included.
    arr.m_message = "m";
    arr.m_errorCode = AiValueError_Failed;
    arr.setString("text");
    EXPECT_EQ(arr.m_type, AiValue_String);
    EXPECT_EQ(arr.m_array, nullptr);
    EXPECT_EQ(arr.m_maxArr, 0);
    EXPECT_EQ(arr.m_errorCode, AiValueError_None);
    EXPECT_TRUE(arr.m_message.isEmpty());
    // The text set before must be gone, as must the 7 after the setBool below: a value left over
    // from an earlier type would mislead code that reads the fields directly.
    arr.setInt(7);
    EXPECT_TRUE(arr.m_string.isEmpty());
    EXPECT_EQ(arr.m_int, 7);
    arr.setBool(true);
    EXPECT_EQ(arr.m_int, 0);
    EXPECT_EQ(arr.m_bool, 1);
}

TEST(AiValue, CopiesAreDeepAndCarryTheError) {
    const double xs[] = {1, 2};
    AiValue a(xs, 2);
    a.m_message = "note";
    a.m_errorCode = AiValueError_MissingVar;
    AiValue b(a);
    AiValue c;
    c = a;
    // Changed after both copies were made, so a shared array would show the 9 in them.
    a.m_array[0] = 9;
    EXPECT_EQ(b.m_array[0], 1);
    EXPECT_EQ(c.m_array[0], 1);
    EXPECT_EQ(c.m_errorCode, AiValueError_MissingVar);
    EXPECT_STREQ(c.m_message.text(), "note");
    // Assigned to itself through another name, as a caller holding two references may.
    const AiValue& same = c;
    c = same;
    EXPECT_EQ(c.m_maxArr, 2);
}

// Equality is not reflexive here: Void, an empty text and NaN differ even from an identical value.
// A false result therefore does not prove that something changed.
TEST(AiValue, Equality) {
    const double x12[] = {1, 2};
    const double x123[] = {1, 2, 3};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        AiValue a, b;
        bool equal;
    };
    AiValue s1, s2, empty1, empty2, i1, b1;
    s1.setString("ab");
    s2.setString("ab");
    empty1.setString("");
    empty2.setString("");
    i1.setInt(1);
    b1.setBool(true);
    std::vector<Case> cases;
    cases.push_back({AiValue(), AiValue(), false});
    cases.push_back({AiValue(AiValue_Float, 1, 0), AiValue(AiValue_Float, 1, 0), true});
    cases.push_back({AiValue(AiValue_Float, nan, 0), AiValue(AiValue_Float, nan, 0), false});
    cases.push_back({i1, AiValue(AiValue_Float, 1, 0), false}); // different types
    cases.push_back({i1, i1, true});
    cases.push_back({b1, b1, true});
    cases.push_back({s1, s2, true});
    cases.push_back({empty1, empty2, false}); // an empty text equals nothing
    cases.push_back({AiValue(x12, 2), AiValue(x12, 2), true});
    // The first two elements agree, so only the length can tell these arrays apart.
    cases.push_back({AiValue(x12, 2), AiValue(x123, 3), false});
    cases.push_back({AiValue(9, 0, 0), AiValue(9, 0, 0), false}); // types beyond 5
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].a == cases[i].b, cases[i].equal) << "case " << i;
}

TEST(AiValue, GetDouble) {
    double out = -1;
    AiValue b;
    b.setBool(true);
    EXPECT_TRUE(b.getDouble(out));
    EXPECT_EQ(out, 1.0);
    AiValue i;
    i.setInt(-4);
    EXPECT_TRUE(i.getDouble(out));
    EXPECT_EQ(out, -4.0);
    // A marker value: each refused conversion must leave the output as it was.
    out = 7;
    for (double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(AiValue(AiValue_Float, bad, 0).getDouble(out));
        EXPECT_EQ(out, 7);
    }
    AiValue s;
    s.setString("1");
    // Text is not parsed here, even when it looks like a number, and an array is refused even with
    // a single element.
    EXPECT_FALSE(s.getDouble(out));
    EXPECT_FALSE(AiValue().getDouble(out));
    const double xs[] = {1};
    EXPECT_FALSE(AiValue(xs, 1).getDouble(out));
}

TEST(AiValue, SetFromText) {
    // Numbers become Float even without a dot, and an exponent may not hold a dot or occur twice.
    // Quoted text loses its quotes and outer blanks; a quote inside turns into a blank, so a"b
    // gives a b.
    struct Case {
        const char* text;
        bool ok;
        int type;
        double number;
        const char* string;
    } cases[] = {
        {"12", true, AiValue_Float, 12.0, nullptr},
        {" -7 ", true, AiValue_Float, -7.0, nullptr},
        {"1.5e3", true, AiValue_Float, 1500.0, nullptr},
        {"2.5E-1", true, AiValue_Float, 0.25, nullptr},
        {".5", true, AiValue_Float, 0.5, nullptr},
        {"1e2.5", false, AiValue_Void, 0, nullptr},
        {"1.2.3", false, AiValue_Void, 0, nullptr},
        {"1e5e5", false, AiValue_Void, 0, nullptr},
        {"abc", false, AiValue_Void, 0, nullptr},
        {"\"ab\"", true, AiValue_String, 0, "ab"},
        {"  \" a\"b\" \" ", true, AiValue_String, 0, "a b"},
        {"true", true, AiValue_Bool, 1, nullptr},
        {"false", true, AiValue_Bool, 0, nullptr},
        {" true", false, AiValue_Void, 0, nullptr}, // compared untrimmed
        // Integers beyond the int range keep their value.
        {"12345678901234", true, AiValue_Float, 12345678901234.0, nullptr},
        {"-99999999999999999999", true, AiValue_Float, -1e20, nullptr},
        {"0x10", true, AiValue_Float, 0.0, nullptr}, // read as a decimal: the digits before the x
    };
    for (const Case& c : cases) {
        // A fresh value per row, so the Void expected for a refused text is simply the untouched
        // start.
        AiValue v;
        EXPECT_EQ(v.setFromText(c.text), c.ok) << c.text;
        EXPECT_EQ(v.m_type, c.type) << c.text;
        if (c.type == AiValue_Float || c.type == AiValue_Bool) {
            double d = 0;
            ASSERT_TRUE(v.getDouble(d)) << c.text;
            // Twenty nines cannot be held exactly in a double; the nearest one is 1e20, which is
            // why the table expects -1e20.
            EXPECT_DOUBLE_EQ(d, c.number) << c.text;
        }
        if (c.string) {
            EXPECT_STREQ(v.m_string.text(), c.string) << c.text;
        }
    }
    // An exponent before the dot leaves the value as it was.
    AiValue keep;
    keep.setInt(3);
    EXPECT_FALSE(keep.setFromText("2e1.5"));
    EXPECT_EQ(keep.m_type, AiValue_Int);
}

TEST(ValueTree, InsertLookupAndOrder) {
    TNValueTree tree;
    EXPECT_TRUE(tree.insertItem("b", AiValue(AiValue_Float, 2, 0)));
    EXPECT_TRUE(tree.insertItem("a", AiValue(AiValue_Float, 1, 0)));
    // A name that exists is refused and keeps its first value, 1, which the lookup below confirms.
    EXPECT_FALSE(tree.insertItem("a", AiValue(AiValue_Float, 5, 0)));
    EXPECT_EQ(tree.count, 2);
    EXPECT_EQ(tree.getObjectByLabel("a")->m_float, 1.0);
    // An empty name can be inserted repeatedly and is never found.
    EXPECT_TRUE(tree.insertItem("", AiValue()));
    EXPECT_TRUE(tree.insertItem("", AiValue()));
    EXPECT_EQ(tree.getObjectByLabel(""), nullptr);
    tree.insertItem("ab", AiValue());
    tree.insertItem("\xE4", AiValue()); // a byte of 0x80 and above sorts before ASCII
    tree.insertItem("B", AiValue());

    std::vector<std::string> keys;
    // The linked list is built only by this call, so it has to come after the last insertion and
    // before the walk from listHead.
    tree.makeOrderedList();
    for (auto* item = tree.listHead; item; item = item->next)
        keys.push_back(item->node->key.text());
    // Order is by character value: B comes before a, and a before ab because a shorter name
    // precedes its extensions. The two empty names come first.
    std::vector<std::string> expected = {"", "", "\xE4", "B", "a", "ab", "b"};
    EXPECT_EQ(keys, expected);

    TNValueTree copy(tree);
    EXPECT_EQ(copy.count, tree.count);
    EXPECT_EQ(copy.getObjectByLabel("b")->m_float, 2.0);
}

TEST(ValueTree, NameSetCountsUses) {
    TNNameSet names;
    // The first use of a name inserts it with the count 1, each further use adds 1, and a null set
    // is ignored.
    aiCountName(&names, "x");
    aiCountName(&names, "x");
    aiCountName(&names, "y");
    aiCountName(nullptr, "z");
    EXPECT_EQ(*names.getObjectByLabel("x"), 2);
    EXPECT_EQ(*names.getObjectByLabel("y"), 1);

    int item = 5;
    TTAIBinTree<AIString, int*> items;
    items.insertItem("one", &item);
    // The tree stores pointers, and the search returns the stored pointer itself. A missing name
    // and a missing tree both give null.
    EXPECT_EQ(aiFindInNameTree(&items, "one"), &item);
    EXPECT_EQ(aiFindInNameTree(&items, "two"), nullptr);
    // The type has to be spelled out, because it cannot be deduced from nullptr.
    EXPECT_EQ(aiFindInNameTree<int>(nullptr, "one"), nullptr);
}
