/*
 * Sets an open descriptor's mode to exactly 0600, whatever the umask.
 */
#include "engine/private_file.h"

#include <sys/stat.h>

namespace engine {

void make_private(int fd) {
  ::fchmod(fd, 0600);
}

}  // namespace engine
