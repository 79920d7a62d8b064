// Reading answers from a terminal, with Ctrl-C as cancel.
#include "host/editor/terminal_input.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "host/base/interrupt.h"
#include "host/editor/line_editor.h"
#include "host/editor/script_reader.h"
#include "host/editor/transcript.h"

namespace host::editor {

namespace {
void onInterrupt(int signal) {
  requestInterrupt(signal);
}

// After a read of the terminal `fd` gave end of input or failed: true when the terminal has
// gone (its other end closed, or hung up), false when it is still there (Ctrl-D typed).
bool terminalHungUp(int fd) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  termios settings{};
  return ::tcgetattr(fd, &settings) != 0;
}
}  // namespace

TerminalInput::TerminalInput(int fd, std::FILE* out) : fd_(fd), out_(out), terminal_(isatty(fd)) {
  // On a terminal Ctrl-C cancels the prompt instead of ending the program. Without
  // SA_RESTART a read in progress returns with EINTR.
  if (terminal_) {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    handlerInstalled_ = sigaction(SIGINT, &action, &previous_) == 0;
    if (out_ && isatty(fileno(out_))) editor_ = std::make_unique<LineEditor>(fd_, out_);
  }
}

TerminalInput::~TerminalInput() {
  if (transcript_) transcript_->setEcho(nullptr);
  if (handlerInstalled_) sigaction(SIGINT, &previous_, nullptr);
}

void TerminalInput::showTranscript(Transcript& transcript) {
  transcript_ = &transcript;
  transcript.setEcho([this](std::string_view text) {
    if (!typed_.empty() && text == typed_) {
      typed_.clear();
      return;
    }
    typed_.clear();
    show(text);
  });
}

void TerminalInput::setCompletions(std::function<std::vector<std::string>()> names) {
  if (editor_) editor_->setCompletions(std::move(names));
}

void TerminalInput::showHeldLine() {
  if (held_.empty()) return;
  std::fwrite(held_.data(), 1, held_.size(), out_);
  std::fflush(out_);
  atLineStart_ = false;
  held_.clear();
}

void TerminalInput::show(std::string_view text) {
  if (!out_ || text.empty()) return;
  lastShown_ = text;
  showHeldLine();
  // The person's Enter has ended the line already.
  if (atLineStart_ && text.front() == '\n') text.remove_prefix(1);
  // The line editor shows the unfinished last line as its prompt, and redraws it.
  if (editor_) {
    std::size_t lastEnd = text.rfind('\n');
    std::size_t keep = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
    held_ = text.substr(keep);
    text = text.substr(0, keep);
    if (text.empty()) return;
  }
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
  if (!text.empty()) atLineStart_ = text.back() == '\n';
}

TerminalInput::Read TerminalInput::readLine(std::string& line, bool spaceEnds, bool idle) {
  idleAnswer_.reset();
  if (!editor_) return readRawLine(line, idle);
  std::string prompt = std::move(held_);
  held_.clear();
  if (idle)
    editor_->setIdle(watch_.descriptors, [this] {
      idleAnswer_ = watch_.serve();
      return idleAnswer_.has_value();
    });
  else
    editor_->setIdle({}, {});
  const LineEditor::Read r = editor_->readLine(prompt, line, spaceEnds);
  editor_->setIdle({}, {});
  switch (r) {
    case LineEditor::Read::kLine:
      return Read::kLine;
    case LineEditor::Read::kCancel:
      return Read::kInterrupted;
    case LineEditor::Read::kIdle:
      return Read::kIdle;
    case LineEditor::Read::kEnd:
      break;
  }
  ended_ = editor_->closed();
  gone_ = gone_ || (ended_ && terminalHungUp(fd_));
  return Read::kEnd;
}

TerminalInput::Read TerminalInput::waitIdle() {
  switch (waitForKey(fd_, watch_.descriptors, [this] {
    idleAnswer_ = watch_.serve();
    return idleAnswer_.has_value();
  })) {
    case IdleWait::kServed:
      return Read::kIdle;
    case IdleWait::kInterrupted:
      return Read::kInterrupted;
    case IdleWait::kKey:
      break;
  }
  return Read::kLine;
}

