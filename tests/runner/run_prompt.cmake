# Types a session into the runner's prompt through a pseudo-terminal
# (script(1)) and compares the end of what the terminal showed, CR LF read
# as LF, with the expected transcript.
#
#   cmake -DRUNNER=exe -DSCRIPT=script -DSESSION=typed.txt
#         -DEXPECTED=transcript -P run_prompt.cmake
execute_process(
  COMMAND "${SCRIPT}" -qec "${RUNNER}" /dev/null
  INPUT_FILE "${SESSION}"
  OUTPUT_VARIABLE shown
  RESULT_VARIABLE code
  TIMEOUT 60)
string(REPLACE "\r\n" "\n" shown "${shown}")
# The terminal echoes the typed lines as they arrive, ahead of the session;
# what the runner showed is the end of it.
file(READ "${EXPECTED}" want)
string(LENGTH "${want}" want_length)
string(LENGTH "${shown}" shown_length)
set(tail "")
if(shown_length GREATER_EQUAL want_length)
  math(EXPR from "${shown_length} - ${want_length}")
  string(SUBSTRING "${shown}" ${from} -1 tail)
endif()
if(NOT code EQUAL 0 OR NOT tail STREQUAL want)
  message(FATAL_ERROR "exit code ${code}; the terminal showed:\n${shown}"
                      "-- expected it to end with:\n${want}")
endif()
