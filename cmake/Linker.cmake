# The linker. The test programs are large and are linked again whenever a
# library below them changes; LLVM's lld links them several times faster than
# the system's default linker. scripts/ensure-deps.sh installs it; without it
# (or with -DTOLBRANE_LLD=OFF) the compiler's default linker is used.
option(TOLBRANE_LLD "Link with lld when the compiler accepts -fuse-ld=lld" ON)
if(TOLBRANE_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld TOLBRANE_HAS_LLD)
  if(TOLBRANE_HAS_LLD)
    add_link_options(-fuse-ld=lld)
  else()
    message(STATUS "lld not found: linking with the default linker (scripts/ensure-deps.sh installs lld)")
  endif()
endif()
