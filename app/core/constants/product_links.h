#pragma once

#include <QString>

namespace paginor {

// The addresses and the build number this build was configured with (build settings).
namespace ProductLinks {

// The product web site's home page, always ending in "/".
QString siteUrl();
QString developerUrl();
QString contactEmail();
QString buildNumber();

} // namespace ProductLinks

} // namespace paginor
