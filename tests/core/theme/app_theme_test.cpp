/*
 * Checks the contrast arithmetic of the theme, the correction that makes a colour legible on a
 * background, and the colours of the light and dark themes. The contrast ratio is tested first
 * against known values, since the later tests use it to judge the corrected colours and the role
 * pairs. The last test follows a theme object as it switches mode and counts its change signals.
 */
#include "core/theme/app_theme.h"

#include <gtest/gtest.h>

#include <cmath>

namespace paginor {
namespace {

QColor hex(const char *text)
{
    return QColor(QString::fromLatin1(text));
}

TEST(AppTheme, ContrastRatioMatchesWcag)
{
    struct Case
    {
        const char *a;
        const char *b;
        double ratio;
    };
    // The ratio is (lighter + 0.05) / (darker + 0.05) over relative luminance: white on black is
    // 1.05 / 0.05 = 21, and a colour on itself is 1. The other values are rounded to two decimals,
    // hence the tolerance of 0.01.
    const Case cases[] = {
        {"#000000", "#FFFFFF", 21.0},  {"#FFFFFF", "#000000", 21.0}, // order does not matter
        {"#2563EB", "#2563EB", 1.0},   {"#767676", "#FFFFFF", 4.54}, // the lightest grey that passes on white
        {"#777777", "#FFFFFF", 4.48},  {"#FFFFFF", "#2563EB", 5.17},
        {"#1E293B", "#F8FAFC", 13.98}, {"#808080", "#000000", 5.32},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(AppTheme::contrastRatio(hex(c.a), hex(c.b)), c.ratio, 0.01) << c.a << " on " << c.b;
}

TEST(AppTheme, ContrastIgnoresAlpha)
{
    QColor translucentBlack(0, 0, 0, 40);
    EXPECT_NEAR(AppTheme::contrastRatio(translucentBlack, Qt::white), 21.0, 1e-9);
}

TEST(AppTheme, LegibleForegroundComesBackUnchangedWithItsAlpha)
{
    // Already legible on white, so it must come back as given. Only a colour that has to be
    // changed loses its transparency.
    const QColor translucent(0x1E, 0x29, 0x3B, 128);
    const QColor answer = AppTheme::legibleOn(translucent, Qt::white);
    EXPECT_EQ(answer, translucent);
    EXPECT_EQ(answer.alpha(), 128);
}

// The answer is the first 0.02 lightness step that reaches the minimum, same hue and
// saturation.
void expectFirstLegibleStep(const QColor &foreground, const QColor &background, bool darken,
                            double minimum = AppTheme::kLegibleRatio)
{
    const QColor answer = AppTheme::legibleOn(foreground, background, minimum);
    EXPECT_EQ(answer.alpha(), 255);
    EXPECT_GE(AppTheme::contrastRatio(answer, background), minimum);

    float h0, s0, l0, h1, s1, l1;
    QColor opaque = foreground;
    opaque.setAlpha(255);
    opaque.getHslF(&h0, &s0, &l0);
    answer.getHslF(&h1, &s1, &l1);
    EXPECT_NEAR(h1, h0, 0.01);
    EXPECT_NEAR(s1, s0, 0.02);
    // The sign follows the expected direction, so a move the wrong way gives a negative count and
    // fails below. Darkening from 0.78 to 0.50, for example, is 0.28 / 0.02 = 14 steps.
    const double steps = (darken ? l0 - l1 : l1 - l0) / 0.02;
    // Leaves room for the rounding of colour channels: 0.15 of a step is 0.003 of lightness.
    EXPECT_NEAR(steps, std::round(steps), 0.15);
    EXPECT_GE(std::round(steps), 1);
    // Goes one step back towards the original colour; the clamp keeps the lightness in the range
    // fromHslF accepts.
    const double before = std::clamp(darken ? l1 + 0.02 : l1 - 0.02, 0.0, 1.0);
    const QColor previous = QColor::fromHslF(h0, s0, float(before));
    // The step before must still fall short, which proves that the answer stopped at the first one
    // that passes.
    EXPECT_LT(AppTheme::contrastRatio(previous, background), minimum);
}

TEST(AppTheme, PaleTagOnWhiteIsDarkenedStepByStep)
{
    expectFirstLegibleStep(hex("#93C5FD"), Qt::white, true);
    // A translucent pale tag is made opaque as it is darkened.
    expectFirstLegibleStep(QColor(0xFD, 0xE6, 0x8A, 90), AppTheme::lightTheme().surface, true);
    // Small text asks for its margin: a colour that passes 4.5:1 is darkened on to 6:1.
    expectFirstLegibleStep(hex("#2563EB"), Qt::white, true, AppTheme::kSmallTextRatio);
}

TEST(AppTheme, DarkTagOnDarkCardIsLightened)
{
    // On a dark background contrast grows with lightness, so the search goes up instead of down.
    expectFirstLegibleStep(hex("#1E3A8A"), AppTheme::darkTheme().surface, false);
    expectFirstLegibleStep(hex("#7F1D1D"), AppTheme::darkTheme().background, false);
}

TEST(AppTheme, GreyWithoutHueStaysGrey)
{
    // Qt gives a grey no real hue, so the hue comparison of the helper does not suit it. Equal
    // channels show that no tint crept in; the starting grey has only about 1.6:1 on white.
    const QColor answer = AppTheme::legibleOn(hex("#CCCCCC"), Qt::white);
    EXPECT_EQ(answer.red(), answer.green());
    EXPECT_EQ(answer.green(), answer.blue());
    EXPECT_GE(AppTheme::contrastRatio(answer, Qt::white), 4.5);
}

TEST(AppTheme, RolesOfBothThemes)
{
    struct Role
    {
        const char *name;
        // A pointer to member lets one row check the same role in both themes.
        QColor AppThemeData::*member;
        const char *light;
        const char *dark;
    };
    const Role roles[] = {
        {"primary", &AppThemeData::primary, "#2563EB", "#60A5FA"},
        {"secondary", &AppThemeData::secondary, "#06B6D4", "#06B6D4"},
        {"surface", &AppThemeData::surface, "#FFFFFF", "#1E293B"},
        {"error", &AppThemeData::error, "#B91C1C", "#FCA5A5"},
        {"background", &AppThemeData::background, "#F8FAFC", "#0F172A"},
        {"text", &AppThemeData::text, "#1E293B", "#F1F5F9"},
        {"secondaryText", &AppThemeData::secondaryText, "#4D596B", "#9AA8BC"},
        {"border", &AppThemeData::border, "#E2E8F0", "#334155"},
        {"divider", &AppThemeData::divider, "#F1F5F9", "#334155"},
        {"messageBackground", &AppThemeData::messageBackground, "#1E293B", "#1E293B"},
    };
    const AppThemeData light = AppTheme::lightTheme();
    const AppThemeData dark = AppTheme::darkTheme();
    for (const Role &r : roles) {
        EXPECT_EQ(light.*(r.member), hex(r.light)) << r.name;
        EXPECT_EQ(dark.*(r.member), hex(r.dark)) << r.name;
    }
    EXPECT_FALSE(light.dark);
    EXPECT_TRUE(dark.dark);
    EXPECT_EQ(light.seed, hex("#2563EB"));
    EXPECT_EQ(dark.seed, hex("#2563EB"));
    EXPECT_EQ(light.onPrimary, QColor(Qt::white));
    // rgb() leaves the alpha out, so the tint and its opacity are checked apart. The tolerance
    // covers 8-bit alpha: 0.15 × 255 is 38.25, and 38 / 255 is about 0.149.
    EXPECT_EQ(light.chipSelected.rgb(), hex("#2563EB").rgb());
    EXPECT_NEAR(light.chipSelected.alphaF(), 0.15, 0.005);
    EXPECT_EQ(dark.chipSelected.rgb(), hex("#3B82F6").rgb());
    EXPECT_NEAR(dark.chipSelected.alphaF(), 0.20, 0.005);
    // Texts on the message background and on primary buttons stay legible in both themes,
    // and the secondary text, mostly small, keeps the small text's margin on the background
    // and on cards, as does the small text's primary.
    for (const AppThemeData &t : {light, dark}) {
        EXPECT_GE(AppTheme::contrastRatio(t.messageText, t.messageBackground), 4.5);
        // White reaches 5.17:1 on the light primary but only about 2.5:1 on the dark theme's paler
        // one, so the two themes cannot share a white onPrimary.
        EXPECT_GE(AppTheme::contrastRatio(t.onPrimary, t.primary), 4.5);
        EXPECT_GE(AppTheme::contrastRatio(t.secondaryText, t.background), AppTheme::kSmallTextRatio);
        EXPECT_GE(AppTheme::contrastRatio(t.secondaryText, t.surface), AppTheme::kSmallTextRatio);
        EXPECT_GE(AppTheme::contrastRatio(t.smallPrimary, t.background), AppTheme::kSmallTextRatio);
        EXPECT_GE(AppTheme::contrastRatio(t.smallPrimary, t.surface), AppTheme::kSmallTextRatio);
    }
}

TEST(AppTheme, ModeSwitchesTheShownRolesAndNotifies)
{
    AppTheme theme;
    int notifications = 0;
    QObject::connect(&theme, &AppTheme::changed, [&] { ++notifications; });
    EXPECT_EQ(theme.colors(), AppTheme::lightTheme());
    theme.setDark(true);
    // Setting the mode it already has must not emit the signal again, so the count stays at 1.
    theme.setDark(true);
    EXPECT_EQ(theme.colors(), AppTheme::darkTheme());
    EXPECT_EQ(notifications, 1);
}

} // namespace
} // namespace paginor
