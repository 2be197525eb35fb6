#pragma once
// Makes an open file readable and writable by its owner only, whatever the umask. WASI files
// have no modes: there it does nothing.
namespace engine {

void make_private(int fd);

}  // namespace engine
