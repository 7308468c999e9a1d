// Messages from the other side of a channel: decoding fails only as malformed, and whatever
// decodes encodes to a canonical form that decodes to itself.
#include "fuzz_input.h"

#include "platform/channels/malformed_message_exception.h"
#include "platform/channels/standard_message_codec.h"
#include "platform/channels/standard_method_codec.h"

using namespace paginor;
using paginor::fuzz::check;

namespace {

template<typename Decode, typename Encode>
void roundTrip(const QByteArray &message, Decode decode, Encode encode, const char *property)
{
    try {
        const QByteArray canonical = encode(decode(message));
        check(encode(decode(canonical)) == canonical, property);
    } catch (const MalformedMessageException &) { }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray message = fuzz::bytesOf(data, size);
    roundTrip(message, StandardMessageCodec::decode, StandardMessageCodec::encode, "a value re-encodes stably");
    roundTrip(message, StandardMethodCodec::decodeMethodCall, StandardMethodCodec::encodeMethodCall,
              "a call re-encodes stably");
    roundTrip(message, StandardMethodCodec::decodeReply, StandardMethodCodec::encodeReply, "a reply re-encodes stably");
    return 0;
}
