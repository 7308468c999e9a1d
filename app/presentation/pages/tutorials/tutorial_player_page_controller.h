#pragma once

#include "core/constants/tutorial_catalog.h"
#include "presentation/pages/tutorials/video_tutorial_player.h"

#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace paginor {

// The player page of one chapter: its player in the current format, the format switch that
// resumes the other encoding where this one was, the steps to jump to and the site link.
// The player is made once the page is set up and disposed when the page closes.
class TutorialPlayerPageController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int chapterNumber READ chapterNumber WRITE setChapterNumber NOTIFY changed)
    Q_PROPERTY(int startSeconds READ startSeconds WRITE setStartSeconds NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString format READ formatName NOTIFY changed)
    Q_PROPERTY(QVariantList formats READ formats CONSTANT)
    Q_PROPERTY(QString dataText READ dataText NOTIFY changed)
    Q_PROPERTY(QString stepsHeading READ stepsHeading NOTIFY changed)
    // {time, text, seconds} per step, in time order.
    Q_PROPERTY(QVariantList steps READ steps NOTIFY changed)
    Q_PROPERTY(paginor::VideoTutorialPlayer *player READ player NOTIFY changed)

public:
    using PlayerFactory = std::function<std::unique_ptr<VideoTutorialPlayer>(QUrl url, int startSeconds)>;
    using Launcher = std::function<void(const QUrl &)>;

    explicit TutorialPlayerPageController(QObject *parent = nullptr);
    ~TutorialPlayerPageController() override;

    // Its collaborators (before `start`).
    struct Services
    {
        // Must outlive this controller.
        const TutorialCatalog *catalog = nullptr;
        bool isDesktop = false;
        // None plays nothing.
        PlayerFactory playerFactory{};
        // Opens the chapter's page outside; none opens nothing.
        Launcher linkOpener{};
    };
    void setServices(Services services);

    int chapterNumber() const { return chapterNumber_; }
    void setChapterNumber(int number);
    int startSeconds() const { return startSeconds_; }
    void setStartSeconds(int seconds);

    // The first time the page is shown: picks the format for the host and makes the player.
    Q_INVOKABLE void start();
    // Disposes the player and plays the other encoding from where this one was.
    void changeFormat(TutorialFormat format);
    Q_INVOKABLE void changeFormat(const QString &format);
    // A step's row: ignored unless the video is ready.
    Q_INVOKABLE void seekTo(int seconds);
    Q_INVOKABLE void openOnSite();
    // The page closes: no playback goes on.
    Q_INVOKABLE void close();

    QString title() const;
    QString description() const;
    std::optional<TutorialFormat> format() const { return format_; }
    QString formatName() const;
    QVariantList formats() const;
    QString dataText() const;
    QString stepsHeading() const;
    QVariantList steps() const;
    VideoTutorialPlayer *player() const { return player_.get(); }

signals:
    void changed();

private:
    std::optional<TutorialChapter> chapter() const;
    void replacePlayer(std::unique_ptr<VideoTutorialPlayer> player);

    const TutorialCatalog *catalog_ = nullptr;
    bool isDesktop_ = false;
    PlayerFactory playerFactory_;
    Launcher launcher_;
    int chapterNumber_ = 0;
    int startSeconds_ = 0;
    std::optional<TutorialFormat> format_;
    std::unique_ptr<VideoTutorialPlayer> player_;
    bool started_ = false;
};

} // namespace paginor
