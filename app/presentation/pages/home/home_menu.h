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
    // The screen's navigator, as QML hands it in (`navigator: Navigator`).
    Q_PROPERTY(QObject *navigator READ navigatorObject WRITE setNavigatorObject)

public:
    explicit HomeMenu(QObject *parent = nullptr);
    // The navigator it opens screens with (it must outlive this menu).
    void setNavigator(Navigator &navigator);
    QObject *navigatorObject() const { return navigatorObject_; }
    void setNavigatorObject(QObject *navigator);

    static QVariantList entries();
    // The screen an entry opens; none for an unknown value.
    static std::optional<Route> screenFor(const QString &value);

    // A chosen entry; an unknown value opens nothing.
    Q_INVOKABLE void open(const QString &value);

private:
    Navigator *navigator_ = nullptr;
    QObject *navigatorObject_ = nullptr;
};

} // namespace paginor
