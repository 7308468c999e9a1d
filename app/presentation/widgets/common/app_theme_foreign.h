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

// The colour roles of a theme (`AppTheme.colors`), so that QML's type checks see its fields.
struct AppThemeDataForeign
{
    Q_GADGET
    QML_FOREIGN(paginor::AppThemeData)
    QML_VALUE_TYPE(appThemeData)
};

} // namespace paginor
