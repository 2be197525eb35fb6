/*
 * Builds every damaged variant of one JSON data file in memory, writes a chosen one out among
 * copies of its sibling files, and judges whether an error message blames the damaged spot. A
 * single parsed tree is damaged in place, serialized whole and restored before the next fault, so
 * each variant carries one fault. Faults in the raw text are made from the file's original bytes
 * instead. The dotted path recorded with a variant is what the name found in an error message is
 * later compared with.
 */
#include "reliability/data_mutations.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "reliability/child_process.h"

namespace reliability {

namespace {

using nlohmann::json;

// Numbers that no field of ours should take without a word: negative, past 32 bits, absurd,
// fractional where a whole number was meant.
const std::vector<json> kOddNumbers = {-1, 0, 999999, 2147483648LL, -2147483649LL, 1e30, 0.5};
// The empty and blank texts stay valid strings, so only a check of the content can turn them down,
// not a check of the type.
const std::vector<json> kOddTexts = {"", " ", "javascript:alert(1)", "file:///etc/passwd"};

// The result differs in JSON type from the input: 5 becomes the text "7", an object becomes a
// list. Null falls through to the last line and becomes a number.
json wrong_type_for(const json& v) {
  if (v.is_string()) return 7;
  if (v.is_number()) return "7";
  if (v.is_boolean()) return "yes";
  if (v.is_array()) return json::object();
  if (v.is_object()) return json::array({1});
  return 7;
}

// A top-level name gets no leading dot. List indexes are joined the same way, so the first entry's
// name under "items" is "items.0.name".
std::string join(const std::string& a, const std::string& b) {
  return a.empty() ? b : a + "." + b;
}

// Holds references only, so the file name, the tree and the output list must outlive the walk.
struct Walker {
  const std::string& file;
  json& root;
  std::vector<Mutation>& out;

  // Dumps from the root, not from the damaged node, because each mutation carries the complete
  // text of a file.
  void add(const std::string& field, Fault f, std::string what) {
    out.push_back(Mutation{file, field, f, std::move(what), false, root.dump(1)});
  }

  // `at` is the node at `field` inside `root`; it is changed in place and put back each time.
  void walk(json& at, const std::string& field) {
    // The root has no path and is not replaced here; mutations_of covers a wrong top-level type by
    // wrapping the text in a list.
    if (!field.empty()) {
      json keep = at;
      at = wrong_type_for(keep);
      add(field, Fault::kWrongType, "wrong type");
      // Tests the saved value, since the node itself already holds the wrong type.
      if (keep.is_number()) {
        for (const auto& n : kOddNumbers) {
          at = n;
          add(field, Fault::kOddValue, "number " + n.dump());
        }
      } else if (keep.is_string()) {
        for (const auto& t : kOddTexts) {
          at = t;
          add(field, Fault::kOddValue, "text " + t.dump());
        }
      }
      // Must come before the descent below, which would otherwise walk the last replacement
      // instead of the real children.
      at = std::move(keep);
    }
    if (at.is_object()) {
      std::vector<std::string> names;
      // Names are collected first because the loop below erases and reinserts members, which would
      // invalidate a running iterator.
      for (auto it = at.begin(); it != at.end(); ++it) names.push_back(it.key());
      for (const auto& name : names) {
        json keep = at[name];
        at.erase(name);
        add(join(field, name), Fault::kMissingField, "missing");
        at[name] = std::move(keep);
        walk(at[name], join(field, name));
      }
    } else if (at.is_array()) {
      if (!at.empty()) {
        json keep = at;
        at.erase(at.size() - 1);
        add(field, Fault::kShortList, "one entry short");
        // With a single entry, dropping the last one has already emptied the list, so a second
        // variant would be a duplicate.
        if (keep.size() > 1) {
          at = json::array();
          add(field, Fault::kShortList, "empty");
        }
        at = std::move(keep);
      }
      for (std::size_t i = 0; i < at.size(); ++i) walk(at[i], join(field, std::to_string(i)));
    }
  }
};

}  // namespace

const char* to_string(Fault f) {
  switch (f) {
    case Fault::kMissingField:
      return "missing field";
    case Fault::kWrongType:
      return "wrong type";
    case Fault::kShortList:
      return "short list";
    case Fault::kOddValue:
      return "odd value";
    case Fault::kBrokenJson:
      return "broken JSON";
  }
  return "?";
}

void PrintTo(const Mutation& m, std::ostream* out) {
  *out << m.file << (m.field.empty() ? "" : " \"" + m.field + "\"") << ": " << m.what;
}

std::vector<std::string> data_files(const std::filesystem::path& data_dir) {
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(data_dir))
    if (e.is_regular_file() && e.path().extension() == ".json")
      files.push_back(e.path().filename().string());
  // Directory iteration has no specified order; sorting keeps the list the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<Mutation> mutations_of(const std::filesystem::path& data_dir, const std::string& file) {
  std::vector<Mutation> out;
  const std::string text = read_text(data_dir / file);
  // Throws if the source file is not valid JSON, so the undamaged file has to parse.
  json root = json::parse(text);
  Walker{file, root, out}.walk(root, "");

  auto broken = [&](std::string what, std::string t) {
    out.push_back(Mutation{file, "", Fault::kBrokenJson, std::move(what), false, std::move(t)});
  };
  broken("cut in half", text.substr(0, text.size() / 2));
  broken("empty", "");
  broken("trailing garbage", text + "\n}{");
  broken("not UTF-8", "{\"\xff\xfe\": 1}");
  // Still parses as JSON; only the type at the top is wrong.
  broken("a list, not an object", "[" + text + "]");
  out.push_back(Mutation{file, "", Fault::kBrokenJson, "file missing", true, ""});
  return out;
}

void write_mutated_copy(const std::filesystem::path& data_dir, const Mutation& m,
                        const std::filesystem::path& into) {
  // The copy comes first and the damage second, since copying overwrites. A reused folder thus
  // gets back a file that an earlier mutation changed or removed.
  std::filesystem::create_directories(into);
  for (const auto& e : std::filesystem::directory_iterator(data_dir))
    if (e.is_regular_file())
      std::filesystem::copy_file(e.path(), into / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  if (m.remove_file)
    std::filesystem::remove(into / m.file);
  else
    write_text(into / m.file, m.text);
}

// For a message holding field "consent.status", the search starts after the 7 characters of the
// mark and returns consent.status. Without a closing quote the result is empty.
std::string named_field(const std::string& message) {
  const std::string mark = "field \"";
  auto at = message.find(mark);
  if (at == std::string::npos) return "";
  at += mark.size();
  auto end = message.find('"', at);
  return end == std::string::npos ? "" : message.substr(at, end - at);
}

bool names_field(const std::string& named, const std::string& damaged) {
  // The dot after the shared prefix is required, so "items.10" does not count as lying inside
  // "items.1", while "items.1.name" does.
  auto inside = [](const std::string& inner, const std::string& outer) {
    return inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
           inner[outer.size()] == '.';
  };
  return !named.empty() && (named == damaged || inside(named, damaged) || inside(damaged, named));
}

}  // namespace reliability
