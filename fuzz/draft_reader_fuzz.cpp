// "session.json" from the disk as any bytes: reading it either gives a record or finds it
// damaged, never another failure, and a summary agrees with a full read.
#include "fuzz_input.h"

#include "infrastructure/services/drafts/draft_record_reader.h"

using namespace paginor;
using paginor::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    DraftRecord record;
    const bool damaged = DraftRecordReader::isCorruption([&] { record = DraftRecordReader::read(bytes); });
    int pageCount = -1;
    const bool summaryDamaged =
        DraftRecordReader::isCorruption([&] { pageCount = DraftRecordReader::pageCount(bytes); });
    if (!damaged) {
        check(!summaryDamaged, "a readable record has a summary");
        check(pageCount == record.pages.size(), "the summary counts the record's pages");
        for (const DocumentPage &page : record.pages)
            (void)page.toDraftJson().toJson();
    }
    return 0;
}
