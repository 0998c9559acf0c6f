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
# A stripped install (the package's) also drops the compilers' names and
# versions that every object file carries in .comment, as Debian's own
# packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:mq38util>\")
  endif()")

# The man page and the changelog go in compressed, as Debian keeps them;
# gzip -n leaves the name and time out, so that the same page gives the
# same bytes. Without gzip they go in as they are, which man reads as well.
find_program(MQ_GZIP gzip)
function(mq_install_compressed source name destination)
  if(NOT MQ_GZIP)
    install(FILES ${source} DESTINATION ${destination} RENAME ${name})
    return()
  endif()
  set(copy ${PROJECT_BINARY_DIR}/${name})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${MQ_GZIP} -9 -n -f ${copy}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  string(MAKE_C_IDENTIFIER "compress_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()
mq_install_compressed(${PROJECT_SOURCE_DIR}/docs/mq38util.1 mq38util.1
                      ${CMAKE_INSTALL_MANDIR}/man1)

# The README with what it links to (the reliability notes and the
# pictures, at the same places beside it), the example the man page's
# EXAMPLES use with a sample definition file, the nightly events ready to
# copy (installed as examples only: nothing is enabled), the copyright and
# the changelog, whose newest entry is this version's.
set(MQ_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/mq38util)
set(MQ_CHANGELOG ${PROJECT_SOURCE_DIR}/cmake/changelog)
file(STRINGS ${MQ_CHANGELOG} MQ_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT MQ_CHANGELOG_TOP MATCHES "^mq38util \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "cmake/changelog has no entry for ${PROJECT_VERSION} "
                      "on top: ${MQ_CHANGELOG_TOP}")
endif()
mq_install_compressed(${MQ_CHANGELOG} changelog ${MQ_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_SOURCE_DIR}/RELIABILITY.md
              ${PROJECT_SOURCE_DIR}/cmake/copyright
        DESTINATION ${MQ_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/bulletin.png
              ${PROJECT_SOURCE_DIR}/docs/bulletin-page.png
              ${PROJECT_SOURCE_DIR}/docs/bulletin-page-phone.png
              ${PROJECT_SOURCE_DIR}/docs/create-dialogue.png
              ${PROJECT_SOURCE_DIR}/docs/create-dialogue.txt
              ${PROJECT_SOURCE_DIR}/docs/bulletin-feed.schema.json
        DESTINATION ${MQ_DOC_DIR}/docs)
install(FILES ${PROJECT_SOURCE_DIR}/examples/COMET.SCR
              ${PROJECT_SOURCE_DIR}/examples/OLDTIMER.PLR
              ${PROJECT_SOURCE_DIR}/examples/MQ38UTIL
        DESTINATION ${MQ_DOC_DIR}/examples)
install(FILES ${PROJECT_SOURCE_DIR}/examples/nightly/comet-purge.timer
              ${PROJECT_SOURCE_DIR}/examples/nightly/nightly.bat
        DESTINATION ${MQ_DOC_DIR}/examples/nightly)
# The commands of the Linux ones name the program as the package installs
# it, /usr/bin/mq38util; an install to another prefix writes the program's
# path under that prefix into the copies it installs, so that they run as
# they are. (file(READ) drops carriage returns: nightly.bat, whose CR LF
# ends cmd needs, goes in above as it is.)
foreach(example crontab comet-purge.service synchronet-event.txt
                utf8-bulletin.crontab web-page.crontab)
  install(CODE "
    file(READ \"${PROJECT_SOURCE_DIR}/examples/nightly/${example}\" text)
    string(REPLACE \"/usr/bin/mq38util COMET.SCR\"
      \"\${CMAKE_INSTALL_PREFIX}/bin/mq38util COMET.SCR\" text \"\${text}\")
    file(WRITE \"${PROJECT_BINARY_DIR}/nightly/${example}\" \"\${text}\")
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${MQ_DOC_DIR}/examples/nightly\"
      TYPE FILE FILES \"${PROJECT_BINARY_DIR}/nightly/${example}\")")
endforeach()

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

# A cross build's toolchain file names the Debian architecture and the
# sysroot that holds its C library (cmake/linux-cross.cmake).
if(MQ_DEB_ARCHITECTURE)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${MQ_DEB_ARCHITECTURE})
endif()

# The libraries the binary links, as dpkg-shlibdeps reads them from it when
# cpack runs (cmake/deb_depends.cmake); on a machine without dpkg-dev, the
# version a build on Debian 12 needs (the C++ runtime is linked into the
# binary unless MQ_STATIC_RUNTIME is off).
find_program(MQ_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(MQ_DPKG_SHLIBDEPS)
  set(CPACK_MQ_SHLIBDEPS ${MQ_DPKG_SHLIBDEPS})
  set(CPACK_MQ_PROGRAM ${PROJECT_BINARY_DIR}/mq38util)
  set(CPACK_MQ_LIBRARY_DIRS ${MQ_CROSS_LIBRARY_DIR})
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/deb_depends.cmake)
elseif(MQ_STATIC_RUNTIME)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.36)")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6 (>= 2.36), libgcc-s1 (>= 3.0), libstdc++6 (>= 11)")
endif()

include(CPack)
