#include "register_generated_plugins.h"

#include <QCoreApplication>

namespace paginor::host {

void registerGeneratedPlugins()
{
    // 1-3 file picker, file selector, open file: QtQuick.Dialogs and QDesktopServices.
    // 4 package info: the name and version the application shows.
    QCoreApplication::setApplicationName(QStringLiteral("Paginor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PAGINOR_VERSION));
    // 5 PDF render and view: Qt PDF. 6 share: Linux has no system share sheet.
    // 7 preferences: the organisation names the folder of the preference store.
    QCoreApplication::setOrganizationName(QStringLiteral("Paginor"));
    // 8-9 URL opener, video player: QDesktopServices and Qt Multimedia.
}

} // namespace paginor::host
