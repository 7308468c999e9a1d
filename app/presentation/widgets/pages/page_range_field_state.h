#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace paginor {

// The text and error of the field where a selection is typed as page ranges ("1, 3-5").
// Submitting parses the text against `pageCount`; a valid text is shown again in its
// formatted form and its positions are handed on through `select`. A new `selected` (the
// selection changed elsewhere) replaces whatever was typed but not submitted.
class PageRangeFieldState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int pageCount READ pageCount WRITE setPageCount NOTIFY pageCountChanged)
    // Any list of numbers (a script array from QML).
    Q_PROPERTY(QVariant selected READ selectedVariant WRITE setSelectedVariant NOTIFY selectedChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)

public:
    explicit PageRangeFieldState(QObject *parent = nullptr);

    int pageCount() const { return pageCount_; }
    void setPageCount(int pageCount);
    // Sorted 0-based positions of the selected pages.
    QList<int> selected() const { return selected_; }
    void setSelected(const QList<int> &selected);
    QVariant selectedVariant() const;
    void setSelectedVariant(const QVariant &selected);

    QString text() const;
    QString error() const { return error_.value_or(QString()); }
    bool hasError() const { return error_.has_value(); }

    // The user changed the text: an error shown goes away.
    Q_INVOKABLE void edit(const QString &text);
    Q_INVOKABLE void submit();

signals:
    void pageCountChanged();
    void selectedChanged();
    void textChanged();
    void errorChanged();
    // The 0-based positions of a submitted text, ascending.
    void select(const QList<int> &positions);

private:
    void setText(const QString &text);
    void setError(std::optional<QString> error);

    int pageCount_ = 0;
    QList<int> selected_;
    // Made from the selection when first read.
    mutable std::optional<QString> text_;
    std::optional<QString> error_;
};

} // namespace paginor
