#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace paginor {

class AppProvider;

// The start-up gate: keeps the splash up while the settings load and then names the first
// screen. Loading starts 500 ms after `start`; once the splash has run its time
// (`splashComplete`) the gate looks every 100 ms until the settings are loaded. A failed
// load is shown on the splash with a retry (`retry` loads again at once).
class AppInitializerController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showSplash READ showSplash NOTIFY changed)
    Q_PROPERTY(bool initialized READ initialized NOTIFY changed)
    Q_PROPERTY(QString route READ route NOTIFY changed)
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY changed)
    Q_PROPERTY(QString verseText READ verseText CONSTANT)
    Q_PROPERTY(QString verseReference READ verseReference CONSTANT)
    Q_PROPERTY(int splashDuration READ splashDuration CONSTANT)

public:
    static constexpr int kInitializeDelayMs = 500;
    static constexpr int kSplashDurationMs = 2200;
    static constexpr int kPollIntervalMs = 100;

    // The first screens, as the frame resolves them.
    static inline const QString kHomeRoute = QStringLiteral("home");
    static inline const QString kOnboardingRoute = QStringLiteral("onboarding");

    // Runs `action` after `delayMs`, unless `context` is gone by then.
    using Scheduler = std::function<void(int delayMs, QObject *context, std::function<void()> action)>;

    explicit AppInitializerController(QObject *parent = nullptr);

    // The settings it loads (they must outlive this controller).
    void setProvider(AppProvider *provider);
    // Another clock than the event loop's timers.
    void setScheduler(Scheduler scheduler);

    Q_INVOKABLE void start();
    // The splash has run its time.
    Q_INVOKABLE void splashComplete();
    // "Tentar novamente" after a failed load.
    Q_INVOKABLE void retry();

    bool showSplash() const { return showSplash_; }
    bool initialized() const { return initialized_; }
    // Empty while the splash is shown; then the home or the onboarding route.
    QString route() const;
    QString failureMessage() const { return failureMessage_; }
    QString verseText() const { return verseText_; }
    QString verseReference() const { return verseReference_; }
    static int splashDuration() { return kSplashDurationMs; }

signals:
    void changed();

private:
    QCoro::Task<void> loadSettings();
    void hideSplash();

    QPointer<AppProvider> provider_;
    Scheduler scheduler_;
    QString verseText_;
    QString verseReference_;
    bool started_ = false;
    bool loading_ = false;
    bool showSplash_ = true;
    bool initialized_ = false;
    QString failureMessage_;
};

} // namespace paginor
