# A layer folder holds one module per subfolder; each module that has a CMakeLists.txt is added.
function(rk_add_layer layer)
  set(root ${PROJECT_SOURCE_DIR}/${layer})
  if(EXISTS ${root}/CMakeLists.txt)
    add_subdirectory(${root})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true ${root}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Every source under the calling folder; a folder still without sources is skipped with a note, so a
# module being written does not break the configuration for everyone else.
macro(rk_sources_or_skip name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    message(STATUS "${name}: no sources yet, skipped")
    return()
  endif()
endmacro()

# With RK_UNITY a target's sources compile in batches of RK_UNITY_BATCH, so the headers they share are
# parsed once per batch instead of once per source.
function(rk_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${RK_UNITY} UNITY_BUILD_BATCH_SIZE ${RK_UNITY_BATCH})
endfunction()

# rk_outside_unity(<source>...): sources of the calling folder compiled on their own. GCC's subobject-linkage
# check takes a source included into a unity batch for a header, so a source whose classes hold types of
# internal linkage (an anonymous-namespace deleter, a lambda kept in a coroutine frame) stays out of batches.
function(rk_outside_unity)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Sanitized tests spend most of their time in the engine's small inline math (glm, transforms), which -O0
# leaves as calls; -O1, the level the sanitizers' guides advise, halves a scene test and keeps the reports.
function(rk_engine_optimization target)
  if(RK_SANITIZE)
    target_compile_options(${target} PRIVATE -O1)
  endif()
endfunction()

# rk_module(<target> [DEPS ...]): a static library from every source under the calling folder.
function(rk_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  rk_sources_or_skip(${name})
  add_library(${name} STATIC ${srcs})
  rk_unity(${name})
  if(name MATCHES "^engine_")
    rk_engine_optimization(${name})
    rk_pch(${name} ${RK_ENGINE_PCH})
  else()
    rk_pch(${name} library)
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

# In optimised trees a test's own code compiles at RK_TEST_OPTIMIZATION while the libraries under test keep the
# build type's flags: the cases and gtest's macro expansions were three fifths of a clean release build, and
# most of that was the optimiser working on code that runs once per case. -O0, not -O1: clang's -O1 costs
# nearly what -O3 does, while the release suite takes only about a fifth more CPU time at -O0.
function(rk_test_code_optimization target)
  if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$" AND RK_TEST_OPTIMIZATION)
    target_compile_options(${target} PRIVATE ${RK_TEST_OPTIMIZATION})
  endif()
endfunction()

# rk_test(<target> [SERIAL] [DEPS ...]): one GoogleTest executable from the calling folder's sources.
# SERIAL tests run alone: a real window on software OpenGL plays too slowly beside a full parallel run.
function(rk_test name)
  cmake_parse_arguments(T "SERIAL" "" "DEPS" ${ARGN})
  rk_sources_or_skip(${name})
  add_executable(${name} ${srcs})
  rk_unity(${name})
  rk_test_code_optimization(${name})
  rk_pch(${name} test)
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE RK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(${PROJECT_SOURCE_DIR}/tests/GTestSuites.cmake)
  rk_suite_tests(${name} ${PROJECT_SOURCE_DIR} ${T_SERIAL})
endfunction()

# rk_bench(<target> [DEPS ...]): one Google Benchmark executable from the calling folder's sources.
function(rk_bench name)
  cmake_parse_arguments(B "" "" "DEPS" ${ARGN})
  rk_sources_or_skip(${name})
  add_executable(${name} ${srcs})
  rk_unity(${name})
  rk_pch(${name} library)
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark)
endfunction()
