/*
 * Turns the domain's document types and sides into plain numbers and maps for QML, and turns
 * numbers coming back from QML into domain values. Both directions use the domain's own numbering,
 * so no translation table is kept.
 */
#include "presentation/models/piedade_document_types.h"

#include "core/utils/enumerator_from.h"

#include <QVariantMap>

namespace paginor {

namespace {

template<typename Domain, std::size_t N>
std::optional<Domain> valueNumbered(const std::array<Domain, N> &values, int number)
{
    // Searching the declared values instead of casting the number keeps an unknown one from
    // becoming an invalid domain value.
    for (const Domain value : values) {
        if (int(typename Domain::Value(value)) == number)
            return value;
    }
    return std::nullopt;
}

} // namespace

PiedadeDocumentTypes::PiedadeDocumentTypes(QObject *parent)
    : QObject(parent)
{ }

QVariantList PiedadeDocumentTypes::types()
{
    QVariantList list;
    for (const PiedadeDocumentType type : PiedadeDocumentType::values())
        list.append(QVariantMap{{QStringLiteral("type"), int(of(type))},
                                {QStringLiteral("name"), type.name()},
                                {QStringLiteral("label"), type.label()}});
    return list;
}

std::optional<PiedadeDocumentType> PiedadeDocumentTypes::typeOf(int type)
{
    return valueNumbered(PiedadeDocumentType::values(), type);
}

std::optional<PiedadeDocumentType> PiedadeDocumentTypes::typeFrom(const QVariant &type)
{
    // NoType is the fallback handed to the conversion, so an unusable script value ends in the
    // same empty result as an unknown number.
    return typeOf(enumeratorFrom(type, NoType));
}

std::optional<C1Side> PiedadeDocumentTypes::sideOf(int side)
{
    return valueNumbered(C1Side::values(), side);
}

} // namespace paginor
