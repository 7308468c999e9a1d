#pragma once

#include <QCoroTask>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace paginor {

class Navigator;

// The about screen: the version line, which stays empty until the version lookup answers
// (and when it fails), the product and developer sites and the tutorial videos. Links open
// outside the application, and only web and mail addresses; the opener tells a failure.
class AboutPageController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "Versão 1.0.0 (1)", or empty.
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY changed)
    Q_PROPERTY(QString siteUrl READ siteUrl CONSTANT)
    Q_PROPERTY(QString developerUrl READ developerUrl CONSTANT)
    Q_PROPERTY(QString contactEmail READ contactEmail CONSTANT)

public:
    // Answers "1.0.0 (1)"; an empty text or a failure leaves the line empty.
    using VersionLookup = std::function<QFuture<QString>()>;
    using Opener = std::function<void(const QUrl &)>;

    // Other collaborators than the run's own; none may be missing.
    struct Services
    {
        // Must outlive this controller.
        Navigator *navigator = nullptr;
        VersionLookup version;
        Opener linkOpener;
    };

    explicit AboutPageController(QObject *parent = nullptr);
    void setServices(Services services);

    // The platform's version and this build's number: "1.0.0 (1)"; empty without a version.
    static QFuture<QString> applicationVersion();
    static bool isOpenable(const QUrl &address);

    QString versionLine() const { return versionLine_; }
    static QString siteUrl();
    static QString developerUrl();
    static QString contactEmail();

    // When the screen opens: the version lookup, not waited for.
    Q_INVOKABLE void start();
    // Opens the address outside when it is a web or mail address; says whether it did.
    Q_INVOKABLE bool openLink(const QString &address);
    // "Tutoriais em vídeo": the built-in catalogue's list.
    Q_INVOKABLE void openVideos();

signals:
    void changed();

private:
    bool hasServices() const;
    QCoro::Task<void> loadVersion();

    Navigator *navigator_ = nullptr;
    VersionLookup lookup_;
    Opener opener_;
    QString versionLine_;
};

} // namespace paginor
