// Saved files' names and folders as found on the disk: every reading of them stays within its
// documented values, and the form rebuilt from a file writes and reads back as itself.
#include "fuzz_input.h"

#include "domain/entities/format_exception.h"
#include "domain/services/pdf_file_name_parser.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <stdexcept>

using namespace paginor;
using paginor::fuzz::check;

// The calls cast to void have no property to check: they pass as long as they return, and only a
// crash or an escaping exception counts against them. The rest must keep to their ranges for any
// text, empty ones included.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QList<QString> texts = fuzz::textsOf(fuzz::bytesOf(data, size), 3);
    const QString &fileName = texts[0];
    const QString &department = texts[1];
    const QString &month = texts[2];

    (void)PdfFileNameParser::canonicalize(fileName);
    (void)PdfFileNameParser::extractLocality(fileName, department);
    (void)PdfFileNameParser::isCodeLocality(fileName);
    (void)PdfFileNameParser::isCasaDeOracao(fileName);
    (void)PdfFileNameParser::resolveDepartmentName(department);
    (void)PdfFileNameParser::extractActivities(fileName, department);
    (void)PdfFileNameParser::extractCustomFileName(fileName, department);
    (void)PdfFileNameParser::extractAdditionalInfo(fileName, department);
    (void)PdfFileNameParser::extractLocationName(fileName, department);
    static const QRegularExpression houseNumber(QStringLiteral("^[0-9]{2}-[0-9]{4}$"));
    // The match is required for every input, so a name without a house number must still yield a
    // value of this shape; an empty string would stop the run.
    check(houseNumber.match(PdfFileNameParser::extractHouseNumber(fileName)).hasMatch(),
          "a house number is 00-0000 shaped");
    // There is no way out for a text that names no month: it too has to map to a number from 1 to
    // 12.
    const int monthNumber = PdfFileNameParser::getMonthNumber(month);
    check(monthNumber >= 1 && monthNumber <= 12, "a month is 1 to 12");
    // No sequence at all is accepted, but an empty one is not, because the pattern needs at least
    // one digit.
    if (const std::optional<QString> sequence = PdfFileNameParser::extractSequence(fileName)) {
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        check(digits.match(*sequence).hasMatch(), "a sequence is digits");
    }
    QStringList localities{fileName, department, month};
    // Sorts in place. Only the count is checked afterwards, so a lost or added entry is caught but
    // a wrong order is not.
    PdfFileNameParser::sortLocalities(localities);
    check(localities.size() == 3, "sorting keeps the localities");

    // The first argument and the year are fixed; only the three texts vary between inputs.
    const DocumentFormData form =
        PdfFileNameParser::buildFormDataFromFile(QStringLiteral("BR"), department, fileName, month, 2024);
    const QByteArray written = form.toJson().toJson();
    try {
        const DocumentFormData again = DocumentFormData::fromJson(QJsonDocument::fromJson(written).object());
        // Compares the two serialised texts, so a field that toJson() leaves out could differ
        // without being noticed.
        check(again.toJson().toJson() == written, "the rebuilt form reads back unchanged");
    } catch (const FormatException &) {
        // The JSON was written from a valid form just above, so a refusal to read it is a broken
        // property, not bad input.
        check(false, "the rebuilt form reads back");
    } catch (const std::logic_error &) {
        check(false, "the rebuilt form reads back");
    }
    return 0;
}
