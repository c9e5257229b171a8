# zentra_library(NAME SOURCES ... LIBS ...): one static library per folder,
# whose headers are included by their path below src/.
function(zentra_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# zentra_gtest(NAME SOURCES ... LIBS ... [MYSQL]): a GoogleTest executable
# registered with ctest. Tests run with Qt's offscreen platform, so they need
# no screen; MYSQL ones get the private MariaDB server and its address.
function(zentra_gtest name)
  cmake_parse_arguments(ARG "MYSQL" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  set(env "QT_QPA_PLATFORM=offscreen" "ZENTRA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
          "ZENTRA_BINARY_DIR=${PROJECT_BINARY_DIR}")
  set(props)
  if(ARG_MYSQL)
    list(APPEND env ${ZENTRA_MYSQL_ENV})
    set(props FIXTURES_REQUIRED mariadb RESOURCE_LOCK mariadb)
  endif()
  # Discovered tests cannot carry a list-valued environment property (the
  # generated script splits it), so the tests start through "cmake -E env".
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${env}")
  gtest_discover_tests(${name} PROPERTIES ${props} DISCOVERY_TIMEOUT 60)
endfunction()

# zentra_fuzz(NAME SOURCE file LIBS ... CORPUS dir...): a fuzz target defining
# LLVMFuzzerTestOneInput. Normally linked with the repeatable driver of
# tests/fuzz and run briefly as a test; with ZENTRA_FUZZ (clang) it links libFuzzer.
function(zentra_fuzz name)
  cmake_parse_arguments(ARG "" "SOURCE" "LIBS;CORPUS" ${ARGN})
  if(ZENTRA_FUZZ)
    add_executable(${name} ${ARG_SOURCE})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  else()
    add_executable(${name} ${ARG_SOURCE} ${PROJECT_SOURCE_DIR}/tests/fuzz/FuzzDriver.cpp)
    add_test(NAME ${name} COMMAND ${name} ${ARG_CORPUS})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()
