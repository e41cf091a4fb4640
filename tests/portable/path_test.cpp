/*
 * Table-driven checks of the portable path helpers. SetTrailingBackslash trims blanks and adds or
 * removes a trailing separator. IsRelative and AbsolutePath decide whether a path is joined onto a
 * current folder. RootPart names the root a path starts at, and IsInside tells whether a path lies
 * strictly below a folder. Each helper takes the separator as an argument, so '\\' forms and '/'
 * forms are both tested on any host. Each case struct is one row of inputs and the expected
 * result, fed through INSTANTIATE_TEST_SUITE_P.
 */
#include "portable/path.h"

#include <gtest/gtest.h>

namespace velunar::portable {
namespace {

// One row: the input, whether to add (true) or remove (false) the trailing separator, the
// separator, and the expected string.
struct PathFormCase {
  const char* input;
  bool add;
  char separator;
  const char* expected;
};

class SetTrailingBackslashTest : public ::testing::TestWithParam<PathFormCase> {};

TEST_P(SetTrailingBackslashTest, GivesTheFixedForm) {
  const PathFormCase& c = GetParam();
  EXPECT_EQ(SetTrailingBackslash(c.input, c.add, c.separator), c.expected);
}

// Blanks at both ends are trimmed first, and adding keeps an existing separator. Removing takes
// off only one, so "C:\\Veri\\\\" keeps one. An empty or blank-only input gives "" either way, and
// "/" becomes "" when removing but stays "/" when adding.
INSTANTIATE_TEST_SUITE_P(
    Forms, SetTrailingBackslashTest,
    ::testing::Values(PathFormCase{"  C:\\Veri  ", true, '\\', "C:\\Veri\\"},
                      PathFormCase{"C:\\Veri\\", true, '\\', "C:\\Veri\\"},
                      PathFormCase{"C:\\", false, '\\', "C:"},
                      PathFormCase{"C:\\Veri\\\\", false, '\\', "C:\\Veri\\"},
                      PathFormCase{"", true, '\\', ""}, PathFormCase{"", false, '\\', ""},
                      PathFormCase{"   ", true, '\\', ""}, PathFormCase{"   ", false, '\\', ""},
                      PathFormCase{" /home/ayşe/Belgeler ", true, '/', "/home/ayşe/Belgeler/"},
                      PathFormCase{"/", false, '/', ""}, PathFormCase{"/", true, '/', "/"},
                      // Only blanks are trimmed, not tabs.
                      PathFormCase{"\t/a", true, '/', "\t/a/"}));

// Without the separator argument, kPathSeparator is used, so "x" gains exactly that character.
TEST(SetTrailingBackslashTest, DefaultsToTheNativeSeparator) {
  EXPECT_EQ(SetTrailingBackslash("x", true), std::string("x") + kPathSeparator);
}

// relative is what IsRelative should return; absolute is what AbsolutePath should return for the
// same path and separator.
struct JoinCase {
  const char* path;
  const char* current;
  char separator;
  bool relative;
  const char* absolute;
};

class AbsolutePathTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(AbsolutePathTest, JoinsOnlyRelativePaths) {
  const JoinCase& c = GetParam();
  EXPECT_EQ(IsRelative(c.path, c.separator), c.relative) << c.path;
  EXPECT_EQ(AbsolutePath(c.path, c.current, c.separator), c.absolute) << c.path;
}

// A relative path loses its leading blanks and is joined with one separator, even when current
// already ends in one; "  k " in "/ev/" gives "/ev/k ", keeping the trailing blank. Empty and
// blank-only paths are not relative and come back unchanged. So do paths that start with the
// separator, with a letter drive ("D:\\", " d:"), or with a "\\\\server" prefix. "1:Veri" is
// relative because a drive must be a letter, and under '/' "C:Veri" is relative.
INSTANTIATE_TEST_SUITE_P(
    Paths, AbsolutePathTest,
    ::testing::Values(JoinCase{"Belgeler", "/home/ayşe", '/', true, "/home/ayşe/Belgeler"},
                      JoinCase{"  Belgeler", "/home/ayşe/", '/', true, "/home/ayşe/Belgeler"},
                      JoinCase{"  k ", "/ev/", '/', true, "/ev/k "},
                      JoinCase{"/srv/yedek", "/home", '/', false, "/srv/yedek"},
                      JoinCase{" /srv", "/home", '/', false, " /srv"},
                      JoinCase{"a", "/", '/', true, "/a"}, JoinCase{"", "/home", '/', false, ""},
                      JoinCase{"   ", "/home", '/', false, "   "},
                      JoinCase{"Veri", "C:\\Kullanıcı", '\\', true, "C:\\Kullanıcı\\Veri"},
                      JoinCase{"\\Veri", "C:\\", '\\', false, "\\Veri"},
                      JoinCase{"D:\\Yedek", "C:\\", '\\', false, "D:\\Yedek"},
                      JoinCase{" d:yedek", "C:\\", '\\', false, " d:yedek"},
                      JoinCase{"\\\\sunucu\\paylaşım", "C:\\", '\\', false, "\\\\sunucu\\paylaşım"},
                      JoinCase{"1:Veri", "C:\\", '\\', true, "C:\\1:Veri"},
                      JoinCase{"C:Veri", "/ev", '/', true, "/ev/C:Veri"},
                      // A "/" is a name's character where "\\" separates.
                      JoinCase{"/Veri", "C:\\", '\\', true, "C:\\/Veri"}));

struct RootCase {
  const char* path;
  char separator;
  const char* root;
};

class RootPartTest : public ::testing::TestWithParam<RootCase> {};

TEST_P(RootPartTest, NamesTheRootAPathStartsAt) {
  const RootCase& c = GetParam();
  EXPECT_EQ(RootPart(c.path, c.separator), c.root) << c.path;
}

// A root is only a leading separator, a letter drive followed by '\\', or a full
// "\\\\server\\share" prefix, and the share form gains a trailing '\\' when the input lacks one. A
// bare "C:", a leading blank, a server with no share, or an empty server name gives "". Under '/',
// "C:\\" is no root.
INSTANTIATE_TEST_SUITE_P(
    Paths, RootPartTest,
    ::testing::Values(RootCase{"/", '/', "/"}, RootCase{"/home/ayşe", '/', "/"},
                      RootCase{"home", '/', ""}, RootCase{"", '/', ""}, RootCase{" /", '/', ""},
                      RootCase{"C:\\", '\\', "C:\\"}, RootCase{"d:\\Yedek\\", '\\', "d:\\"},
                      RootCase{"C:", '\\', ""}, RootCase{"C:Veri", '\\', ""},
                      RootCase{"Veri", '\\', ""}, RootCase{"1:\\Veri", '\\', ""},
                      RootCase{"\\Veri", '\\', "\\"},
                      RootCase{"\\\\sunucu\\paylaşım", '\\', "\\\\sunucu\\paylaşım\\"},
                      RootCase{"\\\\sunucu\\paylaşım\\", '\\', "\\\\sunucu\\paylaşım\\"},
                      RootCase{"\\\\sunucu\\paylaşım\\Alt", '\\', "\\\\sunucu\\paylaşım\\"},
                      RootCase{"\\\\sunucu\\", '\\', ""}, RootCase{"\\\\sunucu", '\\', ""},
                      RootCase{"\\\\\\paylaşım", '\\', ""}, RootCase{"C:\\", '/', ""}));

struct InsideCase {
  const char* path;
  const char* folder;
  char separator;
  bool inside;
};

class IsInsideTest : public ::testing::TestWithParam<InsideCase> {};

TEST_P(IsInsideTest, NeedsASeparatorAfterTheFolder) {
  const InsideCase& c = GetParam();
  EXPECT_EQ(IsInside(c.path, c.folder, c.separator), c.inside) << c.path << " in " << c.folder;
}

// The folder must be followed by a separator and at least one more character, so neither "/a/" nor
// "/ab" is inside "/a". A folder that is "/" or "" holds any path below it. Only the given
// separator counts, so "C:\\Veri/Alt" under '\\' is not inside "C:\\Veri".
INSTANTIATE_TEST_SUITE_P(
    Paths, IsInsideTest,
    ::testing::Values(InsideCase{"/a/b", "/a", '/', true}, InsideCase{"/a/b", "/a/", '/', true},
                      InsideCase{"/a/b/c", "/a", '/', true}, InsideCase{"/a", "/a", '/', false},
                      InsideCase{"/a/", "/a", '/', false}, InsideCase{"/ab", "/a", '/', false},
                      InsideCase{"/a", "/", '/', true}, InsideCase{"/a", "", '/', true},
                      InsideCase{"C:\\Veri\\Alt", "C:\\Veri", '\\', true},
                      InsideCase{"C:\\Veri2", "C:\\Veri", '\\', false},
                      InsideCase{"C:\\Veri/Alt", "C:\\Veri", '\\', false},
                      InsideCase{"/a\\b", "/a", '\\', true},
                      InsideCase{"/a\\b", "/a", '/', false}));

}  // namespace
}  // namespace velunar::portable
