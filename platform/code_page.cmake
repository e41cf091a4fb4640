# The system's 8-bit code page for text files.
target_sources(velunar_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/code_page.h)
if(WIN32)
  target_sources(velunar_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/code_page_win32.cpp)
else()
  target_sources(velunar_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/code_page_posix.cpp)
endif()
