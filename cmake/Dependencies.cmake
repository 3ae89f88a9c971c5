# Every outside library, found once and exposed as an imported target named rk::<name>.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(glm REQUIRED)

foreach(dep sdl2 epoxy bullet sqlite3 zlib spdlog libsodium stb)
  pkg_check_modules(PC_${dep} REQUIRED IMPORTED_TARGET ${dep})
  string(TOLOWER ${dep} lower)
  add_library(rk::${lower} ALIAS PkgConfig::PC_${dep})
endforeach()

# The runtime name (SONAME) of the shared library at `path`, as the dynamic loader looks it up.
function(rk_soname path out)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${path} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
  string(REGEX MATCH "SONAME +([^\n ]+)" found "${dynamic}")
  if(failed OR NOT found)
    message(FATAL_ERROR "no SONAME in ${path}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# FFmpeg, curl and SDL_mixer are opened at their first use, not linked: together they pull in over a
# hundred and thirty libraries, whose loading was most of the start. Their rk:: targets give only the
# headers, and the runtime name of the library those headers describe as RK_SONAME_<NAME> (so a newer
# library with another ABI is never opened); tests that call a library themselves link PkgConfig::PC_<name>.
foreach(dep libcurl libavformat libavcodec libswscale libavutil SDL2_mixer)
  pkg_check_modules(PC_${dep} REQUIRED IMPORTED_TARGET ${dep})
  list(GET PC_${dep}_LINK_LIBRARIES 0 library)
  rk_soname(${library} soname)
  string(TOUPPER ${dep} upper)
  add_library(rk_${dep}_headers INTERFACE)
  target_include_directories(rk_${dep}_headers SYSTEM INTERFACE ${PC_${dep}_INCLUDE_DIRS})
  target_compile_options(rk_${dep}_headers INTERFACE ${PC_${dep}_CFLAGS_OTHER})
  target_compile_definitions(rk_${dep}_headers INTERFACE RK_SONAME_${upper}="${soname}")
  string(TOLOWER ${dep} lower)
  add_library(rk::${lower} ALIAS rk_${dep}_headers)
endforeach()

# Debian ships Dear ImGui's core as a static library and its backends as sources.
set(RK_IMGUI_BACKENDS /usr/share/doc/libimgui-dev/examples/backends)
add_library(rk_imgui STATIC ${RK_IMGUI_BACKENDS}/imgui_impl_sdl.cpp ${RK_IMGUI_BACKENDS}/imgui_impl_opengl3.cpp)
target_include_directories(rk_imgui SYSTEM PUBLIC /usr/include/imgui /usr/include/imgui/backends)
target_link_libraries(rk_imgui PUBLIC /usr/lib/x86_64-linux-gnu/libimgui.a rk::sdl2 rk::epoxy)
target_compile_options(rk_imgui PRIVATE -w)
# The backend's own bundled GL loader fills one function pointer more than its table holds (54 names into 53
# slots); the functions come from libepoxy instead, as everywhere else in the engine.
target_compile_definitions(rk_imgui PRIVATE IMGUI_IMPL_OPENGL_LOADER_CUSTOM)
set_source_files_properties(${RK_IMGUI_BACKENDS}/imgui_impl_opengl3.cpp PROPERTIES COMPILE_OPTIONS "-include;epoxy/gl.h")
add_library(rk::imgui ALIAS rk_imgui)
