/*
 * Converts help topics to the names screens write and back again. The switch is the one place that
 * spells the names; the reverse lookup walks the topic list and compares each name it yields, so
 * both directions agree.
 */
#include "core/constants/tutorial_topic.h"

namespace paginor {

const std::array<TutorialTopic, 8> &allTutorialTopics()
{
    // A topic left out of this list would still have a name but could not be found by it.
    static const std::array<TutorialTopic, 8> topics = {
        TutorialTopic::form,  TutorialTopic::scanner,        TutorialTopic::crop,          TutorialTopic::edit,
        TutorialTopic::pages, TutorialTopic::piedadeCapture, TutorialTopic::piedadeReview, TutorialTopic::settings,
    };
    return topics;
}

QString tutorialTopicName(TutorialTopic topic)
{
    switch (topic) {
    case TutorialTopic::form:
        return QStringLiteral("form");
    case TutorialTopic::scanner:
        return QStringLiteral("scanner");
    case TutorialTopic::crop:
        return QStringLiteral("crop");
    case TutorialTopic::edit:
        return QStringLiteral("edit");
    case TutorialTopic::pages:
        return QStringLiteral("pages");
    case TutorialTopic::piedadeCapture:
        return QStringLiteral("piedadeCapture");
    case TutorialTopic::piedadeReview:
        return QStringLiteral("piedadeReview");
    // Shares the return after the switch, which gives every path a result.
    case TutorialTopic::settings:
        break;
    }
    return QStringLiteral("settings");
}

std::optional<TutorialTopic> tutorialTopicFromName(const QString &name)
{
    for (TutorialTopic topic : allTutorialTopics()) {
        if (tutorialTopicName(topic) == name)
            return topic;
    }
    return std::nullopt;
}

} // namespace paginor
