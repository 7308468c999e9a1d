#pragma once

#include "domain/entities/c1_side.h"
#include "domain/entities/piedade_document_type.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <tuple>
#include <type_traits>

namespace paginor {

// A Piedade item's document type and Ficha C1 side as the review cards compare and pass them
// (`PiedadeDocumentTypes.FichaC1`, `PiedadeDocumentTypes.Back`): each enumerator is the domain's
// value, so the two cannot drift; `NoType` and `NoSide` for an item without one.
class PiedadeDocumentTypes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // {type: a Type, name: its value name, for object names, label: "Recibo de Atendimento"} of
    // every type, in their declared order.
    Q_PROPERTY(QVariantList types READ types CONSTANT)

public:
    enum Type {
        NoType = -1,
        Envelope = PiedadeDocumentType::envelope,
        ReciboAtendimento = PiedadeDocumentType::reciboAtendimento,
        FichaC1 = PiedadeDocumentType::fichaC1,
        ReciboManual = PiedadeDocumentType::reciboManual,
        DeclaracaoTransito = PiedadeDocumentType::declaracaoTransito,
        Outros = PiedadeDocumentType::outros,
    };
    Q_ENUM(Type)

    enum Side {
        NoSide = -1,
        Front = C1Side::front,
        Back = C1Side::back,
    };
    Q_ENUM(Side)

    // A new domain type or side needs its enumerator here.
    static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(PiedadeDocumentType::values())>> == 6);
    static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(C1Side::values())>> == 2);

    explicit PiedadeDocumentTypes(QObject *parent = nullptr);

    static QVariantList types();

    static constexpr Type of(const std::optional<PiedadeDocumentType> &type)
    {
        return type ? Type(PiedadeDocumentType::Value(*type)) : NoType;
    }
    static constexpr Side of(const std::optional<C1Side> &side) { return side ? Side(C1Side::Value(*side)) : NoSide; }
    // The domain's value of that number; none for a number that is no type or side.
    static std::optional<PiedadeDocumentType> typeOf(int type);
    // As typeOf for what a script handed over; none for anything but a type's number.
    static std::optional<PiedadeDocumentType> typeFrom(const QVariant &type);
    static std::optional<C1Side> sideOf(int side);
};

} // namespace paginor
