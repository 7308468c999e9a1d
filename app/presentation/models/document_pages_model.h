#pragma once

#include "domain/entities/document_page.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace paginor {

class PageImageProvider;

// The pages of the open document as a list model for the screens. The session hands every new
// page list to `update`, which follows it with row inserts, removals, moves and changes matched
// by page id, so views keep their delegates; only a replaced document resets the rows. The
// rendered bytes go to the image provider, whose sources name each picture's revision.
class DocumentPagesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        PageIdRole = Qt::UserRole + 1,
        ThumbnailSourceRole,
        ImageSourceRole,
        WidthRole,
        HeightRole,
        FilterRole,
        SourceRole,
        QualityRole,
        SizeTextRole,
        RenderingRole,
    };
    Q_ENUM(Role)

    static inline const QString kThumbnailKind = QStringLiteral("thumbnail");
    static inline const QString kRenderedKind = QStringLiteral("rendered");

    explicit DocumentPagesModel(QObject *parent = nullptr);

    // Where the page pictures are served from; the current pages are handed over at once.
    void setImageProvider(PageImageProvider *images);

    // Follows `pages` row by row.
    void update(const QList<DocumentPage> &pages);
    // Replaces every row: a different document.
    void reset(const QList<DocumentPage> &pages);
    // The pages still waiting for a bulk render.
    void setRenderingIds(const QSet<QString> &ids);

    int count() const { return int(pages_.size()); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void publish(const DocumentPage &page);
    void withdraw(const QString &id);
    void changeRow(int row, const DocumentPage &page);

    QList<DocumentPage> pages_;
    QSet<QString> renderingIds_;
    PageImageProvider *images_ = nullptr;
};

} // namespace paginor
