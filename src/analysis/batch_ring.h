// The two stages of the analysis pass on two threads: the first stage on a thread of its
// own, the second on the caller's, joined by a small ring of batches.
#pragma once

#include "analysis/pass_batch.h"

namespace orvane {

// Does the first stage's work: fills batches and hands them to the channel, the last one
// marked, until it has read everything or the channel answers that the pass stopped.
using FirstStage = void (*)(void* context, BatchChannel& channel);
// Does the second stage's work on one batch: false when the pass is to stop.
using SecondStage = bool (*)(void* context, PassBatch& batch);

// Runs the first stage on a new thread and the second on this one until the last batch is
// done or the second stage stops; then the first thread has ended. False, having done
// nothing, when no thread could be started.
bool RunStagesOnTwoThreads(FirstStage first, void* firstContext, SecondStage second,
                           void* secondContext);

}  // namespace orvane
