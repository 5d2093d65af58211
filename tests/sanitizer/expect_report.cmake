# Runs PROGRAM (under the command in WRAPPER, its words separated by "|", if
# any) and passes only when it fails and its output matches REPORT; unless
# RUNS_ON is set, also only when it stopped at the fault.
string(REPLACE "|" ";" wrapper "${WRAPPER}")
execute_process(COMMAND ${wrapper} ${PROGRAM}
                RESULT_VARIABLE status
                OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
message("${output}")
if(status STREQUAL "0")
  message(FATAL_ERROR "${PROGRAM} exited 0: the fault did not fail it")
endif()
if(NOT output MATCHES "${REPORT}")
  message(FATAL_ERROR "${PROGRAM}: no report matching \"${REPORT}\"")
endif()
if(NOT RUNS_ON AND output MATCHES "still running after the fault")
  message(FATAL_ERROR "${PROGRAM} ran on past the fault")
endif()
