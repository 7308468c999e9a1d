#pragma once

#include "core/constants/tutorial_topic.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace paginor {

// The two encodings every tutorial video is published in.
enum class TutorialFormat { vertical, horizontal };

const std::array<TutorialFormat, 2> &allTutorialFormats();
// The format's folder under the site's videos folder ("vertical").
QString tutorialFormatFolder(TutorialFormat format);
// The label of the format switch ("Vertical").
QString tutorialFormatLabel(TutorialFormat format);

// A moment inside a video that the player can jump to.
struct TutorialStep
{
    QString id;
    int startSeconds = 0;
    QString text;

    bool operator==(const TutorialStep &) const = default;
};

// One video: a chapter (1 to 10) or the full tutorial (0).
struct TutorialChapter
{
    int number = 0;
    QString id;
    QString title;
    QString description;
    QString fileName;
    int durationSeconds = 0;
    double sizeMbVertical = 0;
    double sizeMbHorizontal = 0;
    QList<TutorialStep> steps;

    double sizeMb(TutorialFormat format) const
    {
        return format == TutorialFormat::vertical ? sizeMbVertical : sizeMbHorizontal;
    }
    std::optional<TutorialStep> stepById(const QString &stepId) const;

    bool operator==(const TutorialChapter &) const = default;
};

// The videos of the product web site, what they cost to watch, the moments inside them and
// which moment explains each screen; plus the two kinds of site address the tutorial
// screens open. Pure data: nothing here touches the network.
class TutorialCatalog
{
public:
    struct TopicLink
    {
        QString chapterId;
        QString stepId;
    };

    TutorialCatalog(QList<TutorialChapter> chapters, TutorialChapter fullTutorial,
                    QHash<TutorialTopic, TopicLink> topics, QString videosBaseUrl, QString tutorialsPageUrl);

    // The catalogue compiled into the application, on the site address of the build.
    static const TutorialCatalog &builtIn();

    const QList<TutorialChapter> &chapters() const { return chapters_; }
    const TutorialChapter &fullTutorial() const { return fullTutorial_; }
    const QHash<TutorialTopic, TopicLink> &topics() const { return topics_; }
    // Ends in "/".
    const QString &videosBaseUrl() const { return videosBaseUrl_; }
    const QString &tutorialsPageUrl() const { return tutorialsPageUrl_; }

    QString videoUrl(const TutorialChapter &chapter, TutorialFormat format) const;
    // The chapter's section of the tutorials page: "#completo" or "#cap-01" .. "#cap-10".
    QString chapterPageUrl(const TutorialChapter &chapter) const;
    // Among the ten chapters only: the full tutorial is never found by id.
    std::optional<TutorialChapter> chapterById(const QString &id) const;
    // The chapter with that number, the full tutorial for 0.
    std::optional<TutorialChapter> chapterByNumber(int number) const;
    std::optional<TutorialChapter> chapterFor(TutorialTopic topic) const;
    // 0 when the topic, its chapter or its step is unknown.
    int startSecondsFor(TutorialTopic topic) const;

    // "3,1 MB": one decimal, a decimal comma.
    static QString formatSize(double megabytes);
    // "1:38", "30:06", "1:02:03".
    static QString formatDuration(int seconds);

private:
    QList<TutorialChapter> chapters_;
    TutorialChapter fullTutorial_;
    QHash<TutorialTopic, TopicLink> topics_;
    QString videosBaseUrl_;
    QString tutorialsPageUrl_;
};

} // namespace paginor
