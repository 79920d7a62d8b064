// The base of the typed prompt objects: message, keyword list and the keyword last entered,
// with the results every Go answers.
#pragma once

#include <string>

// What Go answers.
enum RxPromptResult : int {
  kRxPromptCancel = 0,   // cancelled or failed
  kRxPromptNone = 1,     // empty input, where it is allowed
  kRxPromptKeyword = 2,  // a keyword or free text (GetKeyword)
  kRxPromptValue = 3,    // a value
};

class RxPrompt {
 public:
  RxPrompt(const std::string& message, const std::string& keywords)
      : m_message(message), m_keywords(keywords) {}
  virtual ~RxPrompt() = default;
  virtual int Go() = 0;

  void SetMessage(const std::string& message) { m_message = message; }
  void SetKeywords(const std::string& keywords) { m_keywords = keywords; }
  const std::string& GetKeyword() const { return m_keyword; }
  // True when the entered keyword is exactly `keyword` (case-sensitive).
  bool IsKeyword(const std::string& keyword) const { return m_keyword == keyword; }

 protected:
  // "\n<message>: " and, with a default, "\n<message><<default>>: ".
  std::string PromptText() const;
  std::string PromptText(const std::string& defaultText) const;
  // Sets the input control for the next request with this prompt's keywords.
  void InitGet(int bits) const;
  // Copies the host's pending keyword or text into the entered keyword.
  void TakeKeyword();

  std::string m_message;
  std::string m_keywords;
  std::string m_keyword;
};

namespace qv {
// The host's input buffers hold 512 bytes: longer answers are cut to 511.
std::string clipAnswer(std::string text);
}  // namespace qv
