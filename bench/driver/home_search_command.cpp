/*
 * Builds a large synthetic document tree on disk, then drives the real storage service and home
 * provider over it and gathers all timings in one JSON line. The steps depend on each other: the
 * first searches meet a fresh provider, later ones reuse it, and the month listing leaves its
 * files loaded for the final row measurement. Names and texts are computed from the file's index,
 * so each run searches the same content.
 */
#include "bench_command.h"
#include "ui_stall_probe.h"

#include "domain/entities/pdf_file_info.h"
#include "infrastructure/services/preferences_service.h"
#include "infrastructure/services/storage/documents_root_locator.h"
#include "infrastructure/services/storage/storage_service.h"
#include "platform/apple/backup_exclusion_service.h"
#include "presentation/models/file_record.h"
#include "presentation/models/part_counts.h"
#include "presentation/providers/home_provider.h"
#include "presentation/widgets/home/file_chips.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>

#include <algorithm>

namespace paginor::bench {

namespace {

// Even indexes go to the month folder, so 2,000 files put 1,000 there.
constexpr int kFiles = 2000;
constexpr int kPagesPerFile = 3;
// Must agree with the department, year and month that runHomeSearch() passes to getFiles() and
// selects in the provider; otherwise the month timings would cover some other folder.
const QString kMonthFolder = QStringLiteral("TESOURARIA/2024/MARCO");
const QString kHouse = QStringLiteral("BR 22-0001");

// Words of a scanned page; every file also carries its own protocol number.
QString pageText(int file, int page)
{
    static const QStringList words = {
        "recebemos",  "da",         "tesouraria", "o",        "valor",    "referente", "à",       "coleta",
        "do",         "mês",        "conforme",   "recibo",   "assinado", "pelo",      "irmão",   "responsável",
        "depósito",   "em",         "conta",      "corrente", "março",    "reunião",   "ata",     "aprovada",
        "manutenção", "preventiva", "livro",      "caixa",    "saldo",    "anterior",  "entrada", "saída"};
    QString text;
    // The seed comes from the file and page alone, so the text is the same in each run. File 0,
    // page 0 starts at 0, steps to 12345, and 12345 >> 8 = 48 picks word 48 % 32 = 16, "depósito";
    // the unsigned arithmetic wraps by design of the language.
    quint32 seed = quint32(file) * 7919u + quint32(page) * 104729u;
    while (text.size() < 1200) {
        seed = seed * 1103515245u + 12345u;
        text += words.at(qsizetype((seed >> 8) % quint32(words.size())));
        text += ((seed >> 8) % 11 == 0) ? QStringLiteral("\n") : QStringLiteral(" ");
    }
    // The X closes the file number, so a search for "P500X" matches the pages of file 500 and not
    // those of a longer number that begins with 500.
    return text + QStringLiteral(" protocolo P%1X%2").arg(file).arg(page);
}

// Every other file in one month folder (1,000 of them), the rest spread over
// departments, years and months; the newest first.
QList<QString> writeTree(const QString &documents)
{
    const QStringList departments = {"SECRETARIA", "COZINHA", "ATIVIDADE_VOLUNTARIA", "JURIDICO"};
    const QStringList months = {"JANEIRO", "ABRIL", "JUNHO", "SETEMBRO", "DEZEMBRO"};
    const QDateTime base(QDate(2024, 6, 1), QTime(12, 0));
    QList<QString> paths;
    for (int i = 0; i < kFiles; ++i) {
        QString folder;
        QString name;
        if (i % 2 == 0) {
            folder = kMonthFolder;
            // Index 0 gives "(1)" and index 1998 gives "(1000)", so no two names in the folder
            // collide.
            name = QStringLiteral("%1 TESOURARIA DEPOSITOS MARCO 2024 (%2).pdf").arg(kHouse).arg(i / 2 + 1);
        } else {
            // Index 7 gives JURIDICO (7 % 4 = 3), 2022 (7 % 5 = 2) and ABRIL (7 / 4 = 1). The
            // index is also part of the name, which keeps names apart within a folder.
            const QString department = departments.at(i % departments.size());
            const int year = 2020 + i % 5;
            const QString month = months.at(i / 4 % months.size());
            folder = QStringLiteral("%1/%2/%3").arg(department).arg(year).arg(month);
            name = QStringLiteral("BR 22-%1 %2 DOCUMENTO %3 %4 %5.pdf")
                       .arg(i % 50, 4, 10, QLatin1Char('0'))
                       .arg(QString(department).replace(u'_', u' '))
                       .arg(i)
                       .arg(month)
                       .arg(year);
        }
        const QString dir = documents + u'/' + folder;
        QDir().mkpath(dir);
        const QString path = dir + u'/' + name;
        QFile pdf(path);
        // A file that cannot be opened is left out of the returned paths, so the reported count
        // covers only the PDFs that were opened.
        if (!pdf.open(QIODevice::WriteOnly))
            continue;
        pdf.write(QByteArray(2048, 'x'));
        // The data must reach the file before its time is set; a buffered write at close() would
        // set the modification time back to now.
        pdf.flush();
        // Each file is a minute older than the one before: file 0 is the newest and file 1999 is
        // 1,999 minutes older.
        pdf.setFileTime(base.addSecs(-60 * i), QFileDevice::FileModificationTime);
        pdf.close();
        QJsonArray texts;
        for (int page = 0; page < kPagesPerFile; ++page)
            texts.append(pageText(i, page));
        // Dropping the four characters of ".pdf" pairs "a.pdf" with "a.meta.json". The index size
        // computation in runHomeSearch() derives the path in the same way.
        QFile side(path.chopped(4) + QStringLiteral(".meta.json"));
        if (side.open(QIODevice::WriteOnly)) {
            side.write(QJsonDocument(
                           QJsonObject{{"v", 3}, {"hasCover", true}, {"part", 1}, {"parts", 1}, {"pagesText", texts}})
                           .toJson(QJsonDocument::Compact));
        }
        paths.append(path);
    }
    return paths;
}

// The second field of statm is the resident size in pages, counted here as 4,096 bytes each: 1,000
// pages give 4,096,000. An unreadable file gives 0.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * 4096 : 0;
}

// Runs `task` and answers the milliseconds until `reached` first held after a change of the
// holder (or the task's end when it never did).
double timeUntil(HomeProvider &home, QCoro::Task<void> task, const std::function<bool()> &reached,
                 std::chrono::steady_clock::time_point start)
{
    // Negative means not reached yet, so only the first change that satisfies the condition sets
    // the time.
    double at = -1;
    const auto connection = QObject::connect(&home, &HomeProvider::changed, [&] {
        if (at < 0 && reached())
            at = millisecondsSince(start);
    });
    await(std::move(task));
    // The handler refers to locals of this function, so it must be gone before they are.
    QObject::disconnect(connection);
    return at < 0 ? millisecondsSince(start) : at;
}

// Tells hits in the text from hits in the name: a result counts when it carries a snippet.
bool hasContentHit(const HomeProvider &home)
{
    const QList<PdfFileInfo> &results = home.searchResults();
    return std::any_of(results.begin(), results.end(),
                       [](const PdfFileInfo &file) { return file.snippet.has_value(); });
}

} // namespace

