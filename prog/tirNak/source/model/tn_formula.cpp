/*
 * Turns formula text into a state and a value, and moves that text to and from XML attributes.
 * resolve hands the text to AiEqParse and maps its error code to a state and a count; resolvePlace
 * runs resolve and then bounds the value. valueText shows what the last resolution left behind.
 * The XML functions transfer m_text alone, so after reading, state and value do not match the text
 * until a resolve has run.
 */
#include "model/tn_formula.h"

#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "model/ai_eqparse.h"

#include <cmath>
#include <cstdio>

const char* tnParamStateName(int state) {
    switch (state) {
        case TNParam_Ok:
            return "Ok";
        case TNParam_ErrFormula:
            return "ErrFormula";
        case TNParam_AmbigousName:
            return "AmbigousName";
        case TNParam_MissVarInFormula:
            return "MissVarInFormula";
        case TNParam_UnknownErr:
            return "UnknownErr";
        default:
            return "undefined";
    }
}

TNResolveCount TNFormula::resolve(TNValueTree* values, AIStringList* log, const char* prefix, TNNameSet* usedNames,
                                  AIString* message, TNMissingVar* missing) {
    // A blank text is a valid zero. This return leaves `message`, `missing` and `usedNames`
    // untouched, so a caller that reads the message must pass in a fresh string.
    if (m_text.isBlank()) {
        m_value = 0.0;
        m_state = TNParam_Ok;
        return TNResolveCount();
    }
    m_state = TNParam_UnknownErr;
    TNResolveCount count;
    AiEqParse parse(m_text, values, usedNames);
    AIString reason;
    const AiValueError code = parse.resolve(&reason);
    if (code == AiValueError_None) {
        double value = 0.0;
        // Evaluation can succeed with a result that getDouble refuses. That counts as a formula
        // error although `code` stays AiValueError_None, so the message gets the reason but no
        // state name.
        if (parse.m_result.getDouble(value)) {
            m_state = TNParam_Ok;
        } else {
            reason.append("Result is no float!");
            m_state = TNParam_ErrFormula;
            count.m_errors = 1;
        }
        m_value = value;
    } else if (code == AiValueError_MissingVar) {
        // m_value is not written here nor in the error branch below and keeps its former number,
        // so readers must check m_state first.
        m_state = TNParam_MissVarInFormula;
        count.m_missing = 1;
        if (missing) {
            missing->m_name.swap(parse.m_missingName);
            missing->m_countedNames.swap(parse.m_countedNames);
        }
    } else {
        m_state = TNParam_ErrFormula;
        count.m_errors = 1;
    }
    // The message is composed only when someone reads it: a build resolves formulas for every segment.
    if (!message && (m_state == TNParam_Ok || !log))
        return count;
    // Also composed for a good formula when `message` is given: TNParamTable appends its own
    // complaint to this text when the row's name is refused.
    AIString text(prefix);
    text.append(reason);
    if (code != AiValueError_None) {
        // The name of the state the formula is left in, so that a missing variable reads as one.
        text.append(" ");
        text.append(tnParamStateName(m_state));
    }
    if (m_state != TNParam_Ok && log)
        log->append(text, -1);
    if (message)
        message->swap(text);
    return count;
}

TNResolveCount TNFormula::resolvePlace(TNValueTree* values, AIStringList* log, const char* prefix, TNNameSet* usedNames,
                                       const char* element, const char* attribute, AIString* message) {
    TNResolveCount count = resolve(values, log, prefix, usedNames, message);
    // NaN makes the `<=` false, so it falls through to the error just as infinity does; turning
    // the test round to `>` would let NaN pass.
    if (m_state != TNParam_Ok || std::fabs(m_value) <= kAiMaxFileCoordinate)
        return count;
    // A place no bridge stands at would reach the views and the transfer as a coordinate of 1e308 or NaN.
    char what[64];
    if (std::isfinite(m_value))
        std::snprintf(what, sizeof what, "comes to %.10lg, beyond 1e9 m", m_value);
    else
        std::snprintf(what, sizeof what, "comes to no finite number");
    AIString text(prefix);
    text.append(aiXmlValueReason(element, attribute, m_text.text(), what));
    m_state = TNParam_ErrFormula;
    m_value = 0.0;
    // resolve counted nothing, since it left the state Ok, so the total becomes exactly one error.
    count.m_errors += 1;
    if (log)
        log->append(text, -1);
    if (message)
        message->swap(text);
    return count;
}

AIString TNFormula::valueText(const TNNumberFormat* format) const {
    // The state's name stands in for the number, so that a stale m_value is not shown as a result.
    if (m_state != TNParam_Ok)
        return AIString(tnParamStateName(m_state));
    if (format)
        return tnFormatNumber(m_value, *format);
    AIString text;
    text.appendFormat("%lg", m_value);
    return text;
}

namespace {

void setFromAttribute(TNFormula& formula, const AIXmlDomTag* tag, const char* name) {
    formula.m_text = tag->getAttribute(name); // null (absent) gives an empty text
}

} // namespace

void TNFormula::readXyzFromXml(const AIXmlDomTag* parent, const char* childName, TNFormula& x, TNFormula& y,
                               TNFormula& z) {
    const AIXmlDomTag* child = parent ? parent->findChildTag(childName, nullptr) : nullptr;
    if (!child)
        return;
    setFromAttribute(x, child, "FX");
    setFromAttribute(y, child, "FY");
    setFromAttribute(z, child, "FZ");
}

void TNFormula::readYzFromXml(const AIXmlDomTag* parent, const char* childName, TNFormula& y, TNFormula& z) {
    const AIXmlDomTag* child = parent ? parent->findChildTag(childName, nullptr) : nullptr;
    if (!child)
        return;
    setFromAttribute(y, child, "FY");
    setFromAttribute(z, child, "FZ");
}

void TNFormula::writeXyzToXml(AIXmlDomTag* parent, const char* childName, const TNFormula& x, const TNFormula& y,
                              const TNFormula& z) {
    if (!parent)
        return;
    // A new child is added without looking for an existing one of that name, so write once per
    // parent and name; the readers take just one such child.
    AIXmlDomTag* child = parent->addChildTag(childName, nullptr);
    child->addAttribute("FX", x.m_text.text());
    child->addAttribute("FY", y.m_text.text());
    child->addAttribute("FZ", z.m_text.text());
}

void TNFormula::writeYzToXml(AIXmlDomTag* parent, const char* childName, const TNFormula& y, const TNFormula& z) {
    if (!parent)
        return;
    AIXmlDomTag* child = parent->addChildTag(childName, nullptr);
    // No FX is written: read back through readXyzFromXml, such an element gives x an empty text,
    // which resolves to 0.
    child->addAttribute("FY", y.m_text.text());
    child->addAttribute("FZ", z.m_text.text());
}
