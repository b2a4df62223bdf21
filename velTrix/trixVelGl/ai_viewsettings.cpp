#include "ai_viewsettings.h"

void aiViewSettingsDefaults(AiViewSettings* settings) {
    if (!settings)
        return;
    settings->FontSizeAuto = 1;
    settings->FontSizePix = 11;
    settings->GlutFontAuto = 1;
    settings->GlutFont = 1;
}
