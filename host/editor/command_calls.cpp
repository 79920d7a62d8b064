/*
 * Runs a command as a coroutine built from a thread, so that its reads can stop midway and
 * continue in a later call. The calling thread queues answers, gives the worker the turn and
 * sleeps; the worker resolves the first token as a command name and executes it, and the command's
 * reads take the tokens that follow. A read that finds the queue empty gives the turn back, which
 * leaves the command pending. Workers are kept by the id of the thread that started them, and one
 * is joined and erased once it reports itself done.
 */
#include "host/editor/command_calls.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#include "host/base/status.h"
#include "host/editor/answer_channel.h"
#include "host/editor/session.h"

namespace host::editor {

AnswerChannel& outerChannel(Session& session);

// The command a call started, on its own thread. The two threads hand the turn to each other
// under one mutex, so only one of them runs at any time.
struct CommandCalls::Worker : AnswerChannel {
  explicit Worker(Session& s) : session(s) {}

  Session& session;
  std::thread thread;
  std::mutex mutex;
  std::condition_variable turnChanged;
  // Guarded by the mutex. The queue, the status and the other flags have no lock of their own: a
  // thread touches them only while it has the turn, and the hand-over through the mutex makes its
  // writes visible to the other.
  bool workerTurn = true;
  bool done = false;
  bool cancelled = false;  // abandoned or refused: every read answers cancel
  bool fromOuter = false;  // an empty queue reads the outer input instead of waiting
  bool lastFromPerson = false;
  bool lastFromOuter = false;
  bool againFromOuter = false;  // the prompt asks again what a pause handed to the outer input
  std::deque<InputToken> queue;
  int status = RTNORM;  // of the call in progress
  std::string refusal;  // of the call in progress

  InputToken read(const std::string& prompt) override { return readAnswer(prompt, false); }
  InputToken readText(const std::string& prompt) override { return readAnswer(prompt, true); }

  // The order of the checks matters: cancellation beats everything, a repeated question goes to
  // the outer input even if scripted answers are left, then come the queue and the outer input.
  // Only when none of these applies does the worker sleep, and after waking it checks them all
  // again.
  InputToken readAnswer(const std::string& prompt, bool text) {
    for (;;) {
      // Leaves the status alone, so the RTERROR set by a refused answer is not turned into RTCAN
      // by the cancel that follows it.
      if (cancelled) return InputToken::cancel();
      // The exchange clears the request, so it redirects one read only.
      if (std::exchange(againFromOuter, false)) return readOuter(prompt, text);
      if (!queue.empty()) {
        InputToken t = std::move(queue.front());
        queue.pop_front();
        lastFromPerson = false;
        lastFromOuter = false;
        if (t.kind == InputToken::Kind::kPause) return readOuter(prompt, text);
        if (t.kind == InputToken::Kind::kCancel) status = RTCAN;
        return t;
      }
      if (fromOuter) return readOuter(prompt, text);
      yieldToCaller();
    }
  }

  bool isScripted() const override { return !lastFromPerson; }
  void askAgain() override { againFromOuter = lastFromOuter; }
  bool isCommandCall() const override { return true; }
  bool lastAnswerTyped() const override { return lastFromOuter; }
  // Goes in front of the answers still queued, so the fed ones are read first and in their own
  // order.
  void feed(std::deque<InputToken> answers) override {
    queue.insert(queue.begin(), answers.begin(), answers.end());
  }

  // A person can be asked again, but a script has no second answer, so the command is cancelled
  // through its next read and run() starts nothing more from the queue.
  void answerRejected(const std::string& message) override {
    if (lastFromPerson) return;
    status = RTERROR;
    cancelled = true;
    refusal = message;
  }
  // Unlike answerRejected(), records the message without cancelling or changing the status.
  void answerFailed(const std::string& message) override {
    if (!lastFromPerson) refusal = message;
  }

  InputToken readOuter(const std::string& prompt, bool text) {
    // A prompt kept quiet by CMDECHO 0 is shown once the person has to answer it.
    if (session.sysvars().getShort(session.currentDocument(), "CMDECHO", 1) == 0)
      session.print(prompt);
    AnswerChannel& outer = outerChannel(session);
    InputToken t = text ? outer.readText(prompt) : outer.read(prompt);
    lastFromPerson = !outer.isScripted();
    lastFromOuter = true;
    return t;
  }

  // The wait releases the mutex, which lets the caller wake and see the changed turn. The
  // predicate guards against spurious wakeups.
  void yieldToCaller() {
    std::unique_lock<std::mutex> lock(mutex);
    workerTurn = false;
    turnChanged.notify_all();
    turnChanged.wait(lock, [&] { return workerTurn; });
  }

