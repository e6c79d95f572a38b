// The print spooler's client library, opened when the first form goes to a
// queue rather than linked: the program starts without it and the dozen
// libraries it brings (its TLS, service discovery and Kerberos among them),
// and runs whole on a host that lacks it. The headers still give the types
// and the constants; the functions are called through this table.
#pragma once

#include <cups/cups.h>

#include <optional>
#include <span>

namespace twentyone::platform {

// Every function the printer calls, each named as the library names it.
struct CupsLibrary {
    decltype(&::cupsSetPasswordCB2) cupsSetPasswordCB2 = nullptr;
    decltype(&::cupsServer) cupsServer = nullptr;
    decltype(&::cupsEncryption) cupsEncryption = nullptr;
    decltype(&::cupsLastError) cupsLastError = nullptr;
    decltype(&::cupsDoRequest) cupsDoRequest = nullptr;
    decltype(&::cupsGetResponse) cupsGetResponse = nullptr;
    decltype(&::cupsGetNamedDest) cupsGetNamedDest = nullptr;
    decltype(&::cupsFreeDests) cupsFreeDests = nullptr;
    decltype(&::cupsCreateJob) cupsCreateJob = nullptr;
    decltype(&::cupsStartDocument) cupsStartDocument = nullptr;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData = nullptr;
    decltype(&::cupsCancelJob2) cupsCancelJob2 = nullptr;
    decltype(&::httpConnect2) httpConnect2 = nullptr;
    decltype(&::httpSetTimeout) httpSetTimeout = nullptr;
    decltype(&::httpGetFd) httpGetFd = nullptr;
    decltype(&::httpWrite2) httpWrite2 = nullptr;
    decltype(&::httpClose) httpClose = nullptr;
    decltype(&::httpAssembleURIf) httpAssembleURIf = nullptr;
    decltype(&::ippPort) ippPort = nullptr;
    decltype(&::ippNewRequest) ippNewRequest = nullptr;
    decltype(&::ippDelete) ippDelete = nullptr;
    decltype(&::ippGetStatusCode) ippGetStatusCode = nullptr;
    decltype(&::ippAddString) ippAddString = nullptr;
    decltype(&::ippAddStrings) ippAddStrings = nullptr;
    decltype(&::ippFindAttribute) ippFindAttribute = nullptr;
    decltype(&::ippGetInteger) ippGetInteger = nullptr;
    decltype(&::ippGetBoolean) ippGetBoolean = nullptr;
};

// The files tried in turn: the library's versioned name, then the plain one
// that only its development files install.
inline constexpr const char* cupsLibraryFiles[] = {"libcups.so.2", "libcups.so"};

// The first of the files that opens and has every function of the table;
// nothing when none does (not installed, not a library, too old). A library
// once opened stays for the rest of the run: it keeps per-thread state whose
// destructors live in its own code.
std::optional<CupsLibrary> openCupsLibrary(std::span<const char* const> files);

}  // namespace twentyone::platform
