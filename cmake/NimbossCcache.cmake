# Compiles through ccache when it is installed, so a second build of the same sources (another
# preset's identical objects, a fresh clone, a branch switched back) takes the objects from the
# cache. A launcher given by the caller (CMAKE_<LANG>_COMPILER_LAUNCHER, as a cache or
# environment variable) is kept; -DNIMBOSS_USE_CCACHE=OFF turns this off.
#
# The launcher is a small script in the build folder that names the source folder as ccache's
# base folder, so a clone at another path hits the same entries, and leaves the working folder
# out of the hash (objects with debug information would otherwise differ by build folder).
# Settings already in the environment win.

option(NIMBOSS_USE_CCACHE "Compile through ccache when it is installed" ON)

if(NIMBOSS_USE_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER AND NOT CMAKE_C_COMPILER_LAUNCHER)
  find_program(NIMBOSS_CCACHE_PROGRAM ccache)
  if(NIMBOSS_CCACHE_PROGRAM)
    set(nimboss_launcher "${CMAKE_BINARY_DIR}/ccache-launcher")
    file(CONFIGURE OUTPUT "${nimboss_launcher}.in" CONTENT
         "#!/bin/sh\n\
: \"\${CCACHE_BASEDIR:=@CMAKE_SOURCE_DIR@}\"\n\
: \"\${CCACHE_NOHASHDIR:=true}\"\n\
export CCACHE_BASEDIR CCACHE_NOHASHDIR\n\
exec \"@NIMBOSS_CCACHE_PROGRAM@\" \"$@\"\n" @ONLY)
    file(COPY_FILE "${nimboss_launcher}.in" "${nimboss_launcher}" ONLY_IF_DIFFERENT)
    file(CHMOD "${nimboss_launcher}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                                                GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(CMAKE_C_COMPILER_LAUNCHER "${nimboss_launcher}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${nimboss_launcher}")
    message(STATUS "Compiling through ccache (${NIMBOSS_CCACHE_PROGRAM})")
  endif()
endif()
