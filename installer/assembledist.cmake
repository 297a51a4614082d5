# Assembles the distribution folder: run as a script with DIST_DIR, OUTPUT_DIR,
# CONTROL_FILE and README_FILE set. The control file names the files of the
# product, as the installer reads them (Files=N, Source1 to SourceN) and which of
# them is the program; each is copied from the output folder, as is the installer
# with the version library it loads from its own folder. The printer drivers go
# with the program: an installed Ondulor loads them from its own folder.
cmake_minimum_required(VERSION 3.25)

file(MAKE_DIRECTORY ${DIST_DIR})
file(COPY_FILE ${CONTROL_FILE} ${DIST_DIR}/INSTALL.INF ONLY_IF_DIFFERENT)
# The notes for the user that the installer's messages point to; they stay on the
# disk and are not installed.
file(COPY_FILE ${README_FILE} ${DIST_DIR}/README.TXT ONLY_IF_DIFFERENT)

# The control file's keys, a "Key=Value" line each; the file has DOS line ends.
file(STRINGS ${CONTROL_FILE} controlLines)
foreach(line IN LISTS controlLines)
    string(STRIP "${line}" line)
    if(line MATCHES "^([A-Za-z0-9]+)=(.*)$")
        string(STRIP "${CMAKE_MATCH_2}" value)
        set(control_${CMAKE_MATCH_1} "${value}")
    endif()
endforeach()
if(NOT control_Files MATCHES "^[1-9][0-9]*$" OR NOT control_Program)
    message(FATAL_ERROR "Distribution: ${CONTROL_FILE} names no Program or no count of Files")
endif()
set(names "")
foreach(index RANGE 1 ${control_Files})
    if(NOT control_Source${index})
        message(FATAL_ERROR "Distribution: ${CONTROL_FILE} has no Source${index} of its ${control_Files} Files")
    endif()
    list(APPEND names ${control_Source${index}})
endforeach()
list(APPEND names install VER.DLL)

set(programs ${control_Program} install)
foreach(name IN LISTS names)
    if(name IN_LIST programs)
        set(permissions OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    else()
        set(permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
    # The targets that build these files come before this step, so a file that is
    # not there is a fault of the build, not a file to leave out.
    if(NOT EXISTS ${OUTPUT_DIR}/${name})
        message(FATAL_ERROR "Distribution: ${OUTPUT_DIR}/${name} was not built")
    endif()
    file(COPY ${OUTPUT_DIR}/${name} DESTINATION ${DIST_DIR} FILE_PERMISSIONS ${permissions})
endforeach()
