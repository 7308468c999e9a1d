#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace paginor::test {

// Watches a list model for the whole of a test: QAbstractItemModelTester checks every signal
// the model sends (inserts, moves, changes) against its data, and each of its complaints
// fails the test where the checker is dropped.
//     ModelChecker checker(&model);
//     model.insertPage(...);   // a wrong begin/end pair fails here
class ModelChecker
{
public:
    explicit ModelChecker(QAbstractItemModel *model)
    {
        previousHandler() = qInstallMessageHandler(&ModelChecker::record);
        tester_ =
            std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~ModelChecker()
    {
        tester_.reset();
        qInstallMessageHandler(previousHandler());
        for (const QString &complaint : complaints())
            ADD_FAILURE() << complaint.toStdString();
        complaints().clear();
    }

    ModelChecker(const ModelChecker &) = delete;
    ModelChecker &operator=(const ModelChecker &) = delete;

    // The complaints so far.
    static QStringList &complaints()
    {
        static QStringList list;
        return list;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (context.category && qstrcmp(context.category, "qt.modeltest") == 0 && type >= QtWarningMsg)
            complaints() << message;
        else if (previousHandler())
            previousHandler()(type, context, message);
    }
    static QtMessageHandler &previousHandler()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }

    std::unique_ptr<QAbstractItemModelTester> tester_;
};

} // namespace paginor::test
