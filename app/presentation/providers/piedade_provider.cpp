/*
 * Keeps the items of a Piedade session in step with the pages of DocumentProvider. Each item names
 * its page by id, kept in imagePath(), and the two sides of a C1 sheet share a pairId.
 * startSession() resets the state and lists the target folder in the background, and captured
 * pages then become items. Whenever the document changes, onPagesChanged() drops items whose page
 * is gone and discards readings made from an older rendering. generation_ tells background work
 * that its session is over, and reviewRevision_ rises with changes to the items or the known file
 * names. Methods that edit items leave the signal to their callers.
 */
#include "presentation/providers/piedade_provider.h"

#include "core/utils/console_line.h"
#include "core/utils/failure_type_name.h"
#include "domain/entities/state_error.h"
#include "domain/repositories/storage_repository.h"
#include "infrastructure/services/drafts/draft_session_service.h"
#include "presentation/navigation/qml_task_support.h"
#include "presentation/providers/document_provider.h"

#include <QPointer>
#include <QVariantMap>

#include <utility>

namespace paginor {

namespace {

const QString kNoSession = QStringLiteral("Nenhuma sessão da Piedade ativa.");
const QString kWholeC1Deleted = QStringLiteral("A ficha C1 foi excluída inteira: frente e verso ficam sempre juntos.");

// An empty optional becomes an invalid QVariant, which QML sees as undefined.
QVariant optionalValue(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant optionalValue(const std::optional<int> &value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

PiedadeProvider::PiedadeProvider(DocumentProvider &document, TextRecognitionRepository &recognizer,
                                 StorageRepository &storage, PdfRepository &pdf, ImagePipelineRepository &pipeline,
                                 QObject *parent)
    : QObject(parent)
    , document_(document)
    , recognizer_(recognizer)
    , storage_(storage)
    , pdf_(pdf)
    , pipeline_(pipeline)
{
    ensureQmlTasksRegistered();
    // Slots run in the order they were connected, so the items are already reconciled when
    // availabilityChanged goes out. Both sources are needed because canAddDocuments() depends on
    // this object's state and on whether the document is processing.
    connect(&document_, &DocumentProvider::changed, this, &PiedadeProvider::onPagesChanged);
    connect(&document_, &DocumentProvider::changed, this, &PiedadeProvider::availabilityChanged);
    connect(this, &PiedadeProvider::changed, this, &PiedadeProvider::availabilityChanged);
}

PiedadeProvider::~PiedadeProvider() = default;

void PiedadeProvider::dispose()
{
    disconnect(&document_, nullptr, this, nullptr);
    // A coroutine that resumes after this point may still call notify(); with signals blocked it
    // no longer reaches listeners.
    blockSignals(true);
}

void PiedadeProvider::notify()
{
    emit changed();
}

void PiedadeProvider::requireActive() const
{
    // Callers dereference form_ right after this check, so it has to come first in them.
    if (!form_)
        throw StateError(kNoSession);
}

// ---- session -----------------------------------------------------------------------------

void PiedadeProvider::startSession(DocumentFormData form, bool cover, PiedadeFileFormat format, bool c1Merged)
{
    // The document gets the form before it is moved into form_. The new fields are set after
    // clear(), because clear() empties form_ and c1Merged_.
    document_.beginPiedadeSession(form);
    clear();
    form_ = std::move(form);
    format_ = format;
    cover_ = cover;
    c1Merged_ = c1Merged;
    ++reviewRevision_;
    lastSavedCount_.reset();
    lastSavedFolder_.reset();
    notify();
    // The listing is not awaited: the session is usable at once, and a second signal follows when
    // the names arrive. The generation passed is the one clear() has just raised.
    loadExisting(generation_);
}

QCoro::Task<void> PiedadeProvider::loadExisting(std::uint64_t generation)
{
    // The listing may outlive the batch (the program closing while it runs).
    const QPointer<PiedadeProvider> self(this);
    QSet<QString> names;
    try {
        // folderPath() can throw, so it is called inside the try together with the listing.
        const QString folder = form_ ? form_->folderPath() : QString();
        names = co_await storage_.listFileNames(folder);
    } catch (...) {
        printConsoleLine(QStringLiteral("Piedade: não foi possível listar a pasta (")
                         + failureTypeName(std::current_exception()) + u')');
        names.clear();
    }
    // self is tested first because generation_ is a member of an object that may be gone. A
    // different generation means that the session was cleared or replaced meanwhile: a listing
    // started under generation 4 is dropped once clear() has made it 5.
    if (!self || generation != generation_)
        co_return;
    // Names are stored in lower case, so a lookup has to lower its candidate too. After a failed
    // listing the set is empty, but existingLoaded_ still becomes true.
    QSet<QString> lower;
    for (const QString &name : std::as_const(names))
        lower.insert(name.toLower());
    existingNames_ = std::move(lower);
    existingLoaded_ = true;
    ++reviewRevision_;
    notify();
}

void PiedadeProvider::clear()
{
    // Raising the generation makes a listing still under way discard its result. The last saved
    // count and folder are left alone, so they outlive discardSession(); startSession() resets
    // them itself. No signal is sent from here.
    ++generation_;
    form_.reset();
    c1Merged_ = false;
    items_.clear();
    existingNames_.clear();
    existingLoaded_ = false;
    appliedKeys_.clear();
    ocrCache_.clear();
    detectedKeys_.clear();
    strandedPageIds_.clear();
    joinedPairs_.clear();
    readAllFuture_.reset();
    status_.reset();
    importProgress_.reset();
    isImporting_ = false;
    cancelRequested_ = false;
    isSaving_ = false;
    uiError_.reset();
    ++reviewRevision_;
}

QCoro::Task<void> PiedadeProvider::discardSession()
{
    // form_ is emptied before the document ends its session, so page changes caused by that make
    // onPagesChanged() return at once.
    clear();
    notify();
    co_await document_.endPiedadeSession();
}

QCoro::QmlTask PiedadeProvider::discardSessionFromQml()
{
    return discardSession();
}

void PiedadeProvider::clearUiError()
{
    uiError_.reset();
    notify();
}

// ---- items -------------------------------------------------------------------------------

void PiedadeProvider::setItems(QList<PiedadeItem> items)
{
    items_ = std::move(items);
    ++reviewRevision_;
}

void PiedadeProvider::replace(const PiedadeItem &item)
{
    // An item that has been removed meanwhile is ignored and the revision stays as it is.
    const int index = indexOf(item.id());
    if (index < 0)
        return;
    items_[index] = item;
    ++reviewRevision_;
}

void PiedadeProvider::append(PiedadeItem item)
{
    items_.append(std::move(item));
    ++reviewRevision_;
}

int PiedadeProvider::indexOf(const QString &id) const
{
    for (int i = 0; i < items_.size(); ++i) {
        if (items_[i].id() == id)
            return i;
    }
    return -1;
}

QString PiedadeProvider::takeId(QChar prefix)
{
    // Items and pairs draw on one counter and differ by prefix: with the counter at 5, the first
    // side of a new C1 sheet takes c5 for the pair and i6 for the item. clear() does not reset the
    // counter, so a later session does not reuse ids.
    return prefix + QString::number(nextId_++);
}

void PiedadeProvider::addCapturedPages(const QStringList &pageIds)
{
    requireActive();
    for (const QString &pageId : pageIds) {
        // In a C1 session the order of the pages decides the pairing, so they are added one by
        // one. In a mixed session the type is still empty at this point.
        if (form_->piedadeType() == PiedadeDocumentType::fichaC1) {
            addC1(pageId);
            continue;
        }
        PiedadeItem::Details details;
        details.type = form_->piedadeType();
        details.customLabel = form_->piedadeCustomLabel();
        append(PiedadeItem(takeId(u'i'), pageId, details));
    }
    notify();
}

void PiedadeProvider::addC1(const QString &pageId)
{
    // Pages p1, p2 and p3 give a front, its back and the front of a new sheet. An open pair is
    // completed with the side it lacks, whichever that is.
    const std::optional<PiedadeItem> open = openPair();
    PiedadeItem::Details details;
    details.type = PiedadeDocumentType::fichaC1;
    details.customLabel = form_->piedadeCustomLabel();
    if (!open) {
        details.pairId = takeId(u'c');
        details.side = C1Side::front;
        append(PiedadeItem(takeId(u'i'), pageId, details));
        return;
    }
    details.pairId = open->pairId();
    details.side = open->side() == C1Side::front ? C1Side::back : C1Side::front;
    // Only a prontuario edited by hand is carried over to the second side, and it stays marked as
    // edited so that onPagesChanged() keeps it.
    if (open->prontuarioEdited()) {
        details.prontuario = open->prontuario();
        details.prontuarioEdited = true;
    }
    append(PiedadeItem(takeId(u'i'), pageId, details));
    // A pair counts as joined only once its second side is there. That is how onPagesChanged()
    // tells a sheet that lost a side from one still waiting for its back.
    joinedPairs_.insert(*open->pairId());
}

std::optional<PiedadeItem> PiedadeProvider::partnerOf(const PiedadeItem &item) const
{
    // Without this check two items with no pair would match, since two empty optionals compare
    // equal.
    if (!item.pairId())
        return std::nullopt;
    for (const PiedadeItem &other : items_) {
        if (other.id() != item.id() && other.pairId() == item.pairId())
            return other;
    }
    return std::nullopt;
}

QList<PiedadeItem> PiedadeProvider::withPartner(const PiedadeItem &item) const
{
    QList<PiedadeItem> group{item};
    if (const std::optional<PiedadeItem> partner = partnerOf(item))
        group.append(*partner);
    return group;
}

std::optional<PiedadeItem> PiedadeProvider::openPair() const
{
    for (const PiedadeItem &item : items_) {
        if (isC1(item) && !partnerOf(item))
            return item;
    }
    return std::nullopt;
}

int PiedadeProvider::pageIndex(const QString &pageId) const
{
    // The index holds only until the next page change, so callers look it up again before each
    // removal.
    const QList<DocumentPage> pages = document_.pages();
    for (int i = 0; i < pages.size(); ++i) {
        if (pages[i].id() == pageId)
            return i;
    }
    return -1;
}

std::optional<QString> PiedadeProvider::renderKeyOf(const PiedadeItem &item) const
{
    const std::optional<DocumentPage> page = pageOf(item);
    if (!page)
        return std::nullopt;
    return DraftSessionService::renderKey(*page);
}

void PiedadeProvider::onPagesChanged()
{
    if (!form_)
        return;
    const QList<DocumentPage> pages = document_.pages();
    // The pointers lead into the local list above, which has to stay unchanged for as long as the
    // map is used.
    QHash<QString, const DocumentPage *> byId;
    for (const DocumentPage &page : pages)
        byId.insert(page.id(), &page);

    // Work on snapshots: removing a page below re-enters this method.
    QList<PiedadeItem> kept;
    for (const PiedadeItem &item : std::as_const(items_)) {
        if (byId.contains(item.imagePath()))
            kept.append(item);
    }
    bool changedItems = kept.size() != items_.size();
    QHash<QString, int> perPair;
    for (const PiedadeItem &item : std::as_const(kept)) {
        if (item.pairId())
            ++perPair[*item.pairId()];
    }

    // A joined pair with one side left is an orphan: if c5 had front and back and the back's page
    // was deleted, the front is dropped too. This applies to C1 sessions only; in a mixed session
    // the remaining side stays.
    QList<PiedadeItem> orphans;
    if (form_->piedadeType() == PiedadeDocumentType::fichaC1) {
        for (const PiedadeItem &item : std::as_const(kept)) {
            if (item.pairId() && joinedPairs_.contains(*item.pairId()) && perPair.value(*item.pairId()) == 1)
                orphans.append(item);
        }
    }
    if (!orphans.isEmpty()) {
        QSet<QString> orphanIds;
        for (const PiedadeItem &orphan : std::as_const(orphans)) {
            orphanIds.insert(orphan.id());
            // Forgotten before its page is removed further down, so the nested call does not
            // report the same sheet again.
            joinedPairs_.remove(*orphan.pairId());
        }
        kept.removeIf([&orphanIds](const PiedadeItem &item) { return orphanIds.contains(item.id()); });
        uiError_ = UiError{kWholeC1Deleted, false};
        changedItems = true;
    }
    // Drops pairs that no longer have both sides, such as those whose two pages went at once.
    // perPair still holds the counts taken before the orphans left.
    for (auto it = joinedPairs_.begin(); it != joinedPairs_.end();) {
        if (perPair.value(*it) != 2)
            it = joinedPairs_.erase(it);
        else
            ++it;
    }
    if (changedItems)
        setItems(kept);

    // Both maps are keyed by item id and would otherwise keep entries of removed items.
    QSet<QString> present;
    for (const PiedadeItem &item : std::as_const(items_))
        present.insert(item.id());
    for (QHash<QString, QString> *keys : {&appliedKeys_, &detectedKeys_}) {
        keys->removeIf([&present](const auto &entry) { return !present.contains(entry.key()); });
    }
    const auto currentKey = [this, &byId](const QString &itemId) -> std::optional<QString> {
        const int index = indexOf(itemId);
        if (index < 0)
            return std::nullopt;
        const DocumentPage *page = byId.value(items_[index].imagePath());
        if (!page)
            return std::nullopt;
        return DraftSessionService::renderKey(*page);
    };
    // A cached text is valid only for the rendering it was read from. An item or page that is gone
    // yields an empty key, which differs from any stored one, so its entry goes as well.
    ocrCache_.removeIf([&currentKey](const auto &entry) { return currentKey(entry.key()) != entry.value().renderKey; });

    // The loop runs over a copy because replace() changes items_ on the way.
    const QList<PiedadeItem> snapshot = items_;
    for (const PiedadeItem &item : snapshot) {
        const auto detected = detectedKeys_.constFind(item.id());
        const auto applied = appliedKeys_.constFind(item.id());
        const bool hasDetected = detected != detectedKeys_.cend();
        const bool hasApplied = applied != appliedKeys_.cend();
        if (!hasDetected && !hasApplied)
            continue;
        const std::optional<QString> key = currentKey(item.id());
        // A stale detection makes the reading stale too, but not the reverse: when only the
        // applied key differs, the item keeps its type, side and pair.
        const bool staleDetection = hasDetected && std::optional<QString>(*detected) != key;
        const bool staleReading = staleDetection || (hasApplied && std::optional<QString>(*applied) != key);
        if (!staleReading)
            continue;
        const int index = indexOf(item.id());
        if (index < 0)
            continue;
        // The group is taken before the pair id is cleared below; afterwards the other side could
        // no longer be found.
        const QList<PiedadeItem> group = withPartner(items_[index]);
        if (staleDetection) {
            detectedKeys_.remove(item.id());
            // The pair is dissolved on purpose here, so it must not look like a sheet that lost a
            // side on the next change.
            if (items_[index].pairId())
                joinedPairs_.remove(*items_[index].pairId());
            replace(items_[index].copyWith({.type = std::optional<PiedadeDocumentType>(),
                                            .side = std::optional<C1Side>(),
                                            .pairId = std::optional<QString>()}));
        }
        // Both sides lose the reading, as they belong to one sheet. Values edited by hand are
        // kept, while the others and the uncertainty marks are reset.
        for (const PiedadeItem &member : group) {
            appliedKeys_.remove(member.id());
            const int at = indexOf(member.id());
            if (at < 0)
                continue;
            // The member in the group is an earlier copy; writing it back would restore the type
            // and pair just cleared, so the current item is read again.
            const PiedadeItem &current = items_[at];
            replace(current.copyWith(
                {.prontuario = current.prontuarioEdited() ? current.prontuario() : std::optional<QString>(),
                 .numero = current.numeroEdited() ? current.numero() : std::optional<QString>(),
                 .prontuarioUncertain = false,
                 .numeroUncertain = false}));
        }
        changedItems = true;
    }
    if (changedItems)
        notify();

    // Pages are removed last because each removal calls this method again. By now the items and
    // maps are settled, so the nested call finds nothing more of these orphans. The index is
    // looked up each time, as a removal shifts the later pages.
    for (const PiedadeItem &orphan : std::as_const(orphans)) {
        const int index = pageIndex(orphan.imagePath());
        if (index >= 0)
            document_.removePage(index);
    }
    // Removal waits while holdingStranded_ is above zero; the ids stay in the set for a later
    // change.
    if (!strandedPageIds_.isEmpty() && holdingStranded_ == 0)
        removeStranded();
}

void PiedadeProvider::removeStranded()
{
    // A copy is walked because removing a page can re-enter this method and change the set. An id
    // leaves the set when its page is gone or was removed; if the document refuses, it stays for
    // another attempt.
    const QSet<QString> stranded = strandedPageIds_;
    for (const QString &pageId : stranded) {
        const int index = pageIndex(pageId);
        if (index < 0 || document_.removePage(index))
            strandedPageIds_.remove(pageId);
    }
}

bool PiedadeProvider::removeItem(const QString &id)
{
    const int index = indexOf(id);
    if (index < 0 || document_.isProcessing())
        return false;
    const PiedadeItem item = items_[index];
    // In a mixed session just the item itself goes; otherwise the other side of its sheet goes
    // with it.
    const QList<PiedadeItem> group = isMixedSession() ? QList<PiedadeItem>{item} : withPartner(item);
    QSet<QString> ids;
    for (const PiedadeItem &member : group)
        ids.insert(member.id());
    QList<PiedadeItem> rest = items_;
    rest.removeIf([&ids](const PiedadeItem &other) { return ids.contains(other.id()); });
    // The items leave before their pages, so the calls to onPagesChanged() set off by removePage()
    // see no half sheet and raise no message.
    setItems(std::move(rest));
    if (item.pairId())
        joinedPairs_.remove(*item.pairId());
    for (const PiedadeItem &member : group) {
        appliedKeys_.remove(member.id());
        const int page = pageIndex(member.imagePath());
        if (page >= 0)
            document_.removePage(page);
    }
    notify();
    return true;
}

// ---- views -------------------------------------------------------------------------------

bool PiedadeProvider::isMixedSession() const
{
    return form_ && !form_->piedadeType();
}

bool PiedadeProvider::collectsFichaC1() const
{
    return form_ && form_->piedadeType() == PiedadeDocumentType::fichaC1;
}

std::optional<PiedadeItem> PiedadeProvider::itemById(const QString &id) const
{
    const int index = indexOf(id);
    if (index < 0)
        return std::nullopt;
    return items_[index];
}

std::optional<DocumentPage> PiedadeProvider::pageOf(const PiedadeItem &item) const
{
    const QList<DocumentPage> pages = document_.pages();
    for (const DocumentPage &page : pages) {
        if (page.id() == item.imagePath())
            return page;
    }
    return std::nullopt;
}

std::optional<QString> PiedadeProvider::folderPath() const
{
    if (!form_)
        return std::nullopt;
    // A folder that cannot be formed from the form is reported as none, which lets the QML
    // property be read at any time.
    try {
        return form_->folderPath();
    } catch (...) {
        return std::nullopt;
    }
}

bool PiedadeProvider::canAddDocuments() const
{
    return form_ && !readAllFuture_ && activeReads_ == 0 && !isImporting_ && !isSaving_ && !document_.isProcessing();
}

std::optional<HomeFolder> PiedadeProvider::lastSavedHomeFolder() const
{
    if (!lastSavedFolder_)
        return std::nullopt;
    return HomeFolder::tryParse(*lastSavedFolder_);
}

std::optional<int> PiedadeProvider::incompletePairFicha() const
{
    if (!openPair())
        return std::nullopt;
    // While a pair is open, the next step belongs to that same sheet, so its number is the one
    // wanted here.
    return nextC1Step().ficha;
}

int PiedadeProvider::completePairs() const
{
    // Both sides of a sheet pass the test, and the set counts them once.
    QSet<QString> pairs;
    for (const PiedadeItem &item : items_) {
        if (isC1(item) && item.pairId() && partnerOf(item))
            pairs.insert(*item.pairId());
    }
    return int(pairs.size());
}

PiedadeProvider::C1Step PiedadeProvider::nextC1Step() const
{
    QSet<QString> pairs;
    for (const PiedadeItem &item : items_) {
        if (isC1(item) && item.pairId())
            pairs.insert(*item.pairId());
    }
    // With one full sheet and one front, the count is 2 and the next step is the back of sheet 2.
    // Once that is added, it is the front of sheet 3.
    const int count = int(pairs.size());
    const std::optional<PiedadeItem> open = openPair();
    if (!open)
        return {count + 1, C1Side::front};
    return {count, open->side() == C1Side::front ? C1Side::back : C1Side::front};
}

QList<PiedadeProvider::C1Pair> PiedadeProvider::c1Pairs() const
{
    // Sheets are listed in the order in which their first side appears among the items, and
    // positions maps a pair id to its place in the list.
    QList<C1Pair> pairs;
    QHash<QString, int> positions;
    for (const PiedadeItem &item : items_) {
        if (!isC1(item))
            continue;
        const QString pairId = item.pairId().value_or(QString());
        auto position = positions.constFind(pairId);
        if (position == positions.cend()) {
            // The place is taken before the append, so the first sheet gets position 0 and number
            // 1.
            position = positions.insert(pairId, int(pairs.size()));
            pairs.append(
                C1Pair{.back = std::nullopt, .ficha = int(pairs.size()) + 1, .front = std::nullopt, .pairId = pairId});
        }
        // The reference is taken after any append, which could otherwise move the elements and
        // leave it dangling.
        C1Pair &pair = pairs[*position];
        if (item.side() == C1Side::back)
            pair.back = item;
        else
            pair.front = item;
    }
    return pairs;
}

QVariant PiedadeProvider::statusValue() const
{
    return optionalValue(status_);
}

QVariant PiedadeProvider::importProgressValue() const
{
    if (!importProgress_)
        return {};
    return QVariantMap{{QStringLiteral("done"), importProgress_->done},
                       {QStringLiteral("total"), importProgress_->total}};
}

QVariant PiedadeProvider::uiErrorValue() const
{
    if (!uiError_)
        return {};
    return QVariantMap{{QStringLiteral("message"), uiError_->message},
                       {QStringLiteral("retryable"), uiError_->retryable}};
}

QVariant PiedadeProvider::lastSavedCountValue() const
{
    return optionalValue(lastSavedCount_);
}

QVariant PiedadeProvider::lastSavedFolderValue() const
{
    return optionalValue(lastSavedFolder_);
}

QVariant PiedadeProvider::folderPathValue() const
{
    return optionalValue(folderPath());
}

QVariant PiedadeProvider::incompletePairFichaValue() const
{
    return optionalValue(incompletePairFicha());
}

} // namespace paginor
