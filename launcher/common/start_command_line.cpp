/*
 * Turns the start program's arguments into the host's. ParseCommandLine sets view options aside
 * and passes the rest to ParseParam, which records values and flag bits by way of the switch
 * table. BuildAcadCommandLine then reads those flags and fields, so parsing has to come first; its
 * product path argument has the list form that buildProductPath makes.
 */
#include "launcher/common/start_command_line.h"

#include <cctype>
#include <cstdlib>

namespace qv::launch {

namespace {

// Ties a switch letter to its flag bit and to the member that receives its value; a new switch
// needs a row here to be recognised.
struct SwitchRow {
  char letter;
  unsigned bit;
  std::string CStartCommandLineInfo::*field;  // null: the switch takes no value
};

constexpr SwitchRow kSwitches[] = {
    {'a', kAppendPath, &CStartCommandLineInfo::appendPath},
    {'i', kInsertPath, &CStartCommandLineInfo::insertPath},
    {'c', kReplacePath, &CStartCommandLineInfo::replacePath},
    {'p', kProfile, &CStartCommandLineInfo::profile},
    {'t', kTemplate, &CStartCommandLineInfo::templateDwg},
    {'v', kView, &CStartCommandLineInfo::viewName},
    {'b', kScript, &CStartCommandLineInfo::scriptFile},
    {'d', kShowStartErrors, nullptr},
};

const SwitchRow* switchOf(const std::string& text) {
  if (text.size() != 1) return nullptr;
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  for (const SwitchRow& row : kSwitches)
    if (row.letter == letter) return &row;
  return nullptr;
}

const SwitchRow* switchOfBit(unsigned bit) {
  for (const SwitchRow& row : kSwitches)
    if (row.bit == bit) return &row;
  return nullptr;
}

}  // namespace

void CStartCommandLineInfo::ParseParam(const std::string& param, bool isSwitch, bool isLast) {
  (void)isLast;
  if (isSwitch) {
    const SwitchRow* row = switchOf(param);
    // Any switch, even an unknown one, ends the wait for a value: in "/p /x work" the profile
    // stays empty and "work" becomes the drawing.
    pendingSwitch_ = 0;
    if (!row) return;  // an unknown letter is ignored
    flags |= row->bit;
    pendingSwitch_ = row->bit;
    return;
  }
  const SwitchRow* pending = switchOfBit(pendingSwitch_);
  pendingSwitch_ = 0;
  // After "/d" the pending row has no field, so in "/d plan.dwg" the plain argument falls through
  // to the drawing.
  if (pending && pending->field) {
    this->*(pending->field) = param;
    return;
  }
  flags |= kDrawing;
  drawing = param;
}

void CStartCommandLineInfo::ParseCommandLine(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The host's own options for its picture of the view: a person who starts the product
    // this way sees the drawing as one who starts the host does.
    if (a == "--view-white" || a.starts_with("--view=")) {
      viewOptions.push_back(a);
      // Skipping ParseParam leaves a waiting switch waiting: "/p --view-white work" still sets the
      // profile to "work".
      continue;
    }
    if (a == "--view") {
      viewOptions.push_back(a);
      // The next argument is taken whatever it looks like, and the increment keeps the loop from
      // parsing it again.
      if (i + 1 < args.size()) viewOptions.push_back(args[++i]);
      continue;
    }
    const bool isSwitch = a.size() == 2 && (a[0] == '/' || a[0] == '-');
    ParseParam(isSwitch ? a.substr(1) : a, isSwitch, i + 1 == args.size());
  }
}

std::string buildProductPath(int releaseKind, const std::string& installFolder,
                             const std::string& productVersion) {
  std::string path;
  if (releaseKind >= 0 && releaseKind <= 2) {
    const std::string& f = installFolder;
    // For kind 0 and folder "/q" this gives "/q;/q/R14;/q/Lisp;/q/Common".
    path = f + ";" + f + (releaseKind == 0 ? "/R14" : "/2000") + ";" + f + "/Lisp;" + f + "/Common";
  }
  // atof reads the leading number: "9.5" adds Struct, "10.1" does not, and text without a number
  // counts as 0 and adds it.
  if (std::atof(productVersion.c_str()) < 10.0) path += ";" + installFolder + "/Struct";
  return path;
}

std::vector<std::string> BuildAcadCommandLine(const CStartCommandLineInfo& info,
                                              const std::string& productPath,
                                              const std::string& acadSupportPath) {
  std::vector<std::string> args;
  if (info.flags & kDrawing) args.push_back(info.drawing);
  const std::pair<unsigned, const std::string*> valueParts[] = {
      {kTemplate, &info.templateDwg}, {kView, &info.viewName}, {kScript, &info.scriptFile}};
  // Runs parallel to valueParts, so both must keep the same order and length.
  const char* names[] = {"/t", "/v", "/b"};
  for (std::size_t i = 0; i < std::size(valueParts); ++i) {
    if (!(info.flags & valueParts[i].first)) continue;
    args.push_back(names[i]);
    args.push_back(*valueParts[i].second);
  }
  const bool append = info.flags & kAppendPath, insert = info.flags & kInsertPath;
  std::string list;
  // Insert and append are tested before replace, so "/c" has no effect when either is given.
  if (append && insert)
    list = info.insertPath + ";" + productPath + ";" + acadSupportPath + ";" + info.appendPath;
  else if (append)
    list = productPath + ";" + acadSupportPath + ";" + info.appendPath;
  else if (insert)
    list = info.insertPath + ";" + productPath + ";" + acadSupportPath;
  else if ((info.flags & kReplacePath) && info.replacePath == "NONE")
    list = acadSupportPath;
  else if (info.flags & kReplacePath)
    list = info.replacePath + ";" + acadSupportPath;
  else
    list = productPath + ";" + acadSupportPath;
  args.push_back("/s");
  args.push_back(list);
  if (info.flags & kProfile) {
    args.push_back("/p");
    args.push_back(info.profile);
  }
  args.insert(args.end(), info.viewOptions.begin(), info.viewOptions.end());
  return args;
}

}  // namespace qv::launch
