#pragma once

#include "domain/entities/document_form_data.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace paginor {

// Reads back what a saved PDF's path and file name say about it: locality, department,
// activities, document kind, additional information, house code and save-as sequence, or a
// whole form to reopen it. Accepts both naming forms (upper case and natural) and the names
// of earlier versions (a "VOLUNTARIO" folder, a "_n" sequence suffix). Pure functions.
class PdfFileNameParser
{
public:
    PdfFileNameParser() = delete;

    // One comparable form of either naming form: upper case, words joined by "_", the
    // house code as BR22-0001, ending in ".pdf".
    static QString canonicalize(const QString &fileName);

    // "BR 22-0001" for a house-coded name, else the words before the department
    // ("SEDE REGIONAL"), else "Outros".
    static QString extractLocality(const QString &fileName, const QString &departmentFolder);
    // House-coded localities first; each group in code-unit order.
    static void sortLocalities(QStringList &localities);
    // Capitals, an optional space and a digit at the start.
    static bool isCodeLocality(const QString &text);
    // Capitals, an optional space, two digits, "-" and four digits at the start.
    static bool isCasaDeOracao(const QString &fileName);
    // The 1 to 5 letters of the house code, or the default prefix.
    static QString extractFilePrefix(const QString &fileName);
    // The 22-0001 of the house code, or "00-0000".
    static QString extractHouseNumber(const QString &fileName);

    // The display name of a department folder ("TESOURARIA" gives "Tesouraria"); an
    // unknown folder name comes back unchanged.
    static QString resolveDepartmentName(const QString &folderName);
    // The volunteer activities of a house-coded name, in order; empty for other departments.
    static QStringList extractActivities(const QString &fileName, const QString &department);
    // The document kind's display name ("Depósitos"), or the free document name as written
    // in the name (DEPOSITO_EXTRA), or nothing.
    static std::optional<QString> extractCustomFileName(const QString &fileName, const QString &department);
    // What follows the document kind (PRIMEIRA_QUINZENA), for departments with a document list.
    static std::optional<QString> extractAdditionalInfo(const QString &fileName, const QString &department);
    // The words before the department, separated by spaces.
    static std::optional<QString> extractLocationName(const QString &fileName, const QString &department);

    // 1..12 for a month folder; the current local month for any other name.
    static int getMonthNumber(const QString &monthFolder);
    // The n of "… (n).pdf" or of the older "…_n.pdf" (a year such as _2024 is no sequence).
    static std::optional<QString> extractSequence(const QString &fileName);

    // The form to reopen a saved file with: everything the folders and the name tell, the
    // given prefix and year, the upper-case naming form.
    static DocumentFormData buildFormDataFromFile(const QString &filePrefix, const QString &departmentFolder,
                                                  const QString &fileName, const QString &monthFolder, int year);
};

} // namespace paginor
