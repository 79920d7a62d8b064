// Prompts for a line of text, with or without a default for an empty answer.
#pragma once

#include <string>

class RxStringPrompt {
 public:
  RxStringPrompt(const std::string& message, int allowSpaces)
      : m_message(message), m_allowSpaces(allowSpaces) {}
  virtual ~RxStringPrompt() = default;
  // 3 with the text (an empty answer is a text too), 0 when cancelled.
  virtual int Go();
  const std::string& GetString() const { return m_result; }

 protected:
  // Asks with `prompt`; the host's result code.
  int Ask(const std::string& prompt, std::string& answer) const;

  std::string m_message;
  std::string m_result;
  int m_allowSpaces = 0;
};

class RxStringDefaultPrompt : public RxStringPrompt {
 public:
  RxStringDefaultPrompt(const std::string& message, const std::string& defaultText, int allowSpaces)
      : RxStringPrompt(message, allowSpaces), m_default(defaultText) {}
  int Go() override;

 private:
  std::string m_default;
};
