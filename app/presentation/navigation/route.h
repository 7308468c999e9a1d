#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace paginor {

namespace Routes {
Q_NAMESPACE

// Every screen the navigator can show; QML names one by its enumerator's name ("home").
enum class Route {
    home,
    onboarding,
    tips,
    documentForm,
    scanner,
    documentPages,
    pageEdit,
    bookSplit,
    imageViewer,
    pdfPreview,
    pdfViewer,
    c1Capture,
    piedadeReview,
    settings,
    piedadeTerms,
    about,
    terms,
    privacy,
    tutorialVideos,
    tutorialPlayer,
};
Q_ENUM_NS(Route)

QString nameOf(Route route);
std::optional<Route> fromName(const QString &name);

} // namespace Routes

using Route = Routes::Route;

} // namespace paginor
