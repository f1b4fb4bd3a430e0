# The build id is a digest of the game's sources alone: two copies of one tree in different
# folders get the same id; an edit, a new file or a renamed file under the game's folders gives a
# new one; the tests and documents, and an editor's hidden files, leave it as it is; and a tree
# that did not change does not have its file written again (which would compile it again).
file(REMOVE_RECURSE ${WORK})

function(make_tree tree)
  file(WRITE ${tree}/CMakeLists.txt "project(Tree)\n")
  file(WRITE ${tree}/engine/core/Clock.cpp "float step = 0.02f;\n")
  file(WRITE ${tree}/game/combat/Turret.h "int range = 15;\n")
  file(WRITE ${tree}/content/data/waves.json "{\"zombies\": 4}\n")
  file(WRITE ${tree}/tests/Turret_test.cpp "// a test\n")
  file(WRITE ${tree}/docs/notes.md "notes\n")
endfunction()

# Runs the script on `tree` into `out`; sets `var` to the id the file holds.
function(build_id tree out var)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DOUTPUT=${out} -P ${SCRIPT}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the build id script failed on ${tree}:\n${err}")
  endif()
  file(READ ${out} text)
  string(REGEX MATCH "return \"([0-9a-f]+)\"" found "${text}")
  string(LENGTH "${CMAKE_MATCH_1}" digits)
  if(NOT digits EQUAL 16)
    message(FATAL_ERROR "no 16-digit id in ${out}:\n${text}")
  endif()
  set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

function(expect what a b same)
  if(same AND NOT a STREQUAL b)
    message(FATAL_ERROR "${what}: the id changed (${a}, then ${b})")
  elseif(NOT same AND a STREQUAL b)
    message(FATAL_ERROR "${what}: the id stayed ${a}")
  endif()
  message(STATUS "${what}: ${a} -> ${b}")
endfunction()

set(first ${WORK}/one/tree)
set(second ${WORK}/two/another-name)
make_tree(${first})
make_tree(${second})
build_id(${first} ${WORK}/one.cpp id_first)
build_id(${second} ${WORK}/two.cpp id_second)
expect("the same tree in another folder" ${id_first} ${id_second} TRUE)

# Left out: tests, documents, hidden files.
file(APPEND ${second}/tests/Turret_test.cpp "// another\n")
file(APPEND ${second}/docs/notes.md "more\n")
file(WRITE ${second}/game/combat/.Turret.h.swp "swap")
build_id(${second} ${WORK}/two.cpp id)
expect("tests, documents and hidden files edited" ${id_first} ${id} TRUE)

# Counted: an edit, a new file, a file renamed, the content data, the build's own file.
set(changes "edit;new;rename;data;build")
foreach(change IN LISTS changes)
  set(tree ${WORK}/${change})
  make_tree(${tree})
  if(change STREQUAL edit)
    file(WRITE ${tree}/game/combat/Turret.h "int range = 16;\n")
  elseif(change STREQUAL new)
    file(WRITE ${tree}/app/Extra.cpp "\n")
  elseif(change STREQUAL rename)
    file(RENAME ${tree}/game/combat/Turret.h ${tree}/game/combat/Tower.h)
  elseif(change STREQUAL data)
    file(WRITE ${tree}/content/data/waves.json "{\"zombies\": 5}\n")
  else()
    file(APPEND ${tree}/CMakeLists.txt "add_compile_options(-ffast-math)\n")
  endif()
  build_id(${tree} ${WORK}/${change}.cpp id)
  expect("${change}" ${id_first} ${id} FALSE)
endforeach()

# An unchanged tree: the file is left as it was, old time and all.
execute_process(COMMAND touch -d "2001-02-03 04:05:06" ${WORK}/one.cpp)
build_id(${first} ${WORK}/one.cpp id)
file(TIMESTAMP ${WORK}/one.cpp written "%Y-%m-%d" UTC)
if(NOT written STREQUAL "2001-02-03")
  message(FATAL_ERROR "the build id file of an unchanged tree was written again (${written})")
endif()
