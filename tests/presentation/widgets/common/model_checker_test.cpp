/*
 * Runs the checker over a model whose row changes are sound and then over one that lies about
 * them, reading the outcome from a list of complaints that belongs to the class and so outlives
 * each checker.
 */
#include "support/model_checker.h"

#include <QAbstractListModel>
#include <QStringListModel>

#include <gtest/gtest.h>

namespace paginor {
namespace {

// Says it inserted a row it never added.
class MiscountingModel : public QAbstractListModel
{
public:
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &, int) const override { return QStringLiteral("page"); }
    void insertWithoutAdding()
    {
        // Announces one new row while rowCount stays at 1, where 2 is due.
        beginInsertRows(QModelIndex(), 0, 0);
        endInsertRows();
    }
};

TEST(ModelChecker, PassesRowLevelChangesAndCatchesAMiscount)
{
    QStringListModel sound({QStringLiteral("a"), QStringLiteral("b")});
    {
        test::ModelChecker checker(&sound);
        sound.insertRows(1, 1);
        // The destination counts rows before the move, so 3 is the end of the three rows.
        sound.moveRows(QModelIndex(), 0, 1, QModelIndex(), 3);
        sound.removeRows(0, 1);
        EXPECT_TRUE(test::ModelChecker::complaints().isEmpty());
    }

    MiscountingModel broken;
    test::ModelChecker checker(&broken);
    broken.insertWithoutAdding();
    EXPECT_FALSE(test::ModelChecker::complaints().isEmpty());
    // The complaints expected here would otherwise remain for whatever reads the shared list next.
    test::ModelChecker::complaints().clear();
}

} // namespace
} // namespace paginor
