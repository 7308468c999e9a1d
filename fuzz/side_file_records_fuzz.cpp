// Side files come from the disk as any bytes: reading never fails, and a record read writes
// out and reads back as itself (lossless text included).
#include "fuzz_input.h"

#include "domain/entities/pdf_metadata.h"

#include <QJsonDocument>

using namespace paginor;
using paginor::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(fuzz::bytesOf(data, size));
    const bool legacyHasCover = size % 2 == 0;
    const std::optional<QJsonObject> map =
        document.isObject() ? std::optional<QJsonObject>(document.object()) : std::nullopt;
    const PdfMetadata read = PdfMetadata::fromJson(map, legacyHasCover);
    if (!map)
        check(read.isLegacy && read.hasCover == legacyHasCover, "no map gives the legacy record");

    const QJsonDocument written = QJsonDocument::fromJson(read.toJson().toJson());
    check(written.isObject(), "the written record is a JSON object");
    PdfMetadata expected = read;
    expected.isLegacy = false; // written in the current format
    expected.qualities = read.qualities.value_or(QList<int>()); // written as an empty list
    check(PdfMetadata::fromJson(written.object(), !legacyHasCover) == expected, "the record reads back");
    return 0;
}
