// Prompts that take one keyword of a list, with or without a default keyword.
#pragma once

#include <string>

#include "rxPromptBase.h"

// Asks for one of the keywords; empty input is refused. 3 with the keyword, else 0.
class RxKeywordPrompt : public RxPrompt {
 public:
  RxKeywordPrompt(const std::string& message, const std::string& keywords)
      : RxPrompt(message, keywords) {}
  int Go() override;
};

// Enter takes the first keyword that begins with the default ("Y" picks "Yes" of "Yes No").
class RxKeywordDefaultPrompt : public RxKeywordPrompt {
 public:
  RxKeywordDefaultPrompt(const std::string& message, const std::string& keywords,
                         const std::string& defaultKeyword)
      : RxKeywordPrompt(message, keywords), m_default(defaultKeyword) {}
  int Go() override;
  // Makes the first keyword that begins with the default the entered one; false when none
  // does.
  bool ResolveDefault();

 private:
  std::string m_default;
};
