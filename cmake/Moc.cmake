# Qt's generated code (moc). moc reads a header as the compiler reads it,
# following every include it can find: given Qt's and the system's include
# folders, as the build gives it, it reads most of Qt's widget headers again
# for each header, some 1.5 s of processor time each, about 130 s of a clean
# build. What it writes for the program's classes needs only the program's
# headers (the macros and names of its own classes), and is the same without
# Qt's: those give only includes Qt's headers ask for their own classes'
# generated code, which the target's batch holds anyway. So moc runs through
# a script that passes it only the include folders of the sources and of the
# build (each library's ring folder).
# -DTOLBRANE_MOC_ALL_INCLUDES=ON runs moc as Qt's build files do.
option(TOLBRANE_MOC_ALL_INCLUDES "Run moc with every include folder of its target" OFF)
if(NOT TOLBRANE_MOC_ALL_INCLUDES)
  get_target_property(TOLBRANE_QT_MOC Qt6::moc LOCATION)
  set(moc_script ${PROJECT_BINARY_DIR}/moc-own-headers.sh)
  file(CONFIGURE OUTPUT ${moc_script}.in @ONLY CONTENT [=[#!/bin/sh
# moc, given only the include folders of the project (cmake/Moc.cmake).
for argument; do
  shift
  case $argument in
    -I@PROJECT_SOURCE_DIR@/*|-I@PROJECT_BINARY_DIR@/*) set -- "$@" "$argument" ;;
    -I*) ;;
    *) set -- "$@" "$argument" ;;
  esac
done
exec "@TOLBRANE_QT_MOC@" "$@"
]=])
  file(COPY_FILE ${moc_script}.in ${moc_script} ONLY_IF_DIFFERENT)
  file(CHMOD ${moc_script} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
       WORLD_READ WORLD_EXECUTE)
  set(TOLBRANE_MOC_SCRIPT ${moc_script})
endif()

# Runs target's moc through that script (called where its moc output is put
# in its batches).
function(tolbrane_moc_own_headers target)
  if(TOLBRANE_MOC_SCRIPT)
    set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${TOLBRANE_MOC_SCRIPT})
  endif()
endfunction()
