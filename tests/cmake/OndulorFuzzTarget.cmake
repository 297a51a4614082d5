# ondulor_fuzz_target(<target> [QT <component>...] [SOURCES <file>...]): the
# libFuzzer target <target>, from <target>.cpp in the folder that calls it, the
# run support every fuzz target shares (tests/support/fuzzrun.cpp) and the given
# sources of the program, named from the top of the source tree. They are
# compiled into the target rather than linked, so that AddressSanitizer and
# UndefinedBehaviorSanitizer see every access; QT names the Qt 6 components the
# sources need.
#
# A fuzz folder only calls this. Its folder above calls ondulor_add_fuzz_test
# (tests/CMakeLists.txt), which builds the folder as part of the project when
# clang is the compiler, or else in a sub-build of its own with clang++ (the
# project in fuzzbuild/ beside this file), and adds the test that runs it.
include_guard(GLOBAL)

function(ondulor_fuzz_target target)
    cmake_parse_arguments(ARG "" "" "QT;SOURCES" ${ARGN})
    cmake_path(GET CMAKE_CURRENT_FUNCTION_LIST_DIR PARENT_PATH tests)
    cmake_path(GET tests PARENT_PATH source)
    list(TRANSFORM ARG_SOURCES PREPEND ${source}/)
    add_executable(${target} ${target}.cpp ${source}/tests/support/fuzzrun.cpp ${ARG_SOURCES})
    target_include_directories(${target} PRIVATE ${source})
    set_target_properties(${target} PROPERTIES CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
    if(ARG_QT)
        find_package(Qt6 REQUIRED COMPONENTS ${ARG_QT})
        list(TRANSFORM ARG_QT PREPEND Qt6:: OUTPUT_VARIABLE qtTargets)
        target_link_libraries(${target} PRIVATE ${qtTargets})
    endif()
    set(sanitizers -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
    target_compile_options(${target} PRIVATE ${sanitizers} -g)
    target_link_options(${target} PRIVATE ${sanitizers})
endfunction()
