# The built-in player on survival map 1 with seed 1: it builds and upgrades through taps, holds
# out for at least 20 rounds, and so opens survival map 2 in the store.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${EXE} --headless --scene 4 --seed 1 --autoplay --seconds 5400 --data-dir ${DATA}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit ${status}\n${err}")
endif()
string(REGEX MATCH "summary [^\n]*" summary "${out}")
string(REGEX MATCH "\"wave\":([0-9]+)" _ "${summary}")
if(CMAKE_MATCH_1 LESS 20)
  message(FATAL_ERROR "the built-in player reached only round ${CMAKE_MATCH_1}:\n${summary}")
endif()
execute_process(COMMAND sqlite3 ${DATA}/progress.db "SELECT value FROM prefs WHERE key = 'levelReachedSurvival'"
                OUTPUT_VARIABLE unlocked OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT unlocked STREQUAL "2")
  message(FATAL_ERROR "levelReachedSurvival is '${unlocked}'\n${summary}")
endif()
message(STATUS "${summary}")
