/*
 * Reads the text of the pages and fills in the items' values, detecting the type of items that
 * have none. `readAll` and `readItem` both go through `readGroup`, which takes an item with its
 * Ficha C1 partner, collects texts through `ocrAll` and `ocrFor`, and ends in `applyRead`. The
 * render key stands for one version of a page: `ocrCache_` keeps the text with its key, and
 * `appliedKeys_` the key whose values the item already has. Keys and `generation_` are compared
 * after waits, so text from an older page or session is not applied. `setType` goes back to the
 * cached text when it is still current.
 */
#include "presentation/providers/piedade_provider.h"

#include "core/utils/console_line.h"
#include "core/utils/failure_type_name.h"
#include "domain/entities/piedade_extraction.h"
#include "domain/repositories/text_recognition_repository.h"
#include "domain/services/piedade_extractor.h"
#include "domain/services/piedade_naming.h"
#include "domain/services/piedade_type_detector.h"
#include "infrastructure/services/drafts/draft_session_service.h"
#include "presentation/providers/document_provider.h"

#include <QCoroFuture>

#include <algorithm>
#include <exception>

namespace paginor {

namespace {

// Front first; the prontuário chosen is the first one read, marked uncertain when the sides
// disagree.
std::optional<PiedadeExtraction> combine(const QList<std::optional<PiedadeExtraction>> &extractions)
{
    QList<PiedadeExtraction> withProntuario;
    for (const std::optional<PiedadeExtraction> &extraction : extractions) {
        if (extraction && extraction->prontuario)
            withProntuario.append(*extraction);
    }
    std::optional<PiedadeExtraction> chosen;
    // The whole extraction is taken, so the numero comes from the same side as the prontuário.
    // With no prontuário on either side, the first entry is used, even if it is empty.
    if (!withProntuario.isEmpty())
        chosen = withProntuario.first();
    else if (!extractions.isEmpty())
        chosen = extractions.first();
    if (!chosen || extractions.size() < 2)
        return chosen;
    QSet<QString> distinct;
    for (const PiedadeExtraction &extraction : std::as_const(withProntuario))
        distinct.insert(*extraction.prontuario);
    // Sides reading "123" and "128" keep the front's 123 but mark it uncertain. A side without a
    // prontuário is no disagreement, and doubt already on the chosen side stays.
    chosen->uncertain = distinct.size() > 1 || chosen->uncertain;
    return chosen;
}

// The item with what was read; values typed by hand stay unless forced.
PiedadeItem applyExtraction(const PiedadeItem &item, const std::optional<PiedadeExtraction> &read, bool force)
{
    const bool uncertain = read && read->uncertain;
    PiedadeItem::Changes changes;
    if (!item.prontuarioEdited() || force) {
        const std::optional<QString> prontuario = read ? read->prontuario : std::nullopt;
        changes.prontuario = prontuario;
        changes.prontuarioEdited = false;
        // Doubt is marked only beside a value; when nothing was read there is nothing to doubt.
        changes.prontuarioUncertain = prontuario ? uncertain : false;
    }
    if (item.type() && item.type()->hasNumero() && (force || !item.numeroEdited())) {
        const std::optional<QString> raw = read ? read->numero : std::nullopt;
        std::optional<QString> numero;
        if (raw) {
            // When the normaliser gives no result, the raw text is kept, so what was read is still
            // there to correct by hand.
            numero = PiedadeNaming::normalizeNumero(*item.type(), raw);
            if (!numero)
                numero = raw;
        }
        changes.numero = numero;
        changes.numeroEdited = false;
        changes.numeroUncertain = raw ? uncertain : false;
        changes.noNumeroConfirmed = false;
    }
    return item.copyWith(changes);
}

QStringList idsOf(const QList<PiedadeItem> &items)
{
    QStringList ids;
    for (const PiedadeItem &item : items)
        ids.append(item.id());
    return ids;
}

} // namespace

QCoro::Task<void> PiedadeProvider::readAll()
{
    requireActive();
    if (readAllFuture_) {
        // A copy is awaited because `readAllInto` empties the member before it finishes the
        // promise.
        const QFuture<void> running = *readAllFuture_;
        co_await running;
        co_return;
    }
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    // Taken before the reading starts: one that needs no wait has already ended below.
    const QFuture<void> running = promise->future();
    readAllFuture_ = running;
    // The token identifies this run. If a newer run has taken over `readAllFuture_`, the older one
    // sees a different token when it ends and leaves the newer future and status alone.
    const std::uint64_t token = ++readAllToken_;
    // Not awaited here: the end and any exception arrive through the promise, which every caller
    // sharing the run waits on.
    readAllInto(std::move(promise), generation_, token);
    co_await running;
}

QCoro::QmlTask PiedadeProvider::readAllFromQml()
{
    return readAll();
}

QCoro::Task<void> PiedadeProvider::readAllInto(std::shared_ptr<QPromise<void>> promise, std::uint64_t generation,
                                               std::uint64_t token)
{
    std::exception_ptr failure;
    try {
        co_await readEachGroup(generation);
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before the promise finishes, so a caller that resumes no longer finds a reading
    // under way and can start a new one.
    if (readAllFuture_ && readAllToken_ == token) {
        readAllFuture_.reset();
        status_.reset();
        notify();
    }
    if (failure)
        promise->setException(failure);
    promise->finish();
}

QCoro::Task<void> PiedadeProvider::readEachGroup(std::uint64_t generation)
{
    // A Ficha C1 pair is read as one group, from its first item.
    QStringList ids;
    QSet<QString> pairs;
    for (const PiedadeItem &item : std::as_const(items_)) {
        if (isC1(item) && item.pairId()) {
            if (pairs.contains(*item.pairId()))
                continue;
            pairs.insert(*item.pairId());
        }
        ids.append(item.id());
    }
    for (int j = 0; j < ids.size() && generation == generation_; ++j) {
        status_ = QStringLiteral("Lendo documentos (%1 de %2)").arg(j + 1).arg(ids.size());
        notify();
        co_await readGroup(ids[j], false, generation);
    }
}

QCoro::Task<void> PiedadeProvider::readItem(QString id, bool force)
{
    requireActive();
    co_await readGroup(id, force, generation_);
    notify();
}

QCoro::QmlTask PiedadeProvider::readItemFromQml(const QString &id, bool force)
{
    return readItem(id, force);
}

// For `reextract`, which starts a reading without waiting for it: an exception would have no
// caller to reach, so it is dropped.
QCoro::Task<void> PiedadeProvider::readItemQuietly(QString id)
{
    try {
        co_await readItem(id);
    } catch (...) { }
}

QList<PiedadeItem> PiedadeProvider::sortedGroup(const PiedadeItem &item) const
{
    QList<PiedadeItem> group = withPartner(item);
    // `combine` and `applyRead` prefer the earliest member, so the front has to come first. An
    // item without a side sorts like a front, and the stable sort keeps the list order otherwise.
    std::stable_sort(group.begin(), group.end(), [](const PiedadeItem &a, const PiedadeItem &b) {
        return a.side() != C1Side::back && b.side() == C1Side::back;
    });
    return group;
}

// A member without a render key is left out of the map, and `readGroup` treats that absence as
// part of the comparison.
QHash<QString, QString> PiedadeProvider::renderKeys(const QList<PiedadeItem> &group) const
{
    QHash<QString, QString> keys;
    for (const PiedadeItem &member : group) {
        if (const std::optional<QString> key = renderKeyOf(member))
            keys.insert(member.id(), *key);
    }
    return keys;
}

QCoro::Task<void> PiedadeProvider::readGroup(QString id, bool force, std::uint64_t generation)
{
    int index = indexOf(id);
    if (index < 0)
        co_return;
    QStringList group = idsOf(sortedGroup(items_[index]));
    auto keys = std::make_shared<QHash<QString, QString>>(renderKeys(sortedGroup(items_[index])));
    if (!force) {
        // The group is current only if every member is: a front applied at its present key does
        // not help when its back has no applied key yet. A key missing on both sides counts as
        // equal.
        const bool current = std::all_of(group.cbegin(), group.cend(), [this, &keys](const QString &member) {
            const auto applied = appliedKeys_.constFind(member);
            const auto key = keys->constFind(member);
            const bool hasApplied = applied != appliedKeys_.cend();
            const bool hasKey = key != keys->cend();
            return hasApplied == hasKey && (!hasApplied || *applied == *key);
        });
        if (current)
            co_return;
    }

    ++activeReads_;
    notify();
    // The destructor lowers the count on every way out, early returns and exceptions included, so
    // `isReading` does not stay true.
    struct Release
    {
        int &count;
        ~Release() { --count; }
    } release{activeReads_};

    auto texts = std::make_shared<QHash<QString, std::optional<OcrPage>>>();
    if (!co_await ocrAll(group, texts, keys, force, generation))
        co_return;
    // Looked up again because items may have been added or removed during the wait.
    index = indexOf(id);
    if (index >= 0 && !items_[index].type()) {
        const std::optional<OcrPage> text = texts->value(id);
        if (text) {
            if (const std::optional<PiedadeTypeGuess> guess = PiedadeTypeDetector::detect(*text)) {
                // Detection may join this item to a neighbour, so the group is built again and the
                // partner's text fetched. Texts already in the map are not read twice, and `force`
                // is off so that a cached partner text will do.
                detect(items_[index], guess->type, guess->side, keys->value(id));
                index = indexOf(id);
                group = idsOf(sortedGroup(items_[index]));
                if (!co_await ocrAll(group, texts, keys, false, generation))
                    co_return;
            }
        }
    }
    applyRead(group, *texts, *keys, force);
}

// False means the texts must not be applied, because the session was reset or a page changed. A
// page that gave no text is not a failure: it is stored as an empty entry and the group goes on.
QCoro::Task<bool> PiedadeProvider::ocrAll(QList<QString> groupIds,
                                          std::shared_ptr<QHash<QString, std::optional<OcrPage>>> texts,
                                          std::shared_ptr<QHash<QString, QString>> keys, bool force,
                                          std::uint64_t generation)
{
    for (const QString &member : std::as_const(groupIds)) {
        if (texts->contains(member))
            continue;
        if (const std::optional<PiedadeItem> item = itemById(member)) {
            // Noted before the wait, so the key names the version about to be read and a later
            // edit shows up as a difference.
            if (const std::optional<QString> key = renderKeyOf(*item); key && !keys->contains(member))
                keys->insert(member, *key);
        }
        const std::optional<OcrPage> text = co_await ocrFor(member, force, generation);
        texts->insert(member, text);
        if (generation != generation_)
            co_return false;
    }
    // A page edited while it was read: its text belongs to an older version.
    for (const QString &member : std::as_const(groupIds)) {
        const auto key = keys->constFind(member);
        if (key == keys->cend())
            continue;
        // Checked for the whole group after the last wait, since the front can be edited while the
        // back is being read.
        const std::optional<PiedadeItem> item = itemById(member);
        if (!item || renderKeyOf(*item) != std::optional<QString>(*key))
            co_return false;
    }
    co_return true;
}

QCoro::Task<std::optional<OcrPage>> PiedadeProvider::ocrFor(QString itemId, bool force, std::uint64_t generation)
{
    const std::optional<PiedadeItem> item = itemById(itemId);
    if (!item)
        co_return std::nullopt;
    const std::optional<DocumentPage> page = pageOf(*item);
    if (!page || !page->imageBytes())
        co_return std::nullopt;
    const QString key = DraftSessionService::renderKey(*page);
    // `force` skips the lookup, but the new text still replaces the cached one below.
    if (!force) {
        const auto cached = ocrCache_.constFind(itemId);
        if (cached != ocrCache_.cend() && cached->renderKey == key)
            co_return cached->page;
    }
    // Tested after the cache, so text already read stays usable when recognition is unavailable.
    if (!recognizer_.isAvailable())
        co_return std::nullopt;
    const QByteArray bytes = *page->imageBytes();
    OcrPage text;
    try {
        text = co_await recognizer_.recognize(bytes);
    } catch (...) {
        printConsoleLine(QStringLiteral("Piedade: leitura falhou (") + failureTypeName(std::current_exception())
                         + u')');
        co_return std::nullopt;
    }
    // Cached only if the session and the page version are still those that were read. The text is
    // returned either way, and `ocrAll` decides whether it may be used.
    if (generation == generation_) {
        const std::optional<PiedadeItem> now = itemById(itemId);
        if (now && renderKeyOf(*now) == std::optional<QString>(key))
            ocrCache_.insert(itemId, OcrEntry{text, key});
    }
    co_return text;
}

void PiedadeProvider::detect(const PiedadeItem &item, PiedadeDocumentType type, std::optional<C1Side> side,
                             const QString &key)
{
    // Marks the type as detected rather than chosen by hand, which `autoPair` requires of both
    // sides.
    detectedKeys_.insert(item.id(), key);
    std::optional<QString> pairId;
    // A detected ficha gets its own pair id even while alone; `autoPair` may then replace a back's
    // id with the front's.
    if (type == PiedadeDocumentType::fichaC1)
        pairId = takeId(u'c');
    const PiedadeItem detected =
        item.copyWith({.type = std::optional<PiedadeDocumentType>(type), .side = side, .pairId = pairId});
    replace(detected);
    if (type == PiedadeDocumentType::fichaC1)
        autoPair(detected);
}

void PiedadeProvider::autoPair(const PiedadeItem &item)
{
    int front = indexOf(item.id());
    if (front < 0)
        return;
    // Only direct neighbours are joined: a back at index 4 looks at 3 and 4, a front at 4 looks at
    // 4 and 5. A back at index 0 gives -1 and stops below.
    if (item.side() == C1Side::back)
        --front;
    if (front < 0 || front + 1 >= items_.size())
        return;
    const PiedadeItem first = items_[front];
    const PiedadeItem second = items_[front + 1];
    // A side whose type was set by hand is not in `detectedKeys_`, so it is not paired
    // automatically.
    if (!detectedKeys_.contains(first.id()) || !detectedKeys_.contains(second.id()))
        return;
    if (!isC1(first) || !isC1(second) || first.side() != C1Side::front || second.side() != C1Side::back)
        return;
    if (partnerOf(first) || partnerOf(second) || !first.pairId())
        return;
    replace(second.copyWith({.pairId = first.pairId()}));
    joinedPairs_.insert(*first.pairId());
}

void PiedadeProvider::applyRead(const QList<QString> &groupIds, const QHash<QString, std::optional<OcrPage>> &texts,
                                const QHash<QString, QString> &keys, bool force)
{
    QList<std::optional<PiedadeExtraction>> extractions;
    for (const QString &member : groupIds) {
        const std::optional<PiedadeItem> item = itemById(member);
        const std::optional<OcrPage> text = texts.value(member);
        if (item && text && item->type())
            extractions.append(PiedadeExtractor::extract(*text, *item->type(), item->side()));
        else
            extractions.append(std::nullopt);
    }
    const std::optional<PiedadeExtraction> combined = combine(extractions);

    // A prontuário typed on one side holds for the whole ficha: with "123" typed on the back and
    // "128" read on the front, both end with 123, marked as edited and certain. If both were
    // typed, the front's wins.
    std::optional<PiedadeItem> typed;
    if (!force) {
        for (const QString &member : groupIds) {
            const std::optional<PiedadeItem> item = itemById(member);
            if (item && isC1(*item) && item->prontuarioEdited()) {
                typed = item;
                break;
            }
        }
    }
    for (const QString &member : groupIds) {
        const std::optional<PiedadeItem> item = itemById(member);
        if (!item)
            continue;
        PiedadeItem read = applyExtraction(*item, combined, force);
        if (typed)
            read = read.copyWith(
                {.prontuario = typed->prontuario(), .prontuarioEdited = true, .prontuarioUncertain = false});
        replace(read);
        // Recorded even when nothing was read, so an unchanged page is not read again unless
        // forced.
        const auto key = keys.constFind(member);
        if (key != keys.cend())
            appliedKeys_.insert(member, *key);
    }
}

void PiedadeProvider::setType(const QString &id, PiedadeDocumentType type, std::optional<C1Side> side)
{
    if (!isMixedSession())
        return;
    const std::optional<PiedadeItem> item = itemById(id);
    if (!item)
        return;
    const std::optional<C1Side> newSide =
        type == PiedadeDocumentType::fichaC1 ? std::optional<C1Side>(side.value_or(C1Side::front)) : std::nullopt;
    // Choosing the same type and side again leaves the values and confirmations untouched.
    if (item->type() == type && item->side() == newSide)
        return;
    const bool hadPartner = partnerOf(*item).has_value();
    if (hadPartner)
        joinedPairs_.remove(*item->pairId());
    std::optional<QString> pairId;
    // Leaving a joined pair takes a new id, while the partner keeps the shared one and becomes a
    // single side. A ficha that had no partner keeps its own id.
    if (type == PiedadeDocumentType::fichaC1)
        pairId = isC1(*item) && !hadPartner && item->pairId() ? item->pairId() : takeId(u'c');
    // A typed prontuário is dropped when the item had a partner, since `applyRead` may have copied
    // it from that other side.
    const bool keep = item->prontuarioEdited() && !hadPartner;
    // Without these entries `autoPair` respects the manual choice, and `readGroup` does not take
    // the old values as current for the new type.
    detectedKeys_.remove(id);
    appliedKeys_.remove(id);
    replace(item->copyWith({.type = std::optional<PiedadeDocumentType>(type),
                            .side = newSide,
                            .pairId = pairId,
                            .prontuario = keep ? item->prontuario() : std::optional<QString>(),
                            .numero = std::optional<QString>(),
                            .prontuarioEdited = keep,
                            .numeroEdited = false,
                            .prontuarioUncertain = false,
                            .numeroUncertain = false,
                            .noNumeroConfirmed = false,
                            .allowSequence = false}));
    reextract(id);
    notify();
}

// Uses the cached texts at once when the whole group has them at the present page version. If one
// is missing or older, a reading starts in the background and `setType` returns before its values
// arrive.
void PiedadeProvider::reextract(const QString &id)
{
    const std::optional<PiedadeItem> item = itemById(id);
    if (!item)
        return;
    const QList<PiedadeItem> group = sortedGroup(*item);
    const QHash<QString, QString> keys = renderKeys(group);
    QHash<QString, std::optional<OcrPage>> texts;
    for (const PiedadeItem &member : group) {
        const auto cached = ocrCache_.constFind(member.id());
        const auto key = keys.constFind(member.id());
        if (cached == ocrCache_.cend() || key == keys.cend() || cached->renderKey != *key) {
            readItemQuietly(id);
            return;
        }
        texts.insert(member.id(), cached->page);
    }
    applyRead(idsOf(group), texts, keys, false);
}

// An item whose present version was not applied needs reading only while some value could still
// come from it: a typed prontuário is enough for a type without a numero, otherwise the numero
// must be typed too.
bool PiedadeProvider::needsRead(const PiedadeItem &item) const
{
    const std::optional<QString> key = renderKeyOf(item);
    const auto applied = appliedKeys_.constFind(item.id());
    if (key && applied != appliedKeys_.cend() && *applied == *key)
        return false;
    if (!item.prontuarioEdited())
        return true;
    return item.type() && item.type()->hasNumero() && !item.numeroEdited();
}

} // namespace paginor
