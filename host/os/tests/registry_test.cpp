// The registry store: value types in REGEDIT4 text, name case, order, deletion, two-step reads,
// concurrent writers and damaged files.
#include "host/os/registry.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "testing/small_disk.h"

namespace host::os {
namespace {

namespace fs = std::filesystem;

// Keeps the hive files of a test in a scratch folder, so the user's own registry folder is not
// touched. Tests open several stores on that folder: what a second one reads has gone through the
// file, not through the first one's memory.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv_registry_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Opens a new store at every call, so `user().query(...)` shows what a reader starting now would
  // see.
  Registry user() const { return Registry::open(Hive::kCurrentUser, dir_); }
  std::string fileText(const char* name = "HKCU.reg") const {
    std::string text;
    EXPECT_EQ(readWholeFile(dir_ / name, text), ErrorStatus::eOk);
    return text;
  }
  // Binary mode keeps line ends and stray bytes as the test wrote them; several tests compare the
  // file byte for byte.
  void putFile(const std::string& text, const char* name = "HKCU.reg") const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  fs::path dir_;
};

// The expected form of a string value: its bytes include the closing zero, so "1" is held as two
// bytes.
RegValue text(const std::string& s) {
  return {RegType::kString, s + '\0'};
}

// The expected form of a number: four bytes, lowest first, so 0x1F is 1F 00 00 00.
RegValue dword(std::uint32_t n) {
  return {RegType::kDword, std::string{char(n & 0xFF), char((n >> 8) & 0xFF),
                                       char((n >> 16) & 0xFF), char(n >> 24)}};
}

// Writes a value of each kind through one store, checks the text lines in the file, then reads the
// values back through a second store. Both halves are needed: the text is a format that others
// read, and the second store shows that nothing is lost on the way.
TEST_F(RegistryTest, EveryTypeRoundTripsThroughTheFile) {
  const char* key = "Software\\VELNOX\\Quarvent";
  // The length is given because the last byte is zero, and a string made from the literal alone
  // would stop before it.
  const std::string binary("\x01\x02\xFF\x00", 4);
  {
    Registry reg = user();
    ASSERT_EQ(reg.setString(key, "Location", "C:\\Q\\ \"9\""), ErrorStatus::eOk);
    ASSERT_EQ(reg.setString(key, "ProductName", "쿼벤트 9.0"), ErrorStatus::eOk);
    ASSERT_EQ(reg.setDword(key, "Count", 0x1F), ErrorStatus::eOk);
    ASSERT_EQ(reg.setBinary(key, "Blob", binary), ErrorStatus::eOk);
    ASSERT_EQ(reg.setString(key, "", "default"), ErrorStatus::eOk);
    // A quoted string has to fit on one line, so text with a line break is written as hex(1), its
    // bytes with the closing zero: 61,0d,0a,62,00.
    ASSERT_EQ(reg.setString(key, "Lines", "a\r\nb"), ErrorStatus::eOk);
    // Seven bytes: the six of %HOME% and the closing zero, which `setValue` is given as part of
    // the data.
    ASSERT_EQ(reg.setValue(key, "Expand", RegType::kExpandString, std::string("%HOME%\0", 7)),
              ErrorStatus::eOk);
    ASSERT_EQ(reg.setValue(key, "Empty", RegType::kBinary, ""), ErrorStatus::eOk);
  }
  std::string file = fileText();
  // `rfind` from position 0 can match only there, so this asks whether the file starts with the
  // header.
  EXPECT_EQ(file.rfind("REGEDIT4\n", 0), 0u);
  // In quoted text the backslash and the quote are each written with a backslash before them. The
  // value with the empty name is written as "@", and a number as eight hex digits.
  for (const char* line :
       {"[HKEY_CURRENT_USER\\Software\\VELNOX\\Quarvent]\n",
        "\"Location\"=\"C:\\\\Q\\\\ \\\"9\\\"\"\n", "\"ProductName\"=\"쿼벤트 9.0\"\n",
        "\"Count\"=dword:0000001f\n", "\"Blob\"=hex:01,02,ff,00\n", "@=\"default\"\n",
        "\"Lines\"=hex(1):61,0d,0a,62,00\n", "\"Expand\"=hex(2):25,48,4f,4d,45,25,00\n",
        "\"Empty\"=hex:\n"})
    EXPECT_NE(file.find(line), std::string::npos) << line;

  Registry again = user();
  EXPECT_EQ(again.query(key, "Location"), text("C:\\Q\\ \"9\""));
  EXPECT_EQ(again.query(key, "ProductName"), text("쿼벤트 9.0"));
  EXPECT_EQ(again.query(key, "Count"), dword(0x1F));
  EXPECT_EQ(again.query(key, "Blob"), (RegValue{RegType::kBinary, binary}));
  EXPECT_EQ(again.query(key, ""), text("default"));
  EXPECT_EQ(again.query(key, "Lines"), text("a\r\nb"));
  EXPECT_EQ(again.query(key, "Expand"),
            (RegValue{RegType::kExpandString, std::string("%HOME%\0", 7)}));
  EXPECT_EQ(again.query(key, "Empty"), (RegValue{RegType::kBinary, ""}));
  EXPECT_TRUE(again.warnings().empty());
  // Writing to the user's hive must not create the file of the other one.
  EXPECT_FALSE(fs::exists(dir_ / "HKLM.reg"));
}

TEST_F(RegistryTest, NamesCompareWithoutCaseAndKeepTheirFirstSpelling) {
  Registry reg = user();
  ASSERT_EQ(reg.createKey("Software\\VELNOX\\Quarvent"), ErrorStatus::eOk);
  // The first three parts exist in another spelling and are used as they are; just the last one is
  // new. The two listings below would show a twin if the case had counted.
  ASSERT_EQ(reg.createKey("SOFTWARE\\velnox\\QUARVENT\\R10.0"), ErrorStatus::eOk);
  EXPECT_TRUE(reg.keyExists("software\\Velnox\\quarvent"));
  // A separator at the start or the end is ignored, and the empty path is the hive's root.
  EXPECT_TRUE(reg.keyExists("\\Software\\VELNOX\\"));
  EXPECT_TRUE(reg.keyExists(""));
  EXPECT_FALSE(reg.keyExists("Software\\VELNOX\\Other"));
  EXPECT_EQ(reg.enumKeys(""), std::vector<std::string>{"Software"});
  EXPECT_EQ(reg.enumKeys("software\\velnox"), std::vector<std::string>{"Quarvent"});

  ASSERT_EQ(reg.setString("software\\velnox\\quarvent", "Location", "C:\\A"), ErrorStatus::eOk);
  // Replaces the value set a line above and leaves its name as first written, so the listing has
  // one entry, "Location", with the new text.
  ASSERT_EQ(reg.setString("Software\\VELNOX\\Quarvent", "LOCATION", "C:\\B"), ErrorStatus::eOk);
  std::vector<RegValueEntry> values = reg.enumValues("SOFTWARE\\VELNOX\\QUARVENT");
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].name, "Location");
  EXPECT_EQ(values[0].value, text("C:\\B"));
  EXPECT_EQ(reg.query("Software\\VELNOX\\Quarvent", "location"), text("C:\\B"));
}

