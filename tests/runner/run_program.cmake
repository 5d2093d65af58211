# Runs the runner once and checks what it did.
#
#   cmake -DRUNNER=exe [-DEMULATOR=wine-run.sh] [-DPROGRAM=dir/name.bas]
#         [-DARGS=a|b] [-DEXIT=0] [-DINPUT=file] [-DSTDOUT_FILE=file]
#         [-DSTDERR_MATCHES=regex] [-DSTDOUT_MATCHES=regex]
#         -DWORK=dir -P run_program.cmake
#
# A program is run with "runner ARGS --check name", which compares the run
# with what the program expects and exits with 0 when they agree; its report
# is shown when they do not. Unless ARGS already hold --check: then the
# run must end with EXIT, and print STDOUT_FILE's text, as any other run
# (--help, bad command lines) must end with EXIT and match the regular
# expressions.
#
# With a program, the runner starts in the program's folder with the bare
# file name, so messages name the file as a user who runs it there sees it.
# Standard input is INPUT, or empty.
string(REPLACE "|" ";" ARGS "${ARGS}")
file(MAKE_DIRECTORY "${WORK}")
set(dir "${WORK}")
set(name "")
if(DEFINED PROGRAM)
  get_filename_component(dir "${PROGRAM}" DIRECTORY)
  get_filename_component(name "${PROGRAM}" NAME)
  list(FIND ARGS --check at)
  if(at EQUAL -1)
    list(APPEND ARGS --check)
    set(EXIT 0)
  endif()
endif()
if(NOT DEFINED INPUT)
  set(INPUT "${WORK}/empty")
  file(WRITE "${INPUT}" "")
endif()
if(NOT DEFINED EXIT)
  set(EXIT 0)
endif()
# Into files: a Wine server that the run starts outlives it, and would hold
# a pipe open.
set(out "${WORK}/run.stdout")
set(err "${WORK}/run.stderr")
execute_process(
  COMMAND ${EMULATOR} "${RUNNER}" ${ARGS} ${name}
  WORKING_DIRECTORY "${dir}"
  INPUT_FILE "${INPUT}"
  OUTPUT_FILE "${out}"
  ERROR_FILE "${err}"
  RESULT_VARIABLE code)
file(READ "${out}" stdout_text)
file(READ "${err}" stderr_text)

set(failed "")
if(NOT "${code}" STREQUAL "${EXIT}")
  string(APPEND failed "exit code ${code}, expected ${EXIT}\n")
endif()
if(DEFINED STDOUT_FILE)
  file(READ "${STDOUT_FILE}" want)
  if(NOT stdout_text STREQUAL want)
    string(APPEND failed "standard output differs; expected:\n${want}")
  endif()
endif()
if(DEFINED STDERR_MATCHES AND NOT stderr_text MATCHES "${STDERR_MATCHES}")
  string(APPEND failed "standard error does not match ${STDERR_MATCHES}\n")
endif()
if(DEFINED STDOUT_MATCHES AND NOT stdout_text MATCHES "${STDOUT_MATCHES}")
  string(APPEND failed "standard output does not match ${STDOUT_MATCHES}\n")
endif()
if(failed)
  message(FATAL_ERROR "${name}: ${failed}-- standard output was:\n"
                      "${stdout_text}-- standard error was:\n${stderr_text}")
endif()
