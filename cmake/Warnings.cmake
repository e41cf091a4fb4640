# One interface target carries the warning flags and sanitizer options; every
# target of the project links it.
add_library(velunar_warnings INTERFACE)
target_compile_options(velunar_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wconversion -Wsign-conversion -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
  # GCC 12 reports std::string copies at -O3 as overlapping (a known false positive).
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
if(VELUNAR_WERROR)
  target_compile_options(velunar_warnings INTERFACE -Werror)
endif()
if(VELUNAR_SANITIZE)
  target_compile_options(velunar_warnings INTERFACE -fsanitize=address,undefined
    -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(velunar_warnings INTERFACE -fsanitize=address,undefined)
endif()
