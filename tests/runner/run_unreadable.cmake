# Runs the runner on a program it may not read, and checks that it says so
# and exits with 2. Root reads any file, so as root the run drops to the
# unprivileged user nobody (setpriv), with the runner copied into a folder
# that user can reach.
#
#   cmake -DRUNNER=exe -DSETPRIV=setpriv -DWORK=dir -P run_unreadable.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(CHMOD "${WORK}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE
     OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(COPY "${RUNNER}" DESTINATION "${WORK}")
get_filename_component(runner_name "${RUNNER}" NAME)
file(WRITE "${WORK}/locked.bas" "Print 1\n")
file(CHMOD "${WORK}/locked.bas" PERMISSIONS OWNER_WRITE)

execute_process(COMMAND id -u OUTPUT_VARIABLE uid
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(as_user "")
if(uid STREQUAL "0")
  if(NOT SETPRIV)
    message(FATAL_ERROR "running as root, and setpriv is not installed")
  endif()
  set(as_user "${SETPRIV}" --reuid=65534 --regid=65534 --clear-groups)
endif()

execute_process(
  COMMAND ${as_user} "${WORK}/${runner_name}" locked.bas
  WORKING_DIRECTORY "${WORK}"
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE code)
set(want "runner: cannot read locked.bas: permission denied, or it cannot be opened\n")
if(NOT code STREQUAL "2" OR NOT err STREQUAL want OR NOT out STREQUAL "")
  message(FATAL_ERROR "exit code ${code}, expected 2\n-- standard error:\n"
                      "${err}-- expected:\n${want}-- standard output:\n${out}")
endif()
