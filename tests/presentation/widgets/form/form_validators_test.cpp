/*
 * Checks the form's validation rules, where a validator gives a message for a refused value and
 * std::nullopt for an accepted one. Most cases pair an empty value with its message and then show
 * what lifts it, such as another choice or a flag that turns the rule off. The later cases go
 * further: an accepted department name is carried on to the folder path built from it, and the
 * layer that takes the location type as a plain number is held against the validator for a known
 * type.
 */
#include "presentation/widgets/form/form_validators.h"

#include "domain/entities/document_form_data.h"
#include "presentation/widgets/form/form_field_rules.h"
#include "presentation/widgets/form/location_types.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

using Message = std::optional<QString>;

// Returning an optional lets an expected message and std::nullopt be compared with a validator's
// result in the same way.
Message says(const char *text)
{
    return QString::fromUtf8(text);
}

TEST(FormValidators, HouseNumber)
{
    // An empty number asks for the number itself. Anything typed that is not two digits, a hyphen
    // and four digits gets this message, even "123456", which has six digits but no hyphen.
    const Message format = says("Formato inválido. Use 00-0000");
    EXPECT_EQ(FormValidators::houseNumber(QString()), says("Informe o número da casa"));
    EXPECT_EQ(FormValidators::houseNumber(QStringLiteral("12")), format);
    EXPECT_EQ(FormValidators::houseNumber(QStringLiteral("12-345")), format);
    EXPECT_EQ(FormValidators::houseNumber(QStringLiteral("123456")), format);
    EXPECT_EQ(FormValidators::houseNumber(QStringLiteral("12-3456")), std::nullopt);
}

TEST(FormValidators, OnlyTheLocationNameIsTrimmedBeforeItsEmptinessTest)
{
    const Message location = says("Informe o nome da localidade");
    EXPECT_EQ(FormValidators::locationName(LocationType::outros, QStringLiteral("  \t")), location);
    EXPECT_EQ(FormValidators::locationName(LocationType::outros, QStringLiteral(" Sede ")), std::nullopt);
    EXPECT_EQ(FormValidators::locationName(LocationType::casaDeOracao, QString()), std::nullopt);

    EXPECT_EQ(FormValidators::fileName(QString()), says("Informe o nome do arquivo"));
    // A single space passes here and in the two rules below, because those texts are tested as
    // typed, while the location name above is trimmed first.
    EXPECT_EQ(FormValidators::fileName(QStringLiteral(" ")), std::nullopt);
    EXPECT_EQ(FormValidators::otherActivity(true, QString()), says("Informe a atividade"));
    EXPECT_EQ(FormValidators::otherActivity(true, QStringLiteral(" ")), std::nullopt);
    EXPECT_EQ(FormValidators::otherActivity(false, QString()), std::nullopt);
    EXPECT_EQ(FormValidators::otherDocument(true, QString()), says("Informe o nome do documento"));
    EXPECT_EQ(FormValidators::otherDocument(true, QStringLiteral(" ")), std::nullopt);
    EXPECT_EQ(FormValidators::otherDocument(false, QString()), std::nullopt);
}

TEST(FormValidators, DepartmentAndTheBoxes)
{
    EXPECT_EQ(FormValidators::department(QString()), says("Selecione um departamento"));
    EXPECT_EQ(FormValidators::department(QStringLiteral("Outro")), std::nullopt);

    const Message activities = says("Selecione pelo menos uma atividade");
    EXPECT_EQ(FormValidators::activities({}, false), activities);
    // The flag stands for a free activity, which counts as a choice even when the list is empty.
    EXPECT_EQ(FormValidators::activities({}, true), std::nullopt);
    EXPECT_EQ(FormValidators::activities({QStringLiteral("GEL")}, false), std::nullopt);

    const Message document = says("Selecione o tipo de documento");
    EXPECT_EQ(FormValidators::document(QString(), false), document);
    EXPECT_EQ(FormValidators::document(QString(), true), std::nullopt);
    EXPECT_EQ(FormValidators::document(QStringLiteral("Pix"), false), std::nullopt);
}

// A department name with nothing that a folder name keeps would file the PDF outside every
// department folder.
TEST(FormValidators, ACustomDepartmentMustLeaveAFolderName)
{
    const Message missing = says("Informe o nome do departamento");
    // "!!!" and "-_-" are not blank, but nothing in them survives into a folder name, so they are
    // refused with the same message as an empty text.
    for (const char *refused : {"", "   ", "!!!", "-_-"})
        EXPECT_EQ(FormValidators::customDepartment(true, QString::fromUtf8(refused)), missing) << refused;
    EXPECT_EQ(FormValidators::customDepartment(false, QString()), std::nullopt);

    const QString typed = QStringLiteral("Ação Social");
    // The path below is worth checking just for a name the validator accepts, so a refusal stops
    // the test here.
    ASSERT_EQ(FormValidators::customDepartment(true, typed), std::nullopt);
    DocumentFormData::Fields fields;
    fields.department = typed.toUpper();
    fields.customFileName = QStringLiteral("Ata");
    fields.houseNumber = QStringLiteral("22-0001");
    fields.month = 3;
    fields.year = 2026;
    // The accents are dropped and the space becomes an underscore, so "AÇÃO SOCIAL" gives
    // ACAO_SOCIAL, and month 3 gives MARCO.
    EXPECT_EQ(DocumentFormData(fields).folderPath(), QStringLiteral("ACAO_SOCIAL/2026/MARCO"));
}

// The screen hands the chosen type over as a number, and any number may come.
TEST(FormFieldRules, ALocationNumberThatNamesNoTypeChecksAsAHouseOfPrayer)
{
    for (const QString &text : {QString(), QStringLiteral("  "), QStringLiteral("Sede")}) {
        SCOPED_TRACE(text.toStdString());
        // The expected value is taken from the house of prayer rule itself, so the test holds
        // whatever that rule answers.
        const QString houseOfPrayer = FormFieldRules::locationNameError(int(LocationTypes::CasaDeOracao), text);
        for (const int number : {3, 7, -1})
            EXPECT_EQ(FormFieldRules::locationNameError(number, text), houseOfPrayer) << number;
    }
    // Shows that the number does matter: a function that ignored it would pass the loop above but
    // fail here.
    EXPECT_NE(FormFieldRules::locationNameError(int(LocationTypes::Outros), QString()), QString());
}

} // namespace
} // namespace paginor
