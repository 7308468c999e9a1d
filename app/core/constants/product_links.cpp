/*
 * Turns the build's configured macros into strings for the rest of the app.
 */
#include "core/constants/product_links.h"

namespace paginor::ProductLinks {

QString siteUrl()
{
    QString url = QStringLiteral(PAGINOR_SITE_URL);
    // Adds the slash only when missing, so callers can append "videos/" directly.
    if (!url.endsWith(u'/'))
        url.append(u'/');
    return url;
}

QString developerUrl()
{
    return QStringLiteral(PAGINOR_DEVELOPER_URL);
}

QString contactEmail()
{
    return QStringLiteral(PAGINOR_CONTACT_EMAIL);
}

QString buildNumber()
{
    return QStringLiteral(PAGINOR_BUILD_NUMBER);
}

} // namespace paginor::ProductLinks
