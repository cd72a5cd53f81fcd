# Proves that each library's include folder lets the compiler find exactly
# the folders the ring table allows: for every library and every folder, a
# header of that folder must be found when allowed and must not be found
# otherwise (__has_include searches as #include does).
#
#   cmake -DSOURCE=<src> -DTABLE=<table.txt> -DRINGS=<build/rings>
#         -DCOMPILER=<c++> -DWORK=<scratch folder> -P ProbeRingScopes.cmake
cmake_minimum_required(VERSION 3.25)
foreach(required SOURCE TABLE RINGS COMPILER WORK)
  if(NOT ${required})
    message(FATAL_ERROR "ProbeRingScopes.cmake needs -D${required}=...")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/RingTable.cmake)
tolbrane_read_ring_table(${TABLE})
# One header that stands for each folder (none for a folder without headers).
foreach(folder ${folders})
  file(GLOB_RECURSE headers RELATIVE ${SOURCE} ${SOURCE}/${folder}/*.h)
  list(SORT headers)
  set(HEADER_${folder} "")
  if(headers)
    list(GET headers 0 HEADER_${folder})
  endif()
endforeach()

file(MAKE_DIRECTORY ${WORK})
set(failures "")
foreach(folder ${folders})
  set(probe ${WORK}/${LIBRARY_${folder}}.cpp)
  set(text "// Which folders ${folder} can see.\n")
  foreach(other ${folders})
    if(NOT HEADER_${other})
      continue()
    endif()
    list(FIND REACH_${folder} ${other} allowed)
    if(allowed EQUAL -1)
      string(APPEND text "#if __has_include(\"${HEADER_${other}}\")\n#error \"${folder} can see ${other}\"\n#endif\n")
    else()
      string(APPEND text "#if !__has_include(\"${HEADER_${other}}\")\n#error \"${folder} cannot see ${other}\"\n#endif\n")
    endif()
  endforeach()
  file(WRITE ${probe} "${text}")
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only -I ${RINGS}/${LIBRARY_${folder}} ${probe}
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    list(APPEND failures "${errors}")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "Include folders that do not match the ring table:\n${failures}")
endif()
list(LENGTH folders count)
message(STATUS "The include folders of ${count} libraries see exactly what the table allows.")
