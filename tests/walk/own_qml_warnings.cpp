// Every walk case fails at its end when a QML warning was printed while it ran: one of the
// program's own screens (a binding that reads a gone object, a type error, an image it cannot
// load) or one of Qt's own controls and effects that those screens use (a Material delegate
// torn down under its list, a shadow without its source). The screen still looks right, so no
// click of the walk would notice. The case's end comes after its program window has closed,
// so what that close prints is in. The warnings are printed as before.
#include <QMessageLogContext>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdio>

namespace paginor::walk {
namespace {

QMutex recordedMutex;

QStringList &recorded()
{
    static QStringList warnings;
    return warnings;
}

QtMessageHandler &previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

// A warning of the QML engine or of a QML file: the engine names the file (ours under
// qrc:/Paginor/, Qt's controls under qrc:/qt-project.org/ or the system's qml folder) in the
// message's context or at the start of its text, and its own categories begin with "qt.qml"
// or "js".
bool fromQml(const QMessageLogContext &context, const QString &message)
{
    static const QRegularExpression qmlFile(QStringLiteral(R"(\.(qml|js|mjs)(:\d+)?(:\d+)?(:|$))"));
    const QString file = QString::fromUtf8(context.file ? context.file : "");
    const QString category = QString::fromUtf8(context.category ? context.category : "");
    if (category.startsWith(QLatin1String("qt.qml")) || category == QLatin1String("js")
        || category.startsWith(QLatin1String("qml")))
        return true;
    for (const QString &where : {file, message.section(u' ', 0, 0)}) {
        if (qmlFile.match(where).hasMatch())
            return true;
    }
    return message.contains(QLatin1String("qrc:/")) && qmlFile.match(message).hasMatch();
}

void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if ((type == QtWarningMsg || type == QtCriticalMsg) && fromQml(context, message)) {
        const QMutexLocker locker(&recordedMutex);
        recorded() << message;
    }
    if (previousHandler()) {
        previousHandler()(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::fflush(stderr);
    }
}

class QmlWarnings : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo &) override
    {
        const QMutexLocker locker(&recordedMutex);
        recorded().clear();
    }

    // End events reach the listeners in reverse order, so this runs before the result printer
    // and the failure counts for the case that just ended (the program window is gone by now,
    // so warnings of its teardown are in).
    void OnTestEnd(const testing::TestInfo &) override
    {
        QStringList warnings;
        {
            const QMutexLocker locker(&recordedMutex);
            warnings.swap(recorded());
        }
        if (warnings.isEmpty())
            return;
        ADD_FAILURE() << "QML warnings printed while the program ran:\n"
                      << warnings.join(QLatin1Char('\n')).toStdString();
    }
};

[[maybe_unused]] const bool installed = [] {
    previousHandler() = qInstallMessageHandler(&record);
    testing::UnitTest::GetInstance()->listeners().Append(new QmlWarnings);
    return true;
}();

} // namespace
} // namespace paginor::walk
