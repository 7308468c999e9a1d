#pragma once

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace paginor {

class AppProvider;
class DialogPresenter;
class Navigator;
class StorageRepository;
class TransientMessageQueue;

// The settings screen: every switch reads and writes the application settings, the storage
// tab measures and clears the cache and deletes every saved file. The Piedade switch only
// asks: the mode turns on once its terms are accepted, so the switch shows the stored state.
// After every wait it goes on only while its screen is still shown.
class SettingsPageController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool darkMode READ darkMode NOTIFY changed)
    Q_PROPERTY(QString filePrefix READ filePrefix NOTIFY changed)
    Q_PROPERTY(bool naturalFileName READ naturalFileName NOTIFY changed)
    Q_PROPERTY(bool showCoverPage READ showCoverPage NOTIFY changed)
    Q_PROPERTY(bool searchablePdf READ searchablePdf NOTIFY changed)
    Q_PROPERTY(bool piedadeEnabled READ piedadeEnabled NOTIFY changed)
    Q_PROPERTY(bool piedadeTermsOutdated READ piedadeTermsOutdated NOTIFY changed)
    // The format, C1, cover and "Ver termo" rows: the mode on under the current terms.
    Q_PROPERTY(bool showsPiedadeOptions READ showsPiedadeOptions NOTIFY changed)
    Q_PROPERTY(bool showsPiedadeCover READ showsPiedadeCover NOTIFY changed)
    Q_PROPERTY(QString acceptedLine READ acceptedLine NOTIFY changed)
    Q_PROPERTY(QString piedadeSwitchHint READ piedadeSwitchHint NOTIFY changed)
    Q_PROPERTY(QString piedadeFormat READ piedadeFormat NOTIFY changed)
    Q_PROPERTY(bool piedadeC1Merged READ piedadeC1Merged NOTIFY changed)
    Q_PROPERTY(bool piedadeCover READ piedadeCover NOTIFY changed)
    Q_PROPERTY(bool acceptingTerms READ acceptingTerms NOTIFY changed)
    Q_PROPERTY(bool loadingSizes READ loadingSizes NOTIFY changed)
    Q_PROPERTY(QString usageText READ usageText NOTIFY changed)
    Q_PROPERTY(QString clearCacheText READ clearCacheText NOTIFY changed)
    Q_PROPERTY(bool canClearCache READ canClearCache NOTIFY changed)
    // The version, or "..." until it is known.
    Q_PROPERTY(QString versionText READ versionText NOTIFY changed)

public:
    using VersionLookup = std::function<QFuture<QString>()>;
    using Clock = std::function<QDateTime()>;

    struct Services
    {
        AppProvider *settings = nullptr;
        StorageRepository *storage = nullptr;
        Navigator *navigator = nullptr;
        DialogPresenter *dialogs = nullptr;
        TransientMessageQueue *messages = nullptr;
        // Starts reloading the home browser; not waited for. None reloads nothing.
        std::function<void()> refreshHome{};
        // None: the application's own.
        VersionLookup version{};
        // None: the system clock.
        Clock now{};
    };

    static inline const QString kCalculating = QStringLiteral("Calculando...");

    explicit SettingsPageController(QObject *parent = nullptr);
    // Other collaborators than the run's own (they must outlive this controller).
    void setServices(Services services);

    static QString formatBytes(qint64 bytes);
    // The prefix field's text: at most five characters, letters only, in capitals.
    Q_INVOKABLE static QString filterPrefix(const QString &text);
    // "Ex: " + text + " 00-0000".
    Q_INVOKABLE static QString prefixHint(const QString &text);
    // The example under "Nome natural do arquivo" for the field's text and the switch's
    // state; the screen passes both so that the example follows each of them at once.
    Q_INVOKABLE static QString exampleName(const QString &text, bool natural);

    bool darkMode() const;
    QString filePrefix() const;
    bool naturalFileName() const;
    bool showCoverPage() const;
    bool searchablePdf() const;
    bool piedadeEnabled() const;
    bool piedadeTermsOutdated() const;
    bool showsPiedadeOptions() const;
    bool showsPiedadeCover() const;
    QString acceptedLine() const;
    // What turning the Piedade switch on does before it is on (the terms open first), for
    // assistive technology; empty while it is on.
    QString piedadeSwitchHint() const;
    QString piedadeFormat() const;
    bool piedadeC1Merged() const;
    bool piedadeCover() const;
    bool acceptingTerms() const { return acceptingTerms_; }
    bool loadingSizes() const { return loadingSizes_; }
    qint64 cacheSize() const { return cacheSize_; }
    qint64 documentsSize() const { return documentsSize_; }
    QString usageText() const;
    QString clearCacheText() const;
    bool canClearCache() const { return cacheSize_ >= 1; }
    QString versionText() const { return version_.isEmpty() ? QStringLiteral("...") : version_; }

    // When the screen opens: the sizes and the version, not waited for.
    Q_INVOKABLE void start();

    Q_INVOKABLE void setDarkMode(bool dark);
    // Every edit of the prefix field (already filtered): a non-empty text is stored.
    Q_INVOKABLE void prefixEdited(const QString &text);
    Q_INVOKABLE void setNaturalFileName(bool natural);
    Q_INVOKABLE void setShowCoverPage(bool show);
    Q_INVOKABLE void setSearchablePdf(bool searchable);
    // The Piedade switch: on asks for the terms, off turns the mode off.
    Q_INVOKABLE void setPiedadeSwitch(bool on);
    // "Revisar termo" and the switch: the terms once at a time; on acceptance the mode is on.
    Q_INVOKABLE QCoro::QmlTask acceptPiedadeTerms();
    Q_INVOKABLE void setPiedadeFormat(const QString &name);
    Q_INVOKABLE void setPiedadeC1Merged(bool merged);
    Q_INVOKABLE void setPiedadeCover(bool cover);
    // "Ver termo".
    Q_INVOKABLE void viewPiedadeTerms();
    Q_INVOKABLE void openTerms();
    Q_INVOKABLE void openPrivacy();
    Q_INVOKABLE QCoro::QmlTask clearCache();
    Q_INVOKABLE QCoro::QmlTask confirmClearAllData();

    QCoro::Task<void> acceptPiedadeTermsTask();
    QCoro::Task<void> clearCacheTask();
    QCoro::Task<void> confirmClearAllDataTask();
    QCoro::Task<void> loadSizes();

signals:
    void changed();

private:
    bool hasServices() const;
    bool stillShown() const;
    QCoro::Task<void> loadVersion();
    void showSuccess(const QString &text);

    QPointer<AppProvider> settings_;
    Services services_;
    bool acceptingTerms_ = false;
    bool loadingSizes_ = true;
    qint64 cacheSize_ = 0;
    qint64 documentsSize_ = 0;
    QString version_;
};

} // namespace paginor
