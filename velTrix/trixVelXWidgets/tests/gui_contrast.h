// Checks of the GUI test harness that every text shown on a fixed background stays readable under any desktop
// theme: its colour contrasts with the background by the accessibility guidelines' least ratio for body text.
#ifndef VELTRIX_TESTS_GUI_CONTRAST_H
#define VELTRIX_TESTS_GUI_CONTRAST_H

#include "ai_colour.h"

#include <gtest/gtest.h>

class wxWindow;

namespace guiTest {

// The least contrast ratio of body text.
const double kLeastTextContrast = kAiMinTextContrast;

// Whether every text of the window and the windows inside it (shown or not; other top-level windows left out) that
// lies on a fixed background has a colour of at least the least contrast with it: labels, check boxes and status
// bars on the nearest window with a fixed background (or, when their own colour is fixed, on the theme's), text fields
// and buttons on their own, every cell and label of each grid (up to `gridRows` rows), and the items of a tree that fix
// their text colour against its background. The failure lists each text with its two colours.
::testing::AssertionResult textsContrastWithFixedBackgrounds(wxWindow* window, int gridRows = 300);

} // namespace guiTest

#endif
