# Installation and the Debian package.
#
#   make install [DESTDIR=...] [PREFIX=...]   bin/mq38util, the man page and
#                                             the README under PREFIX
#   make package                              build/mq38util_VERSION_ARCH.deb
#
# Included from the root CMakeLists.txt once the mq38util target exists.

include(GNUInstallDirs)

# The package's version is the project's, kept on the project line.
set(MQ_PACKAGE_VERSION "${PROJECT_VERSION}")

# Folders made by the install are 0755 whatever the umask of the one who
# builds the package.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

install(TARGETS mq38util RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The man page goes in compressed, as Debian keeps them; gzip -n leaves the
# name and time out, so that the same page gives the same bytes. Without
# gzip it goes in as it is, which man reads as well.
set(MQ_MAN_PAGE ${PROJECT_SOURCE_DIR}/docs/mq38util.1)
find_program(MQ_GZIP gzip)
if(MQ_GZIP)
  set(MQ_MAN_PAGE_GZ ${PROJECT_BINARY_DIR}/mq38util.1.gz)
  add_custom_command(
    OUTPUT ${MQ_MAN_PAGE_GZ}
    COMMAND ${CMAKE_COMMAND} -E copy ${MQ_MAN_PAGE} ${PROJECT_BINARY_DIR}
    COMMAND ${MQ_GZIP} -9 -n -f ${PROJECT_BINARY_DIR}/mq38util.1
    DEPENDS ${MQ_MAN_PAGE}
    COMMENT "Compressing the man page"
    VERBATIM)
  add_custom_target(mq38util_man ALL DEPENDS ${MQ_MAN_PAGE_GZ})
  install(FILES ${MQ_MAN_PAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${MQ_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The README with what it links to (the reliability notes and the
# pictures, at the same places beside it), the example the man page's
# EXAMPLES use with a sample definition file, the nightly events ready to
# copy (installed as examples only: nothing is enabled), and the copyright.
set(MQ_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/mq38util)
install(FILES ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_SOURCE_DIR}/RELIABILITY.md
              ${PROJECT_SOURCE_DIR}/cmake/copyright
        DESTINATION ${MQ_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/bulletin.png
              ${PROJECT_SOURCE_DIR}/docs/create-dialogue.png
              ${PROJECT_SOURCE_DIR}/docs/create-dialogue.txt
        DESTINATION ${MQ_DOC_DIR}/docs)
install(FILES ${PROJECT_SOURCE_DIR}/examples/SCORES.SCR
              ${PROJECT_SOURCE_DIR}/examples/OLDTIMER.PLR
              ${PROJECT_SOURCE_DIR}/examples/MQ38UTIL
        DESTINATION ${MQ_DOC_DIR}/examples)
install(FILES ${PROJECT_SOURCE_DIR}/examples/nightly/crontab
              ${PROJECT_SOURCE_DIR}/examples/nightly/comet-purge.service
              ${PROJECT_SOURCE_DIR}/examples/nightly/comet-purge.timer
              ${PROJECT_SOURCE_DIR}/examples/nightly/nightly.bat
              ${PROJECT_SOURCE_DIR}/examples/nightly/synchronet-event.txt
        DESTINATION ${MQ_DOC_DIR}/examples/nightly)

# The Debian package (cpack -G DEB in the build folder).
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "mq38util")
set(CPACK_PACKAGE_VERSION "${MQ_PACKAGE_VERSION}")
set(CPACK_PACKAGE_VENDOR "mq38util developers")
set(CPACK_PACKAGE_CONTACT
    "mq38util developers <maintainers@users.noreply.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "score file maintenance for bulletin-board door games")
set(CPACK_PACKAGE_DESCRIPTION
    "mq38util is the utility a bulletin-board SysOp runs beside the door games
of the Marquil door kit. It creates a game's score file (a high-score list
or a challenge ladder) from the definition file the door writes and a short
console dialogue, and in a nightly event it purges the players who have not
played for a given number of days, applies the list's monthly or
every-N-days period change, deletes the purged players' own files and
publishes the list as display bulletins: plain text, ANSI colour, or text
with @X colour codes.

DOS file names are mapped to host folders through MQUTIL_DRIVE_ variables,
every file is replaced whole and crash-safe, and files can be locked while
they are written for drives that door nodes share.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The libraries the binary links, as dpkg-shlibdeps reads them from it; on a
# machine without dpkg-dev, the version a build on Debian 12 needs (the C++
# runtime is linked into the binary unless MQ_STATIC_RUNTIME is off).
find_program(MQ_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(MQ_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  if(MQ_STATIC_RUNTIME)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34)")
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 11)")
  endif()
endif()

include(CPack)
