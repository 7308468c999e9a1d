#pragma once

#include "presentation/widgets/home/split_groups.h"

#include <QCoroTask>
#include <QVariant>

#include <optional>

namespace paginor {

class DialogPresenter;

// Asks how a saved PDF is to be cut: every N pages, or typed ranges, one new file each.
// `pageCount` counts the content pages (without the cover, at least 1); `legacy` adds the
// warning under "Excluir o original depois". Answers the request, or none when the user
// cancels or dismisses the dialog.
QCoro::Task<std::optional<SplitRequest>> showSplitPdfDialog(DialogPresenter &dialogs, bool legacy, int pageCount);

// The dialog's answer read back: {groups: [[0-based pages]], deleteOriginal}. None for any
// other value, and for groups that are empty or name a page outside 0..pageCount-1.
std::optional<SplitRequest> splitRequestFrom(const QVariant &answer, int pageCount);

} // namespace paginor
