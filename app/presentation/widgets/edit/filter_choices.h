#pragma once

#include "domain/entities/image_filter.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace paginor {

// The filter enumeration in QML's type system: it lives below the screens, in a library the
// QML module does not register from.
namespace ImageFiltersForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(paginor::ImageFilters)
QML_NAMED_ELEMENT(ImageFilters)
} // namespace ImageFiltersForeign

// The six filters as the filter strip shows them (`FilterChoices.filters`), in the order of
// ImageFilter, each with its label and the icon shown while there is no picture:
// {filter: the ImageFilter value, name: its stored name, label: "Clarear", icon: "brightness_5"}.
class FilterChoices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList filters READ filters CONSTANT)
    // The filter of a page nobody filtered: what is marked until a filter is given.
    Q_PROPERTY(paginor::ImageFilters::ImageFilter original READ original CONSTANT)

public:
    explicit FilterChoices(QObject *parent = nullptr);

    static ImageFilter original() { return ImageFilter::original; }

    static QVariantList filters();
};

} // namespace paginor
