# ondulor_fuzz_target(<target> [QT <component>...] [SOURCES <file>...]): the
# libFuzzer target <target>, from <target>.cpp in the folder that calls it, the
# run support every fuzz target shares (tests/support/fuzzrun.cpp) and the given
# sources of the program, named from the top of the source tree. They are
# compiled into the target rather than linked, so that AddressSanitizer and
# UndefinedBehaviorSanitizer see every access; QT names the Qt 6 components the
# sources need.
#
# A source that several fuzz targets name is compiled once, into an object library
# of its own whose objects each of them takes: the compiled code is the same, the
# flags being the same for all of them.
#
# A fuzz folder only calls this. Its folder above calls ondulor_add_fuzz_test
# (tests/CMakeLists.txt), which builds the folder as part of the project when
# clang is the compiler, or else in the one sub-build of every fuzz folder with
# clang++ (the project in fuzzbuild/ beside this file), and adds the test that runs it.
include_guard(GLOBAL)

function(ondulor_fuzz_target target)
    cmake_parse_arguments(ARG "" "" "QT;SOURCES" ${ARGN})
    cmake_path(GET CMAKE_CURRENT_FUNCTION_LIST_DIR PARENT_PATH tests)
    cmake_path(GET tests PARENT_PATH source)
    set(sanitizers -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
    set(qtTargets "")
    if(ARG_QT)
        find_package(Qt6 REQUIRED COMPONENTS ${ARG_QT})
        list(TRANSFORM ARG_QT PREPEND Qt6:: OUTPUT_VARIABLE qtTargets)
    endif()
    add_executable(${target} ${target}.cpp)
    foreach(file IN LISTS ARG_SOURCES ITEMS tests/support/fuzzrun.cpp)
        string(MAKE_C_IDENTIFIER "ondulor_fuzz_${file}" objects)
        if(NOT TARGET ${objects})
            add_library(${objects} OBJECT ${source}/${file})
            target_include_directories(${objects} PRIVATE ${source})
            set_target_properties(${objects} PROPERTIES CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
            target_compile_options(${objects} PRIVATE ${sanitizers} -g)
        endif()
        # Each target that names the source adds the Qt components it asks for.
        target_link_libraries(${objects} PRIVATE ${qtTargets})
        target_sources(${target} PRIVATE $<TARGET_OBJECTS:${objects}>)
    endforeach()
    target_include_directories(${target} PRIVATE ${source})
    set_target_properties(${target} PROPERTIES CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
    target_link_libraries(${target} PRIVATE ${qtTargets})
    target_compile_options(${target} PRIVATE ${sanitizers} -g)
    target_link_options(${target} PRIVATE ${sanitizers})
endfunction()