  void run() {
    {
      // The inner block ends before the turn is given back, so the channel object is destroyed
      // while the caller still waits.
      ScopedChannel channel(*this);
      for (;;) {
        if (queue.empty() && !fromOuter && !cancelled) yieldToCaller();
        if (cancelled || queue.empty()) break;
        InputToken name = std::move(queue.front());
        queue.pop_front();
        if (name.kind != InputToken::Kind::kText || name.text.empty()) {
          status = name.kind == InputToken::Kind::kCancel ? RTCAN : RTERROR;
          break;
        }
        const CommandInfo* info = session.commands().resolve(name.text);
        // When the handler takes the name itself, nothing is executed here, and the next queued
        // token is read as a new command name.
        if (!info && session.unknownCommandHandler() &&
            session.unknownCommandHandler()(name.text)) {
          if (queue.empty()) break;
          continue;
        }
        if (!info) {
          session.print("\nUnknown command \"" + name.text +
                        "\".  Type ? for a list of commands.\n");
          status = RTERROR;
          break;
        }
        // Cleared before and after the command, so that a request to ask again cannot redirect a
        // read of another command.
        againFromOuter = false;
        session.execute(*info, name.text, true);
        againFromOuter = false;
        // Answers the command left unread go round the loop as the next command name: in {"REGEN",
        // "LINE"}, LINE starts if REGEN reads nothing.
        if (queue.empty()) break;
      }
    }
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
    workerTurn = false;
    turnChanged.notify_all();
  }
};

CommandCalls::CommandCalls(Session& session) : session_(session) {}

// Gives each worker turns with cancelled set until it is done, since destroying a std::thread that
// is still joinable terminates the program.
CommandCalls::~CommandCalls() {
  while (!workers_.empty()) {
    Worker& w = *workers_.begin()->second;
    w.cancelled = true;
    std::thread::id owner = workers_.begin()->first;
    {
      std::unique_lock<std::mutex> lock(w.mutex);
      w.workerTurn = true;
      w.turnChanged.notify_all();
      w.turnChanged.wait(lock, [&] { return !w.workerTurn; });
    }
    if (w.done) retire(owner);
  }
}

CommandCalls::Worker* CommandCalls::workerOfThisThread() const {
  auto it = workers_.find(std::this_thread::get_id());
  return it == workers_.end() ? nullptr : it->second.get();
}

bool CommandCalls::pending() const {
  return workerOfThisThread() != nullptr;
}

// Call only once the worker is done: join() on a worker waiting for its turn would never return.
// Erasing destroys the Worker, so references to it end here.
void CommandCalls::retire(std::thread::id owner) {
  auto it = workers_.find(owner);
  if (it == workers_.end()) return;
  if (it->second->thread.joinable()) it->second->thread.join();
  workers_.erase(it);
}

int CommandCalls::resume(Worker& w) {
  {
    std::unique_lock<std::mutex> lock(w.mutex);
    w.workerTurn = true;
    w.turnChanged.notify_all();
    w.turnChanged.wait(lock, [&] { return !w.workerTurn; });
  }
  // Copied out before retire() may destroy `w`.
  int status = w.status;
  lastRefusal_ = w.refusal;
  if (w.done) retire(std::this_thread::get_id());
  return status;
}

int CommandCalls::call(std::vector<InputToken> answers) {
  Worker* w = workerOfThisThread();
  if (!w) {
    if (answers.empty()) return RTNORM;
    auto worker = std::make_unique<Worker>(session_);
    w = worker.get();
    w->queue.assign(answers.begin(), answers.end());
    w->workerTurn = true;
    // The map owns the worker through a pointer, so the address the thread captures stays valid
    // when the map grows.
    workers_[std::this_thread::get_id()] = std::move(worker);
    w->thread = std::thread([w] { w->run(); });
    {
      std::unique_lock<std::mutex> lock(w->mutex);
      // The worker was created with the turn, so this waits for its first yield or its end. With
      // {"LINE", "0,0"}, LINE takes the point, finds no answer for its next read and yields, and
      // the call returns RTNORM with LINE pending.
      w->turnChanged.wait(lock, [&] { return !w->workerTurn; });
    }
    int status = w->status;
    lastRefusal_ = w->refusal;
    if (w->done) retire(std::this_thread::get_id());
    return status;
  }
  // Status and refusal describe one call, so the previous call's are cleared before the worker
  // goes on.
  w->status = RTNORM;
  w->refusal.clear();
  for (InputToken& t : answers)
    w->queue.push_back(std::move(t));
  return resume(*w);
}

int CommandCalls::finishFromOuterInput() {
  Worker* w = workerOfThisThread();
  if (!w) return RTNORM;
  // Stays set for the rest of this worker's life, so an empty queue no longer makes a read yield.
  w->fromOuter = true;
  w->status = RTNORM;
  w->refusal.clear();
  return resume(*w);
}

void CommandCalls::cancelPending() {
  Worker* w = workerOfThisThread();
  if (!w) return;
  w->cancelled = true;
  resume(*w);
}

}  // namespace host::editor
