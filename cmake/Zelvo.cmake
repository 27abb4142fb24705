# Build-wide settings shared by the three builds:
#   win32 - the 32-bit deliverables only (nothing can run them here)
#   win64 - the deliverables and every test, run under wine64
#   host  - the portable core with sanitizers, benchmarks; with ZELVO_FUZZ, fuzz targets (clang)

if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(ZELVO_BUILD win32)
  else()
    set(ZELVO_BUILD win64)
  endif()
else()
  set(ZELVO_BUILD host)
endif()

if(ZELVO_BUILD STREQUAL "win32")
  set(_tests_default OFF)
  # Single-precision arithmetic (the UI scale) rounds to single precision as on the other
  # builds, instead of keeping the x87's extra digits.
  add_compile_options(-msse2 -mfpmath=sse)
else()
  set(_tests_default ON)
endif()
option(ZELVO_TESTS "Build the tests" ${_tests_default})
option(ZELVO_FUZZ "Build the fuzz targets (host, clang)" OFF)
option(ZELVO_BENCH "Build the benchmarks (host)" OFF)
option(ZELVO_WERROR "Treat warnings as errors" OFF)

set(ZELVO_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

# The Windows builds compile resource scripts (the program, the libraries, some tests).
if(WIN32)
  enable_language(RC)
endif()

add_compile_options(-Wall -Wextra)
if(ZELVO_WERROR)
  add_compile_options(-Werror)
endif()

if(WIN32)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
  # Static runtime: the DLLs and programs need no MinGW runtime DLLs beside them.
  add_link_options(-static -static-libgcc -static-libstdc++)
  set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  set(ZELVO_DEMO_DIR ${CMAKE_BINARY_DIR}/demo)
elseif(ZELVO_FUZZ)
  # Undefined behaviour stops the run, as in the host build, so that the fuzzer reports it.
  add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -g
                      -fsanitize-coverage-ignorelist=${ZELVO_ROOT}/cmake/fuzz-coverage-ignore.txt)
  add_link_options(-fsanitize=address,undefined)
elseif(NOT ZELVO_BENCH)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()

# GoogleTest: the Windows builds compile it from the sources the machine ships.
if(ZELVO_TESTS)
  enable_testing()
  if(WIN32)
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    set(ZELVO_GTEST_LIBS gmock gtest_main)
  else()
    find_package(GTest REQUIRED)
    set(ZELVO_GTEST_LIBS GTest::gmock GTest::gtest_main)
  endif()
endif()
if(ZELVO_FUZZ)
  enable_testing()
endif()

