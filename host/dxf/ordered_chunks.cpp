#include "host/dxf/ordered_chunks.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace host::dxf {

bool formatInOrder(std::size_t count, unsigned workers,
                   const std::function<void(std::size_t, unsigned, std::string&)>& format,
                   const std::function<bool(std::string_view)>& deliver) {
  if (workers <= 1 || count <= 1) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
      text.clear();
      format(i, 0, text);
      if (!deliver(text)) return false;
    }
    return true;
  }
  struct Slot {
    std::string text;
    bool ready = false;
  };
  // Chunks may be made this far ahead of the one delivered: with room for four a worker, a
  // chunk that takes long holds the others up less.
  std::vector<Slot> ring(std::size_t(workers) * 4 + 2);
  std::mutex mutex;
  std::condition_variable made, taken;
  std::size_t next = 0, delivered = 0;
  bool stopping = false;
  std::exception_ptr failure;

  auto work = [&](unsigned worker) {
    std::unique_lock lock(mutex);
    while (true) {
      taken.wait(lock, [&] { return stopping || next >= count || next < delivered + ring.size(); });
      if (stopping || next >= count) return;
      const std::size_t chunk = next++;
      Slot& slot = ring[chunk % ring.size()];
      lock.unlock();
      try {
        slot.text.clear();
        format(chunk, worker, slot.text);
      } catch (...) {
        lock.lock();
        if (!failure) failure = std::current_exception();
        stopping = true;
        made.notify_all();
        taken.notify_all();
        return;
      }
      lock.lock();
      slot.ready = true;
      made.notify_all();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(workers);
  for (unsigned w = 0; w < workers; ++w)
    threads.emplace_back(work, w);

  bool ok = true;
  for (std::size_t chunk = 0; chunk < count && ok; ++chunk) {
    Slot& slot = ring[chunk % ring.size()];
    {
      std::unique_lock lock(mutex);
      made.wait(lock, [&] { return slot.ready || stopping; });
      if (!slot.ready) break;
    }
    ok = deliver(slot.text);
    std::lock_guard lock(mutex);
    slot.ready = false;
    delivered = chunk + 1;
    // A slot taken frees room for one chunk: one worker is woken, not all to contend for the lock.
    if (ok) {
      taken.notify_one();
    } else {
      stopping = true;
      taken.notify_all();
    }
  }
  {
    std::lock_guard lock(mutex);
    stopping = true;
    taken.notify_all();
  }
  for (std::thread& t : threads)
    t.join();
  if (failure) std::rethrow_exception(failure);
  return ok;
}

void forEachChunk(std::size_t count, unsigned workers,
                  const std::function<void(std::size_t, unsigned)>& work) {
  if (workers <= 1 || count <= 1) {
    for (std::size_t i = 0; i < count; ++i)
      work(i, 0);
    return;
  }
  std::mutex mutex;
  std::size_t next = 0;
  std::exception_ptr failure;
  auto run = [&](unsigned worker) {
    while (true) {
      std::size_t chunk;
      {
        std::lock_guard lock(mutex);
        if (failure || next >= count) return;
        chunk = next++;
      }
      try {
        work(chunk, worker);
      } catch (...) {
        std::lock_guard lock(mutex);
        if (!failure) failure = std::current_exception();
        return;
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned w = 1; w < workers; ++w)
    threads.emplace_back(run, w);
  run(0);
  for (std::thread& t : threads)
    t.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace host::dxf
