#include "app/desktop/fonts.h"

#include <fontconfig/fontconfig.h>

namespace desktop {

namespace {
// The font is looked up once; fontconfig's configuration is released after, or it stays
// allocated until exit and the leak checker reports it.
struct FontconfigSession {
  bool ok = FcInit() == FcTrue;
  ~FontconfigSession() {
    if (ok) FcFini();
  }
};
}  // namespace

std::filesystem::path find_font(const std::string& family) {
  FontconfigSession session;
  if (!session.ok) return {};
  std::filesystem::path found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!pattern) return {};
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      found = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace desktop