TerminalInput::Read TerminalInput::readRawLine(std::string& line, bool idle) {
  for (;;) {
    std::size_t eol = buffer_.find('\n');
    if (eol != std::string::npos) {
      line = buffer_.substr(0, eol);
      buffer_.erase(0, eol + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return Read::kLine;
    }
    if (ended_) {
      if (buffer_.empty()) return Read::kEnd;
      line = std::move(buffer_);
      buffer_.clear();
      return Read::kLine;
    }
    const Read waited = idle && watch_.serve ? waitIdle() : Read::kLine;
    if (waited == Read::kIdle) return Read::kIdle;
    char chunk[4096];
    ssize_t n = waited == Read::kInterrupted ? -1 : ::read(fd_, chunk, sizeof chunk);
    if (waited == Read::kInterrupted) errno = EINTR;
    if (n > 0) {
      buffer_.append(chunk, static_cast<std::size_t>(n));
    } else if (n == 0) {
      ended_ = true;
      gone_ = terminal_ && terminalHungUp(fd_);
    } else if (errno == EINTR) {
      if (pendingInterrupt() == SIGINT) {
        clearInterrupt();
        buffer_.clear();
        return Read::kInterrupted;
      }
      if (pendingInterrupt() == SIGTERM) {
        ended_ = true;
        return Read::kEnd;
      }
    } else {
      ended_ = true;
      gone_ = terminal_;
    }
  }
}

std::optional<InputToken> TerminalInput::next(const std::string& prompt) {
  return nextAnswer(prompt, false);
}

std::optional<InputToken> TerminalInput::nextText(const std::string& prompt) {
  return nextAnswer(prompt, true);
}

std::optional<InputToken> TerminalInput::nextAnswer(const std::string& prompt, bool blanks) {
  if (pendingInterrupt() == SIGINT) {
    clearInterrupt();
    return InputToken::cancel();
  }
  if (prompt != lastShown_) show(prompt);
  lastShown_.clear();
  typed_.clear();
  std::string answer;
  for (;;) {
    std::string line;
    Read r = Read::kLine;
    if (!deferred_.empty()) {
      line = std::move(deferred_.front());
      deferred_.pop_front();
      show(line + "\n");
    } else {
      // With nothing typed yet, other programs are served meanwhile.
      const bool idle = watch_.serve && answer.empty();
      r = readLine(line, !blanks, idle);
    }
    if (r == Read::kIdle) {
      atLineStart_ = false;  // what the answer prints goes on a line of its own
      return std::move(*idleAnswer_);
    }
    if (r == Read::kInterrupted) {
      atLineStart_ = false;  // the cancel's message goes on the line left
      return InputToken::cancel();
    }
    if (r == Read::kEnd) {
      // An expression left open at the end is still handed over; LISP reports it.
      if (!answer.empty()) return InputToken::typed(answer);
      if (ended_) return std::nullopt;
      // Ctrl-D on an empty line: at Command: it quits as QUIT does (asking to save the
      // changes); at a command's prompt it cancels.
      atLineStart_ = false;
      if (prompt.ends_with("Command: ")) {
        show("QUIT");
        return InputToken::typed("QUIT");
      }
      return InputToken::cancel();
    }
    ++line_;
    atLineStart_ = terminal_;
    if (answer.empty() && line == "^C") return InputToken::cancel();
    answer += answer.empty() ? line : "\n" + line;
    if (!lispExpressionOpen(answer)) {
      typed_ = answer;
      return InputToken::typed(answer);
    }
  }
}

void TerminalInput::endShownLine() {
  if (!out_) return;
  showHeldLine();
  if (!atLineStart_) std::fputc('\n', out_);
  std::fflush(out_);
  atLineStart_ = true;
}

bool TerminalInput::readDialogLine(std::string& line) {
  if (pendingInterrupt() == SIGINT) {
    clearInterrupt();
    return false;
  }
  showHeldLine();
  // A dialog is shown inside a command: the watch serves it without answering.
  Read r = readLine(line, false, bool(watch_.serve));
  if (r != Read::kLine) return false;
  ++line_;
  atLineStart_ = terminal_;
  return true;
}

std::string TerminalInput::where() const {
  return "terminal:" + std::to_string(line_);
}

}  // namespace host::editor
