#pragma once

#include <QObject>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace paginor {

// Haptic feedback. Desktop hosts have none, so an impact only counts; tests read the count.
//
// How screens use it: a controller takes a `HapticFeedback &` (the run's one comes from the
// composition root) and calls `mediumImpact()`; QML calls `HapticFeedback.mediumImpact()`.
class HapticFeedback : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int impactCount READ impactCount NOTIFY impacted)

public:
    explicit HapticFeedback(QObject *parent = nullptr);

    // The instance of the application object serving the engine; one of the engine's own without one.
    static HapticFeedback *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    Q_INVOKABLE void mediumImpact();
    int impactCount() const { return impactCount_; }

signals:
    void impacted();

private:
    int impactCount_ = 0;
};

// Offers the run's instance to QML as `HapticFeedback` (see StackNavigatorForeign for why the
// factory sits on a foreign wrapper).
struct HapticFeedbackForeign
{
    Q_GADGET
    QML_FOREIGN(paginor::HapticFeedback)
    QML_NAMED_ELEMENT(HapticFeedback)
    QML_SINGLETON

public:
    static HapticFeedback *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine)
    {
        return HapticFeedback::create(qmlEngine, jsEngine);
    }
};

} // namespace paginor
