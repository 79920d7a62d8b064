// The text list file TLE.DAT of a text library category: section "Text List", "COUNT" and the
// texts as "ITEM0", "ITEM1" ... in code page 949.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qv::phrasebin {

inline constexpr char kTextListFile[] = "TLE.DAT";

// The texts of the category folder's list in stored order, each read whole; empty items are
// skipped, a missing file gives none. Every ITEMn the file holds is read in one pass, whatever
// COUNT says; when COUNT disagrees with them, `note` says so. A stop request ends the pass with
// the texts read so far.
std::vector<std::string> ReadTextList(const std::filesystem::path& folder,
                                      std::string* note = nullptr);

// Writes "COUNT" and then the items in order, no item of an earlier, longer list left, under
// the folder's lock: when another program saved the list since this one read it, the texts
// this one put in or took out are put in or taken out of the list the file holds now. Lines the
// reads leave unread stay. A list left empty deletes the file. False when the file cannot be
// written or deleted (its folder gone, a full disk), `failure` naming the file and the reason;
// the file is then as it was.
bool WriteTextList(const std::filesystem::path& folder, const std::vector<std::string>& texts,
                   std::string* failure = nullptr);

}  // namespace qv::phrasebin
