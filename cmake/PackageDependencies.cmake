# Run by cpack on the staged package before it builds it: the package's
# Depends, worked out by dpkg-shlibdeps from every ELF file of the stage.
# CPack can do this itself (CPACK_DEBIAN_PACKAGE_SHLIBDEPS), but then it also
# adds postinst and postrm scripts that run ldconfig for any library below
# /usr/lib, which the program's private library folder does not need: the
# program loads its library by path, never through the linker's cache.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
set(elf_files)
foreach(file IN LISTS staged)
  if(NOT IS_SYMLINK "${file}")
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      list(APPEND elf_files "${file}")
    endif()
  endif()
endforeach()

# dpkg-shlibdeps wants a debian/control in the folder it runs in; this one
# lies beside the stage, not in it.
set(work "${CPACK_TOPLEVEL_DIRECTORY}/dependencies")
file(MAKE_DIRECTORY "${work}/debian")
file(WRITE "${work}/debian/control" "")
execute_process(COMMAND dpkg-shlibdeps --ignore-missing-info -O ${elf_files}
  WORKING_DIRECTORY "${work}"
  OUTPUT_VARIABLE substitution ERROR_VARIABLE problems RESULT_VARIABLE status)
file(REMOVE_RECURSE "${work}")
if(NOT status EQUAL 0 OR NOT substitution MATCHES "shlibs:Depends=([^\n]*)")
  message(FATAL_ERROR "dpkg-shlibdeps could not work out the package's dependencies (${status}):\n${problems}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
