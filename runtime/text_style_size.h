// A text style name and a text size in plotted units, as the drawing settings of the symbol
// commands hold them.
#pragma once

#include <string>
#include <utility>

class TextStyleSize {
 public:
  TextStyleSize() = default;
  TextStyleSize(std::string style, short size) : style_(std::move(style)), size_(size) {}

  std::string GetStyle() const { return style_; }
  void SetStyle(std::string style) { style_ = std::move(style); }
  short GetSize() const { return size_; }
  void SetSize(short size) { size_ = size; }

 private:
  std::string style_;
  short size_ = 0;
};
