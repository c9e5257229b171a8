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

# zentra_fuzz(NAME SOURCE file LIBS ... CORPUS dir... [RUNS n]): a fuzz target
# defining LLVMFuzzerTestOneInput; its first CORPUS folder is its own. Normally
# linked with the repeatable driver of tests/fuzz and run briefly as a test (n
# mutated inputs, 20000 by default). With ZENTRA_FUZZ (clang) it links
# libFuzzer: coverage-guided, run as a test for ZENTRA_FUZZ_SECONDS, and every
# input that crashes it is written into its own corpus folder, so it is replayed
# from then on.
function(zentra_fuzz name)
  cmake_parse_arguments(ARG "" "SOURCE;RUNS" "LIBS;CORPUS" ${ARGN})
  list(GET ARG_CORPUS 0 own_corpus)
  if(ZENTRA_FUZZ)
    add_executable(${name} ${ARG_SOURCE})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    # libFuzzer adds what it finds to the first folder: a scratch copy keeps the
    # source corpus to the inputs worth keeping (crashes, via the artifact prefix).
    add_test(NAME ${name}
             COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                     ${CMAKE_CURRENT_BINARY_DIR}/${name} -max_total_time=${ZENTRA_FUZZ_SECONDS} -timeout=10
                     -rss_limit_mb=4096 -artifact_prefix=${own_corpus}/
                     ${CMAKE_CURRENT_BINARY_DIR}/${name}-found ${ARG_CORPUS})
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${name}-found)
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 0)
  else()
    add_executable(${name} ${ARG_SOURCE} ${PROJECT_SOURCE_DIR}/tests/fuzz/FuzzDriver.cpp)
    add_test(NAME ${name} COMMAND ${name} ${ARG_CORPUS} ${ARG_RUNS})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()
