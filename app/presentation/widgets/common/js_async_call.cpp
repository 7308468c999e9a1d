/*
 * Calls a script function from a coroutine and brings its answer back as a value or an exception.
 * A plain answer returns without waiting. A task or a thenable gets callbacks on a settlement
 * object, which records the outcome and wakes the coroutine through a signal.
 */
#include "presentation/widgets/common/js_async_call.h"

#include <QCoroQmlTask>
#include <QCoroSignal>
#include <QJSEngine>
#include <QObject>
#include <QPointer>

#include <memory>

namespace paginor {

namespace {

// Receives the outcome of a promise from the script side.
class JsSettlement : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void resolve(const QJSValue &value) { settle(value, false); }
    Q_INVOKABLE void reject(const QJSValue &reason) { settle(reason, true); }

    bool done = false;
    bool rejected = false;
    QJSValue value;

signals:
    void settled();

private:
    void settle(const QJSValue &outcome, bool failed)
    {
        // A thenable may call its callbacks more than once; the first outcome stands.
        if (done)
            return;
        // The outcome is stored before the signal, since the coroutine reads it once resumed.
        done = true;
        rejected = failed;
        value = outcome;
        emit settled();
    }
};

bool isQmlTask(const QJSValue &value)
{
    return value.toVariant().metaType() == QMetaType::fromType<QCoro::QmlTask>();
}

bool isThenable(const QJSValue &value)
{
    return value.isObject() && value.property(QStringLiteral("then")).isCallable();
}

} // namespace

QCoro::Task<QJSValue> callJsAsync(QJSEngine *engine, QJSValue function, QJSValueList arguments)
{
    if (!engine || !function.isCallable())
        throw JsCallException("no function to call");
    QJSValue answer = function.call(arguments);
    if (answer.isError())
        throw JsCallException(answer.toString().toStdString());
    const bool task = isQmlTask(answer);
    if (!task && !isThenable(answer))
        co_return answer;

    auto settlement = std::make_unique<JsSettlement>();
    // The unique_ptr owns the object, so the script engine's garbage collector must not delete it.
    QJSEngine::setObjectOwnership(settlement.get(), QJSEngine::CppOwnership);
    QJSValue receiver = engine->newQObject(settlement.get());
    QJSValue resolve = receiver.property(QStringLiteral("resolve"));
    if (task) {
        answer.toVariant().value<QCoro::QmlTask>().then(resolve);
    } else {
        QJSValue reject = receiver.property(QStringLiteral("reject"));
        const QJSValue chained = answer.property(QStringLiteral("then")).callWithInstance(answer, {resolve, reject});
        if (chained.isError())
            throw JsCallException(chained.toString().toStdString());
    }
    // A callback may already have run inside the calls above. Waiting then would hang, because the
    // signal has been sent.
    if (!settlement->done) {
        JsSettlement *waited = settlement.get();
        co_await qCoro(waited, &JsSettlement::settled);
    }
    if (settlement->rejected)
        throw JsCallException(settlement->value.toString().toStdString());
    co_return settlement->value;
}

} // namespace paginor

#include "js_async_call.moc"
