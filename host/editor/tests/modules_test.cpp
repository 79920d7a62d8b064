#include "host/editor/modules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <fstream>

#include "host/db/dictionary.h"
#include "host/db/line.h"
#include "host/db/proxy_object.h"
#include "host/db/undo_journal.h"
#include "host/dxf/dxf_writer.h"
#include "host/editor/resource_store.h"
#include "host/editor/session.h"

namespace host::editor {
namespace {

#ifdef QV_SAMPLE_MODULE_DIR
const std::filesystem::path kModuleDir = QV_SAMPLE_MODULE_DIR;
#endif

constexpr const char* kGroup = "QV_SAMPLE_COMMANDS";

class ModulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef QV_SAMPLE_MODULE_DIR
    GTEST_SKIP() << "the sample module is not built";
#else
    modules = std::make_unique<ModuleManager>(session, kModuleDir);
#endif
  }

  // A count of messages the sample module received since it was loaded.
  int received(int message) {
    auto* count =
        reinterpret_cast<int (*)(int)>(modules->findExport("QvSample", "qvSampleReceived"));
    return count ? count(message) : -1;
  }
  std::string lastDocument() {
    auto* name = reinterpret_cast<const char* (*)()>(
        modules->findExport("QvSample", "qvSampleLastDocument"));
    return name ? name() : "?";
  }

  bool runScript(std::initializer_list<InputToken> answers, std::string* error) {
    QueueInput in(answers);
    session.pushInput(in);
    bool ok = session.run(error);
    session.popInput();
    return ok;
  }

  std::vector<std::pair<geom::Point3d, geom::Point3d>> lines(Document& doc) {
    std::vector<std::pair<geom::Point3d, geom::Point3d>> out;
    for (db::ObjectId id : doc.database().modelSpaceEntities())
      if (auto* line = dynamic_cast<const db::Line*>(doc.database().peek(id)))
        out.emplace_back(line->startPoint(), line->endPoint());
    return out;
  }

  Session session;
  std::unique_ptr<ModuleManager> modules;
};

TEST_F(ModulesTest, LoadRegistersCommandsThatRunAndUnloadRemovesThem) {
  Document& doc = session.newDocument();
  std::string error;
  ASSERT_EQ(modules->load("qvsample.arx", &error), ErrorStatus::eOk) << error;
  EXPECT_EQ(modules->loaded(), std::vector<std::string>{"qvsample"});
  EXPECT_EQ(modules->fileOf("QvSample").filename(), "QvSample.so");
  EXPECT_EQ(ModuleManager::of(session), modules.get());

  const CommandInfo* hello = session.commands().lookup("hello");
  ASSERT_NE(hello, nullptr);
  EXPECT_EQ(hello->group, kGroup);
  EXPECT_EQ(hello->globalName, "QvHello");
  EXPECT_EQ(hello->localName, "HELLO");  // taken from the module's string resource
  EXPECT_EQ(hello->module, "qvsample");

  ASSERT_TRUE(runScript(
      {InputToken::typed("HELLO"), InputToken::typed("100,0"), InputToken::enter()}, &error))
      << error;
  auto drawn = lines(doc);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].first, geom::Point3d(0, 0, 0));
  EXPECT_EQ(drawn[0].second, geom::Point3d(100, 0, 0));
  EXPECT_NE(session.transcript().text().find("\nHELLO done"), std::string::npos)
      << session.transcript().text();

  // The handler is exported under the command's local name: the version command's look-up.
  EXPECT_EQ(modules->findModuleExporting("HELLO"), "qvsample");
  const auto* handler = hello->handler.target<void (*)()>();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(reinterpret_cast<void*>(*handler), modules->findExport("QVSAMPLE", "HELLO"));
  EXPECT_EQ(modules->findModuleExporting("QVVER"), "");
  // Exports of the libraries a module uses are not its own.
  EXPECT_EQ(modules->findModuleExporting("_ZN4host6editor7Session7currentEv"), "");

  ASSERT_EQ(modules->unload("QvSample", &error), ErrorStatus::eOk) << error;
  EXPECT_FALSE(session.commands().hasGroup(kGroup));
  EXPECT_EQ(session.commands().lookup("HELLO"), nullptr);
  EXPECT_FALSE(modules->isLoaded("QvSample"));
  EXPECT_EQ(modules->findModuleExporting("HELLO"), "");
  EXPECT_FALSE(resources().hasModule("qvsample"));
  EXPECT_FALSE(runScript({InputToken::typed("HELLO")}, &error));

  // A second load starts the module afresh.
  ASSERT_EQ(modules->load("QvSample", &error), ErrorStatus::eOk) << error;
  EXPECT_EQ(received(kInitModule), 1);
  ASSERT_TRUE(runScript(
      {InputToken::typed("_HELLO"), InputToken::of(geom::Point3d(0, 50, 0)), InputToken::enter()},
      &error))
      << error;
  EXPECT_EQ(lines(doc).size(), 2u);
}

