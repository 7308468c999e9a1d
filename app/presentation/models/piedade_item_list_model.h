#pragma once

#include "domain/entities/c1_side.h"
#include "domain/entities/piedade_document_type.h"
#include "domain/entities/piedade_issue.h"
#include "presentation/models/keyed_list_model.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace paginor {

class PageImageProvider;
class PiedadeItem;
class PiedadeProvider;

// What one card of the review list shows of its item, and which of its actions it offers.
struct PiedadeCardRow
{
    QString itemId;
    QString label;
    int position = 0;
    QString positionLabel;
    // None when the item has none; QML reads it as a PiedadeIssues value.
    std::optional<PiedadeIssue> issue;
    QString issueMessage;
    // What assistive technology reads of the card: its picture's button by the card's label
    // and place (labels repeat: "Tipo não identificado"), and its status.
    QString editImageName;
    QString statusText;
    // Empty while the item is incomplete.
    QString proposedName;
    // Empty without a picture.
    QString thumbnailSource;
    // None when not set; QML reads them as PiedadeDocumentTypes values.
    std::optional<PiedadeDocumentType> type;
    std::optional<C1Side> side;
    QString customLabel;
    QString prontuario;
    QString numero;
    // The item's type has a número field.
    bool showNumero = false;
    // A mixed batch: the card offers the type selector.
    bool showTypeSelector = false;
    // A mixed batch and an item of type "outros".
    bool showLabelField = false;
    bool canSwap = false;
    bool canSaveAsSequence = false;
    bool canUndoSequence = false;
    bool canPairWithNext = false;
    bool deletesPair = false;
    bool inMergedPair = false;
    bool backOfMergedPair = false;

    friend bool operator==(const PiedadeCardRow &, const PiedadeCardRow &) = default;
};

// The cards of the review screen, keyed by item id, and what each card does to its item. The
// rows come from the batch it follows: every item, or with "Mostrar só para revisar" those
// with an issue and those that had one since the switch was turned (an item fixed meanwhile
// stays until the switch is turned again). It follows each new list with row-level removes,
// moves, inserts and changes, so a card keeps its typed text and its focus while items come,
// go and change. Whoever follows the batch's changes calls `trackIssues` and `refresh`.
// The base is named whole: QML's type registry finds a base by the name written here.
class PiedadeItemListModel : public paginor::KeyedListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool onlyToReview READ onlyToReview WRITE setOnlyToReview NOTIFY filterChanged)

public:
    static inline const QString kNotAPair = QStringLiteral("O item seguinte não é uma Ficha C1 do outro lado.");

    static QString positionLabelFor(int position, int total);
    // "Revisar: <the issue's message>", or "OK" without an issue.
    static QString statusTextFor(const QString &issueMessage, bool hasIssue);

    enum Role {
        ItemIdRole = Qt::UserRole + 1,
        LabelRole,
        PositionRole,
        PositionLabelRole,
        IssueRole,
        IssueMessageRole,
        ProposedNameRole,
        ThumbnailSourceRole,
        TypeRole,
        SideRole,
        CustomLabelRole,
        ProntuarioRole,
        NumeroRole,
        ShowNumeroRole,
        ShowTypeSelectorRole,
        ShowLabelFieldRole,
        CanSwapRole,
        CanSaveAsSequenceRole,
        CanUndoSequenceRole,
        CanPairWithNextRole,
        DeletesPairRole,
        InMergedPairRole,
        BackOfMergedPairRole,
        EditImageNameRole,
        StatusTextRole,
    };

    using KeyedListModel::KeyedListModel;

    // The batch whose items it lists (it must outlive this model); without `images` the cards
    // show no thumbnails.
    void follow(PiedadeProvider *batch, PageImageProvider *images);
    bool onlyToReview() const { return onlyToReview_; }
    // Empties the tracked items and starts again from those with an issue now.
    void setOnlyToReview(bool on);
    // With the filter on, the items with an issue now stay listed from here on.
    void trackIssues();
    const QSet<QString> &trackedIds() const { return trackedIds_; }
    // The rows anew from the batch.
    void refresh();
    QStringList visibleIds() const;

    void update(const QList<PiedadeCardRow> &rows);
    const QList<PiedadeCardRow> &rows() const { return rows_; }

    // The cards' actions.
    Q_INVOKABLE void setProntuario(const QString &id, const QString &text);
    Q_INVOKABLE void setNumero(const QString &id, const QString &text);
    Q_INVOKABLE void setCustomLabel(const QString &id, const QString &text);
    // Type and side as PiedadeDocumentTypes values; a number that is no type changes nothing,
    // one that is no side is none.
    Q_INVOKABLE void setType(const QString &id, int type, int side);
    Q_INVOKABLE void confirmNoNumero(const QString &id);
    Q_INVOKABLE void confirmReading(const QString &id);
    Q_INVOKABLE void saveAsSequence(const QString &id, bool enabled);
    Q_INVOKABLE void swap(const QString &id);
    Q_INVOKABLE void pairWithNext(const QString &id);
    // Not awaited: the overlay follows the reading.
    Q_INVOKABLE void readAgain(const QString &id);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void filterChanged();
    // A card's action the batch turned down, with the text that says why.
    void refused(const QString &text);

private:
    bool mixed() const;
    QStringList idsToReview() const;
    PiedadeCardRow rowFor(const PiedadeItem &item, int position, int total, const QSet<QString> &merged) const;

    QPointer<PiedadeProvider> batch_;
    PageImageProvider *images_ = nullptr;
    bool onlyToReview_ = false;
    QSet<QString> trackedIds_;
    QList<PiedadeCardRow> rows_;
};

} // namespace paginor
