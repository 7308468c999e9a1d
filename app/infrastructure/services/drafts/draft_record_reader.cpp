/*
 * Turns the bytes of a draft record into a DraftRecord, or only into its page count. Both entry
 * points share the same parsing, page list and date checks, so they agree on those faults. Faults
 * found here are thrown as FormatException, which isCorruption turns into an answer instead of a
 * failure. Paths are passed on exactly as stored.
 */
#include "infrastructure/services/drafts/draft_record_reader.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringDecoder>

namespace paginor {
namespace {

[[noreturn]] void corrupt(const QString &problem)
{
    throw FormatException(problem);
}

QJsonObject parseRecord(const QByteArray &bytes)
{
    // The JSON reader would replace bad bytes silently; a record that is not text is damaged.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError()) {
        corrupt(QStringLiteral("o registro não está em UTF-8"));
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        corrupt(QStringLiteral("JSON inválido: %1").arg(error.errorString()));
    }
    // Well-formed JSON may still have another root: `[]` parses without error and is rejected
    // here.
    if (!document.isObject()) {
        corrupt(QStringLiteral("o registro não é um objeto JSON"));
    }
    return document.object();
}

QJsonArray requirePages(const QJsonObject &record)
{
    // A missing key yields an undefined value, which fails the same test; an empty list passes.
    const QJsonValue pages = record.value(QStringLiteral("pages"));
    if (!pages.isArray()) {
        corrupt(QStringLiteral("campo \"pages\": esperada uma lista"));
    }
    return pages.toArray();
}

void requireUpdatedAt(const QJsonObject &record)
{
    // The date is only checked, never returned.
    const QJsonValue value = record.value(QStringLiteral("updatedAt"));
    if (!value.isString() || !QDateTime::fromString(value.toString(), Qt::ISODateWithMs).isValid()) {
        corrupt(QStringLiteral("campo \"updatedAt\": data inválida"));
    }
}

} // namespace

DraftRecord DraftRecordReader::read(const QByteArray &bytes)
{
    const QJsonObject record = parseRecord(bytes);
    DraftRecord draft;
    for (const QJsonValue &value : requirePages(record)) {
        if (!value.isObject()) {
            corrupt(QStringLiteral("campo \"pages\": esperada uma lista de objetos"));
        }
        draft.pages.append(DocumentPage::fromDraftJson(value.toObject()));
    }
    const QJsonValue form = record.value(QStringLiteral("formData"));
    // A missing key and an explicit null both mean no form, so neither counts as damage.
    if (!form.isNull() && !form.isUndefined()) {
        draft.formData = DocumentFormData::fromJson(form);
    }
    const QJsonValue paths = record.value(QStringLiteral("editingPdfPaths"));
    if (!paths.isNull() && !paths.isUndefined()) {
        if (!paths.isArray()) {
            corrupt(QStringLiteral("campo \"editingPdfPaths\": esperada uma lista"));
        }
        for (const QJsonValue &path : paths.toArray()) {
            // toString() would turn a number into an empty path without complaint, hence the check
            // on each entry.
            if (!path.isString()) {
                corrupt(QStringLiteral("campo \"editingPdfPaths\": esperada uma lista de textos"));
            }
            draft.editingPdfPaths.append(path.toString());
        }
    }
    requireUpdatedAt(record);
    return draft;
}

int DraftRecordReader::pageCount(const QByteArray &bytes)
{
    const QJsonObject record = parseRecord(bytes);
    // The entries themselves are not examined: `"pages": [1, 2]` counts as 2 here, while read()
    // rejects it at the first entry.
    const int count = int(requirePages(record).size());
    requireUpdatedAt(record);
    return count;
}

} // namespace paginor
