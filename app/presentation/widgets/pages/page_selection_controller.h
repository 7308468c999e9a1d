#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace paginor {

// The page grid's selection, held by page id so that it survives reordering, inserting and
// removing pages; positions are worked out against the current page order when needed.
// Selection mode (`isActive`) is on exactly while at least one id is selected. Every change
// notifies once through `changed`.
class PageSelectionController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isActive READ isActive NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QStringList selectedIds READ selectedIds NOTIFY changed)

public:
    explicit PageSelectionController(QObject *parent = nullptr);

    bool isActive() const { return isActive_; }
    int count() const { return int(selectedIds_.size()); }
    // In the order the ids were selected.
    QStringList selectedIds() const { return selectedIds_; }

    Q_INVOKABLE void start(const QString &id);
    Q_INVOKABLE void toggle(const QString &id);
    Q_INVOKABLE void clear();
    // Notifies also when the selection stays the same.
    Q_INVOKABLE void selectOnly(const QStringList &ids);
    // Drops the selected ids missing from `ids`; notifies only when that changed the count.
    Q_INVOKABLE void retainOnly(const QStringList &ids);
    Q_INVOKABLE bool contains(const QString &id) const;

    // The positions in `pageIds` that hold a selected id, ascending.
    Q_INVOKABLE QList<int> indicesIn(const QStringList &pageIds) const;
    // With exactly one id selected, standing at position p of `pageIds`: p + 1.
    std::optional<int> insertionIndexIn(const QStringList &pageIds) const;
    // The same for QML: -1 for none.
    Q_INVOKABLE int insertionIndexOrNone(const QStringList &pageIds) const;

signals:
    void changed();

private:
    void addUnique(const QString &id);
    void settle();

    QStringList selectedIds_;
    bool isActive_ = false;
};

} // namespace paginor
