# A Windows program's identity: its version resource and its icon, made from
# the project's version information (the top CMakeLists.txt) and the icon file,
# compiled by windres, and the application manifest. The Windows packages (packaging/windows) carry every
# program named here, in the order named.
#
#   velunar_windows_program(target "description")
#
# The description is the Turkish text that Windows shows for the program (the
# file's properties, the task manager). Elsewhere than on Windows it does
# nothing, so the line stands beside add_executable unconditionally.
set(VELUNAR_PROGRAM_RC_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/program.rc.in)
# And its application manifest: per-monitor DPI awareness, the supported
# Windows versions, the rights of whoever starts it (asInvoker).
set(VELUNAR_PROGRAM_MANIFEST_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/program.manifest.in)

# The version as the resources write it. The numbers: major, minor, patch (0
# when the project names none) and 0. The text: the minor number in two digits
# and the patch in four, 1.00.0000, which gsGetFileVersion reads as 01.00.0000.
set(VELUNAR_VERSION_PATCH 0)
if(PROJECT_VERSION_PATCH)
  set(VELUNAR_VERSION_PATCH ${PROJECT_VERSION_PATCH})
endif()
# `value` with zeros in front up to `digits` digits.
function(velunar_zero_padded value digits result)
  set(padded "${value}")
  string(LENGTH "${padded}" length)
  while(length LESS digits)
    string(PREPEND padded 0)
    math(EXPR length "${length} + 1")
  endwhile()
  set(${result} "${padded}" PARENT_SCOPE)
endfunction()
velunar_zero_padded("${PROJECT_VERSION_MINOR}" 2 minor)
velunar_zero_padded("${VELUNAR_VERSION_PATCH}" 4 patch)
set(VELUNAR_VERSION_RESOURCE_TEXT "${PROJECT_VERSION_MAJOR}.${minor}.${patch}")
unset(minor)
unset(patch)

function(velunar_windows_program target description)
  if(NOT WIN32)
    return()
  endif()
  set(VELUNAR_RC_NAME ${target})
  set(VELUNAR_RC_FILE_NAME ${target}${CMAKE_EXECUTABLE_SUFFIX})
  set(VELUNAR_RC_DESCRIPTION "${description}")
  # The manifest's name for the maker: letters and digits only.
  string(REGEX REPLACE "[^A-Za-z0-9]" "" VELUNAR_COMPANY_ID "${VELUNAR_COMPANY}")
  set(VELUNAR_RC_MANIFEST ${CMAKE_BINARY_DIR}/generated/${target}.manifest)
  configure_file(${VELUNAR_PROGRAM_MANIFEST_TEMPLATE} ${VELUNAR_RC_MANIFEST} @ONLY)
  set(rc ${CMAKE_BINARY_DIR}/generated/${target}.rc)
  configure_file(${VELUNAR_PROGRAM_RC_TEMPLATE} ${rc} @ONLY)
  # An object library of its own, so that the C++ targets' warning flags do
  # not reach windres; the icon file is no #include, so it is named here.
  add_library(${target}_resources OBJECT ${rc})
  set_source_files_properties(${rc} PROPERTIES
    OBJECT_DEPENDS "${VELUNAR_ICON_DIR}/velunar.ico;${VELUNAR_RC_MANIFEST}")
  target_link_libraries(${target} PRIVATE ${target}_resources)
  set_property(GLOBAL APPEND PROPERTY VELUNAR_WINDOWS_PROGRAMS ${target})
endfunction()
