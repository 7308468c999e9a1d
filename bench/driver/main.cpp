// Whole-program timings over the real services. Usage:
//   paginor-bench corners DIR
//   paginor-bench ocr DIR [--prepared OUT]  (text recognition of every image)
//   paginor-bench render DIR OUT [--filter NAME]
//   paginor-bench pdf DIR OUT [--ocr] [--cover] [--filter NAME] [--ui-stalls] [--page-files]
//   paginor-bench pdf-jpegs PREP OUT [--cover]   (the PDF of JPEG pages already rendered)
//   paginor-bench sample DIR [COUNT] [--text]  (writes synthetic 12 MP photos to measure with;
//                                              --text: known Portuguese lines and DIR/words.txt)
//   paginor-bench session DIR [OUT] [--import-only]  (the document session importing DIR's photos;
//                                                    with OUT it goes on to the searchable PDF)
//   paginor-bench home-search DIR          (files 2,000 searchable PDFs there, times the home search)
//   paginor-bench piedade DIR [--generate N]  (a Piedade batch importing and reading DIR's pages;
//                                            --generate: N printed form pages at 300 dpi first)
//   paginor-bench pdf-import PAGES          (an outside PDF of PAGES text pages into the session:
//                                            time and memory per page)
#include "bench_command.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <functional>
#include <map>
#include <memory>

int main(int argc, char **argv)
{
    // Drawing the sample photos' text needs fonts, so a GUI application without a screen.
    const bool drawsText = argc > 1 && (QByteArray(argv[1]) == "sample" || QByteArray(argv[1]) == "pdf-import");
    if (drawsText && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        drawsText ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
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
        {QStringLiteral("piedade"), paginor::bench::runPiedade},
        {QStringLiteral("pdf-import"), paginor::bench::runPdfImport},
    };
    const auto command = arguments.isEmpty() ? commands.end() : commands.find(arguments.first());
    if (command == commands.end()) {
        paginor::bench::printError(
            QStringLiteral("usage: paginor-bench corners DIR | ocr DIR [--prepared OUT] | "
                           "render DIR OUT [--filter NAME] | "
                           "pdf DIR OUT [--ocr] [--cover] [--filter NAME] [--ui-stalls] [--page-files] | "
                           "pdf-jpegs PREP OUT [--cover] | sample DIR [COUNT] [--text] | home-search DIR | "
                           "session DIR [OUT] [--import-only] | piedade DIR [--generate N] | pdf-import PAGES"));
        return 2;
    }
    arguments.removeFirst();
    return command->second(arguments);
}
