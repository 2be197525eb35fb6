#pragma once
// A network of the process's own in which only loopback exists, so that an address a test
// missed fails at once instead of leaving the machine.
#include <filesystem>
#include <string>

namespace network_namespace {

// Set (to "1") for a test program that run_offline started in a namespace of its own.
inline constexpr const char* kOfflineVariable = "CAPSORT_TESTS_OFFLINE";

// Moves the calling process (before it starts any thread) into a new network namespace with
// its loopback interface up: directly as root, else through a user namespace of its own. With
// `own_mounts`, also into a mount namespace whose changes the rest of the machine never sees.
// False, with the reason, where the kernel or the sandbox allows neither.
bool enter(bool own_mounts, std::string& why);

// Shows `replacement` in place of `target` to this process and its children (after
// enter(true, ...)). A target that is a link is replaced where it points.
bool bind_over(const std::filesystem::path& replacement, const std::filesystem::path& target,
               std::string& why);

}  // namespace network_namespace
