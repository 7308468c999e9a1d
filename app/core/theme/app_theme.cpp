/*
 * Builds the light and dark palettes and does the contrast arithmetic that keeps text readable on
 * them. The palettes are rebuilt on each call; the only state is the dark flag, which picks one
 * and announces the change. Legibility works upwards from linear channels to luminance, then to a
 * ratio, then to a search for a lightness that reaches the wanted ratio.
 */
#include "core/theme/app_theme.h"

#include <algorithm>
#include <cmath>

namespace paginor {

namespace {

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

double linearChannel(double channel)
{
    // Undoes the sRGB gamma, since luminance is a weighted sum of linear light: a channel of 0.5
    // becomes about 0.21.
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

AppTheme::AppTheme(QObject *parent)
    : QObject(parent)
{ }

QColor AppTheme::seedColor()
{
    return QColor(0x25, 0x63, 0xEB);
}

AppThemeData AppTheme::lightTheme()
{
    AppThemeData t;
    t.dark = false;
    t.seed = seedColor();
    t.primary = QColor(0x25, 0x63, 0xEB);
    t.onPrimary = Qt::white;
    t.primaryContainer = QColor(0xDB, 0xE1, 0xFF);
    t.onPrimaryContainer = QColor(0x00, 0x17, 0x4B);
    t.secondary = QColor(0x06, 0xB6, 0xD4);
    t.surface = Qt::white;
    t.error = QColor(0xB9, 0x1C, 0x1C);
    t.background = QColor(0xF8, 0xFA, 0xFC);
    t.text = QColor(0x1E, 0x29, 0x3B);
    // Mostly small text: over 6:1 on the background and on cards (kSmallTextRatio), which
    // leaves 12 px glyphs near 5:1 as a real window draws them.
    t.secondaryText = QColor(0x4D, 0x59, 0x6B);
    t.smallPrimary = QColor(0x1D, 0x4E, 0xD8);
    t.border = QColor(0xE2, 0xE8, 0xF0);
    t.divider = QColor(0xF1, 0xF5, 0xF9);
    // Translucent, so the chip shows a tint of whatever surface lies beneath it.
    t.chipSelected = withAlpha(t.primary, 0.15);
    t.messageBackground = QColor(0x1E, 0x29, 0x3B);
    t.messageText = QColor(0xF1, 0xF5, 0xF9);
    t.warning = QColor(0x9A, 0x34, 0x12);
    t.busyOverPage = QColor(0x25, 0x63, 0xEB);
    return t;
}

AppThemeData AppTheme::darkTheme()
{
    AppThemeData t;
    t.dark = true;
    t.seed = seedColor();
    t.primary = QColor(0x60, 0xA5, 0xFA);
    // The seed scheme's dark on-primary: a deep tone of the seed's blue.
    t.onPrimary = QColor(0x00, 0x2C, 0x71);
    t.primaryContainer = QColor(0x00, 0x40, 0xA1);
    t.onPrimaryContainer = QColor(0xDB, 0xE1, 0xFF);
    t.secondary = QColor(0x06, 0xB6, 0xD4);
    t.surface = QColor(0x1E, 0x29, 0x3B);
    t.error = QColor(0xFC, 0xA5, 0xA5);
    t.background = QColor(0x0F, 0x17, 0x2A);
    t.text = QColor(0xF1, 0xF5, 0xF9);
    t.secondaryText = QColor(0x9A, 0xA8, 0xBC);
    t.smallPrimary = QColor(0x70, 0xAE, 0xFB);
    t.border = QColor(0x33, 0x41, 0x55);
    t.divider = QColor(0x33, 0x41, 0x55);
    t.chipSelected = withAlpha(QColor(0x3B, 0x82, 0xF6), 0.20);
    t.messageBackground = QColor(0x1E, 0x29, 0x3B);
    t.messageText = QColor(0xF1, 0xF5, 0xF9);
    t.warning = QColor(0xFD, 0xBA, 0x74);
    t.busyOverPage = QColor(0x3B, 0x82, 0xF6);
    return t;
}

double AppTheme::relativeLuminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * linearChannel(rgb.redF()) + 0.7152 * linearChannel(rgb.greenF())
        + 0.0722 * linearChannel(rgb.blueF());
}

double AppTheme::contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Taking the larger luminance on top makes the argument order irrelevant. The 0.05 keeps black
    // from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor AppTheme::legibleOn(const QColor &foreground, const QColor &background, double minimum)
{
    // Alpha plays no part in the ratio, so a translucent foreground that passes is returned with
    // its alpha intact.
    if (contrastRatio(foreground, background) >= minimum)
        return foreground;

    // Near 0.18 black and white contrast about equally, roughly 4.6:1 each. Above it the search
    // darkens, otherwise it lightens, so the default minimum of 4.5 can be met on any background.
    const bool lightBackground = relativeLuminance(background) > 0.18;
    QColor opaque = foreground.toRgb();
    opaque.setAlphaF(1.0f);
    float hue = 0, saturation = 0, lightness = 0;
    opaque.getHslF(&hue, &saturation, &lightness);
    // An achromatic colour has no hue (-1); keep it grey.
    hue = std::max(hue, 0.0f);

    // Stepping on the double avoids float drift over fifty steps.
    double l = lightness;
    while (lightBackground ? l > 0.0 : l < 1.0) {
        // The clamp makes the last step land exactly on black or white: going down, 0.01 becomes
        // 0.0 and not -0.01, which also ends the loop.
        l = std::clamp(lightBackground ? l - 0.02 : l + 0.02, 0.0, 1.0);
        const QColor candidate = QColor::fromHslF(hue, saturation, static_cast<float>(l), 1.0f);
        if (contrastRatio(candidate, background) >= minimum)
            return candidate.toRgb();
    }
    // Reached when even the extreme misses the minimum, as a demand of 6 does on a background of
    // luminance 0.18; the result is then the best available, not a pass.
    return lightBackground ? QColor(Qt::black) : QColor(Qt::white);
}

void AppTheme::setDark(bool dark)
{
    if (dark_ == dark)
        return;
    // Stored before the signal, because listeners read the palette back through this flag.
    dark_ = dark;
    emit changed();
}

QFont AppTheme::monospaceBodyMedium()
{
    // Keeps the size and weight of the body style; only the families are replaced.
    QFont f = bodyMedium();
    // In this order: each host falls through to the first face it has.
    f.setFamilies({QStringLiteral("monospace"), QStringLiteral("Menlo"), QStringLiteral("Courier")});
    return f;
}

QFont AppTheme::font(int pixelSize, QFont::Weight weight)
{
    QFont f;
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

} // namespace paginor
