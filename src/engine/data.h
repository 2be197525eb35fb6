#pragma once
// Scene data from JSON files under data/. Fields are read through checked accessors, so a bad
// file fails with one line that names the file, the field and what is wrong.
// Only the forward declaration of the JSON type is seen here: the files that walk a node
// themselves include <nlohmann/json.hpp>; the rest read fields and never pay for the parser.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math.h"

namespace engine {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataFile {
 public:
  // Throws DataError when the file is missing or is not valid JSON.
  static DataFile load(const std::filesystem::path& dir, const std::string& name);
  DataFile(std::string name, nlohmann::json root);

  const std::string& name() const { return name_; }
  const nlohmann::json& root() const { return *root_; }
  bool has(const std::string& field) const;

  // `field` is a dotted path: "sorting.UnlockPrice", "colours.3.name".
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
  [[noreturn]] void fail(const std::string& field, const std::string& what) const;

 private:
  std::string name_;
  std::shared_ptr<const nlohmann::json> root_;  // shared: copies of a file read the same tree
};

}  // namespace engine
