# qv_add_module(Name SOURCES a.cpp ... LIBS lib ... [INSTALL_DIR folder])
# A drafting module: a shared library "<Name>.so" in the build's module folder, loaded by the
# host's module manager, and in the install's module folder (2000, or INSTALL_DIR). Tests find
# the build's folder through QV_MODULE_BUILD_DIR.
set(QV_MODULE_BUILD_DIR ${CMAKE_BINARY_DIR}/modules)
set(QV_INSTALL_MODULE_DIR 2000)

function(qv_add_module name)
  cmake_parse_arguments(M "" "INSTALL_DIR" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${M_SOURCES})
  target_link_libraries(${name} PRIVATE ${M_LIBS})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name}
                                           LIBRARY_OUTPUT_DIRECTORY ${QV_MODULE_BUILD_DIR})
  set_property(GLOBAL APPEND PROPERTY QV_MODULES ${name})
  if(NOT M_INSTALL_DIR)
    set(M_INSTALL_DIR ${QV_INSTALL_MODULE_DIR})
  endif()
  install(TARGETS ${name} LIBRARY DESTINATION ${M_INSTALL_DIR})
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

# qv_add_drafting_area(LIBRARY lib [LINKS lib ...] [MODULES Name ...] [TESTS program]
#                      [TEST_SOURCES extra.cpp ...] [TEST_LIBS lib ...])
# A drafting area folder: its body (the .cpp files at the top of the folder) in the static
# library LIBRARY, each module's entry in <folder>/<Name>/ (the pictures of its dialogs in
# <Name>/bitmaps/, copied beside the built module), and its tests in tests/ as the program TESTS
# on the drawing test base.
function(qv_add_drafting_area)
  cmake_parse_arguments(A "" "LIBRARY;TESTS" "LINKS;MODULES;TEST_SOURCES;TEST_LIBS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB body CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${A_LIBRARY} STATIC ${body})
  target_link_libraries(${A_LIBRARY} PUBLIC qvruntime ${A_LINKS})
  foreach(module IN LISTS A_MODULES)
    file(GLOB entry CONFIGURE_DEPENDS ${dir}/${module}/*.cpp)
    # The entry's command table pulls the handlers in, exported under their local names.
    qv_add_module(${module} SOURCES ${entry} LIBS ${A_LIBRARY})
    if(IS_DIRECTORY ${dir}/${module}/bitmaps)
      # Copied again whenever a picture changes, not only when the module is linked again.
      file(GLOB pictures CONFIGURE_DEPENDS ${dir}/${module}/bitmaps/*)
      set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${module}_pictures.stamp)
      add_custom_command(OUTPUT ${stamp}
                         COMMAND ${CMAKE_COMMAND} -E copy_directory ${dir}/${module}/bitmaps
                                 ${QV_MODULE_BUILD_DIR}/${module}
                         COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
                         DEPENDS ${pictures})
      add_custom_target(${module}_pictures DEPENDS ${stamp})
      add_dependencies(${module} ${module}_pictures)
      install(DIRECTORY ${dir}/${module}/bitmaps/ DESTINATION ${QV_INSTALL_MODULE_DIR}/${module})
      set_property(TARGET ${module} PROPERTY QV_PICTURES ${dir}/${module}/bitmaps)
    endif()
  endforeach()
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  if(A_TESTS AND tests AND QV_TESTS)
    qv_add_test(${A_TESTS} SOURCES ${tests} ${A_TEST_SOURCES}
                LIBS ${A_LIBRARY} ${A_TEST_LIBS} qv_testing qv_drawing_testing)
    qv_test_uses_modules(${A_TESTS})
  endif()
endfunction()
