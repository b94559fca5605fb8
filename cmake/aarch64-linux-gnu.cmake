# Cross build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu against the arm64
# sysroot that `scripts/install-deps arm64 DIR` makes; programs and tests run under
# qemu-user. The sysroot is build-arm64-sysroot/ beside this folder unless the
# environment names another in VELORUN_ARM64_SYSROOT (read from the environment, which
# CMake's own compiler checks inherit, rather than from the cache, which they do not).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

if(DEFINED ENV{VELORUN_ARM64_SYSROOT})
  set(VELORUN_ARM64_SYSROOT "$ENV{VELORUN_ARM64_SYSROOT}")
else()
  get_filename_component(VELORUN_ARM64_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build-arm64-sysroot"
    ABSOLUTE)
endif()
if(NOT EXISTS "${VELORUN_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu")
  message(FATAL_ERROR "No arm64 sysroot at ${VELORUN_ARM64_SYSROOT}: "
    "run ./scripts/install-deps arm64 ${VELORUN_ARM64_SYSROOT} (make test-arm64 does)")
endif()

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_SYSROOT "${VELORUN_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH "${VELORUN_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The host's pkg-config, reading only the sysroot's .pc files.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${VELORUN_ARM64_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
  "${VELORUN_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${VELORUN_ARM64_SYSROOT}/usr/share/pkgconfig")

# ctest, test discovery and the game's own end-to-end tests start arm64 programs through it.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L "${VELORUN_ARM64_SYSROOT}")
