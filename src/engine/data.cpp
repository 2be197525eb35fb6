#include "engine/data.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

namespace {

// The biggest data file the game ships is a few kilobytes: a file past this is not game data
// (a 71 MB colour table took half a minute and 1.4 GB to read before it was refused).
constexpr std::int64_t kMaxDataBytes = 1 << 20;

void check_data_size(const std::filesystem::path& path, std::int64_t bytes) {
  if (bytes > kMaxDataBytes)
    throw DataError(path.string() + ": is over " + std::to_string(kMaxDataBytes >> 20) +
                    " MB, far more than game data takes; not read");
}

// The whole of a data file, which must be a plain file: a folder in its place is named as
// such, and a pipe or device is refused without waiting for a writer that may never come.
std::string read_data_file(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw DataError(path.string() + ": cannot be read: " + std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0)
    throw DataError(path.string() + ": cannot be read: " + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) throw DataError(path.string() + ": is a folder, not a data file");
  if (!S_ISREG(st.st_mode)) throw DataError(path.string() + ": is not a plain file");
  check_data_size(path, st.st_size);
  std::string text;
  char chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw DataError(path.string() + ": cannot be read: " + std::strerror(errno));
    if (n == 0) return text;
    text.append(chunk, static_cast<std::size_t>(n));
    check_data_size(path, static_cast<std::int64_t>(text.size()));  // one that grew as it was read
  }
}

}  // namespace

DataFile::DataFile(std::string name, json root)
    : name_(std::move(name)), root_(std::make_shared<const json>(std::move(root))) {}

DataFile DataFile::load(const std::filesystem::path& dir, const std::string& name) {
  auto path = dir / name;
  std::string text = read_data_file(path);
  try {
    return DataFile(path.string(), json::parse(text));
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    // nlohmann prefixes "[json.exception.parse_error.101] "; the rest says where and why.
    if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
    throw DataError(path.string() + ": not valid JSON: " + what);
  }
}

void DataFile::fail(const std::string& field, const std::string& what) const {
  throw DataError(name_ + ": field \"" + field + "\" " + what);
}

namespace {
const json* walk(const json& root, const std::string& field) {
  const json* at = &root;
  std::stringstream parts(field);
  std::string part;
  while (std::getline(parts, part, '.')) {
    if (at->is_object()) {
      auto it = at->find(part);
      if (it == at->end()) return nullptr;
      at = &*it;
    } else if (at->is_array()) {
      char* end = nullptr;
      unsigned long i = std::strtoul(part.c_str(), &end, 10);
      if (part.empty() || *end || i >= at->size()) return nullptr;
      at = &(*at)[i];
    } else {
      return nullptr;
    }
  }
  return at;
}
}  // namespace

bool DataFile::has(const std::string& field) const {
  return walk(*root_, field) != nullptr;
}

const json& DataFile::node(const std::string& field) const {
  const json* n = walk(*root_, field);
  if (!n) fail(field, "is missing");
  return *n;
}

int DataFile::integer(const std::string& field, int min, int max) const {
  const json& n = node(field);
  if (!n.is_number_integer()) fail(field, "must be a whole number");
  auto v = n.get<long long>();
  if (v < min || v > max)
    fail(field, "is " + std::to_string(v) + ", outside " + std::to_string(min) + ".." +
                    std::to_string(max));
  return static_cast<int>(v);
}

float DataFile::number(const std::string& field) const {
  const json& n = node(field);
  if (!n.is_number()) fail(field, "must be a number");
  double v = n.get<double>();
  if (!std::isfinite(v)) fail(field, "must be finite");
  // Fields are single precision: past its range a number would turn infinite.
  if (std::fabs(v) > std::numeric_limits<float>::max()) {
    std::ostringstream o;
    o << "is " << v << ", too large (at most " << std::numeric_limits<float>::max() << ")";
    fail(field, o.str());
  }
  return static_cast<float>(v);
}

float DataFile::number(const std::string& field, float min, float max) const {
  float v = number(field);
  if (v < min || v > max) {
    std::ostringstream o;
    o << "is " << v << ", outside " << min << ".." << max;
    fail(field, o.str());
  }
  return v;
}

bool DataFile::boolean(const std::string& field) const {
  const json& n = node(field);
  if (!n.is_boolean()) fail(field, "must be true or false");
  return n.get<bool>();
}

std::string DataFile::text(const std::string& field) const {
  const json& n = node(field);
  if (!n.is_string()) fail(field, "must be a text");
  return n.get<std::string>();
}

Vec3 DataFile::vec3(const std::string& field) const {
  const json& n = node(field);
  if (!n.is_array() || n.size() != 3) fail(field, "must be a list of 3 numbers");
  return {number(field + ".0"), number(field + ".1"), number(field + ".2")};
}

namespace {
void check_list(const DataFile& f, const json& n, const std::string& field, std::size_t count) {
  if (!n.is_array()) f.fail(field, "must be a list");
  if (count && n.size() != count)
    f.fail(field, "has " + std::to_string(n.size()) + " entries, needs " + std::to_string(count));
}
}  // namespace

std::vector<int> DataFile::integers(const std::string& field, std::size_t count, int min,
                                    int max) const {
  const json& n = node(field);
  check_list(*this, n, field, count);
  std::vector<int> out;
  for (std::size_t i = 0; i < n.size(); ++i)
    out.push_back(integer(field + "." + std::to_string(i), min, max));
  return out;
}

std::vector<float> DataFile::numbers(const std::string& field, std::size_t count) const {
  const json& n = node(field);
  check_list(*this, n, field, count);
  std::vector<float> out;
  for (std::size_t i = 0; i < n.size(); ++i) out.push_back(number(field + "." + std::to_string(i)));
  return out;
}

std::vector<std::string> DataFile::texts(const std::string& field, std::size_t count) const {
  const json& n = node(field);
  check_list(*this, n, field, count);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < n.size(); ++i) out.push_back(text(field + "." + std::to_string(i)));
  return out;
}

}  // namespace engine
