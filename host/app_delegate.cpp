/*
 * Has Qt leave its event loop once the last window closes.
 */
#include "app_delegate.h"

#include <QGuiApplication>

namespace paginor::host {

void AppDelegate::install()
{
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

} // namespace paginor::host
