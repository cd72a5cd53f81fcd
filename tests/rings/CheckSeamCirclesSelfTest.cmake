# The seam check itself: on a small tree it must name the circle that runs
# from a seam down and back up into it (the message box's source calling a
# file that calls the box again) and pass the tree without it.
#
#   cmake -DCHECK=<CheckSeamCircles.cmake> -DWORK=<scratch folder> -P CheckSeamCirclesSelfTest.cmake
cmake_minimum_required(VERSION 3.25)
set(tree ${WORK}/src)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${tree}/platform/vb/MsgBox.h "#pragma once\n#include \"platform/vb/BoxStyles.h\"\n")
file(WRITE ${tree}/platform/vb/MsgBox.cpp "#include \"platform/vb/MsgBox.h\"\n#include \"platform/vb/LoggedBoxes.h\"\n")
file(WRITE ${tree}/platform/vb/BoxStyles.h "#pragma once\n")
file(WRITE ${tree}/platform/vb/LoggedBoxes.h "#pragma once\n")
file(WRITE ${tree}/platform/vb/LoggedBoxes.cpp "#include \"platform/vb/LoggedBoxes.h\"\n#include \"platform/vb/BoxStyles.h\"\n")
file(WRITE ${tree}/platform/ui/ModalSeam.cpp "#include \"platform/vb/MsgBox.h\"\n")
file(WRITE ${tree}/platform/ui/Form.cpp "#include \"platform/ui/ModalSeam.h\"\n#include \"platform/vb/MsgBox.h\"\n")
file(WRITE ${tree}/platform/ui/ModalSeam.h "#pragma once\n")

function(run_check expect_failure)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${tree} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expect_failure AND result EQUAL 0)
    message(FATAL_ERROR "The check passed a tree with a seam in a circle:\n${output}")
  endif()
  if(NOT expect_failure AND NOT result EQUAL 0)
    message(FATAL_ERROR "The check refused a tree without a circle:\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

run_check(FALSE)

# The log's boxes read the box's own header again: a circle through it.
file(WRITE ${tree}/platform/vb/LoggedBoxes.cpp "#include \"platform/vb/LoggedBoxes.h\"\n#include \"platform/vb/MsgBox.h\"\n")
run_check(TRUE)
set(expected "platform/vb/MsgBox: platform/vb/MsgBox -> platform/vb/LoggedBoxes -> platform/vb/MsgBox")
string(FIND "${output}" "${expected}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "The check did not report \"${expected}\":\n${output}")
endif()
message(STATUS "The seam check names a circle through a seam.")