TEST_F(RegistryTest, EnumerationKeepsInsertionOrderAcrossSaves) {
  {
    Registry reg = user();
    for (const char* key : {"Tools\\Zeta", "Tools\\Alpha", "Tools\\Mid"})
      ASSERT_EQ(reg.createKey(key), ErrorStatus::eOk);
    for (const char* name : {"b", "a", "c"})
      ASSERT_EQ(reg.setDword("Tools", name, 1), ErrorStatus::eOk);
    // "A" is the "a" set before. It takes the new number at the old place, so the order after
    // reading the file again is still b, a, c.
    ASSERT_EQ(reg.setDword("Tools", "A", 2), ErrorStatus::eOk);  // replaced in place
  }
  Registry reg = user();
  EXPECT_EQ(reg.enumKeys("tools"), (std::vector<std::string>{"Zeta", "Alpha", "Mid"}));
  std::vector<RegValueEntry> values = reg.enumValues("tools");
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0].name, "b");
  EXPECT_EQ(values[1].name, "a");
  EXPECT_EQ(values[1].value, dword(2));
  EXPECT_EQ(values[2].name, "c");
  // A missing key lists as empty. A caller that must tell it from an empty key has to ask
  // `keyExists`.
  EXPECT_TRUE(reg.enumKeys("Missing").empty());
  EXPECT_TRUE(reg.enumValues("Missing").empty());
}

