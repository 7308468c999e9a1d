#pragma once

#include "domain/entities/document_form_data.h"
#include "domain/entities/piedade_file_format.h"
#include "domain/entities/piedade_issue.h"
#include "domain/entities/piedade_item.h"
#include "domain/entities/piedade_output.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace paginor {

// What the review of a Piedade batch shows, computed once from the batch: the files it saves
// (one item each, or both sides of a complete Ficha C1 when they are merged), the unique name
// proposed for each, the one issue of every item and how many files are ready. Immutable.
class PiedadeReviewView
{
public:
    struct Inputs
    {
        QList<PiedadeItem> items;
        // Lower-cased names already in the target folder.
        QSet<QString> existingNames;
        std::optional<DocumentFormData> form;
        PiedadeFileFormat format = PiedadeFileFormat::pdf;
        bool c1Merged = false;
    };

    explicit PiedadeReviewView(Inputs inputs);

    const QList<PiedadeItem> &items() const { return inputs_.items; }
    const QList<PiedadeOutput> &outputs() const { return outputs_; }
    // Outputs with a name and no issue on any of their items.
    int ready() const { return ready_; }
    // The final name of the item's output; none while it cannot be named.
    std::optional<QString> nameFor(const QString &itemId) const;
    // The item's issue. An item that is not the version the view was built from is judged
    // against the view's names and partners.
    std::optional<PiedadeIssue> issueFor(const PiedadeItem &item) const;
    std::optional<PiedadeItem> itemById(const QString &id) const;
    // The other side of a Ficha C1, the first other item with the same pair id.
    std::optional<PiedadeItem> partnerOf(const QString &itemId) const;
    // A session whose form leaves the type to each item.
    bool isMixed() const;

    // The file name of an output before uniqueness, or none.
    std::optional<QString> baseName(const PiedadeOutput &output) const;

private:
    bool pairRequired() const;
    static bool isSequence(const PiedadeOutput &output);
    std::optional<PiedadeIssue> issueOf(const PiedadeItem &item, const PiedadeOutput &output,
                                        const std::optional<QString> &base) const;
    void resolveNames(const QList<std::optional<QString>> &baseNames);

    Inputs inputs_;
    QList<PiedadeOutput> outputs_;
    QHash<QString, int> outputIndexOf_;
    QHash<QString, int> itemIndexOf_;
    QHash<QString, int> partnerIndexOf_;
    QList<std::optional<QString>> baseNames_;
    QHash<QString, int> nameCounts_;
    QHash<QString, std::optional<QString>> names_;
    QHash<QString, std::optional<PiedadeIssue>> issues_;
    int ready_ = 0;
};

} // namespace paginor
