#!/bin/sh
# Runs a command with its address space limited (MEMORY_LIMIT_KIB, 1 GiB
# when unset), so that an allocation fails long before the machine runs
# short.
ulimit -v "${MEMORY_LIMIT_KIB:-1048576}" || exit 99
exec "$@"
