# Services of the system routines (lib/system): the computer's and user's
# names, loadable libraries, downloads (libcurl; WinHTTP on Windows) and
# opening with the desktop's opener (ShellExecuteW on Windows); with the
# window (VELUNAR_GUI) on X11 also cursor confinement and synthetic keys
# (XTest, XFixes).
add_library(velunar_system_platform STATIC
  ${CMAKE_CURRENT_LIST_DIR}/system_info.h ${CMAKE_CURRENT_LIST_DIR}/name_buffer.h
  ${CMAKE_CURRENT_LIST_DIR}/libraries.h ${CMAKE_CURRENT_LIST_DIR}/downloads.h
  ${CMAKE_CURRENT_LIST_DIR}/shell.h)
if(WIN32)
  # The system's own services: the names, libraries, ShellExecuteW and WinHTTP.
  target_sources(velunar_system_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/system_info_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/libraries_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/downloads_winhttp.cpp)
  target_link_libraries(velunar_system_platform PRIVATE winhttp shell32 ole32)
else()
  find_package(CURL REQUIRED)
  target_sources(velunar_system_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/system_info_posix.cpp
    ${CMAKE_CURRENT_LIST_DIR}/libraries_posix.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell_posix.cpp
    ${CMAKE_CURRENT_LIST_DIR}/downloads_curl.cpp)
  target_link_libraries(velunar_system_platform PRIVATE ${CMAKE_DL_LIBS} CURL::libcurl)
endif()
target_include_directories(velunar_system_platform PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(velunar_system_platform PUBLIC velunar_platform
  PRIVATE velunar_warnings)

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
