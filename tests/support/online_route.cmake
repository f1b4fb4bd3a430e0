# The built-in player's online route with the local services, from a fresh data folder: the first
# run signs in, types its nickname on the nickname panel, plays survival map 1 past round 20 until
# the defeat writes its best round, and the achievements screen shows the first zombie and survival
# map 1 done. The leaderboard shows the record as it was read when the menu started, so the round
# appears on the next start: the second run, signed in again from the same folder, finds its
# nickname on map 1's table with that round and stops there.
file(REMOVE_RECURSE ${DATA})
set(nickname "RoundRunner")

# Runs the route once and leaves its summary's JSON in `summary`.
function(run_route label)
  execute_process(COMMAND ${EXE} --headless --scene 1 --seed 1 --autoplay --menu-route online --nickname ${nickname}
                          --seconds 7200 --data-dir ${DATA}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${label}: exit ${status}\n${err}")
  endif()
  string(REGEX MATCH "summary ({[^\n]*})" _ "${out}")
  if(NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "${label}: no summary\n${out}")
  endif()
  set(summary "${CMAKE_MATCH_1}" PARENT_SCOPE)
  set(log "${err}${out}" PARENT_SCOPE)
endfunction()

function(expect label key wanted)
  string(JSON got GET "${summary}" ${key})
  if(NOT got STREQUAL wanted)
    message(FATAL_ERROR "${label}: ${key} is '${got}', not '${wanted}'\n${summary}")
  endif()
endfunction()

function(expect_achievements label)
  foreach(title "First zombie down" "Survive 20 rounds on map 1")
    string(JSON unlocked GET "${summary}" achievements_unlocked)
    string(FIND "${unlocked}" "\"${title}\"" at)
    if(at LESS 0)
      message(FATAL_ERROR "${label}: the achievements screen does not show '${title}' unlocked\n${summary}")
    endif()
  endforeach()
endfunction()

run_route("first run")
foreach(key route_complete signed_in)
  expect("first run" ${key} ON)
endforeach()
expect("first run" nickname ${nickname})
if(NOT log MATCHES "menu autoplay: the nickname panel took ${nickname}")
  message(FATAL_ERROR "first run: the nickname panel did not take ${nickname}\n${log}")
endif()
string(JSON round GET "${summary}" round_reached)
if(round LESS 20)
  message(FATAL_ERROR "first run: the built-in player reached only round ${round}\n${summary}")
endif()
expect_achievements("first run")

run_route("second run")
foreach(key route_complete signed_in)
  expect("second run" ${key} ON)
endforeach()
expect("second run" nickname ${nickname})
expect("second run" leaderboard_round ${round})
string(JSON rank GET "${summary}" leaderboard_rank)
if(rank LESS 1)
  message(FATAL_ERROR "second run: ${nickname} is not on survival map 1's table\n${summary}")
endif()
if(NOT log MATCHES "menu autoplay: leaderboard row ${rank}: ${nickname} ${round}")
  message(FATAL_ERROR "second run: no leaderboard row line for ${nickname}\n${log}")
endif()
expect_achievements("second run")
if(summary MATCHES "@|[Tt]oken|[Kk]ey")
  message(FATAL_ERROR "the summary shows an e-mail, a token or a key\n${summary}")
endif()
message(STATUS "first run: round ${round}; second run: ${summary}")
