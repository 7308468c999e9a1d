#include "presentation/widgets/home/file_menu_entries.h"

#include <QVariantMap>

namespace paginor {

namespace {

QVariantMap entry(const QString &value, const QString &label, const QString &icon, bool destructive = false)
{
    return {{QStringLiteral("value"), value},
            {QStringLiteral("label"), label},
            {QStringLiteral("icon"), icon},
            {QStringLiteral("destructive"), destructive}};
}

void addSharing(QVariantList &entries, bool hasShare, bool hasReveal)
{
    if (hasShare)
        entries.append(entry(QStringLiteral("share"), QStringLiteral("Compartilhar"), QStringLiteral("share")));
    if (hasReveal)
        entries.append(
            entry(QStringLiteral("reveal"), QStringLiteral("Mostrar na pasta"), QStringLiteral("folder_open")));
}

} // namespace

QVariantList FileMenuEntries::forFile(bool isPiedade, bool hasEdit, bool hasSplit, bool hasShare, bool hasReveal)
{
    QVariantList entries{entry(QStringLiteral("open"), QStringLiteral("Abrir"), QStringLiteral("open_in_new"))};
    if (hasEdit && !isPiedade)
        entries.append(entry(QStringLiteral("edit"), QStringLiteral("Editar"), QStringLiteral("edit")));
    if (hasSplit && !isPiedade)
        entries.append(
            entry(QStringLiteral("split"), QStringLiteral("Dividir / extrair páginas"), QStringLiteral("content_cut")));
    addSharing(entries, hasShare, hasReveal);
    entries.append(entry(QStringLiteral("delete"), QStringLiteral("Excluir"), QStringLiteral("delete"), true));
    return entries;
}

QVariantList FileMenuEntries::forSearchHit(bool hasShare, bool hasReveal)
{
    QVariantList entries{entry(QStringLiteral("open"), QStringLiteral("Abrir"), QStringLiteral("open_in_new"))};
    addSharing(entries, hasShare, hasReveal);
    return entries;
}

} // namespace paginor
