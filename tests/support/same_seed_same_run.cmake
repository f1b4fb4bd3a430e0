# Two headless survival runs of the built-in player with the same seed end with the same summary:
# nothing in a session (turrets, element rolls, area effects, the player's decisions) depends on
# the wall clock, on memory addresses or on a random source but the seeded one.
foreach(run 1 2)
  file(REMOVE_RECURSE ${DATA}-${run})
  execute_process(COMMAND ${EXE} --headless --scene 4 --seed 7 --autoplay --seconds 900 --data-dir ${DATA}-${run}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run} exited ${status}")
  endif()
  string(REGEX MATCH "summary [^\n]*" summary${run} "${out}")
endforeach()
if(NOT summary1 STREQUAL summary2 OR summary1 STREQUAL "")
  message(FATAL_ERROR "the runs differ:\n${summary1}\n${summary2}")
endif()
message(STATUS "${summary1}")
