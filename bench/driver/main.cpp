// Whole-program timings over the real services. Usage:
//   paginor-bench corners DIR
//   paginor-bench ocr DIR [--prepared OUT]  (text recognition of every image)
//   paginor-bench render DIR OUT [--filter NAME]
//   paginor-bench pdf DIR OUT [--ocr] [--cover] [--filter NAME] [--ui-stalls] [--page-files]
//   paginor-bench pdf-jpegs PREP OUT [--cover]   (the PDF of JPEG pages already rendered)
//   paginor-bench sample DIR [COUNT]       (writes synthetic 12 MP photos to measure with)
//   paginor-bench session DIR [OUT] [--import-only]  (the document session importing DIR's photos;
//                                                    with OUT it goes on to the searchable PDF)
//   paginor-bench home-search DIR          (files 2,000 searchable PDFs there, times the home search)
#include "bench_command.h"

#include <QCoreApplication>

#include <functional>
#include <map>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const std::map<QString, std::function<int(const QStringList &)>> commands{
        {QStringLiteral("corners"), paginor::bench::runCorners},
        {QStringLiteral("ocr"), paginor::bench::runOcr},
        {QStringLiteral("render"), paginor::bench::runRender},
        {QStringLiteral("pdf"), paginor::bench::runPdf},
        {QStringLiteral("pdf-jpegs"), paginor::bench::runPdfJpegs},
        {QStringLiteral("sample"), paginor::bench::runSample},
        {QStringLiteral("session"), paginor::bench::runSession},
        {QStringLiteral("home-search"), paginor::bench::runHomeSearch},
    };
    const auto command = arguments.isEmpty() ? commands.end() : commands.find(arguments.first());
    if (command == commands.end()) {
        paginor::bench::printError(QStringLiteral("usage: paginor-bench corners DIR | ocr DIR [--prepared OUT] | "
                                                    "render DIR OUT [--filter NAME] | "
                                                    "pdf DIR OUT [--ocr] [--cover] [--filter NAME] [--ui-stalls] [--page-files] | "
                                                    "pdf-jpegs PREP OUT [--cover] | sample DIR [COUNT] | home-search DIR | "
                                                    "session DIR [OUT] [--import-only]"));
        return 2;
    }
    arguments.removeFirst();
    return command->second(arguments);
}
