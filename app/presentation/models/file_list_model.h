#pragma once

#include "domain/entities/pdf_file_info.h"
#include "presentation/models/keyed_list_model.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

namespace paginor {

// A list of saved files for the home screen's rows, keyed by path. With part counting on,
// each row also carries the size of its split document's group in the same list.
// The base is named whole: QML's type registry finds a base by the name written here.
class FileListModel : public paginor::KeyedListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        FileRole = Qt::UserRole + 1, // the whole record (FileRecord::toMap)
        PathRole,
        NameRole,
        DisplayNameRole,
        IsPiedadeRole,
        TotalPartsRole, // an integer, or null
    };

    explicit FileListModel(bool countsParts = false, QObject *parent = nullptr);

    void setFiles(const QList<PdfFileInfo> &files);
    const QList<PdfFileInfo> &files() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The record of a row, for a control's action.
    Q_INVOKABLE QVariantMap get(int row) const;

private:
    struct Row
    {
        PdfFileInfo file;
        std::optional<int> totalParts;
        bool operator==(const Row &) const = default;
    };

    bool countsParts_;
    QList<Row> rows_;
    QList<PdfFileInfo> files_;
};

} // namespace paginor
