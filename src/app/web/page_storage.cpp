/*
 * Carries the progress value to and from the page's storage and translates the page's number
 * codes. In read() the answer tells whether storage could be used and `present` whether a value
 * was there, so an empty storage is kOk with `present` false.
 */
#include "app/web/page_storage.h"

#include "app/web/page_imports.h"

namespace web {

namespace {

platform::StorageAnswer answer(int code) {
  switch (code) {
    case 0:
      return platform::StorageAnswer::kOk;
    case 2:
      return platform::StorageAnswer::kFull;
    // Code 1 and any unexpected code count as denied, so neither is taken for a success.
    default:
      return platform::StorageAnswer::kDenied;
  }
}

}  // namespace

platform::StorageAnswer PageProgress::read(std::string& value, bool& present) {
  value.resize(4096);
  int len = page_store_read(value.data(), static_cast<int>(value.size()));
  // A value of 5000 bytes does not fit the first 4096, so only its length comes back and a second
  // call fetches it.
  if (len > static_cast<int>(value.size())) {  // grew since the first look: read it whole
    value.resize(static_cast<std::size_t>(len));
    len = page_store_read(value.data(), len);
  }
  present = len >= 0;
  // The value still holds the raw buffer here, so callers must check the answer before using it.
  if (len == -2) return platform::StorageAnswer::kDenied;
  value.resize(len > 0 ? static_cast<std::size_t>(len) : 0);
  return platform::StorageAnswer::kOk;
}

platform::StorageAnswer PageProgress::write(const std::string& value) {
  return answer(page_store_write(value.data(), static_cast<int>(value.size())));
}

platform::StorageAnswer PageProgress::set_aside(const std::string& value) {
  return answer(page_store_set_aside(value.data(), static_cast<int>(value.size())));
}

}  // namespace web