TEST_F(RegistryTest, DeletesKeysWithTheirSubkeysAndValues) {
  Registry reg = user();
  ASSERT_EQ(reg.setString("A\\B\\C", "x", "1"), ErrorStatus::eOk);
  ASSERT_EQ(reg.setString("A\\B", "y", "2"), ErrorStatus::eOk);
  ASSERT_EQ(reg.setString("A\\D", "z", "3"), ErrorStatus::eOk);

  // The subkey "C" goes with its parent, and the sibling "D" has to stay.
  EXPECT_EQ(reg.deleteKey("a\\b"), ErrorStatus::eOk);
  EXPECT_FALSE(reg.keyExists("A\\B"));
  EXPECT_FALSE(reg.keyExists("A\\B\\C"));
  EXPECT_EQ(reg.query("A\\D", "z"), text("3"));
  EXPECT_EQ(reg.deleteKey("A\\B"), ErrorStatus::eKeyNotFound);
  // The root itself cannot be deleted.
  EXPECT_EQ(reg.deleteKey(""), ErrorStatus::eInvalidInput);
  // The text searched for has no closing bracket, so it would find a section of a subkey as well.
  EXPECT_EQ(fileText().find("[HKEY_CURRENT_USER\\A\\B"), std::string::npos);

  EXPECT_EQ(reg.deleteValue("A\\D", "Z"), ErrorStatus::eOk);
  EXPECT_FALSE(reg.query("A\\D", "z"));
  // Deleting its last value leaves the key in place.
  EXPECT_TRUE(reg.keyExists("A\\D"));
  EXPECT_EQ(reg.deleteValue("A\\D", "z"), ErrorStatus::eKeyNotFound);
  // A missing key and a missing value give the same status.
  EXPECT_EQ(reg.deleteValue("A\\Nowhere", "z"), ErrorStatus::eKeyNotFound);
  // A store opened afresh still sees the key, so one without values is written to the file too.
  EXPECT_TRUE(user().keyExists("A\\D"));
}

TEST_F(RegistryTest, QueryValueAsksTheSizeFirst) {
  Registry reg = Registry::open(Hive::kLocalMachine, dir_);
  ASSERT_EQ(reg.setString("SOFTWARE\\VELNOX\\Quarvent", "Location", "C:\\Q\\"), ErrorStatus::eOk);
  EXPECT_NE(fileText("HKLM.reg").find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\VELNOX\\Quarvent]"),
            std::string::npos);

  RegType type = RegType::kNone;
  std::size_t size = 0;
  // With no buffer the call succeeds and gives the type and the size needed, so a caller can make
  // room and ask again.
  ASSERT_EQ(reg.queryValue("SOFTWARE\\VELNOX\\Quarvent", "Location", &type, nullptr, size),
            ErrorStatus::eOk);
  EXPECT_EQ(type, RegType::kString);
  EXPECT_EQ(size, 6u);  // the terminator counts

  char small[3] = {'#', '#', '#'};
  size = sizeof small;
  // Three bytes are too few for six. The call sets the size to what is needed and leaves the
  // buffer alone, so a caller does not get half a value.
  EXPECT_EQ(reg.queryValue("SOFTWARE\\VELNOX\\Quarvent", "Location", nullptr, small, size),
            ErrorStatus::eBufferTooSmall);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(small[0], '#');

  char exact[6];
  size = sizeof exact;
  ASSERT_EQ(reg.queryValue("SOFTWARE\\VELNOX\\Quarvent", "Location", nullptr, exact, size),
            ErrorStatus::eOk);
  // The comparison reads up to a zero byte, which holds because the terminator was copied as the
  // sixth byte.
  EXPECT_STREQ(exact, "C:\\Q\\");

  // The size goes in as the room there is and comes out as the value's length, so it is set again
  // before the next call.
  size = 6;
  EXPECT_EQ(reg.queryValue("SOFTWARE\\VELNOX\\Quarvent", "Patch", nullptr, exact, size),
            ErrorStatus::eKeyNotFound);
  EXPECT_EQ(reg.queryValue("SOFTWARE\\VELNOX\\Other", "Location", nullptr, exact, size),
            ErrorStatus::eKeyNotFound);
  // The other hive is another file.
  EXPECT_FALSE(user().keyExists("SOFTWARE\\VELNOX"));
}

TEST_F(RegistryTest, StoresSharingAHiveKeepEachOthersChanges) {
  Registry first = user();
  Registry second = user();
  ASSERT_FALSE(first.query("One", "v"));  // first now holds the empty hive as read
  ASSERT_EQ(second.setString("Two", "v", "2"), ErrorStatus::eOk);
  // `first` read the hive before "Two" was written. It has to take in the file's present state
  // before it saves, or its older copy would wipe out the other store's value.
  ASSERT_EQ(first.setString("One", "v", "1"), ErrorStatus::eOk);
  EXPECT_EQ(second.query("One", "v"), text("1"));
  EXPECT_EQ(first.query("Two", "v"), text("2"));
  ASSERT_EQ(second.deleteKey("One"), ErrorStatus::eOk);
  // `first` wrote this key itself and still has to notice that the other store deleted it.
  EXPECT_FALSE(first.keyExists("One"));

  // Writers in several processes at once lose nothing either.
  constexpr int kChildren = 4, kValues = 15;
  std::vector<pid_t> children;
  for (int c = 0; c < kChildren; ++c) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Each child opens a store of its own after the fork and writes to a key of its own, but the
      // children share one file and so compete for every save.
      Registry reg = user();
      for (int i = 0; i < kValues; ++i)
        if (reg.setDword("Proc" + std::to_string(c), "v" + std::to_string(i), std::uint32_t(i)) !=
            ErrorStatus::eOk)
          std::_Exit(1);
      // Leaves without the clean-up that belongs to the parent's copy of the test program. Code 1
      // above tells the parent that a write was refused.
      std::_Exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    // The values are counted only after the writers have ended.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Four children with 15 values make 60 saves of the same file. A save based on an old copy would
  // drop values written in between, and a count would fall short.
  for (int c = 0; c < kChildren; ++c)
    EXPECT_EQ(first.enumValues("Proc" + std::to_string(c)).size(), std::size_t(kValues)) << c;
  EXPECT_EQ(first.query("Two", "v"), text("2"));
}

