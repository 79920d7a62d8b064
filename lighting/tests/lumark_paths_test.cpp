// The folders and files LUMARK.INI keeps (WORKPATH, LASTPATH, SELECTFILE) follow the install:
// stored relative to it, so that a copy of the install reads its own symbols; an absolute path
// of an install since moved is taken from this one, and said. Faults guarded against: a copied
// install reading and writing the old folder's symbols, a moved one listing none without a word.
#include <unistd.h>

#include <filesystem>

#include "lighting/tests/lumark_fixture.h"

namespace lumarktest {
namespace {

using qvtest::Occurrences;

class LumarkPaths : public LumarkTest {};

TEST_F(LumarkPaths, PathsInsideTheInstallAreStoredRelativeToItAndReadBack) {
  run(manager(kDL) + "LUMARKMANAGER\n\n1000,2000\n\n");
  const std::string kept = ini();
  EXPECT_NE(kept.find("WORKPATH=Libr/Light\r\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("SELECTFILE=Libr/Light/DL.dxf\r\n"), std::string::npos) << kept;
  EXPECT_EQ(kept.find(install.root().string()), std::string::npos) << kept;

  // Read back: the same symbol is found and placed by Enter at the dialog's selection.
  const std::string out = run("#dialog 102\n#click 1\nLUMARKMANAGER\n\n3000,2000\n\n");
  const auto in = inserts();
  ASSERT_EQ(in.size(), 2u) << out;
  EXPECT_EQ(in[1].block, "DL");
}

TEST_F(LumarkPaths, AbsolutePathsOfAMovedInstallAreTakenFromThisOneAndSaid) {
  const std::string old = "/nowhere/moved/quarvent";
  install.writeFile("Info/LUMARK.INI",
                    "[LIGHT SYMBOL DIALOG]\r\nWORKPATH=" + old + "/Libr/Light\r\nSELECTFILE=" +
                        old + "/Libr/Light/FL.dxf\r\nLASTPATH=C:\\Quarvent\\Libr\\\r\n");
  const std::string out = run("#dialog 102\n#click 1\nLUMARKMANAGER\n\n1000,2000\n\n");
  EXPECT_EQ(Occurrences(out, "LUMARK.INI의 WORKPATH " + old +
                                 "/Libr/Light이(가) 없어서 이 설치 "
                                 "폴더의 " +
                                 lightFolder() + "을(를) 씁니다."),
            1u)
      << out;
  EXPECT_NE(out.find("LUMARK.INI의 LASTPATH C:\\Quarvent\\Libr\\이(가) 없어서"), std::string::npos)
      << out;
  // The symbol the old folder had selected is this install's, placed at once.
  const auto in = inserts();
  ASSERT_EQ(in.size(), 1u) << out;
  EXPECT_EQ(in[0].block, "FL");
  const std::string kept = ini();
  EXPECT_NE(kept.find("WORKPATH=Libr/Light\r\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("LASTPATH=Libr/\r\n"), std::string::npos) << kept;
  EXPECT_EQ(kept.find(old), std::string::npos) << kept;
}

TEST_F(LumarkPaths, AFolderOutsideTheInstallIsKeptAsItIs) {
  const std::filesystem::path outside =
      std::filesystem::temp_directory_path() / ("qv_lumark_outside_" + std::to_string(::getpid()));
  std::filesystem::create_directories(outside);
  std::filesystem::copy_file(light("DL.dxf"), outside / "DL.dxf");
  install.writeFile("Info/LUMARK.INI",
                    "[LIGHT SYMBOL DIALOG]\r\nWORKPATH=" + outside.string() + "\r\n");
  const std::string out = run(manager(0) + "LUMARKMANAGER\n\n1000,2000\n\n");
  EXPECT_EQ(out.find("없어서"), std::string::npos) << out;
  EXPECT_NE(ini().find("WORKPATH=" + outside.string() + "\r\n"), std::string::npos) << ini();
  EXPECT_NE(ini().find("SELECTFILE=" + (outside / "DL.dxf").string() + "\r\n"), std::string::npos)
      << ini();
  std::filesystem::remove_all(outside);
}

}  // namespace
}  // namespace lumarktest
