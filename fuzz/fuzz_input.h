#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What every fuzz target shares: the entry point libFuzzer calls, a check that stops the run
// with a message, and ways of cutting one input into several values.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace paginor::fuzz {

// A broken property is a finding: say which, then stop as a crash would.
inline void check(bool holds, const char *property)
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

inline QByteArray bytesOf(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input cut at its zero bytes into at most `count` texts (UTF-8; bad bytes become U+FFFD);
// missing texts are empty.
inline QList<QString> textsOf(const QByteArray &bytes, int count)
{
    QList<QString> texts;
    qsizetype start = 0;
    for (int i = 0; i < count; ++i) {
        if (start > bytes.size()) {
            texts.append(QString());
            continue;
        }
        qsizetype stop = i + 1 == count ? -1 : bytes.indexOf('\0', start);
        if (stop < 0)
            stop = bytes.size();
        texts.append(QString::fromUtf8(bytes.mid(start, stop - start)));
        start = stop + 1;
    }
    return texts;
}

} // namespace paginor::fuzz
