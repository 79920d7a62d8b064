#include "host/editor/answer_channel.h"

#include "host/editor/session.h"

namespace host::editor {

namespace {
thread_local AnswerChannel* threadChannel = nullptr;
}

AnswerChannel& outerChannel(Session& session);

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
