# Run by CPack on the staged files before it makes the package: gives every
# folder the mode 0755 whatever the builder's umask made it, strips the program
# and its drivers as Debian's own packages are, and sets the package's
# dependencies from the libraries they link, found by dpkg-shlibdeps.
#
# CPack's own dpkg-shlibdeps step is not used because it also adds ldconfig calls
# as maintainer scripts for any shared object under /usr/lib, and the drivers in
# /usr/lib/ondulor are loaded by their path, never through the linker's cache.

set(stage "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
file(GLOB_RECURSE stagedEntries LIST_DIRECTORIES true "${stage}/*")
foreach(entry IN LISTS stagedEntries)
    if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
        file(CHMOD "${entry}" DIRECTORY_PERMISSIONS
            OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
file(GLOB_RECURSE stagedFiles LIST_DIRECTORIES false "${stage}/*")
set(elfFiles "")
foreach(file IN LISTS stagedFiles)
    if(IS_SYMLINK "${file}")
        continue()
    endif()
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        list(APPEND elfFiles "${file}")
    endif()
endforeach()
if(NOT elfFiles)
    message(FATAL_ERROR "No program in the staged package files under ${stage}")
endif()

foreach(file IN LISTS elfFiles)
    execute_process(COMMAND strip --strip-unneeded --remove-section=.comment --remove-section=.note "${file}"
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "strip ${file} failed")
    endif()
endforeach()

# dpkg-shlibdeps wants to stand in a source package: a control file of one line does.
set(sourceFolder "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(MAKE_DIRECTORY "${sourceFolder}/debian")
file(WRITE "${sourceFolder}/debian/control" "Source: ondulor\n\nPackage: ondulor\nArchitecture: any\n")
execute_process(COMMAND dpkg-shlibdeps -O ${elfFiles}
    WORKING_DIRECTORY "${sourceFolder}"
    OUTPUT_VARIABLE substitutions
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT substitutions MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps failed: ${errors}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${CMAKE_MATCH_1}")
