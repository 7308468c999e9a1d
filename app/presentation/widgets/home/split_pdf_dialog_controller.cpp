/*
 * Holds the split dialog's input and derives everything else from it on demand. The setters store
 * a value and emit the one shared signal, on which QML rereads all the properties. The error,
 * summary and request each go through current(), so they agree with each other without any cached
 * result to refresh.
 */
#include "presentation/widgets/home/split_pdf_dialog_controller.h"

#include "core/utils/enumerator_from.h"
#include "core/utils/white_space.h"

namespace paginor {

SplitPdfDialogController::SplitPdfDialogController(QObject *parent)
    : QObject(parent)
{ }

void SplitPdfDialogController::setPageCount(int count)
{
    if (pageCount_ == count)
        return;
    pageCount_ = count;
    emit changed();
}

void SplitPdfDialogController::setModeValue(int mode)
{
    // The number is checked before it becomes an enumerator, so mode_ holds only known modes.
    if (const std::optional<SplitMode> known = enumeratorFrom<SplitMode>(mode))
        setMode(*known);
}

void SplitPdfDialogController::setMode(SplitMode mode)
{
    if (mode_ == mode)
        return;
    mode_ = mode;
    emit changed();
}

void SplitPdfDialogController::setCountText(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        // The explicit range admits ASCII digits only, whereas QChar::isDigit would also accept
        // those of other scripts. "1a2" becomes "12".
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    // The field shows the filtered text even when it equals the old one.
    countText_ = digits;
    emit changed();
}

void SplitPdfDialogController::setRangesText(const QString &text)
{
    if (rangesText_ == text)
        return;
    rangesText_ = text;
    emit changed();
}

void SplitPdfDialogController::setDeleteOriginal(bool value)
{
    if (deleteOriginal_ == value)
        return;
    deleteOriginal_ = value;
    emit changed();
}

SplitGroups SplitPdfDialogController::current() const
{
    // Each mode reads its own text, so switching back and forth loses nothing typed in the other.
    return splitGroupsFor(mode_, mode_ == SplitMode::EveryN ? countText_ : rangesText_, pageCount_);
}

QString SplitPdfDialogController::pageCountText() const
{
    if (pageCount_ == 1)
        return QStringLiteral("1 página, sem contar a capa.");
    return QString::number(pageCount_) + QStringLiteral(" páginas, sem contar a capa.");
}

QString SplitPdfDialogController::errorText() const
{
    // Only Ranges is excused, and spaces alone count as empty. A cleared page count still goes
    // through the normal check.
    if (mode_ == SplitMode::Ranges && WhiteSpace::trim(rangesText_).isEmpty())
        return QString();
    return current().error.value_or(QString());
}

QString SplitPdfDialogController::summary() const
{
    const qsizetype groups = current().groups.size();
    if (groups == 0)
        return QString();
    if (groups == 1)
        return QStringLiteral("Será criado 1 arquivo");
    return QStringLiteral("Serão criados ") + QString::number(groups) + QStringLiteral(" arquivos");
}

QVariantMap SplitPdfDialogController::requestValue() const
{
    QVariantList groups;
    for (const QList<int> &group : current().groups) {
        QVariantList pages;
        for (int page : group)
            pages.append(page);
        // The QVariant wrapper keeps the group as one nested element. Appending the bare list
        // would pick the overload that joins lists and merge all groups into one.
        groups.append(QVariant(pages));
    }
    return {{QStringLiteral("groups"), groups}, {QStringLiteral("deleteOriginal"), deleteOriginal_}};
}

} // namespace paginor
