# Runs inspect once and checks its exit code and what it wrote: standard
# output and standard error each against a regular expression (carriage
# returns dropped first, so that the same patterns serve under Wine), and
# optionally a pattern that standard output must not match.
#
#   cmake -DINSPECT=exe [-DEMULATOR=wine-run.sh] [-DARGS=a|b] [-DEXIT=0]
#         [-DSTDOUT=regex] [-DSTDERR=regex] [-DNOT_STDOUT=regex]
#         -P check_inspect.cmake
string(REPLACE "|" ";" ARGS "${ARGS}")
if(NOT DEFINED EXIT)
  set(EXIT 0)
endif()
execute_process(COMMAND ${EMULATOR} "${INSPECT}" ${ARGS}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
string(REPLACE "\r" "" out "${out}")
string(REPLACE "\r" "" err "${err}")

set(failed "")
if(NOT "${code}" STREQUAL "${EXIT}")
  string(APPEND failed "exit code ${code}, expected ${EXIT}\n")
endif()
if(DEFINED STDOUT AND NOT out MATCHES "${STDOUT}")
  string(APPEND failed "standard output does not match: ${STDOUT}\n")
endif()
if(DEFINED NOT_STDOUT AND out MATCHES "${NOT_STDOUT}")
  string(APPEND failed "standard output matches: ${NOT_STDOUT}\n")
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
  string(APPEND failed "standard error does not match: ${STDERR}\n")
endif()
if(NOT DEFINED STDERR AND NOT err STREQUAL "")
  string(APPEND failed "unexpected standard error\n")
endif()
if(failed)
  message(FATAL_ERROR "inspect ${ARGS}\n${failed}-- standard output:\n${out}"
                      "-- standard error:\n${err}")
endif()