TEST_F(ModulesTest, DrawingMessagesFollowTheDocuments) {
  Document& first = session.newDocument();
  session.newDocument();
  ASSERT_EQ(modules->load("QvSample"), ErrorStatus::eOk);
  EXPECT_EQ(received(kInitModule), 1);
  EXPECT_EQ(received(kLoadDrawing), 2);
  EXPECT_EQ(received(kUnloadDrawing), 0);

  Document& third = session.newDocument();
  EXPECT_EQ(received(kLoadDrawing), 3);
  EXPECT_EQ(lastDocument(), third.name());

  // The closing document is current while the module hears of it; the active one stays.
  std::string firstName = first.name();
  ASSERT_EQ(session.closeDocument(first), ErrorStatus::eOk);
  EXPECT_EQ(received(kUnloadDrawing), 1);
  EXPECT_EQ(lastDocument(), firstName);
  EXPECT_EQ(session.currentDocument(), &third);

  EXPECT_EQ(modules->invoke("QvSample", kInvokeLispFunction), kModuleOk);
  EXPECT_EQ(received(kInvokeLispFunction), 1);
  EXPECT_EQ(modules->invoke("QvOther", kInvokeLispFunction), kModuleError);
  EXPECT_EQ(received(kUnloadModule), 0);
}

TEST_F(ModulesTest, UnloadSendsDrawingUnloadsBeforeTheModuleUnload) {
  session.newDocument();
  session.newDocument();
  ASSERT_EQ(modules->load("QvSample"), ErrorStatus::eOk);
  // The sample module tells what it was sent when it is unloaded.
  ASSERT_EQ(modules->unload("QvSample"), ErrorStatus::eOk);
  EXPECT_NE(session.transcript().text().find("\nQvSample unloading after 2 drawing unloads"),
            std::string::npos)
      << session.transcript().text();
}

