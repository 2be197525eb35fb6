/*
 * Checks where the game's data folder lands and which modes the folders get. Each test works in
 * its own TempDir, and ScopedEnv points HOME and XDG_DATA_HOME into it and puts the old values
 * back on leaving the scope. Only an absolute XDG_DATA_HOME counts here: unset, empty and relative
 * values all lead to the folder under HOME.
 */
#include "platform/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/temp_dir.h"

namespace platform {
namespace {

using platform_test::mode_of;
using platform_test::TempDir;

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied because setenv may invalidate getenv's pointer. An unset variable leaves old_ empty,
    // which differs from an empty string, so the destructor knows to unset it again.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Borrowed, not copied: the name must outlive this object, as the string literals here do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirTest, FollowsXdgDataHomeElseHome) {
  TempDir dir;
  const std::string xdg = (dir / "xdg").string(), home = (dir / "home").string();
  struct Case {
    const char* xdg;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {xdg.c_str(), dir / "xdg" / "capsort"},
      {nullptr, dir / "home" / ".local" / "share" / "capsort"},
      {"", dir / "home" / ".local" / "share" / "capsort"},
      {"relative/data", dir / "home" / ".local" / "share" / "capsort"},
  };
  ScopedEnv set_home("HOME", home.c_str());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    ScopedEnv set_xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(default_data_dir(), c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    EXPECT_EQ(mode_of(c.expected), 0700u);
  }
}

TEST(DataDirTest, ExistingFoldersKeepTheirPermissions) {
  TempDir dir;
  auto shared = dir / "shared";
  std::filesystem::create_directory(shared);
  std::filesystem::permissions(shared, std::filesystem::perms(0755));
  std::error_code error;
  ASSERT_TRUE(make_private_dirs(shared / "mine", error)) << error.message();
  EXPECT_EQ(mode_of(shared), 0755u);
  EXPECT_EQ(mode_of(shared / "mine"), 0700u);

  // A regular file cannot hold a folder, so this fails for root too, whatever the modes.
  platform_test::write_file(dir / "file", "x");
  EXPECT_FALSE(make_private_dirs(dir / "file" / "below", error));
  EXPECT_TRUE(error);
}

}  // namespace
}  // namespace platform
