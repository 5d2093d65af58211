// The MD5 engine on a message fed in pieces that the input plans, against
// the engine in one call and against OpenSSL's MD5.
//
// Input: a plan length byte, that many plan bytes, then the message. Each
// plan byte gives one piece: its size (0 to 63, a whole block or two, or a
// block and a half, so that pieces start and end anywhere in a block), and
// whether the context is copied after it. After the plan the rest of the
// message goes in one piece. Each piece sits in a heap block of its own
// size, so a read past a piece is an ASan report, and an empty piece is
// passed with a null pointer now and then, which must never be read.
//
// Checked: the chunked digest equals the one-call digest and OpenSSL's; a
// copy of the context taken between pieces finalises to the digest of the
// bytes fed so far, and leaves the original running; every context that
// Md5Final ends reads all zero; after each piece the buffer starts with the
// message's pending tail, and a piece fed with nothing pending writes
// nothing else into it (its whole blocks are digested in place).
// MD5() is deprecated as a digest to rely on, not as a reference to test
// against; its one-call form spares a context allocation per input.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_input.h"
#include "md5/engine.h"

using namespace md5;

namespace {

using fuzz::Check;

struct Digest {
  uint8_t bytes[16];
  friend bool operator==(const Digest& a, const Digest& b) {
    return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
  }
};

Digest Reference(const std::string& message, size_t length) {
  Digest d;
  MD5(reinterpret_cast<const unsigned char*>(message.data()), length, d.bytes);
  return d;
}

bool AllZero(const Md5Context& context) {
  unsigned char bytes[sizeof context];
  std::memcpy(bytes, &context, sizeof bytes);
  return std::ranges::all_of(bytes, [](unsigned char b) { return b == 0; });
}

Digest Finish(Md5Context& context) {
  Digest d;
  Md5Final(d.bytes, context);
  Check(AllZero(context), "Md5Final leaves the context uncleared");
  return d;
}

size_t PieceSize(uint8_t planByte) {
  switch (planByte >> 6) {
    case 0:
    case 1:
      return planByte & 63u;
    case 2:
      return 64 + (planByte & 1u) * 64;  // one or two whole blocks
    default:
      return 96 + (planByte & 63u);  // across a block boundary
  }
}

// Feeds bytes [from, from + n) of the message from a heap block of exactly
// n bytes; an empty piece as a null pointer when asked.
void Feed(Md5Context& context, const std::string& message, size_t from,
          size_t n, bool nullWhenEmpty) {
  if (n == 0 && nullWhenEmpty) {
    Md5Update(context, nullptr, 0);
    return;
  }
  std::unique_ptr<uint8_t[]> piece(new uint8_t[n]);
  std::memcpy(piece.get(), message.data() + from, n);
  Md5Update(context, piece.get(), static_cast<uint32_t>(n));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const size_t planLength = in.Byte() % 32u;
  const std::string plan = in.Bytes(planLength);
  const std::string message = in.Rest();

  Md5Context oneCall;
  Md5Init(oneCall);
  Md5Update(oneCall, reinterpret_cast<const uint8_t*>(message.data()),
            static_cast<uint32_t>(message.size()));
  const Digest whole = Finish(oneCall);
  Check(whole == Reference(message, message.size()),
        "one-call digest differs from OpenSSL");

  Md5Context chunked;
  Md5Init(chunked);
  size_t fed = 0;
  for (const char c : plan) {
    const auto planByte = static_cast<uint8_t>(c);
    size_t n = PieceSize(planByte);
    if (n > message.size() - fed) {
      n = message.size() - fed;
    }
    uint8_t before[sizeof chunked.buffer];
    std::memcpy(before, chunked.buffer, sizeof before);
    const size_t pendingBefore = fed % 64;
    Feed(chunked, message, fed, n, (planByte & 0x10u) != 0);
    fed += n;
    const size_t tail = fed % 64;
    Check(std::memcmp(chunked.buffer, message.data() + fed - tail, tail) == 0,
          "the buffer does not start with the pending tail");
    Check(
        pendingBefore != 0 || std::memcmp(chunked.buffer + tail, before + tail,
                                          sizeof before - tail) == 0,
        "a piece fed with nothing pending wrote past its tail");
    if ((planByte & 0x20u) != 0) {
      // A byte copy finalises to the digest so far; the original goes on.
      Md5Context copy;
      std::memcpy(&copy, &chunked, sizeof copy);
      Check(Finish(copy) == Reference(message, fed),
            "copied context gives another digest of the bytes so far");
    }
  }
  Feed(chunked, message, fed, message.size() - fed, false);
  Check(Finish(chunked) == whole, "chunked digest differs from one call");
  return 0;
}
