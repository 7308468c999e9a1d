# Run by CPack after it has made the Debian package (CPACK_POST_BUILD_SCRIPTS); the package is
# made again from its own tree, with two changes:
# - CPack gives any package with a shared library under usr/lib a postinst and a postrm that run
#   ldconfig, and has no setting to leave them out; the program's libraries are private
#   (usr/lib/paginor, found by run path), where ldconfig does not look, so those scripts go.
# - Every date in it is SOURCE_DATE_EPOCH: by default the date of the commit built, else the
#   release day, so that two builds of one commit give the same package whenever their files
#   were written (dpkg-deb clamps to it; the tree's files are set to it first, so that a file
#   older than the commit, as a checkout made before it keeps, gets the same date too).
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  execute_process(COMMAND git -C "${CPACK_PAGINOR_SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
    set(epoch "${CPACK_PAGINOR_RELEASE_EPOCH}")
  endif()
endif()
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(tree "${CPACK_TOPLEVEL_DIRECTORY}/finished")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  foreach(script postinst postrm)
    set(file "${tree}/DEBIAN/${script}")
    if(EXISTS "${file}")
      file(READ "${file}" text)
      if(text MATCHES "ldconfig")
        file(REMOVE "${file}")
      endif()
    endif()
  endforeach()
  execute_process(COMMAND find "${tree}" -exec touch --no-dereference --date=@${epoch} {} +
    COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND env SOURCE_DATE_EPOCH=${epoch} dpkg-deb --root-owner-group -Zxz --build "${tree}" "${deb}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
