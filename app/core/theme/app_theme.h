#pragma once

#include "core/theme/app_theme_data.h"

#include <QColor>
#include <QFont>
#include <QObject>

namespace paginor {

// The application's light and dark themes and the colour routines that keep texts legible.
// QML reads the roles of the shown theme through `colors`; the frame sets `dark` from the
// theme mode.
class AppTheme : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    Q_PROPERTY(paginor::AppThemeData colors READ colors NOTIFY changed)

    Q_PROPERTY(int cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(int buttonRadius READ buttonRadius CONSTANT)
    Q_PROPERTY(int fieldRadius READ fieldRadius CONSTANT)
    Q_PROPERTY(int listTileRadius READ listTileRadius CONSTANT)
    Q_PROPERTY(int chipRadius READ chipRadius CONSTANT)
    Q_PROPERTY(int dialogRadius READ dialogRadius CONSTANT)
    Q_PROPERTY(int sheetRadius READ sheetRadius CONSTANT)
    Q_PROPERTY(int fabRadius READ fabRadius CONSTANT)
    Q_PROPERTY(int messageRadius READ messageRadius CONSTANT)
    Q_PROPERTY(int themeAnimationDuration READ themeAnimationDuration CONSTANT)
    // The text of tooltips in both themes: white, the one colour that stays legible on the
    // style's translucent grey over a white page and over a black one alike.
    Q_PROPERTY(QColor toolTipText READ toolTipText CONSTANT)

    Q_PROPERTY(QFont headlineLarge READ headlineLarge CONSTANT)
    Q_PROPERTY(QFont headlineMedium READ headlineMedium CONSTANT)
    Q_PROPERTY(QFont headlineSmall READ headlineSmall CONSTANT)
    Q_PROPERTY(QFont titleLarge READ titleLarge CONSTANT)
    Q_PROPERTY(QFont titleMedium READ titleMedium CONSTANT)
    Q_PROPERTY(QFont titleSmall READ titleSmall CONSTANT)
    Q_PROPERTY(QFont bodyLarge READ bodyLarge CONSTANT)
    Q_PROPERTY(QFont bodyMedium READ bodyMedium CONSTANT)
    Q_PROPERTY(QFont bodySmall READ bodySmall CONSTANT)
    Q_PROPERTY(QFont labelLarge READ labelLarge CONSTANT)
    // The medium body style in a fixed-width face, for file names.
    Q_PROPERTY(QFont monospaceBodyMedium READ monospaceBodyMedium CONSTANT)

public:
    static constexpr int kCardRadius = 16;
    static constexpr int kButtonRadius = 12;
    static constexpr int kFieldRadius = 12;
    static constexpr int kListTileRadius = 12;
    static constexpr int kChipRadius = 8;
    static constexpr int kDialogRadius = 20;
    static constexpr int kSheetRadius = 20;
    static constexpr int kFabRadius = 16;
    static constexpr int kMessageRadius = 12;
    static constexpr int kThemeAnimationMs = 200;
    static constexpr double kLegibleRatio = 4.5;
    // Text of 12 px and under (labels, counters, tags): antialiased, its thin strokes draw
    // lighter than its colour, so the colour keeps a margin that leaves 4.5:1 as drawn.
    static constexpr double kSmallTextRatio = 6.0;

    explicit AppTheme(QObject *parent = nullptr);

    static QColor seedColor();
    Q_INVOKABLE static paginor::AppThemeData lightTheme();
    Q_INVOKABLE static paginor::AppThemeData darkTheme();

    // WCAG contrast ratio between two colours (alpha ignored): 1 to 21.
    Q_INVOKABLE static double contrastRatio(const QColor &a, const QColor &b);
    // The foreground itself when it reaches `minimum` on the background, else the nearest
    // opaque lightness step of the same hue that does, else black or white.
    Q_INVOKABLE static QColor legibleOn(const QColor &foreground, const QColor &background,
                                        double minimum = kLegibleRatio);
    static double relativeLuminance(const QColor &color);

    bool dark() const { return dark_; }
    void setDark(bool dark);
    AppThemeData colors() const { return dark_ ? darkTheme() : lightTheme(); }

    static int cardRadius() { return kCardRadius; }
    static int buttonRadius() { return kButtonRadius; }
    static int fieldRadius() { return kFieldRadius; }
    static int listTileRadius() { return kListTileRadius; }
    static int chipRadius() { return kChipRadius; }
    static int dialogRadius() { return kDialogRadius; }
    static int sheetRadius() { return kSheetRadius; }
    static int fabRadius() { return kFabRadius; }
    static int messageRadius() { return kMessageRadius; }
    static int themeAnimationDuration() { return kThemeAnimationMs; }
    static QColor toolTipText() { return QColor(0xFF, 0xFF, 0xFF); }

    static QFont headlineLarge() { return font(32, QFont::Bold); }
    static QFont headlineMedium() { return font(24, QFont::DemiBold); }
    static QFont headlineSmall() { return font(20, QFont::DemiBold); }
    static QFont titleLarge() { return font(18, QFont::DemiBold); }
    static QFont titleMedium() { return font(16, QFont::Medium); }
    static QFont titleSmall() { return font(14, QFont::Medium); }
    static QFont bodyLarge() { return font(16, QFont::Normal); }
    static QFont bodyMedium() { return font(14, QFont::Normal); }
    static QFont bodySmall() { return font(12, QFont::Normal); }
    static QFont labelLarge() { return font(14, QFont::DemiBold); }
    static QFont monospaceBodyMedium();

signals:
    void changed();

private:
    static QFont font(int pixelSize, QFont::Weight weight);

    bool dark_ = false;
};

} // namespace paginor
