#include "presentation/widgets/common/dialog_file_chooser.h"

#include "presentation/widgets/common/file_chooser_columns.h"

#include <QApplication>
#include <QCoroSignal>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QTreeView>

#include <algorithm>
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

// A long name as the program files them, which the name column shows in full.
const QString kLongName = QStringLiteral("AB 12-3456 TESOURARIA BALANCETE MARCO 2025.pdf");
// The other columns' longest texts: a size, a kind and a date as the program's locale writes them.
const QString kLongSize = QStringLiteral("999,99 KiB");
const QString kLongKind = QStringLiteral("Documento PDF");
const QString kLongDate = QStringLiteral("05/03/2026 09:07");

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

QSize DialogFileChooser::firstSize(const QRect &available)
{
    const QSize wanted(1000, 640);
    if (!available.isValid())
        return wanted;
    return {std::min(wanted.width(), available.width() * 9 / 10),
            std::min(wanted.height(), available.height() * 9 / 10)};
}

void DialogFileChooser::fitNameColumn(QFileDialog *dialog)
{
    auto *details = dialog ? dialog->findChild<QTreeView *>(QStringLiteral("treeView")) : nullptr;
    if (!details)
        return;
    QHeaderView *header = details->header();
    if (header->count() <= FileChooserColumns::modifiedColumn)
        return;
    const QFontMetrics metrics = details->fontMetrics();
    // Qt gives these columns token widths (the date stretches into what is left): each as wide
    // as its longest text, and the name takes the rest.
    header->resizeSection(FileChooserColumns::sizeColumn, metrics.horizontalAdvance(kLongSize) + 24);
    header->resizeSection(FileChooserColumns::kindColumn, metrics.horizontalAdvance(kLongKind) + 24);
    header->resizeSection(FileChooserColumns::modifiedColumn, metrics.horizontalAdvance(kLongDate) + 24);
    int others = 0;
    for (int column = 1; column < header->count(); ++column) {
        if (!header->isSectionHidden(column))
            others += header->sectionSize(column);
    }
    // The icon, its gap and the cell's margins beside the name itself.
    const int needed = metrics.horizontalAdvance(kLongName) + details->iconSize().width() + 32;
    header->resizeSection(0, std::max(needed, details->viewport()->width() - others));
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
    const bool first = lastLayout_.isEmpty();
    if (!first) {
        // The view, columns and sidebar as the user left them; the folder is this choice's.
        dialog->restoreState(lastLayout_);
        dialog->setDirectory(startFolderFor(choice));
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    dialog->resize(lastSize_.isValid() ? lastSize_ : firstSize(screen ? screen->availableGeometry() : QRect()));
    QPointer<QFileDialog> watched = dialog.get();
    dialog->open();
    if (first)
        fitNameColumn(dialog.get());
    // Qt's own dialog, whose views exist once it is open: its sizes and dates in the program's language.
    if (auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        auto *columns = new FileChooserColumns(details);
        details->setItemDelegateForColumn(FileChooserColumns::sizeColumn, columns);
        details->setItemDelegateForColumn(FileChooserColumns::modifiedColumn, columns);
    }

    QFileDialog *open = dialog.get();
    const int result = co_await qCoro(open, &QFileDialog::finished);
    if (!watched)
        co_return QStringList();
    lastLayout_ = dialog->saveState();
    lastSize_ = dialog->size();
    if (result != QDialog::Accepted)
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
