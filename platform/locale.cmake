# The user's locale (separators, grouping, fractional digits) and the local
# date and time, for the text and number routines.
add_library(velunar_locale STATIC
  ${CMAKE_CURRENT_LIST_DIR}/locale.h ${CMAKE_CURRENT_LIST_DIR}/locale_time.h)
if(WIN32)
  target_sources(velunar_locale PRIVATE ${CMAKE_CURRENT_LIST_DIR}/locale_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locale_time_win32.cpp)
else()
  target_sources(velunar_locale PRIVATE ${CMAKE_CURRENT_LIST_DIR}/locale_posix.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locale_time_posix.cpp)
endif()
target_include_directories(velunar_locale PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(velunar_locale PRIVATE velunar_portable velunar_warnings)
if(WIN32)
  # The conversions to and from the wide-character functions.
  target_link_libraries(velunar_locale PRIVATE velunar_platform)
endif()
