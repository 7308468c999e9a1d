#pragma once

#include <QString>
#include <QVariantMap>

namespace paginor {

// One tip of a screen's help sheet.
struct HelpTip
{
    QString icon; // Material icon name
    QString title;
    QString text;

    QVariantMap toMap() const
    {
        return {{QStringLiteral("icon"), icon}, {QStringLiteral("title"), title}, {QStringLiteral("text"), text}};
    }

    bool operator==(const HelpTip &) const = default;
};

} // namespace paginor
