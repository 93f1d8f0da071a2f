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
# The tests that need a real X server (VX_X11_ONLY, GoogleTest filter patterns) run only
# under Xvfb (CMakeLists.txt): the offscreen suites leave them out, and a suite of nothing
# else gets no offscreen test.
set(x11_expressions)
foreach(pattern IN LISTS VX_X11_ONLY)
    string(REPLACE "." "\\." expression "${pattern}")
    string(REPLACE "*" ".*" expression "${expression}")
    string(REPLACE "?" "." expression "${expression}")
    list(APPEND x11_expressions "^${expression}$")
endforeach()
list(JOIN VX_X11_ONLY ":" x11_filter)

set(suites)
set(suite "")
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ ]+)" AND NOT suite STREQUAL "")
        # A suite of only disabled tests (helpers that other tests start) gets no test.
        set(test "${CMAKE_MATCH_1}")
        set(x11_only FALSE)
        foreach(expression IN LISTS x11_expressions)
            if("${suite}.${test}" MATCHES "${expression}")
                set(x11_only TRUE)
            endif()
        endforeach()
        list(FIND suites "${suite}" known)
        if(known EQUAL -1 AND NOT test MATCHES "^DISABLED_" AND NOT x11_only)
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
    set(filter "${suite}.*")
    if(NOT x11_filter STREQUAL "")
        string(APPEND filter "-${x11_filter}")
    endif()
    # The test programs end with 77 when every test that ran was skipped (and with 1 on any
    # failure): only then is a suite reported as skipped.
    string(APPEND script
        "add_test([==[${suite}]==] [==[${VX_PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
        "set_tests_properties([==[${suite}]==] PROPERTIES ENVIRONMENT [==[${environment}]==]\n"
        "    SKIP_RETURN_CODE 77)\n")
endforeach()
file(WRITE "${VX_TESTS_FILE}" "${script}")
