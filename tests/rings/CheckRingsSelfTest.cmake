# The ring check itself: on a small tree it must name every crossing (an
# arrow the table does not allow, a header in no folder, a backend helper
# outside the platform, QSettings outside the settings store) and pass a tree
# that keeps to its table.
#
#   cmake -DCHECK=<CheckRings.cmake> -DWORK=<scratch folder> -P CheckRingsSelfTest.cmake
cmake_minimum_required(VERSION 3.25)
set(tree ${WORK}/src)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/table.txt "platform/db|tolbrane_db|\ncore|tolbrane_core|platform/db\nshell|tolbrane_shell|core,platform/db\n")
file(WRITE ${tree}/platform/db/TsqlValues.h "#pragma once\n")
file(WRITE ${tree}/platform/db/Connection.h "#pragma once\n#include \"platform/db/TsqlValues.h\"\n")
file(WRITE ${tree}/shell/MainWindow.h "#pragma once\n#include \"core/Routines.h\"\n")
file(WRITE ${tree}/core/Routines.h "#pragma once\n#include \"platform/db/Connection.h\"\n")

function(run_check expect_failure)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${tree} -DTABLE=${WORK}/table.txt -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expect_failure AND result EQUAL 0)
    message(FATAL_ERROR "The check passed a tree that crosses the rings:\n${output}")
  endif()
  if(NOT expect_failure AND NOT result EQUAL 0)
    message(FATAL_ERROR "The check refused a tree that keeps to the rings:\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

run_check(FALSE)

# Crossings, each in a file of its own, including a header nothing compiles.
file(WRITE ${tree}/core/Startup.h "#pragma once\n  #  include \"shell/MainWindow.h\"\n")
file(WRITE ${tree}/core/Values.cpp "#include \"platform/db/TsqlValues.h\"\n")
file(WRITE ${tree}/core/Options.cpp "#include <QSettings>\n")
file(WRITE ${tree}/core/Stray.cpp "#include \"hospital/Nothing.h\"\n")
file(WRITE ${tree}/hospital/Nothing.h "#pragma once\n")
run_check(TRUE)
foreach(expected
    "core/Startup.h: includes shell/MainWindow.h, but core may not use shell"
    "core/Values.cpp: includes platform/db/TsqlValues.h, a helper of the embedded backend"
    "core/Options.cpp: uses QSettings"
    "core/Stray.cpp: includes hospital/Nothing.h, which lies in no declared folder"
    "hospital/Nothing.h: lies in no declared folder")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The check did not report \"${expected}\":\n${output}")
  endif()
endforeach()
message(STATUS "The ring check names every crossing.")
