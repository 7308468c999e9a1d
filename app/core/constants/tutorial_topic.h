#pragma once

#include <QString>

#include <array>
#include <optional>

namespace paginor {

// The help topic of a working screen: it links the screen to the tutorial moment that
// explains it.
enum class TutorialTopic { form, scanner, crop, edit, pages, piedadeCapture, piedadeReview, settings };

// Value names as screens write them ("crop", "piedadeReview").
QString tutorialTopicName(TutorialTopic topic);
std::optional<TutorialTopic> tutorialTopicFromName(const QString &name);
const std::array<TutorialTopic, 8> &allTutorialTopics();

} // namespace paginor
