#pragma once

#include <QObject>
#include <QTemporaryDir>

namespace paginor::test {

// A Ficha C1 batch on the root's batch for the capture screen under test.
class C1Fixtures : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts a Ficha C1 batch session.
    Q_INVOKABLE void startBatch();
    // Captures `count` small photos one by one, as the single capture does: front, back,
    // front...; answers how many items were added.
    Q_INVOKABLE int capture(int count);
    // Ends the session and empties the document.
    Q_INVOKABLE void endBatch();

private:
    QTemporaryDir photos_;
    int made_ = 0;
};

} // namespace paginor::test
