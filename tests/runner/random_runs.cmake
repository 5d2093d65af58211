# Runs a program twice and fails when both runs print the same: a program
# that never calls Randomize gets another sequence of Rnd each run.
#
#   cmake -DRUNNER=exe [-DEMULATOR=wine-run.sh] -DPROGRAM=file -P random_runs.cmake
foreach(run 1 2)
  execute_process(
    COMMAND ${EMULATOR} "${RUNNER}" "${PROGRAM}"
    OUTPUT_VARIABLE out${run}
    RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "run ${run} ended with ${code}")
  endif()
endforeach()
if(out1 STREQUAL out2)
  message(FATAL_ERROR "two runs printed the same:\n${out1}")
endif()
set(value " (0|0\\.[0-9]+|[1-9][.0-9]*e-[0-9]+)")
if(NOT out1 MATCHES "^${value}${value}${value}${value}${value}\n$")
  message(FATAL_ERROR "not five values of [0, 1):\n${out1}")
endif()
