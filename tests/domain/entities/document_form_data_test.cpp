/*
 * Spells out how one form becomes a file name, a folder path and a JSON record. Small builders
 * make the field sets, the others starting from treasury(), and with() changes single fields, so a
 * case shows what matters to it. partsOf() builds the uncut name a second time from the same
 * fields, and the length tests compare fileName() with it to see what was cut. Lengths are counted
 * in UTF-8 bytes. In the JSON tests a value of the wrong type fails on reading, but a month out of
 * range waits until a name or folder is asked for.
 */
#include "domain/entities/document_form_data.h"

#include "domain/entities/form_options.h"
#include "domain/entities/format_exception.h"
#include "domain/entities/range_error.h"
#include "domain/entities/state_error.h"
#include "support/longest_forms.h"

#include "core/utils/app_date_utils.h"
#include "core/utils/string_utils.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest looks for PrintTo in the namespace of the printed type, and QString lives in the
// global one, so this has to stay outside paginor. Without it, failures would show a QString in a
// generic form instead of quoted text.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace paginor {
namespace {

// partsOf() compares the department with this text exactly, as isVolunteer() is expected to do:
// another case, a missing accent or a trailing blank makes it an ordinary department.
const QString kVolunteer = u"Atividade Voluntária"_qs;

// BR 22-0001, Tesouraria, Depósitos, Conta Corrente, March 2024.
DocumentFormData::Fields treasury()
{
    return {
        .houseNumber = u"22-0001"_qs,
        .department = u"Tesouraria"_qs,
        .customFileName = u"Depósitos"_qs,
        .additionalInfo = u"Conta Corrente"_qs,
        .month = 3,
        .year = 2024,
    };
}

// The document kind and additional information stay set, so the name tests can show that a
// volunteer form leaves them out.
DocumentFormData::Fields volunteer()
{
    DocumentFormData::Fields fields = treasury();
    fields.department = kVolunteer;
    fields.activities = {u"Cozinha / Copa"_qs, u"Limpeza"_qs};
    fields.customActivity = u"Jardinagem"_qs;
    return fields;
}

DocumentFormData::Fields locality(std::optional<QString> name)
{
    DocumentFormData::Fields fields = treasury();
    fields.locationType = LocationType::outros;
    fields.locationName = std::move(name);
    return fields;
}

// Works on its own copy of the fields, so one builder can serve many cases. The callers' lambdas
// take auto & because a by-value parameter would change a copy and lose the edit.
template<typename Change>
DocumentFormData::Fields with(DocumentFormData::Fields fields, Change change)
{
    change(fields);
    return fields;
}

QString nameOf(DocumentFormData::Fields fields, bool natural)
{
    fields.useNaturalFileName = natural;
    return DocumentFormData(std::move(fields)).fileName();
}

TEST(DocumentFormData, FileNamesInBothForms)
{
    struct Case
    {
        const char *what;
        DocumentFormData::Fields fields;
        QString upper;
        QString natural;
    };
    // A slash or colon between words becomes a single blank: "Cozinha / Copa" gives "Cozinha Copa"
    // in the natural form and "COZINHA COPA" in the other. The natural form keeps accents and
    // case; both end in the month's name and the year.
    const Case cases[] = {
        {"house of prayer", treasury(), u"BR 22-0001 TESOURARIA DEPOSITOS CONTA CORRENTE MARCO 2024.pdf"_qs,
         u"BR 22-0001 Tesouraria Depósitos Conta Corrente Março 2024.pdf"_qs},
        {"volunteer: activities and custom activity, document kind ignored", volunteer(),
         u"BR 22-0001 ATIVIDADE VOLUNTARIA COZINHA COPA LIMPEZA JARDINAGEM MARCO 2024.pdf"_qs,
         u"BR 22-0001 Atividade Voluntária Cozinha Copa Limpeza Jardinagem Março 2024.pdf"_qs},
        {"volunteer with an empty custom activity",
         with(volunteer(),
              [](auto &f) {
                  f.customActivity = u""_qs;
                  f.activities = {};
              }),
         u"BR 22-0001 ATIVIDADE VOLUNTARIA MARCO 2024.pdf"_qs, u"BR 22-0001 Atividade Voluntária Março 2024.pdf"_qs},
        {"other locality: its name, no house number", locality(u"São Paulo: Centro"_qs),
         u"SAO PAULO CENTRO TESOURARIA DEPOSITOS CONTA CORRENTE MARCO 2024.pdf"_qs,
         u"São Paulo Centro Tesouraria Depósitos Conta Corrente Março 2024.pdf"_qs},
        {"other locality without a name starts with the department", locality(std::nullopt),
         u"TESOURARIA DEPOSITOS CONTA CORRENTE MARCO 2024.pdf"_qs,
         u"Tesouraria Depósitos Conta Corrente Março 2024.pdf"_qs},
        {"empty document kind drops the additional information",
         with(treasury(), [](auto &f) { f.customFileName = u""_qs; }), u"BR 22-0001 TESOURARIA MARCO 2024.pdf"_qs,
         u"BR 22-0001 Tesouraria Março 2024.pdf"_qs},
        {"absent document kind drops the additional information",
         with(treasury(), [](auto &f) { f.customFileName.reset(); }), u"BR 22-0001 TESOURARIA MARCO 2024.pdf"_qs,
         u"BR 22-0001 Tesouraria Março 2024.pdf"_qs},
        {"prefix and house number as typed; symbols-only segment dropped",
         with(treasury(),
              [](auto &f) {
                  // "Br" stays as it is even in the upper-case name, since prefix and house number
                  // skip the conversion. "***" converts to nothing and leaves no double blank
                  // behind.
                  f.filePrefix = u"Br"_qs;
                  f.additionalInfo = u"***"_qs;
              }),
         u"Br 22-0001 TESOURARIA DEPOSITOS MARCO 2024.pdf"_qs, u"Br 22-0001 Tesouraria Depósitos Março 2024.pdf"_qs},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(nameOf(c.fields, false), c.upper) << c.what;
        EXPECT_EQ(nameOf(c.fields, true), c.natural) << c.what;
    }
}

TEST(DocumentFormData, UpperCaseNameHoldsOnlyPlainLettersDigitsAndSpaces)
{
    const QString name = nameOf(with(treasury(),
                                     [](auto &f) {
                                         // Accented letters lose their marks, the dash, slash,
                                         // dot, underscore and brackets act as separators, and ß
                                         // becomes SS. The å and ø add nothing to the expected
                                         // name, so the last segment ends up as NANDU alone.
                                         f.department = u"Construção / Reforma – ADM. de Apoio"_qs;
                                         f.customFileName = u"Relatório_final (v2) ß"_qs;
                                         f.additionalInfo = u"Ñandú: å/ø"_qs;
                                     }),
                                false);
    EXPECT_EQ(name, u"BR 22-0001 CONSTRUCAO REFORMA ADM DE APOIO RELATORIO FINAL V2 SS NANDU MARCO 2024.pdf"_qs);
    // \A and \z tie the match to the whole name; $ would also accept a line break at the end.
    EXPECT_TRUE(QRegularExpression(u"\\ABR 22-0001 [A-Z0-9 ]+\\.pdf\\z"_qs).match(name).hasMatch());
}

// The name's bytes in UTF-8 and whether every high surrogate has its low one.
qsizetype bytesOf(const QString &text)
{
    return text.toUtf8().size();
}

bool isWholeCharacters(const QString &text)
{
    // A pair is consumed in one go, so a low surrogate met at the top of the loop has no high one
    // before it.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isLowSurrogate())
            return false;
        if (text.at(i).isHighSurrogate()) {
            if (i + 1 == text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        }
    }
    return true;
}

// The location, the department, the middle and the date of a name as the rules build them.
struct ExpectedParts
{
    QString head; // location and department
    QString middle;
    QString date;
};

// Rebuilds the name's parts without any cutting, which lets the tests tell a cut middle from a
// wrongly built one. Text is converted by the StringUtils functions, so their own output is taken
// as given here. The month must be 1 to 12, and Piedade mode has no branch of its own: it would be
// named like another locality.
ExpectedParts partsOf(const DocumentFormData::Fields &f)
{
    const auto form = [&](const QString &text) {
        return f.useNaturalFileName ? StringUtils::sanitizeForFileName(text)
                                    : StringUtils::normalizeForFileNameWithSpaces(text);
    };
    const auto joined = [](const QStringList &parts) {
        QStringList kept;
        for (const QString &part : parts) {
            if (!part.isEmpty())
                kept.append(part);
        }
        return kept.join(u' ');
    };
    // Prefix and house number go in as typed; a locality's name is converted, and a missing one
    // turns into an empty part that joined() drops.
    const QString location = f.locationType == LocationType::casaDeOracao ? f.filePrefix + u' ' + f.houseNumber
                                                                          : form(f.locationName.value_or(QString()));
    QStringList middle;
    // A volunteer form takes its middle from the activities, then the custom one, in that order.
    // Other forms take the document kind, and the additional information counts only when there is
    // a kind.
    if (f.department == kVolunteer) {
        for (const QString &activity : f.activities)
            middle.append(form(activity));
        middle.append(form(f.customActivity.value_or(QString())));
    } else if (f.customFileName && !f.customFileName->isEmpty()) {
        middle.append(form(*f.customFileName));
        middle.append(form(f.additionalInfo.value_or(QString())));
    }
    const QString month = AppDateUtils::monthNames().at(f.month - 1);
    const QString date =
        f.useNaturalFileName ? month + u' ' + QString::number(f.year) : form(month) + u' ' + QString::number(f.year);
    return {joined({location, form(f.department)}), joined(middle), date};
}

TEST(DocumentFormData, TheLongestFormsGiveNamesThatFitWithTheirLongestSuffix)
{
    // Counts the forms whose name had to be cut; the check after the loop fails if the table
    // exercises the cutting branch fewer than six times.
    int cut = 0;
    for (const test::LongestForm &longest : test::longestForms()) {
        SCOPED_TRACE(longest.what.toStdString());
        const QString name = DocumentFormData(longest.fields).fileName();
        ASSERT_TRUE(name.endsWith(u".pdf"_qs));
        const QString base = name.chopped(4);
        // The longest name filing makes of it: part 99999's side file, while being written.
        EXPECT_LE(bytesOf(base + u" (99999).tmp.tmp.meta.json"_qs), 255) << name.toStdString();
        // The suffix tried above takes 26 bytes: 8 for the blank and "(99999)", 4 for each ".tmp",
        // 5 each for ".meta" and ".json". A base of 229 bytes therefore just reaches 255, and 229
        // is also the 22 + 195 + 12 of the next test.
        EXPECT_LE(bytesOf(base), DocumentFormData::kBaseNameMaxBytes);
        EXPECT_TRUE(isWholeCharacters(name));

        // A name that fits is built as the rules say; a longer one keeps the location, the
        // department, the month and the year, and only the end of its middle is cut.
        const ExpectedParts parts = partsOf(longest.fields);
        QStringList whole{parts.head, parts.middle, parts.date};
        whole.removeAll(QString());
        if (bytesOf(whole.join(u' ')) <= DocumentFormData::kBaseNameMaxBytes) {
            EXPECT_EQ(base.toStdString(), whole.join(u' ').toStdString()) << "a name that fits is not cut";
            continue;
        }
        // Slicing out the middle below counts on the head and the date being in place, hence
        // ASSERT: it ends the test instead of going on with a wrong slice.
        ASSERT_TRUE(base.startsWith(parts.head + u' ')) << name.toStdString();
        ASSERT_TRUE(base.endsWith(u' ' + parts.date)) << name.toStdString();
        const QString middle = base.mid(parts.head.size() + 1).chopped(parts.date.size() + 1);
        EXPECT_TRUE(parts.middle.startsWith(middle)) << middle.toStdString();
        EXPECT_FALSE(middle.isEmpty());
        EXPECT_FALSE(middle.endsWith(u' '));
        EXPECT_LT(middle.size(), parts.middle.size());
        ++cut;
    }
    EXPECT_GE(cut, 6) << "the table holds names too long to keep whole";
}

TEST(DocumentFormData, ANameIsCutOnlyWhenItWouldNotFitAndThenBetweenCharacters)
{
    // "BR 22-0001 Tesouraria " and " Março 2024" take 22 and 12 bytes: the middle has 195.
    const auto named = [](const QString &document) {
        return nameOf(with(treasury(),
                           [&](auto &f) {
                               f.customFileName = document;
                               f.additionalInfo.reset();
                           }),
                      true);
    };
    // 22 + 195 + 12 bytes come to exactly the limit, so this one stays whole; with one "b" more
    // the letter is dropped and the same name comes out.
    const QString fits = QString(195, u'a');
    EXPECT_EQ(named(fits), u"BR 22-0001 Tesouraria "_qs + fits + u" Março 2024.pdf"_qs);
    EXPECT_EQ(bytesOf(named(fits).chopped(4)), DocumentFormData::kBaseNameMaxBytes);
    EXPECT_EQ(named(fits + u'b'), u"BR 22-0001 Tesouraria "_qs + fits + u" Março 2024.pdf"_qs);
    // Two-byte "é" at the cut: it goes whole; a combining accent goes with its letter; so does
    // a character of two UTF-16 units; blanks left at the cut go too.
    EXPECT_EQ(named(QString(194, u'a') + u"é"_qs),
              u"BR 22-0001 Tesouraria "_qs + QString(194, u'a') + u" Março 2024.pdf"_qs);
    EXPECT_EQ(named(QString(194, u'a') + u"é"_qs),
              u"BR 22-0001 Tesouraria "_qs + QString(194, u'a') + u" Março 2024.pdf"_qs);
    // 192 letters and a four-byte character make 196 bytes, one too many. The character leaves as
    // a whole, and the name ends up three bytes below the limit.
    EXPECT_EQ(named(QString(192, u'a') + u"😀"_qs),
              u"BR 22-0001 Tesouraria "_qs + QString(192, u'a') + u" Março 2024.pdf"_qs);
    // The blank would still fit as byte 195, but it goes with the text after it, since another
    // blank precedes the month.
    EXPECT_EQ(named(QString(194, u'a') + u" bcdef"_qs),
              u"BR 22-0001 Tesouraria "_qs + QString(194, u'a') + u" Março 2024.pdf"_qs);
    // The upper-case form is cut the same way (" MARCO 2024" takes 11 bytes).
    const QString upper = nameOf(with(treasury(),
                                      [&](auto &f) {
                                          f.customFileName = QString(300, u'x');
                                          f.additionalInfo = u"perdido"_qs;
                                      }),
                                 false);
    // Without the ç the date part is a byte shorter, so the middle gains one: 22 + 196 + 11 is
    // again 229. The additional information lies wholly behind the cut.
    EXPECT_EQ(upper, u"BR 22-0001 TESOURARIA "_qs + QString(196, u'X') + u" MARCO 2024.pdf"_qs);
}

TEST(DocumentFormData, ActivitiesOfTheListAreKeptWholeOrLeftOut)
{
    // Every activity that can be ticked together, and a custom one: the name keeps the
    // activities that fit whole, in their order, and nothing of the others.
    QStringList activities;
    for (const QString &activity : FormOptions::volunteerActivities()) {
        if (!FormOptions::isExclusiveActivity(activity))
            activities.append(activity);
    }
    for (const bool natural : {false, true}) {
        SCOPED_TRACE(natural);
        const DocumentFormData::Fields fields = with(volunteer(), [&](auto &f) {
            f.activities = activities;
            f.useNaturalFileName = natural;
        });
        const QString name = DocumentFormData(fields).fileName();
        EXPECT_LE(bytesOf(name.chopped(4)), DocumentFormData::kBaseNameMaxBytes);
        // The name is, as the rules build it, that of the first so many activities alone.
        int kept = 0;
        // Tries the first 0, 1, 2 and more activities until the rebuilt name equals the real one.
        // An activity left out in favour of a later, shorter one matches no such prefix, and kept
        // then runs up to the list's size, which the last check of the loop refuses.
        for (; kept < activities.size(); ++kept) {
            const ExpectedParts parts = partsOf(with(fields, [&](auto &f) {
                f.activities = activities.mid(0, kept);
                f.customActivity.reset();
            }));
            if (name == parts.head + u' ' + parts.middle + u' ' + parts.date + u".pdf"_qs)
                break;
        }
        EXPECT_GT(kept, 10) << name.toStdString();
        EXPECT_LT(kept, activities.size()) << name.toStdString();
    }
}

TEST(DocumentFormData, ARecordTooLongEvenWithoutItsMiddleKeepsItsDate)
{
    // Never from the form (its fields are limited), but a stored record is read as it is.
    const QString name = nameOf(with(locality(QString(300, u'l')),
                                     [](auto &f) {
                                         f.department = QString(300, u'd');
                                         f.customFileName = u"meio"_qs;
                                     }),
                                true);
    // Location and department alone take 601 bytes with the blank between them. The date keeps its
    // 12 bytes, which leaves 217 for what comes before it, and "meio" gets no room.
    EXPECT_EQ(bytesOf(name.chopped(4)), DocumentFormData::kBaseNameMaxBytes);
    EXPECT_TRUE(name.endsWith(u" Março 2024.pdf"_qs)) << name.toStdString();
    EXPECT_FALSE(name.contains(u"meio"_qs));
}

TEST(DocumentFormData, FolderPaths)
{
    EXPECT_EQ(DocumentFormData(treasury()).folderPath(), u"TESOURARIA/2024/MARCO"_qs);
    EXPECT_EQ(DocumentFormData(volunteer()).folderPath(), u"ATIVIDADE_VOLUNTARIA/2024/MARCO"_qs);
    // treasury() sets "Tesouraria", yet in Piedade mode both the folder and department() give
    // Piedade: the mode wins over the field.
    const DocumentFormData piedade(with(treasury(), [](auto &f) { f.locationType = LocationType::piedade; }));
    EXPECT_EQ(piedade.folderPath(), u"PIEDADE/2024/MARCO"_qs);
    EXPECT_EQ(piedade.department(), u"Piedade"_qs);
}

TEST(DocumentFormData, NamingFailures)
{
    const DocumentFormData piedade(with(treasury(), [](auto &f) { f.locationType = LocationType::piedade; }));
    try {
        (void)piedade.fileName();
        ADD_FAILURE() << "no state error";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), u"No modo Piedade o nome vem de cada item (PiedadeNaming.fileName)."_qs);
    }
    for (const int month : {0, 13, -1}) {
        for (const LocationType type : LocationType::values()) {
            // Building the form stands outside the EXPECT_THROW checks, so a bad month has to be
            // accepted here and refused when a path or name is made from it.
            const DocumentFormData form(with(treasury(), [&](auto &f) {
                f.month = month;
                f.locationType = type;
            }));
            EXPECT_THROW((void)form.folderPath(), RangeError) << month;
            // Piedade mode refuses fileName() with a StateError even for a valid month, so its
            // month is checked through the folder path alone.
            if (type != LocationType::piedade) {
                EXPECT_THROW((void)form.fileName(), RangeError) << month;
            }
        }
    }
}

