# The web page's program: clang for wasm32 with Debian's wasi-libc and
# libc++ (the sysroot is /usr, where Debian puts both under wasm32-wasi).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_SYSROOT /usr)
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# A compile-only check: no wasm program can run here.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
# Debian puts libc++'s headers for wasm32 beside LLVM's, where clang-16's
# driver does not look on its own.
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES /usr/lib/llvm-16/include/wasm32-wasi/c++/v1)
# The link by lld's wasm flavour, against libc++ from the same place.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -L/usr/lib/llvm-16/lib/wasm32-wasi")
