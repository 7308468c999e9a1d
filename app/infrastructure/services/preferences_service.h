#pragma once

#include "domain/repositories/preference_store.h"

#include <QCoroTask>
#include <QString>
#include <QVariant>

#include <memory>
#include <type_traits>

class QSettings;

namespace paginor {

// The user's settings, in an INI file. Reading never creates the file; each write flushes it
// and throws FileSystemException when the file could not be written.
class PreferencesService : public PreferenceStore
{
public:
    // The store in the application's configuration folder.
    PreferencesService();
    // The store in the given INI file.
    explicit PreferencesService(const QString &filePath);
    ~PreferencesService() override;

    PreferencesService(const PreferencesService &) = delete;
    PreferencesService &operator=(const PreferencesService &) = delete;

    // The INI file that holds the settings.
    QString filePath() const { return filePath_; }

    // `get` and `save` without a task, for callers outside a coroutine.
    template<typename T>
    T read(const Preference<T> &preference)
    {
        return preference.read(stored(preference.name()));
    }
    template<typename T>
    void write(const Preference<T> &preference, std::type_identity_t<T> value)
    {
        put(preference.name(), preference.write(value));
    }

    QCoro::Task<QVariant> loadValue(QString key) override;
    QCoro::Task<void> storeValue(QString key, QVariant value) override;

private:
    // The store, opened at first use and kept.
    QSettings &prefs();

    QVariant stored(const QString &key);
    // Writes (or, with an invalid value, removes) one key and flushes the file.
    void put(const QString &key, const QVariant &value);

    QString filePath_;
    std::unique_ptr<QSettings> settings_;
};

} // namespace paginor