TEST_F(RegistryTest, DamagedFileKeepsItsUnreadableLines) {
  const std::string damaged =
      "REGEDIT4\n"
      "\n"
      "[HKEY_CURRENT_USER\\A]\n"
      "\"x\"=\"1\"\n"
      "\"y\"=dword:zz\n"
      "\"z\"=\"after the damage\"\n"
      "\n"
      "[HKEY_CURRENT_USER\\B]\n"
      "\"w\"=hex:01,\\\n"
      "  02\n"
      "[HKEY_CURRENT_USER\\C\n"
      "\"v\"=\"3\"\n";
  putFile(damaged);
  Registry reg = user();
  EXPECT_EQ(reg.query("A", "x"), text("1"));
  // This line is well formed but follows a bad one. From the bad line up to the next key the text
  // is kept as it stands and not read as values.
  EXPECT_FALSE(reg.query("A", "z"));
  EXPECT_EQ(reg.query("B", "w"), (RegValue{RegType::kBinary, "\x01\x02"}));
  EXPECT_FALSE(reg.keyExists("C"));
  // One warning for each damaged stretch, at the line where it starts, not one for each line held
  // back.
  ASSERT_EQ(reg.warnings().size(), 2u);
  EXPECT_NE(reg.warnings()[0].find("line 5"), std::string::npos);
  EXPECT_NE(reg.warnings()[1].find("line 11"), std::string::npos);

  ASSERT_EQ(reg.setString("D", "n", "new"), ErrorStatus::eOk);
  std::string saved = fileText();
  // The bad line and the good one after it come back together and unchanged, although a change to
  // another key rewrote the file.
  EXPECT_NE(saved.find("\"y\"=dword:zz\n\"z\"=\"after the damage\"\n\n"), std::string::npos);
  EXPECT_NE(saved.find("[HKEY_CURRENT_USER\\C\n\"v\"=\"3\"\n"), std::string::npos);

  // Read again, the saved file gives the same keys and keeps the same lines.
  Registry again = user();
  EXPECT_EQ(again.query("D", "n"), text("new"));
  EXPECT_EQ(again.query("A", "x"), text("1"));
  EXPECT_FALSE(again.query("A", "z"));
  EXPECT_FALSE(again.warnings().empty());  // the kept lines now stand together at the end
  ASSERT_EQ(again.setString("D", "n", "newer"), ErrorStatus::eOk);
  std::string resaved = fileText();
  // "newer" is two bytes longer than "new". Nothing else may grow, so the kept lines are not
  // written twice and no blank lines pile up from save to save.
  EXPECT_EQ(resaved.size(), saved.size() + 2);
}

