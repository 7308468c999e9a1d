// The natural order of paths must be a total order: antisymmetric, transitive, zero only for
// equal texts. The input is read as UTF-16 code units (lone surrogates included), cut into
// three texts at the code unit 0.
#include "fuzz_input.h"

#include "core/utils/natural_order.h"

using namespace paginor;
using paginor::fuzz::check;

namespace {

int sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QList<QString> texts{QString(), QString(), QString()};
    int current = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const char16_t unit = char16_t(data[i] | (data[i + 1] << 8));
        if (unit == 0 && current < 2)
            ++current;
        else
            texts[current].append(QChar(unit));
    }
    const QString &a = texts[0];
    const QString &b = texts[1];
    const QString &c = texts[2];

    const int ab = sign(naturalPathCompare(a, b));
    const int ba = sign(naturalPathCompare(b, a));
    const int bc = sign(naturalPathCompare(b, c));
    const int ac = sign(naturalPathCompare(a, c));
    check(naturalPathCompare(a, a) == 0, "a text equals itself");
    check(ab == -ba, "antisymmetric");
    check((ab == 0) == (a == b), "zero only for equal texts");
    if (ab <= 0 && bc <= 0)
        check(ac <= 0, "transitive");
    if (ab >= 0 && bc >= 0)
        check(ac >= 0, "transitive the other way");
    return 0;
}
