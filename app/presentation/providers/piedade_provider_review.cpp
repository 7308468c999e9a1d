/*
 * Answers review questions from a cached view of the session and applies the user's corrections to
 * its items. Queries go through review(), which rebuilds the view when the revision counter has
 * moved. Edits share one path: find the item by id, leave without a change when it does not
 * qualify, store changed copies through replace() or setItems(), then call notify(). A corrected
 * prontuário is carried to both pages of a pair, while a número stays with its own page.
 */
#include "presentation/providers/piedade_provider.h"

#include "core/utils/white_space.h"
#include "domain/services/piedade_naming.h"

namespace paginor {

namespace {

// The trimmed text, none when empty; else its normalised form when it has one.
std::optional<QString> cleaned(const QString &text, const std::optional<QString> &normalized)
{
    const QString trimmed = WhiteSpace::trim(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    // Text that cannot be normalised is kept trimmed rather than refused, so what the user typed
    // stays visible for correction.
    return normalized ? normalized : std::optional<QString>(trimmed);
}

} // namespace

// The reference points into the cache, and a rebuild destroys the old view, so do not hold it
// across an edit.
const PiedadeReviewView &PiedadeProvider::review() const
{
    // A change to items_, existingNames_, form_, format_ or c1Merged_ shows up here only once
    // reviewRevision_ has moved, so code that alters one of them must see that the counter is
    // raised, as writeFiles() does.
    if (!reviewCache_ || reviewCacheRevision_ != reviewRevision_) {
        reviewCache_.emplace(PiedadeReviewView::Inputs{
            .items = items_, .existingNames = existingNames_, .form = form_, .format = format_, .c1Merged = c1Merged_});
        reviewCacheRevision_ = reviewRevision_;
    }
    return *reviewCache_;
}

QList<PiedadeOutput> PiedadeProvider::outputs() const
{
    return review().outputs();
}

int PiedadeProvider::readyCount() const
{
    return review().ready();
}

int PiedadeProvider::reviewCount() const
{
    // Counts outputs, not items: a merged pair weighs one. With 5 outputs of which 3 are ready,
    // the result is 2.
    return int(review().outputs().size()) - review().ready();
}

std::optional<QString> PiedadeProvider::proposedName(const PiedadeItem &item) const
{
    return review().nameFor(item.id());
}

std::optional<PiedadeIssue> PiedadeProvider::issueFor(const PiedadeItem &item) const
{
    return review().issueFor(item);
}

bool PiedadeProvider::canPairWithNext(const QString &id) const
{
    const std::optional<PiedadeItem> item = review().itemById(id);
    // Looks at this item alone. Whether the following page fits is decided by pairWithNext(),
    // which can still return false after a true here.
    return isMixedSession() && item && isC1(*item) && !review().partnerOf(id);
}

bool PiedadeProvider::deletesPair(const QString &id) const
{
    const std::optional<PiedadeItem> item = review().itemById(id);
    return item && isC1(*item) && !isMixedSession();
}

void PiedadeProvider::setProntuario(const QString &id, const QString &text)
{
    const std::optional<PiedadeItem> item = itemById(id);
    if (!item)
        return;
    // Blank text yields no value, yet the item is still marked as edited below.
    const std::optional<QString> value = cleaned(text, PiedadeNaming::normalizeProntuario(text));
    // Both pages of a pair must hold the same prontuário, otherwise the review view reports
    // pairMismatch.
    for (const PiedadeItem &member : withPartner(*item))
        replace(member.copyWith({.prontuario = value, .prontuarioEdited = true, .prontuarioUncertain = false}));
    notify();
}

void PiedadeProvider::setNumero(const QString &id, const QString &text)
{
    const std::optional<PiedadeItem> item = itemById(id);
    if (!item || !item->type() || !item->type()->hasNumero())
        return;
    // The type was checked first because normalisation of a número depends on it.
    const std::optional<QString> value = cleaned(text, PiedadeNaming::normalizeNumero(*item->type(), text));
    // Any entry, even a blank one, withdraws an earlier confirmation that there is no número.
    replace(
        item->copyWith({.numero = value, .numeroEdited = true, .numeroUncertain = false, .noNumeroConfirmed = false}));
    notify();
}

void PiedadeProvider::confirmReading(const QString &id)
{
    const std::optional<PiedadeItem> item = itemById(id);
    if (!item)
        return;
    const std::optional<QString> prontuario = item->prontuario();
    const std::optional<PiedadeItem> partner = partnerOf(*item);
    // These changes go to both pages. The edited mark is added only when there is a value, so
    // confirming an empty reading does not pass for typed input.
    PiedadeItem::Changes changes{.prontuario = prontuario, .prontuarioUncertain = false};
    if (prontuario)
        changes.prontuarioEdited = true;
    // The número belongs to one page, so its flags go into a separate copy that the partner does
    // not receive.
    PiedadeItem::Changes own = changes;
    own.numeroUncertain = false;
    if (item->numero())
        own.numeroEdited = true;
    replace(item->copyWith(own));
    if (partner)
        replace(partner->copyWith(changes));
    notify();
}

bool PiedadeProvider::confirmNoNumero(const QString &id)
{
    const std::optional<PiedadeItem> item = itemById(id);
    // A type that requires a número cannot be confirmed without one; the caller learns of the
    // refusal through false.
    if (!item || !item->type() || !item->type()->hasNumero() || item->type()->numeroRequired())
        return false;
    replace(item->copyWith({.numero = std::optional<QString>(),
                            .numeroEdited = true,
                            .numeroUncertain = false,
                            .noNumeroConfirmed = true}));
    notify();
    return true;
}

void PiedadeProvider::setCustomLabel(const QString &id, const QString &text)
{
    const std::optional<PiedadeItem> item = itemById(id);
    if (!item)
        return;
    const QString trimmed = WhiteSpace::trim(text);
    // With no label of its own, the item is saved under the form's custom label, see writeFiles().
    replace(item->copyWith({.customLabel = trimmed.isEmpty() ? std::optional<QString>() : trimmed}));
    notify();
}

void PiedadeProvider::saveAsSequence(const QString &id, bool enabled)
{
    const std::optional<PiedadeItem> item = itemById(id);
    if (!item)
        return;
    // An output counts as a sequence only when all its items allow it, so a merged pair needs the
    // flag on both pages.
    for (const PiedadeItem &member : withPartner(*item))
        replace(member.copyWith({.allowSequence = enabled}));
    notify();
}

void PiedadeProvider::swapC1(const QString &pairId)
{
    QList<int> positions;
    for (int i = 0; i < items_.size(); ++i) {
        if (items_[i].pairId() == pairId)
            positions.append(i);
    }
    // A swap makes sense only for exactly two pages; an unknown or incomplete pair is left alone.
    if (positions.size() != 2)
        return;
    QList<PiedadeItem> items = items_;
    const auto flipped = [](const PiedadeItem &item) {
        return item.copyWith({.side = item.side() == C1Side::front ? C1Side::back : C1Side::front});
    };
    // Both side and place are exchanged. With front A at 3 and back B at 4, B becomes the front at
    // 3 and A the back at 4, so the front still comes first.
    const PiedadeItem first = flipped(items[positions[0]]);
    const PiedadeItem second = flipped(items[positions[1]]);
    items[positions[0]] = second;
    items[positions[1]] = first;
    setItems(std::move(items));
    notify();
}

bool PiedadeProvider::pairWithNext(const QString &id)
{
    const int index = indexOf(id);
    if (index < 0 || index + 1 >= items_.size())
        return false;
    const PiedadeItem item = items_[index];
    const PiedadeItem next = items_[index + 1];
    // An item not marked as back is treated as a front and looks for a back.
    const C1Side side = item.side() == C1Side::back ? C1Side::front : C1Side::back;
    // The next page fits when it has no type yet, or when it is an unpaired Ficha C1 already on
    // the wanted side.
    const bool fits = !next.type() || (isC1(next) && next.side() == side && !partnerOf(next));
    if (!isC1(item) || partnerOf(item) || !fits || !item.pairId())
        return false;
    detectedKeys_.remove(next.id());
    PiedadeItem joined = next.copyWith({.type = std::optional<PiedadeDocumentType>(PiedadeDocumentType::fichaC1),
                                        .side = side,
                                        .pairId = item.pairId()});
    PiedadeItem first = item;
    // The prontuário moves from the page that has one to the page that lacks it, together with its
    // edited and uncertain flags. When both have one, neither is overwritten, and a difference
    // surfaces as pairMismatch.
    if (!joined.prontuario())
        joined = joined.copyWith({.prontuario = item.prontuario(),
                                  .prontuarioEdited = item.prontuarioEdited(),
                                  .prontuarioUncertain = item.prontuarioUncertain()});
    else if (!item.prontuario())
        first = item.copyWith({.prontuario = joined.prontuario(),
                               .prontuarioEdited = joined.prontuarioEdited(),
                               .prontuarioUncertain = joined.prontuarioUncertain()});
    replace(first);
    replace(joined);
    joinedPairs_.insert(*item.pairId());
    notify();
    return true;
}

} // namespace paginor
