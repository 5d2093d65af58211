# Runs the runner once and compares what it did with what is expected: the
# exit code, the whole standard output byte for byte, and the standard
# error (whole, or matched by a regular expression).
#
#   cmake -DRUNNER=exe [-DEMULATOR=wine-run.sh] [-DPROGRAM=dir/name.bas]
#         [-DEXPECTED_STDOUT=file] [-DEXPECTED_STDERR=file]
#         [-DSTDERR_MATCHES=regex] [-DEXIT=0] [-DARGS=a|b] -DWORK=dir
#         -P run_program.cmake
#
# With a program, the runner starts in the program's folder with the bare
# file name, so messages name the file as a user who runs it there sees it.
string(REPLACE "|" ";" ARGS "${ARGS}")
if(NOT DEFINED EXIT)
  set(EXIT 0)
endif()
file(MAKE_DIRECTORY "${WORK}")
set(dir "${WORK}")
set(name "")
set(stem "run")
if(DEFINED PROGRAM)
  get_filename_component(dir "${PROGRAM}" DIRECTORY)
  get_filename_component(name "${PROGRAM}" NAME)
  get_filename_component(stem "${PROGRAM}" NAME_WLE)
endif()
set(out "${WORK}/${stem}.stdout")
set(err "${WORK}/${stem}.stderr")
execute_process(
  COMMAND ${EMULATOR} "${RUNNER}" ${ARGS} ${name}
  WORKING_DIRECTORY "${dir}"
  OUTPUT_FILE "${out}"
  ERROR_FILE "${err}"
  RESULT_VARIABLE code)

set(failed "")
if(NOT "${code}" STREQUAL "${EXIT}")
  string(APPEND failed "exit code ${code}, expected ${EXIT}\n")
endif()
if(DEFINED EXPECTED_STDOUT)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${out}"
                          "${EXPECTED_STDOUT}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    file(READ "${out}" got)
    file(READ "${EXPECTED_STDOUT}" want)
    string(APPEND failed "standard output differs\n-- got:\n${got}-- expected:\n${want}")
  endif()
endif()
if(DEFINED EXPECTED_STDERR)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${err}"
                          "${EXPECTED_STDERR}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    file(READ "${EXPECTED_STDERR}" want)
    string(APPEND failed "standard error differs; expected:\n${want}")
  endif()
endif()
if(DEFINED STDERR_MATCHES)
  file(READ "${err}" got)
  if(NOT got MATCHES "${STDERR_MATCHES}")
    string(APPEND failed "standard error does not match ${STDERR_MATCHES}\n")
  endif()
endif()
if(failed)
  file(READ "${err}" stderr_text)
  message(FATAL_ERROR "${name}: ${failed}-- standard error was:\n${stderr_text}")
endif()
