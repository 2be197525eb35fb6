/*
 * Creates a private folder inside an existing shared one, compares both modes, then checks that an
 * impossible path fails with an error.
 */
#include "platform/data_dir.h"

#include <gtest/gtest.h>

#include "platform/temp_dir.h"

namespace platform {
namespace {

using platform_test::mode_of;
using platform_test::TempDir;

TEST(DataDirTest, ExistingFoldersKeepTheirPermissions) {
  TempDir dir;
  auto shared = dir / "shared";
  std::filesystem::create_directory(shared);
  // Set explicitly because the umask trims create_directory's mode: 077 would leave 0700, not
  // 0755.
  std::filesystem::permissions(shared, std::filesystem::perms(0755));
  std::error_code error;
  ASSERT_TRUE(make_private_dirs(shared / "mine", error)) << error.message();
  EXPECT_EQ(mode_of(shared), 0755u);
  EXPECT_EQ(mode_of(shared / "mine"), 0700u);

  // A regular file as parent makes creating "below" impossible.
  platform_test::write_file(dir / "file", "x");
  EXPECT_FALSE(make_private_dirs(dir / "file" / "below", error));
  EXPECT_TRUE(error);
}

}  // namespace
}  // namespace platform
