/*
 * Names an exception by rethrowing it, reading its runtime type, demangling that through the C++
 * ABI and cutting off the scopes. Wrapped failures are opened recursively first.
 */
#include "core/utils/failure_type_name.h"

#include <QUnhandledException>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace paginor {

namespace {

QString unqualified(const std::type_info &type)
{
    int status = 0;
    // The demangler allocates its result with malloc, so it has to be released with std::free.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    QString name = QString::fromUtf8(status == 0 && demangled ? demangled.get() : type.name());
    // Template arguments may hold "::" of their own: only the part before them counts.
    const qsizetype arguments = name.indexOf(QLatin1Char('<'));
    // In "paginor::Box<std::string>" the search runs backwards from the "<" at 12, finds "::" at 7
    // and leaves "Box<std::string>".
    const qsizetype scope = name.lastIndexOf(QStringLiteral("::"), arguments < 0 ? -1 : arguments);
    return scope < 0 ? name : name.mid(scope + 2);
}

} // namespace

QString failureTypeName(const std::exception_ptr &failure)
{
    if (!failure)
        return QStringLiteral("unknown");
    try {
        std::rethrow_exception(failure);
    } catch (const QUnhandledException &wrapped) {
        // QUnhandledException is itself a std::exception, so its handler has to come first.
        if (wrapped.exception())
            return failureTypeName(wrapped.exception());
        return unqualified(typeid(wrapped));
    } catch (const std::exception &caught) {
        return unqualified(typeid(caught));
    } catch (...) {
        // The caught object has no known static type here, so typeid cannot be applied; the ABI
        // reports the type being handled.
        const std::type_info *type = abi::__cxa_current_exception_type();
        return type ? unqualified(*type) : QStringLiteral("unknown");
    }
}

} // namespace paginor
