#include "export/block_writer.h"

#include <string_view>
#include <utility>

namespace orvane {

BlockWriter::BlockWriter(OutputFile& out, size_t blockSize, bool ownThread)
    : out_(out), filling_(blockSize) {
  if (!ownThread) return;
  writing_.resize(blockSize);
  threaded_ = pthread_create(&thread_, nullptr, Run, this) == 0;
}

BlockWriter::~BlockWriter() { Finish(); }

void* BlockWriter::Run(void* argument) {
  BlockWriter& w = *static_cast<BlockWriter*>(argument);
  std::unique_lock lock(w.mutex_);
  for (;;) {
    w.changed_.wait(lock, [&w] { return w.handed_ || w.finished_; });
    if (!w.handed_) return nullptr;
    lock.unlock();
    WriteOut(w.out_, std::string_view(w.writing_.data(), w.handedSize_));
    lock.lock();
    w.handed_ = false;
    w.changed_.notify_all();
  }
}

void BlockWriter::HandOn(size_t room) {
  if (!threaded_) {
    WriteOut(out_, std::string_view(filling_.data(), filled_));
  } else {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !handed_; });
    std::swap(filling_, writing_);
    handedSize_ = filled_;
    handed_ = true;
    changed_.notify_all();
  }
  filled_ = 0;
  if (filling_.size() < room) filling_.resize(room);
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
