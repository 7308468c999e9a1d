#pragma once

#include "domain/repositories/preference_table.h"

#include <QCoroTask>
#include <QString>
#include <QVariant>

#include <type_traits>

namespace paginor {

// A store of the preference file's keys. Implementations move the values as the file holds
// them; `get` and `save` convert them through the key's row in the preference table.
class PreferenceStore
{
public:
    virtual ~PreferenceStore() = default;

    // Rows are taken by value: a coroutine outlives a reference to a temporary.
    // The key's value; its fallback when the key is absent or does not convert.
    template<typename T>
    QCoro::Task<T> get(Preference<T> preference)
    {
        const QVariant stored = co_await loadValue(preference.name());
        co_return preference.read(stored);
    }

    // Throws FileSystemException when the file could not be written; the key keeps its value.
    template<typename T>
    QCoro::Task<void> save(Preference<T> preference, std::type_identity_t<T> value)
    {
        co_await storeValue(preference.name(), preference.write(value));
    }

    // What the file holds under `key`; an invalid value when it holds nothing.
    virtual QCoro::Task<QVariant> loadValue(QString key) = 0;
    // Writes `value` under `key` (an invalid value removes the key) and flushes the file.
    virtual QCoro::Task<void> storeValue(QString key, QVariant value) = 0;
};

} // namespace paginor
