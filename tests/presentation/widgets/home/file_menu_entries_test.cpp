/*
 * Checks which entries a file's menu offers and in what order, both for a row in the file list and
 * for a search hit. Flags passed by the caller add or leave out the optional entries, while
 * opening is always among those tested. Entries are maps, so the tests pull out one key at a time
 * and compare the resulting lists, which checks content, order and count together.
 */
#include "presentation/widgets/home/file_menu_entries.h"

#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace paginor {
namespace {

// Values are turned into strings, so the numeric action values can be compared through the same
// helper as the labels.
QStringList fieldOf(const QVariantList &entries, const char *key)
{
    QStringList values;
    for (const QVariant &entry : entries)
        values.append(entry.toMap().value(QString::fromLatin1(key)).toString());
    return values;
}

QStringList labelsOf(const QVariantList &entries)
{
    return fieldOf(entries, "label");
}

TEST(FileMenuEntries, OfferedEntriesInOrder)
{
    struct Case
    {
        // In the argument order of forFile(). All five are plain bools, so a swap would compile
        // without complaint.
        bool piedade, edit, split, share, reveal;
        QStringList labels;
    };
    const Case cases[] = {
        {false,
         true,
         true,
         true,
         true,
         {"Abrir", "Editar", "Dividir / extrair páginas", "Compartilhar", "Mostrar na pasta", "Excluir"}},
        {false, true, true, false, false, {"Abrir", "Editar", "Dividir / extrair páginas", "Excluir"}},
        // A batch file is never edited or split, whatever is given.
        {true, true, true, false, true, {"Abrir", "Mostrar na pasta", "Excluir"}},
        {false, false, false, false, false, {"Abrir", "Excluir"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(labelsOf(FileMenuEntries::forFile(c.piedade, c.edit, c.split, c.share, c.reveal)), c.labels);

    const QVariantList full = FileMenuEntries::forFile(false, true, true, true, true);
    // The row acts on the value; the name builds the entry's object name.
    using Action = FileMenuEntries::Action;
    QStringList actions;
    // The expected values come from the enum itself, so renumbering it does not break the test,
    // but an entry carrying another entry's action does.
    for (Action action : {Action::Open, Action::Edit, Action::Split, Action::Share, Action::Reveal, Action::Delete})
        actions.append(QString::number(int(action)));
    EXPECT_EQ(fieldOf(full, "value"), actions);
    EXPECT_EQ(fieldOf(full, "name"), (QStringList{"open", "edit", "split", "share", "reveal", "delete"}));
    EXPECT_TRUE(full.last().toMap().value("destructive").toBool());
    EXPECT_FALSE(full.first().toMap().value("destructive").toBool());

    // The two flags are share and reveal. A search hit offers no editing, splitting or deleting
    // even with both set.
    EXPECT_EQ(labelsOf(FileMenuEntries::forSearchHit(false, false)), QStringList{"Abrir"});
    EXPECT_EQ(labelsOf(FileMenuEntries::forSearchHit(true, true)),
              (QStringList{"Abrir", "Compartilhar", "Mostrar na pasta"}));
}

} // namespace
} // namespace paginor
