# One ctest entry per GoogleTest suite of the slow folders, one per executable of the quick ones: a process
# per test paid its start (a sanitizer's set-up, the static registrations, a suite's shared fixture such as
# a rendered picture) once per case, more than most cases cost. gtest's own output names the case that
# failed, `ctest -R <Suite>` runs one slow suite and `ctest -R <executable>` a quick folder's.
# The suites are listed when ctest starts, from the executable it finds, as gtest_discover_tests does.

set(RK_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

# rk_suite_tests(<target> <folder> <serial>): registers <target>'s suites with ctest, run in <folder>,
# alone when <serial> is true. A test folder whose cases take long (a game scene, the game executable) gives
# its target the property RK_MS_PER_CASE, a rough sanitizer-build figure, so that its suites start first
# in a run without timings of an earlier one.
function(rk_suite_tests target folder serial)
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(tests_file ${base}_suites.cmake)
  string(CONCAT content
    "set(exe [==[$<TARGET_FILE:${target}>]==])\n"
    "if(NOT EXISTS \"\${exe}\")\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "  return()\n"
    "endif()\n"
    "if(NOT EXISTS [==[${tests_file}]==] OR NOT [==[${tests_file}]==] IS_NEWER_THAN \"\${exe}\" OR\n"
    "   NOT [==[${tests_file}]==] IS_NEWER_THAN [==[${RK_SUITES_SCRIPT}]==] OR\n"
    "   NOT [==[${tests_file}]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")\n"
    "  include([==[${RK_SUITES_SCRIPT}]==])\n"
    "  rk_write_suite_tests(\"\${exe}\" [==[${folder}]==] ${serial} \"$<TARGET_PROPERTY:${target},RK_MS_PER_CASE>\"\n"
    "                       [==[${tests_file}]==])\n"
    "endif()\n"
    "include([==[${tests_file}]==])\n")
  file(GENERATE OUTPUT ${base}_include.cmake CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()

# The enabled suites of `exe` as "name count" pairs (names hold no spaces).
function(rk_list_suites exe folder out)
  execute_process(COMMAND "${exe}" --gtest_list_tests WORKING_DIRECTORY "${folder}" TIMEOUT 60
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot list the tests of ${exe} (${result}):\n${listing}${errors}")
  endif()
  # A printed parameter may hold list separators; only names are kept.
  string(REPLACE ";" "," listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  set(suite "")
  set(count 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+)\\.( +#.*)?$")
      if(count GREATER 0)
        list(APPEND suites "${suite} ${count}")
      endif()
      set(suite ${CMAKE_MATCH_1})
      set(count 0)
    elseif(line MATCHES "^  ([^ ]+)" AND NOT CMAKE_MATCH_1 MATCHES "^DISABLED_" AND NOT suite MATCHES
                                                                                    "(^|/)DISABLED_")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  if(count GREATER 0)
    list(APPEND suites "${suite} ${count}")
  endif()
  set(${out} ${suites} PARENT_SCOPE)
endfunction()

# Writes `file`: each suite of `exe` as one test run in `folder`, its first cost guess its case count times
# `ms_per_case`. A folder that gives no `ms_per_case` holds only quick cases: its suites run together, as one
# test named after the executable costed at 50 ms a case, since a sanitized process's start and exit cost
# more than most of those suites.
function(rk_write_suite_tests exe folder serial ms_per_case file)
  rk_list_suites("${exe}" "${folder}" suites)
  # Skipped only when no case passed and none failed: the summary ends with the list of skipped cases.
  set(nl "\n")
  set(skipped "\\[  PASSED  \\] 0 tests\\.${nl}\\[  SKIPPED \\] [0-9]+ tests?, listed below:${nl}")
  string(APPEND skipped "(\\[  SKIPPED \\] [^${nl}]*${nl})*$")
  string(CONCAT properties "WORKING_DIRECTORY [==[${folder}]==] RUN_SERIAL ${serial} ENVIRONMENT SDL_VIDEODRIVER=offscreen"
         " ENVIRONMENT_MODIFICATION SDL_AUDIODRIVER=set:dummy SKIP_REGULAR_EXPRESSION [==[${skipped}]==]")
  set(text "")
  set(together_cost 0)
  foreach(entry IN LISTS suites)
    string(REPLACE " " ";" entry "${entry}")
    list(GET entry 0 name)
    list(GET entry 1 cases)
    if(ms_per_case)
      math(EXPR cost "${cases} * ${ms_per_case}")
      string(APPEND text "add_test([==[${name}]==] [==[${exe}]==] [==[--gtest_filter=${name}.*]==])\n"
             "set_tests_properties([==[${name}]==] PROPERTIES COST ${cost} ${properties})\n")
    else()
      math(EXPR together_cost "${together_cost} + ${cases} * 50")
    endif()
  endforeach()
  if(together_cost GREATER 0)
    get_filename_component(target "${exe}" NAME_WE)
    string(APPEND text "add_test([==[${target}]==] [==[${exe}]==])\n"
           "set_tests_properties([==[${target}]==] PROPERTIES COST ${together_cost} ${properties})\n")
  endif()
  file(WRITE "${file}" "${text}")
endfunction()
