#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <QtQml/qqmlregistration.h>

namespace paginor {

// The window's first place and size: the size it asks for where the screen has room for it,
// else as much as the screen's free area (its panels left out) holds once the window manager
// has added its title bar and borders, never below the window's minimum; centred in that
// room, so that on a 1366x768 laptop the title bar and the bottom edge both stay on the screen.
class WindowFit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // What a window manager adds around the window: a title bar above it, thin borders at its
    // sides and below. Qt knows the real frame only once the window is shown; these are as much
    // as the common ones take.
    static constexpr int kTitleBar = 40;
    static constexpr int kBorder = 8;

    explicit WindowFit(QObject *parent = nullptr);

    // On the free area of the screen the window opens on (the primary one).
    Q_INVOKABLE static QRect firstGeometry(QSize wanted, QSize minimum);
    static QRect fit(QSize wanted, QSize minimum, QRect available);
};

} // namespace paginor
