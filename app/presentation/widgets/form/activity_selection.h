#pragma once

#include "presentation/widgets/form/selection_sheet.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace paginor {

class DialogPresenter;

// The activities ticked in the volunteer form and their tick rules, as a list of the
// activities (roles `name`, `ticked`, `available`) for the box's sheet. "Relatório" stands
// alone and locks the others; "Outros" stands for a free activity: ticking it empties the
// ticked set, and further activities may be ticked beside it. The free text itself is the
// form's: it comes in as `otherText`, and `otherTextCleared` asks the form to empty it.
// Every change is reported through `edited` with a copy of the set.
class ActivitySelection : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList selected READ selected NOTIFY changed)
    Q_PROPERTY(bool showOther READ showOther NOTIFY changed)
    Q_PROPERTY(bool locked READ locked NOTIFY changed)
    Q_PROPERTY(bool canInclude READ canInclude NOTIFY changed)
    // The error line of the box ("" when none).
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString otherText READ otherText WRITE setOtherText NOTIFY otherTextChanged)
    // What the box shows ("" shows its hint).
    Q_PROPERTY(QString displayText READ displayText NOTIFY displayTextChanged)
    Q_PROPERTY(bool sheetOpen READ sheetOpen NOTIFY sheetOpenChanged)
    // The presenter its sheet opens on (the window's DialogPresenter).
    Q_PROPERTY(QObject *dialogs READ dialogsObject WRITE setDialogsObject)

public:
    enum Role { TextRole = Qt::UserRole + 1, TickedRole, EnabledRole };

    static inline const QString kSheetUrl = QStringLiteral("qrc:/Paginor/presentation/widgets/form/ActivitySheet.qml");

    explicit ActivitySelection(QObject *parent = nullptr);
    // The presenter its sheet opens on (it must outlive this selection).
    void setDialogs(DialogPresenter &dialogs) { sheet_.setDialogs(dialogs); }
    QObject *dialogsObject() const { return sheet_.dialogsObject(); }
    void setDialogsObject(QObject *dialogs) { sheet_.setDialogsObject(dialogs); }

    // The values the form gives when the box is made; activities outside the list are kept.
    Q_INVOKABLE void start(const QStringList &selected, bool showOther);

    Q_INVOKABLE bool isTicked(const QString &activity) const;
    // False for an entry that is not ticked while "Relatório" locks the set.
    Q_INVOKABLE bool isEnabled(const QString &activity) const;
    // A tap on an entry's tick box; a locked entry does nothing.
    Q_INVOKABLE void toggle(const QString &activity);
    // "Limpar".
    Q_INVOKABLE void clear();

    // Opens the sheet of tick boxes; a second call while it is open does nothing. Completes
    // when the sheet has closed.
    QCoro::Task<void> openSheet();
    Q_INVOKABLE void showSheet();

    QStringList selected() const { return selected_; }
    bool showOther() const { return showOther_; }
    bool locked() const;
    bool canInclude() const { return !selected_.isEmpty() || showOther_; }
    QString error() const;
    QString otherText() const { return otherText_; }
    void setOtherText(const QString &text);
    QString displayText() const;
    bool sheetOpen() const { return sheet_.isOpen(); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void changed();
    void edited(const QStringList &selected, bool showOther);
    void otherTextCleared();
    void otherTextChanged();
    void displayTextChanged();
    void sheetOpenChanged();

private:
    void apply(QStringList selected, bool showOther, bool clearOtherText);
    void refresh();
    void refreshDisplayText();

    QStringList selected_;
    bool showOther_ = false;
    QString otherText_;
    QString shownText_;
    SelectionSheet sheet_{QUrl(kSheetUrl)};
};

} // namespace paginor
