# A survival session played headless by the built-in player, from a player's progress, and
# recorded replays headless to the same summary, frame by frame on the recorded course; the same
# file cut short, or with one byte changed, is refused with a clear message before anything is
# played (exit 2, no summary).
set(recording ${WORK}/session.rec)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# The player has progress first: a campaign played from the menu gives a level and a skill, which
# make the turrets of the recorded session stronger. The replay must start from the same.
execute_process(COMMAND ${EXE} --headless --scene 1 --seed 1 --autoplay --seconds 300 --data-dir ${WORK}/data
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the campaign before the recording exited ${status}")
endif()
execute_process(COMMAND ${EXE} --headless --scene 4 --seed 3 --autoplay --seconds 300 --data-dir ${WORK}/data
                        --record ${recording}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the recorded run exited ${status}:\n${err}")
endif()
string(REGEX MATCH "summary [^\n]*" recorded "${out}")
string(REGEX MATCH "recording [^\n]*" written "${out}")
if(recorded STREQUAL "" OR written STREQUAL "")
  message(FATAL_ERROR "the recorded run printed no summary or recording line:\n${out}")
endif()
if(NOT recorded MATCHES "\"built\":\\{\"")
  message(FATAL_ERROR "the built-in player built nothing, so the replay would show little:\n${recorded}")
endif()

execute_process(COMMAND ${EXE} --headless --replay ${recording}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "summary [^\n]*" replayed "${out}")
string(REGEX MATCH "replay [^\n]*" verdict "${out}")
if(NOT status EQUAL 0 OR NOT recorded STREQUAL replayed)
  message(FATAL_ERROR "the replay (exit ${status}) differs:\n${recorded}\n${replayed}\n${verdict}\n${err}")
endif()
if(NOT verdict MATCHES "\"first_divergence\":null" OR NOT verdict MATCHES "\"summary\":\"same\""
   OR verdict MATCHES "\"digests_checked\":0[,}]")
  message(FATAL_ERROR "the replay did not follow the recording frame by frame: ${verdict}")
endif()
message(STATUS "${written}\n${recorded}\n${verdict}")

# Damaged copies, made with the system's byte tools: cut short by one byte, and one non-zero byte
# of the middle set to zero.
file(SIZE ${recording} size)
math(EXPR kept "${size} - 1")
execute_process(COMMAND head -c ${kept} ${recording} OUTPUT_FILE ${WORK}/cut.rec RESULT_VARIABLE cut_status)
math(EXPR middle "${size} / 2")
file(READ ${recording} byte OFFSET ${middle} LIMIT 1 HEX)
while(byte STREQUAL "00")
  math(EXPR middle "${middle} + 1")
  file(READ ${recording} byte OFFSET ${middle} LIMIT 1 HEX)
endwhile()
file(COPY_FILE ${recording} ${WORK}/changed.rec)
execute_process(COMMAND dd if=/dev/zero of=${WORK}/changed.rec bs=1 seek=${middle} count=1 conv=notrunc
                RESULT_VARIABLE dd_status ERROR_QUIET)
if(NOT cut_status EQUAL 0 OR NOT dd_status EQUAL 0)
  message(FATAL_ERROR "the damaged copies could not be made")
endif()

foreach(damaged cut changed)
  execute_process(COMMAND ${EXE} --headless --replay ${WORK}/${damaged}.rec
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(damaged STREQUAL cut)
    set(expected "cannot replay .*cut.rec: it is cut short")
  else()
    set(expected "cannot replay .*changed.rec: it is damaged")
  endif()
  if(NOT status EQUAL 2 OR NOT err MATCHES "${expected}" OR out MATCHES "summary")
    message(FATAL_ERROR "the ${damaged} recording was not refused whole (exit ${status}):\n${out}\n${err}")
  endif()
  message(STATUS "${damaged}: ${err}")
endforeach()
