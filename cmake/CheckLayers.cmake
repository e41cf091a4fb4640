# The layering check (docs/design.md, "Layers"): every #include of the
# program's own folders must name a folder that the including folder may use,
# Qt is included only in ui/, ICU only in platform/ (Windows has none: its
# letter case is the system's), the X11 headers only in platform/ (ui/ may
# name X key symbols, which call nothing), and window-system conditions stand
# only in platform/ and ui/. Run by CTest as the test "layering":
#   cmake -DSOURCE_DIR=<the source tree> -P cmake/CheckLayers.cmake

cmake_minimum_required(VERSION 3.25)

# What each folder may include, besides the standard library and its own
# files. "velunar" is the generated version header.
set(may_portable portable)
set(may_platform portable platform)
set(may_engine portable platform engine)
set(may_settings portable platform settings velunar)
set(may_controls portable controls)
set(may_lib_text portable platform lib/text)
set(may_lib_files portable platform lib/text lib/files)
set(may_lib_system portable platform lib/text lib/files lib/system velunar)
set(may_cli portable platform engine cli velunar)
set(may_ui portable platform engine settings controls lib/text lib/files lib/system ui velunar)

set(violations 0)
foreach(layer portable platform engine settings controls lib/text lib/files lib/system cli ui)
  string(REPLACE "/" "_" key ${layer})
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  if(NOT sources)
    message(SEND_ERROR "${layer}/ holds no source files: is the source tree right?")
  endif()
  foreach(source ${sources})
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*(include|if)")
    foreach(line ${lines})
      set(problem "")
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"/]+)/([^\"/]+)")
        set(root ${CMAKE_MATCH_1})
        if(root STREQUAL "lib" OR root STREQUAL "ui")
          set(root "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
          if(root MATCHES "^ui/")
            set(root ui)
          endif()
        endif()
        if(NOT root IN_LIST may_${key})
          set(problem "${layer}/ may not include ${root}/")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<Q" AND NOT layer STREQUAL "ui")
        set(problem "only ui/ includes Qt")
      elseif(line MATCHES "#[ \t]*include[ \t]*<unicode/" AND NOT layer STREQUAL "platform")
        set(problem "only platform/ includes ICU")
      elseif(line MATCHES "#[ \t]*include[ \t]*<X11/" AND NOT layer STREQUAL "platform"
          AND NOT (layer STREQUAL "ui" AND line MATCHES "<X11/keysym\\.h>"))
        set(problem "only platform/ includes the X11 headers (ui/ may name key symbols)")
      elseif(line MATCHES "#[ \t]*if.*X11" AND NOT layer MATCHES "^(platform|ui)$")
        set(problem "window-system conditions belong in platform/ or ui/")
      endif()
      if(problem)
        message(SEND_ERROR "${shown}: ${line}: ${problem}")
        math(EXPR violations "${violations} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) against the layers")
endif()
