/*
 * Two sources feed one text: a selection set from outside is formatted into it, and a submitted
 * text is parsed and formatted back. Submitting emits `select` but leaves the stored selection
 * alone; it changes when the owner sets `selected`. The setters compare before they notify, so a
 * value handed back unchanged ends there instead of looping through bindings.
 */
#include "presentation/widgets/pages/page_range_field_state.h"

#include "domain/services/page_range_parser.h"

#include <QJSValue>

namespace paginor {

PageRangeFieldState::PageRangeFieldState(QObject *parent)
    : QObject(parent)
{ }

void PageRangeFieldState::setPageCount(int pageCount)
{
    if (pageCount == pageCount_)
        return;
    pageCount_ = pageCount;
    emit pageCountChanged();
}

void PageRangeFieldState::setSelected(const QList<int> &selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    emit selectedChanged();
    setText(PageRangeParser::format(selected_));
    setError(std::nullopt);
}

QVariant PageRangeFieldState::selectedVariant() const
{
    QVariantList positions;
    for (const int position : selected_)
        positions.append(position);
    return positions;
}

void PageRangeFieldState::setSelectedVariant(const QVariant &selected)
{
    // A script array can arrive wrapped in a QJSValue; it is unwrapped first so that both kinds of
    // value are read as a plain list below.
    const QVariant plain =
        selected.metaType() == QMetaType::fromType<QJSValue>() ? selected.value<QJSValue>().toVariant() : selected;
    QList<int> positions;
    for (const QVariant &position : plain.toList())
        positions.append(position.toInt());
    setSelected(positions);
}

QString PageRangeFieldState::text() const
{
    if (!text_)
        text_ = PageRangeParser::format(selected_);
    return *text_;
}

void PageRangeFieldState::edit(const QString &text)
{
    setText(text);
    setError(std::nullopt);
}

void PageRangeFieldState::submit()
{
    const PageRangeResult result = PageRangeParser::parse(text(), pageCount_);
    if (!result.isValid()) {
        // A failed parse without a message still stores an error, an empty one, so `hasError`
        // turns true. The typed text stays for correction.
        setError(result.message.value_or(QString()));
        return;
    }
    setError(std::nullopt);
    // Formatted before `select` goes out: if the owner answers by setting these same positions,
    // the text already matches.
    setText(PageRangeParser::format(result.pages));
    emit select(result.pages);
}

void PageRangeFieldState::setText(const QString &text)
{
    // A text not made yet differs even from an empty one, so the first call stores and notifies.
    if (text_ && *text_ == text)
        return;
    text_ = text;
    emit textChanged();
}

void PageRangeFieldState::setError(std::optional<QString> error)
{
    if (error == error_)
        return;
    error_ = std::move(error);
    emit errorChanged();
}

} // namespace paginor
