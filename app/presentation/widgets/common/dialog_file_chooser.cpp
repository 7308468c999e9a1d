#include "presentation/widgets/common/dialog_file_chooser.h"

#include "presentation/widgets/common/file_chooser_columns.h"

#include <QApplication>
#include <QCoroSignal>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QTreeView>

#include <memory>

namespace paginor {

namespace {

// "jpg" as "*.[jJ][pP][gG]": Qt's own dialog ignores case, but a native one (GTK) matches
// patterns as written.
QString anyCasePattern(const QString &extension)
{
    QString pattern = QStringLiteral("*.");
    for (const QChar c : extension) {
        if (c.isLetter())
            pattern += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            pattern += c;
    }
    return pattern;
}

QFileDialog::FileMode fileModeFor(FileChoice::Mode mode)
{
    switch (mode) {
    case FileChoice::Mode::file:
        return QFileDialog::ExistingFile;
    case FileChoice::Mode::folder:
        return QFileDialog::Directory;
    case FileChoice::Mode::files:
        break;
    }
    return QFileDialog::ExistingFiles;
}

} // namespace

QStringList DialogFileChooser::nameFilters(const QList<FileFilter> &filters)
{
    QStringList lines;
    for (const FileFilter &filter : filters) {
        QStringList patterns;
        for (const QString &extension : filter.extensions)
            patterns << anyCasePattern(extension);
        lines << filter.label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return lines;
}

QString DialogFileChooser::startFolderFor(const FileChoice &choice) const
{
    if (!choice.startFolder.isEmpty())
        return choice.startFolder;
    if (!lastFolder_.isEmpty() && QFileInfo(lastFolder_).isDir())
        return lastFolder_;
    return QDir::homePath();
}

QCoro::Task<QStringList> DialogFileChooser::choose(FileChoice choice)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        throw FileChooserUnavailable();

    // Owned here; deleted after the answer is read, also when the loop ends first.
    std::unique_ptr<QFileDialog, void (*)(QFileDialog *)> dialog(
        new QFileDialog(nullptr, choice.title, startFolderFor(choice)), [](QFileDialog *d) { d->deleteLater(); });
    dialog->setObjectName(QStringLiteral("fileChooserDialog"));
    dialog->setFileMode(fileModeFor(choice.mode));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    if (choice.mode == FileChoice::Mode::folder) {
        dialog->setOption(QFileDialog::ShowDirsOnly);
    } else if (!choice.filters.isEmpty()) {
        // The spelled-out patterns would only clutter the filter box.
        dialog->setOption(QFileDialog::HideNameFilterDetails);
        dialog->setNameFilters(nameFilters(choice.filters));
    }
    dialog->setWindowModality(Qt::ApplicationModal);
    QPointer<QFileDialog> watched = dialog.get();
    dialog->open();
    // Qt's own dialog, whose views exist once it is open: its sizes and dates in the program's language.
    if (auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        auto *columns = new FileChooserColumns(details);
        details->setItemDelegateForColumn(FileChooserColumns::sizeColumn, columns);
        details->setItemDelegateForColumn(FileChooserColumns::modifiedColumn, columns);
    }

    QFileDialog *open = dialog.get();
    const int result = co_await qCoro(open, &QFileDialog::finished);
    if (!watched || result != QDialog::Accepted)
        co_return QStringList();
    QStringList chosen = dialog->selectedFiles();
    if (choice.mode != FileChoice::Mode::files && chosen.size() > 1)
        chosen = chosen.mid(0, 1);
    // The chooser lives as long as the program: the next choice opens where this one was made.
    if (!chosen.isEmpty())
        lastFolder_ =
            choice.mode == FileChoice::Mode::folder ? chosen.first() : QFileInfo(chosen.first()).absolutePath();
    co_return chosen;
}

} // namespace paginor
