/*
 * Builds page values, derives changed copies of them and carries them to and from the draft's
 * JSON. The constructor and copyWith both settle the edits through withQuality, so a separate
 * compression quality wins over the one inside the edits. fromDraftJson checks each field it
 * requires before it calls the constructor, so a bad draft throws without leaving a half-built
 * page.
 */
#include "domain/entities/document_page.h"

#include "domain/entities/format_exception.h"
#include "domain/entities/record_json.h"

#include <utility>

namespace paginor {

namespace {

// Hands the optional on even when it is empty. Nothing is clamped here; the limits are left to
// PageEdits.
PageEdits withQuality(const PageEdits &edits, std::optional<int> compressionQuality)
{
    return edits.copyWith({.quality = compressionQuality});
}

std::int64_t readSize(const QJsonObject &json, const QString &key)
{
    const std::optional<double> number = recordjson::optionalNumber(json, key);
    // When there is no number the size is 0, so a draft can be read without it, unlike the width
    // and the height.
    return number ? recordjson::truncateToInt64(*number) : 0;
}

} // namespace

DocumentPage::DocumentPage(QString id, QString imagePath, int width, int height, PageSource source,
                           std::int64_t originalSizeBytes, std::int64_t currentSizeBytes, DocumentPageOptions options)
    : id_(std::move(id))
    , imagePath_(std::move(imagePath))
    , imageBytes_(std::move(options.imageBytes))
    , thumbnailBytes_(std::move(options.thumbnailBytes))
    , width_(width)
    , height_(height)
    , edits_(withQuality(options.edits.value_or(PageEdits::defaults()), options.compressionQuality))
    , source_(source)
    , createdAt_(options.createdAt ? std::move(*options.createdAt) : QDateTime::currentDateTime())
    , originalSizeBytes_(originalSizeBytes)
    , currentSizeBytes_(currentSizeBytes)
{ }

DocumentPage DocumentPage::copyWith(const DocumentPageChanges &changes) const
{
    // Starts from a full copy, so whatever no change names is carried over. Nothing is derived
    // from another field: new image bytes do not update the thumbnail, the dimensions or the
    // current size, so a caller passes together what belongs together.
    DocumentPage page = *this;
    if (changes.imagePath)
        page.imagePath_ = *changes.imagePath;
    if (changes.imageBytes)
        page.imageBytes_ = changes.imageBytes;
    if (changes.thumbnailBytes)
        page.thumbnailBytes_ = changes.thumbnailBytes;
    if (changes.width)
        page.width_ = *changes.width;
    if (changes.height)
        page.height_ = *changes.height;
    // The edits are chosen first and the quality is put on top: edits with quality 90 and a
    // compressionQuality of 50 give 50.
    page.edits_ = withQuality(changes.edits.value_or(edits_), changes.compressionQuality);
    if (changes.currentSizeBytes)
        page.currentSizeBytes_ = *changes.currentSizeBytes;
    return page;
}

OrderedJson DocumentPage::toDraftJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("id"), id_);
    json.insert(QStringLiteral("imagePath"), imagePath_);
    json.insert(QStringLiteral("width"), width_);
    json.insert(QStringLiteral("height"), height_);
    json.insert(QStringLiteral("edits"), edits_.toJson());
    json.insert(QStringLiteral("source"), pageSourceName(source_));
    // Uses the same format as fromDraftJson, which keeps the milliseconds through a save and a
    // load.
    json.insert(QStringLiteral("createdAt"), createdAt_.toString(Qt::ISODateWithMs));
    json.insert(QStringLiteral("originalSizeBytes"), originalSizeBytes_);
    json.insert(QStringLiteral("currentSizeBytes"), currentSizeBytes_);
    return json;
}

DocumentPage DocumentPage::fromDraftJson(const QJsonObject &json)
{
    QString id = recordjson::requireString(json, QStringLiteral("id"));
    QString imagePath = recordjson::requireString(json, QStringLiteral("imagePath"));
    const int width = recordjson::truncateToInt(recordjson::requireNumber(json, QStringLiteral("width")));
    const int height = recordjson::truncateToInt(recordjson::requireNumber(json, QStringLiteral("height")));
    PageEdits edits = PageEdits::fromJson(recordjson::requireObject(json, QStringLiteral("edits")));

    const QString sourceName = recordjson::requireString(json, QStringLiteral("source"));
    const std::optional<PageSource> source = pageSourceFromName(sourceName);
    // An unknown name is an error and gets no default, so a page never claims a source the draft
    // did not state.
    if (!source)
        throw FormatException(QStringLiteral("campo \"source\": origem desconhecida \"%1\"").arg(sourceName));

    const QString createdAtText = recordjson::requireString(json, QStringLiteral("createdAt"));
    QDateTime createdAt = QDateTime::fromString(createdAtText, Qt::ISODateWithMs);
    // QDateTime::fromString reports failure by an invalid value and not by throwing, so it has to
    // be tested here.
    if (!createdAt.isValid())
        throw FormatException(QStringLiteral("campo \"createdAt\": data inválida \"%1\"").arg(createdAtText));

    // Passing createdAt keeps the constructor from stamping the page with the time of loading, and
    // leaving compressionQuality out keeps the quality stored in the edits.
    return DocumentPage(std::move(id), std::move(imagePath), width, height, *source,
                        readSize(json, QStringLiteral("originalSizeBytes")),
                        readSize(json, QStringLiteral("currentSizeBytes")),
                        {.edits = std::move(edits), .createdAt = std::move(createdAt)});
}

} // namespace paginor
