#pragma once

#include "presentation/widgets/common/file_chooser.h"

#include <QByteArray>
#include <QRect>
#include <QSize>

class QFileDialog;

namespace paginor {

// The desktop chooser: a QFileDialog opened without blocking the loop and awaited until it
// closes. Needs the host's QApplication; without one it fails with FileChooserUnavailable.
// Without a start folder it opens where the last choice was made, or else in the home folder
// (never in the program's working folder). The first opening is wide enough to read long
// document names in full beside their size, kind and date; later ones keep the size, view and
// column widths the user left the last one with.
class DialogFileChooser : public FileChooser
{
public:
    QCoro::Task<QStringList> choose(FileChoice choice) override;

    // The first opening's size: as wide as long names need, within the screen's free room.
    static QSize firstSize(const QRect &available);
    // Widens the name column of Qt's own dialog to the room its other columns leave, and at
    // least to what a long document name needs.
    static void fitNameColumn(QFileDialog *dialog);

    // Where a choice without its own start folder opens.
    QString startFolderFor(const FileChoice &choice) const;

    // The dialog's filter lines, each extension spelled so that any case matches:
    // "Imagens (*.[jJ][pP][gG])".
    static QStringList nameFilters(const QList<FileFilter> &filters);

private:
    QString lastFolder_;
    // How the last dialog was left: its view and columns (QFileDialog::saveState) and size.
    QByteArray lastLayout_;
    QSize lastSize_;
};

} // namespace paginor
