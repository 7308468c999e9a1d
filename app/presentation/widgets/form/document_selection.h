#pragma once

#include "presentation/widgets/form/selection_sheet.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace paginor {

class DialogPresenter;

// The kind of document chosen in the form of a department with a document list, as the list
// of its documents (roles `name`, `chosen`) for the box's sheet. "Outros" stands for a
// document named freely: choosing it empties the additional data, choosing a listed entry
// empties the free name (both texts are the form's: `otherTextCleared` and
// `additionalInfoCleared` ask it to empty them). Every choice is reported through `edited`
// (the document, "" for none, and whether "Outros" is on).
class DocumentSelection : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // The department's list; an empty one offers the "Tesouraria" list.
    Q_PROPERTY(QStringList documents READ documents WRITE setDocuments NOTIFY documentsChanged)
    // "" while none is chosen (and while "Outros" is on).
    Q_PROPERTY(QString selected READ selected NOTIFY changed)
    Q_PROPERTY(bool showOther READ showOther NOTIFY changed)
    Q_PROPERTY(QString displayText READ displayText NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool canInclude READ canInclude NOTIFY changed)
    // The field "Dado adicional (opcional)" is shown.
    Q_PROPERTY(bool showsAdditionalInfo READ showsAdditionalInfo NOTIFY changed)
    Q_PROPERTY(bool sheetOpen READ sheetOpen NOTIFY sheetOpenChanged)
    // The row of the chosen document, -1 while none is: where the sheet's keys start.
    Q_PROPERTY(int chosenRow READ chosenRow NOTIFY changed)
    // The presenter its sheet opens on (the window's DialogPresenter).
    Q_PROPERTY(QObject *dialogs READ dialogsObject WRITE setDialogsObject)

public:
    enum Role { TextRole = Qt::UserRole + 1, ChosenRole };

    static inline const QString kSheetUrl = QStringLiteral("qrc:/Paginor/presentation/widgets/form/DocumentSheet.qml");

    explicit DocumentSelection(QObject *parent = nullptr);
    // The presenter its sheet opens on (it must outlive this selection).
    void setDialogs(DialogPresenter &dialogs) { sheet_.setDialogs(dialogs); }
    QObject *dialogsObject() const { return sheet_.dialogsObject(); }
    void setDialogsObject(QObject *dialogs) { sheet_.setDialogsObject(dialogs); }

    // The values the form gives when the box is made ("" for none).
    Q_INVOKABLE void start(const QString &selected, bool showOther);
    Q_INVOKABLE void choose(const QString &document);
    Q_INVOKABLE bool isChosen(const QString &document) const;

    QCoro::Task<void> openSheet();
    Q_INVOKABLE void showSheet();

    QStringList documents() const;
    void setDocuments(const QStringList &documents);
    QString selected() const { return selected_; }
    bool showOther() const { return showOther_; }
    QString displayText() const;
    QString error() const;
    bool canInclude() const { return showOther_ || !selected_.isEmpty(); }
    bool showsAdditionalInfo() const { return !selected_.isEmpty() && !showOther_; }
    bool sheetOpen() const { return sheet_.isOpen(); }
    int chosenRow() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void documentsChanged();
    void changed();
    void edited(const QString &selected, bool showOther);
    void otherTextCleared();
    void additionalInfoCleared();
    void sheetOpenChanged();

private:
    void refresh();

    QStringList documents_;
    QString selected_;
    bool showOther_ = false;
    SelectionSheet sheet_{QUrl(kSheetUrl)};
};

} // namespace paginor