TEST_F(ModulesTest, RefusesMissingDuplicateAndBrokenModules) {
  std::string error;
  EXPECT_EQ(modules->load("QvNothing", &error), ErrorStatus::eFileNotFound);
  EXPECT_NE(error.find("QvNothing"), std::string::npos) << error;
  EXPECT_EQ(modules->unload("QvNothing", &error), ErrorStatus::eKeyNotFound);

  ASSERT_EQ(modules->load("QvSample"), ErrorStatus::eOk);
  EXPECT_EQ(modules->load("QVSAMPLE", &error), ErrorStatus::eDuplicateKey);
  EXPECT_EQ(received(kInitModule), 1);

  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("qv_modules_test_broken_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "QvBroken.so") << "not a library";
  modules->setFolder(dir);
  EXPECT_EQ(modules->load("QvBroken", &error), ErrorStatus::eInvalidInput);
  EXPECT_NE(error.find("QvBroken.so"), std::string::npos) << error;
  EXPECT_FALSE(modules->isLoaded("QvBroken"));
  std::filesystem::remove_all(dir);
}

TEST_F(ModulesTest, ANameTwoModulesRegisterRunsTheLastLoadedUntilItIsUnloaded) {
  Document& doc = session.newDocument();
  std::string error;
  // The first module's HELLO asks for points, the second's for nothing.
  auto helloOfFirst = [&] {
    return runScript(
        {InputToken::typed("HELLO"), InputToken::of(geom::Point3d(10, 0, 0)), InputToken::enter()},
        &error);
  };
  auto helloOfSecond = [&] { return runScript({InputToken::typed("HELLO")}, &error); };
  const std::string secondSays = "\nHELLO from the second module";
  auto secondAnswered = [&] {
    return session.transcript().text().find(secondSays) != std::string::npos;
  };

  ASSERT_EQ(modules->load("QvSample", &error), ErrorStatus::eOk) << error;
  ASSERT_EQ(modules->load("QvSecond", &error), ErrorStatus::eOk) << error;
  ASSERT_TRUE(helloOfSecond()) << error;
  EXPECT_TRUE(secondAnswered());
  EXPECT_TRUE(lines(doc).empty());
  EXPECT_EQ(session.commands().lookup("_QvHello")->module, "QvSecond");

  // Unloading the second brings the first one's HELLO back.
  ASSERT_EQ(modules->unload("QvSecond"), ErrorStatus::eOk);
  session.transcript().clear();
  ASSERT_TRUE(helloOfFirst()) << error;
  EXPECT_FALSE(secondAnswered());
  EXPECT_EQ(lines(doc).size(), 1u);

  // Loaded again, the second answers; unloading the first leaves it in place.
  ASSERT_EQ(modules->load("QvSecond", &error), ErrorStatus::eOk) << error;
  ASSERT_EQ(modules->unload("QvSample"), ErrorStatus::eOk);
  ASSERT_TRUE(helloOfSecond()) << error;
  EXPECT_TRUE(secondAnswered());
  EXPECT_EQ(lines(doc).size(), 1u);
  ASSERT_EQ(modules->unload("QvSecond"), ErrorStatus::eOk);
  EXPECT_EQ(session.commands().lookup("HELLO"), nullptr);
}

// A name with a folder part names its file: loaded with no module folder set at all (as a
// program started without one), or from inside the folder, or from the working folder.
TEST_F(ModulesTest, ANameWithAFolderLoadsThatFileWhateverTheFolder) {
  const std::filesystem::path parent = kModuleDir.parent_path();
  const std::string folderName = kModuleDir.filename().string();
  const struct {
    const char* what;
    std::filesystem::path folder;
    std::string name;
  } cases[] = {
      {"absolute, no folder", {}, (kModuleDir / "QvSample").string()},
      {"absolute with its ending", "/nowhere", (kModuleDir / "qvsample.ARX").string()},
      {"inside the folder", parent, folderName + "/QvSample"},
      {"backslashes and another case", parent, folderName + "\\QVSAMPLE.so"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    modules.reset();
    modules = std::make_unique<ModuleManager>(session, c.folder);
    std::string error;
    ASSERT_EQ(modules->load(c.name, &error), ErrorStatus::eOk) << error;
    EXPECT_EQ(modules->loaded().size(), 1u);
    EXPECT_EQ(modules->fileOf("QvSample"), kModuleDir / "QvSample.so");
    EXPECT_NE(session.commands().lookup("HELLO"), nullptr);
  }

  modules.reset();
  modules = std::make_unique<ModuleManager>(session, std::filesystem::path());
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(parent);
  std::string error;
  EXPECT_EQ(modules->load(folderName + "/QvSecond", &error), ErrorStatus::eOk) << error;
  std::filesystem::current_path(before);
  // A bare name still needs the folder; a path names no other file than its own.
  EXPECT_EQ(modules->load("QvSample", &error), ErrorStatus::eFileNotFound);
  EXPECT_EQ(error, "no module folder to load QvSample from");
  EXPECT_EQ(modules->load((kModuleDir / "QvNothing").string(), &error), ErrorStatus::eFileNotFound);
  EXPECT_NE(error.find("QvNothing"), std::string::npos) << error;
  EXPECT_EQ(modules->loaded(), std::vector<std::string>{"QvSecond"});
}

TEST(ModuleList, OneModuleALineWithoutBlankAndCommentLines) {
  const struct {
    const char* text;
    std::vector<std::string> names;
  } cases[] = {
      {"", {}},
      {"QvWall\nQvDoor", {"QvWall", "QvDoor"}},
      {"\xEF\xBB\xBF QvWall \r\n\r\n\t\n;QvDoor\n  ; QvWindow\nQvHatch.arx\r\n",
       {"QvWall", "QvHatch.arx"}},
      {"/opt/q/2000/QvWall.so\nlegacy\\QUARVENT\nmy modules/Qv Door\n",
       {"/opt/q/2000/QvWall.so", "legacy\\QUARVENT", "my modules/Qv Door"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(readModuleList(c.text), c.names) << c.text;
}

// The start-up list is the first acad.rx along the support path; its modules load in order,
// one that fails is named and the rest still load, and one loaded already is left as it is.
TEST_F(ModulesTest, TheStartupListLoadsItsModulesInOrder) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("qv_startup_list_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "first");
  std::filesystem::create_directories(dir / "second");
  std::ofstream(dir / "first" / "ACAD.RX")
      << "; the host's modules\r\nQvNothing\r\n\r\nQvSecond\r\n"
      << (kModuleDir / "QvSample").string() << "\r\nQvSecond\r\n";
  std::ofstream(dir / "second" / "acad.rx") << "QvSample\n";
  session.sysvars().set(
      nullptr, "ACADPREFIX",
      db::TypedValue(RTSTR, (dir / "missing").string() + ";" + (dir / "first").string() + ";" +
                                (dir / "second").string()),
      true);
  modules->setFolder(kModuleDir);
  std::vector<std::string> failures;
  EXPECT_EQ(modules->loadStartupList(&failures), dir / "first" / "ACAD.RX");
  EXPECT_EQ(modules->loaded(), (std::vector<std::string>{"QvSecond", "QvSample"}));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].rfind("QvNothing: ", 0), 0u) << failures[0];
  // The module loaded last answers the name both register.
  EXPECT_EQ(session.commands().lookup("HELLO")->module, "QvSample");

  // Again: the modules loaded stay as they are; the missing one is named again.
  failures.clear();
  modules->loadStartupList(&failures);
  EXPECT_EQ(failures, std::vector<std::string>{"QvNothing: no module \"QvNothing\" in " +
                                               kModuleDir.string()});
  EXPECT_EQ(received(kInitModule), 1);

  session.sysvars().set(nullptr, "ACADPREFIX", db::TypedValue(RTSTR, (dir / "missing").string()),
                        true);
  EXPECT_EQ(modules->loadStartupList(), std::filesystem::path());
  std::filesystem::remove_all(dir);
}

TEST_F(ModulesTest, ModulesAreUnloadedWithTheirManager) {
  session.newDocument();
  ASSERT_EQ(modules->load("QvSample"), ErrorStatus::eOk);
  modules.reset();
  EXPECT_FALSE(session.commands().hasGroup(kGroup));
  EXPECT_EQ(ModuleManager::of(session), nullptr);
  // The session's document hooks outlive the manager and do nothing now.
  session.newDocument();
}

// The object filed under `name` in the named-object dictionary; null when there is none.
const db::DbObject* entryOf(Document& doc, const std::string& name) {
  db::Database& db = doc.database();
  auto* nod = dynamic_cast<const db::Dictionary*>(db.peek(db.namedObjectsDictionaryId()));
  db::ObjectId id;
  return nod && nod->getAt(name, id) == ErrorStatus::eOk ? db.peek(id) : nullptr;
}

// The drawing as its DXF file.
std::string fileOf(const db::Database& db) {
  std::string text;
  EXPECT_EQ(dxf::writeDxf(db, text), ErrorStatus::eOk);
  return text;
}

TEST_F(ModulesTest, AnUnloadedModulesObjectsLiveOnAsProxiesAndComeBackWhenItLoads) {
  Document& doc = session.newDocument();
  std::string error;
  ASSERT_EQ(modules->load("QvNotes", &error), ErrorStatus::eOk) << error;
  ASSERT_TRUE(
      runScript({InputToken::typed("NOTE"), InputToken::typed("A"), InputToken::typed("one"),
                 InputToken::typed("NOTE"), InputToken::typed("A"), InputToken::typed("two")},
                &error))
      << error;
  const db::DbObject* note = entryOf(doc, "A");
  ASSERT_NE(note, nullptr);
  EXPECT_STREQ(note->className(), "QvNote");
  EXPECT_EQ(db::proxyClassOf(*note), nullptr);
  const std::string saved = fileOf(doc.database());

  // Unloaded: the object (and the copy the undo journal keeps) is a proxy that writes the
  // drawing back byte for byte, its class listed as before.
  ASSERT_EQ(modules->unload("QvNotes", &error), ErrorStatus::eOk) << error;
  note = entryOf(doc, "A");
  ASSERT_NE(note, nullptr);
  const db::ProxyClass* cls = db::proxyClassOf(*note);
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->className, "QvNote");
  EXPECT_EQ(cls->appName, "QV_NOTES");
  EXPECT_EQ(fileOf(doc.database()), saved);
  ASSERT_EQ(doc.database().undo().undo(), ErrorStatus::eOk);
  note = entryOf(doc, "A");
  ASSERT_NE(db::proxyClassOf(*note), nullptr);
  EXPECT_NE(fileOf(doc.database()).find("\n  1\none\n"), std::string::npos);

  // Loaded again: the proxies in the drawing and in the journal are its objects again.
  ASSERT_EQ(modules->load("QvNotes", &error), ErrorStatus::eOk) << error;
  note = entryOf(doc, "A");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(db::proxyClassOf(*note), nullptr);
  EXPECT_STREQ(note->className(), "QvNote");
  ASSERT_EQ(doc.database().undo().redo(), ErrorStatus::eOk);
  EXPECT_EQ(db::proxyClassOf(*entryOf(doc, "A")), nullptr);
  EXPECT_EQ(fileOf(doc.database()), saved);
  // The fixture ends with the module loaded and the drawing open: the manager goes first and
  // the drawing's objects outlive their module as proxies.
}

TEST_F(ModulesTest, AModuleRefusingToStartLeavesItsObjectsAsProxies) {
  Document& doc = session.newDocument();
  ::setenv("QV_NOTES_REFUSE", "B", 1);
  std::string error;
  EXPECT_EQ(modules->load("QvNotes", &error), ErrorStatus::eInvalidInput);
  ::unsetenv("QV_NOTES_REFUSE");
  EXPECT_FALSE(modules->isLoaded("QvNotes"));
  EXPECT_EQ(db::ObjectFactory::instance().find("QV_NOTE"), nullptr);
  const db::DbObject* note = entryOf(doc, "B");
  ASSERT_NE(note, nullptr);
  ASSERT_NE(db::proxyClassOf(*note), nullptr);
  EXPECT_NE(fileOf(doc.database()).find("half-way"), std::string::npos);
  // Loaded for good, the module has its object back.
  ASSERT_EQ(modules->load("QvNotes", &error), ErrorStatus::eOk) << error;
  EXPECT_EQ(db::proxyClassOf(*entryOf(doc, "B")), nullptr);
}

TEST(ResourceStore, KeepsResourcesPerModuleAndTheCurrentModule) {
  ResourceStore store;
  store.addString("QvWall", 1, "WALL");
  store.addString("QvDoor", 1, "DOOR");
  store.addDialog("QvWall", 200, "IDD_WALL");
  store.addBitmap("QvWall", 300, "wall.bmp");
  EXPECT_EQ(*store.string("qvwall", 1), "WALL");
  EXPECT_EQ(*store.dialog("QVWALL", 200), "IDD_WALL");
  EXPECT_EQ(*store.bitmap("QvWall", 300), "wall.bmp");
  EXPECT_EQ(store.string("QvWall", 2), nullptr);
  EXPECT_EQ(store.dialog("QvDoor", 200), nullptr);

  EXPECT_EQ(store.currentModule(), "");
  EXPECT_EQ(store.string(1), nullptr);
  store.pushModule("QvWall");
  store.pushModule("QvDoor");
  EXPECT_EQ(*store.string(1), "DOOR");
  store.popModule();
  EXPECT_EQ(*store.string(1), "WALL");
  store.popModule();
  store.popModule();  // one pop too many leaves the host's own
  EXPECT_EQ(store.currentModule(), "");

  store.removeModule("qvwall");
  EXPECT_FALSE(store.hasModule("QvWall"));
  EXPECT_TRUE(store.hasModule("QvDoor"));
}

// A bitmap is looked up in the current module and in the shared one only: another module's
// picture of the same id used to stand in for a missing one without a word.
TEST(ResourceStore, ABitmapIsTheCurrentModulesOrTheSharedOnesNeverAnotherModules) {
  ResourceStore store;
  store.addBitmap("QvArea", 642, "area_erase.bmp");
  store.addBitmap("QvDimension", 640, "dim_arrow.bmp");
  store.addBitmap("QvWall", 133, "wall_type.bmp");
  store.addBitmap("QvShared", 162, "pick_layer.bmp");
  store.addBitmap("QvShared", 133, "shared_133.bmp");
  store.shareModule("QvShared");
  store.shareModule("qvshared");  // once is enough

  EXPECT_EQ(store.findBitmap(640), nullptr) << "no module current: none of theirs";
  EXPECT_EQ(*store.findBitmap(162), "pick_layer.bmp");
  const std::size_t wall = store.pushModule("QvWall");
  EXPECT_EQ(store.findBitmap(640), nullptr);
  EXPECT_EQ(store.findBitmap(642), nullptr);
  EXPECT_EQ(store.missingBitmap(642), "no bitmap 642 in QvWall");
  EXPECT_EQ(*store.findBitmap(133), "wall_type.bmp") << "the module's own comes first";
  EXPECT_EQ(*store.findBitmap(162), "pick_layer.bmp");

  // A scope popped out of order (a command left pending on its own stack) takes only its own.
  const std::size_t area = store.pushModule("QvArea");
  const std::size_t dim = store.pushModule("QvDimension");
  store.popModule(area);
  EXPECT_EQ(store.currentModule(), "QvDimension");
  store.popModule(dim);
  EXPECT_EQ(store.currentModule(), "QvWall");
  store.popModule(wall);
  EXPECT_EQ(store.currentModule(), "");
}

// A toolbar (raw data) is looked up the way a bitmap is: a module without its own toolbar used
// to take the first loaded module's of the same id for its menu pictures.
TEST(ResourceStore, ADataResourceIsTheCurrentModulesOrTheSharedOnesNeverAnotherModules) {
  ResourceStore store;
  store.addData("QvLayers", 241, 203, "layers");
  store.addData("QvArea", 241, 203, "area");
  store.addData("QvShared", 241, 204, "shared");
  store.addData("QvArea", 241, 204, "area 204");
  store.shareModule("QvShared");

  EXPECT_EQ(store.findData(241, 203), nullptr) << "no module current: none of theirs";
  EXPECT_EQ(*store.findData(241, 204), "shared");
  const std::size_t area = store.pushModule("QvArea");
  EXPECT_EQ(*store.findData(241, 203), "area");
  EXPECT_EQ(*store.findData(241, 204), "area 204") << "the module's own comes first";
  EXPECT_EQ(store.findData(240, 203), nullptr) << "another type of the same id";
  const std::size_t text = store.pushModule("QvText");
  EXPECT_EQ(store.findData(241, 203), nullptr);
  EXPECT_EQ(*store.findData(241, 204), "shared");
  store.popModule(text);
  store.popModule(area);
}

// The dialogs a module registered can be listed, so that a walk over every dialog of a module
// knows what "every" is; another module's are not among them.
TEST(ResourceStore, ListsTheDialogsEachModuleRegistered) {
  ResourceStore store;
  store.addDialog("QvWall", 129, "WallDraw");
  store.addDialog("QvWall", 131, "WallSetup");
  store.addDialog("QvDoor", 129, "Door");
  const std::map<int, std::string> wall = store.dialogs("qvwall");
  EXPECT_EQ(wall, (std::map<int, std::string>{{129, "WallDraw"}, {131, "WallSetup"}}));
  EXPECT_EQ(store.dialogs("QvDoor").size(), 1u);
  EXPECT_TRUE(store.dialogs("QvNone").empty());
  store.removeModule("QvWall");
  EXPECT_TRUE(store.dialogs("QvWall").empty());
}

// A module's command runs with that module's resources current, however it is started; a
// command of the host's own leaves the current module as it was.
TEST(ResourceStore, AModulesCommandRunsWithItsModulesResourcesCurrent) {
  Session session;
  session.makeCurrent();
  session.newDocument();
  std::vector<std::string> seen;
  session.commands().addCommand(
      "TEST", "WALLS", "WALLS", kCmdModal, [&] { seen.push_back(currentResourceModule()); },
      "QvWall");
  session.commands().addCommand("TEST", "HOSTS", "HOSTS", kCmdModal,
                                [&] { seen.push_back(currentResourceModule()); });
  session.commands().addCommand(
      "TEST", "AREAS", "AREAS", kCmdModal,
      [&] {
        seen.push_back(currentResourceModule());
        session.runCommand("WALLS");
        session.runCommand("HOSTS");
        seen.push_back(currentResourceModule());
      },
      "QvArea");
  EXPECT_EQ(session.runCommand("WALLS"), RTNORM);
  EXPECT_EQ(session.runCommand("AREAS"), RTNORM);
  EXPECT_EQ(session.runCommand("HOSTS"), RTNORM);
  EXPECT_EQ(seen, (std::vector<std::string>{"QvWall", "QvArea", "QvWall", "QvArea", "QvArea", ""}));
  EXPECT_EQ(currentResourceModule(), "");
}

}  // namespace
}  // namespace host::editor
