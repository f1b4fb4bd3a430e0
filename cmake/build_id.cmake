# The build id: a digest of every file that decides how the game plays, so a recording made by one
# build is not played by another that may play it differently, even under the same version number.
# The build runs this script every time (cmake -P); it writes the source file only when the digest
# changed, so an unchanged tree compiles nothing again.
#
#   cmake -DSOURCE_DIR=<tree> -DOUTPUT=<file.cpp> -P build_id.cmake
#
# The digest covers the files under the game's folders and the build's own files, by their paths
# relative to the tree and their contents, in sorted order: two machines building the same tree
# (from git or from a tarball) get the same id, and no time or absolute path enters it.
# The tests, benchmarks, tools and documents do not change how the game plays and are left out.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT OUTPUT)
  message(FATAL_ERROR "build_id.cmake needs -DSOURCE_DIR=<tree> and -DOUTPUT=<file>")
endif()

set(game_folders engine services game content backend app cmake)
set(files "")
foreach(folder IN LISTS game_folders)
  file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*)
  list(APPEND files ${found})
endforeach()
if(EXISTS ${SOURCE_DIR}/CMakeLists.txt)
  list(APPEND files CMakeLists.txt)
endif()
# An editor's swap and backup files are not part of the tree.
list(FILTER files EXCLUDE REGEX "(^|/)\\.|~$")
list(SORT files)

set(manifest "")
foreach(file IN LISTS files)
  file(SHA256 ${SOURCE_DIR}/${file} digest)
  string(APPEND manifest "${file}\n${digest}\n")
endforeach()
string(SHA256 whole "${manifest}")
string(SUBSTRING ${whole} 0 16 build_id)

set(text "// Written by the build (cmake/build_id.cmake): the digest of the game's sources it was built from.
#include \"engine/core/Application.h\"

namespace engine {
std::string_view Application::buildId() { return \"${build_id}\"; }
}  // namespace engine
")
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
  message(STATUS "Build id ${build_id}")
endif()
