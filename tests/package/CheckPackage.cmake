# Makes the release ZIP in WORK_DIR with CPack and checks all of it:
#
# - it holds exactly the files that ship, under one folder named
#   PACKAGE_FILE: the two DLLs, README.md, CHANGELOG.md, LICENSE, every
#   examples/*.bas and *.expected of SOURCE_DIR, and CHECKSUMS;
# - the DLLs are byte for byte as built (QUILLON, VARNEX), the other files as
#   in SOURCE_DIR (README.md is docs/guide.md);
# - the guide's title and the changelog's first entry name VERSION;
# - CHECKSUMS names every other file once, with its SHA-256;
# - each DLL is stripped: no debug sections and no symbols, a .gnu_debuglink
#   naming NAME.dll.debug, which lies beside the build's DLL, matches its
#   checksum and holds the symbols and line tables; still one export and only the system
#   imports (tests/check_dll.sh, OBJDUMP); its version resource, read back
#   with the resource compiler RC, says VERSION;
# - under Wine (WINE_RUN), the host-level tests (PLUGIN_TESTS) pass with
#   the DLLs as unpacked, copied beside them, where they load their
#   plug-ins from; and the runner (RUNNER), given those DLLs with --plugin,
#   finds with --check that each example prints exactly what it expects
#   (its NAME.expected, or else its inline ' expect: comments), with a
#   unified diff where it does not.
#
#   cmake -DCPACK_CONFIG=... -DWORK_DIR=... -DPACKAGE_FILE=... -DCHECKSUMS=...
#         -DQUILLON=... -DVARNEX=... -DSOURCE_DIR=... -DRC=... -DOBJDUMP=...
#         -DVERSION=... -DWINE_RUN=... -DPLUGIN_TESTS=... -DRUNNER=...
#         -P CheckPackage.cmake

function(fail message)
  message(FATAL_ERROR "release package: ${message}")
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
  COMMAND ${CMAKE_CPACK_COMMAND} --config ${CPACK_CONFIG} -B ${WORK_DIR}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  fail("cpack failed:\n${output}")
endif()