TEST(DocumentFormData, IsPiedadeAndIsVolunteer)
{
    struct Case
    {
        const char *what;
        DocumentFormData::Fields fields;
        bool piedade;
    };
    // A field counts when its whole text is "piedade" after trimming and ignoring case, so "
    // piedade \t" matches and "Piedade 2" does not. The additional information and the location
    // name are left out of the comparison.
    const Case cases[] = {
        {"plain form", treasury(), false},
        {"Piedade mode", with(treasury(), [](auto &f) { f.locationType = LocationType::piedade; }), true},
        {"department", with(treasury(), [](auto &f) { f.department = u"  piedade \t"_qs; }), true},
        {"activity", with(volunteer(), [](auto &f) { f.activities.append(u" PIEDADE"_qs); }), true},
        {"custom activity", with(volunteer(), [](auto &f) { f.customActivity = u"Piedade"_qs; }), true},
        {"document kind", with(treasury(), [](auto &f) { f.customFileName = u"piedade"_qs; }), true},
        {"additional information does not count", with(treasury(), [](auto &f) { f.additionalInfo = u"Piedade"_qs; }),
         false},
        {"location name does not count", locality(u"Piedade"_qs), false},
        {"a longer text does not count", with(treasury(), [](auto &f) { f.customFileName = u"Piedade 2"_qs; }), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DocumentFormData(c.fields).isPiedade(), c.piedade) << c.what;
    }
    EXPECT_TRUE(DocumentFormData(volunteer()).isVolunteer());
    for (const QString &department :
         {u"atividade voluntária"_qs, u"Atividade Voluntaria"_qs, u"Atividade Voluntária "_qs}) {
        EXPECT_FALSE(DocumentFormData(with(treasury(), [&](auto &f) { f.department = department; })).isVolunteer());
    }
}

