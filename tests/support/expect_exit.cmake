# Runs EXE with ARGS (a ;-list) and fails unless it exits with status EXPECT.
execute_process(COMMAND ${EXE} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL EXPECT)
  message(FATAL_ERROR "expected exit ${EXPECT}, got ${status}\nstdout: ${out}\nstderr: ${err}")
endif()
message(STATUS "exit ${status} as expected: ${err}")
