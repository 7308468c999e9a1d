/*
 * Declares the split tool as an interface and the implementation that hands every call to a
 * PdfToolsProvider. A caller learns of changes through watch() and then reads isBusy(),
 * progressLabel() and ocrFailedPages() again, since the callback carries no values. Page counts,
 * the legacy check and the split itself are coroutine tasks to be awaited.
 */
#pragma once

#include "domain/entities/document_form_data.h"

#include <QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace paginor {

class PdfToolsProvider;

// What the home screen's split needs of the split tool.
class PdfSplitTool
{
public:
    virtual ~PdfSplitTool() = default;

    virtual bool isBusy() const = 0;
    virtual std::optional<QString> progressLabel() const = 0;
    virtual int ocrFailedPages() const = 0;
    virtual QCoro::Task<std::optional<int>> contentPageCount(QString path) = 0;
    virtual QCoro::Task<bool> isLegacyPdf(QString path) = 0;
    // Arguments come by value because a coroutine may suspend and outlive the caller's own
    // variables.
    virtual QCoro::Task<QStringList> split(QString path, DocumentFormData formData, QList<QList<int>> groups,
                                           bool deleteSource) = 0;
    // Calls `onChange` on every change of the tool's state, until the connection is cut.
    virtual QMetaObject::Connection watch(QObject *context, std::function<void()> onChange) = 0;
};

// The run's split tool.
class PdfToolsSplitTool : public PdfSplitTool
{
public:
    explicit PdfToolsSplitTool(PdfToolsProvider &tools);

    bool isBusy() const override;
    std::optional<QString> progressLabel() const override;
    int ocrFailedPages() const override;
    QCoro::Task<std::optional<int>> contentPageCount(QString path) override;
    QCoro::Task<bool> isLegacyPdf(QString path) override;
    QCoro::Task<QStringList> split(QString path, DocumentFormData formData, QList<QList<int>> groups,
                                   bool deleteSource) override;
    QMetaObject::Connection watch(QObject *context, std::function<void()> onChange) override;

private:
    // Borrowed, not owned: the provider must outlive this tool.
    PdfToolsProvider &tools_;
};

} // namespace paginor
