#!/bin/sh
# Checks that no C++ function of a Win32 executable is split into hot and
# cold parts (a NAME.cold symbol beside NAME): an exception that crossed
# such a function could end the program with terminate, however it was
# caught. C functions (the threads library's) throw nothing and may stay
# split.
set -eu
nm=$1
program=$2
split=$("$nm" "$program" | sed -n 's/^[0-9a-f]* [tT] \(__Z.*\)\.cold$/\1/p')
if [ -n "$split" ]; then
  echo "$program: C++ functions split into hot and cold parts:" >&2
  echo "$split" | head -20 >&2
  exit 1
fi
echo "$program: no C++ function split into hot and cold parts"
