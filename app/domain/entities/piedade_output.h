#pragma once

#include "domain/entities/piedade_item.h"

#include <QList>

#include <utility>

namespace paginor {

// One file of a Piedade save: one item, or the front and the back item of one Ficha C1
// (front first) when both sides go into one file.
class PiedadeOutput
{
public:
    explicit PiedadeOutput(QList<PiedadeItem> items)
        : items_(std::move(items))
    { }

    const QList<PiedadeItem> &items() const { return items_; }

    friend bool operator==(const PiedadeOutput &, const PiedadeOutput &) = default;

private:
    QList<PiedadeItem> items_;
};

} // namespace paginor
