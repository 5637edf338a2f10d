# The headless runner and the autoplay player live in tools/lido beside the binary's main.cpp.
# They form a library so that the tests can drive them too.
file(GLOB LIDO_RUNNER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/lido/*.cpp)
list(REMOVE_ITEM LIDO_RUNNER_SOURCES ${CMAKE_SOURCE_DIR}/tools/lido/main.cpp)
add_library(lido_runner STATIC ${LIDO_RUNNER_SOURCES})
target_compile_options(lido_runner PRIVATE ${LIDO_WARNINGS})
target_include_directories(lido_runner PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(lido_runner PUBLIC game)
set_property(TARGET lido PROPERTY SOURCES ${CMAKE_SOURCE_DIR}/tools/lido/main.cpp)
target_link_libraries(lido PRIVATE lido_runner)
# lido_tests is defined after the tools.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL target_link_libraries lido_tests PRIVATE lido_runner)
# With the desktop build, `lido` without --headless opens the game's window.
function(lido_link_desktop)
  if(TARGET lido_desktop)
    target_link_libraries(lido PRIVATE lido_desktop)
    target_compile_definitions(lido PRIVATE LIDO_HAS_DESKTOP=1)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lido_link_desktop)
