#pragma once

class QCoreApplication;

namespace paginor::host {

// Qt's own texts (the file chooser's buttons and labels, standard menus) in Brazilian
// Portuguese, like the rest of the program.
class QtTexts
{
public:
    // True when the catalogue was found and installed; without it Qt speaks English.
    static bool installBrazilianPortuguese(QCoreApplication &application);
};

} // namespace paginor::host
