// The home screen walks the whole documents folder for its recent files and its search:
// listing a tree of filed PDFs and reading each one's record from its path.
#include "infrastructure/services/storage/storage_files.h"
#include "infrastructure/services/storage/storage_service.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using paginor::StorageFiles;
using paginor::StorageService;

// DEPT/YEAR/MONTH folders holding `files` PDFs in all, each with a side file.
void fillTree(const QString &root, int files)
{
    const QStringList departments = {"TESOURARIA", "SECRETARIA", "ATIVIDADE_VOLUNTARIA", "PIEDADE"};
    const QStringList months = {"JANEIRO", "MARCO", "JUNHO", "DEZEMBRO"};
    for (int i = 0; i < files; ++i) {
        const QString department = departments[i % departments.size()];
        const QString folder =
            QStringLiteral("%1/%2/%3/%4").arg(root, department).arg(2020 + i % 5).arg(months[i / 5 % 4]);
        QDir().mkpath(folder);
        const QString name =
            QStringLiteral("BR 22-%1 %2 DOC %3 2024").arg(i % 10000, 4, 10, QLatin1Char('0')).arg(department).arg(i);
        QFile(folder + u'/' + name + QStringLiteral(".pdf")).open(QIODevice::WriteOnly);
        QFile(folder + u'/' + name + QStringLiteral(".meta.json")).open(QIODevice::WriteOnly);
    }
}

void BM_WalkFiledDocuments(benchmark::State &state)
{
    QTemporaryDir dir;
    fillTree(dir.path(), int(state.range(0)));
    for (auto _ : state) {
        int records = 0;
        StorageFiles::walkFiles(dir.path(), true, StorageFiles::Links::follow, StorageFiles::ListingErrors::raise,
                                [&records](const StorageFiles::FileEntry &entry) {
                                    if (entry.path.endsWith(QStringLiteral(".pdf"))
                                        && StorageService::fileInfoFor(entry.path, entry.modified, entry.size))
                                        ++records;
                                });
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WalkFiledDocuments)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
