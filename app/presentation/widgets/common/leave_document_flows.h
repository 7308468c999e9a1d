#pragma once

#include "core/utils/value_names.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace paginor {

class DialogPresenter;
class DocumentProvider;
class HomeProvider;
class LeavableBatch;
class Navigator;
class TransientMessageQueue;

// What the leave-document dialog answers.
enum class DiscardChoice { keepDraft, discard, cancel };
inline constexpr ValueNames<DiscardChoice, 3> discardChoiceNames = {{
    {DiscardChoice::keepDraft, u"keepDraft"},
    {DiscardChoice::discard, u"discard"},
    {DiscardChoice::cancel, u"cancel"},
}};

// What the pending-draft dialog answers.
enum class DraftConflictChoice { keep, discard };
inline constexpr ValueNames<DraftConflictChoice, 2> draftConflictChoiceNames = {{
    {DraftConflictChoice::keep, u"keep"},
    {DraftConflictChoice::discard, u"discard"},
}};

// The ways back from a document (or a batch) to the home screen, with the questions they
// ask first, and the dialog that settles a pending draft before another document starts.
// Made as a child of a screen (or of a part of it), it names that screen: after every wait it
// goes on only while the screen is still shown. While the document is working, nothing is
// asked and nothing moves.
class LeaveDocumentFlows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with its services, by a screen's controller or LeaveFlows.makeFor")

public:
    static inline const QString kDefaultDiscardLabel = QStringLiteral("Começar novo");

    using BatchLookup = std::function<LeavableBatch *()>;
    // What the flows work with; they must outlive the flows.
    struct Services
    {
        DocumentProvider *document = nullptr;
        // May be none.
        HomeProvider *home = nullptr;
        Navigator *navigator = nullptr;
        DialogPresenter *dialogs = nullptr;
        TransientMessageQueue *messages = nullptr;
        // Answers the batch when one exists; may be empty.
        BatchLookup batch{};
    };

    explicit LeaveDocumentFlows(QObject *parent = nullptr);
    LeaveDocumentFlows(Services services, QObject *parent);

    void setServices(Services services);

    // The home button of an app bar: `confirmLeave` when a document or batch may be open,
    // `fromEditForm` on the form that edits a saved PDF.
    Q_INVOKABLE QCoro::QmlTask goToHome(bool confirmLeave, bool fromEditForm);
    Q_INVOKABLE QCoro::QmlTask leaveDocumentToHome();
    // After the user deleted every page.
    Q_INVOKABLE QCoro::QmlTask discardDocumentToHome();
    // Closing the window leaves a batch as the home button does: a batch holding unsaved
    // documents asks first. Whether it must ask, and the question (true: the batch was
    // discarded and the window may close). A document needs no question: its draft is kept.
    Q_INVOKABLE bool closingAsks() const;
    Q_INVOKABLE QCoro::QmlTask confirmCloseWindow();
    // Answers "keep", "discard" or null.
    Q_INVOKABLE QCoro::QmlTask askDraftConflict(const QString &discardLabel = kDefaultDiscardLabel);

    QCoro::Task<void> goToHomeTask(bool confirmLeave, bool fromEditForm);
    QCoro::Task<void> leaveToHome();
    QCoro::Task<void> discardToHome();
    // True when the user may leave: the document was kept in its draft or discarded.
    QCoro::Task<bool> confirmLeaveCurrentDocument();
    // `keep` answers whether it did its work; when it did not, the user stays.
    QCoro::Task<bool> confirmLeaveDocument(std::function<void()> discard, std::function<QCoro::Task<bool>()> keep);
    QCoro::Task<DiscardChoice> showDiscardDocumentDialog();
    QCoro::Task<bool> confirmLeavePiedadeSession(LeavableBatch &batch);
    LeavableBatch *activePiedadeSession() const;
    QCoro::Task<bool> confirmDiscardDocument(bool savedPdf);
    QCoro::Task<std::optional<DraftConflictChoice>>
    showDraftConflictDialog(QString discardLabel = kDefaultDiscardLabel);

private:
    bool hasServices() const;
    bool stillShown() const;
    // Writes the draft, then closes the document; on a failed write it stays open and the
    // user is told why.
    QCoro::Task<bool> keepDraftAndClose();

    QPointer<DocumentProvider> document_;
    QPointer<HomeProvider> home_;
    Navigator *navigator_ = nullptr;
    DialogPresenter *dialogs_ = nullptr;
    TransientMessageQueue *messages_ = nullptr;
    BatchLookup batch_;
};

} // namespace paginor
