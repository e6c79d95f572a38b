// Plain ASCII stand-ins for the code page 437 glyphs, for terminals whose
// locale is not UTF-8.
#pragma once

namespace twentyone::platform {

char asciiStandIn(unsigned char code);

}  // namespace twentyone::platform
