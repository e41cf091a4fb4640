# A file's version information: the interface here; on Windows the system's
# own reader, elsewhere the portable reader of lib/system.
target_sources(velunar_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/version_info.h)
if(WIN32)
  target_sources(velunar_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/version_info_win32.h
    ${CMAKE_CURRENT_LIST_DIR}/version_info_win32.cpp)
  target_link_libraries(velunar_platform PRIVATE version)
endif()
