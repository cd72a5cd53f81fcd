# Checks every #include "folder/..." under SOURCE against the ring table that
# the build wrote (TABLE: lines "folder|library|reach"): a file may include
# headers of its own folder and of the folders its folder reaches, nothing
# else. Headers that no target compiles are checked too. Also:
# - the embedded backend's T-SQL and SQLite helpers stay inside the platform
#   and the embedded hospital database;
# - settings go through the platform's settings store, never QSettings.
#
#   cmake -DSOURCE=<src> -DTABLE=<table.txt> -P CheckRings.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE OR NOT TABLE)
  message(FATAL_ERROR "Usage: cmake -DSOURCE=<src> -DTABLE=<table> -P CheckRings.cmake")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/RingTable.cmake)
tolbrane_read_ring_table(${TABLE})

# The folder a path under SOURCE (or an include path) belongs to: the longest
# table folder it lies in; "" for none.
function(folder_of path out)
  set(best "")
  set(best_length 0)
  foreach(folder ${folders})
    string(LENGTH "${folder}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${folder}/" AND length GREATER best_length)
      set(best ${folder})
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(violations "")
file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*.h ${SOURCE}/*.cpp)
list(SORT files)
foreach(file ${files})
  folder_of("${file}" owner)
  if(NOT owner)
    list(APPEND violations "${file}: lies in no declared folder")
    continue()
  endif()

  file(STRINGS ${SOURCE}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT header MATCHES "/")
      continue()
    endif()
    folder_of("${header}" target)
    if(NOT target)
      string(REGEX REPLACE "/.*" "" first "${header}")
      if(IS_DIRECTORY ${SOURCE}/${first})
        list(APPEND violations "${file}: includes ${header}, which lies in no declared folder")
      endif()
      continue()
    endif()
    list(FIND REACH_${owner} ${target} allowed)
    if(allowed EQUAL -1)
      list(APPEND violations "${file}: includes ${header}, but ${owner} may not use ${target}")
    endif()
    if(header MATCHES "^platform/db/(Tsql|Sqlite)" AND NOT owner MATCHES "^platform/|^hospital/db$")
      list(APPEND violations "${file}: includes ${header}, a helper of the embedded backend")
    endif()
  endforeach()

  if(NOT file STREQUAL "platform/ui/SettingsStore.cpp")
    file(STRINGS ${SOURCE}/${file} settings REGEX "^[ \t]*#[ \t]*include[ \t]*<QSettings>")
    if(settings)
      list(APPEND violations "${file}: uses QSettings; settings go through platform/ui/SettingsStore.h")
    endif()
  endif()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes that cross the rings:\n  ${text}")
endif()
list(LENGTH files checked)
message(STATUS "${checked} files keep to the rings.")
