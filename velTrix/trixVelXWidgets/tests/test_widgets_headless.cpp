// Logic of the widget library that needs no display: GUI scale and widths, limits, the log bar curve, number
// parsing and display, the 8-bit text conversion, the control list of a window and the prompt seam.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ai_colour.h"
#include "ai_displayfit.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_prompt.h"
#include "ai_remotewindow.h"
#include "ai_textdialog.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"

namespace {

// The GUI scale is process-wide state, so a test that changes it must derive from this fixture;
// otherwise later tests would start from a foreign scale.
class ScaleTest : public ::testing::Test {
protected:
    // Puts back scale 11, at which sizes map to themselves. gtest runs this after a failed
    // assertion as well, and ScaleIsClampedTo2To100 starts by expecting 11.
    void TearDown() override { setAiGuiScale(11, true); }
};

// The expected values are n * scale / 11 with the fraction dropped: 70 * 16 / 11 = 101.8 gives
// 101, and -70 gives -101, not the -102 that rounding down would yield.
TEST_F(ScaleTest, ScalesTruncatingTowardZero) {
    struct Case {
        int scale, n, expected;
    } cases[] = {{11, 70, 70}, {16, 70, 101}, {16, -70, -101}, {16, 0, 0}, {22, 5, 10}, {12, 10, 10}, {2, 120, 21}};
    for (const Case& c : cases) {
        setAiGuiScale(c.scale, true);
        EXPECT_EQ(aiScale(c.n), c.expected) << "scale " << c.scale << " n " << c.n;
    }
    // The product is formed without overflowing; a result beyond int saturates.
    setAiGuiScale(100, true);
    // The product 20,000,000,000 does not fit in 32 bits, yet the quotient 1,818,181,818 does, so
    // it must come back exact. The next value gives about 18 billion, which is beyond int even
    // after the division.
    EXPECT_EQ(aiScale(200000000), 1818181818);
    EXPECT_EQ(aiScale(2000000000), INT_MAX);
}

// Scale 22 doubles everything except -1, the toolkit's "default" size, which must pass through; a
// doubled -1 would be -2, which has a meaning of its own in a row size.
TEST_F(ScaleTest, SizesKeepDefaultsAndRowHeight) {
    setAiGuiScale(22, true);
    EXPECT_EQ(aiScaledSize(-1, 30), wxSize(-1, 60));
    EXPECT_EQ(aiScaledSize(wxSize(0, 5)), wxSize(0, 10));
    EXPECT_EQ(aiScaledRowSize(50, -1), wxSize(100, -1));
    // A height of -2 asks for the standard row height, 20 at scale 11: 40 here, and at scale 16
    // below 20 * 16 / 11 = 29.09, cut to 29.
    EXPECT_EQ(aiScaledRowSize(50, -2), wxSize(100, 40));
    EXPECT_EQ(aiScaledRowSize(-1, 7), wxSize(-1, 14));
    setAiGuiScale(16, true);
    EXPECT_EQ(aiScaledRowSize(-1, -2).GetHeight(), 29);
}

// Values outside 2 to 100 are pulled to the nearer end rather than rejected, negative ones
// included. At the smallest scale the border size comes down to 0, so layout code must cope with
// having no border.
TEST_F(ScaleTest, ScaleIsClampedTo2To100) {
    EXPECT_EQ(getAiGuiScale(), 11);
    setAiGuiScale(1, false);
    EXPECT_EQ(getAiGuiScale(), 2);
    setAiGuiScale(250, false);
    EXPECT_EQ(getAiGuiScale(), 100);
    setAiGuiScale(-5, false);
    EXPECT_EQ(getAiGuiScale(), 2);
    EXPECT_EQ(getAiBorderSize(), 0);
}

// A width of -2 means "use the default": the window's own if a window is given, otherwise 120 for
// labels and 70 for controls. Any other width is taken as explicit, so 0 stays 0 and -1 stays the
// toolkit default.
TEST_F(ScaleTest, WidthResolution) {
    AiRemoteWindowBase window;
    window.setDefaultLabelWidth(70);
    window.setDefaultCtrlWidth(90);
    EXPECT_EQ(aiResolveLabelWidth(-2, nullptr), 120);
    EXPECT_EQ(aiResolveCtrlWidth(-2, nullptr), 70);
    EXPECT_EQ(aiResolveLabelWidth(-2, &window), 70);
    EXPECT_EQ(aiResolveCtrlWidth(-2, &window), 90);
    EXPECT_EQ(aiResolveLabelWidth(-1, &window), -1);
    EXPECT_EQ(aiResolveCtrlWidth(0, &window), 0);
    // The scale applies after the default has been chosen, to window defaults and explicit widths
    // alike: 70 becomes 140 and 33 becomes 66, while -1 is still exempt.
    setAiGuiScale(22, true);
    EXPECT_EQ(aiResolveLabelWidth(-2, &window), 140);
    EXPECT_EQ(aiResolveCtrlWidth(-2, nullptr), 140);
    EXPECT_EQ(aiResolveCtrlWidth(33, nullptr), 66);
    EXPECT_EQ(aiResolveCtrlWidth(-1, nullptr), -1);
}

// The size is settled first, raised to the minimum and then cut to the area, and the position
// follows from it. A window at x = 3000 and 400 wide moves to 1280 - 400 = 880; one at y = 339 and
// 772 high would end at 1111, so it moves up to 1024 - 772 = 252. Where minimum and area conflict
// the area wins, as the 1500 x 1100 minimum shows. The area need not start at 0: on the second
// display x = 1500 lies inside 1280 to 2304 and is kept.
TEST(DisplayFitTest, RectanglesMoveAndShrinkIntoTheWorkArea) {
    const wxRect screen(0, 0, 1280, 1024);
    const wxRect panelled(0, 30, 1280, 994); // a panel along the top
    struct Case {
        const char* what;
        wxRect rect;
        wxSize min;
        wxRect area;
        wxRect fitted;
    } cases[] = {
        {"fits: kept", {100, 100, 400, 300}, {-1, -1}, screen, {100, 100, 400, 300}},
        {"stored at x=3000", {3000, 200, 400, 300}, {-1, -1}, screen, {880, 200, 400, 300}},
        {"left of and above the screen", {-50, -20, 400, 300}, {-1, -1}, screen, {0, 0, 400, 300}},
        {"wider than the screen", {200, 100, 1920, 600}, {-1, -1}, screen, {0, 100, 1280, 600}},
        {"bottom below the screen", {300, 339, 500, 772}, {-1, -1}, screen, {300, 252, 500, 772}},
        {"taller than the screen", {300, 339, 500, 1300}, {-1, -1}, screen, {300, 0, 500, 1024}},
        {"smaller than its minimum", {10, 10, 300, 300}, {500, 400}, screen, {10, 10, 500, 400}},
        {"minimum beyond the screen", {10, 10, 300, 300}, {1500, 1100}, screen, {0, 0, 1280, 1024}},
        {"under a panel", {100, 0, 400, 300}, {-1, -1}, panelled, {100, 30, 400, 300}},
        {"on a second display", {1500, 100, 400, 300}, {-1, -1}, {1280, 0, 1024, 768}, {1500, 100, 400, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(aiFitRectInArea(c.rect, c.min, c.area), c.fitted) << c.what;
}

// The least size is the sum of the items' least sizes; above it the room is shared as a plain box sizer shares it,
// the proportions dividing all the room beside the fixed items, not only the room beyond the least sizes (which
// would give the second layout 452 and 508 of 1000).
TEST(FitBoxSizerTest, LeastSizeIsTheSumAndTheRoomIsSharedAsByABoxSizer) {
    // An item with proportion 0 is fixed: it keeps its least height and its room is taken off
    // before the rest is shared.
    struct Item {
        int least, proportion;
    };
    // In the first layout at 1000, 1000 - 40 = 960 is split 10 : 20 into 320 and 640. At 400 the
    // same split of 360 would give the table only 120, so it is held at its least 300 and the text
    // gets the remaining 60. In the second layout at 1000 a quarter of 960 is 240, again below
    // 300, hence 300 and 660; from 1240 on the plain shares are large enough.
    struct Layout {
        const char* what;
        std::vector<Item> items;
        int least;
        std::vector<std::vector<int>> laidOut; // the height given, then each item's height
    } layouts[] = {
        // A plain box sizer asks for 300 / 10 * 30 + 40 = 940.
        {"a tall table of a small proportion, a one-line text of a large one and a row of buttons (a step pane)",
         {{300, 10}, {30, 20}, {40, 0}},
         370,
         {{370, 300, 30, 40}, {400, 300, 60, 40}, {940, 300, 600, 40}, {1000, 320, 640, 40}}},
        {"shares of the whole room",
         {{300, 1}, {50, 3}, {40, 0}},
         390,
         {{390, 300, 50, 40}, {1000, 300, 660, 40}, {1240, 300, 900, 40}, {1640, 400, 1200, 40}}},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.what);
        AiFitBoxSizer sizer(wxVERTICAL);
        // The sizer owns these items; the pointers serve only to read back the layout and are
        // valid as long as the sizer of this round lives.
        std::vector<wxSizerItem*> items;
        for (const Item& item : l.items)
            items.push_back(sizer.Add(100, item.least, item.proportion, wxEXPAND));
        EXPECT_EQ(sizer.CalcMin(), wxSize(100, l.least));
        for (const std::vector<int>& heights : l.laidOut) {
            // SetDimension lays the items out at once, without a window. The first number of a row
            // is the total height and number i + 1 belongs to item i, so the running y also proves
            // that the items follow each other without gap or overlap.
            sizer.SetDimension(wxPoint(0, 0), wxSize(100, heights[0]));
            int y = 0;
            for (size_t i = 0; i < items.size(); i++) {
                EXPECT_EQ(items[i]->GetSize().y, heights[i + 1]) << "item " << i << " at " << heights[0];
                EXPECT_EQ(items[i]->GetPosition().y, y) << "item " << i << " at " << heights[0];
                y += heights[i + 1];
            }
        }
        // Hidden items ask for nothing.
        items[0]->Show(false);
        // Without the hidden table the first layout needs 370 - 300 = 70. The sum has to be formed
        // anew on each CalcMin, since nothing but Show was called in between.
        EXPECT_EQ(sizer.CalcMin(), wxSize(100, l.least - l.items[0].least));
    }
}

// A red warning stays red and readable (4.5:1) on the dark and the light theme's backgrounds; a colour readable
// already is kept.
TEST(ColourTest, ReadableTextColourKeepsItsHue) {
    // The flag kept is true only where the wanted colour already reaches the contrast; in the
    // other rows the result must differ from the wanted colour, so a function that returned its
    // input would fail twice.
    const struct {
        const char* what;
        wxColour wanted, background;
        bool kept;
    } cases[] = {
        {"red on the dark theme", wxColour(255, 0, 0), wxColour(0x35, 0x35, 0x35), false},
        {"orange-red on the dark theme", wxColour(250, 30, 10), wxColour(0x35, 0x35, 0x35), false},
        {"red on a darker view", wxColour(255, 0, 0), wxColour(0x24, 0x24, 0x24), false},
        {"red on the light theme", wxColour(255, 0, 0), wxColour(0xf6, 0xf5, 0xf4), false},
        {"dark red on white", wxColour(192, 0, 0), wxColour(255, 255, 255), true},
        {"black on black", wxColour(0, 0, 0), wxColour(0, 0, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxColour got = aiReadableTextColour(c.wanted, c.background);
        EXPECT_GE(aiContrastRatio(got, c.background), kAiMinTextContrast);
        EXPECT_EQ(got == c.wanted, c.kept);
        // Black has no hue to preserve, so only the contrast counts for it; for the others red
        // must remain the strongest channel after lightening or darkening.
        if (c.wanted.Red() > 0) {
            EXPECT_GT(got.Red(), got.Green());
            EXPECT_GT(got.Red(), got.Blue());
        }
    }
}

// Mode 0 sets no limit, 1 only the lower, 2 only the upper and 3 both. The mode is not a plain bit
// mask: 7 contains both bits, yet 150 passes unchanged. The integer and the double form must agree
// on each row.
TEST(LimitTest, ClampsByMode) {
    struct Case {
        int mode, value, expected;
    } cases[] = {{0, 150, 150}, {0, -5, -5},   {1, -5, 0}, {1, 150, 150}, {2, 150, 100},
                 {2, -5, -5},   {3, 150, 100}, {3, -5, 0}, {3, 50, 50},   {7, 150, 150}};
    for (const Case& c : cases) {
        EXPECT_EQ(aiClampInt(c.value, c.mode, 0, 100), c.expected) << "mode " << c.mode << " value " << c.value;
        EXPECT_DOUBLE_EQ(aiClampDouble(c.value, c.mode, 0.0, 100.0), c.expected) << "mode " << c.mode;
    }
    // Crossed limits: the lower one wins, as max(lower, min(value, upper)).
    EXPECT_EQ(aiClampInt(5, 3, 10, 0), 10);
}

// The first argument is the position from 0 to 1. With curvature 0 or below the value is linear,
// so the middle of 0.1 to 1000 is 500.05. Curvature 5 pulls the middle down to 0.1 + 999.9 *
// (e^2.5 - 1) / (e^5 - 1) = 75.9506, while both ends stay exactly on the limits.
TEST(LogBarTest, LinearAndCurvedValues) {
    EXPECT_DOUBLE_EQ(logBarValue(0.5, 0.1, 1000.0, 0.0), 500.05);
    EXPECT_DOUBLE_EQ(logBarValue(0.5, 0.1, 1000.0, -3.0), 500.05);
    EXPECT_NEAR(logBarValue(0.5, 0.1, 1000.0, 5.0), 75.9506, 5e-5);
    EXPECT_DOUBLE_EQ(logBarValue(0.0, 0.1, 1000.0, 5.0), 0.1);
    EXPECT_DOUBLE_EQ(logBarValue(1.0, 0.1, 1000.0, 5.0), 1000.0);
    AIString text;
    // Two significant digits cannot show 500.05 in fixed form, so the g conversion switches to an
    // exponent. Text shown this way must not be read back as the value.
    text.appendFormat("%.2lg", logBarValue(0.5, 0.1, 1000.0, 0.0));
    EXPECT_STREQ(text.text(), "5e+02");
}

// Values very close to zero become "0.0" whatever the format, so -5e-9 with three decimals gives
// neither "0.000" nor "-0.000". The cut lies above 5e-9 and not above 1e-8, which is still shown.
// A null format gives six significant digits, as the last row shows.
TEST(NumberTextTest, DoubleDisplayRoundsOnlyNearZero) {
    struct Case {
        double value;
        const char* format;
        const char* expected;
    } cases[] = {{3e-9, nullptr, "0.0"}, {-5e-9, "%.3lf", "0.0"}, {1e-8, nullptr, "1e-08"},
                 {2.5, nullptr, "2.5"},  {2.5, "%.3lf", "2.500"}, {-1234567.0, nullptr, "-1.23457e+06"}};
    for (const Case& c : cases)
        EXPECT_STREQ(aiDoubleCtrlText(c.value, c.format).text(), c.expected) << c.value;
}

// A comma is accepted as the decimal separator, but only one separator in all: "1,5" is 1.5, while
// "1,5,3" and "1.2,5" fail. An integer may carry a fraction only if it is zero, so "12,0" gives 12
// and "12,5" fails. Empty text, trailing characters, a lone sign and a number beyond int fail too,
// as do "inf" and "nan", which strtod would take.
TEST(NumberTextTest, TypedTextMustBeOneWholeNumber) {
    struct IntCase {
        const char* text;
        bool ok;
        int value;
    } ints[] = {{"150", true, 150}, {"-7", true, -7},          {"", false, 0},     {"1.5", false, 0}, {"15a", false, 0},
                {"+", false, 0},    {"99999999999", false, 0}, {"12,0", true, 12}, {"12,5", false, 0}};
    for (const IntCase& c : ints) {
        // 42 is a marker: a failed parse must leave the caller's variable as it was, so a control
        // can keep its last good value.
        int v = 42;
        EXPECT_EQ(aiParseIntText(c.text, &v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : 42) << c.text;
    }
    struct DoubleCase {
        const char* text;
        bool ok;
        double value;
    } doubles[] = {{"1.5", true, 1.5},  {"1.5e", false, 0}, {"1.5e2", true, 150.0}, {"-.5", true, -0.5},
                   {"", false, 0},      {"1,5", true, 1.5}, {"inf", false, 0},      {"nan", false, 0},
                   {"1,5,3", false, 0}, {"1.2,5", false, 0}};
    for (const DoubleCase& c : doubles) {
        double v = 42.0;
        EXPECT_EQ(aiParseDoubleText(c.text, &v), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(v, c.ok ? c.value : 42.0) << c.text;
    }
}

// Each byte must map to the character of the same number, independent of the locale. Zero is left
// out because it would end the text. On platforms with a signed char the bytes from 128 up are
// negative, and a conversion that extended the sign would fail here.
TEST(ConversionTest, EveryByteRoundTripsAsLatin1) {
    AIString all;
    for (int b = 1; b <= 0xFF; b++)
        all.append(static_cast<char>(b));
    wxString wide = toWxString(all);
    ASSERT_EQ(wide.length(), 255u);
    for (int b = 1; b <= 0xFF; b++)
        EXPECT_EQ(static_cast<int>(wide[b - 1].GetValue()), b);
    AIString back = toAIString(wide);
    ASSERT_EQ(back.getLength(), 255);
    EXPECT_EQ(std::string(back.text(), 255), std::string(all.text(), 255));
    // The const char* form agrees with the AIString form.
    EXPECT_EQ(toWxString(all.text()), wide);
}

TEST(ConversionTest, EmptyNullAndCharactersBeyondLatin1) {
    // A null pointer counts as empty text, so callers need no check of their own before
    // converting.
    EXPECT_TRUE(toWxString(static_cast<const char*>(nullptr)).empty());
    EXPECT_TRUE(toWxString(AIString()).empty());
    EXPECT_EQ(toAIString(wxString()).getLength(), 0);
    // A character beyond ISO-8859-1 must not empty the whole text.
    wxString typed = wxString::FromUTF8("Pr\xc3\xbc"
                                        "fung \xe2\x82\xac 5");
    // The u-umlaut is U+00FC and becomes the single byte 0xFC; the euro sign U+20AC has no place
    // in Latin-1 and becomes "?". The literals are split because "f" is a hex digit and would
    // otherwise be read as part of the escape before it.
    EXPECT_STREQ(toAIString(typed).text(), "Pr\xfc"
                                           "fung ? 5");
}

// A named control without a wx window, to exercise the window's list.
class FakeCtrl final : public AiRemoteCtrl {
public:
    // Joining the owner's list happens here, so the order of construction is the order of the
    // list. A null owner is allowed and leaves the control in no list.
    FakeCtrl(AiRemoteWindowBase* owner, const char* name) : AiRemoteCtrl(owner, name) { joinOwner(); }
    ~FakeCtrl() = default;
    // Uses the exact comparison nameIs, whereas updateFromValue uses nameMatches. The difference
    // shows with a null name: enabling then reaches only the unnamed control, reloading reaches
    // all of them.
    void enableCtrl(const char* name, bool enable) override {
        if (nameIs(name))
            enabled = enable;
    }
    void updateFromValue(const char* name) override {
        if (nameMatches(name))
            reloads++;
    }
    void setToolTip(const wxString& text) override { tip = text; }
    void setFocus() override {}

    bool enabled = true;
    int reloads = 0;
    wxString tip;
};

// Lookups and the tooltip stop at the first control of a name, while reloading and enabling go on
// through the whole list. Both controls named "a" are therefore needed: with one alone the two
// behaviours could not be told apart.
TEST(RemoteListTest, NamesFindTheFirstAndListOperationsReachAll) {
    AiRemoteWindowBase window;
    FakeCtrl a1(&window, "a"), b(&window, "b"), a2(&window, "a"), unnamed(&window, "");
    FakeCtrl loose(nullptr, "loose");
    EXPECT_EQ(window.findCtrl("a"), &a1);
    EXPECT_EQ(window.findCtrl("A"), nullptr); // case-sensitive
    EXPECT_EQ(window.findCtrl("loose"), nullptr);
    // The search does not go on to a later "a" of the right kind, so two controls of different
    // kinds under one name would hide the second from typed lookups.
    EXPECT_EQ(window.findLabelCtrl("a"), nullptr); // first of the name is of another kind
    EXPECT_FALSE(window.getIntValue("a", nullptr));

    window.updateCtrls("a");
    // One reload each for a1 and a2 and none for b. The null name that follows then brings b and
    // the unnamed control to their first reload.
    EXPECT_EQ(a1.reloads + a2.reloads + b.reloads, 2);
    window.updateCtrls(nullptr);
    EXPECT_EQ(b.reloads, 1);
    EXPECT_EQ(unnamed.reloads, 1);

    window.enableCtrls(nullptr, false); // null reaches only the control with an empty name
    EXPECT_TRUE(a1.enabled && a2.enabled && b.enabled);
    EXPECT_FALSE(unnamed.enabled);
    window.enableCtrls("a", false);
    EXPECT_FALSE(a1.enabled || a2.enabled);

    window.setCtrlToolTip("a", "tip");
    EXPECT_EQ(a1.tip, "tip");
    EXPECT_TRUE(a2.tip.empty());
}

// A control takes itself out of the list when it dies, and a dying window clears the owner of the
// controls it still holds. Neither side deletes the other, so whoever created a control has to
// destroy it.
TEST(RemoteListTest, ControlsAndWindowMayDieInEitherOrder) {
    AiRemoteWindowBase window;
    FakeCtrl first(&window, "first");
    {
        FakeCtrl middle(&window, "middle");
        // Locals die in reverse order, so the tail goes first and then the new tail. Both the
        // links and the end of the list must be mended each time, which the control added later
        // checks by having to follow directly after first.
        FakeCtrl last(&window, "last");
    }
    // Walking the list after two controls died must not touch them.
    window.updateCtrls(nullptr);
    EXPECT_EQ(first.reloads, 1);
    EXPECT_EQ(window.findCtrl("last"), nullptr);
    FakeCtrl later(&window, "later");
    EXPECT_EQ(window.findCtrl("later"), &later);
    EXPECT_EQ(first.getNext(), &later);

    FakeCtrl* survivor;
    {
        AiRemoteWindowBase shortLived;
        // Created with new because it has to outlive the window of this block. Deleting it
        // afterwards must not reach for the list of the dead window, hence the check that the
        // owner is null.
        survivor = new FakeCtrl(&shortLived, "s");
    }
    EXPECT_EQ(survivor->getOwner(), nullptr);
    delete survivor;
}

// An item is taken if its tag shares a bit with the mask: for mask 2 these are tags 2 and 3, but
// not 4 or 0. Mask -1 stands for all items and needs separate treatment, as tag 0 has no bit in
// common with any mask.
TEST(ListConversionTest, ArraysByTagMask) {
    AIStringList list;
    list.append("t0", 0);
    list.append("t2", 2);
    list.append("t3", 3);
    list.append("t4", 4);
    int count = -1;
    // The array belongs to the caller and must be released with delete[]. If nothing matches there
    // is no array at all but null, with the count set to 0.
    wxString* texts = toWxStringArray(&list, &count, 2);
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(texts[0], "t2");
    EXPECT_EQ(texts[1], "t3");
    delete[] texts;

    texts = toWxStringArray(&list, &count, -1);
    EXPECT_EQ(count, 4);
    delete[] texts;
    EXPECT_EQ(toWxStringArray(&list, &count, 8), nullptr);
    EXPECT_EQ(count, 0);
    // With a null list the count is not written, so a caller has to initialise it and must not
    // rely on finding 0 there.
    count = 7;
    EXPECT_EQ(toWxStringArray(nullptr, &count, -1), nullptr);
    EXPECT_EQ(count, 7);

    wxArrayString all = toWxArrayString(list);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[3], "t4");
}

// ---- the prompt seam ------------------------------------------------------------------------------------------

AIStringList g_faults;
// A plain function writing to a global list, so that faults reported when a script is destroyed
// can still be read after the script is gone.
void recordFault(const char* text) {
    g_faults.append(text, 0);
}

class PromptTest : public ::testing::Test {
protected:
    // The fault list is shared by the whole program; without clearing it, the faults that
    // ScriptFaultsAreReported provokes on purpose could be counted in another test.
    void SetUp() override { g_faults.clear(); }
    int faultCount() const { return g_faults.count(-1); }
};

// While a script object lives, its queued answers take the place of the dialogs and are used up in
// order. Here "  A " is trimmed to "A" and refused as taken, the blanks are trimmed to nothing and
// refused as well, and " C " is accepted as "C". Each refusal shows a message, which needs an
// answer of its own in the queue.
TEST_F(PromptTest, UniqueNameIsTrimmedAndCheckedAgainstTakenNames) {
    AIStringList taken;
    taken.append("A", 0);
    taken.append("B", 0);
    AiPromptScript script(recordFault);
    script.answerText(AiPrompt_Text, "  A ")
        .answer(AiPrompt_Message, 5100)
        .answerText(AiPrompt_Text, "   ")
        .answer(AiPrompt_Message, 5100)
        .answerText(AiPrompt_Text, " C ");
    AIString name("old");
    EXPECT_TRUE(enterUniqueName(nullptr, &name, "default", "New", "Name?", &taken));
    EXPECT_STREQ(name.text(), "C");
    // Nothing left over and no fault together prove that exactly the queued prompts appeared, in
    // that order and of those kinds.
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(faultCount(), 0);
    // What the user saw: three entries and the refusal between them.
    const AIStringListItem* line = script.shown().first();
    const char* expected[] = {"Name?", "Choose another name!", "Name?", "Choose another name!", "Name?"};
    for (const char* text : expected) {
        ASSERT_NE(line, nullptr);
        EXPECT_STREQ(line->text.text(), text);
        line = line->next;
    }
    EXPECT_EQ(line, nullptr);
}

// Without a list of taken names the first non-empty entry is accepted. Cancelling returns false
// and leaves the name from the earlier call alone.
TEST_F(PromptTest, UniqueNameWithoutTakenNamesAndCancel) {
    AiPromptScript script(recordFault);
    script.answerText(AiPrompt_Text, "anything").answer(AiPrompt_Text, 5101);
    AIString name;
    EXPECT_TRUE(enterUniqueName(nullptr, &name, nullptr, "c", "m", nullptr));
    EXPECT_STREQ(name.text(), "anything");
    EXPECT_FALSE(enterUniqueName(nullptr, &name, nullptr, "c", "m", nullptr));
    EXPECT_STREQ(name.text(), "anything");
    EXPECT_EQ(faultCount(), 0);
}

// In these answers 5100 is the accepting and 5101 the declining id. The queue must list the kinds
// in the very order of the calls below, so a call added or moved there needs the same change here.
// After a cancel each output keeps its former content: value stays 12, filter stays 2 and text
// stays "edited"; a cancelled file choice returns an empty path.
TEST_F(PromptTest, AnswersOfEveryPromptFunction) {
    AiPromptScript script(recordFault);
    script.answer(AiPrompt_YesNo, 5100)
        .answer(AiPrompt_YesNo, 5101)
        .answer(AiPrompt_SaveClose, AI_ID_SAVE_NO)
        .answerNumber(12)
        .answer(AiPrompt_Integer, 5101)
        .answerText(AiPrompt_File, "/tmp/x.lvb")
        .answer(AiPrompt_File, 5101)
        .answerText(AiPrompt_TextEdit, "edited")
        .answer(AiPrompt_TextEdit, 5101)
        .answer(AiPrompt_TextView, 5100)
        .answer(AiPrompt_Message, 5100);
    EXPECT_TRUE(askAiYesNo(nullptr, "c", "q"));
    EXPECT_FALSE(askAiYesNo(nullptr, "c", "q"));
    EXPECT_EQ(askAiSaveClose(nullptr, "c", "cancel", "save?"), AI_ID_SAVE_NO);
    int value = 3;
    EXPECT_TRUE(enterAiInteger(nullptr, "c", "n", &value, 1, 1, 10));
    EXPECT_EQ(value, 12);
    EXPECT_FALSE(enterAiInteger(nullptr, "c", "n", &value, 1, 1, 10));
    EXPECT_EQ(value, 12);
    int filter = 2;
    EXPECT_EQ(selectAiFile(nullptr, "open", "", "", "*.lvb", &filter, 0), "/tmp/x.lvb");
    EXPECT_EQ(selectAiFile(nullptr, "open", "", "", "*.lvb", &filter, 0), "");
    EXPECT_EQ(filter, 2);
    AIString text("original");
    EXPECT_EQ(editAiText(nullptr, "c", "p", &text), 5100);
    EXPECT_STREQ(text.text(), "edited");
    EXPECT_EQ(editAiText(nullptr, "c", "p", &text), 5101);
    EXPECT_STREQ(text.text(), "edited");
    showAiText(nullptr, "Report", "long text", wxDefaultSize);
    showAiMessage2(nullptr, "Error", "It failed");
    EXPECT_STREQ(script.captions().tail->text.text(), "Error");
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(faultCount(), 0);
}

// The save chooser settles the final name by the extension rule on the name as typed and asks before it replaces
// a file of that final name; "No" goes back to the dialog, Cancel there saves nothing.
TEST_F(PromptTest, SaveFileChooserAsksOnTheFinalName) {
    // Must be a writable array, since mkdtemp replaces the X characters in place with a unique
    // ending.
    char pattern[] = "/tmp/vt_savefile_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir(pattern);
    // Two empty files that exist beforehand; only choosing one of them as the final name may bring
    // up the question about replacing.
    for (const char* name : {"victim.tnb", "shot.png"})
        fclose(fopen((dir + "/" + name).c_str(), "w"));
    // For the file prompt the text is the name typed, to which the folder is added; for the yes-no
    // prompt any non-null text means yes.
    struct Answer {
        AiPromptKind kind;
        const char* text; // null: Cancel or No
    };
    struct Case {
        const char* wanted; // with ".tnx" as the alternative
        std::vector<Answer> answers;
        const char* result; // in the folder; null: nothing to save
        int questions;
    };
    // The alternative extension is recognised regardless of case and replaced, so "plan.TNX"
    // becomes "plan.tnb", while "plan.TNB" already fits and keeps its case. Any other ending is
    // part of the name: "plan.tnb.old" gets ".tnb" added. The check for an existing file comes
    // after this step, so "victim" asks about "victim.tnb". With no wanted extension the name
    // stays as typed, and "shot" raises no question although "shot.png" exists.
    const Case cases[] = {
        {".tnb", {{AiPrompt_File, "plan.TNX"}}, "plan.tnb", 0},
        {".tnb", {{AiPrompt_File, "plan.TNB"}}, "plan.TNB", 0},
        {".tnb", {{AiPrompt_File, "plan.tnb.old"}}, "plan.tnb.old.tnb", 0},
        {".tnb", {{AiPrompt_File, nullptr}}, nullptr, 0},
        {".tnb", {{AiPrompt_File, "victim"}, {AiPrompt_YesNo, "Yes"}}, "victim.tnb", 1},
        {".tnb", {{AiPrompt_File, "victim.TNX"}, {AiPrompt_YesNo, nullptr}, {AiPrompt_File, nullptr}}, nullptr, 1},
        {".tnb", {{AiPrompt_File, "victim"}, {AiPrompt_YesNo, nullptr}, {AiPrompt_File, "other"}}, "other.tnb", 1},
        {nullptr, {{AiPrompt_File, "shot.png"}, {AiPrompt_YesNo, "Yes"}}, "shot.png", 1},
        {nullptr, {{AiPrompt_File, "shot"}}, "shot", 0},
    };
    for (const Case& c : cases) {
        const std::string typed = c.answers.front().text ? c.answers.front().text : "(cancel)";
        SCOPED_TRACE(typed);
        AiPromptScript script(recordFault);
        for (const Answer& a : c.answers) {
            const std::string path = a.text ? dir + "/" + a.text : std::string();
            if (!a.text)
                script.answer(a.kind, 5101);
            else if (a.kind == AiPrompt_File)
                script.answerText(a.kind, path.c_str());
            else
                script.answer(a.kind, 5100);
        }
        const wxString chosen = chooseAiSaveFile(nullptr, "Save", "", "*.tnb", ".tnx", c.wanted);
        EXPECT_EQ(std::string(toAIString(chosen).text()), c.result ? dir + "/" + c.result : std::string());
        // For the rows with a "No" this shows that the file dialog came up a second time, as its
        // answer would otherwise be left in the queue.
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(faultCount(), 0);
        int questions = 0;
        for (const AIStringListItem* line = script.shown().first(); line; line = line->next)
            if (line->tag == AiPrompt_YesNo) {
                questions++;
                // The question names the file that would be replaced.
                EXPECT_NE(std::string(line->text.text()).find(dir + "/" + (c.wanted ? "victim.tnb" : "shot.png")),
                          std::string::npos);
            }
        EXPECT_EQ(questions, c.questions);
    }
    // Reached even if checks above fail, because EXPECT macros do not leave the function; an
    // ASSERT inside the loop would leave the folder behind.
    std::filesystem::remove_all(dir);
}

// Each chooser returns true only if something was chosen, and on cancel leaves the result as it
// was: "B" survives the third call.
TEST_F(PromptTest, Choices) {
    AIStringList items;
    items.append("A", 0);
    items.append("B", 1);
    items.append("C", 0);
    AIStringList empty;
    AiPromptScript script(recordFault);
    // An empty list is reported with a message and opens no choice.
    script.answer(AiPrompt_Message, 5100).answerText(AiPrompt_Choice, "B").answer(AiPrompt_Choice, 5101);
    AIString chosen("none");
    EXPECT_FALSE(chooseAiItem(nullptr, &chosen, &empty, nullptr, "c", "m"));
    EXPECT_STREQ(script.shown().tail->text.text(), "No valid item available");
    EXPECT_TRUE(chooseAiItem(nullptr, &chosen, &items, nullptr, "c", "m"));
    EXPECT_STREQ(chosen.text(), "B");
    EXPECT_FALSE(chooseAiItem(nullptr, &chosen, &items, nullptr, "c", "m"));
    EXPECT_STREQ(chosen.text(), "B");

    // Several: appended to what the result holds, in the order of the choices.
    AIStringList picked;
    // The picks are queued as C, A but must arrive as A, C, the order of the items offered, behind
    // the entry already present. Appended entries carry tag -1 rather than the tag of the item
    // they came from.
    picked.append("C", 0);
    picked.append("A", 0);
    AIStringList result;
    result.append("kept", 5);
    script.answerLines(picked);
    EXPECT_TRUE(chooseAiItems(nullptr, &result, &items, nullptr, "c", "m"));
    const char* expected[] = {"kept", "A", "C"};
    const AIStringListItem* line = result.first();
    for (const char* text : expected) {
        ASSERT_NE(line, nullptr);
        EXPECT_STREQ(line->text.text(), text);
        line = line->next;
    }
    EXPECT_EQ(line, nullptr);
    EXPECT_EQ(result.tail->tag, -1);
    EXPECT_EQ(faultCount(), 0);
}

// A script that does not fit the code must not open a real dialog or hang: the prompt is reported
// as a fault and behaves as if cancelled. This holds for an empty queue, an answer of the wrong
// kind and a choice that is not on offer.
TEST_F(PromptTest, ScriptFaultsAreReported) {
    {
        AiPromptScript script(recordFault);
        EXPECT_FALSE(askAiYesNo(nullptr, "c", "Delete?")); // nothing queued
        script.answer(AiPrompt_YesNo, 5100);
        EXPECT_EQ(askAiSaveClose(nullptr, "c", "x", "Save?"), 5101); // answer of another kind
        AIStringList items;
        items.append("A", 0);
        script.answerText(AiPrompt_Choice, "Z"); // not one of the choices
        AIString chosen;
        EXPECT_FALSE(chooseAiItem(nullptr, &chosen, &items, nullptr, "c", "m"));
        // Only three so far: the unused message answer is reported when the script is destroyed at
        // the end of the block, which makes four. The destruction also ends its role as the active
        // script.
        EXPECT_EQ(script.faults(), 3);
        script.answer(AiPrompt_Message, 5100); // never used
    }
    ASSERT_EQ(faultCount(), 4);
    EXPECT_NE(std::string(g_faults.first()->text.text()).find("Delete?"), std::string::npos);
    EXPECT_NE(std::string(g_faults.tail->text.text()).find("left unused"), std::string::npos);
    EXPECT_EQ(AiPromptScript::active(), nullptr);
}

// A message box's text wraps to its width: at blanks, and a long path after a separator, so nothing is cut off.
TEST(WrapTextTest, LinesFitTheWidthAndKeepEveryCharacter) {
    // Counts each character as one unit, so the widths in the table are simply numbers of
    // characters.
    const auto chars = [](const wxString& s) { return static_cast<int>(s.length()); };
    // With width 12, "Unable to" takes 9 and " save" would make it 14, so the line ends before it.
    // In the path case "'/home/user/" takes 12 of 14, and adding "projects/" would exceed the
    // width, so the break falls after the slash. In "a/bcdefghij" the only separator would leave a
    // line of 2 out of 8, so the word is cut at 8 instead.
    struct Case {
        const char* what;
        const char* text;
        int width;
        const char* wrapped;
    } cases[] = {
        {"short", "It failed", 20, "It failed"},
        {"at blanks", "Unable to save the project", 12, "Unable to\nsave the\nproject"},
        {"line breaks stay", "Unable!\nPermission denied", 40, "Unable!\nPermission denied"},
        {"a path after its separators", "to '/home/user/projects/bridge.lvb'!\nNo space", 14,
         "to\n'/home/user/\nprojects/\nbridge.lvb'!\nNo space"},
        {"a word without separators", "abcdefghij", 4, "abcd\nefgh\nij"},
        {"a separator too early is not used", "a/bcdefghij", 8, "a/bcdefg\nhij"},
        {"blanks at the start stay", "  indented", 20, "  indented"},
        {"empty", "", 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString wrapped = aiWrapText(c.text, c.width, chars);
        EXPECT_EQ(wrapped, wxString(c.wrapped));
        // Breaks may replace a blank or be inserted inside a word, so both are removed from the
        // two texts before comparing; what remains must match character for character.
        wxString rest = wrapped;
        rest.Replace("\n", "");
        wxString original(c.text);
        original.Replace("\n", "");
        original.Replace(" ", "");
        rest.Replace(" ", "");
        EXPECT_EQ(rest, original) << "every character stays";
    }
}

// Wrapping measures no more than a line can hold: a name of 100,000 characters quoted from a file, alone or among
// words, costs a bounded number of characters measured per character of the text, not its length again per line.
TEST(WrapTextTest, MeasuresEachPartOfALongTextAFewTimesOnly) {
    // At 7 units a character a line holds 85 characters, so the long word needs about 1,177 lines.
    // Measuring the whole rest for each of them would add up to some 59 million characters; the
    // limit of 40 per character allows 4 million.
    const int width = 600;
    const size_t n = 100000;
    struct Case {
        const char* what;
        wxString text;
    } cases[] = {
        {"one long word", wxString(n, 'x')},
        {"a long word among words", "Unable to open the project '" + wxString(n, 'y') + "'!\nline 3: the element"},
        {"many short words",
         [&] {
             wxString words;
             while (words.length() < n)
                 words += "word ";
             return words;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t measured = 0;
        // Adds up the length of whatever it is asked to measure, which makes the cost countable
        // and the test independent of the speed of the machine.
        const wxString wrapped = aiWrapText(c.text, width, [&](const wxString& s) {
            measured += s.length();
            return static_cast<int>(s.length()) * 7;
        });
        EXPECT_LE(measured, 40 * c.text.length());
        // The final 0 switches off wxSplit's escape character, so lines are separated at line
        // breaks alone.
        for (const wxString& line : wxSplit(wrapped, '\n', 0))
            EXPECT_LE(static_cast<int>(line.length()) * 7, width);
        wxString rest = wrapped, original = c.text;
        for (wxString* text : {&rest, &original}) {
            text->Replace("\n", "");
            text->Replace(" ", "");
        }
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts of 100,000
        // characters on a failure.
        EXPECT_TRUE(rest == original) << "every character stays";
    }
}

} // namespace
