#include "host/editor/answer_channel.h"

#include "host/editor/session.h"

namespace host::editor {

namespace {
thread_local AnswerChannel* threadChannel = nullptr;
thread_local AnswerChannel* fedChannel = nullptr;
}  // namespace

FeedingPrompt::FeedingPrompt(AnswerChannel& channel) : previous_(fedChannel) {
  fedChannel = &channel;
}
FeedingPrompt::~FeedingPrompt() {
  fedChannel = previous_;
}
AnswerChannel* FeedingPrompt::current() {
  return fedChannel;
}

AnswerChannel& outerChannel(Session& session);

InputToken readPromptAnswer(AnswerChannel& channel, const std::string& prompt, bool text) {
  for (;;) {
    InputToken t = text ? channel.readText(prompt) : channel.read(prompt);
    if (t.kind != InputToken::Kind::kText || t.text.empty() || !channel.lastAnswerTyped()) return t;
    bool symbol = t.text.front() == '!' && t.text.size() > 1 && t.text[1] != ' ';
    if (t.text.front() != '(' && !symbol) return t;
    const Session::LispAnswerEvaluator& evaluate = Session::current().lispAnswerEvaluator();
    if (!evaluate) return t;
    Session::LispAnswer answer;
    {
      FeedingPrompt feeding(channel);
      answer = evaluate(symbol ? t.text.substr(1) : t.text, !text);
    }
    using Kind = Session::LispAnswer::Kind;
    if (answer.kind == Kind::kValue) return answer.value;
    if (answer.kind == Kind::kFailed || (text && symbol)) return t;
  }
}

AnswerChannel& currentChannel() {
  if (threadChannel) return *threadChannel;
  return outerChannel(Session::current());
}

ScopedChannel::ScopedChannel(AnswerChannel& channel) : previous_(threadChannel) {
  threadChannel = &channel;
}

ScopedChannel::~ScopedChannel() {
  threadChannel = previous_;
}

}  // namespace host::editor
