/*
 * Turns typed values into the segments of an output file name and recognises such names again. The
 * normalizers answer an absent value for input that cannot be used. validate asks them in a fixed
 * order and reports the first issue, and fileName calls validate before it dereferences their
 * results. The folder path, the file name and the name pattern all take their month from
 * AppDateUtils::normalizedMonthNames, so a name built here carries a month that the pattern lists.
 */
#include "domain/services/piedade_naming.h"

#include "core/utils/app_date_utils.h"
#include "core/utils/string_utils.h"
#include "core/utils/white_space.h"
#include "domain/entities/argument_error.h"
#include "domain/entities/range_error.h"

#include <QRegularExpression>
#include <QStringList>

namespace paginor {

namespace {

// Both the longest accepted input and the padded width. The pattern in isFileName spells the same
// 6 out, so the two must change together.
constexpr int kDigits = 6;
constexpr int kCustomLabelMax = 30;

// The typed digits with all white space removed; absent unless one or more ASCII digits remain.
std::optional<QString> typedDigits(const std::optional<QString> &text)
{
    if (!text) {
        return std::nullopt;
    }
    QString digits;
    digits.reserve(text->size());
    for (const QChar ch : *text) {
        if (WhiteSpace::isSpace(ch)) {
            continue;
        }
        // Compared against ASCII bounds because QChar::isDigit also takes the digits of other
        // scripts, which would then reach the file name. One foreign character refuses the whole
        // text: "12 34" gives "1234", "12-34" gives nothing.
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) {
            return std::nullopt;
        }
        digits += ch;
    }
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    return digits;
}

// Absent and blank count alike, which lets validate tell a missing value from an invalid one.
bool isBlank(const std::optional<QString> &text)
{
    return !text || WhiteSpace::isBlank(*text);
}

} // namespace

std::optional<QString> PiedadeNaming::normalizeProntuario(const std::optional<QString> &text)
{
    const std::optional<QString> digits = typedDigits(text);
    // The length is counted without white space but with leading zeros, so "0001234" is refused
    // although its value would fit.
    if (!digits || digits->size() > kDigits) {
        return std::nullopt;
    }
    bool allZero = true;
    for (const QChar ch : *digits) {
        allZero = allZero && ch == QLatin1Char('0');
    }
    if (allZero) {
        return std::nullopt;
    }
    return digits->rightJustified(kDigits, QLatin1Char('0'));
}

std::optional<QString> PiedadeNaming::normalizeNumero(PiedadeDocumentType type, const std::optional<QString> &text)
{
    // Whatever was typed is dropped for such a type, so fileName leaves the segment out.
    if (!type.hasNumero()) {
        return std::nullopt;
    }
    const std::optional<QString> digits = typedDigits(text);
    // "1234" is refused where exactly six digits are needed and becomes "001234" elsewhere. Unlike
    // the prontuário, a number made of zeros is accepted.
    if (!digits || digits->size() > kDigits || (type.numeroExactlySix() && digits->size() != kDigits)) {
        return std::nullopt;
    }
    return digits->rightJustified(kDigits, QLatin1Char('0'));
}

std::optional<QString> PiedadeNaming::normalizeCustomLabel(const std::optional<QString> &text)
{
    if (!text) {
        return std::nullopt;
    }
    // Only A-Z, 0-9 and "_" are left, so lower-casing is plain ASCII.
    QString label = StringUtils::normalizeForFileName(StringUtils::stripCombiningMarks(*text)).toLower();
    // The cut can fall just after a "_", which would double the separator that fileName puts
    // behind the label. Trimming may therefore leave fewer than 30 characters.
    if (label.size() > kCustomLabelMax) {
        label.truncate(kCustomLabelMax);
        while (label.endsWith(QLatin1Char('_'))) {
            label.chop(1);
        }
    }
    if (label.isEmpty()) {
        return std::nullopt;
    }
    return label;
}