// paginor-bench home-search DIR: files 2,000 PDFs with side files of three recognised pages
// under DIR/Paginor (DIR is made empty first), then times the home search and the largest
// month folder. One JSON line.
int runHomeSearch(const QStringList &arguments)
{
    if (arguments.size() != 1) {
        printError(QStringLiteral("usage: paginor-bench home-search DIR"));
        return 2;
    }
    QDir root(arguments.first());
    // Deletes everything under DIR, not just an earlier run's files, so DIR must be a folder that
    // can be lost. A DIR that does not exist yet is accepted.
    if (root.exists() && !root.removeRecursively()) {
        printError(QStringLiteral("cannot empty %1").arg(root.path()));
        return 2;
    }
    QDir().mkpath(root.path());
    // Made absolute because it serves as HOME and as the base of each path below, whatever the
    // working directory is.
    const QString home = root.absolutePath();
    const QList<QString> paths = writeTree(home + QStringLiteral("/Paginor"));

    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), home);
    const auto folder = [home]() -> QCoro::Task<QString> { co_return home; };
    DocumentsRootLocator locator(
        HostOs::linux, environment, []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }, folder,
        folder);
    PreferencesService preferences(home + QStringLiteral("/settings.ini"));
    BackupExclusionService backup(false);
    StorageService storage(preferences, backup, std::move(locator));

    OrderedJson line = OrderedJson::object();
    line.insert(QStringLiteral("files"), int(paths.size()));

    auto start = std::chrono::steady_clock::now();
    const QList<PdfFileInfo> newest = await(storage.getRecentFiles(HomeSearch::kSearchedFiles));
    line.insert(QStringLiteral("bareRecentFiles1000Ms"), millisecondsSince(start));

    HomeProvider provider(storage);
    // Read once the listing and the provider exist, so the growth reported later leaves them out.
    const qint64 residentBefore = residentBytes();
    // The user-interface thread's longest pause during the searches.
    UiStallProbe probe;
    probe.enterStage(QStringLiteral("search"));

    const auto nameHits = [&provider] { return !provider.searchResults().isEmpty(); };
    // QCoro tasks start running when called, so provider.search() is already under way while the
    // arguments are evaluated. The clock therefore has to be read in a statement before it.
    start = std::chrono::steady_clock::now();
    line.insert(QStringLiteral("nameHitsColdMs"), timeUntil(provider, provider.search("12"), nameHits, start));
    start = std::chrono::steady_clock::now();
    // Asks for another number than the first search, so this is not the time of a repeated query.
    line.insert(QStringLiteral("nameHitsMemoisedMs"), timeUntil(provider, provider.search("13"), nameHits, start));

    const auto contentHits = [&provider] { return hasContentHit(provider); };
    start = std::chrono::steady_clock::now();
    line.insert(QStringLiteral("contentHitsColdMs"),
                timeUntil(provider, provider.search("protocolo P500X"), contentHits, start));
    line.insert(QStringLiteral("contentResults"), int(provider.searchResults().size()));
    start = std::chrono::steady_clock::now();
    line.insert(QStringLiteral("contentHitsWarmMs"),
                timeUntil(provider, provider.search("protocolo P701X"), contentHits, start));
    line.insert(QStringLiteral("uiStalls"), probe.report());

    // The index's texts: both forms of each searched file's text, two bytes per unit.
    qint64 indexBytes = 0;
    // Recomputed from the side files, not read from the provider. Texts of 1,200 units in each
    // form and a path of 100 units count as 2 * 2,500 = 5,000 bytes; files without a readable side
    // file or an entry add nothing.
    for (const PdfFileInfo &file : newest) {
        const QString &path = file.path;
        QFile side(path.chopped(4) + QStringLiteral(".meta.json"));
        if (!side.open(QIODevice::ReadOnly))
            continue;
        if (const auto entry = HomeSearch::indexEntryFor(QJsonDocument::fromJson(side.readAll()).object()))
            indexBytes += 2 * (entry->flat.size() + entry->folded.size() + path.size());
    }
    line.insert(QStringLiteral("indexTextBytes"), double(indexBytes));
    line.insert(QStringLiteral("residentGrowthBytes"), double(residentBytes() - residentBefore));

    // The largest month folder: the bare listing against the loader, five times each in
    // turn (medians), then the rows as the list shows them.
    await(provider.selectLocality(kHouse));
    // The selections narrow step by step down to the year, so that the loop below times
    // selectMonth() alone.
    await(provider.selectDepartment("TESOURARIA"));
    await(provider.selectYear(2024));
    QList<double> bare;
    QList<double> loader;
    int monthFiles = 0;
    for (int round = 0; round < 5; ++round) {
        start = std::chrono::steady_clock::now();
        monthFiles = int(await(storage.getFiles("TESOURARIA", 2024, "MARCO", kHouse)).size());
        bare.append(millisecondsSince(start));
        start = std::chrono::steady_clock::now();
        await(provider.selectMonth("MARCO"));
        loader.append(millisecondsSince(start));
        // Leaves the month so that the next round has to select it again. The last round stays in
        // it, because the row measurement below reads the provider's file list.
        if (round < 4)
            provider.goBack();
    }
    // Sorts its own copy, so the lists keep their order. With five values it takes index 2, the
    // third smallest, and a single slow round does not shift the result. The list must not be
    // empty.
    const auto median = [](QList<double> values) {
        std::sort(values.begin(), values.end());
        return values.at(values.size() / 2);
    };
    line.insert(QStringLiteral("bareMonthFiles"), monthFiles);
    line.insert(QStringLiteral("bareGetFilesMedianMs"), median(bare));
    line.insert(QStringLiteral("selectMonthMedianMs"), median(loader));

    start = std::chrono::steady_clock::now();
    // Built inside the timed stretch but once for the whole list, so its cost is shared by all the
    // rows.
    const PartCounts counts(provider.fileList());
    int chips = 0;
    for (const PdfFileInfo &file : provider.fileList()) {
        const QVariantMap record = FileRecord::toMap(file);
        chips += int(
            FileChips::forFile(record, counts.totalPartsFor(file).value_or(0), Qt::white, QColor("#64748B")).size());
    }
    line.insert(QStringLiteral("monthRows"), int(provider.fileList().size()));
    line.insert(QStringLiteral("rowsWithChipsMs"), millisecondsSince(start));
    line.insert(QStringLiteral("chips"), chips);
    printLine(line);
    return 0;
}

} // namespace paginor::bench
