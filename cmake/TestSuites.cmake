# One CTest test per GoogleTest suite: the suite's cases run in one process.
# Starting a test process (loading Qt, the fonts, the offscreen platform)
# costs more than most cases do; with a process per case, starting them was
# two thirds of the test run's processor time.
#
# The suites are listed when ctest starts, from the program as built, as
# GoogleTest's own discovery does; a test is named <area>/<suite>, e.g.
# cashsales/CashSale. One case alone: build/tests/tests_<area>
# --gtest_filter=<suite>.<case>.

set(TOLBRANE_LIST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ListTestSuites.cmake)

# tolbrane_test_suites(<test program> <area>)
function(tolbrane_test_suites target area)
  set(listed ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(loader ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  file(GENERATE OUTPUT ${loader} CONTENT
"set(program [==[$<TARGET_FILE:${target}>]==])
set(listed [==[${listed}]==])
if(NOT EXISTS \"\${listed}\" OR \"\${program}\" IS_NEWER_THAN \"\${listed}\")
  include([==[${TOLBRANE_LIST_SUITES_SCRIPT}]==])
  tolbrane_list_suites(\"\${program}\" [==[${area}]==] \"\${listed}\")
endif()
include(\"\${listed}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${loader})
endfunction()
