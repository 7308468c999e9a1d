#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <type_traits>

namespace paginor {

// A list model that moves from one list to the next with row-level removes, moves, inserts
// and changes, never a reset, so views keep their delegates, scroll position and focus.
// Rows are matched by key; equal rows are left alone; repeated keys are handled too.
class KeyedListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override = 0;

signals:
    void countChanged();

protected:
    template<typename T, typename Key>
    void applyRows(QList<T> &rows, const QList<T> &next, Key key)
    {
        using KeyType = std::decay_t<decltype(key(std::declval<const T &>()))>;
        const qsizetype countBefore = rows.size();
        QSet<KeyType> wanted;
        wanted.reserve(next.size());
        for (const T &row : next)
            wanted.insert(key(row));

        // Rows whose key is gone, in contiguous runs from the end.
        for (int i = int(rows.size()) - 1; i >= 0;) {
            if (wanted.contains(key(rows.at(i)))) {
                --i;
                continue;
            }
            int first = i;
            while (first > 0 && !wanted.contains(key(rows.at(first - 1))))
                --first;
            beginRemoveRows(QModelIndex(), first, i);
            rows.remove(first, i - first + 1);
            endRemoveRows();
            i = first - 1;
        }

        // Rows before `i` are final; find or make the row that belongs at `i`. New rows come
        // in runs, one insert for each run.
        QSet<KeyType> present;
        present.reserve(rows.size());
        for (const T &row : rows)
            present.insert(key(row));
        for (int i = 0; i < next.size(); ++i) {
            const KeyType wantedKey = key(next.at(i));
            if (!present.contains(wantedKey)) {
                int last = i;
                while (last + 1 < next.size() && !present.contains(key(next.at(last + 1))))
                    ++last;
                beginInsertRows(QModelIndex(), i, last);
                for (int j = i; j <= last; ++j)
                    rows.insert(j, next.at(j));
                endInsertRows();
                i = last;
                continue;
            }
            int found = -1;
            for (int j = i; j < rows.size(); ++j) {
                if (key(rows.at(j)) == wantedKey) {
                    found = j;
                    break;
                }
            }
            if (found < 0) {
                // A repeated key beyond the copies already placed.
                beginInsertRows(QModelIndex(), i, i);
                rows.insert(i, next.at(i));
                endInsertRows();
                continue;
            }
            if (found != i) {
                beginMoveRows(QModelIndex(), found, found, QModelIndex(), i);
                rows.move(found, i);
                endMoveRows();
            }
            if (!(rows.at(i) == next.at(i))) {
                rows[i] = next.at(i);
                const QModelIndex changedRow = index(i);
                emit dataChanged(changedRow, changedRow);
            }
        }

        if (rows.size() > next.size()) {
            beginRemoveRows(QModelIndex(), int(next.size()), int(rows.size()) - 1);
            rows.resize(next.size());
            endRemoveRows();
        }
        if (rows.size() != countBefore)
            emit countChanged();
    }
};

} // namespace paginor
