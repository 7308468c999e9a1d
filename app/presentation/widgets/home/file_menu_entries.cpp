/*
 * Builds the options menus as lists of maps for QML. Both public methods decide which actions
 * appear and in what order, starting with Open, while the texts and icons come from one table
 * searched by entry().
 */
#include "presentation/widgets/home/file_menu_entries.h"

#include <QVariantMap>

#include <algorithm>
#include <iterator>

namespace paginor {

namespace {

using Action = FileMenuEntries::Action;

// Each action's name (the entry's object name is built from it), label and icon.
struct ActionRow
{
    Action action;
    const char16_t *name;
    const char16_t *label;
    const char16_t *icon;
};

// Every Action needs a row here, because entry() uses the search result without testing for the
// end. Row order has no effect on the menus, since the lookup goes by action.
constexpr ActionRow kActions[] = {
    {Action::Open, u"open", u"Abrir", u"open_in_new"},
    {Action::Edit, u"edit", u"Editar", u"edit"},
    {Action::Split, u"split", u"Dividir / extrair páginas", u"content_cut"},
    {Action::Share, u"share", u"Compartilhar", u"share"},
    {Action::Reveal, u"reveal", u"Mostrar na pasta", u"folder_open"},
    {Action::Delete, u"delete", u"Excluir", u"delete"},
};

QVariantMap entry(Action action)
{
    const ActionRow &row = *std::find_if(std::begin(kActions), std::end(kActions),
                                         [action](const ActionRow &candidate) { return candidate.action == action; });
    return {{QStringLiteral("value"), int(action)},
            {QStringLiteral("name"), QString::fromUtf16(row.name)},
            {QStringLiteral("label"), QString::fromUtf16(row.label)},
            {QStringLiteral("icon"), QString::fromUtf16(row.icon)},
            {QStringLiteral("destructive"), action == Action::Delete}};
}

// Shared by both menus, so Share comes before Reveal in each of them.
void addSharing(QVariantList &entries, bool hasShare, bool hasReveal)
{
    if (hasShare)
        entries.append(entry(Action::Share));
    if (hasReveal)
        entries.append(entry(Action::Reveal));
}

} // namespace

QVariantList FileMenuEntries::forFile(bool isPiedade, bool hasEdit, bool hasSplit, bool hasShare, bool hasReveal)
{
    QVariantList entries{entry(Action::Open)};
    if (hasEdit && !isPiedade)
        entries.append(entry(Action::Edit));
    // Both conditions must hold: a batch file gets no Split entry even when the screen offers
    // splitting.
    if (hasSplit && !isPiedade)
        entries.append(entry(Action::Split));
    addSharing(entries, hasShare, hasReveal);
    // Appended without a condition and last, so the destructive entry closes the menu.
    entries.append(entry(Action::Delete));
    return entries;
}

QVariantList FileMenuEntries::forSearchHit(bool hasShare, bool hasReveal)
{
    QVariantList entries{entry(Action::Open)};
    addSharing(entries, hasShare, hasReveal);
    return entries;
}

} // namespace paginor
