#pragma once

#include "core/utils/value_names.h"

#include <QCoroTask>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace paginor {

class DialogPresenter;

// The ways to add pages, as the add-pages sheet names them.
enum class AddPagesWay { scan, gallery, pdf };
inline constexpr ValueNames<AddPagesWay, 3> addPagesWayNames = {{
    {AddPagesWay::scan, u"scan"},
    {AddPagesWay::gallery, u"gallery"},
    {AddPagesWay::pdf, u"pdf"},
}};

// The add-pages sheet's rows for a capability record, in order: the scan (or the image import
// without a document scanner), the gallery and the PDF import where the host has them.
QVariantList addPagesOptions(const QVariantMap &capabilities);

// Opens the add-pages sheet; answers the chosen way, or none when it was dismissed.
QCoro::Task<std::optional<AddPagesWay>> showAddPagesSheet(DialogPresenter &dialogs, QVariantMap capabilities);

// "3 página(s) capturada(s)".
QString pagesAddedText(int count);

// The sheet after an import: how many pages were added, "Adicionar mais foto" and "Fechar".
// Answers true for "Adicionar mais foto".
QCoro::Task<bool> showPagesAddedSheet(DialogPresenter &dialogs, int count);

} // namespace paginor