// The prontuário is judged first, then the number, then the custom label, and only the first issue
// is returned.
std::optional<PiedadeIssue> PiedadeNaming::validate(PiedadeDocumentType type, const std::optional<QString> &prontuario,
                                                    const std::optional<QString> &numero,
                                                    const std::optional<QString> &customLabel)
{
    if (isBlank(prontuario)) {
        return PiedadeIssue::missingProntuario;
    }
    if (!normalizeProntuario(prontuario)) {
        return PiedadeIssue::invalidProntuario;
    }
    // A number typed for a type without one is ignored. For the others a blank is an issue only
    // where the number is required, but a malformed one is an issue even where it is optional.
    if (type.hasNumero()) {
        if (!isBlank(numero)) {
            if (!normalizeNumero(type, numero)) {
                return PiedadeIssue::invalidNumero;
            }
        } else if (type.numeroRequired()) {
            return PiedadeIssue::missingNumero;
        }
    }
    if (type == PiedadeDocumentType::outros && !normalizeCustomLabel(customLabel)) {
        return PiedadeIssue::emptyCustomLabel;
    }
    return std::nullopt;
}

QString PiedadeNaming::fileName(const NameParts &parts)
{
    if (const std::optional<PiedadeIssue> issue =
            validate(parts.type, parts.prontuario, parts.numero, parts.customLabel)) {
        throw ArgumentError(issue->message());
    }

    QString label;
    if (parts.type == PiedadeDocumentType::fichaC1) {
        // The merged flag wins over a side that is also set, so a merged file carries the plain
        // label.
        if (parts.c1Merged) {
            label = parts.type.fileLabel();
        } else if (parts.side) {
            label = parts.type.fileLabel() + QLatin1Char('_') + parts.side->label();
        } else {
            // validate is not given the side, so this case can only be caught here.
            throw ArgumentError(QStringLiteral("A Ficha C1 exige o lado (frente ou verso)."));
        }
    } else if (parts.type == PiedadeDocumentType::outros) {
        label = *normalizeCustomLabel(parts.customLabel); // present: validate checked it
    } else {
        label = parts.type.fileLabel();
    }

    QStringList segments;
    segments.append(*normalizeProntuario(parts.prontuario)); // present: validate checked it
    // A blank optional number adds no segment, so the label then directly follows the prontuário.
    if (const std::optional<QString> numero = normalizeNumero(parts.type, parts.numero)) {
        segments.append(*numero);
    }
    segments.append(label);
    segments.append(monthLabel(parts.month));
    segments.append(QString::number(parts.year));
    // The dot is added here, so the extension must come without one.
    return segments.join(QLatin1Char('_')) + QLatin1Char('.') + parts.extension;
}

QString PiedadeNaming::withSequence(const QString &name, std::int64_t n)
{
    RangeError::check(QStringLiteral("n"), n, 1, 2147483648LL);
    const QString suffix = QStringLiteral(" (%1)").arg(n);
    // Only the last dot counts: in "a.b.pdf" it is at 3, which splits the name into "a.b" and
    // ".pdf".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) {
        return name + suffix;
    }
    return name.left(dot) + suffix + name.mid(dot);
}

QString PiedadeNaming::monthLabel(int month)
{
    // Must come before the list access, since at() requires a valid index; month 3 reads index 2.
    RangeError::check(QStringLiteral("month"), month, 1, 12);
    return AppDateUtils::normalizedMonthNames().at(month - 1);
}

const QString &PiedadeNaming::folderName()
{
    static const QString name = StringUtils::normalizeForFileName(QStringLiteral("Piedade"));
    return name;
}

QString PiedadeNaming::folderPath(int month, int year)
{
    return folderName() + QLatin1Char('/') + QString::number(year) + QLatin1Char('/') + monthLabel(month);
}

// The label part also swallows a number and any further "_", then backtracks to the last fitting
// month and year. Matching is case-sensitive, so ".PDF" is not accepted.
bool PiedadeNaming::isFileName(const QString &name)
{
    // The label is any run of characters but line terminators (ECMAScript's ".").
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[0-9]{6}_[^\\n\\r\\x{2028}\\x{2029}]+_(?:%1)_[0-9]{4}(?: \\([0-9]+\\))?\\.(?:pdf|jpg)")
            .arg(AppDateUtils::normalizedMonthNames().join(QLatin1Char('|')))));
    return pattern.match(name).hasMatch();
}

} // namespace paginor
