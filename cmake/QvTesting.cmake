# qv_add_test(name SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable per folder. CTest runs it as QV_TEST_SHARDS shards (GoogleTest's
# own sharding), so that `ctest -j` spreads it over the cores without starting a process for
# every case: a sanitized process costs more to start than most cases take to run.
set(QV_TEST_SHARDS 4 CACHE STRING "Shards each test program is split into under CTest")
set(QV_TEST_UNITY_BATCH 8 CACHE STRING "Test files compiled together in one unit")
if(QV_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  # One precompiled header serves every test program: made once here, compiled as the test
  # bodies are (a header made per program cost each program half a minute or more).
  # A program of its own, so that it is compiled for an executable as the tests are (-fPIE).
  set(pch_source ${CMAKE_BINARY_DIR}/qv_test_pch.cpp)
  if(NOT EXISTS ${pch_source})
    file(WRITE ${pch_source} "// Makes the test programs' precompiled header.\nint main() { return 0; }\n")
  endif()
  add_executable(qv_test_pch ${pch_source})
  target_link_libraries(qv_test_pch PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(qv_test_pch PRIVATE ${QV_TEST_PRECOMPILED_HEADERS})
  set_target_properties(qv_test_pch PROPERTIES UNITY_BUILD OFF)
  if(QV_SANITIZE)
    target_compile_options(qv_test_pch PRIVATE -O0 -fno-sanitize=undefined)
  endif()
endif()

# Linked into the test and benchmark programs: run from the build tree, they read the source
# tree's data (QV_SOURCE_DIR) when nothing else names it.
if(QV_TESTS OR QV_BENCH)
  add_library(qv_source_tree_data OBJECT ${PROJECT_SOURCE_DIR}/testing/source_tree_data.cpp)
  target_compile_definitions(qv_source_tree_data PRIVATE QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()

function(qv_add_test name)
  if(NOT QV_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main
                                        qv_source_tree_data)
  target_compile_definitions(${name} PRIVATE QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Test files compile in batches of eight as the libraries do (parsing the headers and
  # instantiating the test templates once per batch is most of a test file's compile time), so
  # their file-local names must not clash with another test file's of the same program. In a
  # unity batch the file counts as a header, so a test class deriving from a fixture in an
  # anonymous namespace would warn about subobject linkage: harmless in a program of its own.
  if(QV_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QV_TEST_UNITY_BATCH})
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  target_precompile_headers(${name} REUSE_FROM qv_test_pch)
  # Under the sanitizers the test bodies are compiled without optimisation and with
  # AddressSanitizer only: they are glue around the code under test, which keeps both
  # sanitizers, and this halves their compile time.
  if(QV_SANITIZE)
    target_compile_options(${name} PRIVATE -O0 -fno-sanitize=undefined)
  endif()
  math(EXPR last "${QV_TEST_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}.${shard} COMMAND ${name})
    set_tests_properties(${name}.${shard} PROPERTIES ENVIRONMENT
      "QV_SOURCE_DIR=${PROJECT_SOURCE_DIR};GTEST_TOTAL_SHARDS=${QV_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
