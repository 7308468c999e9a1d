/*
 * Works out from a snapshot of the session which files a save would produce, what they would be
 * called and which issues stand in the way. The constructor does this in a fixed order: item and
 * partner indexes, outputs, base names, name counts, issues and finally resolved names, each step
 * relying on earlier ones. Afterwards the accessors mostly look up stored results by item id;
 * issueFor() judges again when given an item that differs from the snapshot. File names are
 * compared in lower case throughout.
 */
#include "presentation/providers/piedade_review_view.h"

#include "core/utils/white_space.h"
#include "domain/services/piedade_naming.h"

#include <utility>

namespace paginor {

namespace {

bool isC1(const PiedadeItem &item)
{
    return item.type() == PiedadeDocumentType::fichaC1;
}

// Prontuários compared as six digits; one that does not normalise is compared trimmed.
std::optional<QString> comparable(const std::optional<QString> &prontuario)
{
    // Two missing values compare equal, so a pair with no prontuário on either page is not a
    // mismatch.
    if (!prontuario)
        return std::nullopt;
    const std::optional<QString> normalized = PiedadeNaming::normalizeProntuario(prontuario);
    return normalized ? normalized : std::optional<QString>(WhiteSpace::trim(*prontuario));
}

} // namespace

PiedadeReviewView::PiedadeReviewView(Inputs inputs)
    : inputs_(std::move(inputs))
{
    const QList<PiedadeItem> &items = inputs_.items;

    // Partners: within each pair id, every item maps to the first other item of its group.
    QHash<QString, QList<int>> byPair;
    for (int i = 0; i < items.size(); ++i) {
        itemIndexOf_.insert(items[i].id(), i);
        if (items[i].pairId())
            byPair[*items[i].pairId()].append(i);
    }
    for (const QList<int> &group : std::as_const(byPair)) {
        if (group.size() < 2)
            continue;
        // In a group at positions 2, 5 and 7, item 2 maps to 5, while 5 and 7 both map to 2.
        for (const int member : group)
            partnerIndexOf_.insert(items[member].id(), member == group[0] ? group[1] : group[0]);
    }

    // Outputs: a complete merged Ficha C1 is one output, front first, where its first item stands.
    QHash<QString, QList<int>> mergedGroups;
    // When merging is off the groups stay empty, and each item becomes an output of its own.
    if (inputs_.c1Merged) {
        for (int i = 0; i < items.size(); ++i) {
            if (isC1(items[i]) && items[i].pairId())
                mergedGroups[*items[i].pairId()].append(i);
        }
    }
    for (int i = 0; i < items.size(); ++i) {
        const PiedadeItem &item = items[i];
        const auto group = isC1(item) && item.pairId() ? mergedGroups.constFind(*item.pairId()) : mergedGroups.cend();
        // Only a group of exactly two is merged; one or three pages sharing a pair id remain
        // separate outputs.
        if (group == mergedGroups.cend() || group->size() != 2) {
            outputs_.append(PiedadeOutput({item}));
            continue;
        }
        // The second page was already emitted with the first. For A, X, B with A and B paired, the
        // outputs are A with B, then X.
        if (group->at(0) != i)
            continue;
        const PiedadeItem &first = items[group->at(0)];
        const PiedadeItem &second = items[group->at(1)];
        outputs_.append(first.side() == C1Side::back ? PiedadeOutput({second, first}) : PiedadeOutput({first, second}));
    }

    for (const PiedadeOutput &output : std::as_const(outputs_))
        baseNames_.append(baseName(output));
    // Counting must finish before issues are computed, or the first of two equal names would not
    // see the second. Sequence outputs are left out because they receive a free name later.
    for (int o = 0; o < outputs_.size(); ++o) {
        if (baseNames_[o] && !isSequence(outputs_[o]))
            ++nameCounts_[baseNames_[o]->toLower()];
    }
    for (int o = 0; o < outputs_.size(); ++o) {
        // An output is ready only with a base name and no issue on any of its items.
        bool clean = baseNames_[o].has_value();
        for (const PiedadeItem &item : outputs_[o].items()) {
            outputIndexOf_.insert(item.id(), o);
            const std::optional<PiedadeIssue> issue = issueOf(item, outputs_[o], baseNames_[o]);
            issues_.insert(item.id(), issue);
            if (issue)
                clean = false;
        }
        if (clean)
            ++ready_;
    }
    resolveNames(baseNames_);
}

bool PiedadeReviewView::isMixed() const
{
    // Mixed means a form without a fixed type; with no form at all the answer is false.
    return inputs_.form && !inputs_.form->piedadeType();
}

bool PiedadeReviewView::pairRequired() const
{
    return inputs_.c1Merged || isMixed();
}

bool PiedadeReviewView::isSequence(const PiedadeOutput &output)
{
    for (const PiedadeItem &item : output.items()) {
        if (!item.allowSequence())
            return false;
    }
    // An output without items is not a sequence, although the loop finds nothing against it.
    return !output.items().isEmpty();
}

std::optional<QString> PiedadeReviewView::baseName(const PiedadeOutput &output) const
{
    if (output.items().isEmpty() || !inputs_.form)
        return std::nullopt;
    // In a merged output the first item is the front, so the front supplies the name for both
    // pages.
    const PiedadeItem &first = output.items().first();
    if (pairRequired() && isC1(first) && !partnerIndexOf_.contains(first.id()))
        return std::nullopt;
    const bool merged = inputs_.c1Merged && output.items().size() == 2;
    try {
        return first.baseFileName(inputs_.format.extension(), merged, inputs_.form->month(), inputs_.form->year());
    } catch (...) {
        // A failure to build the name counts as no name: the view is still completed, and this
        // output is simply not ready.
        return std::nullopt;
    }
}

// The first matching check wins: missing partner, the item's own issue, differing prontuários,
// then a name clash. Only one issue is reported per item.
std::optional<PiedadeIssue> PiedadeReviewView::issueOf(const PiedadeItem &item, const PiedadeOutput &output,
                                                       const std::optional<QString> &base) const
{
    const auto partner = partnerIndexOf_.constFind(item.id());
    const bool hasPartner = partner != partnerIndexOf_.cend();
    if (pairRequired() && isC1(item) && !hasPartner)
        return PiedadeIssue::incompletePair;
    if (const std::optional<PiedadeIssue> own = item.issue())
        return own;
    if (isC1(item) && hasPartner && comparable(item.prontuario()) != comparable(inputs_.items[*partner].prontuario()))
        return PiedadeIssue::pairMismatch;
    // The output's own name is part of the count, so a clash starts at 2. Two outputs named
    // "a.pdf" and "A.pdf" share one count of 2, and both are flagged.
    if (!isSequence(output) && base
        && (inputs_.existingNames.contains(base->toLower()) || nameCounts_.value(base->toLower()) > 1))
        return PiedadeIssue::duplicateName;
    return std::nullopt;
}

void PiedadeReviewView::resolveNames(const QList<std::optional<QString>> &baseNames)
{
    // Fixed names are reserved before any sequence is resolved, so a sequence early in the list
    // cannot take a name that a later output needs.
    QSet<QString> taken = inputs_.existingNames;
    for (int o = 0; o < outputs_.size(); ++o) {
        if (baseNames[o] && !isSequence(outputs_[o]))
            taken.insert(baseNames[o]->toLower());
    }
    for (int o = 0; o < outputs_.size(); ++o) {
        std::optional<QString> name = baseNames[o];
        if (name && isSequence(outputs_[o])) {
            QString candidate = *name;
            // The plain name is tried first, then numbers from 1. Each candidate is built from the
            // base name, so suffixes do not pile up, and the chosen one is reserved for the
            // outputs that follow.
            for (std::int64_t n = 1; taken.contains(candidate.toLower()); ++n)
                candidate = PiedadeNaming::withSequence(*name, n);
            taken.insert(candidate.toLower());
            name = candidate;
        }
        for (const PiedadeItem &item : outputs_[o].items())
            names_.insert(item.id(), name);
    }
}

std::optional<QString> PiedadeReviewView::nameFor(const QString &itemId) const
{
    // An unknown id and an output without a name both give no value.
    return names_.value(itemId);
}

std::optional<PiedadeItem> PiedadeReviewView::itemById(const QString &id) const
{
    const auto index = itemIndexOf_.constFind(id);
    if (index == itemIndexOf_.cend())
        return std::nullopt;
    return inputs_.items[*index];
}

std::optional<PiedadeItem> PiedadeReviewView::partnerOf(const QString &itemId) const
{
    const auto index = partnerIndexOf_.constFind(itemId);
    if (index == partnerIndexOf_.cend())
        return std::nullopt;
    return inputs_.items[*index];
}

std::optional<PiedadeIssue> PiedadeReviewView::issueFor(const PiedadeItem &item) const
{
    const auto index = itemIndexOf_.constFind(item.id());
    // The stored issue holds only while the item equals its snapshot. An edited copy is judged
    // anew against the output and base name recorded for its id, and an item with an unknown id as
    // an output of its own.
    if (index != itemIndexOf_.cend() && inputs_.items[*index] == item)
        return issues_.value(item.id());
    const auto output = outputIndexOf_.constFind(item.id());
    if (output != outputIndexOf_.cend())
        return issueOf(item, outputs_[*output], baseNames_[*output]);
    const PiedadeOutput alone({item});
    return issueOf(item, alone, baseName(alone));
}

} // namespace paginor
