# Command-line tools: one executable per folder under tools/ that has a main.cpp, named after
# the folder (tools/lido_save -> lido-save), plus the game binary `lido` from app/ and tools/lido.
file(GLOB LIDO_TOOL_DIRS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*)
foreach(dir ${LIDO_TOOL_DIRS})
  if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/main.cpp)
    get_filename_component(tool ${dir} NAME)
    string(REPLACE "_" "-" exe ${tool})
    file(GLOB_RECURSE tool_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    add_executable(${exe} ${tool_sources})
    target_compile_options(${exe} PRIVATE ${LIDO_WARNINGS})
    target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${exe} PRIVATE game)
  endif()
endforeach()
if(EXISTS ${CMAKE_SOURCE_DIR}/tools/cmake.cmake)
  include(${CMAKE_SOURCE_DIR}/tools/cmake.cmake)
endif()
# app/cmake.cmake also defines the GL-free model library, so it is read in every build; it
# checks LIDO_DESKTOP itself for the desktop parts.
if(EXISTS ${CMAKE_SOURCE_DIR}/app/cmake.cmake)
  include(${CMAKE_SOURCE_DIR}/app/cmake.cmake)
endif()
