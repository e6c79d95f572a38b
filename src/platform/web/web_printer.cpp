#include "platform/web/web_printer.h"

#include "platform/web/web_host.h"

namespace twentyone::platform {

bool WebPrinter::send(std::string_view bytes) {
    web_print(bytes.data(), static_cast<int>(bytes.size()));
    return true;
}

}  // namespace twentyone::platform
