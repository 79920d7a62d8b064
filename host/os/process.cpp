/*
 * Starts programs with posix_spawn, follows them by process id, and finds installed or running
 * ones by name. Process::start stores the child's id in pid_; isRunning, wait and detach then go
 * through reap, which asks waitpid and records the end in ended_ and exitCode_. Once ended_ is
 * set, the id is neither waited for nor signalled again, because the kernel may hand it to another
 * process. startDetached and startWatched each drive a local Process, and openAddress builds on
 * startDetached. replaceProcess makes no child: it execs in place and returns only on failure.
 */
#include "host/os/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "host/os/file_descriptor.h"
#include "host/os/text_columns.h"

extern char** environ;

namespace host::os {

namespace fs = std::filesystem;

namespace {

// The caller's environment with options' variables set over it.
std::vector<std::string> childEnvironment(const ProcessOptions& options) {
  std::vector<std::string> variables;
  // environ itself can be null, for instance after clearenv, so both the array and its entries are
  // tested.
  for (char** entry = environ; entry && *entry; ++entry)
    variables.emplace_back(*entry);
  for (const auto& [name, value] : options.environment) {
    const std::string prefix = name + "=";
    // The "=" in the prefix keeps longer names apart: setting PATH leaves PATH_EXTRA alone. When
    // options name a variable twice, the later pair removes the earlier one.
    std::erase_if(variables, [&](const std::string& v) { return v.starts_with(prefix); });
    variables.push_back(prefix + value);
  }
  return variables;
}

// The result borrows the strings' own buffers, so texts must outlive it and stay unchanged;
// growing the vector could move the strings. The closing null is how exec finds the end of the
// list.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (auto& text : texts)
    out.push_back(text.data());
  out.push_back(nullptr);
  return out;
}

// Turns an errno value from posix_spawn or exec into a status. Errors that say nothing about the
// file itself, such as E2BIG or ENOMEM, fall to eInvalidInput.
ErrorStatus spawnFailure(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return ErrorStatus::eFileNotFound;
    case EACCES:
    case EPERM:
    case ENOEXEC:
      return ErrorStatus::eFileAccessErr;
    default:
      return ErrorStatus::eInvalidInput;
  }
}

// Reaps a program nobody waits for, so it leaves no zombie behind.
void reapInBackground(pid_t pid) {
  // The id is captured by value because the Process that held it may be gone before the program
  // ends. Each call costs one thread, blocked until that program exits.
  std::thread([pid] {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

std::string readFirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The first line of a file that holds more than blanks, without its blanks around.
std::string firstWrittenLine(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // "  error\r" gives begin 2 and a last written byte at 6, so 6 - 2 + 1 = 5 bytes are kept. A
    // line of blanks alone gives npos and is passed over.
    const std::size_t begin = line.find_first_not_of(" \t\r");
    if (begin != std::string::npos)
      return line.substr(begin, line.find_last_not_of(" \t\r") - begin + 1);
  }
  return {};
}

// X_OK also holds for folders that may be entered, so the regular file test is needed as well.
bool isExecutableFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

// The kernel keeps the first 15 bytes of a program's name as its command name.
constexpr std::size_t kCommandNameLength = 15;

}  // namespace

Process::~Process() {
  detach();
}

// The source is left with -1, so its destructor's detach does nothing and the id keeps a single
// owner.
Process::Process(Process&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), ended_(other.ended_), exitCode_(other.exitCode_) {}

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    // Must run before pid_ is overwritten, or the program held so far would never be reaped. That
    // program is let go, not ended.
    detach();
    pid_ = std::exchange(other.pid_, -1);
    ended_ = other.ended_;
    exitCode_ = other.exitCode_;
  }
  return *this;
}

