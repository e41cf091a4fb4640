# Services of the system routines (lib/system): the computer's and user's
# names, loadable libraries, downloads (libcurl) and opening with the
# desktop's opener; with the window (VELUNAR_GUI) on X11 also cursor
# confinement and synthetic keys (XTest, XFixes).
velunar_builds(velunar_system_platform builds)
if(builds)
  find_package(CURL REQUIRED)
  add_library(velunar_system_platform STATIC
    ${CMAKE_CURRENT_LIST_DIR}/system_info.h ${CMAKE_CURRENT_LIST_DIR}/libraries.h
    ${CMAKE_CURRENT_LIST_DIR}/network.h ${CMAKE_CURRENT_LIST_DIR}/network_curl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell.h)
  if(NOT WIN32)
    target_sources(velunar_system_platform PRIVATE
      ${CMAKE_CURRENT_LIST_DIR}/system_info_posix.cpp
      ${CMAKE_CURRENT_LIST_DIR}/libraries_posix.cpp
      ${CMAKE_CURRENT_LIST_DIR}/shell_posix.cpp)
    target_link_libraries(velunar_system_platform PRIVATE ${CMAKE_DL_LIBS})
  endif()
  target_include_directories(velunar_system_platform PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(velunar_system_platform PUBLIC velunar_platform
    PRIVATE CURL::libcurl velunar_warnings)
endif()

if(VELUNAR_GUI AND NOT WIN32)
  find_package(X11 REQUIRED COMPONENTS Xtst Xfixes)
  if(NOT X11_Xtst_FOUND OR NOT X11_Xfixes_FOUND)
    message(FATAL_ERROR "The window needs the X11 extensions XTest and XFixes (libxtst-dev, libxfixes-dev)")
  endif()
  add_library(velunar_x11 STATIC ${CMAKE_CURRENT_LIST_DIR}/x11_input.h
    ${CMAKE_CURRENT_LIST_DIR}/x11_input.cpp)
  target_include_directories(velunar_x11 PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(velunar_x11 PRIVATE velunar_platform X11::X11 X11::Xtst X11::Xfixes
  velunar_warnings)
endif()
