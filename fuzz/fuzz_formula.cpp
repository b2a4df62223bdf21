// A formula text from the user, evaluated directly against a small value tree and as rows of a parameter table
// (recursive and one-pass resolution, report, XML): no crash, leak or hang, and every result is one the
// evaluator can return.
#include "ai_report.h"
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "model/ai_eqparse.h"
#include "model/tn_paramtable.h"

#include <cstdint>
#include <cstring>

namespace {

// One tree serves every run and is filled on the first call only, while count is still 0.
// Evaluation must therefore leave it unchanged, or a result would depend on the inputs tried
// before.
TNValueTree& sampleTree() {
    static TNValueTree tree;
    if (tree.count == 0) {
        AiValue v;
        tree.insertItem("x", AiValue(AiValue_Float, 2.5, 0));
        // The largest 32-bit int, so that a formula as short as big + 1 leaves the int range.
        v.setInt(2147483647);
        tree.insertItem("big", v);
        v.setBool(true);
        tree.insertItem("flag", v);
        v.setString("text");
        tree.insertItem("s", v);
        const double xyz[] = {1, 2, 3};
        tree.insertItem("v", AiValue(xyz, 3));
        tree.insertItem("a.b", AiValue(AiValue_Float, -1, 0));
        tree.insertItem("e", AiValue("failed value"));
    }
    return tree;
}

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AIString formula;
    formula.append(reinterpret_cast<const char*>(data), static_cast<int>(size));

    TNNameSet used;
    {
        AiEqParse parse(formula, &sampleTree(), &used);
        AIString error;
        AiValueError code = parse.resolve(&error);
        check(code == AiValueError_None || code == AiValueError_MissingVar || code == AiValueError_Failed);
        check((code == AiValueError_None) == error.isEmpty());
        // Reads as an implication: if the evaluation succeeded, the result must carry no error of
        // its own. The array check below works the same way.
        check(code != AiValueError_None || parse.m_result.m_errorCode == AiValueError_None);
        check(parse.m_result.m_type >= AiValue_Void && parse.m_result.m_type <= AiValue_Array);
        check(parse.m_result.m_type != AiValue_Array || (parse.m_result.m_maxArr >= 1 && parse.m_result.m_array));
        check(parse.m_message.getLength() <= 1023 || code == AiValueError_None);
    }

    AiValue literal;
    literal.setFromText(formula.text());

    TNParamTable table;
    // Row b needs a, which stands one row later, so resolving has to look ahead. The input is the
    // formula of both a and c; the text "b" makes a and b refer to each other, and the recursion
    // must end there too.
    table.resize(4);
    table.m_params[0].m_name = "b";
    table.m_params[0].m_formula.m_text = "a * 2";
    table.m_params[1].m_name = "a";
    table.m_params[1].m_formula.m_text = formula;
    table.m_params[2].m_name = "c";
    table.m_params[2].m_formula.m_text = formula;
    // An input of "a" gives this row the same name as row 1, which covers duplicates.
    table.m_params[3].m_name = formula; // a name from the user as well
    table.m_params[3].m_formula.m_text = "1";

    AIStringList log;
    TNValueTree target;
    int result = table.resolveFormulasRecursive(&target, &log, true, &used);
    check(result >= 0 && result <= table.m_countParams);
    for (int i = 0; i < table.m_countParams; ++i)
        check(table.m_params[i].m_formula.m_state >= TNParam_Ok && table.m_params[i].m_formula.m_state <= 3);

    TNValueTree project(sampleTree());
    // The target still holds what the recursive pass put there, so this pass meets existing names.
    table.resolveToValueTree(&target, &project, &log, nullptr);

    AiReport report;
    // Decimals and mode run over 0 to 19 and 0 to 2. Only odd sizes use the format; even ones
    // report with a null format.
    TNNumberFormat format(static_cast<int>(size % 20), static_cast<int>(size % 3));
    table.buildReport(&report, size % 2 ? &format : nullptr);
    AIStringList lines;
    report.toTextLines(&lines);

    AIXmlDomTag root;
    AIXmlDomTag* element = root.addChildTag("TNParamTable", nullptr);
    table.saveToXml(element);
    TNParamTable back;
    back.openFromXml(element);
    // Must hold before the loop, which indexes both tables by the same row.
    check(back.m_countParams == table.m_countParams);
    // Only the lengths are compared, and a difference is accepted if the input contains a NUL
    // byte, where text handled as a C string ends early.
    for (int i = 0; i < back.m_countParams; ++i)
        check(back.m_params[i].m_formula.m_text.getLength() == table.m_params[i].m_formula.m_text.getLength() ||
              std::memchr(data, 0, size) != nullptr);
    return 0;
}
