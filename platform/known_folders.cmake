# The system's own folders (Windows folder, system folder, temporary folder).
target_sources(velunar_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/known_folders.h)
if(WIN32)
  target_sources(velunar_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/known_folders_win32.cpp)
else()
  target_sources(velunar_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/known_folders_posix.cpp)
endif()
