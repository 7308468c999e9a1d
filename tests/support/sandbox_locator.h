#pragma once

#include "infrastructure/services/storage/documents_root_locator.h"

#include <QProcessEnvironment>

namespace paginor::test {

// A locator for a Linux desktop whose HOME is `home`; the support folder is `support`.
inline DocumentsRootLocator linuxLocator(const QString &home, const QString &support = QString())
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), home);
    return DocumentsRootLocator(
        HostOs::linux, environment, []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
        [support]() -> QCoro::Task<QString> { co_return support; },
        [support]() -> QCoro::Task<QString> { co_return support; });
}

// A locator for a Linux desktop without HOME, whose documents folder goes in `parent`; each
// lookup of `parent` (one for every resolution of the documents folder) counts in `lookups`.
inline DocumentsRootLocator countingLocator(const QString &parent, int &lookups)
{
    const auto lookup = [parent, &lookups]() -> QCoro::Task<QString> {
        ++lookups;
        co_return parent;
    };
    return DocumentsRootLocator(
        HostOs::linux, QProcessEnvironment(), []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
        lookup, lookup);
}

} // namespace paginor::test