# zelvo_test(<name> SOURCES ... [LIBS ...] [LABELS ...])
# One GoogleTest executable, registered with CTest (under wine64 in the win64 build).
function(zelvo_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${ZELVO_GTEST_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# zelvo_gui_test(<name> SOURCES ... [LIBS ...])
# A test that opens the program's windows in process (win64, under Xvfb): it links the shell
# with the shell's test fixture, takes the program's resources and skin library, and runs
# alone, as the windows share the screen.
function(zelvo_gui_test name)
  cmake_parse_arguments(G "" "" "SOURCES;LIBS" ${ARGN})
  zelvo_test(${name} SOURCES ${G_SOURCES}
    LIBS ${G_LIBS} zelvo_shell_fixture zelvo_shell zelvo_profile zelvo_gui_driver zelvohwi_sim
    LABELS gui)
  zelvo_program_resources(${name})
  add_dependencies(${name} ZelvoRES)
  set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
endfunction()

# zelvo_gui_script(<name> <script> [args...])
# A shell script that drives the program's windows in the Xvfb: it runs alone, as the windows
# share the screen, and may take a few minutes.
function(zelvo_gui_script name script)
  add_test(NAME ${name} COMMAND bash ${script} ${ARGN})
  set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE LABELS gui TIMEOUT 300)
endfunction()

# zelvo_bench(<name> SOURCES ... [LIBS ...]): a Google Benchmark program (host).
function(zelvo_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

# zelvo_fuzz(<name> SOURCES ... [LIBS ...] CORPUS <dir> [SECONDS n])
# A libFuzzer target; CTest runs it briefly over its committed seed corpus.
function(zelvo_fuzz name)
  cmake_parse_arguments(F "" "CORPUS;SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_SECONDS)
    set(F_SECONDS 20)
  endif()
  add_executable(${name} ${F_SOURCES} ${ZELVO_ROOT}/tests/support/FuzzSanitizerOptions.cpp)
  # The target's own checks stay under the sanitizers but carry no coverage: their branches
  # and comparisons would only steer the fuzzer towards the checks and slow every input.
  target_compile_options(${name} PRIVATE -fno-sanitize=fuzzer-no-link -Wno-unused-command-line-argument)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  # Fresh findings go to a scratch copy so that the committed corpus stays as it is.
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
                   sh -c "mkdir -p '${work}' && $<TARGET_FILE:${name}> -max_total_time=${F_SECONDS} -timeout=10 -rss_limit_mb=2048 -artifact_prefix='${CMAKE_CURRENT_BINARY_DIR}/${name}-' '${work}' '${F_CORPUS}'")
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 LABELS fuzz)
endfunction()

# zelvo_dialog_folder(TABLES <sources>... [CLASSES <sources>...])
# A folder of skinned dialogs: its element tables and descriptors go into the layout library
# (every build: the tables are portable), its dialog classes into the shell (Windows). The
# folder's headers are visible to both. A new dialog folder's CMakeLists.txt is this one call.
function(zelvo_dialog_folder)
  cmake_parse_arguments(D "" "" "TABLES;CLASSES" ${ARGN})
  target_sources(zelvo_layout PRIVATE ${D_TABLES})
  target_include_directories(zelvo_layout PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  if(WIN32 AND D_CLASSES)
    target_sources(zelvo_shell PRIVATE ${D_CLASSES})
  endif()
endfunction()

# zelvo_hwi_dll(<target> OUTPUT_DIR <dir> SOURCES <discovery sources> LIBS <libs>)
# Builds <dir>/ZelvoHWI.dll and its import library: the shipped one (the HID scan) and the
# demonstration one (the simulated keyboard). The core's objects go in whole, so that every
# exported member is in the DLL whether or not the library itself uses it; linking the core
# archive as well (here or through LIBS) then adds nothing twice.
function(zelvo_hwi_dll target)
  cmake_parse_arguments(D "" "OUTPUT_DIR" "SOURCES;LIBS" ${ARGN})
  set(win ${ZELVO_ROOT}/devicelib/win)
  add_library(${target} SHARED
    ${win}/DllMain.cpp ${win}/Hook.cpp ${win}/ZelvoHWI.rc $<TARGET_OBJECTS:zelvohwi_core>
    ${D_SOURCES})
  target_compile_definitions(${target} PRIVATE ZELVOHWI_EXPORTS)
  target_include_directories(${target} PUBLIC ${ZELVO_ROOT}/devicelib/include)
  target_link_libraries(${target} PRIVATE zelvohwi_core ${D_LIBS} user32)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ZelvoHWI
    PREFIX ""
    RUNTIME_OUTPUT_DIRECTORY ${D_OUTPUT_DIR})
endfunction()

# zelvo_separate_debug_info(<target> [COPY_TO <dir>])
# A shipped program or library (Windows builds): after each link its debug information moves
# into <file>.debug beside it, linked from the file, so the file ships small and a crash can
# still be read (gdb follows the link). With COPY_TO, a copy of both goes into <dir> too.
function(zelvo_separate_debug_info target)
  cmake_parse_arguments(S "" "COPY_TO" "" ${ARGN})
  set(script ${ZELVO_ROOT}/cmake/SeparateDebugInfo.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DOBJCOPY=${CMAKE_OBJCOPY} -DOBJDUMP=${CMAKE_OBJDUMP}
            -DFILE=$<TARGET_FILE:${target}> -DCOPY_TO=${S_COPY_TO} -P ${script}
    VERBATIM)
  # The step runs only after a link: a changed script links the target again.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()

# zelvo_program_resources(<target>): compiles the program's resources into the target (the
# program, and the tests that open its dialogs). The icon comes from the skin pictures.
function(zelvo_program_resources target)
  set(res ${ZELVO_ROOT}/app/res)
  set_source_files_properties(${res}/Zelvo.rc PROPERTIES OBJECT_DEPENDS
    "${ZELVO_SKIN_DIR}/Zelvo.ico;${res}/Zelvo.manifest;${res}/resource.h")
  target_sources(${target} PRIVATE ${res}/Zelvo.rc)
  target_include_directories(${target} PRIVATE ${res} ${ZELVO_SKIN_DIR})
  add_dependencies(${target} zelvo_skin_pictures)
endfunction()
