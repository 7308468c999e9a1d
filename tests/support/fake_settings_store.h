#pragma once

#include "domain/repositories/app_settings_store.h"
#include "domain/repositories/file_system_exception.h"

#include <QCoroFuture>
#include <QFuture>
#include <QHash>
#include <QPromise>
#include <QStringList>

#include <memory>
#include <type_traits>

namespace paginor::test {

// A settings store in memory that records every call by name, fails the call named
// `failOn`, and holds the call named `holdOn` until `release()`.
class FakeSettingsStore : public AppSettingsStore
{
public:
    FakeSettingsStore() { hold_->start(); }
    ~FakeSettingsStore() override { release(); }

    QStringList calls;
    QString failOn;
    QString holdOn;

    // The values as the file would hold them, by key.
    QHash<QString, QVariant> stored;

    // Puts a value in place without recording a call.
    template<typename T>
    void set(const Preference<T> &preference, std::type_identity_t<T> value)
    {
        put(preference.name(), preference.write(value));
    }
    void acceptTerms(const PiedadeAcceptance &acceptance)
    {
        set(preference::piedadeAcceptedVersion, acceptance.version);
        set(preference::piedadeAcceptedAt, acceptance.acceptedAt);
    }
    // The value held, read as the settings holder reads it, without recording a call.
    template<typename T>
    T held(const Preference<T> &preference) const
    {
        return preference.read(stored.value(preference.name()));
    }

    void release()
    {
        if (!hold_->future().isFinished())
            hold_->finish();
    }

    // The calls made so far without the start-up sweep, which runs beside the loads.
    QStringList loads() const
    {
        QStringList result = calls;
        result.removeAll(QStringLiteral("clearStaleTempFiles"));
        return result;
    }

    // Calls are named "get KEY", "save KEY" and "remove KEY".
    QCoro::Task<QVariant> loadValue(QString key) override
    {
        co_await step(QStringLiteral("get ") + key);
        co_return stored.value(key);
    }
    QCoro::Task<void> storeValue(QString key, QVariant value) override
    {
        co_await step((value.isValid() ? QStringLiteral("save ") : QStringLiteral("remove ")) + key);
        put(key, value);
    }

    QCoro::Task<int> clearStaleTempFiles() override
    {
        co_await step("clearStaleTempFiles");
        co_return 0;
    }
    QCoro::Task<void> clearAllFiles() override { co_await step("clearAllFiles"); }

private:
    void put(const QString &key, const QVariant &value)
    {
        if (value.isValid())
            stored.insert(key, value);
        else
            stored.remove(key);
    }

    QCoro::Task<void> step(const char *name) { return step(QString::fromLatin1(name)); }
    QCoro::Task<void> step(QString call)
    {
        calls << call;
        if (call == failOn)
            throw FileSystemException(QStringLiteral("store failed"), QStringLiteral("preferences.ini"));
        if (call == holdOn) {
            const QFuture<void> held = hold_->future();
            co_await held;
        }
    }

    std::shared_ptr<QPromise<void>> hold_ = std::make_shared<QPromise<void>>();
};

} // namespace paginor::test