TEST(DocumentFormData, ToJsonWritesEveryKeyInOrder)
{
    // Comparing the bytes fixes the key order as well as the values. Absent optional fields are
    // written as null and an empty activity list as [], so their keys stay in the record.
    EXPECT_EQ(
        DocumentFormData(treasury()).toJson().toJson(),
        QByteArray(R"({"houseNumber":"22-0001","department":"Tesouraria","activities":[],)"
                   R"("customFileName":"Depósitos","customActivity":null,"additionalInfo":"Conta Corrente",)"
                   R"("month":3,"year":2024,"locationType":"casaDeOracao","locationName":null,)"
                   R"("filePrefix":"BR","useNaturalFileName":false,"piedadeType":null,"piedadeCustomLabel":null})"));
    const DocumentFormData piedade(with(treasury(), [](auto &f) {
        f.locationType = LocationType::piedade;
        f.piedadeType = PiedadeDocumentType::outros;
        f.piedadeCustomLabel = u"Renda"_qs;
    }));
    const QJsonObject json = piedade.toJson().toQJsonValue().toObject();
    EXPECT_EQ(json.value(u"department"_qs).toString(), u"Piedade"_qs);
    EXPECT_EQ(json.value(u"locationType"_qs).toString(), u"piedade"_qs);
    EXPECT_EQ(json.value(u"piedadeType"_qs).toString(), u"outros"_qs);
}