// A store in code page 949 (a REGEDIT4 export of Windows) was read as unreadable lines and
// gained UTF-8 twins of its keys at the first change; one stray byte in a UTF-8 store did the
// same to its key. Each is read in its own coding, named where its byte is bad, and written back
// in that coding with no key twice.
TEST_F(RegistryTest, AStoreKeepsItsCodingAndAStrayByteItsKey) {
  // Turns the UTF-8 text of this source into code page 949 and fails the test if a character has
  // no place there. That is why the stray byte below is added outside the call.
  auto cp949 = [](const std::string& utf8) {
    std::string out;
    EXPECT_TRUE(utf8ToCp949(utf8, out)) << utf8;
    return out;
  };
  struct Case {
    const char* what;
    std::string file;
    std::size_t badLine;  // 0 for none
    TextFileCoding coding;
    // `keyLine` has to stand in the saved file once; `savedBefore` has to be gone and `savedAfter`
    // there once. They are bytes in the file's own coding.
    std::string keyLine, savedBefore, savedAfter;
  } cases[] = {
      {"code page 949",
       cp949("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\도면]\n\"제목\"=\"평면도\"\n"
             "\"설계\"=\"홍길동\"\n\n"),
       0, TextFileCoding::kCp949, cp949("\\도면]"), cp949("\"설계\"=\"홍길동\""),
       cp949("\"설계\"=\"김철수\"")},
      {"code page 949 with a stray byte",
       cp949("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\도면]\n\"제목\"=\"평면도\"\n") +
           "\"메모\"=\"\x80\"\n" + cp949("\"설계\"=\"홍길동\"\n\n"),
       5, TextFileCoding::kCp949, cp949("\\도면]"), cp949("\"설계\"=\"홍길동\""),
       cp949("\"설계\"=\"김철수\"")},
      {"UTF-8 with a stray byte",
       "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\도면]\n\"제목\"=\"평면도\"\n"
       "\"메모\"=\"첫\xFF\"\n\"설계\"=\"홍길동\"\n\n",
       5, TextFileCoding::kUtf8, "\\도면]", "\"설계\"=\"홍길동\"", "\"설계\"=\"김철수\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    putFile(c.file);
    Registry reg = user();
    EXPECT_EQ(reg.query("Software\\도면", "제목"), text("평면도"));
    EXPECT_EQ(reg.query("Software\\도면", "설계"), text("홍길동"));
    if (c.badLine == 0) {
      EXPECT_TRUE(reg.warnings().empty());
    } else {
      ASSERT_FALSE(reg.warnings().empty());
      // The warning begins with the file, a colon and the line, so a user can go to the bad byte.
      // The stray byte stands in the fifth line of both files that have one.
      EXPECT_TRUE(reg.warnings()[0].starts_with((dir_ / "HKCU.reg").string() + ":" +
                                                std::to_string(c.badLine) + ": "))
          << reg.warnings()[0];
    }
    ASSERT_EQ(reg.setString("Software\\도면", "설계", "김철수"), ErrorStatus::eOk);
    const std::string saved = fileText();
    EXPECT_EQ(textFileCoding(saved), c.coding);
    EXPECT_EQ(saved.find(c.savedBefore), std::string::npos);
    ASSERT_NE(saved.find(c.savedAfter), std::string::npos);
    // The first and the last place found are the same, so the text stands there exactly once. A
    // twin in another coding would have different bytes and show in the check of the coding
    // instead.
    EXPECT_EQ(saved.find(c.savedAfter), saved.rfind(c.savedAfter));
    EXPECT_EQ(saved.find(c.keyLine), saved.rfind(c.keyLine));
    Registry again = user();
    EXPECT_EQ(again.query("Software\\도면", "제목"), text("평면도"));
    EXPECT_EQ(again.query("Software\\도면", "설계"), text("김철수"));
  }
  // A character code page 949 cannot hold is refused there, the file as it was.
  const std::string file = cp949("REGEDIT4\n\n[HKEY_CURRENT_USER\\도면]\n\"제목\"=\"평면도\"\n\n");
  putFile(file);
  // These four bytes are a valid UTF-8 character outside the code page. The store has to refuse it
  // rather than write a substitute or change the file's coding.
  EXPECT_EQ(user().setString("도면", "제목", "\xF0\x9F\x8F\xA0"), ErrorStatus::eInvalidInput);
  EXPECT_EQ(fileText(), file);
}

// A rewrite for an unrelated change lost a Windows export's CR LF, a UTF-8 file's byte-order
// mark and a UTF-8 file's stray byte (written back as U+FFFD), and handed a code page 949 stray
// byte to its reader as a private-use character: the file changes in the edited line alone.
TEST_F(RegistryTest, ARewriteChangesTheEditedLineAlone) {
  auto cp949 = [](const std::string& utf8) {
    std::string out;
    EXPECT_TRUE(utf8ToCp949(utf8, out)) << utf8;
    return out;
  };
  const std::string key =
      "[HKEY_CURRENT_USER\\Software]\r\n\r\n[HKEY_CURRENT_USER\\Software\\도면]";
  const std::string keyLf = "[HKEY_CURRENT_USER\\Software]\n\n[HKEY_CURRENT_USER\\Software\\도면]";
  const struct Case {
    const char* what;
    std::string file;
    std::string before, after;  // the edited line's bytes
    std::string memo;           // the memo as read
  } cases[] = {
      {"a code page 949 export with CR LF",
       cp949("REGEDIT4\r\n\r\n" + key + "\r\n\"메모\"=\"첫\"\r\n\"설계\"=\"홍길동\"\r\n\r\n"),
       cp949("\"설계\"=\"홍길동\""), cp949("\"설계\"=\"김철수\""), "첫"},
      {"code page 949 with a stray byte",
       cp949("REGEDIT4\r\n\r\n" + key + "\r\n\"메모\"=\"") + "\x80\"\r\n" +
           cp949("\"설계\"=\"홍길동\"\r\n\r\n"),
       cp949("\"설계\"=\"홍길동\""), cp949("\"설계\"=\"김철수\""), "\uFFFD"},
      {"UTF-8 with a mark",
       "\xEF\xBB\xBFREGEDIT4\n\n" + keyLf + "\n\"메모\"=\"첫\"\n\"설계\"=\"홍길동\"\n\n",
       "\"설계\"=\"홍길동\"", "\"설계\"=\"김철수\"", "첫"},
      {"UTF-8 with a stray byte and CR LF",
       "REGEDIT4\r\n\r\n" + key + "\r\n\"메모\"=\"첫\xFF\"\r\n\"설계\"=\"홍길동\"\r\n\r\n",
       "\"설계\"=\"홍길동\"", "\"설계\"=\"김철수\"", "첫\uFFFD"},
  };
  // A case reads a file, gives one value back as it was read, changes another and then compares
  // the whole file with the original, in which just the edited line is swapped.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    putFile(c.file);
    Registry reg = user();
    const std::optional<RegValue> memo = reg.query("Software\\도면", "메모");
    // Asserted because the optional is opened in the next line.
    ASSERT_TRUE(memo);
    // A reader gets U+FFFD for the stray byte, a character it can show, not the form in which the
    // store holds the byte.
    EXPECT_EQ(memo->bytes, text(c.memo).bytes);
    // What a reader got back, given back: nothing changes.
    const std::string read = memo->bytes.substr(0, memo->bytes.size() - 1);
    // In the two files with a stray byte this text carries U+FFFD. The store has to see that it is
    // the value it handed out and keep the byte, or the mark would be written in its place.
    ASSERT_EQ(reg.setString("Software\\도면", "메모", read), ErrorStatus::eOk);
    ASSERT_EQ(reg.setString("Software\\도면", "설계", "김철수"), ErrorStatus::eOk);
    std::string expected = c.file;
    expected.replace(expected.find(c.before), c.before.size(), c.after);
    // A comparison of everything catches what a search for a line would miss: changed line ends, a
    // lost byte-order mark, a replaced byte or a section in another place.
    EXPECT_EQ(fileText(), expected);
  }
}

