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
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

namespace {

// The biggest data file the game ships is a few kilobytes: a file past this is not game data
// (a 71 MB colour table took half a minute and 1.4 GB to read before it was refused).
constexpr std::int64_t kMaxDataBytes = 1 << 20;

// False, with why in `error`, past the bound.
bool check_data_size(const std::filesystem::path& path, std::int64_t bytes, std::string& error) {
  if (bytes <= kMaxDataBytes) return true;
  error = path.string() + ": is over " + std::to_string(kMaxDataBytes >> 20) +
          " MB, far more than game data takes; not read";
  return false;
}

// The whole of a data file, which must be a plain file: a folder in its place is named as
// such, and a pipe or device is refused without waiting for a writer that may never come.
// Empty when it cannot be had, with why in `error`.
std::optional<std::string> read_data_file(const std::filesystem::path& path, std::string& error) {
  auto unreadable = [&] {
    error = path.string() + ": cannot be read: " + std::strerror(errno);
    return std::nullopt;
  };
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return unreadable();
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return unreadable();
  if (S_ISDIR(st.st_mode)) {
    error = path.string() + ": is a folder, not a data file";
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    error = path.string() + ": is not a plain file";
    return std::nullopt;
  }
  if (!check_data_size(path, st.st_size, error)) return std::nullopt;
  // Read straight into the text: a chunk on the stack would take all of a small one (wasm's).
  // The first read asks for the whole file and a byte more; what follows it is mostly the end of
  // the file, for which a small chunk is enough (each chunk is cleared before it is read into).
  constexpr std::size_t kChunk = 65536, kTail = 512;
  std::string text;
  std::size_t chunk = static_cast<std::size_t>(st.st_size) + 1;
  for (;;) {
    const std::size_t had = text.size();
    text.resize(had + chunk);
    ssize_t n = ::read(fd, text.data() + had, chunk);
    const int why = errno;
    text.resize(had + (n > 0 ? static_cast<std::size_t>(n) : 0));
    chunk = n > 0 && static_cast<std::size_t>(n) == chunk ? kChunk : kTail;
    if (n < 0 && why == EINTR) continue;
    if (n < 0) {
      errno = why;
      return unreadable();
    }
    if (n == 0) return text;
    // One that grew as it was read.
    if (!check_data_size(path, static_cast<std::int64_t>(text.size()), error)) return std::nullopt;
  }
}

// The parser's own tree builder, which keeps the parser's message instead of throwing it.
class TreeBuilder : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  explicit TreeBuilder(json& root) : json_sax_dom_parser(root, false) {}
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    message = e.what();
    return false;
  }
  std::string message;
};

}  // namespace

DataFile::DataFile(std::string name, json root)
    : name_(std::move(name)),
      root_(std::make_shared<const json>(std::move(root))),
      error_(std::make_shared<DataCheck>()) {}

DataFile::DataFile(std::string name, DataError error)
    : name_(std::move(name)),
      root_(std::make_shared<const json>()),
      error_(std::make_shared<DataCheck>(std::move(error))) {}

DataFile DataFile::load(const std::filesystem::path& dir, const std::string& name) {
  auto path = dir / name;
  std::string why;
  std::optional<std::string> text = read_data_file(path, why);
  if (!text) return DataFile(path.string(), DataError{why});
  json root;
  TreeBuilder builder(root);
  if (!json::sax_parse(*text, &builder) || !builder.message.empty()) {
    std::string what = builder.message;
    // nlohmann prefixes "[json.exception.parse_error.101] "; the rest says where and why.
    if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
    return DataFile(path.string(), DataError{path.string() + ": not valid JSON: " + what});
  }
  return DataFile(path.string(), std::move(root));
}

void DataFile::fail(const std::string& field, const std::string& what) const {
  if (error_->has_value()) return;
  *error_ = DataError{name_ + ": field \"" + field + "\" " + what};
}

