#pragma once

class QCoreApplication;

namespace paginor::host {

// Qt's own texts and formats (the file chooser's buttons, labels, columns and dates, standard
// menus) in Brazilian Portuguese, like the rest of the program.
class QtTexts
{
public:
    // Makes pt-BR the default locale and installs Qt's catalogue. True when the catalogue was
    // found and installed; without it Qt's texts stay in English.
    static bool installBrazilianPortuguese(QCoreApplication &application);
};

} // namespace paginor::host
