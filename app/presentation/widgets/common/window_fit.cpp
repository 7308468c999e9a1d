#include "presentation/widgets/common/window_fit.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace paginor {

WindowFit::WindowFit(QObject *parent)
    : QObject(parent)
{ }

QRect WindowFit::firstGeometry(QSize wanted, QSize minimum)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return fit(wanted, minimum, screen ? screen->availableGeometry() : QRect());
}

QRect WindowFit::fit(QSize wanted, QSize minimum, QRect available)
{
    if (available.isEmpty())
        return QRect(QPoint(kBorder, kTitleBar), wanted);
    // The room for the window itself, inside its frame.
    const QSize room(available.width() - 2 * kBorder, available.height() - kTitleBar - kBorder);
    const QSize size(std::max(minimum.width(), std::min(wanted.width(), room.width())),
                     std::max(minimum.height(), std::min(wanted.height(), room.height())));
    // A window held at its minimum on a screen smaller still starts at the screen's corner.
    const int x = size.width() <= room.width() ? kBorder + (room.width() - size.width()) / 2 : 0;
    const int y = size.height() <= room.height() ? kTitleBar + (room.height() - size.height()) / 2 : 0;
    return QRect(available.topLeft() + QPoint(x, y), size);
}

} // namespace paginor
