/*
 * Checks how FileUtils finds files under a resource root, writes to a separate writable folder and
 * parses property lists. The fixture tests put real files on disk through the restest helpers,
 * call the shared instance, then compare contents, paths and captured log lines. Reads try the
 * search paths in order and then the root, while writes go to a temporary file that is renamed
 * over the target. Refused paths, missing files and broken lists give empty or false results and a
 * log line that says why.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceTestSupport.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace {

using plat::FileUtils;
using plat::Value;

class FileUtilsTest : public restest::ResourceTest {
protected:
  FileUtils* files() { return FileUtils::getInstance(); }
};

// Two dots count only as a whole path component, so a..b/c passes. a/.. fails even though it would
// land on the root itself. Backslashes are refused in the same places as slashes.
TEST(FileUtilsPaths, OnlyRelativePathsThatStayInsideAreSafe) {
  const struct {
    const char* path;
    bool safe;
  } cases[] = {
      {"logo.jpg", true},   {"csd/main/a.csb", true},
      {"./a.txt", true},    {"a..b/c", true},
      {"", false},          {"..", false},
      {"../a.txt", false},  {"a/../../b", false},
      {"a/..", false},      {"/etc/passwd", false},
      {"..\\a.txt", false}, {"\\abs", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FileUtils::isSafeRelativePath(c.path), c.safe) << c.path;
  // The explicit length of 3 keeps the zero byte inside the string. Built from a bare literal it
  // would end at "a", which is an allowed path.
  EXPECT_FALSE(FileUtils::isSafeRelativePath(std::string("a\0b", 3)));
}

TEST_F(FileUtilsTest, PathsEscapingTheRootAreRefusedAndLogged) {
  // The file really exists outside the root, so the reads below fail because the path is refused
  // and not because nothing is there.
  restest::writeFile(base() + "secret.txt", "outside");
  const std::string absolute = base() + "secret.txt";
  for (const std::string& path : {std::string("../secret.txt"), absolute}) {
    plat::LogCapture log;
    // Starts non-empty to show that a refused read clears the output instead of leaving old
    // contents in it.
    std::string out = "stale";
    EXPECT_FALSE(files()->getContents(path, out)) << path;
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(files()->fullPathForFilename(path).empty());
    EXPECT_FALSE(files()->isFileExist(path));
    EXPECT_TRUE(files()->writableFullPath(path).empty());
    EXPECT_FALSE(files()->writeStringToWritable(path, "x"));
    // Five calls were made with this path and each one logs its own refusal.
    EXPECT_EQ(log.count("[FileUtils] refused path"), 5u) << path;
  }
  EXPECT_EQ(restest::readFile(base() + "secret.txt"), "outside");
}

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
  writeResource("a/f.txt", "from a");
  writeResource("b/f.txt", "from b");
  writeResource("f.txt", "from root");
  writeResource("only-root.txt", "root");

  EXPECT_EQ(files()->getStringFromFile("f.txt"), "from root");
  files()->setSearchPaths({"b/", "a"});
  // "b/" is stored as "b": the trailing slash is dropped, and a slash is put back when the full
  // path is joined.
  EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(files()->getStringFromFile("f.txt"), "from b");
  EXPECT_EQ(files()->fullPathForFilename("f.txt"), resRoot() + "b/f.txt");
  files()->addSearchPath("a", true);  // already there: not added twice
  files()->setSearchPaths({"a", "b"});
  EXPECT_EQ(files()->getStringFromFile("f.txt"), "from a");
  // Neither a nor b has this file, so the lookup falls through to the root.
  EXPECT_EQ(files()->getStringFromFile("only-root.txt"), "root");

  plat::LogCapture log;
  files()->addSearchPath("../elsewhere");
  files()->addSearchPath("/tmp");
  EXPECT_EQ(log.count("[FileUtils] refused search path"), 2u);
  // The refused entries leave the list as it was, with a and b.
  EXPECT_EQ(files()->getSearchPaths().size(), 2u);
}

TEST_F(FileUtilsTest, MissingFileIsOneLogLineAndEmpty) {
  plat::LogCapture log;
  EXPECT_TRUE(files()->getDataFromFile("nope.bin").empty());
  EXPECT_FALSE(files()->isFileExist("nope.bin"));
  // Two lookups miss but only one line appears: reading a missing file logs it, while asking
  // whether it exists just answers false.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("[FileUtils] file not found: nope.bin"));
}

TEST_F(FileUtilsTest, BinaryContentsReadBackWhole) {
  // The length is given because the first byte is zero and would otherwise end the string. The
  // line-ending bytes would show up any text-mode translation.
  const std::string bytes("\x00\x01\xff\n\r\x7f", 6);
  writeResource("data/blob.bin", bytes);
  std::vector<unsigned char> data = files()->getDataFromFile("data/blob.bin");
  EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
}

TEST_F(FileUtilsTest, WritableFolderIsCreatedAndWritesReadBack) {
  // Has to come before getWritablePath(), which creates the folder as a side effect.
  EXPECT_FALSE(restest::fileExists(writable()));
  EXPECT_EQ(files()->getWritablePath(), writable());
  EXPECT_TRUE(restest::fileExists(writable()));

  // saves/ does not exist yet, so the write also has to create the folders in between.
  ASSERT_TRUE(files()->writeStringToWritable("saves/slot1.txt", "first"));
  ASSERT_TRUE(files()->writeStringToWritable("saves/slot1.txt", "second"));
  std::string out;
  EXPECT_TRUE(files()->getWritableContents("saves/slot1.txt", out));
  EXPECT_EQ(out, "second");
  // A finished write has renamed its temporary file away and leaves no .tmp behind.
  EXPECT_FALSE(restest::fileExists(writable() + "saves/slot1.txt.tmp"));
  // Resource lookups do not see the writable folder unless asked.
  EXPECT_FALSE(files()->isFileExist("saves/slot1.txt"));
  files()->setLookInWritableFirst(true);
  EXPECT_EQ(files()->getStringFromFile("saves/slot1.txt"), "second");

  EXPECT_TRUE(files()->removeWritableFile("saves/slot1.txt"));
  EXPECT_FALSE(files()->getWritableContents("saves/slot1.txt", out));
}

TEST_F(FileUtilsTest, WriteStoppedBeforeRenameLeavesTheOldFileWhole) {
  ASSERT_TRUE(files()->writeStringToWritable("state.txt", "old and whole"));
  // Makes the next write end after its temporary file is complete but before the rename, as a
  // crash at that moment would.
  files()->setStopBeforeRenameForTests(true);
  plat::LogCapture log;
  EXPECT_FALSE(files()->writeStringToWritable("state.txt", "new"));
  EXPECT_TRUE(log.contains("[FileUtils] stopped before renaming"));
  // Cleared so that the last write in this test can go all the way through.
  files()->setStopBeforeRenameForTests(false);
  std::string out;
  files()->getWritableContents("state.txt", out);
  EXPECT_EQ(out, "old and whole");
  EXPECT_EQ(restest::readFile(writable() + "state.txt.tmp"), "new");
  // The leftover .tmp does not block a later write, which replaces its contents and renames it
  // away.
  ASSERT_TRUE(files()->writeStringToWritable("state.txt", "newer"));
  files()->getWritableContents("state.txt", out);
  EXPECT_EQ(out, "newer");
  EXPECT_FALSE(restest::fileExists(writable() + "state.txt.tmp"));
}

TEST_F(FileUtilsTest, PropertyListsNestDictionariesAndArrays) {
  writeResource("particle.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>name</key><string>smoke &amp; fire</string>
  <key>count</key><integer>-12</integer>
  <key>big</key><integer>8589934592</integer>
  <key>speed</key><real>2.5</real>
  <key>loop</key><true/>
  <key>once</key><false/>
  <key>empty</key><string></string>
  <key>frames</key>
  <array>
    <dict><key>id</key><integer>1</integer></dict>
    <array><string>x</string><real>0.5</real></array>
  </array>
  <key>colour</key><dict><key>r</key><real>1</real></dict>
</dict>
</plist>)");
  plat::ValueMap map = files()->getValueMapFromFile("particle.plist");
  // Wrapping the map in a Value lets nested dictionaries and arrays be read with chained brackets.
  Value v(map);
  EXPECT_EQ(v["name"].asString(), "smoke & fire");
  EXPECT_EQ(v["count"].getType(), Value::Type::Int);
  EXPECT_EQ(v["count"].asInt(), -12);
  // 8589934592 is 2 to the power 33 and does not fit in 32 bits, so it comes back as Int64, while
  // -12 stays a plain Int.
  EXPECT_EQ(v["big"].getType(), Value::Type::Int64);
  EXPECT_EQ(v["big"].asInt64(), int64_t{8589934592});
  EXPECT_DOUBLE_EQ(v["speed"].asDouble(), 2.5);
  EXPECT_EQ(v["loop"], Value(true));
  EXPECT_EQ(v["once"], Value(false));
  EXPECT_EQ(v["empty"], Value(""));
  const plat::ValueVector& frames = v["frames"].asValueVector();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0]["id"].asInt(), 1);
  ASSERT_EQ(frames[1].asValueVector().size(), 2u);
  EXPECT_FLOAT_EQ(frames[1].asValueVector()[1].asFloat(), 0.5f);
  EXPECT_FLOAT_EQ(v["colour"]["r"].asFloat(), 1.f);
}

TEST_F(FileUtilsTest, BrokenPropertyListsGiveNothing) {
  const struct {
    const char* name;
    const char* xml;
    const char* logged;
  } cases[] = {
      {"not xml", "<plist><dict>", "[FileUtils] property list is not XML"},
      {"key without value", "<plist><dict><key>a</key></dict></plist>", "<key> without a value"},
      {"value without key", "<plist><dict><string>a</string></dict></plist>", "without <key>"},
      {"bad integer", "<plist><dict><key>a</key><integer>1x</integer></dict></plist>", "bad <integer>"},
      {"unknown element", "<plist><dict><key>a</key><blob/></dict></plist>", "unknown element <blob>"},
      {"top is an array", "<plist><array><integer>1</integer></array></plist>",
       "not a property-list dictionary"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row rewrites the same file name, so the loader has to read from disk each time and not
    // reuse an earlier result.
    writeResource("bad.plist", c.xml);
    plat::LogCapture log;
    EXPECT_TRUE(files()->getValueMapFromFile("bad.plist").empty());
    EXPECT_TRUE(log.contains(c.logged));
    EXPECT_EQ(log.lines().size(), 1u);
  }
  // The parser itself accepts an array at the top. It is getValueMapFromFile that insists on a
  // dictionary.
  Value top = FileUtils::parsePropertyList("<plist><array><integer>1</integer></array></plist>");
  EXPECT_EQ(top.asValueVector().size(), 1u);
}

}  // namespace