ErrorStatus Process::start(const std::string& program, const std::vector<std::string>& arguments,
                           const ProcessOptions& options, std::string* error) {
  auto fail = [error](ErrorStatus status, const std::string& reason) {
    if (error) *error = reason;
    return status;
  };
  // A program that has ended still counts as held; detach must be called before the handle can
  // start another.
  if (pid_ > 0) return fail(ErrorStatus::eInvalidInput, "a process is already held");
  if (program.empty()) return fail(ErrorStatus::eFileNotFound, "no program named");
  std::error_code ec;
  // With the error_code overload, a folder that cannot be examined counts as missing instead of
  // throwing.
  if (!options.workingFolder.empty() && !fs::is_directory(options.workingFolder, ec)) {
    return fail(ErrorStatus::eFileNotFound, "no working folder " + options.workingFolder.string());
  }

  // Opened here, so that a file that cannot be opened is not taken for a missing program.
  FileDescriptor input, output;
  if (!options.input.empty()) {
    // Opened in this process, so a relative path is taken from the caller's folder and not from
    // workingFolder. O_CLOEXEC keeps the descriptor out of programs other threads start meanwhile;
    // the copy dup2 makes for the child does not carry the flag.
    input = FileDescriptor(::open(options.input.c_str(), O_RDONLY | O_CLOEXEC));
    if (input.get() < 0)
      return fail(ErrorStatus::eFileAccessErr,
                  "cannot read " + options.input.string() + ": " + std::strerror(errno));
  }
  if (!options.output.empty()) {
    output = FileDescriptor(
        ::open(options.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (output.get() < 0)
      return fail(ErrorStatus::eFileAccessErr,
                  "cannot write " + options.output.string() + ": " + std::strerror(errno));
  }

  std::vector<std::string> argumentTexts;
  argumentTexts.push_back(program);
  argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environmentTexts = childEnvironment(options);
  std::vector<char*> argv = pointers(argumentTexts);
  std::vector<char*> envp = pointers(environmentTexts);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The folder changes before the exec, so a relative program with a '/' is resolved there:
  // "./tool" with workingFolder /srv runs /srv/tool.
  if (!options.workingFolder.empty())
    posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
  if (input.get() >= 0) posix_spawn_file_actions_adddup2(&actions, input.get(), 0);
  // Both streams share one open file and therefore one write position, so neither overwrites the
  // other's text.
  if (output.get() >= 0) {
    posix_spawn_file_actions_adddup2(&actions, output.get(), 1);
    posix_spawn_file_actions_adddup2(&actions, output.get(), 2);
  }
  // File actions run in the order they were added. This one must stay last, or it would close the
  // opened files before they are copied onto 0, 1 and 2.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);  // no inherited handles

  // Signals the caller ignores or blocks stay ignored or blocked across exec; reset them.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int signal : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGXFSZ})
    sigaddset(&defaults, signal);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // The mask and the default set are ignored unless their flags are set.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = -1;
  // posix_spawnp searches the caller's PATH, even when options.environment gives the program
  // another one.
  const bool searchPath = program.find('/') == std::string::npos;
  int result =
      searchPath
          ? posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data())
          : posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number instead of setting errno, so result itself is translated.
  if (result != 0) return fail(spawnFailure(result), program + ": " + std::strerror(result));
  pid_ = pid;
  ended_ = false;
  exitCode_ = 0;
  return ErrorStatus::eOk;
}

// Returns true once the program has ended and keeps its exit code. Callers must check pid_ > 0
// first, since waitpid with -1 would take the status of some other child.
bool Process::reap(bool block) {
  if (ended_) return true;
  int status = 0;
  pid_t result;
  // An interrupted wait must be repeated; otherwise it would pass for a failure below and mark a
  // running program as ended.
  do {
    result = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (result < 0 && errno == EINTR);
  // Comes only from WNOHANG: the program is still running.
  if (result == 0) return false;
  ended_ = true;
  if (result < 0) {
    exitCode_ = -1;  // reaped elsewhere: the status is lost
  } else if (WIFEXITED(status)) {
    exitCode_ = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    // A program ended by SIGKILL, signal 9, gives 128 + 9 = 137.
    exitCode_ = 128 + WTERMSIG(status);
  }
  return true;
}

bool Process::isRunning() {
  return pid_ > 0 && !reap(false);
}

ErrorStatus Process::wait(int& exitCode) {
  if (pid_ <= 0) return ErrorStatus::eInvalidInput;
  // May be called repeatedly: after the first time reap returns at once and the kept code is given
  // again, -1 if the status was lost.
  reap(true);
  exitCode = exitCode_;
  return ErrorStatus::eOk;
}

ErrorStatus Process::terminate(bool force) {
  if (pid_ <= 0) return ErrorStatus::eInvalidInput;
  if (ended_) return ErrorStatus::eOk;  // the id may belong to another process by now
  // ESRCH means the program is already gone, which is what the caller wanted. Sending the signal
  // does not reap; a later wait, isRunning or detach does.
  if (::kill(pid_, force ? SIGKILL : SIGTERM) != 0 && errno != ESRCH)
    return ErrorStatus::eFileAccessErr;
  return ErrorStatus::eOk;
}

void Process::detach() {
  // A program that has already ended is reaped right here, so only one still running needs a
  // thread.
  if (pid_ > 0 && !reap(false)) reapInBackground(pid_);
  pid_ = -1;
  ended_ = false;
}

ErrorStatus startDetached(const std::string& program, const std::vector<std::string>& arguments,
                          const ProcessOptions& options, std::string* error) {
  Process process;
  ErrorStatus status = process.start(program, arguments, options, error);
  // After a failed start pid_ is still -1, and this does nothing.
  process.detach();
  return status;
}

ErrorStatus startWatched(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options, std::chrono::milliseconds watch,
                         std::string* error) {
  Process process;
  ErrorStatus status = process.start(program, arguments, options, error);
  if (status != ErrorStatus::eOk) return status;
  const auto deadline = std::chrono::steady_clock::now() + watch;
  // Polls about every 5 ms, so a program that ends after 12 ms is noticed at roughly 15 ms,
  // without waiting out the rest of watch.
  while (process.isRunning() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Asked again because the loop may have stopped at the deadline with the program still running.
  if (process.isRunning()) {
    process.detach();
    return ErrorStatus::eOk;
  }
  int exitCode = 0;
  // Returns at once, as isRunning has already reaped the program.
  process.wait(exitCode);
  if (exitCode == 0) return ErrorStatus::eOk;
  if (error) {
    const std::string line =
        options.output.empty() ? std::string() : firstWrittenLine(options.output);
    *error = (line.empty() ? std::string("ended at once") : line) + " (exit status " +
             std::to_string(exitCode) + ")";
  }
  return ErrorStatus::eFileAccessErr;
}

fs::path findProgram(const std::string& name) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos)
    return isExecutableFile(name) ? fs::path(name) : fs::path();
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (true) {
    const std::size_t end = folders.find(':');
    // For "/usr/bin::/opt" the parts are "/usr/bin", an empty one and "/opt". At the last part end
    // is npos, and substr takes all that is left.
    const std::string_view folder = folders.substr(0, end);
    // An empty part of PATH is the working folder.
    const fs::path candidate = fs::path(folder.empty() ? "." : std::string(folder)) / name;
    if (isExecutableFile(candidate)) return candidate;
    if (end == std::string_view::npos) return {};
    folders.remove_prefix(end + 1);
  }
}

// A successful exec runs no destructors and flushes no stdio buffers, so the caller must write out
// pending output first. Unlike in start, descriptors without O_CLOEXEC stay open in the new
// program.
ErrorStatus replaceProcess(const std::string& program, const std::vector<std::string>& arguments,
                           std::string* error) {
  auto fail = [error](ErrorStatus status, const std::string& reason) {
    if (error) *error = reason;
    return status;
  };
  if (program.empty()) return fail(ErrorStatus::eFileNotFound, "no program named");
  std::vector<std::string> argumentTexts;
  argumentTexts.push_back(program);
  argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = pointers(argumentTexts);

  // As for a started program: no signal blocked or ignored, none handled by this one's
  // handlers; all of it put back when the exec fails.
  constexpr int kSignals[] = {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGXFSZ};
  struct sigaction defaults = {}, saved[std::size(kSignals)];
  defaults.sa_handler = SIG_DFL;
  sigemptyset(&defaults.sa_mask);
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    ::sigaction(kSignals[i], &defaults, &saved[i]);
  sigset_t none, mask;
  sigemptyset(&none);
  ::pthread_sigmask(SIG_SETMASK, &none, &mask);
  if (program.find('/') == std::string::npos)
    ::execvp(program.c_str(), argv.data());
  else
    ::execv(program.c_str(), argv.data());
  // Reached only when the exec failed. errno is copied before the restoring calls below can change
  // it.
  const int failure = errno;
  ::pthread_sigmask(SIG_SETMASK, &mask, nullptr);
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    ::sigaction(kSignals[i], &saved[i], nullptr);
  return fail(spawnFailure(failure), program + ": " + std::strerror(failure));
}

ErrorStatus openAddress(const std::string& address, std::string* error) {
  // Lowered for the scheme test alone; the opener gets the address as written, since paths can
  // depend on case.
  const std::string lower = lowerCp949(address);
  const bool web = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  bool plain = true;
  // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, do not turn negative and fail
  // the comparison.
  for (unsigned char c : address)
    plain = plain && c > ' ' && c != 0x7F;
  if (!web || !plain || address.find("://") + 3 == address.size()) {
    if (error) *error = "not a web address: " + address;
    return ErrorStatus::eInvalidInput;
  }
  // eOk says that xdg-open was started, not that a page was shown.
  return startDetached("xdg-open", {address}, {}, error);
}

std::vector<pid_t> findProcessesByName(std::string_view name) {
  std::string wanted = lowerCp949(name);
  // "Setup.EXE", already lowered, becomes "setup"; a name that is just ".exe" is kept whole.
  if (wanted.size() > 4 && wanted.ends_with(".exe")) wanted.resize(wanted.size() - 4);
  // "longprogramname2" has 16 bytes, so its command name is "longprogramname", the same as that of
  // "longprogramname1". This is why the executable's name has to settle such cases below.
  const std::string wantedCommand = wanted.substr(0, kCommandNameLength);

  std::vector<pid_t> found;
  DIR* proc = ::opendir("/proc");
  if (!proc) return found;
  while (dirent* entry = ::readdir(proc)) {
    const std::string id = entry->d_name;
    if (id.empty() ||
        !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const std::string base = "/proc/" + id;
    std::error_code ec;
    // A process can end between the listing and this read, or its link may be closed to this user;
    // ec then leaves exeName empty and the command name decides.
    fs::path exe = fs::read_symlink(base + "/exe", ec);
    std::string exeName = ec ? std::string() : lowerCp949(exe.filename().string());
    // The kernel adds these 10 characters to the link's target when the file was removed or
    // replaced while running.
    if (exeName.ends_with(" (deleted)")) exeName.resize(exeName.size() - 10);
    const std::string command = lowerCp949(readFirstLine(base + "/comm"));
    // A command name is cut short, so alone it decides only for short names or unknown
    // executables.
    bool matches = exeName == wanted ||
                   (command == wantedCommand && (wanted.size() <= kCommandNameLength || ec));
    if (matches) found.push_back(pid_t(std::stol(id)));
  }
  ::closedir(proc);
  // readdir promises no order. The calling process is in the list too when its name fits.
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<std::string> splitCommandLine(std::string_view text) {
  std::vector<std::string> arguments;
  std::size_t i = 0;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (true) {
    while (i < text.size() && blank(text[i]))
      ++i;
    if (i >= text.size()) break;
    std::string argument;
    bool quoted = false;
    // Blanks end the argument only outside quotes, so an unclosed quote runs to the end of the
    // text. A lone "" still yields an empty argument.
    while (i < text.size() && (quoted || !blank(text[i]))) {
      if (text[i] == '\\') {
        std::size_t slashes = 0;
        while (i < text.size() && text[i] == '\\')
          ++slashes, ++i;
        if (i < text.size() && text[i] == '"') {
          // An even run leaves the quote unread, and the next round treats it as a grouping quote.
          // With three backslashes, one is appended and then the quote itself.
          argument.append(slashes / 2, '\\');
          if (slashes % 2 == 1) {
            argument += '"';
            ++i;
          }
        } else {
          argument.append(slashes, '\\');
        }
      } else if (text[i] == '"') {
        // Both quotes are consumed and the group stays open: "a""b" gives a"b as one argument.
        if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
          argument += '"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        argument += text[i++];
      }
    }
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

unsigned usableCores() {
  cpu_set_t set;
  // The call fails when the kernel's CPU mask is larger than cpu_set_t; the fallback may report 0
  // for unknown, hence the floor of 1.
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(std::max(CPU_COUNT(&set), 1));
  return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace host::os
