/*
 * Pins down how a DocumentPage is built, copied and stored as draft JSON. A sample page with
 * edits, a fixed time and both byte buffers feeds the copying, round-trip and error tests. Draft
 * text is parsed again before it is read, so reading starts from real JSON text and not from the
 * object that was just written. The buffers live only in memory: the draft leaves them out, and a
 * page read back has none. A compression quality given beside the edits replaces the quality
 * inside them and is clamped in the same way.
 */
#include "domain/entities/document_page.h"

#include "domain/entities/format_exception.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace paginor {
namespace {

// The 123 milliseconds are deliberate: if the draft text dropped them, the time read back would no
// longer equal this one.
const QDateTime kCreated(QDate(2024, 5, 1), QTime(10, 20, 30, 123));

DocumentPage samplePage()
{
    // Brightness 5, contrast -5 and quality 85 lie inside their ranges, so the clamping in the
    // page constructor leaves them alone and the JSON test can expect the same numbers.
    const PageEdits edits(CropQuad(QPointF(0.125, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 1)), std::nullopt,
                          CropMode::custom, 90, ImageFilter::enhance, 5, -5, 85);
    return DocumentPage(QStringLiteral("1714550430123456_7"), QStringLiteral("/drafts/originals/orig_1.jpg"), 1240,
                        1754, PageSource::gallery, 250000, 180000,
                        {.edits = edits,
                         .createdAt = kCreated,
                         .imageBytes = QByteArray("jpeg"),
                         .thumbnailBytes = QByteArray("thumb")});
}

// Text that is not a JSON object gives an empty object here, so a broken literal shows up as
// missing keys and not as a parse error.
QJsonObject parse(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

TEST(DocumentPage, ConstructorPassesEditsThroughCopyWith)
{
    // Taken before the page is built, as a lower bound for the creation time that the constructor
    // fills in when none is given.
    const QDateTime before = QDateTime::currentDateTime();
    const DocumentPage plain(QStringLiteral("a"), QStringLiteral("/x.jpg"), 10, 20, PageSource::pdf, 1, 1);
    EXPECT_EQ(plain.edits(), PageEdits::defaults());
    EXPECT_FALSE(plain.imageBytes().has_value());
    EXPECT_FALSE(plain.thumbnailBytes().has_value());
    EXPECT_GE(plain.createdAt(), before);
    EXPECT_EQ(plain.createdAt().timeSpec(), Qt::LocalTime);

    // PageEdits itself stores the 90 unchanged; the page constructor is what brings it down to 50.
    // Quality 60 is within range and has to survive.
    const PageEdits loud(std::nullopt, std::nullopt, CropMode::full, 0, ImageFilter::original, 90, 0, 60);
    const DocumentPage clamped(QStringLiteral("a"), QStringLiteral("/x.jpg"), 10, 20, PageSource::pdf, 1, 1,
                               {.edits = loud});
    EXPECT_EQ(clamped.edits().brightness(), 50);
    EXPECT_EQ(clamped.edits().quality(), 60);
    // The 150 takes the place of the 60 in the edits and is then clamped, so the result is 100.
    const DocumentPage requality(QStringLiteral("a"), QStringLiteral("/x.jpg"), 10, 20, PageSource::pdf, 1, 1,
                                 {.edits = loud, .compressionQuality = 150});
    EXPECT_EQ(requality.edits().quality(), 100);
}

TEST(DocumentPage, CopyWithKeepsIdentityAndSharesBuffers)
{
    const DocumentPage page = samplePage();
    // Const, so that no access through this name can detach the shared data and move it; the
    // pointer comparisons below depend on that.
    const QByteArray render(1 << 16, 'x');
    const DocumentPage changed = page.copyWith(
        {.imageBytes = render, .width = 620, .edits = PageEdits(), .compressionQuality = 40, .currentSizeBytes = 9000});
    EXPECT_EQ(changed.id(), page.id());
    EXPECT_EQ(changed.source(), page.source());
    EXPECT_EQ(changed.createdAt(), page.createdAt());
    EXPECT_EQ(changed.originalSizeBytes(), 250000);
    EXPECT_EQ(changed.currentSizeBytes(), 9000);
    EXPECT_EQ(changed.width(), 620);
    EXPECT_EQ(changed.height(), 1754);
    // The quality 40 is applied to the replacement edits and not to the page's old ones, so the
    // rotation and filter of the sample page must be gone.
    EXPECT_EQ(changed.edits(), PageEdits().copyWith({.quality = 40}));
    // The rendered bytes are the caller's buffer, not a copy, and copies of the page share it.
    EXPECT_EQ(changed.imageBytes()->constData(), render.constData());
    EXPECT_EQ(changed.copyWith({}).imageBytes()->constData(), render.constData());
    // No thumbnail was passed, so the copy goes on sharing the buffer of the page it came from.
    EXPECT_EQ(changed.thumbnailBytes()->constData(), page.thumbnailBytes()->constData());

    // Quality alone replaces only the current edits' quality.
    EXPECT_EQ(page.copyWith({.compressionQuality = 10}).edits(), page.edits().copyWith({.quality = 30}));
    EXPECT_EQ(page.copyWith({}).edits(), page.edits());
}

// The text is compared byte for byte, which fixes the key order, the milliseconds and the way
// whole coordinates are written, as in 1.0. The detected quad is not set and therefore has no key
// at all.
TEST(DocumentPage, DraftJsonRoundTripWithoutBytes)
{
    const DocumentPage page = samplePage();
    const QByteArray text = page.toDraftJson().toJson();
    EXPECT_EQ(
        text,
        QByteArray(R"({"id":"1714550430123456_7","imagePath":"/drafts/originals/orig_1.jpg",)"
                   R"("width":1240,"height":1754,"edits":{"quad":{"p":[0.125,0.0,1.0,0.0,1.0,1.0,0.0,1.0]},)"
                   R"("cropMode":"custom","rotation":90,"filter":"enhance","brightness":5,"contrast":-5,"quality":85},)"
                   R"("source":"gallery","createdAt":"2024-05-01T10:20:30.123",)"
                   R"("originalSizeBytes":250000,"currentSizeBytes":180000})"));

    const DocumentPage read = DocumentPage::fromDraftJson(parse(text));
    EXPECT_EQ(read.id(), page.id());
    EXPECT_EQ(read.imagePath(), page.imagePath());
    EXPECT_EQ(read.width(), 1240);
    EXPECT_EQ(read.height(), 1754);
    EXPECT_EQ(read.edits(), page.edits());
    EXPECT_EQ(read.source(), PageSource::gallery);
    // The stored time carries no offset, so it has to be read as local time to match the constant.
    EXPECT_EQ(read.createdAt(), kCreated);
    EXPECT_EQ(read.originalSizeBytes(), 250000);
    EXPECT_EQ(read.currentSizeBytes(), 180000);
    EXPECT_FALSE(read.imageBytes().has_value());
    EXPECT_FALSE(read.thumbnailBytes().has_value());
    // Writing the page again must give identical text, so that loading and saving a draft does not
    // change it.
    EXPECT_EQ(read.toDraftJson().toJson(), text);

    // Runs over the source list, so a source added there without a name that reads back fails
    // here.
    for (const PageSource source : kPageSources) {
        const DocumentPage other(QStringLiteral("s"), QStringLiteral("/s.jpg"), 1, 1, source, 0, 0);
        EXPECT_EQ(DocumentPage::fromDraftJson(parse(other.toDraftJson().toJson())).source(), source);
    }
}

TEST(DocumentPage, DraftReadingDefaultsAndErrors)
{
    const QJsonObject good = parse(samplePage().toDraftJson().toJson());
    // Builds a variant of the valid draft with one key changed. It copies the good object on each
    // call, so changes do not pile up. An undefined value removes the key, while a null value
    // stays in the object as null: two separate cases for the reader.
    const auto with = [&](const char *key, const QJsonValue &value) {
        QJsonObject json = good;
        if (value.isUndefined())
            json.remove(QLatin1String(key));
        else
            json.insert(QLatin1String(key), value);
        return json;
    };

    // The two size fields are the lenient ones: a missing or null size reads as 0 and does not
    // throw.
    EXPECT_EQ(DocumentPage::fromDraftJson(with("originalSizeBytes", QJsonValue::Undefined)).originalSizeBytes(), 0);
    EXPECT_EQ(DocumentPage::fromDraftJson(with("currentSizeBytes", QJsonValue::Null)).currentSizeBytes(), 0);
    // Fractions are cut off, not rounded: 99.9 gives 99.
    EXPECT_EQ(DocumentPage::fromDraftJson(with("width", 99.9)).width(), 99);
    // A trailing Z has to be honoured as UTC; read as local time it would name another moment
    // wherever local time differs from UTC.
    EXPECT_EQ(DocumentPage::fromDraftJson(with("createdAt", QStringLiteral("2024-05-01T10:20:30Z"))).createdAt(),
              QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30), Qt::UTC));

