# qv_add_module(Name SOURCES a.cpp ... LIBS lib ...)
# A drafting module: a shared library "<Name>.so" in the build's module folder, loaded by the
# host's module manager. Tests find the folder through QV_MODULE_BUILD_DIR.
set(QV_MODULE_BUILD_DIR ${CMAKE_BINARY_DIR}/modules)

function(qv_add_module name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${M_SOURCES})
  target_link_libraries(${name} PRIVATE ${M_LIBS})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name}
                                           LIBRARY_OUTPUT_DIRECTORY ${QV_MODULE_BUILD_DIR})
  set_property(GLOBAL APPEND PROPERTY QV_MODULES ${name})
endfunction()

# Tells the test `target` where the modules are; it is made to wait for every module once all
# are known (qv_finish_module_tests, at the end of the top-level list file).
function(qv_test_uses_modules target)
  if(NOT TARGET ${target})
    return()
  endif()
  target_compile_definitions(${target} PRIVATE QV_MODULE_BUILD_DIR="${QV_MODULE_BUILD_DIR}")
  set_property(GLOBAL APPEND PROPERTY QV_MODULE_TESTS ${target})
endfunction()

function(qv_finish_module_tests)
  get_property(modules GLOBAL PROPERTY QV_MODULES)
  get_property(tests GLOBAL PROPERTY QV_MODULE_TESTS)
  if(modules)
    foreach(t IN LISTS tests)
      add_dependencies(${t} ${modules})
    endforeach()
  endif()
endfunction()
