# What Debian builds its own packages with (`dpkg-buildflags` with "hardening=+all"), since the
# program parses HTTP, WebSocket and ZIP input from outside.

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -fstack-clash-protection)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  add_compile_options(-fcf-protection)
elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  add_compile_options(-mbranch-protection=standard)
endif()

# Some compilers define it themselves, and a second definition is a warning.
add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)

add_link_options(LINKER:-z,relro LINKER:-z,now)
