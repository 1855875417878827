/*
 * Reserve and Commit fill the block that filling_ points at. When it lacks room, HandOn either
 * writes it at once or, with the thread, marks it handed in the ring and wakes Run, which writes
 * ring_[first_] outside the lock and then frees that slot. mutex_ guards first_, handed_ and
 * finished_, and changed_ wakes both sides. Finish must come before out is closed.
 */
#include "export/block_writer.h"

#include <algorithm>
#include <string_view>

namespace orvane {

BlockWriter::BlockWriter(OutputFile& out, size_t blockSize, bool ownThread)
    : out_(out), blockSize_(blockSize), ring_(ownThread ? kRingBlocks : 1) {
  ring_[0].bytes.resize(blockSize);
  filling_ = &ring_[0].bytes;
  if (!ownThread) return;
  threaded_ = pthread_create(&thread_, nullptr, Run, this) == 0;
}

BlockWriter::~BlockWriter() { Finish(); }

void* BlockWriter::Run(void* argument) {
  BlockWriter& w = *static_cast<BlockWriter*>(argument);
  std::unique_lock lock(w.mutex_);
  for (;;) {
    w.changed_.wait(lock, [&w] { return w.handed_ > 0 || w.finished_; });
    // handed_ is tested before finished_, so every block handed before Finish is written before
    // the thread ends.
    if (w.handed_ == 0) return nullptr;
    const Block& block = w.ring_[w.first_];
    lock.unlock();
    WriteOut(w.out_, std::string_view(block.bytes.data(), block.size));
    lock.lock();
    w.first_ = (w.first_ + 1) % w.ring_.size();
    --w.handed_;
    w.changed_.notify_all();
  }
}

void BlockWriter::HandOn(size_t room) {
  size_t next = 0;
  if (!threaded_) {
    WriteOut(out_, std::string_view(filling_->data(), filled_));
  } else {
    std::unique_lock lock(mutex_);
    // Example: with first_ 1 and handed_ 2 in a ring of 4, the block being filled is slot 3; once
    // handed_ is 3, still below 4, the next block is slot 0.
    const size_t filling = (first_ + handed_) % ring_.size();
    ring_[filling].size = filled_;
    ++handed_;
    changed_.notify_all();
    // The block after it must be free to fill: at most all the others are handed.
    changed_.wait(lock, [this] { return handed_ < ring_.size(); });
    next = (first_ + handed_) % ring_.size();
  }
  filled_ = 0;
  filling_ = &ring_[next].bytes;
  // A reservation larger than the block size grows this slot, which keeps that size when it comes
  // round again.
  if (filling_->size() < std::max(room, blockSize_)) filling_->resize(std::max(room, blockSize_));
}

void BlockWriter::Finish() {
  if (filled_ > 0) HandOn(0);
  if (!threaded_) return;
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
    changed_.notify_all();
  }
  pthread_join(thread_, nullptr);
  threaded_ = false;
}

}  // namespace orvane
