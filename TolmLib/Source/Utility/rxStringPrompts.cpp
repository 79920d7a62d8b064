#include "rxStringPrompts.h"

#include "host/editor/prompts.h"
#include "rxPromptBase.h"

int RxStringPrompt::Ask(const std::string& prompt, std::string& answer) const {
  int rc = host::editor::getString(m_allowSpaces == 1, prompt, answer);
  answer = qv::clipAnswer(std::move(answer));
  return rc;
}

int RxStringPrompt::Go() {
  std::string answer;
  if (Ask("\n" + m_message + ": ", answer) != host::RTNORM) return kRxPromptCancel;
  m_result = std::move(answer);
  return kRxPromptValue;
}

int RxStringDefaultPrompt::Go() {
  std::string answer;
  if (Ask("\n" + m_message + "<" + m_default + ">: ", answer) != host::RTNORM)
    return kRxPromptCancel;
  m_result = answer.empty() ? m_default : std::move(answer);
  return kRxPromptValue;
}
