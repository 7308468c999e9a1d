#include "desktop_identity.h"

#include <QGuiApplication>
#include <QIcon>

namespace paginor::host {

QString DesktopIdentity::desktopFileName()
{
    return QStringLiteral(PAGINOR_APP_ID);
}

void DesktopIdentity::install()
{
    QGuiApplication::setDesktopFileName(desktopFileName());
    // The logos the App library carries: the window needs no file of the install.
    QIcon icon;
    for (int size : {32, 256, 512})
        icon.addFile(QStringLiteral(":/Paginor/assets/images/logo%1.png").arg(size), QSize(size, size));
    QGuiApplication::setWindowIcon(icon);
}

} // namespace paginor::host
