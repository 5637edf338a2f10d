/*
 * Fills buffers from the kernel's random source, and aborts rather than hand back bytes that are
 * not random.
 */
#include "engine/core/crypto_random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

void CryptoRandom::Fill(uint8_t* bytes, size_t count) {
  size_t done = 0;
  while (done < count) {
    const ssize_t got = getrandom(bytes + done, count - done, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      Log::Error("the system's random source failed");
      std::abort();
    }
    // getrandom may deliver fewer bytes than asked, so the next call continues behind them.
    done += static_cast<size_t>(got);
  }
}

uint8_t CryptoRandom::Byte() {
  uint8_t b = 0;
  Fill(&b, 1);
  return b;
}

}  // namespace engine
