#include "ui/console_headless.h"

#include <cstdio>
#include <cstdlib>

namespace orvane {

void HeadlessBackend::TypeBytes(std::string_view bytes) {
  for (char c : bytes) keys_.push_back({static_cast<unsigned char>(c), false});
}

void HeadlessBackend::TypeAheadBytes(std::string_view bytes) {
  for (char c : bytes) keys_.push_back({static_cast<unsigned char>(c), true});
}

int HeadlessBackend::ReadKeyByte(bool wait) {
  if (keys_.empty()) {
    if (!wait) return -1;
    // A script that runs out of keys would otherwise spin forever in a box that
    // ignores Esc; give up loudly instead.
    if (++starvedReads > 10000) {
      std::fprintf(stderr, "headless keyboard: script ran out of keys\n");
      std::abort();
    }
    return 27;
  }
  const int key = keys_.front().code;
  keys_.pop_front();
  ++keysRead;
  return key;
}

void HeadlessBackend::DropPendingKeys() {
  while (!keys_.empty() && keys_.front().typedAhead) keys_.pop_front();
}

}  // namespace orvane
