// The timestamp service's reply, as the transport collects it and the clock reads it: the body
// never grows past the cap however long the server goes on, and a reply is either refused or
// gives a time inside the sane window that reads back the same.
//
// The first byte says how many more times the rest is sent after the first (a server that does
// not stop); the rest is the reply.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/net/CurlTransport.h"
#include "platform/net/ReplyCap.h"
#include "services/TimestampReply.h"

namespace {
void Check(const std::string& reply) {
    const auto parsed = Services::TimestampReply::Parse(reply);
    if (!parsed.t) {
        if (*parsed.why == '\0') std::abort();
        return;
    }
    if (*parsed.t < Services::TimestampReply::kEarliestTimestamp ||
        *parsed.t > Services::TimestampReply::kLatestTimestamp)
        std::abort();
    const auto again =
        Services::TimestampReply::Parse("{\"data\":{\"t\":" + std::to_string(*parsed.t) + "}}");
    if (again.t != parsed.t) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int repeats = data[0];
    const std::string_view piece(reinterpret_cast<const char*>(data) + 1, size - 1);
    Check(std::string(piece));

    constexpr std::size_t cap = Platform::CurlTransport::kMaxReplyBytes;
    std::string body;
    bool refused = false;
    for (int i = 0; i <= repeats && !refused; ++i)
        refused = !Platform::AppendWithinCap(body, piece, cap);
    if (body.size() > cap) std::abort();
    // Refused exactly when the whole reply would not fit.
    if (refused != (piece.size() * (repeats + 1) > cap)) std::abort();
    if (!refused && repeats > 0) Check(body);
    return 0;
}
