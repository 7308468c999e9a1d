/*
 * Asks the virtual `choose` for a single folder and turns its list into an optional, an empty list
 * becoming none.
 */
#include "presentation/widgets/common/file_chooser.h"

namespace paginor {

QCoro::Task<std::optional<QString>> FileChooser::chooseFolder(QString title)
{
    FileChoice choice;
    choice.mode = FileChoice::Mode::folder;
    choice.title = std::move(title);
    const QStringList chosen = co_await choose(std::move(choice));
    if (chosen.isEmpty())
        co_return std::nullopt;
    co_return chosen.first();
}

} // namespace paginor
