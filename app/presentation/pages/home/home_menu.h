#pragma once

#include "presentation/navigation/route.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace paginor {

class Navigator;

// The home screen's menu: its five entries, each pushing its screen on top of home.
class HomeMenu : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // {value, label, icon} in the menu's order.
    Q_PROPERTY(QVariantList entries READ entries CONSTANT)

public:
    explicit HomeMenu(QObject *parent = nullptr);
    // Another navigator than the run's own (it must outlive this menu).
    void setNavigator(Navigator &navigator);

    static QVariantList entries();
    // The screen an entry opens; none for an unknown value.
    static std::optional<Route> screenFor(const QString &value);

    // A chosen entry; an unknown value opens nothing.
    Q_INVOKABLE void open(const QString &value);

private:
    Navigator *navigator();

    Navigator *navigator_ = nullptr;
};

} // namespace paginor