// Malformed text in a test would come back as an empty object, which fromJson() refuses for its
// missing keys; the error check keeps such a typo from passing as an expected rejection.
QJsonObject parse(const char *text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.object();
}

TEST(DocumentFormData, JsonRoundTrip)
{
    const DocumentFormData form(with(volunteer(), [](auto &f) {
        f.locationType = LocationType::outros;
        f.locationName = u"Campinas"_qs;
        f.filePrefix = u"PT"_qs;
        f.useNaturalFileName = true;
        f.piedadeType = PiedadeDocumentType::fichaC1;
        f.piedadeCustomLabel = u"x"_qs;
    }));
    const QByteArray text = form.toJson().toJson();
    const DocumentFormData read = DocumentFormData::fromJson(QJsonDocument::fromJson(text).object());
    EXPECT_EQ(read.toJson().toJson(), text);
    EXPECT_EQ(read.fileName(), form.fileName());
}

TEST(DocumentFormData, FromJsonDefaultsAndTolerances)
{
    const DocumentFormData minimal =
        DocumentFormData::fromJson(parse(R"({"houseNumber":"","department":"Tesouraria","month":3.9,"year":2024})"));
    EXPECT_EQ(minimal.locationType(), LocationType::casaDeOracao);
    EXPECT_EQ(minimal.filePrefix(), u"BR"_qs);
    EXPECT_FALSE(minimal.useNaturalFileName());
    EXPECT_TRUE(minimal.activities().isEmpty());
    EXPECT_FALSE(minimal.customFileName().has_value());
    EXPECT_FALSE(minimal.piedadeType().has_value());
    EXPECT_EQ(minimal.month(), 3);

    // For these optional keys null means the same as an absent key, which keeps records written by
    // toJson() readable, since it writes null for absent values.
    const DocumentFormData nulls = DocumentFormData::fromJson(
        parse(R"({"houseNumber":"1","department":"D","activities":null,"month":-2.5,"year":2024.0,"locationType":null,)"
              R"("filePrefix":null,"useNaturalFileName":null,"piedadeType":"desconhecido","customActivity":null})"));
    EXPECT_EQ(nulls.month(), -2); // truncated toward zero, not validated on reading
    EXPECT_EQ(nulls.filePrefix(), u"BR"_qs);
    EXPECT_FALSE(nulls.piedadeType().has_value()); // unknown type name reads as none

    const DocumentFormData typed = DocumentFormData::fromJson(
        parse(R"({"houseNumber":"","department":"D","month":1,"year":2024,"piedadeType":"declaracaoTransito"})"));
    EXPECT_EQ(typed.piedadeType(), PiedadeDocumentType::declaracaoTransito);
}

