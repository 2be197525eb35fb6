#pragma once
// The game as `cmake --install` lays it out, in a scratch folder: installed with DESTDIR under
// the prefix /usr, then moved elsewhere, so that nothing in it can lean on where it was installed
// to, nor on the source tree it was built from.
#include <filesystem>
#include <string>

#include "support/scratch_dir.h"
#include "support/shell_command.h"

class InstalledTree {
 public:
  InstalledTree();  // fails the test when the install does

  const std::filesystem::path& prefix() const { return prefix_; }
  const std::filesystem::path& scratch() const { return scratch_.path(); }
  // The installed program with `args`, from the scratch folder, with no data folder, display
  // or home of the caller's in its environment.
  CommandResult capsort(const std::string& args) const;

 private:
  ScratchFolder scratch_;
  std::filesystem::path prefix_;
};

// The name desktops know the game by: its menu entry, icon and AppStream files are named so.
inline constexpr const char* kAppId = "org.example.capsort";
// The icon theme's usual sizes, each drawn at build time.
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
