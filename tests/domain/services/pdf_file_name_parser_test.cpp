/*
 * Checks that document file names can be taken apart into location, department, document kind,
 * activities and sequence, and put together again as a form. The early tests feed tables of names
 * to one static function at a time. A later one combines those readings with the values a caller
 * passes beside the name. The last test runs the other way round: it builds 444 forms, reads each
 * one back from its own folder path and file name, and compares the JSON. Some expected months
 * come from the system clock.
 */
#include "domain/services/pdf_file_name_parser.h"

#include "core/utils/string_utils.h"

#include <QDate>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the namespace
// of QString, the global one, and not inside paginor. With it a failed comparison shows quoted
// text instead of a container of characters.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace paginor {
namespace {

using P = PdfFileNameParser;
using Text = std::optional<QString>;

const QString kVolunteer = u"Atividade Voluntária"_qs;
const QString kExample = u"BR 22-0001 TESOURARIA BALANCETE PRIMEIRA QUINZENA MARCO 2024.pdf"_qs;

TEST(PdfFileNameParser, Canonicalize)
{
    // Letters become upper case without accents, spaces and brackets give way to underscores, and
    // the extension becomes lower-case .pdf, added when there is none. A house code is the
    // exception: its letters and number are joined and its hyphen stays. With six letters that
    // exception is gone, and the hyphen turns into an underscore too.
    const std::pair<QString, QString> cases[] = {
        {kExample, u"BR22-0001_TESOURARIA_BALANCETE_PRIMEIRA_QUINZENA_MARCO_2024.pdf"_qs},
        {u"BR22-0001_TESOURARIA_BALANCETE_PRIMEIRA_QUINZENA_MARCO_2024.pdf"_qs,
         u"BR22-0001_TESOURARIA_BALANCETE_PRIMEIRA_QUINZENA_MARCO_2024.pdf"_qs},
        {u"BR 22-0001 Tesouraria Balancete Primeira Quinzena Março 2024.PDF"_qs,
         u"BR22-0001_TESOURARIA_BALANCETE_PRIMEIRA_QUINZENA_MARCO_2024.pdf"_qs},
        {u"BR22_0001 X.pdf"_qs, u"BR22-0001_X.pdf"_qs},
        {u"ABCDE 10-0002 X (3).pdf"_qs, u"ABCDE10-0002_X_3.pdf"_qs},
        {u"ABCDEF 10-0002 X.pdf"_qs, u"ABCDEF_10_0002_X.pdf"_qs}, // more than five letters: no house code
        {u"Sede Regional Secretaria Ata Março 2024.pdf"_qs, u"SEDE_REGIONAL_SECRETARIA_ATA_MARCO_2024.pdf"_qs},
        {u"relatorio"_qs, u"RELATORIO.pdf"_qs},
    };
    for (const auto &[name, canonical] : cases) {
        EXPECT_EQ(P::canonicalize(name), canonical) << name.toStdString();
        // A canonical name has to pass through unchanged, or a second pass would give the same
        // document another name.
        EXPECT_EQ(P::canonicalize(canonical), canonical) << name.toStdString();
    }
}

TEST(PdfFileNameParser, HouseCodes)
{
    struct Case
    {
        QString name;
        // True even for ABCDEFG 22-0001, whose prefix and number are both fallbacks: a yes here
        // does not promise that a code can be extracted.
        bool casa;
        // BR is also the fallback, so this result alone does not show whether the name had a code.
        // The AB and ABCDE rows prove that a prefix is really read.
        QString prefix;
        QString house;
    };
    const Case cases[] = {
        {u"BR 22-0001 SECRETARIA ATA MARCO 2024.pdf"_qs, true, u"BR"_qs, u"22-0001"_qs},
        {u"AB10-0002_SECRETARIA_ATA_MARCO_2024.pdf"_qs, true, u"AB"_qs, u"10-0002"_qs},
        {u"ABCDE 01-2345 X.pdf"_qs, true, u"ABCDE"_qs, u"01-2345"_qs},
        {u"ABCDEFG 22-0001 X.pdf"_qs, true, u"BR"_qs, u"00-0000"_qs}, // the house code has 1 to 5 letters
        {u"BR  22-0001 X.pdf"_qs, false, u"BR"_qs, u"00-0000"_qs},
        {u"br 22-0001 X.pdf"_qs, false, u"BR"_qs, u"00-0000"_qs},
        {u"BR 22-001 X.pdf"_qs, false, u"BR"_qs, u"00-0000"_qs},
        {u"SEDE REGIONAL SECRETARIA.pdf"_qs, false, u"BR"_qs, u"00-0000"_qs},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(P::isCasaDeOracao(c.name), c.casa) << c.name.toStdString();
        EXPECT_EQ(P::extractFilePrefix(c.name), c.prefix) << c.name.toStdString();
        EXPECT_EQ(P::extractHouseNumber(c.name), c.house) << c.name.toStdString();
    }

    // The looser test for a locality text: upper-case letters, at most one space, then a digit.
    // AB1 and XYZ 9 pass without a complete house number, while two spaces, no digit or an empty
    // text fail.
    const std::pair<QString, bool> localities[] = {
        {u"BR 22-0001"_qs, true},       {u"AB1"_qs, true},   {u"XYZ 9"_qs, true},
        {u"Outros"_qs, false},          {u"SEDE"_qs, false}, {u"BR  2"_qs, false},
        {u"Revi ve Rovadez"_qs, false}, {u""_qs, false},
    };
    for (const auto &[text, code] : localities) {
        EXPECT_EQ(P::isCodeLocality(text), code) << text.toStdString();
    }
}

TEST(PdfFileNameParser, LocalitiesAndTheirOrder)
{
    // A house code decides the locality by itself: the next line asks for a department that the
    // name does not contain and still gets the code.
    EXPECT_EQ(P::extractLocality(u"BR 22-0001 SECRETARIA ATA MARCO 2024.pdf"_qs, u"SECRETARIA"_qs), u"BR 22-0001"_qs);
    EXPECT_EQ(P::extractLocality(u"BR 22-0001 SECRETARIA ATA MARCO 2024.pdf"_qs, u"TESOURARIA"_qs), u"BR 22-0001"_qs);
    EXPECT_EQ(P::extractLocality(u"BR22-0001_SECRETARIA_ATA_MARCO_2024.pdf"_qs, u"X"_qs), u"BR 22-0001"_qs);
    // Without a code the locality is the text before the department. The department is given as a
    // folder name, so the underscore in ATIVIDADE_VOLUNTARIA has to match a space in the case
    // after this one.
    EXPECT_EQ(P::extractLocality(u"Sede Regional Secretaria Ata Março 2024.pdf"_qs, u"SECRETARIA"_qs),
              u"SEDE REGIONAL"_qs);
    EXPECT_EQ(P::extractLocality(u"SEDE ATIVIDADE VOLUNTARIA GEL MARCO 2024.pdf"_qs, u"ATIVIDADE_VOLUNTARIA"_qs),
              u"SEDE"_qs);
    // The shortest text before the department.
    EXPECT_EQ(P::extractLocality(u"SUL SECRETARIA NORTE SECRETARIA ATA MARCO 2024.pdf"_qs, u"SECRETARIA"_qs),
              u"SUL"_qs);
    // Outros stands for two situations: the department does not occur in the name, or, in the next
    // line, nothing stands before it.
    EXPECT_EQ(P::extractLocality(u"Sede Regional Secretaria Ata Março 2024.pdf"_qs, u"TESOURARIA"_qs), u"Outros"_qs);
    EXPECT_EQ(P::extractLocality(u"SECRETARIA ATA MARCO 2024.pdf"_qs, u"SECRETARIA"_qs), u"Outros"_qs);

    // The list is sorted in place with code localities first and each group in alphabetical order.
    // A plain sort would put ARARAS before BR 22-0001. AB 1 counts as a code, as it would for
    // isCodeLocality.
    QStringList localities{u"Outros"_qs, u"BR 22-0001"_qs, u"AB 10-0002"_qs, u"Sede"_qs, u"ARARAS"_qs, u"AB 1"_qs};
    P::sortLocalities(localities);
    EXPECT_EQ(localities,
              (QStringList{u"AB 1"_qs, u"AB 10-0002"_qs, u"BR 22-0001"_qs, u"ARARAS"_qs, u"Outros"_qs, u"Sede"_qs}));
}

TEST(PdfFileNameParser, ResolveDepartmentName)
{
    // Two folder names, VOLUNTARIO and ATIVIDADE_VOLUNTARIA, lead to the same department. A known
    // folder is found in lower case too, as juridico shows, while an unknown one comes back
    // exactly as given.
    const std::pair<QString, QString> cases[] = {
        {u"TESOURARIA"_qs, u"Tesouraria"_qs},
        {u"VOLUNTARIO"_qs, kVolunteer},
        {u"ATIVIDADE_VOLUNTARIA"_qs, kVolunteer},
        {u"FUNDO_BIBLICO"_qs, u"Fundo Bíblico"_qs},
        {u"MANUTENCAO_PREVENTIVA"_qs, u"Manutenção Preventiva"_qs},
        {u"PATRIMONIO_IMOVEIS"_qs, u"Patrimônio Imóveis"_qs},
        {u"juridico"_qs, u"Jurídico"_qs},
        {u"OUTRO"_qs, u"Outro"_qs},
        {u"XYZ"_qs, u"XYZ"_qs},
        {u"Obras Novas"_qs, u"Obras Novas"_qs},
    };
    for (const auto &[folder, name] : cases) {
        EXPECT_EQ(P::resolveDepartmentName(folder), name) << folder.toStdString();
    }
}

TEST(PdfFileNameParser, ExtractActivities)
{
    struct Case
    {
        QString name;
        QString department;
        QStringList activities;
    };
    // CONSTRUCAO REFORMA is an activity by itself, but when ADM DE APOIO follows, the longer
    // wording must win, or those words would be skipped as unknown. A sequence after the year, (2)
    // or _4, leaves the result alone. The last three rows each take away one condition: the house
    // code, the month, the volunteer department.
    const Case cases[] = {
        {u"BR 22-0001 ATIVIDADE VOLUNTARIA CONSTRUCAO REFORMA ADM DE APOIO COSTURA MARCO 2024.pdf"_qs,
         kVolunteer,
         {u"Construção / Reforma – ADM. de Apoio"_qs, u"Costura"_qs}},
        {u"BR 22-0001 ATIVIDADE VOLUNTARIA CONSTRUCAO REFORMA COSTURA MARCO 2024.pdf"_qs,
         kVolunteer,
         {u"Construção / Reforma"_qs, u"Costura"_qs}},
        // Words of no activity (a custom activity) are skipped.
        {u"BR 22-0001 Atividade Voluntária Cozinha Copa Jardinagem GEL Março 2024 (2).pdf"_qs,
         kVolunteer,
         {u"Cozinha / Copa"_qs, u"GEL"_qs}},
        {u"BR22-0001_VOLUNTARIO_MANUTENCAO_PREVENTIVA_OUTROS_DEZEMBRO_2023_4.pdf"_qs,
         kVolunteer,
         {u"Manutenção Preventiva"_qs, u"Outros"_qs}},
        {u"BR 22-0001 ATIVIDADE VOLUNTARIA JARDINAGEM MARCO 2024.pdf"_qs, kVolunteer, {}},
        {u"BR 22-0001 ATIVIDADE VOLUNTARIA MARCO 2024.pdf"_qs, kVolunteer, {}},
        // Only house-coded names carry activities.
        {u"SEDE ATIVIDADE VOLUNTARIA GEL MARCO 2024.pdf"_qs, kVolunteer, {}},
        {u"BR 22-0001 ATIVIDADE VOLUNTARIA GEL 2024.pdf"_qs, kVolunteer, {}},
        {u"BR 22-0001 ATIVIDADE VOLUNTARIA GEL MARCO 2024.pdf"_qs, u"Tesouraria"_qs, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(P::extractActivities(c.name, c.department), c.activities) << c.name.toStdString();
    }
}

TEST(PdfFileNameParser, DocumentKindAndAdditionalInfo)
{
    struct Case
    {
        QString name;
        QString department;
        // The display name if the words between department and month begin with a document that
        // the department lists, otherwise those words joined by underscores. Absent if the name
        // lacks the department, the month or any words between them.
        Text kind;
        // The words left over after a listed document: in kExample BALANCETE is the document, so
        // PRIMEIRA QUINZENA remains. With an unlisted one such as RECIBO ALUGUEL the kind already
        // holds all the words, and this stays absent.
        Text info;
    };
    const Case cases[] = {
        {kExample, u"Tesouraria"_qs, u"Balancete"_qs, u"PRIMEIRA_QUINZENA"_qs},
        {u"BR 22-0001 Tesouraria Depósitos Conta Corrente Março 2024.pdf"_qs, u"Tesouraria"_qs, u"Depósitos"_qs,
         u"CONTA_CORRENTE"_qs},
        {u"BR22-0001_TESOURARIA_DEPOSITOS_MARCO_2024.pdf"_qs, u"Tesouraria"_qs, u"Depósitos"_qs, std::nullopt},
        {u"BR 22-0001 TESOURARIA LIVRO COLETA MAIO 2025 (3).pdf"_qs, u"Tesouraria"_qs, u"Livro Coleta"_qs,
         std::nullopt},
        // A word that merely starts like a document is no document.
        {u"BR 22-0001 TESOURARIA PIXEL MARCO 2024.pdf"_qs, u"Tesouraria"_qs, u"PIXEL"_qs, std::nullopt},
        {u"BR 22-0001 TESOURARIA RECIBO ALUGUEL MARCO 2024.pdf"_qs, u"Tesouraria"_qs, u"RECIBO_ALUGUEL"_qs,
         std::nullopt},
        {u"SEDE FUNDO BIBLICO ESTOQUE INICIAL JANEIRO 2024.pdf"_qs, u"Fundo Bíblico"_qs, u"Estoque"_qs, u"INICIAL"_qs},
        {u"BR 22-0001 MANUTENCAO PREVENTIVA ATA TRIMESTRAL T1 ABRIL 2024.pdf"_qs, u"Manutenção Preventiva"_qs,
         u"Ata Trimestral"_qs, u"T1"_qs},
        // Departments without a document list keep the segment as written, and no extra.
        {u"BR 22-0001 SECRETARIA ATA DA REUNIAO MARCO 2024.pdf"_qs, u"Secretaria"_qs, u"ATA_DA_REUNIAO"_qs,
         std::nullopt},
        // No words between the department and the month.
        {u"BR 22-0001 TESOURARIA MARCO 2024.pdf"_qs, u"Tesouraria"_qs, std::nullopt, std::nullopt},
        {u"BR 22-0001 TESOURARIA BALANCETE 2024.pdf"_qs, u"Tesouraria"_qs, std::nullopt, std::nullopt},
        {kExample, u"Secretaria"_qs, std::nullopt, std::nullopt},
        // A later occurrence of the department still finds the segment.
        {u"TESOURARIA TESOURARIA PIX MARCO 2024.pdf"_qs, u"Tesouraria"_qs, u"Pix"_qs, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(P::extractCustomFileName(c.name, c.department), c.kind) << c.name.toStdString();
        EXPECT_EQ(P::extractAdditionalInfo(c.name, c.department), c.info) << c.name.toStdString();
    }
    // Reads the same text as extractLocality, but an empty place before the department gives an
    // absent value instead of Outros.
    EXPECT_EQ(P::extractLocationName(u"Sede Regional Secretaria Ata Março 2024.pdf"_qs, u"Secretaria"_qs),
              u"SEDE REGIONAL"_qs);
    EXPECT_EQ(P::extractLocationName(u"SECRETARIA ATA MARCO 2024.pdf"_qs, u"Secretaria"_qs), std::nullopt);
}

TEST(PdfFileNameParser, SequenceAndMonth)
{
    // The sequence is the number right before .pdf, after an underscore or in brackets, and it is
    // returned as text. It is read whole, so 12345 must not shrink to some of its digits. The
    // extension has to be lower case and the very last text: even a line break after it prevents a
    // match.
    const std::pair<QString, Text> cases[] = {
        {u"BR 22-0001 SECRETARIA ATA MARCO 2024 (3).pdf"_qs, u"3"_qs},
        {u"BR22-0001_SECRETARIA_ATA_MARCO_2024_2.pdf"_qs, u"2"_qs},
        {u"BR22-0001_SECRETARIA_ATA_MARCO_2024.pdf"_qs, std::nullopt},
        {u"BR22-0001_SECRETARIA_ATA_12345.pdf"_qs, u"12345"_qs},
        {u"X_1999.pdf"_qs, u"1999"_qs}, // only years of this century look like years
        {u"X_201.pdf"_qs, u"201"_qs},
        {u"BR 22-0001 SECRETARIA ATA MARCO 2024.pdf"_qs, std::nullopt},
        {u"X (3).PDF"_qs, std::nullopt},
        {u"X (a).pdf"_qs, std::nullopt},
        {u"X (3).pdf\n"_qs, std::nullopt},
    };
    for (const auto &[name, sequence] : cases) {
        EXPECT_EQ(P::extractSequence(name), sequence) << name.toStdString();
    }

    EXPECT_EQ(P::getMonthNumber(u"MARCO"_qs), 3);
    EXPECT_EQ(P::getMonthNumber(u"DEZEMBRO"_qs), 12);
    // An unknown or empty month word gives the current month, so the expected number has to come
    // from the clock.
    const int now = QDate::currentDate().month();
    EXPECT_EQ(P::getMonthNumber(u"TRIMESTRE"_qs), now);
    EXPECT_EQ(P::getMonthNumber(u""_qs), now);
}

TEST(PdfFileNameParser, BuildFormDataFromFile)
{
    const DocumentFormData treasury = P::buildFormDataFromFile(u"AB"_qs, u"TESOURARIA"_qs, kExample, u"MARCO"_qs, 2024);
    EXPECT_EQ(treasury.locationType(), LocationType::casaDeOracao);
    EXPECT_EQ(treasury.houseNumber(), u"22-0001"_qs);
    EXPECT_EQ(treasury.locationName(), std::nullopt);
    EXPECT_EQ(treasury.department(), u"Tesouraria"_qs);
    EXPECT_EQ(treasury.customFileName(), u"Balancete"_qs);
    EXPECT_EQ(treasury.additionalInfo(), u"PRIMEIRA_QUINZENA"_qs);
    EXPECT_EQ(treasury.month(), 3);
    EXPECT_EQ(treasury.year(), 2024);
    EXPECT_EQ(treasury.filePrefix(), u"AB"_qs); // the caller's prefix, not the name's
    EXPECT_FALSE(treasury.useNaturalFileName());
    EXPECT_EQ(treasury.fileName(), u"AB 22-0001 TESOURARIA BALANCETE PRIMEIRA QUINZENA MARCO 2024.pdf"_qs);

    // A legacy volunteer folder and sequence; the document-kind rule is not applied.
    const DocumentFormData volunteer = P::buildFormDataFromFile(
        u"BR"_qs, u"VOLUNTARIO"_qs, u"BR22-0001_VOLUNTARIO_GEL_GEM_JUNHO_2023_2.pdf"_qs, u"JUNHO"_qs, 2023);
    // The legacy folder is turned into the present department, so the name built below says
    // ATIVIDADE VOLUNTARIA where the file said VOLUNTARIO. The sequence 2 is gone from that name.
    EXPECT_EQ(volunteer.department(), kVolunteer);
    EXPECT_EQ(volunteer.activities(), (QStringList{u"GEL"_qs, u"GEM"_qs}));
    EXPECT_EQ(volunteer.customFileName(), std::nullopt);
    EXPECT_EQ(volunteer.customActivity(), std::nullopt);
    EXPECT_EQ(volunteer.fileName(), u"BR 22-0001 ATIVIDADE VOLUNTARIA GEL GEM JUNHO 2023.pdf"_qs);

    // A prefix too long for a house code still reads as a house of prayer, without number.
    const DocumentFormData longPrefix = P::buildFormDataFromFile(
        u"BR"_qs, u"SECRETARIA"_qs, u"ABCDEFG 22-0001 SECRETARIA ATA MARCO 2024.pdf"_qs, u"?"_qs, 2024);
    EXPECT_EQ(longPrefix.locationType(), LocationType::casaDeOracao);
    EXPECT_EQ(longPrefix.houseNumber(), u"00-0000"_qs);
    // The month comes from the folder argument: the name says MARCO, but the unknown "?" leads to
    // the current month.
    EXPECT_EQ(longPrefix.month(), QDate::currentDate().month());

    const DocumentFormData unknown =
        P::buildFormDataFromFile(u"BR"_qs, u"OBRAS"_qs, u"SEDE OBRAS PLANTA MAIO 2024.pdf"_qs, u"MAIO"_qs, 2024);
    EXPECT_EQ(unknown.department(), u"OBRAS"_qs);
    EXPECT_EQ(unknown.locationType(), LocationType::outros);
    // The fallback 00-0000 is for houses; another location has an empty number.
    EXPECT_EQ(unknown.houseNumber(), u""_qs);
    EXPECT_EQ(unknown.locationName(), u"SEDE"_qs);
    EXPECT_EQ(unknown.customFileName(), u"PLANTA"_qs);
}

// --- a form's own file name read back ---

struct Kind
{
    QString department;
    QStringList activities{};
    Text customFileName{};
    Text additionalInfo{};
    // What the name gives back as document kind (the display name, or the name's words).
    Text kindBack{};
    // Differs from additionalInfo because a file name loses accents, lower case and slashes, and
    // because the extra words of an unlisted document become part of its kind.
    Text infoBack{};
};

// Builds 74 kinds: 22 for the departments without a document list, 31 for the three with one and
// 21 for volunteers. The lists are written out by hand, so a new department, document or activity
// is tested only once it is added here.
std::vector<Kind> everyDepartmentKind()
{
    std::vector<Kind> kinds;
    const QStringList plain{
        u"Administração"_qs, u"Ativos Imobilizados"_qs, u"Conselho Fiscal"_qs, u"Distribuidora"_qs, u"Engenharia"_qs,
        u"Jurídico"_qs,      u"Patrimônio Imóveis"_qs,  u"Piedade"_qs,         u"Secretaria"_qs,    u"Segurança"_qs,
        u"Seminovos"_qs};
    for (const QString &department : plain) {
        kinds.push_back({department, {}, u"Ata da Reunião"_qs, {}, u"ATA_DA_REUNIAO"_qs, {}});
        kinds.push_back({department}); // no document name at all
    }
    const std::pair<QString, QStringList> lists[] = {
        {u"Tesouraria"_qs,
         {u"Balancete"_qs, u"Boleto"_qs, u"Despesas"_qs, u"Depósitos"_qs, u"Livro Coleta"_qs, u"Cartão"_qs, u"Pix"_qs,
          u"Outros"_qs}},
        {u"Fundo Bíblico"_qs, {u"Fechamento"_qs, u"Estoque"_qs, u"Outros"_qs}},
        {u"Manutenção Preventiva"_qs, {u"Relatório Mensal"_qs, u"Ata Trimestral"_qs, u"Outros"_qs}},
    };
    for (const auto &[department, documents] : lists) {
        // A listed document comes back under its display name, with or without extra words. The
        // unlisted one after this loop has Março as its extra, so the name can hold two month
        // words, NOTA FISCAL MARCO MAIO for instance, and only the last is the month.
        for (const QString &document : documents) {
            kinds.push_back({department, {}, document, {}, document, {}});
            kinds.push_back({department, {}, document, u"Conta / Corrente"_qs, document, u"CONTA_CORRENTE"_qs});
        }
        // A freely named document keeps its words; an extra joins them.
        kinds.push_back({department, {}, u"Nota Fiscal"_qs, u"Março"_qs, u"NOTA_FISCAL_MARCO"_qs, {}});
    }
    const QStringList activities{u"Relatório"_qs,
                                 u"Administração"_qs,
                                 u"Construção / Reforma"_qs,
                                 u"Construção / Reforma – ADM. de Apoio"_qs,
                                 u"Costura"_qs,
                                 u"Cozinha / Copa"_qs,
                                 u"Distribuidora"_qs,
                                 u"Espaço Bíblico Infantil"_qs,
                                 u"Garagem"_qs,
                                 u"GEL"_qs,
                                 u"GEM"_qs,
                                 u"Hospedagem"_qs,
                                 u"Lavanderia"_qs,
                                 u"Limpeza"_qs,
                                 u"Manutenção Preventiva"_qs,
                                 u"Piedade"_qs,
                                 u"Saúde"_qs,
                                 u"Outros"_qs};
    for (const QString &activity : activities) {
        // The document kind of a volunteer form is ignored by its name and not read back.
        kinds.push_back({kVolunteer, {activity}, u"Balancete"_qs});
    }
    kinds.push_back({kVolunteer, activities});
    // Two activities with the same opening words stand next to each other, and the shorter one is
    // repeated. Reading has to take the longer wording where it fits and the shorter one
    // elsewhere, in the order of the name.
    kinds.push_back({kVolunteer,
                     {u"Construção / Reforma"_qs, u"Construção / Reforma – ADM. de Apoio"_qs,
                      u"Construção / Reforma"_qs, u"Costura"_qs}});
    kinds.push_back({kVolunteer});
    return kinds;
}

struct Location
{
    LocationType type;
    QString prefix;
    QString houseNumber;
    Text locationName;
};

TEST(PdfFileNameParser, FormsReadBackFromTheirOwnNames)
{
    const Location locations[] = {
        {LocationType::casaDeOracao, u"BR"_qs, u"22-0001"_qs, {}},
        {LocationType::casaDeOracao, u"ABCDE"_qs, u"09-9999"_qs, {}},
        {LocationType::outros, u"BR"_qs, {}, u"Sede Regional São João"_qs},
    };
    // Counts the forms across all three loops and moves month and year on with each, which varies
    // both without two more loops. Form 1 gets month 2 of 2021, form 12 gets month 1 of 2022.
    int variant = 0;
    for (const Location &location : locations) {
        for (const Kind &kind : everyDepartmentKind()) {
            for (const bool natural : {false, true}) {
                ++variant;
                const int month = variant % 12 + 1;
                const int year = 2020 + variant % 10;
                // The form of the case with these activities, in either name form.
                const auto fieldsWith = [&](const QStringList &activities, bool asNatural) {
                    return DocumentFormData::Fields{
                        .houseNumber = location.houseNumber,
                        .department = kind.department,
                        .activities = activities,
                        .customFileName = kind.customFileName,
                        .additionalInfo = kind.additionalInfo,
                        .month = month,
                        .year = year,
                        .locationType = location.type,
                        .locationName = location.locationName,
                        .filePrefix = location.prefix,
                        .useNaturalFileName = asNatural,
                    };
                };
                const DocumentFormData form(fieldsWith(kind.activities, natural));
                // The path holds the department folder, the year and the month folder, in that
                // order, and these become arguments of the parser below.
                const QStringList folders = form.folderPath().split(u'/');
                ASSERT_EQ(folders.size(), 3);
                const QString name = form.fileName();
                // A name too long for the file system keeps only the activities that fit whole
                // (the naming rules): it reads back as the form of those, the fewest that name it.
                QStringList activities = kind.activities;
                const auto named = [&](const QStringList &kept, bool asNatural) {
                    return DocumentFormData(fieldsWith(kept, asNatural)).fileName();
                };
                // Tries 0, 1, 2 and more activities from the start of the list until the name
                // comes out equal. If only the first two of five fit, keeping two, three, four or
                // five gives the same name, and the search stops at two. A kind without activities
                // matches in the first round.
                for (qsizetype kept = 0; kept <= kind.activities.size(); ++kept) {
                    activities = kind.activities.mid(0, kept);
                    if (named(activities, natural) == name)
                        break;
                }
                // Stops the test if the search ended without a match, since activities would then
                // hold the full list and prove nothing.
                ASSERT_EQ(named(activities, natural), name);
                const DocumentFormData back =
                    P::buildFormDataFromFile(location.prefix, folders[0], name, folders[2], folders[1].toInt());

                // Only house-coded volunteer names carry their activities (see ExtractActivities).
                const bool casa = location.type == LocationType::casaDeOracao;
                const bool volunteer = kind.department == kVolunteer;
                // The form as far as its name can tell it. The natural form is not set, because
                // the parser gives back the standard one for either kind of name.
                const DocumentFormData expected(DocumentFormData::Fields{
                    .houseNumber = location.houseNumber,
                    .department = kind.department,
                    .activities = casa ? activities : QStringList(),
                    .customFileName = volunteer ? std::nullopt : kind.kindBack,
                    .additionalInfo = kind.infoBack,
                    .month = month,
                    .year = year,
                    .locationType = location.type,
                    .locationName = location.locationName
                        ? Text(StringUtils::normalizeForFileNameWithSpaces(*location.locationName))
                        : std::nullopt,
                    .filePrefix = location.prefix,
                });
                const std::string what = name.toStdString();
                EXPECT_EQ(back.toJson().toJson(), expected.toJson().toJson()) << what;
                // A volunteer name of another location loses its activities in reading, so a name
                // rebuilt from it cannot be expected to match.
                if (casa || !volunteer) {
                    EXPECT_EQ(back.fileName(), named(activities, false)) << what;
                }
                EXPECT_EQ(P::extractLocality(name, folders[0]),
                          casa ? location.prefix + u' ' + location.houseNumber : u"SEDE REGIONAL SAO JOAO"_qs)
                    << what;
                // These forms were given no sequence, so neither the year nor the house number may
                // be taken for one.
                EXPECT_EQ(P::extractSequence(name), std::nullopt) << what;
            }
        }
    }
}

} // namespace
} // namespace paginor
