#include "rxPromptBase.h"

#include "host/editor/prompts.h"

std::string RxPrompt::PromptText() const {
  return "\n" + m_message + ": ";
}

std::string RxPrompt::PromptText(const std::string& defaultText) const {
  return "\n" + m_message + "<" + defaultText + ">: ";
}

void RxPrompt::InitGet(int bits) const {
  host::editor::initGet(bits, m_keywords);
}

void RxPrompt::TakeKeyword() {
  std::string text;
  host::editor::getInput(text);
  m_keyword = qv::clipAnswer(std::move(text));
}

namespace qv {

std::string clipAnswer(std::string text) {
  constexpr std::size_t kBuffer = 512;
  if (text.size() < kBuffer) return text;
  std::size_t end = kBuffer - 1;
  // Never split a UTF-8 character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    --end;
  text.resize(end);
  return text;
}

}  // namespace qv
