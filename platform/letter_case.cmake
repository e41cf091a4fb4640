# Letter case (platform/letter_case.h): ICU's case mapping on Linux, the
# system's own (LCMapStringEx) on Windows, where there is no ICU.
add_library(velunar_letter_case STATIC ${CMAKE_CURRENT_LIST_DIR}/letter_case.h)
if(WIN32)
  target_sources(velunar_letter_case PRIVATE ${CMAKE_CURRENT_LIST_DIR}/letter_case_win32.cpp)
  target_link_libraries(velunar_letter_case PRIVATE velunar_platform)  # the system's errors
else()
  find_package(ICU REQUIRED COMPONENTS uc)
  target_sources(velunar_letter_case PRIVATE ${CMAKE_CURRENT_LIST_DIR}/letter_case_icu.cpp)
  target_link_libraries(velunar_letter_case PRIVATE ICU::uc)
endif()
target_include_directories(velunar_letter_case PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(velunar_letter_case PRIVATE velunar_portable velunar_warnings)
