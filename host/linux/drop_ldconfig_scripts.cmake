# Run by CPack after it has made the Debian package (CPACK_POST_BUILD_SCRIPTS). CPack gives any
# package with a shared library under usr/lib a postinst and a postrm that run ldconfig, and has
# no setting to leave them out; the program's libraries are private (usr/lib/paginor, found by
# run path), where ldconfig does not look, so the package is made again without those scripts.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(tree "${CPACK_TOPLEVEL_DIRECTORY}/without-ldconfig")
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
  execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build "${tree}" "${deb}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
