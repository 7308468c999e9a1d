#pragma once

#include <QColor>
#include <QObject>

namespace paginor {

// The colour roles of one theme, as the screens and the Material style read them.
struct AppThemeData
{
    Q_GADGET
    Q_PROPERTY(bool dark MEMBER dark CONSTANT)
    Q_PROPERTY(QColor seed MEMBER seed CONSTANT)
    Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary CONSTANT)
    Q_PROPERTY(QColor primaryContainer MEMBER primaryContainer CONSTANT)
    Q_PROPERTY(QColor onPrimaryContainer MEMBER onPrimaryContainer CONSTANT)
    Q_PROPERTY(QColor secondary MEMBER secondary CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor error MEMBER error CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor text MEMBER text CONSTANT)
    Q_PROPERTY(QColor secondaryText MEMBER secondaryText CONSTANT)
    Q_PROPERTY(QColor smallPrimary MEMBER smallPrimary CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(QColor divider MEMBER divider CONSTANT)
    Q_PROPERTY(QColor chipSelected MEMBER chipSelected CONSTANT)
    Q_PROPERTY(QColor messageBackground MEMBER messageBackground CONSTANT)
    Q_PROPERTY(QColor messageText MEMBER messageText CONSTANT)
    Q_PROPERTY(QColor warning MEMBER warning CONSTANT)
    Q_PROPERTY(QColor busyOverPage MEMBER busyOverPage CONSTANT)

public:
    bool dark = false;
    QColor seed;
    QColor primary;
    QColor onPrimary;
    // The seed scheme's tonal fill for emphasised cards, and what sits on it.
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor secondary;
    QColor surface;
    QColor error;
    QColor background;
    QColor text;
    QColor secondaryText;
    // The primary colour for small text (a focused field's label): a shade of it that keeps
    // the small text's margin on the background and on cards.
    QColor smallPrimary;
    QColor border;
    QColor divider;
    QColor chipSelected;
    QColor messageBackground;
    QColor messageText;
    // Text and icons that warn (an oversized document): opaque, readable on orange tints.
    QColor warning;
    // A spinner over a page: a mid-tone that stands out on a white page and on the black
    // page area around it alike.
    QColor busyOverPage;

    bool operator==(const AppThemeData &) const = default;
};

} // namespace paginor
