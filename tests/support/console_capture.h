#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace paginor::test {

// The console lines printed while a test runs, once `recordConsole` is the message handler.
inline QStringList &consoleLines()
{
    static QStringList lines;
    return lines;
}

inline void recordConsole(QtMsgType, const QMessageLogContext &, const QString &message)
{
    consoleLines().append(message);
}

} // namespace paginor::test
