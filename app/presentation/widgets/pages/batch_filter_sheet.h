#pragma once

#include "domain/entities/image_filter.h"

#include <QByteArray>
#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace paginor {

class DialogPresenter;

// What the batch filter sheet shows while it is open: its title, the filter the first selected
// page has, and the previews once they arrived.
class BatchFilterSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showBatchFilterSheet")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(paginor::ImageFilters::ImageFilter currentFilter READ currentFilter CONSTANT)
    // None while loading; filter name -> picture source once loaded (empty when they failed).
    Q_PROPERTY(QVariant previews READ previews NOTIFY previewsChanged)

public:
    BatchFilterSheetState(int pageCount, ImageFilter current, QObject *parent = nullptr);

    // "Filtro da página selecionada" or "Filtro das N páginas selecionadas".
    static QString titleFor(int pageCount);

    QString title() const { return title_; }
    ImageFilter currentFilter() const { return current_; }
    QVariant previews() const { return previews_; }
    void setPreviews(const std::optional<QMap<ImageFilter, QByteArray>> &previews);

signals:
    void previewsChanged();

private:
    QString title_;
    ImageFilter current_;
    QVariant previews_;
};

// The bottom sheet of the six filters for the selected pages: the chosen filter (the sheet
// answers its ImageFilter value), or none when it was dismissed. The sheet opens at once and
// shows the previews when they arrive.
QCoro::Task<std::optional<ImageFilter>>
showBatchFilterSheet(DialogPresenter &dialogs, int pageCount,
                     QCoro::Task<std::optional<QMap<ImageFilter, QByteArray>>> previews, ImageFilter current);

} // namespace paginor
