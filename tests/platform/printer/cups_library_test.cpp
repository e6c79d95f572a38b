#include "platform/printer/cups_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace twentyone::platform {
namespace {

// The files are tried in turn, and only a library with every function of the
// table is taken.
TEST(CupsLibrary, TakesTheFirstFileThatIsTheSpoolersLibrary) {
    const std::filesystem::path text = std::filesystem::temp_directory_path() /
                                       ("twentyone-not-a-library-" + std::to_string(getpid()) + ".so");
    std::ofstream(text) << "not a shared library\n";
    const std::string textFile = text.string();
    const struct {
        const char* name;
        std::vector<const char*> files;
        bool opens;
    } cases[] = {
        {"nothing to try", {}, false},
        {"a file that is missing", {"/nonexistent/libcups.so.2"}, false},
        {"a file that is not a library", {textFile.c_str()}, false},
        {"a library without the functions", {"libm.so.6"}, false},
        {"the versioned name", {"libcups.so.2"}, true},
        {"after a missing file and another library",
         {"/nonexistent/libcups.so.2", "libm.so.6", "libcups.so.2"},
         true},
        {"the names the printer tries", {std::begin(cupsLibraryFiles), std::end(cupsLibraryFiles)}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<CupsLibrary> library = openCupsLibrary(c.files);
        ASSERT_EQ(library.has_value(), c.opens);
        if (library) {
            EXPECT_GT(library->ippPort(), 0);
        }
    }
    std::filesystem::remove(text);
}

}  // namespace
}  // namespace twentyone::platform
