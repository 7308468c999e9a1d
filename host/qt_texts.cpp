#include "qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace paginor::host {

bool QtTexts::installBrazilianPortuguese(QCoreApplication &application)
{
    auto *translator = new QTranslator(&application);
    // "qt_pt_BR" gathers the catalogues of every Qt module.
    const bool loaded = translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qt"),
                                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!loaded || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace paginor::host