TEST(DocumentFormData, FromJsonRejectsBadValues)
{
    // Has no braces, so that an extra pair can be appended; the final check reads it alone to show
    // that each failure comes from the added key.
    const char *const base = R"("houseNumber":"22-0001","department":"D","month":3,"year":2024)";
    // The last two numbers are whole but lie outside a 32-bit int: 1e12 is above 2147483647 and
    // -3e9 below -2147483648.
    const char *const cases[] = {
        R"({"department":"D","month":3,"year":2024})",
        R"({"houseNumber":null,"department":"D","month":3,"year":2024})",
        R"({"houseNumber":5,"department":"D","month":3,"year":2024})",
        R"({"houseNumber":"","month":3,"year":2024})",
        R"({"houseNumber":"","department":["D"],"month":3,"year":2024})",
        R"({"houseNumber":"","department":"D","year":2024})",
        R"({"houseNumber":"","department":"D","month":null,"year":2024})",
        R"({"houseNumber":"","department":"D","month":"3","year":2024})",
        R"({"houseNumber":"","department":"D","month":3,"year":true})",
        R"({"houseNumber":"","department":"D","month":1e12,"year":2024})",
        R"({"houseNumber":"","department":"D","month":3,"year":-3e9})",
    };
    // Type mismatches are refused even for optional keys. Unknown names are treated differently: a
    // locationType of "casa" fails, as does "Outros" with a capital, whereas an unknown
    // piedadeType text reads as none and fails here because it is not a string.
    const char *const extras[] = {
        R"("activities":"Cozinha")",
        R"("activities":[1])",
        R"("activities":["a",null])",
        R"("activities":{})",
        R"("customFileName":3)",
        R"("customActivity":false)",
        R"("additionalInfo":[])",
        R"("locationName":{})",
        R"("piedadeCustomLabel":1)",
        R"("locationType":"casa")",
        R"("locationType":"Outros")",
        R"("locationType":1)",
        R"("filePrefix":2)",
        R"("useNaturalFileName":"true")",
        R"("useNaturalFileName":1)",
        R"("piedadeType":3)",
        R"("piedadeType":["envelope"])",
    };
    for (const char *text : cases) {
        EXPECT_THROW((void)DocumentFormData::fromJson(parse(text)), FormatException) << text;
    }
    for (const char *extra : extras) {
        const QByteArray text = "{" + QByteArray(base) + "," + extra + "}";
        EXPECT_THROW((void)DocumentFormData::fromJson(parse(text.constData())), FormatException) << extra;
    }
    EXPECT_THROW((void)DocumentFormData::fromJson(QJsonValue(3)), FormatException);
    EXPECT_NO_THROW((void)DocumentFormData::fromJson(QJsonValue(parse(("{" + QByteArray(base) + "}").constData()))));
}

