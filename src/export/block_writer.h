// Blocks of output filled on one thread and written to the file on another, so that the
// writing (much of a long listing's time, spent in the kernel) overlaps the work that
// fills the next blocks. A few blocks wait in a ring, so that a write the kernel holds up
// for a moment does not stop the filling. Without the second thread, or when it cannot be
// started, each block is written when full, on the caller's thread.
#pragma once

#include <pthread.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/output_file.h"

namespace orvane {

class BlockWriter {
 public:
  static constexpr size_t kRingBlocks = 4;

  // Writes to out, which the writer alone uses until Finish.
  BlockWriter(OutputFile& out, size_t blockSize, bool ownThread);
  ~BlockWriter();
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  // Where the next bytes go, with room for at least room of them.
  char* Reserve(size_t room) {
    if (filling_->size() - filled_ < room) HandOn(room);
    return filling_->data() + filled_;
  }
  // The bytes up to end, from the last Reserve, are written.
  void Commit(const char* end) { filled_ = static_cast<size_t>(end - filling_->data()); }
  // Writes what is held and ends the thread; out may be closed after.
  void Finish();

 private:
  struct Block {
    std::vector<char> bytes;
    size_t size = 0;  // of bytes, written
  };

  void HandOn(size_t room);
  static void* Run(void* writer);

  OutputFile& out_;
  size_t blockSize_;
  std::vector<char>* filling_;  // the block being filled
  size_t filled_ = 0;
  bool threaded_ = false;
  pthread_t thread_{};
  std::mutex mutex_;
  std::condition_variable changed_;
  // The ring: blocks handed to the thread from ring_[first_] on, handed_ of them; the
  // block being filled is the one after them.
  std::vector<Block> ring_;
  size_t first_ = 0;
  size_t handed_ = 0;
  bool finished_ = false;  // no more blocks come
};

}  // namespace orvane
