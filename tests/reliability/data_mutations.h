#pragma once
// Damaged copies of a shipped data file, one fault each: every field removed, given the wrong
// type, every list shortened, every number pushed out of range, the text broken. Generated from
// whatever the file holds, so a new file or field is covered the day it lands.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace reliability {

enum class Fault {
  kMissingField,  // an object member removed
  kWrongType,     // a value replaced by one of another type
  kShortList,     // a list with its last entry dropped (or emptied)
  kOddValue,      // a number out of range, an empty or odd text
  kBrokenJson,    // the text is no longer JSON, or the file is gone
};
const char* to_string(Fault f);

// Faults that start-up must refuse; the others it may accept, as long as play goes on.
inline bool must_refuse(Fault f) {
  return f == Fault::kMissingField || f == Fault::kWrongType || f == Fault::kBrokenJson;
}

struct Mutation {
  std::string file;   // "startup.json"
  std::string field;  // dotted path of the damaged field ("consent.status"); empty for the text
  Fault fault;
  std::string what;  // a few words for the test's name
  bool remove_file = false;
  std::string text;  // the damaged file
};

// For test output: "startup.json "consent.status": wrong type".
void PrintTo(const Mutation& m, std::ostream* out);

// Every mutation of `file` in `data_dir`.
std::vector<Mutation> mutations_of(const std::filesystem::path& data_dir, const std::string& file);
// Every *.json file of the folder, sorted.
std::vector<std::string> data_files(const std::filesystem::path& data_dir);

// A copy of `data_dir` with the mutation applied, in `into`.
void write_mutated_copy(const std::filesystem::path& data_dir, const Mutation& m,
                        const std::filesystem::path& into);

// The field a data error names (the text between `field "` and `"`), or empty.
std::string named_field(const std::string& message);
// True when the error's field is the damaged one, lies inside it, or contains it (a list
// reported by its length, an object by the member found missing).
bool names_field(const std::string& named, const std::string& damaged);

}  // namespace reliability
