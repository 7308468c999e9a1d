/*
 * Settles whether the command line asks only for help or the version. The argc/argv overload
 * decodes the raw arguments, hands them to the list overload and prints what comes back; the list
 * overload only builds the text and status. An empty optional passes through both and means that
 * start-up goes on.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QFile>

#include <cstdio>

namespace paginor::host {

std::optional<CommandLineAnswer> answerCommandLine(const QStringList &arguments)
{
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                                  QStringLiteral("mostra esta ajuda e sai"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("mostra a versão do programa e sai"));
    // parse() is used rather than process(), which would print and exit by itself and needs an
    // application object.
    QCommandLineParser parser;
    // "-reverse" and the like are the toolkit's own options, not -r -e -v ... run together.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(help);
    parser.addOption(version);
    // An unknown option is no error here: the toolkit takes its own from the same line.
    (void)parser.parse(arguments);
    // Help is tested first, so "-v -h" prints the help and not the version.
    if (parser.isSet(help)) {
        return CommandLineAnswer{0,
                                 QStringLiteral("Uso: paginor [opções]\n"
                                                "Digitaliza documentos em PDFs pesquisáveis.\n"
                                                "\n"
                                                "Opções:\n"
                                                "  -h, --help     %1\n"
                                                "  -v, --version  %2\n")
                                     .arg(help.description(), version.description())};
    }
    if (parser.isSet(version))
        return CommandLineAnswer{0, QStringLiteral("Paginor " PAGINOR_VERSION "\n")};
    return std::nullopt;
}

std::optional<int> answerCommandLine(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    const std::optional<CommandLineAnswer> answer = answerCommandLine(arguments);
    if (!answer)
        return std::nullopt;
    // fputs adds no line break, so the text has to bring its own. The temporary byte array lives
    // until the call returns.
    std::fputs(answer->text.toLocal8Bit().constData(), stdout);
    return answer->status;
}

} // namespace paginor::host
