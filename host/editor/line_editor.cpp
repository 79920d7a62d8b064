// The terminal's line editor on libedit, reading characters itself so that Escape and Ctrl-C
// end the line at once.
#include "host/editor/line_editor.h"

#include <histedit.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <cwchar>
#include <string_view>

#include "host/base/interrupt.h"

namespace host::editor {

// Runs libedit with its own character source: readLine calls el_gets, which calls back into
// readCharacter for each key, and that waits in waitForKey so idle work can be served between
// keys. The callbacks find their editor through libedit's client data. When a read breaks off,
// readCharacter leaves the reason in cancelled_, closed_ or idled_, and readLine turns it into its
// result.
struct LineEditor::State {
  FILE* in = nullptr;
  EditLine* el = nullptr;
  History* history = nullptr;
  std::mbstate_t decoding{};
};

namespace {

LineEditor* editorOf(EditLine* el) {
  void* data = nullptr;
  el_get(el, EL_CLIENTDATA, &data);
  return static_cast<LineEditor*>(data);
}

int readCharacterOf(EditLine* el, wchar_t* out) {
  return editorOf(el)->readCharacter(out);
}

unsigned char completeOf(EditLine* el, int) {
  return editorOf(el)->complete();
}

// The prompt libedit shows: the text after the last line end of the prompt given.
std::string promptText;
// The pointer leads into the one string that editors share, so readLine sets it before el_gets and
// it must not change during the read.
const char* showPrompt(EditLine*) {
  return promptText.c_str();
}

constexpr int kEscapeWaitMs = 40;  // an Escape alone, not the start of a key's sequence

bool sameStartNoCase(const std::string& name, const std::string& prefix) {
  if (name.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(name[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

}  // namespace

LineEditor::LineEditor(int fd, std::FILE* out) : state_(new State), fd_(fd) {
  // libedit keeps wide characters: Korean is read and shown in UTF-8 whatever the locale says.
  const char* ctype = std::setlocale(LC_CTYPE, "");
  // mbrtowc in readCharacter decodes by this locale, which setlocale changes for the whole
  // process.
  if (!ctype || !std::strstr(ctype, "UTF-8"))
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "C.utf8");
  // The stream gets a duplicate descriptor, so closing it in the destructor leaves the caller's fd
  // open.
  state_->in = fdopen(dup(fd), "r");
  state_->el = el_init("qvhost", state_->in, out, out);
  state_->history = history_init();
  HistEvent event;
  history(state_->history, &event, H_SETSIZE, 500);
  history(state_->history, &event, H_SETUNIQUE, 1);
  el_set(state_->el, EL_CLIENTDATA, this);
  el_set(state_->el, EL_EDITOR, "emacs");
  el_set(state_->el, EL_HIST, history, state_->history);
  el_set(state_->el, EL_PROMPT, showPrompt);
  el_set(state_->el, EL_GETCFN, readCharacterOf);
  // The wide form keeps these strings as given (the narrow one copies them and never frees the
  // copies); they live as long as the program.
  el_wset(state_->el, EL_ADDFN, L"qv-complete", L"Complete a command name", completeOf);
  // Bound last: the function must be known by name, and choosing the emacs editor sets up its
  // default keys afresh.
  el_set(state_->el, EL_BIND, "^I", "qv-complete", nullptr);
}

LineEditor::~LineEditor() {
  // libedit goes first, as it still refers to the history and the stream.
  el_end(state_->el);
  history_end(state_->history);
  if (state_->in) std::fclose(state_->in);
  delete state_;
}

// Gives 1 with a character, 0 at end of input and -1 when the read breaks off; bytes that complete
// no character keep it looping.
int LineEditor::readCharacter(wchar_t* out) {
  for (;;) {
    switch (waitForKey(fd_, idleDescriptors_, idleServe_)) {
      case IdleWait::kKey:
        break;
      case IdleWait::kServed:
        idled_ = true;
        return -1;
      case IdleWait::kInterrupted:
        // Ctrl-C drops this line only, so its mark is cleared for the next read. Another signal
        // stays pending and sets closed_, which is not reset.
        cancelled_ = pendingInterrupt() == SIGINT;
        if (cancelled_)
          clearInterrupt();
        else
          closed_ = true;
        return -1;
    }
    unsigned char byte = 0;
    ssize_t n = ::read(fd_, &byte, 1);
    if (n == 0) {
      closed_ = true;
      return 0;
    }
    if (n < 0) {
      // A signal the interrupt handlers did not note, such as a window resize, must not end the
      // line.
      if (errno == EINTR && !pendingInterrupt()) continue;
      cancelled_ = errno == EINTR && pendingInterrupt() == SIGINT;
      if (cancelled_)
        clearInterrupt();
      else
        closed_ = true;
      return -1;
    }
    if (byte == 27) {
      pollfd p{fd_, POLLIN, 0};
      // Arrow keys send 27 with more bytes right behind it; when some arrive within the wait, the
      // 27 is passed on and libedit reads the sequence.
      if (poll(&p, 1, kEscapeWaitMs) <= 0) {
        cancelled_ = true;
        return -1;
      }
    }
    char c = static_cast<char>(byte);
    wchar_t wc = 0;
    // One byte is decoded at a time, with the partial character kept between rounds: a Korean
    // syllable of three bytes gives -2 twice, then the character.
    std::size_t used = std::mbrtowc(&wc, &c, 1, &state_->decoding);
    if (used == static_cast<std::size_t>(-2)) continue;  // more bytes of the character to come
    if (used == static_cast<std::size_t>(-1)) {
      // After a bad byte the decoding state is undefined, so it starts afresh.
      state_->decoding = {};
      continue;  // not UTF-8: dropped
    }
    // A blank answers a command name, a point, a number or a keyword, as Enter does.
    if (wc == L' ' && spaceEnds_) {
      const LineInfo* info = el_line(state_->el);
      std::string_view typed(info->buffer, std::size_t(info->lastchar - info->buffer));
      // "LINE " ends at the blank, while "(+ 1 " goes on. A blank on an empty line ends it too.
      if (typed.empty() || (typed.front() != '(' && typed.front() != '!')) wc = L'\n';
    }
    *out = wc;
    return 1;
  }
}

unsigned char LineEditor::complete() {
  const LineInfo* info = el_line(state_->el);
  std::string before(info->buffer, info->cursor);
  if (before.find(' ') != std::string::npos || !names_) return CC_ERROR;
  std::vector<std::string> matches;
  for (const std::string& name : names_())
    if (sameStartNoCase(name, before)) matches.push_back(name);
  std::sort(matches.begin(), matches.end());
  matches.erase(std::unique(matches.begin(), matches.end()), matches.end());
  if (matches.empty()) return CC_ERROR;
  // Shrinks to what the matches share. Each of them begins with the typed text, so it never gets
  // shorter than that and the substr below stays in range. With LINE and LINETYPE, "l" leaves
  // "LINE" and adds "ine", in lower case like the last letter typed.
  std::string common = matches.front();
  for (const std::string& m : matches) {
    std::size_t i = 0;
    while (i < common.size() && i < m.size() &&
           std::tolower(static_cast<unsigned char>(common[i])) ==
               std::tolower(static_cast<unsigned char>(m[i])))
      ++i;
    common.resize(i);
  }
  bool lower = !before.empty() && std::islower(static_cast<unsigned char>(before.back()));
  std::string add = common.substr(before.size());
  if (lower)
    for (char& c : add)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!add.empty()) {
    el_insertstr(state_->el, add.c_str());
    return CC_REFRESH;
  }
  if (matches.size() == 1) return CC_NORM;
  std::string list = "\n";
  for (const std::string& m : matches)
    list += m + "  ";
  list += "\n";
  FILE* out = nullptr;
  el_get(state_->el, EL_GETFP, 1, &out);
  if (out) std::fputs(list.c_str(), out);
  return CC_REDISPLAY;
}

IdleWait waitForKey(int fd, const std::function<std::vector<int>()>& descriptors,
                    const std::function<bool()>& serve) {
  while (serve) {
    std::vector<pollfd> fds{{fd, POLLIN, 0}};
    // Asked for anew each round, since serving may open or close descriptors.
    for (int d : descriptors())
      fds.push_back({d, POLLIN, 0});
    if (fds.size() == 1) return IdleWait::kKey;
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR && pendingInterrupt()) return IdleWait::kInterrupted;
      if (errno != EINTR) return IdleWait::kKey;
      continue;
    }
    // The terminal is looked at before the idle work, so a waiting key is not held up by it.
    if (fds[0].revents) return IdleWait::kKey;
    if (serve()) return IdleWait::kServed;
  }
  return IdleWait::kKey;
}

LineEditor::Read LineEditor::readLine(const std::string& prompt, std::string& line,
                                      bool spaceEnds) {
  spaceEnds_ = spaceEnds;
  std::size_t lastEnd = prompt.rfind('\n');
  promptText = lastEnd == std::string::npos ? prompt : prompt.substr(lastEnd + 1);
  cancelled_ = false;
  idled_ = false;
  int count = 0;
  const char* got = el_gets(state_->el, &count);
  if (!got || count <= 0) {
    if (idled_) {
      el_reset(state_->el);
      return Read::kIdle;
    }
    if (cancelled_) {
      el_reset(state_->el);
      return Read::kCancel;
    }
    // Ctrl-D on an empty line and a closed terminal both end here; closed() tells them apart.
    return Read::kEnd;
  }
  line.assign(got, std::size_t(count));
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    line.pop_back();
  if (!line.empty()) {
    HistEvent event;
    history(state_->history, &event, H_ENTER, line.c_str());
  }
  return Read::kLine;
}

}  // namespace host::editor
