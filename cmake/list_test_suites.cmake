# Run by ctest (see TestSuites.cmake): lists the suites of VX_PROGRAM and writes one
# add_test a suite into VX_TESTS_FILE.
execute_process(COMMAND "${VX_PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result
                TIMEOUT 120)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${VX_PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(suite "")
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ ]+)" AND NOT suite STREQUAL "")
        # A suite of only disabled tests (helpers that other tests start) gets no test.
        set(test "${CMAKE_MATCH_1}")
        list(FIND suites "${suite}" known)
        if(known EQUAL -1 AND NOT test MATCHES "^DISABLED_")
            list(APPEND suites "${suite}")
        endif()
    endif()
endforeach()

set(script "")
foreach(suite IN LISTS suites)
    set(environment "QT_QPA_PLATFORM=offscreen")
    set(full_unwind FALSE)
    foreach(pattern IN LISTS VX_FULL_UNWIND)
        if(suite MATCHES "${pattern}")
            set(full_unwind TRUE)
        endif()
    endforeach()
    if(NOT full_unwind)
        list(APPEND environment "LSAN_OPTIONS=${VX_LSAN_OPTIONS}:fast_unwind_on_malloc=1")
    endif()
    string(APPEND script
        "add_test([==[${suite}]==] [==[${VX_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${suite}]==] PROPERTIES ENVIRONMENT [==[${environment}]==]\n"
        "    SKIP_REGULAR_EXPRESSION [==[\\[  PASSED  \\] 0 tests\\.]==])\n")
endforeach()
file(WRITE "${VX_TESTS_FILE}" "${script}")
