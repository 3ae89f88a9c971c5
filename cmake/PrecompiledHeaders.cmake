# Precompiled headers: the standard library and the outside libraries nearly every source includes are parsed
# once per kind of target instead of once per unity batch (about a third of a batch's compile time). Every
# target of a kind takes the same header from one small host target (REUSE_FROM): with one or two batches per
# target, a header of its own would cost about what it saves. Only clang: it accepts the shared header beside a
# target's own extra definitions and include folders, where GCC would need identical flags; a GCC tree builds
# without precompiled headers. The libFuzzer tree instruments some libraries apart, so it goes without too.
option(RK_PCH "Share precompiled headers of the standard and outside libraries (clang only)" ON)
set(RK_PCH_ACTIVE OFF)
if(RK_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND NOT RK_FUZZ)
  set(RK_PCH_ACTIVE ON)
  # clang refuses a precompiled header built with other threading flags, and a few libraries bring -pthread.
  add_compile_options(-pthread)
  # The compiler cache makes and reuses objects beside a precompiled header only when told that the header's
  # definitions and time macros are no part of the result.
  # `env` rather than `cmake -E env`, which took 20 ms of every cached compile to start.
  find_program(RK_ENV env)
  if(RK_CCACHE AND RK_ENV)
    set(CMAKE_C_COMPILER_LAUNCHER ${RK_ENV} CCACHE_SLOPPINESS=pch_defines,time_macros ${RK_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
  endif()
endif()

set(RK_PCH_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <coroutine> <cstddef> <cstdint> <cstdlib> <cstring> <deque>
    <filesystem> <fstream> <functional> <future> <limits> <map> <memory> <mutex> <optional> <random> <set>
    <sstream> <stdexcept> <string> <string_view> <thread> <type_traits> <typeindex> <unordered_map> <utility>
    <variant> <vector> <fmt/core.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtc/matrix_transform.hpp>
    <nlohmann/json.hpp>)
set(RK_PCH_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)

# rk_pch_host(<kind> HEADERS <header>... [LIBS <target>...]): the target whose precompiled header the targets
# of <kind> reuse; its flags are theirs (the caller adds their options), since clang checks them on every use.
function(rk_pch_host kind)
  cmake_parse_arguments(H "" "" "HEADERS;LIBS" ${ARGN})
  set(host rk_pch_${kind})
  set(source ${CMAKE_BINARY_DIR}/${host}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// The precompiled header's host: no code of its own.\n")
  endif()
  add_library(${host} OBJECT ${source})
  # SDL_mixer's flags define _XOPEN_SOURCE, which the system headers inside the precompiled header define too:
  # the host carries the same definition, or clang would take the target's for a redefinition.
  target_link_libraries(${host} PRIVATE nlohmann_json::nlohmann_json glm::glm rk::sdl2_mixer ${H_LIBS})
  # Without its build time inside, the header is the same file on every build, so the compiler cache keeps
  # hitting for the sources that include it (ccache also needs sloppiness pch_defines,time_macros).
  target_compile_options(${host} PRIVATE -Xclang -fno-pch-timestamp)
  target_precompile_headers(${host} PRIVATE ${H_HEADERS})
endfunction()

# rk_pch(<target> <kind>): <target> compiles with the precompiled header of <kind>.
function(rk_pch target kind)
  if(RK_PCH_ACTIVE)
    target_precompile_headers(${target} REUSE_FROM rk_pch_${kind})
  endif()
endfunction()

# The engine's modules take the libraries' header unless the sanitizer tree optimises them apart.
set(RK_ENGINE_PCH library)
if(RK_SANITIZE)
  set(RK_ENGINE_PCH engine)
endif()
if(RK_PCH_ACTIVE)
  rk_pch_host(library HEADERS ${RK_PCH_HEADERS})
  if(RK_SANITIZE)
    rk_pch_host(engine HEADERS ${RK_PCH_HEADERS})
    rk_engine_optimization(rk_pch_engine)
  endif()
  rk_pch_host(test HEADERS ${RK_PCH_HEADERS} ${RK_PCH_TEST_HEADERS} LIBS GTest::gtest GTest::gmock)
  rk_test_code_optimization(rk_pch_test)
endif()
