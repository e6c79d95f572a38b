#include "platform/utf8_locale.h"

#include <langinfo.h>

#include <cstring>

namespace twentyone::platform {

bool localeIsUtf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

}  // namespace twentyone::platform
