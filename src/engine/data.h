#pragma once
// Scene data from JSON files under data/. Fields are read through checked accessors, so a bad
// file fails with one line that names the file, the field and what is wrong. Failures are
// values, not exceptions (the browser build has none): the first one a file meets is kept, the
// accessors go on answering harmless defaults, and the loader hands back the error with
// result() instead of what it read.
// Only the forward declaration of the JSON type is seen here: the files that walk a node
// themselves include <nlohmann/json.hpp>; the rest read fields and never pay for the parser.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math.h"

namespace engine {

// A bad data file: one line naming the file, the field and what is wrong.
struct DataError {
  std::string message;
  const char* what() const { return message.c_str(); }
};

// What a loader read, or why it could not.
template <class T>
class Loaded {
 public:
  Loaded(T value) : value_(std::move(value)) {}
  Loaded(DataError error) : error_(std::move(error)) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const DataError& error() const { return error_; }
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

 private:
  std::optional<T> value_;
  DataError error_;
};

// A check with nothing to hand back: empty when all is well.
using DataCheck = std::optional<DataError>;

class DataFile {
 public:
  // A file that is missing or not valid JSON comes back failed (see ok()), with an empty root.
  static DataFile load(const std::filesystem::path& dir, const std::string& name);
  DataFile(std::string name, nlohmann::json root);

  const std::string& name() const { return name_; }
  const nlohmann::json& root() const { return *root_; }
  bool has(const std::string& field) const;

  // Whether every read so far found what it asked for; else the first failure.
  bool ok() const { return !error_->has_value(); }
  const DataCheck& error() const { return *error_; }
  // `value` when the file is sound, else its first failure.
  template <class T>
  Loaded<T> result(T value) const {
    if (!ok()) return Loaded<T>(**error_);
    return Loaded<T>(std::move(value));
  }

  // `field` is a dotted path: "sorting.UnlockPrice", "colours.3.name". A field that fails
  // reads as 0 (or the nearest bound), false, "", a list of `count` of those, or a null node.
  int integer(const std::string& field, int min = INT32_MIN, int max = INT32_MAX) const;
  float number(const std::string& field) const;
  float number(const std::string& field, float min, float max) const;
  bool boolean(const std::string& field) const;
  std::string text(const std::string& field) const;
  Vec3 vec3(const std::string& field) const;
  std::vector<int> integers(const std::string& field, std::size_t count, int min = INT32_MIN,
                            int max = INT32_MAX) const;
  std::vector<float> numbers(const std::string& field, std::size_t count) const;
  std::vector<std::string> texts(const std::string& field, std::size_t count) const;
  const nlohmann::json& node(const std::string& field) const;
  // Records the failure unless the file has failed already: the first one is what is reported.
  void fail(const std::string& field, const std::string& what) const;

 private:
  DataFile(std::string name, DataError error);

  std::string name_;
  std::shared_ptr<const nlohmann::json> root_;  // shared: copies of a file read the same tree
  std::shared_ptr<DataCheck> error_;            // and fail together
};

}  // namespace engine
