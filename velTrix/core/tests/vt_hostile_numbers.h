// Test helper: the numbers of an XML file's text, each to be set in turn to values no user types (the largest
// doubles, NaN, infinity, a subnormal, just beyond an int, 1e15), so that a table shows every reader and what uses
// its numbers either takes the file or refuses it by name.
#ifndef VT_HOSTILE_NUMBERS_H
#define VT_HOSTILE_NUMBERS_H

#include <cctype>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace vtTest {

constexpr const char* kHostileNumbers[] = {"1.7e308", "-1.7e308",   "nan",         "inf",
                                           "1e-310",  "2147483648", "-2147483649", "1e15"};

// One number of the text: its element and attribute (empty for the element's text), where its value stands.
struct NumberSite {
    std::string element;
    std::string attribute;
    size_t begin;
    size_t length;
};

inline bool isNumberText(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return *end == '\0';
}

inline bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ':';
}

// The numeric attributes of the first element of each kind that has any, and the first number of the text of the
// first element of each kind whose text starts with one: every kind of element is covered, each attribute once.
inline std::vector<NumberSite> numberSites(const std::string& text) {
    std::vector<NumberSite> sites;
    std::set<std::string> attributesSeen, textSeen;
    size_t i = 0;
    while ((i = text.find('<', i)) != std::string::npos) {
        ++i;
        if (i >= text.size() || !std::isalpha(static_cast<unsigned char>(text[i])))
            continue;
        size_t e = i;
        while (e < text.size() && isNameChar(text[e]))
            ++e;
        const std::string element = text.substr(i, e - i);
        std::vector<NumberSite> found;
        size_t p = e;
        while (p < text.size() && text[p] != '>') {
            if (!isNameChar(text[p])) {
                ++p;
                continue;
            }
            size_t n = p;
            while (n < text.size() && isNameChar(text[n]))
                ++n;
            const std::string attribute = text.substr(p, n - p);
            size_t q = n;
            while (q < text.size() && (text[q] == '=' || std::isspace(static_cast<unsigned char>(text[q]))))
                ++q;
            if (q >= text.size() || (text[q] != '\'' && text[q] != '"')) {
                p = n;
                continue;
            }
            const size_t close = text.find(text[q], q + 1);
            if (close == std::string::npos)
                return sites;
            if (isNumberText(text.substr(q + 1, close - q - 1)))
                found.push_back({element, attribute, q + 1, close - q - 1});
            p = close + 1;
        }
        if (!found.empty() && attributesSeen.insert(element).second)
            sites.insert(sites.end(), found.begin(), found.end());
        // The element's own text, up to its first white space.
        if (p < text.size() && p > 0 && text[p - 1] != '/') {
            size_t t = p + 1, u = t;
            while (u < text.size() && text[u] != '<' && !std::isspace(static_cast<unsigned char>(text[u])))
                ++u;
            if (u > t && isNumberText(text.substr(t, u - t)) && textSeen.insert(element).second)
                sites.push_back({element, std::string(), t, u - t});
        }
        i = p;
    }
    return sites;
}

inline std::string withValue(const std::string& text, const NumberSite& site, const char* value) {
    std::string out = text;
    out.replace(site.begin, site.length, value);
    return out;
}

// "Element attribute=value" for a trace.
inline std::string siteName(const NumberSite& site, const char* value) {
    return site.element + " " + (site.attribute.empty() ? std::string("(text)") : site.attribute) + "=" + value;
}

} // namespace vtTest

#endif
