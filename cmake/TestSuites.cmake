# vx_add_test_suites(<program> FULL_UNWIND <suite regex>... X11_ONLY <test pattern>...)
#
# Makes one ctest test of each GoogleTest suite of <program>: the suite's tests run one
# after another in one process, named like the suite ("PathsTest", "Cases/BadMovieTest").
# A test process costs a second or more before its first test (the sanitizer runtime, Qt's
# start, the first fonts), so a process a suite keeps the whole run short on a small machine.
#
# The suites are read from the program when ctest starts, as GoogleTest's own discovery
# does in its PRE_TEST mode. Suites whose names match a FULL_UNWIND expression keep the
# program's own leak-check options (full unwinding); the others run with the frame-pointer
# unwinder, several times faster. Tests that match an X11_ONLY pattern (GoogleTest filter
# syntax) are left out of the suites: they need a real X server and run under Xvfb.
function(vx_add_test_suites program)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FULL_UNWIND;X11_ONLY")
    set(base "${CMAKE_CURRENT_BINARY_DIR}/${program}_suites")
    set(lister "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/list_test_suites.cmake")
    string(CONCAT content
        "if(EXISTS [==[$<TARGET_FILE:${program}>]==])\n"
        "  if(NOT EXISTS [==[${base}_tests.cmake]==] OR\n"
        "     NOT [==[${base}_tests.cmake]==] IS_NEWER_THAN [==[$<TARGET_FILE:${program}>]==] OR\n"
        "     NOT [==[${base}_tests.cmake]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")\n"
        "    set(VX_PROGRAM [==[$<TARGET_FILE:${program}>]==])\n"
        "    set(VX_TESTS_FILE [==[${base}_tests.cmake]==])\n"
        "    set(VX_FULL_UNWIND [==[${arg_FULL_UNWIND}]==])\n"
        "    set(VX_X11_ONLY [==[${arg_X11_ONLY}]==])\n"
        "    set(VX_LSAN_OPTIONS [==[${VX_TEST_LSAN_OPTIONS}]==])\n"
        "    include([==[${lister}]==])\n"
        "  endif()\n"
        "  include([==[${base}_tests.cmake]==])\n"
        "else()\n"
        "  add_test(${program}_NOT_BUILT ${program}_NOT_BUILT)\n"
        "endif()\n")
    file(GENERATE OUTPUT "${base}_include.cmake" CONTENT "${content}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
