# Runs the runner once and compares what it did with what is expected: the
# exit code, the whole standard output byte for byte, and the standard
# error (whole, its first line, or matched by a regular expression).
#
#   cmake -DRUNNER=exe [-DEMULATOR=wine-run.sh] [-DPROGRAM=dir/name.bas]
#         [-DEXPECTED_STDOUT=file] [-DEXPECTED_STDERR=file]
#         [-DSTDERR_MATCHES=regex] [-DSTDOUT_MATCHES=regex] [-DEXIT=0]
#         [-DARGS=a|b] [-DINPUT=file] -DWORK=dir -P run_program.cmake
#
# A program without EXPECTED_STDOUT states its expectations inline
# (' expect: TEXT, ' expect raise: CLASS): "runner --expected" reads them
# into the output, the exit code and the first line of standard error that
# the run must give (for ' expect error: the check's message, its column
# left out). A program with neither fails.
#
# With a program, the runner starts in the program's folder with the bare
# file name, so messages name the file as a user who runs it there sees it.
# Standard input is INPUT, or empty.
string(REPLACE "|" ";" ARGS "${ARGS}")
file(MAKE_DIRECTORY "${WORK}")
set(dir "${WORK}")
set(name "")
set(stem "run")
if(DEFINED PROGRAM)
  get_filename_component(dir "${PROGRAM}" DIRECTORY)
  get_filename_component(name "${PROGRAM}" NAME)
  get_filename_component(stem "${PROGRAM}" NAME_WLE)
endif()
if(NOT DEFINED INPUT)
  set(INPUT "${WORK}/empty")
  file(WRITE "${INPUT}" "")
endif()
set(out "${WORK}/${stem}.stdout")
set(err "${WORK}/${stem}.stderr")

set(failed "")
set(first_stderr_line "")
if(DEFINED PROGRAM AND NOT DEFINED EXPECTED_STDOUT)
  set(EXPECTED_STDOUT "${WORK}/${stem}.inline")
  execute_process(
    COMMAND ${EMULATOR} "${RUNNER}" --expected ${name}
    WORKING_DIRECTORY "${dir}"
    OUTPUT_FILE "${EXPECTED_STDOUT}"
    ERROR_VARIABLE inline_err
    RESULT_VARIABLE EXIT)
  if(EXIT EQUAL 2 AND NOT inline_err MATCHES "^[^\n]*:[0-9]+: ")
    message(FATAL_ERROR "${name} has no expected output: no ' expect: "
                        "comment and no ${stem}.expected\n${inline_err}")
  endif()
  string(REGEX REPLACE "\n.*" "" first_stderr_line "${inline_err}")
endif()
if(NOT DEFINED EXIT)
  set(EXIT 0)
endif()

execute_process(
  COMMAND ${EMULATOR} "${RUNNER}" ${ARGS} ${name}
  WORKING_DIRECTORY "${dir}"
  INPUT_FILE "${INPUT}"
  OUTPUT_FILE "${out}"
  ERROR_FILE "${err}"
  RESULT_VARIABLE code)

if(NOT "${code}" STREQUAL "${EXIT}")
  string(APPEND failed "exit code ${code}, expected ${EXIT}\n")
endif()
if(DEFINED EXPECTED_STDOUT)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${out}"
                          "${EXPECTED_STDOUT}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    execute_process(COMMAND diff -u "${EXPECTED_STDOUT}" "${out}"
                    OUTPUT_VARIABLE diff RESULT_VARIABLE diff_code)
    if(diff_code GREATER 1)
      file(READ "${out}" got)
      file(READ "${EXPECTED_STDOUT}" want)
      set(diff "-- got:\n${got}-- expected:\n${want}")
    endif()
    string(APPEND failed "standard output differs:\n${diff}")
  endif()
endif()
file(READ "${err}" stderr_text)
if(first_stderr_line)
  string(REGEX REPLACE "\n.*" "" got_line "${stderr_text}")
  # A check-time error names its column, which an expectation leaves out.
  string(REGEX REPLACE "^([^\n]*:[0-9]+):[0-9]+: " "\\1: " got_line
                       "${got_line}")
  if(NOT got_line STREQUAL first_stderr_line)
    string(APPEND failed "standard error begins '${got_line}', expected "
                         "'${first_stderr_line}'\n")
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
if(DEFINED STDERR_MATCHES AND NOT stderr_text MATCHES "${STDERR_MATCHES}")
  string(APPEND failed "standard error does not match ${STDERR_MATCHES}\n")
endif()
if(DEFINED STDOUT_MATCHES)
  file(READ "${out}" stdout_text)
  if(NOT stdout_text MATCHES "${STDOUT_MATCHES}")
    string(APPEND failed "standard output does not match ${STDOUT_MATCHES}\n")
  endif()
endif()
if(failed)
  message(FATAL_ERROR "${name}: ${failed}-- standard error was:\n${stderr_text}")
endif()
