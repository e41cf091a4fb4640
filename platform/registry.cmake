# The registry: on Windows the system registry, elsewhere the store of a
# registry file in the Windows export format. The format, the document and
# the registry's rules over the file are plain C++ beside the settings
# (settings/registry_*), tested on every system.
add_library(velunar_registry_store STATIC ${CMAKE_CURRENT_LIST_DIR}/registry.h
  ${CMAKE_CURRENT_LIST_DIR}/registry_store.h)
if(WIN32)
  target_sources(velunar_registry_store PRIVATE ${CMAKE_CURRENT_LIST_DIR}/registry_win32.h
    ${CMAKE_CURRENT_LIST_DIR}/registry_win32.cpp)
  target_link_libraries(velunar_registry_store PRIVATE advapi32)
else()
  target_sources(velunar_registry_store PRIVATE ${CMAKE_CURRENT_LIST_DIR}/registry_store_posix.cpp)
  # The sweep of stale temporary files, by the rule of every temporary file of ours.
  target_link_libraries(velunar_registry_store PRIVATE velunar_platform)
endif()
target_include_directories(velunar_registry_store PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(velunar_registry_store PRIVATE velunar_warnings)
