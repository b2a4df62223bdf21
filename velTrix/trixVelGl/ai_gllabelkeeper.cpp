/*
 * Picks the label indices a paint tries, and passes texts to the stroke font's conversion and
 * measuring.
 */
#include "ai_gllabelkeeper.h"

#include "ai_glhelpers.h"
#include "ai_glstroketext.h"
#include "ai_string.h"

const std::vector<std::size_t>& AiGlLabelOffer::offerAmong(const std::vector<double>& placement, std::size_t count) {
    if (m_changed || placement != m_placement) {
        // With a count of 3 the offer becomes 0, 1, 2; it stays so until shown() narrows it to the
        // labels that found room.
        m_offered.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            m_offered[i] = i;
        m_placement = placement;
        m_changed = false;
    }
    return m_offered;
}

std::string AiGlLabelOffer::asciiOf(const char* text) {
    AIString ascii;
    aiGlTextToAscii(ascii, text);
    return ascii.text();
}

bool AiGlLabelOffer::strokeAdvance(const std::string& ascii, bool leadingBlank, double& units) {
    return AiGlStrokeTexts::advance(ascii.c_str(), leadingBlank, units);
}
