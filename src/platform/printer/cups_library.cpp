#include "platform/printer/cups_library.h"

#include "platform/shared_library.h"

namespace twentyone::platform {

namespace {

// Each function looked up under its own name.
#define TWENTYONE_RESOLVE(name) library.find(table.name, #name)

bool resolveAll(const SharedLibrary& library, CupsLibrary& table) {
    return TWENTYONE_RESOLVE(cupsSetPasswordCB2) && TWENTYONE_RESOLVE(cupsServer) &&
           TWENTYONE_RESOLVE(cupsEncryption) && TWENTYONE_RESOLVE(cupsLastError) &&
           TWENTYONE_RESOLVE(cupsDoRequest) && TWENTYONE_RESOLVE(cupsGetResponse) &&
           TWENTYONE_RESOLVE(cupsGetNamedDest) && TWENTYONE_RESOLVE(cupsFreeDests) &&
           TWENTYONE_RESOLVE(cupsCreateJob) && TWENTYONE_RESOLVE(cupsStartDocument) &&
           TWENTYONE_RESOLVE(cupsWriteRequestData) && TWENTYONE_RESOLVE(cupsCancelJob2) &&
           TWENTYONE_RESOLVE(httpConnect2) && TWENTYONE_RESOLVE(httpSetTimeout) &&
           TWENTYONE_RESOLVE(httpGetFd) && TWENTYONE_RESOLVE(httpWrite2) && TWENTYONE_RESOLVE(httpClose) &&
           TWENTYONE_RESOLVE(httpAssembleURIf) && TWENTYONE_RESOLVE(ippPort) &&
           TWENTYONE_RESOLVE(ippNewRequest) && TWENTYONE_RESOLVE(ippDelete) &&
           TWENTYONE_RESOLVE(ippGetStatusCode) && TWENTYONE_RESOLVE(ippAddString) &&
           TWENTYONE_RESOLVE(ippAddStrings) && TWENTYONE_RESOLVE(ippFindAttribute) &&
           TWENTYONE_RESOLVE(ippGetInteger) && TWENTYONE_RESOLVE(ippGetBoolean);
}

#undef TWENTYONE_RESOLVE

}  // namespace

std::optional<CupsLibrary> openCupsLibrary(std::span<const char* const> files) {
    for (const char* file : files) {
        const std::optional<SharedLibrary> library = SharedLibrary::open({file});
        if (!library) continue;
        CupsLibrary table;
        if (resolveAll(*library, table)) return table;
        // Not the spooler's library, or one without a function of the table.
        // It is left open: its initialisers have run, and what they set up
        // may point into its code.
    }
    return std::nullopt;
}

}  // namespace twentyone::platform
