# Warnings as errors for our own code.
function(fd_warnings target)
  # -Wrestrict gives false alarms on std::string in GCC 12 at -O3 (GCC bug 105651).
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers -Wno-restrict)
endfunction()

# fd_module(NAME DIRS dir... LIBS lib...): a static library from every .cpp under DIRS
# (relative to the source root). A module with no sources yet becomes an empty
# interface library so that dependants still configure.
function(fd_module name)
  cmake_parse_arguments(M "" "" "DIRS;LIBS;PUBLIC_LIBS" ${ARGN})
  set(srcs "")
  foreach(d ${M_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_PUBLIC_LIBS} PRIVATE ${M_LIBS})
    fd_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_PUBLIC_LIBS})
  endif()
endfunction()

# fd_test_dir(DIR LABEL LIBS...): one gtest executable from the .cpp files in tests/DIR
# (not its subfolders: each folder is its own executable), registered with ctest under
# LABEL. Skipped while the folder holds no tests. An executable that links the loopback
# web server library gets the ThreadSanitizer suppressions for that library.
function(fd_test_dir dir label)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" tname "test_${dir}")
  if("PkgConfig::HTTPLIB" IN_LIST ARGN)
    list(APPEND srcs ${CMAKE_SOURCE_DIR}/tests/support/TsanSuppressions.cpp)
  endif()
  add_executable(${tname} ${srcs})
  target_link_libraries(${tname} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${tname} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${tname} PRIVATE FD_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    FD_BINARY_DIR="${CMAKE_BINARY_DIR}")
  fd_warnings(${tname})
  include(GoogleTest)
  list(GET label 0 first_label)
  gtest_discover_tests(${tname} PROPERTIES LABELS ${first_label} DISCOVERY_TIMEOUT 60)
  fd_test_properties(${tname} "${label}")
  # Tests that cross threads also run in the ThreadSanitizer build (scripts/test).
  if("threads" IN_LIST label AND TARGET threads_tests)
    add_dependencies(threads_tests ${tname})
  endif()
endfunction()

# The environment of every test: the GL driver keeps no shader cache and the sound
# library opens no sound server, so a test writes nothing to the home folder.
set(FD_TEST_ENVIRONMENT "MESA_SHADER_CACHE_DISABLE=true;SDL_AUDIODRIVER=dummy")

# Gives a test executable's discovered tests their whole label list and the test
# environment. gtest_discover_tests flattens list values, so they are set once ctest
# has read the discovered tests.
function(fd_test_properties tname label)
  set(inc ${CMAKE_CURRENT_BINARY_DIR}/${tname}_properties.cmake)
  file(WRITE ${inc} "if(${tname}_TESTS)\n  set_tests_properties(\${${tname}_TESTS} PROPERTIES LABELS \"${label}\"\n    ENVIRONMENT \"${FD_TEST_ENVIRONMENT}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${inc})
endfunction()

# fd_backend_module(NAME DIRS dir... SOURCES file... LIBS lib...): a backend built as a module
# from every .cpp under DIRS and the SOURCES (relative to the source root) that the
# application opens at first use (familyday_NAME.so in lib/familyday of the build tree).
# The module takes the runtime's own code (logging, services, the main queue) from the
# executable that opens it, which exports its symbols for this, so there is one copy of
# each; it links only its outside libraries.
function(fd_backend_module name)
  cmake_parse_arguments(M "" "" "DIRS;SOURCES;LIBS" ${ARGN})
  set(target familyday_${name})
  list(TRANSFORM M_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)
  foreach(d ${M_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND M_SOURCES ${s})
  endforeach()
  add_library(${target} MODULE ${M_SOURCES})
  set_target_properties(${target} PROPERTIES PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/familyday)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE
    $<TARGET_PROPERTY:engine_core,INTERFACE_COMPILE_DEFINITIONS>)
  target_link_libraries(${target} PRIVATE glm::glm nlohmann_json::nlohmann_json Threads::Threads
    ${M_LIBS})
  fd_warnings(${target})
  set_property(GLOBAL APPEND PROPERTY FD_BACKEND_MODULES ${target})
endfunction()
