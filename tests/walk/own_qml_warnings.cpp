// Every walk case fails at its end when the program's own screens printed a QML warning while
// it ran (a binding that reads a gone object, a type error): the screen still looks right, so
// no click of the walk would notice. The warnings are printed as before.
#include <QMessageLogContext>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdio>

namespace paginor::walk {
namespace {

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

// The program's screens are compiled into the App module (qrc:/Paginor/...) from
// app/presentation; a warning names its QML file in its context or in its text.
bool fromOwnScreens(const QMessageLogContext &context, const QString &message)
{
    const QString file = QString::fromUtf8(context.file ? context.file : "");
    for (const QString &where : {file, message}) {
        if (where.contains(QLatin1String("qrc:/Paginor/")) || where.contains(QLatin1String("app/presentation/")))
            return true;
    }
    return false;
}

void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if ((type == QtWarningMsg || type == QtCriticalMsg) && fromOwnScreens(context, message))
        recorded() << message;
    if (previousHandler()) {
        previousHandler()(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::fflush(stderr);
    }
}

class OwnQmlWarnings : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo &) override { recorded().clear(); }

    // End events reach the listeners in reverse order, so this runs before the result printer
    // and the failure counts for the case that just ended (the program window is gone by now,
    // so warnings of its teardown are in).
    void OnTestEnd(const testing::TestInfo &) override
    {
        if (recorded().isEmpty())
            return;
        ADD_FAILURE() << "QML warnings from the program's own screens:\n"
                      << recorded().join(QLatin1Char('\n')).toStdString();
        recorded().clear();
    }
};

[[maybe_unused]] const bool installed = [] {
    previousHandler() = qInstallMessageHandler(&record);
    testing::UnitTest::GetInstance()->listeners().Append(new OwnQmlWarnings);
    return true;
}();

} // namespace
} // namespace paginor::walk
