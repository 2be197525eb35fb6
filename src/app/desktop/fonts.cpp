#include "app/desktop/fonts.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <fstream>
#include <system_error>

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

bool is_font_file(const std::filesystem::path& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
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
                              asked == family && is_font_file(file))
    return file;
  std::filesystem::path found = find_font(family);
  if (found.empty()) return found;
  // Written aside and renamed over, so that a start that dies half-way leaves no half a memo.
  std::filesystem::path aside = memo;
  aside += ".new";
  if (std::ofstream out(aside, std::ios::trunc); out && (out << family << '\n'
                                                             << found.string() << '\n')) {
    out.close();
    std::error_code ec;
    std::filesystem::rename(aside, memo, ec);
  }
  return found;
}

}  // namespace desktop
