// The host's answer to "recognize", as bytes: a malformed reply is refused, any decoded one
// becomes a page of at most one line per element.
#include "fuzz_input.h"

#include "domain/entities/ocr_page.h"
#include "platform/channels/malformed_message_exception.h"
#include "platform/channels/standard_method_codec.h"

#include <QVariantList>

using namespace paginor;
using paginor::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    MethodReply reply;
    try {
        reply = StandardMethodCodec::decodeReply(fuzz::bytesOf(data, size));
    } catch (const MalformedMessageException &) {
        return 0;
    }
    if (reply.kind != MethodReply::Kind::Success || !reply.value.isList())
        return 0;
    const QVariantList elements = reply.value.toVariant().toList();
    const OcrPage page = OcrPage::fromChannel(elements);
    check(page.lines().size() <= elements.size(), "at most one line per element");
    (void)page.plainText();
    return 0;
}
