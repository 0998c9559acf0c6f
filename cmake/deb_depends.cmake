# Read by cpack (CPACK_PROJECT_CONFIG_FILE): the package's Depends, from
# the shared libraries the built program links, as dpkg-shlibdeps finds
# them. A cross build looks for them in its sysroot, whose shlibs name the
# cross package's own architecture ("libc6:arm64"); on the machine the
# package installs on, that is plain libc6.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(work ${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps)
  file(REMOVE_RECURSE ${work})
  # dpkg-shlibdeps runs in a source tree, which an empty control file makes.
  file(WRITE ${work}/debian/control "")
  set(search)
  foreach(dir IN LISTS CPACK_MQ_LIBRARY_DIRS)
    list(APPEND search -l${dir})
  endforeach()
  execute_process(
    COMMAND ${CPACK_MQ_SHLIBDEPS} ${search} -O ${CPACK_MQ_PROGRAM}
    WORKING_DIRECTORY ${work}
    OUTPUT_VARIABLE found
    ERROR_VARIABLE errors
    RESULT_VARIABLE status
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  file(REMOVE_RECURSE ${work})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-shlibdeps ${CPACK_MQ_PROGRAM}: ${errors}")
  endif()
  string(REGEX REPLACE "^shlibs:Depends=" "" found "${found}")
  string(REGEX REPLACE ":[a-z0-9]+( |,|$)" "\\1" found "${found}")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${found}")
endif()