    struct Bad
    {
        const char *key;
        QJsonValue value;
    };
    // Each entry spoils one key of a draft that is otherwise valid, so the exception can be traced
    // to that key. The text "{}" is not an object, and a quad of 1 fails inside the reading of the
    // edits. A size may be absent, as shown above, but not be text.
    const Bad cases[] = {
        {"id", QJsonValue::Undefined},
        {"id", 7},
        {"imagePath", QJsonValue::Null},
        {"width", QStringLiteral("1240")},
        {"height", QJsonValue::Undefined},
        {"edits", QJsonValue::Undefined},
        {"edits", QStringLiteral("{}")},
        {"edits", QJsonObject{{"quad", 1}}},
        {"source", QStringLiteral("scanner")},
        {"source", QJsonValue::Undefined},
        {"createdAt", QStringLiteral("ontem")},
        {"createdAt", QJsonValue::Undefined},
        {"createdAt", 1714550430},
        {"originalSizeBytes", QStringLiteral("5")},
    };
    for (const Bad &c : cases) {
        // QJsonDocument holds an object or an array, so the single value is wrapped to be printed.
        // An undefined value prints as an empty object.
        EXPECT_THROW(DocumentPage::fromDraftJson(with(c.key, c.value)), FormatException)
            << c.key << " = " << QJsonDocument(QJsonObject{{"v", c.value}}).toJson(QJsonDocument::Compact).constData();
    }
}

} // namespace
} // namespace paginor
