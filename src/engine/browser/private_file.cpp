#include "engine/private_file.h"

namespace engine {

void make_private(int) {}

}  // namespace engine
