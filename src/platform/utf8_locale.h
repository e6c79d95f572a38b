// Whether the locale's character set is UTF-8: the screen's glyphs go out
// as their own characters then, else as ASCII stand-ins (ascii_glyphs.h).
#pragma once

namespace twentyone::platform {

bool localeIsUtf8();

}  // namespace twentyone::platform
