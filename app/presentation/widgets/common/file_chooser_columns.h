#pragma once

#include <QStyledItemDelegate>

namespace paginor {

// Draws the file chooser's size and modification-date columns in the program's locale: the
// chooser's QFileSystemModel writes them in the system's (English under a desktop that sets no
// language). A delegate and not a proxy model: the chooser matches typed names against its
// model's own indexes, and a proxy in between loses all but one of several typed names.
class FileChooserColumns : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int sizeColumn = 1;
    static constexpr int kindColumn = 2;
    static constexpr int modifiedColumn = 3;

    using QStyledItemDelegate::QStyledItemDelegate;

    // What the row shows in its column: the size or date in the program's locale, else the
    // model's own text.
    QString shownText(const QModelIndex &index) const;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace paginor
