#include "rxKeywordPrompts.h"

#include "host/editor/prompts.h"

int RxKeywordPrompt::Go() {
  InitGet(host::editor::kNoNull);
  std::string answer;
  int rc = host::editor::getKword(PromptText(), answer);
  if (rc != host::RTNORM) return kRxPromptCancel;
  m_keyword = qv::clipAnswer(std::move(answer));
  return kRxPromptValue;
}

int RxKeywordDefaultPrompt::Go() {
  InitGet(0);
  std::string answer;
  int rc = host::editor::getKword(PromptText(m_default), answer);
  if (rc == host::RTNORM) {
    m_keyword = qv::clipAnswer(std::move(answer));
    return kRxPromptValue;
  }
  if (rc == host::RTNONE) return ResolveDefault() ? kRxPromptValue : kRxPromptCancel;
  return kRxPromptCancel;
}

bool RxKeywordDefaultPrompt::ResolveDefault() {
  std::size_t pos = 0;
  while (pos < m_keywords.size()) {
    std::size_t start = m_keywords.find_first_not_of(' ', pos);
    if (start == std::string::npos) break;
    std::size_t end = m_keywords.find(' ', start);
    if (end == std::string::npos) end = m_keywords.size();
    std::string word = m_keywords.substr(start, end - start);
    if (word.compare(0, m_default.size(), m_default) == 0 && word.size() >= m_default.size()) {
      m_keyword = word;
      return true;
    }
    pos = end;
  }
  return false;
}
