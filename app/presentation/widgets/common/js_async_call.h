#pragma once

#include <QCoroTask>
#include <QJSValue>
#include <QJSValueList>

#include <stdexcept>

class QJSEngine;

namespace paginor {

// A QML function that threw, or whose promise was rejected.
class JsCallException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Calls a function handed over from QML and awaits its answer: a plain value answers at
// once; a promise (or a task handed to QML) is awaited until it settles. Throws
// JsCallException when `function` is not callable, throws, or its promise is rejected.
QCoro::Task<QJSValue> callJsAsync(QJSEngine *engine, QJSValue function, QJSValueList arguments);

} // namespace paginor
