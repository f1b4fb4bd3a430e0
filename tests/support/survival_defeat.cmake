# A survival run on map 1 where nobody defends: the zombies destroy the Core, the summary says
# "defeat" with the round reached, and the store holds that round as the best score.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${EXE} --headless --scene 4 --seed 1 --seconds 1200 --data-dir ${DATA}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit ${status}\n${err}")
endif()
if(NOT out MATCHES "summary {[^\n]*\"result\":\"defeat\"")
  message(FATAL_ERROR "no defeat in the summary:\n${out}")
endif()
string(REGEX MATCH "\"wave\":([0-9]+)" _ "${out}")
set(round ${CMAKE_MATCH_1})
execute_process(COMMAND sqlite3 ${DATA}/progress.db "SELECT value FROM prefs WHERE key = 'CurrentPlayerScore'"
                OUTPUT_VARIABLE stored OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE sqlite_status)
if(NOT sqlite_status EQUAL 0 OR NOT stored STREQUAL round)
  message(FATAL_ERROR "CurrentPlayerScore is '${stored}', the summary's round is ${round}")
endif()
message(STATUS "defeat at round ${round}, stored ${stored}")
