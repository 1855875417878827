/*
 * Runs the pass's two stages on two threads joined by four batches that circulate. The first
 * thread fills an empty batch and hands it in as full; the second takes full batches in the order
 * handed and gives them back cleared. One mutex and one condition variable guard both queues, and
 * every change wakes all waiters. Only the second stage can stop the pass; stopping makes a first
 * stage that waits for an empty batch get null, so it ends before the caller joins it.
 */
#include "analysis/batch_ring.h"

#include <pthread.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace orvane {

namespace {

constexpr int kRingBatches = 4;

// Batches go round: the first stage fills one, queues it as full and takes an empty one;
// the second takes the full ones in order and gives them back empty.
class BatchRing : public BatchChannel {
 public:
  BatchRing() {
    for (PassBatch& batch : batches_) empty_[emptyCount_++] = &batch;
  }

  // A null full only asks for an empty batch. After the batch marked last, nothing more is needed,
  // so it returns null without waiting.
  PassBatch* Hand(PassBatch* full) override {
    std::unique_lock lock(mutex_);
    if (full != nullptr) {
      full_[(fullHead_ + fullCount_++) % kRingBatches] = full;
      changed_.notify_all();
      if (full->last) return nullptr;
    }
    changed_.wait(lock, [this] { return stopped_ || emptyCount_ > 0; });
    if (stopped_) return nullptr;
    return empty_[--emptyCount_];
  }

  // The next full batch, waiting for it.
  PassBatch* TakeFull() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return fullCount_ > 0; });
    PassBatch* batch = full_[fullHead_];
    fullHead_ = (fullHead_ + 1) % kRingBatches;
    --fullCount_;
    return batch;
  }

  void GiveBack(PassBatch* batch) {
    ClearBatch(*batch);
    std::lock_guard lock(mutex_);
    empty_[emptyCount_++] = batch;
    changed_.notify_all();
  }

  void Stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
  }

 private:
  PassBatch batches_[kRingBatches];
  std::mutex mutex_;
  std::condition_variable changed_;
  PassBatch* full_[kRingBatches] = {};
  int fullHead_ = 0, fullCount_ = 0;
  PassBatch* empty_[kRingBatches] = {};
  int emptyCount_ = 0;
  bool stopped_ = false;
};

struct FirstThread {
  FirstStage first;
  void* context;
  BatchRing* ring;
};

void* RunFirstStage(void* argument) {
  FirstThread& thread = *static_cast<FirstThread*>(argument);
  thread.first(thread.context, *thread.ring);
  return nullptr;
}

}  // namespace

bool RunStagesOnTwoThreads(FirstStage first, void* firstContext, SecondStage second,
                           void* secondContext) {
  auto ring = std::make_unique<BatchRing>();
  FirstThread thread{first, firstContext, ring.get()};
  pthread_t id;
  if (pthread_create(&id, nullptr, RunFirstStage, &thread) != 0) return false;
  for (;;) {
    PassBatch* batch = ring->TakeFull();
    // Read before GiveBack clears the batch.
    const bool last = batch->last;
    const bool goOn = second(secondContext, *batch);
    ring->GiveBack(batch);
    if (!goOn) {
      // Makes a Hand waiting for an empty batch return null, so the first stage ends before the
      // join below.
      ring->Stop();
      break;
    }
    if (last) break;
  }
  pthread_join(id, nullptr);
  return true;
}

}  // namespace orvane
