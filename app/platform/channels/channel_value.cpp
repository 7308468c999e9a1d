/*
 * Reads, converts and compares the variant behind a channel value. The accessors fall back to an
 * empty value on a kind mismatch, and the map functions lean on that instead of checking the kind
 * first. Equality and key lookup call each other, which is how maps nested in maps, or used as
 * keys, are compared by content.
 */
#include "platform/channels/channel_value.h"

#include <QVariantList>
#include <QVariantMap>

#include <algorithm>

namespace paginor {

namespace {
// toList and toMap return references to these for values of another kind, so they need static
// lifetime.
const ChannelValue::List kEmptyList;
const ChannelValue::Map kEmptyMap;
} // namespace

QVariant ChannelValue::toVariant() const
{
    switch (kind()) {
    case Kind::Null:
        return {};
    case Kind::Bool:
        return toBool();
    case Kind::Int:
        return QVariant::fromValue<qlonglong>(toInt());
    case Kind::Float:
        return toFloat();
    case Kind::String:
        return toString();
    case Kind::Bytes:
        return toBytes();
    case Kind::List: {
        QVariantList list;
        for (const ChannelValue &element : toList())
            list.append(element.toVariant());
        return list;
    }
    case Kind::Map: {
        QVariantMap map;
        // QVariantMap sorts its keys and a later insert replaces an earlier one: entries a=1, a=2
        // become a=2, whereas find would answer 1.
        for (const auto &[key, entry] : toMap()) {
            if (key.isString())
                map.insert(key.toString(), entry.toVariant());
        }
        return map;
    }
    }
    return {};
}

bool ChannelValue::toBool() const
{
    const auto *value = std::get_if<bool>(&data_);
    return value && *value;
}

std::int64_t ChannelValue::toInt() const
{
    const auto *value = std::get_if<std::int64_t>(&data_);
    return value ? *value : 0;
}

double ChannelValue::toFloat() const
{
    const auto *value = std::get_if<double>(&data_);
    return value ? *value : 0.0;
}

QString ChannelValue::toString() const
{
    const auto *value = std::get_if<QString>(&data_);
    return value ? *value : QString();
}

QByteArray ChannelValue::toBytes() const
{
    const auto *value = std::get_if<QByteArray>(&data_);
    return value ? *value : QByteArray();
}

const ChannelValue::List &ChannelValue::toList() const
{
    const auto *value = std::get_if<List>(&data_);
    return value ? *value : kEmptyList;
}

const ChannelValue::Map &ChannelValue::toMap() const
{
    const auto *value = std::get_if<Map>(&data_);
    return value ? *value : kEmptyMap;
}

// An empty map passes, since no key breaks the rule; a value that is no map fails.
bool ChannelValue::isStringKeyedMap() const
{
    const auto *map = std::get_if<Map>(&data_);
    return map && std::all_of(map->begin(), map->end(), [](const auto &entry) { return entry.first.isString(); });
}

const ChannelValue *ChannelValue::find(const ChannelValue &key) const
{
    // A linear scan in stored order, so the first of several equal keys wins. The returned pointer
    // refers into this value and must not outlive it or a change to it.
    for (const auto &[entryKey, entryValue] : toMap()) {
        if (entryKey == key)
            return &entryValue;
    }
    return nullptr;
}

bool operator==(const ChannelValue &a, const ChannelValue &b)
{
    // No numeric conversion takes place: integer 1 and float 1.0 are different values, also as map
    // keys.
    if (a.kind() != b.kind())
        return false;
    if (a.isMap()) {
        const auto &left = a.toMap();
        const auto &right = b.toMap();
        if (left.size() != right.size())
            return false;
        // With equal sizes and distinct keys, finding each left entry on the right is enough; no
        // second pass is needed.
        return std::all_of(left.begin(), left.end(), [&b](const auto &entry) {
            const ChannelValue *other = b.find(entry.first);
            return other && *other == entry.second;
        });
    }
    return a.data_ == b.data_;
}

} // namespace paginor
