/*
 * Reads the details of a filed document back out of its PDF file name and folder names. House
 * codes and sequence numbers are matched on the name as given, while the words around the
 * department are found in the form made by canonicalize. Names found there are compared with
 * normalised option lists and given back as display names. buildFormDataFromFile draws the parts
 * together and resolves the department first, because the activity and document lookups expect its
 * display name. Patterns and lists are built on first use and then shared.
 */
#include "domain/services/pdf_file_name_parser.h"

#include "core/utils/app_date_utils.h"
#include "core/utils/string_utils.h"
#include "domain/entities/form_options.h"
#include "domain/repositories/preference_table.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <vector>

namespace paginor {

namespace {

const QString kOtherLocality = QStringLiteral("Outros");
// Has the two-and-four digit shape of a real number, so extractHouseNumber answers in one format
// with or without a code in the name.
const QString kNoHouseNumber = QStringLiteral("00-0000");

// Display name and file-name form of each entry, in list order.
using NamedList = std::vector<std::pair<QString, QString>>;

// The order of the names is kept, which matters to lookups that take the first match.
NamedList normalized(const QStringList &names)
{
    NamedList list;
    for (const QString &name : names) {
        list.emplace_back(name, StringUtils::normalizeForFileName(name));
    }
    return list;
}

// The department's document list in both forms; none for a department without one.
const NamedList *documentsOf(const QString &department)
{
    if (!FormOptions::hasDocumentList(department)) {
        return nullptr;
    }
    // Built once and never changed afterwards, so the pointer given out stays valid for later
    // callers.
    static const std::vector<std::pair<QString, NamedList>> lists = [] {
        std::vector<std::pair<QString, NamedList>> built;
        for (const QString &name : FormOptions::departments()) {
            if (FormOptions::hasDocumentList(name)) {
                built.emplace_back(name, normalized(FormOptions::documentsOf(name)));
            }
        }
        return built;
    }();
    for (const auto &[name, documents] : lists) {
        if (name == department) {
            return &documents;
        }
    }
    return nullptr;
}

// Compiled at once, so that the shared instances are never modified by a later match.
QRegularExpression compiled(const QString &pattern, QRegularExpression::PatternOptions options = {})
{
    QRegularExpression expression(pattern, options);
    expression.optimize();
    return expression;
}

QString monthAlternation()
{
    // The group does not capture, so the words before the month remain group 1 in the patterns
    // that embed it.
    return QStringLiteral("(?:") + AppDateUtils::normalizedMonthNames().join(QLatin1Char('|')) + QLatin1Char(')');
}

// All patterns of the names, built once.
struct Patterns
{
    // Takes the code with or without a space, "BR 22-0001" or "BR22-0001", and is anchored at the
    // start only, since the rest of the name follows.
    QRegularExpression houseCode = compiled(QStringLiteral("\\A([A-Z]{1,5}) ?([0-9]{2}-[0-9]{4})"));
    QRegularExpression houseOfPrayer = compiled(QStringLiteral("\\A[A-Z]+ ?[0-9]{2}-[0-9]{4}"));
    QRegularExpression codeLocality = compiled(QStringLiteral("\\A[A-Z]+ ?[0-9]"));
    QRegularExpression sequence = compiled(QStringLiteral(" \\(([0-9]+)\\)\\.pdf\\z"));
    QRegularExpression legacySequence = compiled(QStringLiteral("_([0-9]+)\\.pdf\\z"));
    // The house code once normalised: BR_22_0001 or BR22_0001.
    QRegularExpression normalizedHouseCode = compiled(QStringLiteral("\\A([A-Z]{1,5})_?([0-9]{2})_([0-9]{4})"));
    // What follows the department's words in a canonical name: month, year and an older
    // sequence suffix.
    QRegularExpression segment =
        compiled(QStringLiteral("\\A(.*?)_") + monthAlternation() + QStringLiteral("_[0-9]{4}(?:_[0-9]+)?\\.pdf\\z"),
                 QRegularExpression::CaseInsensitiveOption);
    // Expects the hyphenated code that canonicalize restores. Group 1 holds the activities still
    // joined by underscores: BR22-0001_VOLUNTARIO_CONSTRUCAO_REFORMA_MARCO_2026.pdf gives
    // CONSTRUCAO_REFORMA.
    QRegularExpression volunteer =
        compiled(QStringLiteral("\\A[A-Z]+[0-9]{2}-[0-9]{4}_(?:ATIVIDADE_VOLUNTARIA|VOLUNTARIO)_(.+?)_")
                     + monthAlternation() + QStringLiteral("_[0-9]{4}(?:_[0-9]+)?\\.pdf\\z"),
                 QRegularExpression::CaseInsensitiveOption);
};

const Patterns &patterns()
{
    // A local static is initialised at the first call, and once only even when several threads
    // arrive together.
    static const Patterns built;
    return built;
}

bool startsWith(const QRegularExpression &pattern, const QString &text)
{
    // match searches the whole text; the test is one for the beginning only because the patterns
    // passed in open with \A.
    return pattern.match(text).hasMatch();
}

QString departmentMarker(const QString &department)
{
    // The underscores on both sides make the department match as whole words, not as part of a
    // longer one.
    return QLatin1Char('_') + StringUtils::normalizeForFileName(department) + QLatin1Char('_');
}

// The words before the first "_DEPARTMENT_" of the canonical name.
std::optional<QString> wordsBefore(const QString &canonical, const QString &department)
{
    const qsizetype at = canonical.indexOf(departmentMarker(department), 0, Qt::CaseInsensitive);
    // Covers both a missing marker (-1) and one at the very start (0), where no words stand before
    // it. VILA_NOVA_TESOURARIA_BALANCETE_MARCO_2026.pdf has it at 9 and gives "VILA NOVA".
    if (at <= 0) {
        return std::nullopt;
    }
    return canonical.left(at).replace(QLatin1Char('_'), QLatin1Char(' '));
}

// The words between the department and the month: BALANCETE_PRIMEIRA_QUINZENA.
std::optional<QString> segmentAfterDepartment(const QString &fileName, const QString &department)
{
    const QString canonical = PdfFileNameParser::canonicalize(fileName);
    const QString marker = departmentMarker(department);
    for (qsizetype at = canonical.indexOf(marker, 0, Qt::CaseInsensitive); at >= 0;
         at = canonical.indexOf(marker, at + 1, Qt::CaseInsensitive)) {
        // The pattern wants an underscore before the month, and the marker has already taken the
        // one after the department. BALANCETE_MARCO_2026.pdf therefore gives BALANCETE, while a
        // bare MARCO_2026.pdf gives no segment.
        const QRegularExpressionMatch match = patterns().segment.match(canonical.mid(at + marker.size()));
        if (match.hasMatch()) {
            return match.captured(1);
        }
    }
    return std::nullopt;
}

} // namespace

QString PdfFileNameParser::canonicalize(const QString &fileName)
{
    QString name = fileName;
    // The extension comes off before normalising and goes back on in lower case at the end, so a
    // name that had none gains it.
    if (name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        name.chop(4);
    }
    name = StringUtils::normalizeForFileName(name);
    const QRegularExpressionMatch code = patterns().normalizedHouseCode.match(name);
    if (code.hasMatch()) {
        // The match begins at 0, so its length is the stretch to replace: BR_22_0001_TESOURARIA
        // becomes BR22-0001_TESOURARIA, the form the volunteer pattern needs.
        name.replace(0, code.capturedLength(),
                     code.captured(1) + code.captured(2) + QLatin1Char('-') + code.captured(3));
    }
    return name + QStringLiteral(".pdf");
}

QString PdfFileNameParser::extractLocality(const QString &fileName, const QString &departmentFolder)
{
    const QRegularExpressionMatch code = patterns().houseCode.match(fileName);
    if (code.hasMatch()) {
        // Rebuilt with one space, so that "BR22-0001" and "BR 22-0001" count as the same locality.
        return code.captured(1) + QLatin1Char(' ') + code.captured(2);
    }
    return wordsBefore(canonicalize(fileName), departmentFolder).value_or(kOtherLocality);
}

void PdfFileNameParser::sortLocalities(QStringList &localities)
{
    std::vector<std::pair<bool, QString>> keyed;
    keyed.reserve(localities.size());
    for (QString &locality : localities) {
        // False sorts before true, so the negated test puts code localities first and the text
        // orders each part: "Vila", "BR 22-0001", "Outros" becomes "BR 22-0001", "Outros", "Vila".
        // The test still sees the full text, as std::move is only a cast and the string is moved
        // inside emplace_back.
        keyed.emplace_back(!isCodeLocality(locality), std::move(locality));
    }
    std::sort(keyed.begin(), keyed.end());
    localities.clear();
    for (auto &entry : keyed) {
        localities.append(std::move(entry.second));
    }
}

bool PdfFileNameParser::isCodeLocality(const QString &text)
{
    return startsWith(patterns().codeLocality, text);
}

bool PdfFileNameParser::isCasaDeOracao(const QString &fileName)
{
    return startsWith(patterns().houseOfPrayer, fileName);
}

QString PdfFileNameParser::extractFilePrefix(const QString &fileName)
{
    const QRegularExpressionMatch code = patterns().houseCode.match(fileName);
    return code.hasMatch() ? code.captured(1) : preference::defaultFilePrefix();
}

QString PdfFileNameParser::extractHouseNumber(const QString &fileName)
{
    const QRegularExpressionMatch code = patterns().houseCode.match(fileName);
    return code.hasMatch() ? code.captured(2) : kNoHouseNumber;
}

QString PdfFileNameParser::resolveDepartmentName(const QString &folderName)
{
    const QString folder = StringUtils::normalizeForFileName(folderName);
    // The volunteer department has this second folder name; the volunteer pattern accepts the same
    // word.
    if (folder == QStringLiteral("VOLUNTARIO")) {
        return FormOptions::kVolunteerDepartment;
    }
    static const NamedList known = normalized(FormOptions::departments());
    for (const auto &[display, name] : known) {
        if (name == folder) {
            return display;
        }
    }
    // An unknown folder keeps its own name as the department.
    return folderName;
}

QStringList PdfFileNameParser::extractActivities(const QString &fileName, const QString &department)
{
    if (department != FormOptions::kVolunteerDepartment) {
        return {};
    }
    // Without a house code at the start or a month and year at the end the pattern fails, and no
    // activity is reported.
    const QRegularExpressionMatch match = patterns().volunteer.match(canonicalize(fileName));
    if (!match.hasMatch()) {
        return {};
    }
    static const NamedList known = normalized(FormOptions::volunteerActivities());
    const QStringList words = match.captured(1).split(QLatin1Char('_'));
    QStringList found;
    qsizetype next = 0;
    while (next < words.size()) {
        // The longest run wins: CONSTRUCAO_REFORMA_ADM_DE_APOIO before CONSTRUCAO_REFORMA.
        qsizetype matched = 0;
        // Tries all remaining words first and drops one from the end each time; a hit sets
        // matched, which also ends this loop.
        for (qsizetype length = words.size() - next; length > 0 && matched == 0; --length) {
            const QString run = words.mid(next, length).join(QLatin1Char('_'));
            for (const auto &[display, name] : known) {
                if (name.compare(run, Qt::CaseInsensitive) == 0) {
                    found.append(display);
                    matched = length;
                    break;
                }
            }
        }
        // Skips the whole run, or one unknown word. With CONSTRUCAO_REFORMA in the list,
        // CONSTRUCAO_REFORMA_X gives that activity and passes over X. The step of at least one is
        // what ends the loop.
        next += matched > 0 ? matched : 1;
    }
    return found;
}

std::optional<QString> PdfFileNameParser::extractCustomFileName(const QString &fileName, const QString &department)
{
    const std::optional<QString> segment = segmentAfterDepartment(fileName, department);
    if (!segment) {
        return std::nullopt;
    }
    if (const NamedList *documents = documentsOf(department)) {
        for (const auto &[display, name] : *documents) {
            // The name must fill the segment or be followed by an underscore: BALANCETE matches
            // BALANCETE_PRIMEIRA_QUINZENA but not BALANCETES. The first fitting entry wins, so
            // list order decides between names that begin alike.
            if (segment->compare(name, Qt::CaseInsensitive) == 0
                || segment->startsWith(name + QLatin1Char('_'), Qt::CaseInsensitive)) {
                return display;
            }
        }
    }
    // A name outside the list is given back as it stands in the canonical form, underscores
    // included.
    return segment;
}

std::optional<QString> PdfFileNameParser::extractAdditionalInfo(const QString &fileName, const QString &department)
{
    const NamedList *documents = documentsOf(department);
    if (!documents) {
        return std::nullopt;
    }
    const std::optional<QString> segment = segmentAfterDepartment(fileName, department);
    if (!segment) {
        return std::nullopt;
    }
    for (const auto &[display, name] : *documents) {
        const QString lead = name + QLatin1Char('_');
        // Only text after a listed name counts: with BALANCETE in the list,
        // BALANCETE_PRIMEIRA_QUINZENA leaves PRIMEIRA_QUINZENA, while BALANCETE alone leaves
        // nothing. extractCustomFileName gives the listed name for the same segment.
        if (segment->startsWith(lead, Qt::CaseInsensitive)) {
            const QString rest = segment->mid(lead.size());
            return rest.isEmpty() ? std::nullopt : std::optional<QString>(rest);
        }
    }
    return std::nullopt;
}

std::optional<QString> PdfFileNameParser::extractLocationName(const QString &fileName, const QString &department)
{
    return wordsBefore(canonicalize(fileName), department);
}

int PdfFileNameParser::getMonthNumber(const QString &monthFolder)
{
    const int month = AppDateUtils::getMonthNumber(monthFolder);
    // Zero marks a folder that is no known month; the current month then takes its place, so the
    // answer depends on the day of the call.
    return month != 0 ? month : QDate::currentDate().month();
}

std::optional<QString> PdfFileNameParser::extractSequence(const QString &fileName)
{
    // The form in parentheses is tried first: a name ending in " (2).pdf" gives 2, one ending in
    // "_3.pdf" gives 3. The digits stay text, so leading zeros survive.
    const QRegularExpressionMatch sequence = patterns().sequence.match(fileName);
    if (sequence.hasMatch()) {
        return sequence.captured(1);
    }
    const QRegularExpressionMatch legacy = patterns().legacySequence.match(fileName);
    if (legacy.hasMatch()) {
        const QString digits = legacy.captured(1);
        // …_MARCO_2024.pdf ends in the year, not in a sequence.
        if (digits.size() == 4 && digits.startsWith(QStringLiteral("20"))) {
            return std::nullopt;
        }
        return digits;
    }
    return std::nullopt;
}

DocumentFormData PdfFileNameParser::buildFormDataFromFile(const QString &filePrefix, const QString &departmentFolder,
                                                          const QString &fileName, const QString &monthFolder, int year)
{
    // Must come before the extractors, which compare against the display name and not the folder's
    // spelling.
    const QString department = resolveDepartmentName(departmentFolder);
    const QString canonical = canonicalize(fileName);
    const bool volunteer = department == FormOptions::kVolunteerDepartment;

    DocumentFormData::Fields fields;
    fields.department = department;
    fields.activities = extractActivities(canonical, department);
    // In a volunteer name the words after the department are the activities, so they are not read
    // a second time as a document name.
    fields.customFileName = volunteer ? std::nullopt : extractCustomFileName(canonical, department);
    fields.additionalInfo = extractAdditionalInfo(canonical, department);
    // The house code is looked for in the name as given, not in the canonical one. Either the
    // house number or the location name is set, never both.
    if (isCasaDeOracao(fileName)) {
        fields.locationType = LocationType::casaDeOracao;
        fields.houseNumber = extractHouseNumber(fileName);
    } else {
        fields.locationType = LocationType::outros;
        fields.locationName = extractLocationName(canonical, department);
    }
    // Month and year come from the folders, as the prefix comes from the caller; the ones in the
    // file name are not consulted.
    fields.month = getMonthNumber(monthFolder);
    fields.year = year;
    fields.filePrefix = filePrefix;
    fields.useNaturalFileName = false;
    return DocumentFormData(std::move(fields));
}

} // namespace paginor
