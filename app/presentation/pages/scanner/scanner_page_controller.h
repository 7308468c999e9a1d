#pragma once

#include "domain/entities/captured_images.h"
#include "presentation/widgets/scanner/capture_context.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace paginor {

class CaptureBatch;
class DocumentProvider;
class Navigator;

// The capture screen's flows: it hands what the user captured or imported to the document
// (then moves on to the page grid, with the crop review of the new camera and gallery pages
// on top) or, while a Piedade session is open, to the batch (then moves on to its review).
// What it shows comes from the document and the batch; it keeps only whether a PDF import it
// started is running. Made as a child of its screen: after every wait it goes on only while
// that screen is still shown.
class ScannerPageController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Opened from the batch review, to which it then returns.
    Q_PROPERTY(bool fromPiedadeReview READ fromPiedadeReview WRITE setFromPiedadeReview NOTIFY changed)
    Q_PROPERTY(bool batchMode READ batchMode NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool emphasiseScan READ emphasiseScan NOTIFY changed)
    // "Ver páginas (n)" or "Revisar (n)"; empty while there is nothing to move on to.
    Q_PROPERTY(QString extraLabel READ extraLabel NOTIFY changed)
    Q_PROPERTY(QString extraIcon READ extraIcon NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString busyMessage READ busyMessage NOTIFY changed)
    // A PDF import started here is running: the overlay offers to cancel it.
    Q_PROPERTY(bool offersCancel READ offersCancel NOTIFY changed)
    // False once the cancel was asked for.
    Q_PROPERTY(bool canCancel READ canCancel NOTIFY changed)

public:
    static inline const QString kImportingPdf = QStringLiteral("Importando PDF...");
    static inline const QString kProcessingImage = QStringLiteral("Processando imagem...");

    // Asks before leaving the document (or the batch) for the home screen.
    using LeaveRoutine = std::function<QCoro::Task<void>()>;

    struct Services
    {
        DocumentProvider *document = nullptr;
        Navigator *navigator = nullptr;
        // The captures; its screen is set to this controller.
        CaptureContext capture;
        // None when the build offers no batch: no session is ever active. It must outlive
        // the controller (the factory makes it as the controller's child).
        CaptureBatch *batch = nullptr;
        // Without it a refused back emits `leaveRequested`.
        LeaveRoutine leaveToHome{};
    };

    explicit ScannerPageController(QObject *parent = nullptr);
    ~ScannerPageController() override;

    // What it works with (it must outlive this controller).
    void setServices(Services services);

    bool fromPiedadeReview() const { return fromPiedadeReview_; }
    void setFromPiedadeReview(bool fromReview);
    bool batchMode() const;
    QString title() const;
    QString subtitle() const;
    bool emphasiseScan() const;
    QString extraLabel() const;
    QString extraIcon() const;
    bool busy() const;
    QString busyMessage() const;
    bool importingPdf() const { return importingPdf_; }
    bool offersCancel() const;
    bool canCancel() const;

    Q_INVOKABLE QCoro::QmlTask startScanner();
    Q_INVOKABLE QCoro::QmlTask pickFromGallery();
    Q_INVOKABLE QCoro::QmlTask importPdf();
    // Stops the PDF import started here; the document stays as it was.
    Q_INVOKABLE void cancelImport();
    // "Ver páginas" or "Revisar".
    Q_INVOKABLE void openExtra();
    // The back action: closes the screen when nothing would be lost, else asks to leave.
    Q_INVOKABLE void goBack();
    // Whether the back action may simply close the screen.
    bool canPop() const;

    QCoro::Task<void> scan();
    QCoro::Task<void> gallery();
    QCoro::Task<void> pdf();
    QCoro::Task<void> addPages(CapturedImages captured);

signals:
    void changed();
    void leaveRequested();

private:
    bool hasServices() const;
    bool stillShown() const;
    CaptureBatch *activeBatch() const;
    // Once the capture answers, while the screen is still shown, hands its images on.
    QCoro::Task<void> addCaptured(QCoro::Task<std::optional<CapturedImages>> capture);
    // The page grid in place of this screen; over it the crop review of `cropQueue`.
    void openPages(const QList<int> &cropQueue = {});
    void openReview();
    void setImportingPdf(bool importing);

    Services services_;
    QPointer<DocumentProvider> document_;
    QPointer<CaptureBatch> batch_;
    QMetaObject::Connection documentSubscription_;
    QMetaObject::Connection batchSubscription_;
    bool fromPiedadeReview_ = false;
    bool importingPdf_ = false;
};

} // namespace paginor
