# The layering check (docs/design.md, "Layers"): every #include of the
# program's own folders must name a folder that the including folder may use,
# Qt is included only in the Qt host (ui/qt/), the Windows headers nowhere in
# the window's rules (ui/rules/) or the Qt host, ICU only in platform/
# (Windows has none: its letter case is the system's), the X11 headers only in
# platform/ (the Qt host may name X key symbols, which call nothing), and
# window-system conditions stand only in platform/ and the two hosts. Every
# source of ui/ is in one of its three parts. Run by CTest as the test
# "layering":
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
set(may_ui_rules portable platform engine settings controls lib/text lib/files lib/system ui/rules
  velunar)
set(may_ui_qt ${may_ui_rules} ui/qt)
set(may_ui_win32 ${may_ui_rules} ui/win32)
# The headers of the Windows API, which only platform/, the other back ends
# (*_win32.cpp) and the Win32 host include.
set(windows_headers "<(windows|windowsx|winbase|windef|winuser|wingdi|winreg|winnls|winerror|winioctl|winhttp|shlobj|shlwapi|shellapi|shobjidl|commctrl|commdlg|objbase|ole2|oleidl|unknwn|uxtheme|dwmapi|wtsapi32|tlhelp32|psapi|lmcons|knownfolders)\\.h>")

set(violations 0)
file(GLOB_RECURSE ui_sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/ui/*.h ${SOURCE_DIR}/ui/*.cpp)
foreach(source ${ui_sources})
  if(NOT source MATCHES "^ui/(rules|qt|win32)/")
    message(SEND_ERROR "${source}: ui/ holds its code in ui/rules/, ui/qt/ and ui/win32/ only")
    math(EXPR violations "${violations} + 1")
  endif()
endforeach()

foreach(layer portable platform engine settings controls lib/text lib/files lib/system cli
    ui/rules ui/qt ui/win32)
  string(REPLACE "/" "_" key ${layer})
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  if(NOT sources)
    message(SEND_ERROR "${layer}/ holds no source files: is the source tree right?")
  endif()
  foreach(source ${sources})
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*(include|if)")
    foreach(line ${lines})
      string(TOLOWER "${line}" lower_line)
      set(problem "")
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"/]+)/([^\"/]+)")
        set(root ${CMAKE_MATCH_1})
        if(root STREQUAL "lib" OR root STREQUAL "ui")
          set(root "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
        endif()
        if(NOT root IN_LIST may_${key})
          set(problem "${layer}/ may not include ${root}/")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<Q" AND NOT layer STREQUAL "ui/qt")
        set(problem "only ui/qt/ includes Qt")
      elseif(lower_line MATCHES "#[ \t]*include[ \t]*${windows_headers}"
          AND layer MATCHES "^ui/(rules|qt)$")
        set(problem "${layer}/ includes no Windows header")
      elseif(line MATCHES "#[ \t]*include[ \t]*<unicode/" AND NOT layer STREQUAL "platform")
        set(problem "only platform/ includes ICU")
      elseif(line MATCHES "#[ \t]*include[ \t]*<X11/" AND NOT layer STREQUAL "platform"
          AND NOT (layer STREQUAL "ui/qt" AND line MATCHES "<X11/keysym\\.h>"))
        set(problem "only platform/ includes the X11 headers (ui/qt/ may name key symbols)")
      elseif(line MATCHES "#[ \t]*if.*(X11|_WIN32|Q_OS)" AND layer STREQUAL "ui/rules")
        set(problem "the window's rules are the same on every window system")
      elseif(line MATCHES "#[ \t]*if.*X11" AND NOT layer MATCHES "^(platform|ui/qt|ui/win32)$")
        set(problem "window-system conditions belong in platform/ or the window's hosts")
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
