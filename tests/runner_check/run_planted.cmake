# Runs the planted suites (planted_suites.cpp) through the suite listing that the real test
# programs use (list_test_suites.cmake) and a ctest of their own, and checks what ctest
# makes of them: a failing suite fails the run, a suite of skipped tests is reported as
# skipped, and with VX_FAIL_ON_SKIP every skipped test fails its suite, named.
# Arguments: VX_PROGRAM, VX_LISTER, VX_WORK.
file(REMOVE_RECURSE "${VX_WORK}")
file(MAKE_DIRECTORY "${VX_WORK}")
set(VX_TESTS_FILE "${VX_WORK}/planted_tests.cmake")
set(VX_FULL_UNWIND "")
set(VX_X11_ONLY "PlantedX11.*")
set(VX_LSAN_OPTIONS "")
include("${VX_LISTER}")
file(WRITE "${VX_WORK}/CTestTestfile.cmake" "include([==[${VX_TESTS_FILE}]==])\n")

function(run_ctest fail_on_skip result_var output_var)
    set(ENV{VX_FAIL_ON_SKIP} "${fail_on_skip}")
    execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" --output-on-failure
                    WORKING_DIRECTORY "${VX_WORK}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors
                    TIMEOUT 300)
    set(${result_var} "${result}" PARENT_SCOPE)
    set(${output_var} "${output}${errors}" PARENT_SCOPE)
endfunction()

set(failures "")
macro(expect condition what)
    cmake_language(EVAL CODE "
        if(NOT (${condition}))
            string(APPEND failures \"  ${what}\\n\")
        endif()")
endmacro()

# Skips allowed: the failing suite alone fails the run.
run_ctest("" result output)
expect("NOT result EQUAL 0" "a failing suite must fail ctest")
expect("output MATCHES \"PlantedFailure [.]+[*]+Failed\"" "PlantedFailure reported as failed")
expect("output MATCHES \"PlantedPass [.]+ +Passed\"" "PlantedPass reported as passed")
expect("output MATCHES \"PlantedSkip [.]+[*]+Skipped\"" "PlantedSkip reported as skipped")
expect("output MATCHES \"PlantedMixed [.]+ +Passed\"" "PlantedMixed reported as passed")
expect("NOT output MATCHES \"Test +#[0-9]+: PlantedX11\"" "the X11-only suite left out")
set(first_output "${output}")

# Every test must run: each suite with a skipped test fails, and the test is named.
run_ctest("1" result output)
expect("NOT result EQUAL 0" "skipped tests must fail ctest under VX_FAIL_ON_SKIP")
expect("output MATCHES \"PlantedSkip [.]+[*]+Failed\"" "PlantedSkip failed under VX_FAIL_ON_SKIP")
expect("output MATCHES \"PlantedMixed [.]+[*]+Failed\"" "PlantedMixed failed under VX_FAIL_ON_SKIP")
expect("output MATCHES \"skipped: PlantedSkip.IsSkipped\"" "the skipped test of PlantedSkip named")
expect("output MATCHES \"skipped: PlantedMixed.IsSkipped\"" "the skipped test of PlantedMixed named")
expect("output MATCHES \"PlantedPass [.]+ +Passed\"" "PlantedPass still passes")

if(NOT failures STREQUAL "")
    message(FATAL_ERROR "The test runner misreports planted suites:\n${failures}\n"
                        "ctest said, without VX_FAIL_ON_SKIP:\n${first_output}\n"
                        "and with it:\n${output}")
endif()
message(STATUS "The test runner reports the planted failures and skips as it should")
