// Reading .dcl text: tokens, definitions, includes, and folding prototypes into each tile.
#include "host/ui/dcl_reader.h"

#include <cctype>
#include <set>
#include <utility>
#include <vector>

#include "host/base/ascii_case.h"
#include "host/os/atomic_file.h"
#include "host/ui/dcl_paths.h"

namespace host::ui {

namespace {

// Turns DCL text into fully resolved tiles in two passes. The first cuts each text into tokens and
// parses them to raw nodes, following includes as they come and gathering the definitions of the
// standard text, the file and its includes in one map. Only when everything is read does the
// second pass fold prototypes in, so a definition may name another that stands later or in a
// different file. The first fault stops the work, and its place is kept in the reader's error.
constexpr int kMaxNesting = 100;  // tiles inside tiles, prototypes of prototypes
// The starting file has depth 0, so a chain may reach depth 16, and an include met there is
// refused.
constexpr int kMaxIncludeDepth = 16;
// A prototype's whole tree is copied into each use, so short text can grow fast: if each
// definition holds two of the one before, sizes run 1, 3, 7 and pass this limit at the fifteenth.
constexpr std::size_t kMaxTiles = 20000;  // in one resolved definition

// For strings, text holds the decoded content without its quotes; lines count from 1.
struct Token {
  enum Kind { kEnd, kName, kNumber, kString, kPunct } kind = kEnd;
  std::string text;
  int line = 0;
};

// The cast is needed because isalpha is undefined for negative values, which bytes from 0x80 up
// have where char is signed.
bool isNameStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Printable characters are quoted and the rest given in hex, so byte 0xEA is split into 14 and 10
// and reads "byte 0xEA".
std::string describeChar(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 0x21 && u < 0x7f) return std::string("'") + c + "'";
  static const char* hex = "0123456789ABCDEF";
  return std::string("byte 0x") + hex[u >> 4] + hex[u & 15];
}

// Splits s into tokens, stepping over a UTF-8 byte order mark, blanks and comments. On a fault it
// returns false with errLine and errText set, and out keeps the tokens found so far.
bool tokenize(std::string_view s, std::vector<Token>& out, int& errLine, std::string& errText) {
  int line = 1;
  std::size_t i = 0;
  if (s.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  while (i < s.size()) {
    char c = s[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      ++i;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      while (i < s.size() && s[i] != '\n')
        ++i;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      int start = line;
      std::size_t end = s.find("*/", i + 2);
      if (end == std::string_view::npos) {
        errLine = start;
        errText = "comment not closed";
        return false;
      }
      // Line ends inside the comment still count, or messages for everything after it would name
      // the wrong line.
      for (std::size_t k = i; k < end; ++k)
        line += s[k] == '\n';
      i = end + 2;
    } else if (c == '"') {
      Token t{Token::kString, "", line};
      ++i;
      for (;;) {
        // A string must close on its own line, so a forgotten quote is reported where it stands
        // instead of swallowing the text that follows.
        if (i >= s.size() || s[i] == '\n') {
          errLine = line;
          errText = "string not closed";
          return false;
        }
        char d = s[i++];
        if (d == '"') break;
        if (d == '\\' && i < s.size() && s[i] != '\n') {
          char e = s[i++];
          switch (e) {
            case 'n':
              t.text += '\n';
              break;
            case 't':
              t.text += '\t';
              break;
            case 'r':
              t.text += '\r';
              break;
            case '"':
              t.text += '"';
              break;
            case '\\':
              t.text += '\\';
              break;
            default:
              // An unknown escape keeps its backslash: \d stays two characters.
              t.text += '\\';
              t.text += e;
              break;
          }
        } else {
          t.text += d;
        }
      }
      out.push_back(std::move(t));
    } else if (isNameStart(c)) {
      std::size_t start = i;
      while (i < s.size() && isNameChar(s[i]))
        ++i;
      out.push_back({Token::kName, std::string(s.substr(start, i - start)), line});
    } else if (isDigit(c) || ((c == '-' || c == '+' || c == '.') && i + 1 < s.size() &&
                              (isDigit(s[i + 1]) ||
                               (s[i + 1] == '.' && i + 2 < s.size() && isDigit(s[i + 2]))))) {
      // Takes the sign or first character, then digits and dots. There is no exponent form, so 1e5
      // becomes the number 1 and the name e5.
      std::size_t start = i++;
      while (i < s.size() && (isDigit(s[i]) || s[i] == '.'))
        ++i;
      out.push_back({Token::kNumber, std::string(s.substr(start, i - start)), line});
    } else if (c == '{' || c == '}' || c == ':' || c == ';' || c == '=' || c == '@') {
      out.push_back({Token::kPunct, std::string(1, c), line});
      ++i;
    } else {
      errLine = line;
      errText = "unexpected " + describeChar(c);
      return false;
    }
  }
  // The closing kEnd token is what lets the parser look ahead without testing for the end: peek
  // and take stop on it.
  out.push_back({Token::kEnd, "", line});
  return true;
}

// A tile as parsed, before its base is looked up. For `name;` the referenced name is held in base,
// as it is for a tile with a body.
struct RawNode {
  std::string name;  // definition name, or the referenced name of `name;`
  std::string base;  // prototype or primitive kind
  std::map<std::string, DclValue> attributes;
  std::vector<RawNode> children;
  std::string file;
  int line = 0;
};

// tokens_, pos_ and file_ belong to the text being parsed and change at each include; the maps,
// the sets and the error span all texts read.
class Reader {
 public:
  DclError error;

  // Parses one text into definitions_. It calls itself through include, with depth counting the
  // files above this one. Bases are not looked up here, since they may be defined further on.
  bool read(std::string_view text, const std::string& fileName, const std::filesystem::path& folder,
            int depth) {
    std::vector<Token> tokens;
    int errLine = 0;
    std::string errText;
    if (!tokenize(text, tokens, errLine, errText)) return fail(fileName, errLine, errText);
    tokens_ = &tokens;
    pos_ = 0;
    file_ = fileName;
    while (peek().kind != Token::kEnd) {
      const Token& t = take();
      if (t.kind == Token::kPunct && t.text == "@") {
        const Token& word = take();
        if (word.kind != Token::kName || word.text != "include")
          return fail(file_, word.line, "expected 'include' after '@'");
        const Token& name = take();
        if (name.kind != Token::kString) return fail(file_, name.line, "expected a file name");
        if (peek().kind == Token::kPunct && peek().text == ";") take();
        std::string includeName = name.text;
        int includeLine = name.line;
        // The nested read points tokens_ at its own local vector, which is gone when it returns,
        // so the place in this text must be put back before the next peek.
        const std::vector<Token>* saved = tokens_;
        std::size_t savedPos = pos_;
        std::string savedFile = file_;
        bool ok = include(includeName, folder, depth, savedFile, includeLine);
        tokens_ = saved;
        pos_ = savedPos;
        file_ = savedFile;
        if (!ok) return false;
        continue;
      }
      if (t.kind != Token::kName) return fail(file_, t.line, "expected a tile definition");
      RawNode node;
      node.name = t.text;
      node.line = t.line;
      node.file = file_;
      if (!expectPunct(":")) return false;
      const Token& base = take();
      if (base.kind != Token::kName) return fail(file_, base.line, "expected a tile name");
      node.base = base.text;
      if (!body(node, 0)) return false;
      if (isDclPrimitive(node.name))
        return fail(file_, node.line, "'" + node.name + "' is a built-in tile");
      // A later definition replaces an earlier one of the same name. As the standard text is read
      // first, a file can redefine a standard tile, and other definitions built on that name then
      // use the new form.
      definitions_[node.name] = std::move(node);
    }
    return true;
  }

  // Resolves every definition, used or not, so a fault in one that no dialog needs still refuses
  // the file. On failure, out may already hold the definitions that sort before the bad one.
  bool resolveAll(DclFile& out) {
    for (const auto& [name, raw] : definitions_) {
      const DclTile* tile = resolveDefinition(name, 0);
      if (!tile) return false;
      out.definitions[name] = *tile;
    }
    return true;
  }

 private:
  const std::vector<Token>* tokens_ = nullptr;
  std::size_t pos_ = 0;
  std::string file_;
  std::map<std::string, RawNode> definitions_;
  std::set<std::string> includedFiles_;
  std::map<std::string, DclTile> resolved_;
  std::map<std::string, std::size_t> sizes_;
  std::set<std::string> resolving_;

  bool fail(const std::string& file, int line, std::string message) {
    error = {file, line, std::move(message)};
    return false;
  }
  const Token& peek(std::size_t ahead = 0) const {
    std::size_t i = pos_ + ahead;
    return i < tokens_->size() ? (*tokens_)[i] : tokens_->back();
  }
  // The position never moves past the final kEnd, so taking more at the end of the text gives kEnd
  // again and the caller reports an ordinary syntax error.
  const Token& take() {
    const Token& t = peek();
    if (pos_ + 1 < tokens_->size()) ++pos_;
    return t;
  }
  bool expectPunct(const char* p) {
    const Token& t = take();
    if (t.kind == Token::kPunct && t.text == p) return true;
    return fail(file_, t.line, std::string("expected '") + p + "'");
  }

  // Reads an included file in place. Failures are charged to the line of the including file,
  // except those found inside the included text, which carry its own name and line.
  bool include(const std::string& name, const std::filesystem::path& folder, int depth,
               const std::string& fromFile, int line) {
    if (depth >= kMaxIncludeDepth) return fail(fromFile, line, "includes nested too deeply");
    std::optional<std::filesystem::path> found;
    if (!folder.empty()) found = findFileNoCase(folder, name);
    if (!found) {
      // The standard text is already in definitions_, so including it needs no file. A base.dcl
      // found in the folder takes precedence and is read like any other file.
      if (sameIgnoringAsciiCase(std::filesystem::path(name).filename().string(), "base.dcl"))
        return true;
      return fail(fromFile, line, "cannot find included file \"" + name + "\"");
    }
    std::error_code ec;
    // The resolved path is the key, so different spellings of the same file count as one, and
    // files that include each other come to an end.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(*found, ec);
    if (!includedFiles_.insert(canonical.string()).second) return true;  // read once
    std::string text;
    if (!ok(os::readTextFile(*found, text)))
      return fail(fromFile, line, "cannot read included file \"" + name + "\"");
    // Passing the found file's own folder makes its includes relative to it and not to the
    // starting file.
    return read(text, found->filename().string(), found->parent_path(), depth + 1);
  }

  // Parses from '{' to its matching '}'. An entry is `: base {...}`, `name : base {...}`, `name;`
  // or `name = value;`, and the token after a leading name decides which. Children keep their
  // written order; an attribute given twice keeps the last value.
  bool body(RawNode& node, int depth) {
    if (depth > kMaxNesting) return fail(file_, node.line, "tiles nested too deeply");
    if (!expectPunct("{")) return false;
    for (;;) {
      const Token& t = take();
      if (t.kind == Token::kPunct && t.text == "}") return true;
      if (t.kind == Token::kEnd)
        return fail(file_, node.line, "'{' of '" + node.base + "' is never closed");
      if (t.kind == Token::kPunct && t.text == ":") {
        const Token& base = take();
        if (base.kind != Token::kName) return fail(file_, base.line, "expected a tile name");
        RawNode child;
        child.base = base.text;
        child.line = base.line;
        child.file = file_;
        if (!body(child, depth + 1)) return false;
        node.children.push_back(std::move(child));
        continue;
      }
      if (t.kind != Token::kName) return fail(file_, t.line, "expected an attribute or a tile");
      const Token& after = take();
      if (after.kind == Token::kPunct && after.text == ";") {
        RawNode child;
        child.base = t.text;
        child.line = t.line;
        child.file = file_;
        node.children.push_back(std::move(child));
      } else if (after.kind == Token::kPunct && after.text == "=") {
        const Token& v = take();
        DclValue value;
        if (v.kind == Token::kString)
          value.kind = DclValue::Kind::kString;
        else if (v.kind == Token::kNumber)
          value.kind = DclValue::Kind::kNumber;
        else if (v.kind == Token::kName)
          value.kind = DclValue::Kind::kName;
        else
          return fail(file_, v.line, "expected a value for '" + t.text + "'");
        value.text = v.text;
        std::string attr = t.text;
        if (!expectPunct(";")) return false;
        node.attributes[attr] = std::move(value);
      } else if (after.kind == Token::kPunct && after.text == ":") {
        const Token& base = take();
        if (base.kind != Token::kName) return fail(file_, base.line, "expected a tile name");
        RawNode child;
        child.name = t.text;
        child.base = base.text;
        child.line = t.line;
        child.file = file_;
        if (!body(child, depth + 1)) return false;
        node.children.push_back(std::move(child));
      } else {
        return fail(file_, after.line, "expected '=', ';' or ':' after '" + t.text + "'");
      }
    }
  }

  // Returns the finished tile for a definition, building it on first use and keeping it in
  // resolved_. The name must be in definitions_, or at() throws. The pointer stays good while more
  // are added, since std::map does not move its elements.
  const DclTile* resolveDefinition(const std::string& name, int depth) {
    if (auto it = resolved_.find(name); it != resolved_.end()) return &it->second;
    const RawNode& raw = definitions_.at(name);
    if (depth > kMaxNesting) {
      fail(raw.file, raw.line, "prototypes nested too deeply");
      return nullptr;
    }
    // A name met again while still being built means a loop. With a : b {} and b : a {}, resolving
    // a asks for b, which asks for a, and the insert fails. A tile that holds itself as a child is
    // caught the same way.
    if (!resolving_.insert(name).second) {
      fail(raw.file, raw.line, "'" + name + "' is made from itself");
      return nullptr;
    }
    DclTile tile;
    std::size_t size = 0;
    bool ok = resolveNode(raw, depth, tile, size);
    resolving_.erase(name);
    if (!ok) return nullptr;
    tile.name = name;
    sizes_[name] = size;
    return &(resolved_[name] = std::move(tile));
  }

  // Builds tile from raw: the base gives the kind and starting content, then raw's own attributes
  // and children go on top. size counts the tile and everything under it, inherited tiles
  // included.
  bool resolveNode(const RawNode& raw, int depth, DclTile& tile, std::size_t& size) {
    if (depth > kMaxNesting) return fail(raw.file, raw.line, "tiles nested too deeply");
    size = 1;
    if (isDclPrimitive(raw.base)) {
      tile.kind = raw.base;
    } else if (definitions_.count(raw.base)) {
      const DclTile* base = resolveDefinition(raw.base, depth + 1);
      if (!base) return false;
      // A copy, so changes made below do not reach the shared prototype. Its name is cleared
      // because only resolveDefinition names a tile.
      tile = *base;
      tile.name.clear();
      size = sizes_[raw.base];
    } else {
      return fail(raw.file, raw.line, "unknown tile '" + raw.base + "'");
    }
    // Own attributes win over inherited ones: on a prototype with width 10 and label "A", adding
    // label "B" gives width 10 and label "B". Own children follow the inherited ones.
    for (const auto& [attr, value] : raw.attributes)
      tile.attributes[attr] = value;
    for (const RawNode& rawChild : raw.children) {
      DclTile child;
      std::size_t childSize = 0;
      if (!resolveNode(rawChild, depth + 1, child, childSize)) return false;
      // Tested on the resolved kind, so a reference to a definition that turns out to be a dialog
      // is refused too.
      if (child.kind == "dialog")
        return fail(rawChild.file, rawChild.line, "a dialog cannot be inside another tile");
      size += childSize;
      if (size > kMaxTiles) return fail(raw.file, raw.line, "too many tiles");
      tile.children.push_back(std::move(child));
    }
    // Checked after folding, when the kind is known and inherited children are counted as well.
    if (!tile.children.empty() && !isDclCluster(tile.kind))
      return fail(raw.file, raw.line, "a " + tile.kind + " cannot hold other tiles");
    // Replaces the prototype's place with that of the use, so later messages point at the tile as
    // written.
    tile.file = raw.file;
    tile.line = raw.line;
    return true;
  }
};

}  // namespace

std::string DclError::text() const {
  return file + ":" + std::to_string(line) + ": " + message;
}

// The name is matched with case. The kind is the resolved one, so a dialog made from another
// dialog definition is found too.
const DclTile* DclFile::dialog(std::string_view name) const {
  auto it = definitions.find(std::string(name));
  if (it == definitions.end() || it->second.kind != "dialog") return nullptr;
  return &it->second;
}

// The standard text must go through the same reader first, so that the file can build on its
// definitions or replace them.
bool readDclText(std::string_view text, const std::string& fileName,
                 const std::filesystem::path& folder, DclFile& out, DclError& error) {
  Reader reader;
  bool ok = reader.read(dclBaseText(), "base.dcl", {}, 0) &&
            reader.read(text, fileName, folder, 0) && reader.resolveAll(out);
  if (!ok) error = reader.error;
  return ok;
}

bool readDclFile(const std::filesystem::path& path, DclFile& out, DclError& error) {
  std::string text;
  std::vector<std::string> warnings;
  if (!ok(os::readTextFile(path, text, &warnings))) {
    error = {path.filename().string(), 0, "cannot read the file"};
    return false;
  }
  // Set before parsing, so the path and warnings are there even when the text is refused.
  out.path = path;
  out.warnings = std::move(warnings);
  return readDclText(text, path.filename().string(), path.parent_path(), out, error);
}

}  // namespace host::ui
