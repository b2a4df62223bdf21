/*
 * Fills, loads and stores the layout record; defaults go in first, because reading replaces just
 * the values the key holds.
 */
#include "ai_viewsettings.h"

#include "ai_glhelpers.h"
#include "ai_regkey.h"

void aiViewSettingsDefaults(AiViewSettings* settings) {
    if (!settings)
        return;
    settings->FontSizeAuto = 1;
    settings->FontSizePix = 11;
    settings->GlutFontAuto = 1;
    settings->GlutFont = 1;
}

void aiReadViewSettings(const AiRegKey& key, AiViewSettings* settings) {
    if (!settings || !key.exists())
        return;
    long number = 0;
    // Only a stored 1 means on: a 2 or a -1 reads as 0.
    if (key.queryNumber("FontSizeAuto", &number))
        settings->FontSizeAuto = number == 1 ? 1 : 0;
    // Clamped while still a long, so the cast to int cannot overflow: a stored 500 gives 200, a 0
    // gives 4.
    if (key.queryNumber("FontSizePix", &number))
        settings->FontSizePix = number < kAiMinFontPixels   ? kAiMinFontPixels
                                : number > kAiMaxFontPixels ? kAiMaxFontPixels
                                                            : static_cast<int>(number);
    if (key.queryNumber("GlutFontAuto", &number))
        settings->GlutFontAuto = number == 1 ? 1 : 0;
    AIString text;
    if (key.queryString("GlutFont", &text))
        settings->GlutFont = aiGlutFontIndexFromName(text.text());
}

// Values go out as they stand; the pixel range is applied on reading.
void aiWriteViewSettings(AiRegKey& key, const AiViewSettings& settings) {
    key.setNumber("FontSizeAuto", settings.FontSizeAuto);
    key.setNumber("FontSizePix", settings.FontSizePix);
    key.setNumber("GlutFontAuto", settings.GlutFontAuto);
    key.setString("GlutFont", aiGlutFontName(settings.GlutFont));
}
