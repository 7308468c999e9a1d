/*
 * Fits a PiedadeProvider to the CaptureBatch interface, so the capture screen can query and fill a
 * batch without knowing the provider, which is referenced but not owned.
 */
#pragma once

#include "presentation/pages/scanner/capture_batch.h"

#include <QPointer>

namespace paginor {

class PiedadeProvider;

// The Piedade batch as the capture screen sees it.
class PiedadeCaptureBatch : public CaptureBatch
{
    Q_OBJECT

public:
    explicit PiedadeCaptureBatch(PiedadeProvider &batch, QObject *parent = nullptr);

    bool isActive() const override;
    int itemCount() const override;
    QCoro::Task<int> importCaptured(QStringList paths, PageSource source) override;
    QCoro::Task<int> importPdf(QString path) override;

private:
    QPointer<PiedadeProvider> batch_;
};

} // namespace paginor
