#pragma once

#include "core/constants/tutorial_catalog.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace paginor {

class TutorialLauncher;

// The list of every tutorial video: the notice for this host, the full tutorial and the ten
// chapters with their length and data cost (horizontal sizes on a desktop), and the site link.
class TutorialVideosPageController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString notice READ notice CONSTANT)
    // {number, title, description, details} of the full tutorial.
    Q_PROPERTY(QVariantMap fullTutorial READ fullTutorial CONSTANT)
    // The same for the chapters 1 to 10.
    Q_PROPERTY(QVariantList chapters READ chapters CONSTANT)

public:
    using Launcher = std::function<void(const QUrl &)>;

    struct Services
    {
        // Must outlive this controller.
        TutorialLauncher *launcher = nullptr;
        bool isDesktop = false;
        bool playsVideosInApp = false;
        // Opens the tutorials site outside; none opens nothing.
        Launcher linkOpener{};
    };

    explicit TutorialVideosPageController(QObject *parent = nullptr);
    void setServices(Services services);

    QString notice() const;
    QVariantMap fullTutorial() const;
    QVariantList chapters() const;

    // Plays the chapter (0: the full tutorial) from its start; ends when it has been handed over.
    QCoro::Task<void> openChapter(int number);
    Q_INVOKABLE QCoro::QmlTask open(int number);
    // The tutorials page, without an anchor.
    Q_INVOKABLE void openSite();

private:
    bool hasServices() const { return launcher_ != nullptr; }
    QVariantMap row(const TutorialChapter &chapter) const;
    TutorialFormat sizeFormat() const;

    TutorialLauncher *launcher_ = nullptr;
    bool isDesktop_ = false;
    bool playsVideosInApp_ = false;
    Launcher openExternal_;
};

} // namespace paginor
