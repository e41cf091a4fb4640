# The registry: on Windows the system registry, elsewhere a registry file in
# the Windows export format. The file format and the key tree are plain C++
# (velunar_registry_file) so that they are tested on every system.
add_library(velunar_registry_file STATIC
  ${CMAKE_CURRENT_LIST_DIR}/registry.h
  ${CMAKE_CURRENT_LIST_DIR}/registry_text.h ${CMAKE_CURRENT_LIST_DIR}/registry_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry_names.h ${CMAKE_CURRENT_LIST_DIR}/registry_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry_document.h ${CMAKE_CURRENT_LIST_DIR}/registry_document.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry_file.h ${CMAKE_CURRENT_LIST_DIR}/registry_file.cpp)
target_include_directories(velunar_registry_file PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(velunar_registry_file PRIVATE velunar_warnings)

add_library(velunar_registry STATIC ${CMAKE_CURRENT_LIST_DIR}/registry.h)
if(WIN32)
  target_sources(velunar_registry PRIVATE ${CMAKE_CURRENT_LIST_DIR}/registry_win32.cpp)
  target_link_libraries(velunar_registry PRIVATE advapi32)
else()
  target_sources(velunar_registry PRIVATE ${CMAKE_CURRENT_LIST_DIR}/registry_store_posix.cpp)
endif()
target_include_directories(velunar_registry PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(velunar_registry PUBLIC velunar_registry_file PRIVATE velunar_warnings)