TEST_F(RegistryTest, ReadsTheRegeditForms) {
  struct Case {
    const char* lines;  // after the header
    const char* name;
    RegValue expected;
  };
  // Forms that other writers use: the short root name or one in small letters, spaces around "="
  // and between bytes, a number with fewer than eight digits, CR LF, a value continued on the next
  // line, hex(b) for an eight-byte number, and comment lines. A quote inside a name is escaped as
  // in a string.
  const Case cases[] = {
      {"[HKCU\\K]\n\"n\"=\"t\"\n", "n", text("t")},
      {"[hkey_current_user\\K]\r\n\"n\" = dword:1F\r\n", "n", dword(0x1F)},
      {"[HKEY_CURRENT_USER\\K]\n\"n\"=hex:0A, 0b ,\\\n   ff\n",
       "n",
       {RegType::kBinary, "\x0A\x0B\xFF"}},
      {"[HKEY_CURRENT_USER\\K]\n\"n\"=hex(b):01,00,00,00,00,00,00,00\n",
       "n",
       {RegType::kQword, std::string("\x01\0\0\0\0\0\0\0", 8)}},
      {"[HKEY_CURRENT_USER\\K]\n; a comment\n@=\"d\"\n", "", text("d")},
      {"[HKEY_CURRENT_USER\\K]\n\"a\\\\b\\\"c\"=\"\"\n", "a\\b\"c", text("")},
  };
  for (const Case& c : cases) {
    // Parses the text directly, without a file or a store, so a failure here lies in the parser.
    RegHive hive = parseRegText(std::string("REGEDIT4\n\n") + c.lines, "HKEY_CURRENT_USER");
    SCOPED_TRACE(c.lines);
    EXPECT_TRUE(hive.warnings.empty());
    // The key is written as "K" in the text, so this also shows that the tree is searched without
    // regard to case.
    const RegKeyNode* key = hive.find("k");
    ASSERT_NE(key, nullptr);
    ASSERT_NE(key->value(c.name), nullptr);
    EXPECT_EQ(*key->value(c.name), c.expected);
  }

  // Each of these is unreadable and kept verbatim.
  for (const char* bad :
       {"[HKEY_LOCAL_MACHINE\\K]\n", "[HKEY_CURRENT_USER\\K\\\\L]\n",
        "[HKEY_CURRENT_USER\\K]\n\"n\"=\"open\n", "[HKEY_CURRENT_USER\\K]\n\"n\"=-\n",
        "[HKEY_CURRENT_USER\\K]\n\"n\"=dword:123456789\n",
        "[HKEY_CURRENT_USER\\K]\n\"n\"=\"\\q\"\n", "[HKEY_CURRENT_USER\\K]\n\"n\"=\"\xC0\xAF\"\n",
        "\"orphan\"=\"v\"\n"}) {
    SCOPED_TRACE(bad);
    // In order: the root of another hive, an empty part in a key's path, a quote left open, the
    // form that asks for a deletion, nine digits where eight fit, an unknown escape, bytes that
    // are not UTF-8, and a value before the first key.
    RegHive hive = parseRegText(std::string("REGEDIT4\n") + bad, "HKEY_CURRENT_USER");
    EXPECT_EQ(hive.warnings.size(), 1u);
    EXPECT_TRUE(hive.damaged());
    std::string text = formatRegText(hive);
    RegHive again = parseRegText(text, "HKEY_CURRENT_USER");
    // Once written, the text must stay the same through another reading and writing. Otherwise
    // kept lines would move or multiply at each save.
    EXPECT_EQ(formatRegText(again), text);
  }
  RegHive noHeader = parseRegText("garbage\n[HKCU\\K]\n\"n\"=\"t\"\n", "HKEY_CURRENT_USER");
  // Lines before the first key belong to no key, so they are held apart and written back right
  // after the header.
  EXPECT_EQ(noHeader.preamble, "garbage\n");
  // The header is added where it was missing, and the short root name is written out in full.
  EXPECT_EQ(formatRegText(noHeader),
            "REGEDIT4\n\ngarbage\n[HKEY_CURRENT_USER\\K]\n\"n\"=\"t\"\n\n");
}

