#pragma once

#include "presentation/widgets/common/file_chooser.h"

namespace paginor {

// The desktop chooser: a QFileDialog opened without blocking the loop and awaited until it
// closes. Needs the host's QApplication; without one it fails with FileChooserUnavailable.
class DialogFileChooser : public FileChooser
{
public:
    QCoro::Task<QStringList> choose(FileChoice choice) override;

    // The dialog's filter lines, each extension spelled so that any case matches:
    // "Imagens (*.[jJ][pP][gG])".
    static QStringList nameFilters(const QList<FileFilter> &filters);
};

} // namespace paginor
