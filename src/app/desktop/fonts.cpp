#include "app/desktop/fonts.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/private_file.h"

namespace desktop {

namespace {

// The few calls the look-up makes, from the library loaded at run time.
struct Fontconfig {
  void* library = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_LOCAL);
  template <class F>
  F* get(const char* name) const {
    return library ? reinterpret_cast<F*>(dlsym(library, name)) : nullptr;
  }
  decltype(&FcInit) init = get<decltype(FcInit)>("FcInit");
  decltype(&FcFini) fini = get<decltype(FcFini)>("FcFini");
  decltype(&FcNameParse) parse = get<decltype(FcNameParse)>("FcNameParse");
  decltype(&FcConfigSubstitute) substitute =
      get<decltype(FcConfigSubstitute)>("FcConfigSubstitute");
  decltype(&FcDefaultSubstitute) defaults =
      get<decltype(FcDefaultSubstitute)>("FcDefaultSubstitute");
  decltype(&FcFontMatch) match = get<decltype(FcFontMatch)>("FcFontMatch");
  decltype(&FcPatternGetString) get_string =
      get<decltype(FcPatternGetString)>("FcPatternGetString");
  decltype(&FcPatternDestroy) destroy = get<decltype(FcPatternDestroy)>("FcPatternDestroy");
  bool ok() const {
    return init && fini && parse && substitute && defaults && match && get_string && destroy;
  }
  ~Fontconfig() {
    if (library) dlclose(library);
  }
};

std::uint32_t big_endian(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int i = 0; i < width; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// Whether a TrueType or OpenType font at `start` of the file has every table its directory names
// within the file's `size`: a file cut short (a full disk, a copy that died) fails here, where
// SDL_ttf would only fail to open it later and stop the start.
bool tables_fit(std::ifstream& in, std::uint64_t start, std::uint64_t size) {
  constexpr std::size_t kHeader = 12, kRecord = 16;
  std::string bytes(kHeader, '\0');
  if (!in.seekg(static_cast<std::streamoff>(start)) || !in.read(bytes.data(), kHeader))
    return false;
  const std::uint32_t tables = big_endian(bytes, 4, 2);
  bytes.resize(tables * kRecord);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
  for (std::uint32_t t = 0; t < tables; ++t) {
    std::uint64_t offset = big_endian(bytes, t * kRecord + 8, 4);
    std::uint64_t length = big_endian(bytes, t * kRecord + 12, 4);
    if (offset + length > size) return false;
  }
  return true;
}

// A remembered font is taken only while it is still the whole font. Files of other kinds
// (fontconfig also finds Type 1 and bitmap fonts) need only be there and not empty.
bool is_whole_font(const std::filesystem::path& p) {
  std::error_code ec;
  if (p.empty() || !std::filesystem::is_regular_file(p, ec)) return false;
  const std::uint64_t size = std::filesystem::file_size(p, ec);
  std::ifstream in(p, std::ios::binary);
  std::string magic(4, '\0');
  if (ec || !in.read(magic.data(), 4)) return false;
  if (magic == "ttcf") {  // a collection: the fonts it holds, each with its own directory
    std::string header(8, '\0');
    if (!in.read(header.data(), 8)) return false;
    const std::uint32_t fonts = big_endian(header, 4, 4);
    std::string offsets(fonts * 4, '\0');
    if (fonts == 0 || fonts > 1024 || !in.read(offsets.data(), fonts * 4)) return false;
    for (std::uint32_t f = 0; f < fonts; ++f)
      if (!tables_fit(in, big_endian(offsets, f * 4, 4), size)) return false;
    return true;
  }
  static const std::string kSfnt[] = {std::string("\0\1\0\0", 4), "OTTO", "true", "typ1"};
  for (const auto& m : kSfnt)
    if (magic == m) return tables_fit(in, 0, size);
  return true;
}

}  // namespace

std::filesystem::path find_font(const std::string& family) {
  Fontconfig fc;
  if (!fc.ok() || fc.init() != FcTrue) return {};
  std::filesystem::path found;
  if (FcPattern* pattern = fc.parse(reinterpret_cast<const FcChar8*>(family.c_str()))) {
    fc.substitute(nullptr, pattern, FcMatchPattern);
    fc.defaults(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = fc.match(nullptr, pattern, &result)) {
      FcChar8* file = nullptr;
      if (fc.get_string(match, FC_FILE, 0, &file) == FcResultMatch && file)
        found = reinterpret_cast<const char*>(file);
      fc.destroy(match);
    }
    fc.destroy(pattern);
  }
  // The configuration is released after the one look-up, or it stays allocated until exit and
  // the leak checker reports it.
  fc.fini();
  return found;
}

std::filesystem::path find_font(const std::string& family, const std::filesystem::path& memo) {
  if (memo.empty()) return find_font(family);
  // Two lines: the family asked for and the file found for it.
  std::string asked, file;
  if (std::ifstream in(memo); in && std::getline(in, asked) && std::getline(in, file) &&
                              asked == family && is_whole_font(file))
    return file;
  std::filesystem::path found = find_font(family);
  if (found.empty()) return found;
  // Written aside and renamed over, so that a start that dies half-way leaves no half a memo; a
  // memo that cannot be written only means asking fontconfig again next time.
  std::string ignored;
  platform::replace_private_file(memo, family + '\n' + found.string() + '\n', ignored);
  return found;
}

std::string no_font_reason(const std::string& family) {
  Fontconfig fc;
  if (!fc.library)
    return "fontconfig cannot be loaded (libfontconfig.so.1: " + std::string(dlerror()) +
           "); install libfontconfig1, or set font.file in desktop.json";
  if (!fc.ok())
    return "the fontconfig library found lacks the calls the game needs; install libfontconfig1, "
           "or set font.file in desktop.json";
  return "fontconfig finds no font file for \"" + family +
         "\"; install fonts-dejavu-core, or set font.file in desktop.json";
}

}  // namespace desktop
