// Text made in chunks on several threads and handed on in order: the result is the same bytes
// whatever the number of threads.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace host::dxf {

// Makes chunk i (0 <= i < count) by format(i, worker, text), text empty on entry and worker
// the index (below `workers`) of the thread that runs it, and gives the chunks to deliver in
// order on the calling thread, holding a few at a time. With workers <= 1 all runs on the
// calling thread. Stops at the first false from deliver (then false); an exception of format
// is thrown again here once the threads are stopped.
bool formatInOrder(
    std::size_t count, unsigned workers,
    const std::function<void(std::size_t chunk, unsigned worker, std::string& text)>& format,
    const std::function<bool(std::string_view text)>& deliver);

// Runs work(i, worker) for every i below count on `workers` threads (the calling thread
// alone when workers <= 1), in no particular order; returns when all are done.
void forEachChunk(std::size_t count, unsigned workers,
                  const std::function<void(std::size_t chunk, unsigned worker)>& work);

}  // namespace host::dxf