TEST(DocumentFormData, CopyWithChangesOnlyItsFourFields)
{
    const DocumentFormData form(with(treasury(), [](auto &f) { f.piedadeType = PiedadeDocumentType::envelope; }));
    EXPECT_EQ(form.copyWith({}).toJson().toJson(), form.toJson().toJson());

    // A field left out of the braces stays unset, and unset means keep, so switching the name form
    // does not touch the Piedade type.
    const DocumentFormData natural = form.copyWith({.useNaturalFileName = true});
    EXPECT_TRUE(natural.useNaturalFileName());
    EXPECT_EQ(natural.piedadeType(), PiedadeDocumentType::envelope); // not given: kept
    EXPECT_EQ(natural.fileName(), u"BR 22-0001 Tesouraria Depósitos Conta Corrente Março 2024.pdf"_qs);

    const DocumentFormData changed = form.copyWith(
        {.filePrefix = u"PT"_qs, .piedadeType = PiedadeDocumentType::fichaC1, .piedadeCustomLabel = u"Renda"_qs});
    EXPECT_EQ(changed.filePrefix(), u"PT"_qs);
    EXPECT_EQ(changed.piedadeType(), PiedadeDocumentType::fichaC1);
    EXPECT_EQ(changed.piedadeCustomLabel(), u"Renda"_qs);
    EXPECT_FALSE(changed.useNaturalFileName());
    EXPECT_EQ(changed.department(), u"Tesouraria"_qs);
}

} // namespace
} // namespace paginor
