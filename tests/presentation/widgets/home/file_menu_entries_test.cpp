#include "presentation/widgets/home/file_menu_entries.h"

#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace paginor {
namespace {

QStringList labelsOf(const QVariantList &entries)
{
    QStringList labels;
    for (const QVariant &entry : entries)
        labels.append(entry.toMap().value("label").toString());
    return labels;
}

TEST(FileMenuEntries, OfferedEntriesInOrder)
{
    struct Case
    {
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
    EXPECT_TRUE(full.last().toMap().value("destructive").toBool());
    EXPECT_FALSE(full.first().toMap().value("destructive").toBool());

    EXPECT_EQ(labelsOf(FileMenuEntries::forSearchHit(false, false)), QStringList{"Abrir"});
    EXPECT_EQ(labelsOf(FileMenuEntries::forSearchHit(true, true)),
              (QStringList{"Abrir", "Compartilhar", "Mostrar na pasta"}));
}

} // namespace
} // namespace paginor