namespace {
// A field's path, its parts between dots ("a.b.0"), as getline would split it: no part after a
// last dot. Read on every field of every data file at start, so without a stream.
const json* walk(const json& root, const std::string& field) {
  const json* at = &root;
  std::string_view rest = field;
  std::string part;
  while (!rest.empty()) {
    std::size_t dot = rest.find('.');
    part.assign(rest.substr(0, dot));
    rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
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

// A field that holds a JSON null counts as present.
bool DataFile::has(const std::string& field) const {
  return walk(*root_, field) != nullptr;
}

namespace {
// What node() answers for a field that is not there, which has failed already.
const json& missing() {
  static const json none;
  return none;
}
}  // namespace

const json& DataFile::node(const std::string& field) const {
  const json* n = walk(*root_, field);
  if (!n) {
    fail(field, "is missing");
    return missing();
  }
  return *n;
}

namespace {
int nearest(long long v, int min, int max) {
  return static_cast<int>(v < min ? min : v > max ? max : v);
}
}  // namespace

int DataFile::integer(const std::string& field, int min, int max) const {
  const json& n = node(field);
  if (!n.is_number_integer()) {
    if (&n != &missing()) fail(field, "must be a whole number");
    return nearest(0, min, max);
  }
  const auto v = n.get<long long>();
  if (v < min || v > max) {
    fail(field, "is " + std::to_string(v) + ", outside " + std::to_string(min) + ".." +
                    std::to_string(max));
    return nearest(v, min, max);
  }
  return static_cast<int>(v);
}

float DataFile::number(const std::string& field) const {
  const json& n = node(field);
  if (!n.is_number()) {
    if (&n != &missing()) fail(field, "must be a number");
    return 0;
  }
  double v = n.get<double>();
  if (!std::isfinite(v)) {
    fail(field, "must be finite");
    return 0;
  }
  // Fields are single precision: past its range a number would turn infinite.
  if (std::fabs(v) > std::numeric_limits<float>::max()) {
    std::ostringstream o;
    o << "is " << v << ", too large (at most " << std::numeric_limits<float>::max() << ")";
    fail(field, o.str());
    return 0;
  }
  return static_cast<float>(v);
}

float DataFile::number(const std::string& field, float min, float max) const {
  float v = number(field);
  if (v < min || v > max) {
    std::ostringstream o;
    o << "is " << v << ", outside " << min << ".." << max;
    fail(field, o.str());
    return v < min ? min : max;
  }
  return v;
}

bool DataFile::boolean(const std::string& field) const {
  const json& n = node(field);
  if (!n.is_boolean()) {
    if (&n != &missing()) fail(field, "must be true or false");
    return false;
  }
  return n.get<bool>();
}

std::string DataFile::text(const std::string& field) const {
  const json& n = node(field);
  if (!n.is_string()) {
    if (&n != &missing()) fail(field, "must be a text");
    return {};
  }
  return n.get<std::string>();
}

Vec3 DataFile::vec3(const std::string& field) const {
  const json& n = node(field);
  if (!n.is_array() || n.size() != 3) {
    if (&n != &missing()) fail(field, "must be a list of 3 numbers");
    return {};
  }
  return {number(field + ".0"), number(field + ".1"), number(field + ".2")};
}

namespace {
// How many entries to read: all of a sound list, none of a bad one.
std::size_t check_list(const DataFile& f, const json& n, const std::string& field,
                       std::size_t count) {
  if (!n.is_array()) {
    if (&n != &missing()) f.fail(field, "must be a list");
    return 0;
  }
  if (count && n.size() != count) {
    f.fail(field, "has " + std::to_string(n.size()) + " entries, needs " + std::to_string(count));
    return 0;
  }
  return n.size();
}

// A failed list still has the length its reader counts on.
template <class T>
std::vector<T> padded(std::vector<T> out, std::size_t count, const T& filler) {
  if (out.size() < count) out.resize(count, filler);
  return out;
}
}  // namespace

std::vector<int> DataFile::integers(const std::string& field, std::size_t count, int min,
                                    int max) const {
  const json& n = node(field);
  const std::size_t size = check_list(*this, n, field, count);
  std::vector<int> out;
  for (std::size_t i = 0; i < size; ++i)
    out.push_back(integer(field + "." + std::to_string(i), min, max));
  return padded(std::move(out), count, nearest(0, min, max));
}

std::vector<float> DataFile::numbers(const std::string& field, std::size_t count) const {
  const json& n = node(field);
  const std::size_t size = check_list(*this, n, field, count);
  std::vector<float> out;
  for (std::size_t i = 0; i < size; ++i) out.push_back(number(field + "." + std::to_string(i)));
  return padded(std::move(out), count, 0.0f);
}

std::vector<std::string> DataFile::texts(const std::string& field, std::size_t count) const {
  const json& n = node(field);
  const std::size_t size = check_list(*this, n, field, count);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < size; ++i) out.push_back(text(field + "." + std::to_string(i)));
  return padded(std::move(out), count, std::string());
}

}  // namespace engine
