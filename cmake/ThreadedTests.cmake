# The tests whose code runs on several threads (events, the main-thread dispatcher, the ad network and its
# adapter, the remote-config backend and its hand-over to the main thread), built and run under
# ThreadSanitizer by `make test-tsan`. Only these and their libraries are compiled.
set(RK_THREADED_TESTS test_engine_core test_sdk_util test_services_adnet test_sdk_max_mediation
    test_services_remoteconfig test_sdk_remote)
set(RK_TSAN_SUPPRESSIONS ${PROJECT_SOURCE_DIR}/tests/tsan.supp)

set(run_commands)
foreach(test ${RK_THREADED_TESTS})
  if(TARGET ${test})
    list(APPEND run_commands COMMAND ${CMAKE_COMMAND} -E env
         "TSAN_OPTIONS=suppressions=${RK_TSAN_SUPPRESSIONS} halt_on_error=1 second_deadlock_stack=1"
         SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy $<TARGET_FILE:${test}> --gtest_brief=1)
  endif()
endforeach()
add_custom_target(threaded_tests ${run_commands} DEPENDS ${RK_THREADED_TESTS}
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} USES_TERMINAL
                  COMMENT "Running the threaded tests under ThreadSanitizer")
