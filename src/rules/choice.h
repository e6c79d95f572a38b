// The player's two choices.
#pragma once

namespace twentyone {

enum class Choice { hit, stand };

}  // namespace twentyone
