#pragma once

#include "core/theme/app_theme.h"

#include <QtQml/qqmlregistration.h>

namespace paginor {

// Offers the theme to QML as the singleton `AppTheme`. The theme lives below the screens, in a
// library the QML module does not register from, so it is registered here.
struct AppThemeForeign
{
    Q_GADGET
    QML_FOREIGN(paginor::AppTheme)
    QML_NAMED_ELEMENT(AppTheme)
    QML_SINGLETON
};

} // namespace paginor
