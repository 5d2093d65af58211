#!/bin/sh
# Runs a command with its address space limited to 1 GiB, so that an
# allocation fails long before the machine runs short.
ulimit -v 1048576 || exit 99
exec "$@"
