#pragma once

#include "presentation/widgets/common/file_chooser.h"

namespace paginor {

// The desktop chooser: a QFileDialog opened without blocking the loop and awaited until it
// closes. Needs the host's QApplication; without one it fails with FileChooserUnavailable.
// Without a start folder it opens where the last choice was made, or else in the home folder
// (never in the program's working folder).
class DialogFileChooser : public FileChooser
{
public:
    QCoro::Task<QStringList> choose(FileChoice choice) override;

    // Where a choice without its own start folder opens.
    QString startFolderFor(const FileChoice &choice) const;

    // The dialog's filter lines, each extension spelled so that any case matches:
    // "Imagens (*.[jJ][pP][gG])".
    static QStringList nameFilters(const QList<FileFilter> &filters);

private:
    QString lastFolder_;
};

} // namespace paginor
