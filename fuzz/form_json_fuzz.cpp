// The form's JSON as the draft and the side-file readers hand it over: reading fails only with
// the record kinds, and what was read writes out and reads back as the same form.
#include "fuzz_input.h"

#include "domain/entities/document_form_data.h"
#include "domain/entities/format_exception.h"

#include <QFile>
#include <QJsonDocument>

#include <stdexcept>

using namespace paginor;
using paginor::fuzz::check;

namespace {

std::optional<DocumentFormData> readForm(const QJsonValue &json)
{
    try {
        return DocumentFormData::fromJson(json);
    } catch (const FormatException &) {
    } catch (const std::logic_error &) { // argument, range and state errors
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(fuzz::bytesOf(data, size));
    if (!document.isObject())
        return 0;
    const std::optional<DocumentFormData> form = readForm(document.object());
    if (!form)
        return 0;
    const QByteArray written = form->toJson().toJson();
    const QJsonDocument reread = QJsonDocument::fromJson(written);
    check(reread.isObject(), "the written form is a JSON object");
    const std::optional<DocumentFormData> again = readForm(reread.object());
    check(again.has_value(), "the written form reads back");
    check(again->toJson().toJson() == written, "the form reads back unchanged");
    // The file name and folder of a form that was read fail only with the documented kinds.
    // A name fits the file system with its longest suffix, whatever the record holds.
    try {
        const QString name = form->fileName();
        check(QFile::encodeName(name).size() <= DocumentFormData::kBaseNameMaxBytes + 4,
              "the file name fits with its longest suffix");
        (void)form->folderPath();
    } catch (const std::logic_error &) { // the Piedade mode, a month outside 1..12
    }
    return 0;
}
