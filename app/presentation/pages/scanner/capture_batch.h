#pragma once

#include "domain/entities/page_source.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

namespace paginor {

// What the capture screen needs of a running batch (the Piedade mode's): whether a session is
// open, how many documents it holds, and how to hand it captured images or a PDF. `changed`
// follows every change of the batch.
class CaptureBatch : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isActive() const = 0;
    virtual int itemCount() const = 0;
    // Each answers the number of documents added (0 when the session changed meanwhile).
    virtual QCoro::Task<int> importCaptured(QStringList paths, PageSource source) = 0;
    virtual QCoro::Task<int> importPdf(QString path) = 0;

signals:
    void changed();
};

} // namespace paginor
