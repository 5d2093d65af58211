# Makes the release ZIP in WORK_DIR with CPack and checks it: exactly FILES,
# under one folder named PACKAGE_FILE, the DLLs byte for byte as built
# (QUILLON, VARNEX) and the README and LICENSE as in SOURCE_DIR; each DLL's
# version resource, read back with the resource compiler RC, says VERSION.
#
#   cmake -DCPACK_CONFIG=... -DWORK_DIR=... -DPACKAGE_FILE=... -DFILES=...
#         -DQUILLON=... -DVARNEX=... -DSOURCE_DIR=... -DRC=... -DVERSION=...
#         -P CheckPackage.cmake

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
  COMMAND ${CMAKE_CPACK_COMMAND} --config ${CPACK_CONFIG} -B ${WORK_DIR}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()

set(zip ${WORK_DIR}/${PACKAGE_FILE}.zip)
if(NOT EXISTS ${zip})
  file(GLOB made ${WORK_DIR}/*.zip)
  message(FATAL_ERROR "no ${zip}; cpack made: ${made}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${zip}
                RESULT_VARIABLE status OUTPUT_VARIABLE listing)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot list ${zip}")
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
set(expected "")
foreach(name IN LISTS FILES)
  list(APPEND expected ${PACKAGE_FILE}/${name})
endforeach()
list(SORT expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "${zip} holds\n  ${found}\nexpected\n  ${expected}")
endif()

set(unpacked ${WORK_DIR}/unpacked)
file(MAKE_DIRECTORY ${unpacked})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip}
                WORKING_DIRECTORY ${unpacked} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${zip}")
endif()
foreach(pair "Quillon.dll=${QUILLON}" "Varnex.dll=${VARNEX}"
             "README.md=${SOURCE_DIR}/README.md" "LICENSE=${SOURCE_DIR}/LICENSE")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 original)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                          ${unpacked}/${PACKAGE_FILE}/${name} ${original}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${name} in ${zip} differs from ${original}")
  endif()
endforeach()
string(REPLACE "." ", " file_version "${VERSION}")
foreach(dll Quillon Varnex)
  execute_process(COMMAND ${RC} -i ${unpacked}/${PACKAGE_FILE}/${dll}.dll -O rc
                  RESULT_VARIABLE status OUTPUT_VARIABLE resource)
  if(NOT status EQUAL 0
     OR NOT resource MATCHES "FILEVERSION ${file_version}, 0"
     OR NOT resource MATCHES "VALUE \"ProductVersion\", \"${VERSION}\""
     OR NOT resource MATCHES "VALUE \"OriginalFilename\", \"${dll}.dll\"")
    message(FATAL_ERROR "${dll}.dll: no version resource of ${VERSION}:\n${resource}")
  endif()
endforeach()
message(STATUS "${zip}: ${found}")
