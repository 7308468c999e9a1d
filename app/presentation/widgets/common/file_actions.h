#pragma once

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace paginor {

class Navigator;
class TransientMessageQueue;

// Opening a saved PDF (in the in-app viewer where the host has one, else with the system's
// own application), showing a file in the system's file manager and opening a web or mail
// address outside. Every file and address goes out by one path (`openUrlTask`). Failures are
// told in a transient message that takes the place of the one shown, only while the screen
// that declared this object is still shown.
class FileActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString kEditAnswer = QStringLiteral("edit");
    static inline const QString kLinkFailed = QStringLiteral("Não foi possível abrir o link.");

    // Asks the system to open a URL with its default application; true only when it reported
    // success. May throw.
    using SystemOpener = std::function<QCoro::Task<bool>(QUrl)>;
    // Asks the file manager to show a file; true when it did.
    using Revealer = std::function<QCoro::Task<bool>(QString path)>;

    struct Services
    {
        Navigator *navigator = nullptr;
        TransientMessageQueue *messages = nullptr;
        bool hasInAppPdfViewer = false;
        // None where no reveal service is offered.
        Revealer reveal;
        SystemOpener open;
        // Declared by no screen (the application's own): failures are told whatever is shown.
        bool screenless = false;
    };

    explicit FileActions(QObject *parent = nullptr);

    // Other collaborators than the run's own.
    void setServices(Services services);

    // Answers what the in-app viewer answered ("edit" after "Editar"), null otherwise.
    Q_INVOKABLE QCoro::QmlTask openPdf(const QString &fileName, const QString &path, bool hasEdit = false);
    Q_INVOKABLE QCoro::QmlTask openWithSystem(const QString &path);
    Q_INVOKABLE QCoro::QmlTask reveal(const QString &path);

    QCoro::Task<std::optional<QString>> openPdfTask(QString fileName, QString path, bool hasEdit);
    // True when the system reported that it opened the file; tells `failureMessage` otherwise.
    QCoro::Task<bool> openWithSystemTask(QString path, QString failureMessage);
    // A web or mail address in the system's browser or mail program; tells kLinkFailed when
    // the system did not report success.
    QCoro::Task<bool> openLinkTask(QUrl address);
    // True when the system reported that it opened `url`; tells `failureMessage` otherwise.
    QCoro::Task<bool> openUrlTask(QUrl url, QString failureMessage);
    QCoro::Task<bool> revealTask(QString path);

    // Hides the message shown, then shows `text` for the standard time.
    void tell(const QString &text);

private:
    bool stillShown() const;

    Services services_;
    bool hasServices_ = false;
};

} // namespace paginor
