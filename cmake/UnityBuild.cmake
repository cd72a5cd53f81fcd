# Unity builds. Each library and test program compiles its sources in
# batches, one compiler run per batch: Qt's and GoogleTest's headers are then
# parsed, and their templates and inline functions compiled, once per batch
# instead of once per source, which is most of a build's time.
#
# A library or test program is one batch: every compilation pays for loading
# the precompiled header (some 200 MB) whatever it then compiles, and compiles
# again the templates and inline functions its batch shares with the others.
# A clean build compiled the libraries in batches of eight before; in one
# batch each, it does some 390 s less work (docs/development.md, the clean build).
# Editing one source compiles its whole library again: while editing,
# -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 compiles batches of eight, and
# -DCMAKE_UNITY_BUILD=OFF every source on its own.
#
# In a batch, the sources of one library or test program share one
# translation unit, so a name a source keeps to itself (its anonymous
# namespace, a static or a const at namespace scope, a using-declaration)
# must not be one another source of the same library or test program also
# keeps to itself. A clash of the same kind fails with "redefinition of ...
# {anonymous}::name" or an ambiguous call; but a helper of the same name with
# other parameters compiles, and a later source's call may then take the
# earlier source's overload. The ctest unity.file_local_names
# (scripts/check-file-local-names.sh) names every such name. Where the two
# sources hold the same rule, share it in a header of their folder; where the
# names only meet, give the helper a name of its own. A source listed below
# compiles on its own, outside its batch, and pays for loading the
# precompiled header (some 200 MB) and compiling Qt's templates again: list
# one only while its clash cannot be mended.
if(NOT DEFINED CMAKE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON CACHE BOOL "Compile each target's sources in batches")
endif()
if(NOT DEFINED CMAKE_UNITY_BUILD_BATCH_SIZE)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 0 CACHE STRING "Sources per unity batch (0: all of a target)")
endif()
set(TOLBRANE_TEST_UNITY_BATCH_SIZE 0 CACHE STRING "Sources per unity batch of a test program (0: all of it)")

# GCC takes a source included into a batch for a header and warns about each
# test fixture kept in an anonymous namespace (-Wsubobject-linkage); compiled
# alone the same source is fine, so the warning says nothing in a batch.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()

set(TOLBRANE_COMPILED_ALONE)
list(TRANSFORM TOLBRANE_COMPILED_ALONE PREPEND ${PROJECT_SOURCE_DIR}/)

# Marks those of sources that must compile on their own (call it where the
# target using them is made).
function(tolbrane_unity_exceptions)
  foreach(source ${ARGN})
    if(source IN_LIST TOLBRANE_COMPILED_ALONE)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Qt's generated code (moc) compiles in the target's own batches. Left alone,
# a target's moc output is one more compilation of its own, which loads the
# precompiled header (some 200 MB) whatever it holds: about 5 s of processor
# time each for a file that is often empty, some 150 s of a clean build. A
# source of the target's includes that file instead, and the file itself is
# compiled no more; it still lists every moc output the target needs.
function(tolbrane_moc_in_batches target)
  get_target_property(automoc ${target} AUTOMOC)
  if(NOT automoc)
    return()
  endif()
  tolbrane_moc_own_headers(${target})
  set(mocs ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp)
  set(includer ${CMAKE_CURRENT_BINARY_DIR}/${target}_mocs.cpp)
  file(CONFIGURE OUTPUT ${includer} CONTENT "// Qt's generated code for ${target}, compiled in its batches.\n#include \"${mocs}\"\n")
  set_source_files_properties(${includer} PROPERTIES SKIP_AUTOGEN ON)
  target_sources(${target} PRIVATE ${includer})
  set_source_files_properties(${mocs} PROPERTIES HEADER_FILE_ONLY ON)
endfunction()
