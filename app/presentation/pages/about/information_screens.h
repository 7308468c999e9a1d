#pragma once

#include <QUrl>

namespace paginor {

// Where the information screens live, for the screens that open them.
namespace InformationScreens {

inline QUrl about()
{
    return QUrl(QStringLiteral("qrc:/Paginor/presentation/pages/about/AboutPage.qml"));
}
inline QUrl terms()
{
    return QUrl(QStringLiteral("qrc:/Paginor/presentation/pages/about/TermsPage.qml"));
}
inline QUrl privacy()
{
    return QUrl(QStringLiteral("qrc:/Paginor/presentation/pages/about/PrivacyPage.qml"));
}

} // namespace InformationScreens

} // namespace paginor
