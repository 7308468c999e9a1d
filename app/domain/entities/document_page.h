#pragma once

#include "core/utils/ordered_json.h"
#include "domain/entities/page_edits.h"
#include "domain/entities/page_source.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace paginor {

// The optional arguments of the DocumentPage constructor.
struct DocumentPageOptions
{
    std::optional<PageEdits> edits = std::nullopt; // default: PageEdits::defaults()
    // Replaces the quality of the edits (clamped to 30..100).
    std::optional<int> compressionQuality = std::nullopt;
    std::optional<QDateTime> createdAt = std::nullopt; // default: now, local time
    std::optional<QByteArray> imageBytes = std::nullopt;
    std::optional<QByteArray> thumbnailBytes = std::nullopt;
};

// The fields to change in DocumentPage::copyWith; a field left empty keeps its value.
struct DocumentPageChanges
{
    std::optional<QString> imagePath = std::nullopt;
    std::optional<QByteArray> imageBytes = std::nullopt;
    std::optional<QByteArray> thumbnailBytes = std::nullopt;
    std::optional<int> width = std::nullopt;
    std::optional<int> height = std::nullopt;
    std::optional<PageEdits> edits = std::nullopt;
    // Applied after the edits are chosen: replaces their quality (clamped to 30..100).
    std::optional<int> compressionQuality = std::nullopt;
    std::optional<std::int64_t> currentSizeBytes = std::nullopt;
};

// One page of the document being built: its ingested original on disk, the edits that say how
// to render it, and the last render kept in memory. An immutable value; the rendered bytes are
// implicitly shared QByteArrays, so copies of a page share one buffer.
class DocumentPage
{
public:
    DocumentPage(QString id, QString imagePath, int width, int height, PageSource source,
                 std::int64_t originalSizeBytes, std::int64_t currentSizeBytes, DocumentPageOptions options = {});

    const QString &id() const { return id_; }
    const QString &imagePath() const { return imagePath_; }
    const std::optional<QByteArray> &imageBytes() const { return imageBytes_; }
    const std::optional<QByteArray> &thumbnailBytes() const { return thumbnailBytes_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const PageEdits &edits() const { return edits_; }
    PageSource source() const { return source_; }
    const QDateTime &createdAt() const { return createdAt_; }
    std::int64_t originalSizeBytes() const { return originalSizeBytes_; }
    std::int64_t currentSizeBytes() const { return currentSizeBytes_; }

    // id, source, createdAt and originalSizeBytes never change; the rendered bytes can be
    // replaced but not removed.
    DocumentPage copyWith(const DocumentPageChanges &changes = {}) const;

    // The page as the draft stores it; the rendered bytes are never written.
    OrderedJson toDraftJson() const;
    // Throws FormatException when any field is missing, mistyped or unreadable; the
    // result has no rendered bytes.
    static DocumentPage fromDraftJson(const QJsonObject &json);

private:
    QString id_;
    QString imagePath_;
    std::optional<QByteArray> imageBytes_;
    std::optional<QByteArray> thumbnailBytes_;
    int width_;
    int height_;
    PageEdits edits_;
    PageSource source_;
    QDateTime createdAt_;
    std::int64_t originalSizeBytes_;
    std::int64_t currentSizeBytes_;
};

} // namespace paginor
