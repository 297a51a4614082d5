# Assembles the distribution folder: run as a script with DIST_DIR, OUTPUT_DIR,
# CONTROL_FILE and README_FILE set. The control file names the files of the
# product; each one is copied from the output folder when it has been built, as
# is the installer with the version library it loads from its own folder. The
# printer drivers go with the program: an installed Ondulor loads them from its
# own folder.
cmake_minimum_required(VERSION 3.25)

file(MAKE_DIRECTORY ${DIST_DIR})
file(COPY_FILE ${CONTROL_FILE} ${DIST_DIR}/INSTALL.INF ONLY_IF_DIFFERENT)
# The notes for the user that the installer's messages point to; they stay on the
# disk and are not installed.
file(COPY_FILE ${README_FILE} ${DIST_DIR}/README.TXT ONLY_IF_DIFFERENT)

set(programs Ondulor install)
foreach(name Ondulor Ondulor.dat Ondulor.hlp PDF.DRV CUPS.DRV install VER.DLL)
    if(name IN_LIST programs)
        set(permissions OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    else()
        set(permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
    if(EXISTS ${OUTPUT_DIR}/${name})
        file(COPY ${OUTPUT_DIR}/${name} DESTINATION ${DIST_DIR} FILE_PERMISSIONS ${permissions})
    else()
        message(STATUS "Distribution: ${name} is not built yet, left out")
    endif()
endforeach()
