# The rings the build enforces.
#
# Every folder of src/ that holds code is one static library. A folder names
# the folders it uses (USES); they must be declared before it, so the arrows
# can only run one way. Each target compiles with an include folder of its own
# (build/rings/<target>) that holds links to exactly the folders it may see:
# its own and everything its USES reach. Including a header of any other
# folder fails to compile. tests/rings checks the same table against every
# #include of src/, headers no target compiles included.

set(TOLBRANE_SOURCE_ROOT ${PROJECT_SOURCE_DIR}/src)
set(TOLBRANE_RINGS_DIR ${PROJECT_BINARY_DIR}/rings)
# The table the ring checks read: one line per folder, "folder|library|reach".
set(TOLBRANE_RING_TABLE ${TOLBRANE_RINGS_DIR}/table.txt)
file(MAKE_DIRECTORY ${TOLBRANE_RINGS_DIR})
file(WRITE ${TOLBRANE_RING_TABLE} "")

# The folders a list of folders reaches: themselves and all they use.
function(tolbrane_reach out)
  set(reach "")
  foreach(folder ${ARGN})
    get_property(library GLOBAL PROPERTY TOLBRANE_LIBRARY_${folder})
    if(NOT library)
      message(FATAL_ERROR "Folder '${folder}' is used before it is declared with tolbrane_folder().")
    endif()
    get_property(folder_reach GLOBAL PROPERTY TOLBRANE_REACH_${folder})
    list(APPEND reach ${folder} ${folder_reach})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

# Gives target an include folder holding links to the folders given and all
# they use, and nothing else.
function(tolbrane_scope target)
  tolbrane_reach(reach ${ARGN})
  set(scope ${TOLBRANE_RINGS_DIR}/${target})
  file(REMOVE_RECURSE ${scope})
  file(MAKE_DIRECTORY ${scope})
  foreach(folder ${reach})
    get_filename_component(parent ${scope}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${TOLBRANE_SOURCE_ROOT}/${folder} ${scope}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PRIVATE ${scope})
endfunction()

# tolbrane_folder(<folder under src> [LIBRARY <name>] [USES <folder>...] [LINKS <target>...])
# One static library of the folder's sources (sub-folders included, except
# tools/ and the program's main.cpp, which executables take). The library is
# named tolbrane_<last part of the folder> unless LIBRARY names it.
function(tolbrane_folder folder)
  cmake_parse_arguments(ARG "" "LIBRARY" "USES;LINKS" ${ARGN})
  get_property(known GLOBAL PROPERTY TOLBRANE_LIBRARY_${folder})
  if(known)
    message(FATAL_ERROR "Folder '${folder}' is declared twice.")
  endif()
  if(ARG_LIBRARY)
    set(name ${ARG_LIBRARY})
  else()
    get_filename_component(last ${folder} NAME)
    set(name tolbrane_${last})
  endif()

  set(dir ${TOLBRANE_SOURCE_ROOT}/${folder})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  list(FILTER sources EXCLUDE REGEX "/tools/")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  tolbrane_unity_exceptions(${sources})
  # A folder of headers only (placeholder forms) still makes a library.
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(NOT compiled)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// nothing compiled here yet\n")
    list(APPEND sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  tolbrane_precompiled(${name})
  tolbrane_moc_in_batches(${name})

  tolbrane_reach(used_reach ${ARG_USES})
  set_property(GLOBAL PROPERTY TOLBRANE_REACH_${folder} ${used_reach})
  set_property(GLOBAL PROPERTY TOLBRANE_LIBRARY_${folder} ${name})
  tolbrane_scope(${name} ${folder})

  set(used_libraries "")
  foreach(used ${ARG_USES})
    get_property(library GLOBAL PROPERTY TOLBRANE_LIBRARY_${used})
    list(APPEND used_libraries ${library})
  endforeach()
  target_link_libraries(${name} PUBLIC ${used_libraries} ${ARG_LINKS})

  list(JOIN used_reach "," reach_text)
  file(APPEND ${TOLBRANE_RING_TABLE} "${folder}|${name}|${reach_text}\n")
endfunction()

# The libraries of some folders (for executables and tests).
function(tolbrane_libraries out)
  set(libraries "")
  foreach(folder ${ARGN})
    get_property(library GLOBAL PROPERTY TOLBRANE_LIBRARY_${folder})
    list(APPEND libraries ${library})
  endforeach()
  set(${out} ${libraries} PARENT_SCOPE)
endfunction()

# Test programs are compiled without optimisation: they are most of the
# build's compile time, optimising them takes well over half of it, and the
# time a test takes is spent in the program's libraries, which stay optimised.
# -DTOLBRANE_OPTIMISE_TESTS=ON compiles them as the program is compiled.
option(TOLBRANE_OPTIMISE_TESTS "Optimise the test programs as the program is optimised" OFF)
function(tolbrane_quick_compile target)
  if(NOT TOLBRANE_OPTIMISE_TESTS)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# One test executable per tested folder; every GoogleTest suite becomes a
# CTest test (cmake/TestSuites.cmake). A test sees and links the folders it USES (the tested folder first)
# and the shared fixtures.
function(tolbrane_tests name)
  cmake_parse_arguments(ARG "" "DIR" "USES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  tolbrane_test_program(${name} SOURCES ${sources} USES ${ARG_USES})
  string(REGEX REPLACE "^tests_" "" area ${name})
  tolbrane_test_suites(${name} ${area})
endfunction()

# tolbrane_test_program(<name> SOURCES <source>... USES <folder>...): a test
# program of the sources, seeing the folders it USES and the shared fixtures.
function(tolbrane_test_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;USES" ${ARGN})
  tolbrane_unity_exceptions(${ARG_SOURCES})
  add_executable(${name} ${ARG_SOURCES})
  tolbrane_scope(${name} ${ARG_USES} ${TOLBRANE_TEST_SUPPORT_USES})
  tolbrane_libraries(libraries ${ARG_USES})
  target_link_libraries(${name} PRIVATE ${libraries} tolbrane_testsupport)
  tolbrane_quick_compile(${name})
  tolbrane_precompiled(${name} TESTS)
  # A test program's sources go in one batch: each batch pays for loading the
  # precompiled header (some 200 MB) whatever it holds, about a third of the
  # time a batch of eight unoptimised tests takes.
  if(DEFINED TOLBRANE_TEST_UNITY_BATCH_SIZE)
    set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${TOLBRANE_TEST_UNITY_BATCH_SIZE})
  endif()
  tolbrane_moc_in_batches(${name})
endfunction()
