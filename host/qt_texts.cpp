#include "qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace paginor::host {

namespace {

// Qt 6 moved some texts to new contexts that the Debian catalogue still files under their
// Qt 5 ones: the file chooser's type column asks "QAbstractFileIconProvider" for "Folder",
// which the catalogue knows as "QFileDialog". This asks the catalogue under the old name.
class MovedContexts : public QTranslator
{
public:
    MovedContexts(const QTranslator &catalogue, QObject *parent)
        : QTranslator(parent)
        , catalogue_(catalogue)
    { }

    QString translate(const char *context, const char *sourceText, const char *disambiguation, int n) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") == 0)
            return catalogue_.translate("QFileDialog", sourceText, disambiguation, n);
        return QString();
    }

    bool isEmpty() const override { return false; }

private:
    const QTranslator &catalogue_;
};

} // namespace

bool QtTexts::installBrazilianPortuguese(QCoreApplication &application)
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brazil);

    auto *catalogue = new QTranslator(&application);
    // "qt_pt_BR" gathers the catalogues of every Qt module.
    const bool loaded = catalogue->load(brazil, QStringLiteral("qt"), QStringLiteral("_"),
                                        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!loaded || !QCoreApplication::installTranslator(catalogue)) {
        delete catalogue;
        return false;
    }
    // Asked before the catalogue (the last installed is asked first); it answers nothing for
    // every other context, so the catalogue's own entries are found as before.
    QCoreApplication::installTranslator(new MovedContexts(*catalogue, catalogue));
    return true;
}

} // namespace paginor::host