TEST_F(RegistryTest, RefusesNamesTheFileCannotHold) {
  Registry reg = user();
  // A doubled separator inside a path would make a key with an empty name.
  EXPECT_EQ(reg.createKey("A\\\\B"), ErrorStatus::eInvalidInput);
  // A line break in a name would end its line in the file, and the rest would be read as something
  // else. Here it is the value's name, in the next check the key's.
  EXPECT_EQ(reg.setString("A", "two\nlines", "v"), ErrorStatus::eInvalidInput);
  EXPECT_EQ(reg.setString("A\nB", "n", "v"), ErrorStatus::eInvalidInput);
  EXPECT_EQ(reg.setString("A", "bad\xFF", "v"), ErrorStatus::eInvalidInput);
  // The names are checked before anything is written, so after refusals alone there is no file.
  EXPECT_FALSE(fs::exists(dir_ / "HKCU.reg"));
}

// A registry editor export (UTF-16) was neither read nor named, and a binary hive was wrapped
// in the next save.
TEST_F(RegistryTest, AUtf16ExportIsReadAndABinaryHiveIsNamedAndNeverWrittenOver) {
  const std::string exported =
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Q]\r\n"
      "\"Location\"=\"C:\\\\쿼벤트 😀\"\r\n\"N\"=dword:00000007\r\n";
  // Builds the export in either byte order: first the UTF-8 text is decoded to whole characters,
  // then each is written as one or two 16-bit units.
  auto utf16 = [&](bool little) {
    std::u32string wide;
    for (std::size_t i = 0; i < exported.size();) {
      char32_t c;
      i += decodeUtf8(std::string_view(exported).substr(i), c);
      wide.push_back(c);
    }
    // The byte-order mark U+FEFF, written in the order of the units that follow; a reader can tell
    // the two forms apart by it.
    std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
    auto put = [&](char16_t u) {
      const char lo = char(u & 0xFF), hi = char(u >> 8);
      bytes += little ? std::string{lo, hi} : std::string{hi, lo};
    };
    for (char32_t c : wide) {
      if (c < 0x10000) {
        put(char16_t(c));
      } else {
        // A character above U+FFFF takes two units. For U+1F600 the rest after taking off 0x10000
        // is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten, 0x200, give 0xDE00.
        put(char16_t(0xD800 + ((c - 0x10000) >> 10)));
        put(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
      }
    }
    return bytes;
  };
  for (bool little : {true, false}) {
    SCOPED_TRACE(little ? "UTF-16LE" : "UTF-16BE");
    putFile(utf16(little));
    Registry reg = user();
    EXPECT_EQ(reg.query("Software\\Q", "Location"), text("C:\\쿼벤트 😀"));
    EXPECT_EQ(reg.query("Software\\Q", "N"), dword(7));
    EXPECT_TRUE(reg.warnings().empty()) << reg.warnings().front();
    ASSERT_EQ(reg.setString("Software\\Q", "Patch", "1"), ErrorStatus::eOk);
    const std::string saved = fileText();
    // UTF-16 has a zero byte in every plain letter, so their absence, with the header checked
    // next, shows that the save turned the file into REGEDIT4 text.
    EXPECT_EQ(saved.find('\0'), std::string::npos);
    EXPECT_EQ(saved.rfind("REGEDIT4\n", 0), 0u) << saved;
    Registry again = user();
    // The character that needed two units has to survive both the reading and the change of
    // coding.
    EXPECT_EQ(again.query("Software\\Q", "Location"), text("C:\\쿼벤트 😀"));
    EXPECT_EQ(again.query("Software\\Q", "Patch"), text("1"));
  }

  struct Case {
    const char* name;
    std::string bytes;
    const char* said;
  } cases[] = {
      {"a binary hive", std::string("regf\x01\x00\x00\x00\x02", 9) + "[HKEY_CURRENT_USER\\A]",
       "binary data, not a registry text file"},
      {"UTF-16 cut short", "\xFF\xFER\0E\0G", "UTF-16 text of an odd number of bytes"},
      {"a lone surrogate", std::string("\xFF\xFE\x00\xD8R\0", 6),
       "UTF-16 text that does not decode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    putFile(c.bytes);
    Registry reg = user();
    // The binary file does contain a line that looks like a key. It must not be read as one.
    EXPECT_FALSE(reg.keyExists("A"));
    ASSERT_EQ(reg.warnings().size(), 1u);
    EXPECT_NE(reg.warnings()[0].find((dir_ / "HKCU.reg").string() + ": " + c.said),
              std::string::npos)
        << reg.warnings()[0];
    // A file that could not be read as a registry is not replaced by a new one. Both kinds of
    // change are refused, and the comparison below shows its bytes untouched.
    EXPECT_EQ(reg.setString("A", "n", "v"), ErrorStatus::eFileAccessErr);
    EXPECT_EQ(reg.createKey("B"), ErrorStatus::eFileAccessErr);
    EXPECT_EQ(fileText(), c.bytes);
  }
}

// A change the store could not save gave no reason when the folder took no writes: the hive
// stays as it was and the failure says why, on a read-only folder as on a full disk.
TEST_F(RegistryTest, AChangeThatCannotBeSavedSaysWhyAndLeavesTheHive) {
  // Saved while the disk still takes writes, so there is a hive that the failed change could
  // damage.
  ASSERT_EQ(user().setString("Software\\App", "Kept", "옛 값"), ErrorStatus::eOk);
  const std::string before = fileText();
  for (const qv::testing::DiskFault fault :
       {qv::testing::DiskFault::kReadOnly, qv::testing::DiskFault::kFull}) {
    const bool full = fault == qv::testing::DiskFault::kFull;
    SCOPED_TRACE(full ? "full disk" : "read-only folder");
    // The body gives back a number instead of failing in place: 0 for success and 1 to 4 for the
    // step that went wrong, which the check after it shows.
    const int rc = qv::testing::onFaultyDisk(dir_, fault, [&] {
      if (user().setString("Software\\App", "New", std::string(4096, 'x')) !=
          ErrorStatus::eFileAccessErr)
        return 1;
      // The status is the same for both faults, so the reason has to be asked for separately,
      // right after the failed write.
      if (lastWriteFailure() != (full ? WriteFailure::kDiskFull : WriteFailure::kReadOnly))
        return 2;
      if (fileText() != before) return 3;
      // A store opened afterwards must not see the value either, so no part of the failed save
      // counts.
      return user().query("Software\\App", "New") ? 4 : 0;
    });
    // -1 is not a result of the checks: the disk could not be set up, which says nothing about the
    // store, so the test is skipped.
    if (rc == -1) GTEST_SKIP() << "no small disk can be mounted here";
    EXPECT_EQ(rc, 0);
  }
}

TEST_F(RegistryTest, FolderComesFromTheEnvironment) {
  ::setenv("QV_REGISTRY", dir_.c_str(), 1);
  Registry reg = Registry::open(Hive::kLocalMachine);
  ::unsetenv("QV_REGISTRY");
  // The variable is already unset here, so the folder was settled when the store was opened.
  EXPECT_EQ(reg.file(), dir_ / "HKLM.reg");

  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Copied because the pointer from `getenv` may no longer hold the old text once the variable is
  // set anew.
  std::string oldConfig = config ? config : "";
  ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
  EXPECT_EQ(Registry::defaultFolder(), dir_ / "config" / "quarvent" / "registry");
  ::unsetenv("XDG_CONFIG_HOME");
  // The fallback lies under the home folder, so it can be checked only where HOME is set.
  if (home) {
    EXPECT_EQ(Registry::defaultFolder(), fs::path(home) / ".config/quarvent/registry");
  }
  // Restored only if it was set before; otherwise the `unsetenv` above has already brought back
  // the earlier state.
  if (config) ::setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
}

}  // namespace
}  // namespace host::os