set(zip ${WORK_DIR}/${PACKAGE_FILE}.zip)
if(NOT EXISTS ${zip})
  file(GLOB made ${WORK_DIR}/*.zip)
  fail("no ${zip}; cpack made: ${made}")
endif()

# ---- The file list ----------------------------------------------------------
# Each shipped file and where it comes from.
set(sources
    "Quillon.dll=${QUILLON}" "Varnex.dll=${VARNEX}"
    "README.md=${SOURCE_DIR}/docs/guide.md"
    "CHANGELOG.md=${SOURCE_DIR}/CHANGELOG.md" "LICENSE=${SOURCE_DIR}/LICENSE")
file(GLOB examples RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/examples/*.bas ${SOURCE_DIR}/examples/*.expected)
if(NOT examples)
  fail("no examples in ${SOURCE_DIR}/examples")
endif()
foreach(example IN LISTS examples)
  list(APPEND sources "${example}=${SOURCE_DIR}/${example}")
endforeach()

set(expected ${PACKAGE_FILE}/${CHECKSUMS})
foreach(pair IN LISTS sources)
  string(REGEX REPLACE "=.*" "" name "${pair}")
  list(APPEND expected ${PACKAGE_FILE}/${name})
endforeach()
list(SORT expected)

execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${zip}
                RESULT_VARIABLE status OUTPUT_VARIABLE listing)
if(NOT status EQUAL 0)
  fail("cannot list ${zip}")
endif()
string(REPLACE "\n" ";" entries "${listing}")
set(found "")
foreach(entry IN LISTS entries)
  # Folder entries, if the archive has any, are not files.
  if(entry STREQUAL "" OR entry MATCHES "/$")
    continue()
  endif()
  list(APPEND found ${entry})
endforeach()
list(SORT found)
if(NOT found STREQUAL expected)
  string(REPLACE ";" "\n  " found_text "${found}")
  string(REPLACE ";" "\n  " expected_text "${expected}")
  fail("${zip} holds\n  ${found_text}\nexpected\n  ${expected_text}")
endif()

set(unpacked ${WORK_DIR}/unpacked)
file(MAKE_DIRECTORY ${unpacked})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip}
                WORKING_DIRECTORY ${unpacked} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  fail("cannot unpack ${zip}")
endif()
set(top ${unpacked}/${PACKAGE_FILE})

# ---- Contents ---------------------------------------------------------------
foreach(pair IN LISTS sources)
  string(REGEX REPLACE "=.*" "" name "${pair}")
  string(REGEX REPLACE "^[^=]*=" "" original "${pair}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${top}/${name}
                          ${original}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    fail("${name} in ${zip} differs from ${original}")
  endif()
endforeach()

# The guide and the changelog speak of this version.
file(STRINGS ${top}/README.md title LIMIT_COUNT 1)
if(NOT title MATCHES "^# .* ${VERSION}[: ]")
  fail("README.md is titled '${title}', not for version ${VERSION}")
endif()
file(STRINGS ${top}/CHANGELOG.md headings REGEX "^## ")
if(NOT headings MATCHES "^## ${VERSION} ")
  fail("CHANGELOG.md does not begin with version ${VERSION}: ${headings}")
endif()

# ---- Checksums --------------------------------------------------------------
file(STRINGS ${top}/${CHECKSUMS} lines)
set(summed "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([0-9a-f]+)  (.+)$")
    fail("${CHECKSUMS}: not a checksum line: '${line}'")
  endif()
  set(hash ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  if(NOT EXISTS ${top}/${name} OR IS_DIRECTORY ${top}/${name})
    fail("${CHECKSUMS} names ${name}, which the package does not hold")
  endif()
  file(SHA256 ${top}/${name} actual)
  if(NOT hash STREQUAL actual)
    fail("${CHECKSUMS}: ${name} has SHA-256 ${actual}, listed as ${hash}")
  endif()
  list(APPEND summed ${PACKAGE_FILE}/${name})
endforeach()
list(APPEND summed ${PACKAGE_FILE}/${CHECKSUMS})
list(SORT summed)
if(NOT summed STREQUAL expected)
  fail("${CHECKSUMS} covers\n  ${summed}\nnot each file but itself once:\n  ${expected}")
endif()

# ---- The DLLs ---------------------------------------------------------------
string(REPLACE "." ", " file_version "${VERSION}")
foreach(pair "Quillon=${QUILLON}" "Varnex=${VARNEX}")
  string(REGEX REPLACE "=.*" "" dll "${pair}")
  string(REGEX REPLACE "^[^=]*=" "" built "${pair}")
  set(shipped ${top}/${dll}.dll)

  execute_process(COMMAND ${OBJDUMP} -h ${shipped}
                  RESULT_VARIABLE status OUTPUT_VARIABLE sections)
  if(NOT status EQUAL 0)
    fail("${OBJDUMP} -h ${shipped} failed")
  endif()
  if(sections MATCHES "\\.debug_")
    fail("${dll}.dll carries debug sections:\n${sections}")
  endif()
  execute_process(COMMAND ${OBJDUMP} -t ${shipped} OUTPUT_VARIABLE symbols)
  if(NOT symbols MATCHES "SYMBOL TABLE:\nno symbols\n")
    fail("${dll}.dll carries a symbol table:\n${symbols}")
  endif()

  # The debug file beside the build: found through the link (objdump checks
  # the link's CRC against the file) and holding the entry point's symbol.
  set(probe ${WORK_DIR}/debuglink/${dll})
  file(MAKE_DIRECTORY ${probe})
  get_filename_component(build_dir ${built} DIRECTORY)
  file(COPY ${shipped} ${build_dir}/${dll}.dll.debug DESTINATION ${probe})
  execute_process(COMMAND ${OBJDUMP} -Wk ${probe}/${dll}.dll
                  OUTPUT_VARIABLE link ERROR_VARIABLE link_errors)
  if(NOT link MATCHES "Separate debug info file: ${dll}\\.dll\\.debug\n"
     OR NOT link MATCHES "Found separate debug info file: [^\n]*${dll}\\.dll\\.debug")
    fail("${dll}.dll: no usable link to ${dll}.dll.debug:\n${link}${link_errors}")
  endif()
  execute_process(COMMAND ${OBJDUMP} -t ${probe}/${dll}.dll.debug
                  OUTPUT_VARIABLE debug_symbols)
  if(NOT debug_symbols MATCHES "_REALPluginMain")
    fail("${build_dir}/${dll}.dll.debug holds no symbol REALPluginMain")
  endif()
  # And its line tables: the entry point's address reads as its source line.
  string(REGEX REPLACE "objdump$" "nm" nm "${OBJDUMP}")
  string(REGEX REPLACE "objdump$" "addr2line" addr2line "${OBJDUMP}")
  execute_process(COMMAND ${nm} ${probe}/${dll}.dll.debug
                  OUTPUT_VARIABLE debug_names)
  if(NOT debug_names MATCHES "([0-9a-f]+) T _REALPluginMain\n")
    fail("${nm} finds no address for REALPluginMain in ${dll}.dll.debug")
  endif()
  execute_process(COMMAND ${addr2line} -e ${probe}/${dll}.dll.debug
                          0x${CMAKE_MATCH_1}
                  OUTPUT_VARIABLE where ERROR_VARIABLE where)
  if(NOT where MATCHES "host/host_interface\\.cpp:[0-9]+")
    fail("${dll}.dll.debug does not give REALPluginMain's source line: ${where}")
  endif()

  execute_process(COMMAND sh ${SOURCE_DIR}/tests/check_dll.sh ${OBJDUMP} ${shipped}
                  RESULT_VARIABLE status OUTPUT_VARIABLE image ERROR_VARIABLE image)
  if(NOT status EQUAL 0)
    fail("${image}")
  endif()

  execute_process(COMMAND ${RC} -i ${shipped} -O rc
                  RESULT_VARIABLE status OUTPUT_VARIABLE resource)
  if(NOT status EQUAL 0
     OR NOT resource MATCHES "FILEVERSION ${file_version}, 0"
     OR NOT resource MATCHES "VALUE \"ProductVersion\", \"${VERSION}\""
     OR NOT resource MATCHES "VALUE \"OriginalFilename\", \"${dll}.dll\"")
    fail("${dll}.dll: no version resource of ${VERSION}:\n${resource}")
  endif()
endforeach()

# ---- The unpacked DLLs at work, under Wine ----------------------------------
# Every Wine program here writes to files, not to pipes: the Wine server
# that the first one starts inherits them and outlives it, and a pipe would
# hold each run until the server exits.
set(compared ${WORK_DIR}/compared)
file(MAKE_DIRECTORY ${compared})

# The host-level tests load their plug-ins from beside themselves.
file(COPY ${PLUGIN_TESTS} DESTINATION ${top})
get_filename_component(plugin_tests ${PLUGIN_TESTS} NAME)
execute_process(COMMAND ${WINE_RUN} ${top}/${plugin_tests}
                RESULT_VARIABLE status OUTPUT_FILE ${compared}/plugin_tests.out
                ERROR_FILE ${compared}/plugin_tests.out)
if(NOT status EQUAL 0)
  file(READ ${compared}/plugin_tests.out output)
  fail("the host-level tests fail on the unpacked DLLs:\n${output}")
endif()
file(REMOVE ${top}/${plugin_tests})

# The runner sits alone in a folder of its own, so that it has nothing to
# load but what --plugin names: the DLLs as unpacked. It checks each
# example in the unpacked examples folder, by its bare name, as a user
# would there: "runner --check" runs it and compares the run with what it
# expects (NAME.expected where there is one, or else its inline
# expectations), printing a unified diff where they differ.
set(runner_dir ${WORK_DIR}/runner)
file(MAKE_DIRECTORY ${runner_dir})
file(COPY ${RUNNER} DESTINATION ${runner_dir})
get_filename_component(runner ${RUNNER} NAME)
set(runner ${runner_dir}/${runner})
set(plugins --plugin ${top}/Quillon.dll --plugin ${top}/Varnex.dll)

# The examples read no input here (one that would, reads none).
set(no_input ${WORK_DIR}/no-input)
file(WRITE ${no_input} "")
set(ran 0)
foreach(example IN LISTS examples)
  if(NOT example MATCHES "\\.bas$")
    continue()
  endif()
  get_filename_component(name ${example} NAME)
  get_filename_component(stem ${example} NAME_WLE)
  get_filename_component(folder ${top}/${example} DIRECTORY)
  set(report ${compared}/${stem}.check)
  execute_process(COMMAND ${WINE_RUN} ${runner} ${plugins} --check ${name}
                  WORKING_DIRECTORY ${folder} INPUT_FILE ${no_input}
                  RESULT_VARIABLE code OUTPUT_FILE ${report}
                  ERROR_FILE ${report}.stderr)
  if(NOT code EQUAL 0)
    file(READ ${report} text)
    file(READ ${report}.stderr errors)
    # Indented, the report's lines stand in the message as they are.
    string(REGEX REPLACE "\n$" "" text "${text}${errors}")
    string(REPLACE "\n" "\n  " text "  ${text}")
    fail("${example} on the unpacked DLLs (exit code ${code}):\n${text}")
  endif()
  math(EXPR ran "${ran} + 1")
endforeach()

list(LENGTH found files)
message(STATUS "${zip}: ${files} files checked; host-level tests and ${ran} "
               "examples pass on its DLLs")
