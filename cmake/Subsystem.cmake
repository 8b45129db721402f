# One static library per subsystem folder and one test executable per subsystem.
# Sources are picked up from the folder, so adding a file needs no edit here.
#
# Build time is a budget: each library is compiled as unity batches (a handful of .cpp files per
# compiler run, so the Qt headers are parsed once per batch rather than once per file) on top of one
# precompiled header, built once by the first library (core) and reused by the others; file-local
# names in a library must therefore differ between its files (share a helper through a header
# rather than copying it); the files that reach a heavy service header (PRADOMI_UNITY_APART) are
# batched apart from the others (pradomi_unity). moc runs only on targets whose sources declare
# Q_OBJECT (see pradomi_automoc). Test executables are unity batches too, but a
# test file keeps its own small helpers and case tables under common names (Case, Form, exec): each
# test file wraps everything after its includes in `namespace PRADOMI_TEST_FILE { ... }`, a name
# that the unity build makes unique per file.

set(PRADOMI_PCH ${CMAKE_SOURCE_DIR}/src/pch.h)
set(PRADOMI_TEST_PCH ${CMAKE_SOURCE_DIR}/tests/pch.h)
set(PRADOMI_UNITY_BATCH 8 CACHE STRING "Source files per unity batch (0: no unity build)")
# Headers (under src/) whose includers are batched apart from the other sources: a change to one
# then recompiles the batches of the files that reach it, not every batch that holds one of them.
set(PRADOMI_UNITY_APART core/tmvars.h CACHE STRING "Headers whose includers get unity batches of their own")
# CTest entries per test executable: GoogleTest's own sharding, each shard a process of its own on
# its own database copies, so that ctest -j spreads one subsystem's cases over the cores.
set(PRADOMI_TEST_SHARDS 4 CACHE STRING "CTest shards per test executable")

# The CI build compiles the test code (test executables and their support library) at -O0: a test
# file is GoogleTest macros and fixture set-up, about an eighth cheaper to compile unoptimised, and
# the suite's time goes to the libraries and the database (a test executable built at -O0 ran as
# fast as at -O2); the libraries under test stay optimised as they ship.
set(PRADOMI_CI_TEST_OPT "-O0" CACHE STRING "Optimisation of the test code in the CI build (empty: as the libraries)")

# pradomi_automoc(<target> <sources...>): moc for the target only when one of its sources declares a
# Qt meta-object (Q_OBJECT, Q_GADGET, Q_NAMESPACE); a target without any skips the moc step and its
# scan. Read when CMake configures: a test file that gains its first Q_OBJECT needs a re-run of
# cmake (a plain rebuild ends in "undefined reference to vtable"); a test class with signals is
# better put in tests/support.
function(pradomi_automoc target)
  foreach(src ${ARGN})
    if(src MATCHES "\\.(h|cpp)$")
      file(STRINGS ${src} hits REGEX "Q_(OBJECT|GADGET|NAMESPACE)" LIMIT_COUNT 1)
      if(hits)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
        return()
      endif()
    endif()
  endforeach()
endfunction()

# _pradomi_reach(<file> <var>): which of PRADOMI_UNITY_APART the file reaches through its quoted
# includes (resolved as the compiler does: the file's folder, then src/, tests/, app/), as a word of
# one letter per header ("0" or "1"). Each file is read once per configure.
function(_pradomi_reach file var)
  get_property(done GLOBAL PROPERTY "PRADOMI_REACH:${file}" SET)
  if(done)
    get_property(word GLOBAL PROPERTY "PRADOMI_REACH:${file}")
    set(${var} ${word} PARENT_SCOPE)
    return()
  endif()
  set(heavy "")
  set(word "")
  foreach(h ${PRADOMI_UNITY_APART})
    list(APPEND heavy ${CMAKE_SOURCE_DIR}/src/${h})
    string(APPEND word "0")
  endforeach()
  # An include cycle ends here.
  set_property(GLOBAL PROPERTY "PRADOMI_REACH:${file}" ${word})
  get_filename_component(dir ${file} DIRECTORY)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*" "\\1" spec "${line}")
    foreach(base ${dir} ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/app)
      if(EXISTS ${base}/${spec} AND NOT IS_DIRECTORY ${base}/${spec})
        get_filename_component(path ${base}/${spec} ABSOLUTE)
        list(FIND heavy ${path} at)
        if(at GREATER -1)
          string(SUBSTRING ${word} 0 ${at} head)
          math(EXPR rest "${at} + 1")
          string(SUBSTRING ${word} ${rest} -1 tail)
          set(word "${head}1${tail}")
        else()
          _pradomi_reach(${path} sub)
          # The letters of both, or-ed.
          string(LENGTH ${word} n)
          set(merged "")
          foreach(i RANGE 1 ${n})
            math(EXPR k "${i} - 1")
            string(SUBSTRING ${word} ${k} 1 a)
            string(SUBSTRING ${sub} ${k} 1 b)
            if(a STREQUAL "1" OR b STREQUAL "1")
              string(APPEND merged "1")
            else()
              string(APPEND merged "0")
            endif()
          endforeach()
          set(word ${merged})
        endif()
        break()
      endif()
    endforeach()
  endforeach()
  set_property(GLOBAL PROPERTY "PRADOMI_REACH:${file}" ${word})
  set(${var} ${word} PARENT_SCOPE)
endfunction()

# pradomi_unity(<target> [<unique id>]): the target's .cpp files in unity batches of
# PRADOMI_UNITY_BATCH, in source order, each batch holding only files that reach the same headers of
# PRADOMI_UNITY_APART (batches "<word>_<n>", e.g. unity_1_0_cxx.cxx for the first batch of tmvars.h's
# includers). Read when CMake configures, as pradomi_automoc: a file that gains or drops such an
# include keeps its batch until the next configure, which costs rebuild time only.
function(pradomi_unity target)
  if(NOT PRADOMI_UNITY_BATCH GREATER 0)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
  if(ARGC GREATER 1)
    set_target_properties(${target} PROPERTIES UNITY_BUILD_UNIQUE_ID ${ARGV1})
  endif()
  if(NOT PRADOMI_UNITY_APART)
    set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${PRADOMI_UNITY_BATCH})
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  get_target_property(srcs ${target} SOURCES)
  set(words "")
  foreach(src ${srcs})
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
    if(skip)
      continue()
    endif()
    _pradomi_reach(${src} word)
    if(NOT DEFINED count_${word})
      set(count_${word} 0)
    endif()
    math(EXPR batch "${count_${word}} / ${PRADOMI_UNITY_BATCH}")
    math(EXPR count_${word} "${count_${word}} + 1")
    set_source_files_properties(${src} PROPERTIES UNITY_GROUP "${word}_${batch}")
  endforeach()
endfunction()

# pradomi_test_code(<target>): a target of test code; in the CI build it is compiled at
# PRADOMI_CI_TEST_OPT (after the build type's own flags, so it wins). Every target that reuses the
# test precompiled header must call it, since a precompiled header needs the same optimisation.
function(pradomi_test_code target)
  if(PRADOMI_CI_TEST_OPT)
    target_compile_options(${target} PRIVATE "$<$<CONFIG:CI>:${PRADOMI_CI_TEST_OPT}>")
  endif()
endfunction()

# pradomi_library_setup(<target>): precompiled header and unity batches of a library. The first
# library builds the precompiled header, every later one reuses it (they compile with the same
# flags and definitions: keep it so, or the compiler silently parses the header again).
function(pradomi_library_setup target)
  get_property(owner GLOBAL PROPERTY PRADOMI_PCH_OWNER)
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${PRADOMI_PCH})
    set_property(GLOBAL PROPERTY PRADOMI_PCH_OWNER ${target})
  endif()
  pradomi_unity(${target})
endfunction()

# add_subsystem(<name> [DEPENDS <targets...>] [LIBS <libs...>])
function(add_subsystem name)
  cmake_parse_arguments(A "" "" "DEPENDS;LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs})
  # SQL and other text resources of the subsystem, compiled in under :/<name>/...
  file(GLOB_RECURSE res RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.sql ${CMAKE_CURRENT_SOURCE_DIR}/*.txt.res)
  if(res)
    qt_add_resources(${name} "${name}_res" PREFIX "/${name}" FILES ${res})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql ${A_DEPENDS} ${A_LIBS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  pradomi_library_setup(${name})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# add_subsystem_test(<name> DEPENDS <targets...> [LIBS <libs...>] [SHARDS <n>] [COST <seconds>]
#                    [ALONE <Suite.Test=seconds...>]): tests/<name>/*.cpp into test_<name>, registered
# as CTest entries <name>.0 ... <name>.N-1 (label <name>, so that `ctest -L <name>` runs one
# library's shards). Called from tests/CMakeLists.txt, one line per library, naming the library and
# what it links, e.g.
#
#     add_subsystem_test(purchasing DEPENDS purchasing shared core)
#
# A clean build has no timings of earlier runs, and CTest then starts its entries in the order of
# their COST: SHARDS and COST (seconds of one shard on a free core) keep every shard short and start
# the long ones first, and each test named in ALONE (seconds it takes) is an entry of its own,
# <name>.<Suite.Test>, left out of the shards, so that one long test runs beside the shards instead
# of ending the run alone.
#
# The executable links testsupport (main(), fixtures, the GlobalsGuard listener). A fixture shared
# by several test files of the library is a header next to them (tests/<name>/*_fixture.h,
# included by its plain name); one that other libraries' tests need too goes to tests/support.
# A library whose windows go into the form registry is registered by its tests themselves (its
# start-up registration function), as the program does at start-up.
function(add_subsystem_test name)
  cmake_parse_arguments(A "" "SHARDS;COST" "DEPENDS;LIBS;ALONE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.h)
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE testsupport ${A_DEPENDS} ${A_LIBS} GTest::gtest Qt6::Test)
  target_precompile_headers(test_${name} REUSE_FROM testsupport)
  pradomi_test_code(test_${name})
  pradomi_automoc(test_${name} ${srcs})
  pradomi_unity(test_${name} PRADOMI_TEST_FILE)
  set(shards ${PRADOMI_TEST_SHARDS})
  if(A_SHARDS)
    set(shards ${A_SHARDS})
  endif()
  if(shards LESS 1)
    set(shards 1)
  endif()
  if(NOT A_COST)
    set(A_COST 0)
  endif()
  set(env "QT_QPA_PLATFORM=offscreen;PRADOMI_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data"
          "PRADOMI_TEMPLATE_DIR=${CMAKE_BINARY_DIR}/test-templates")
  set(alone "")
  foreach(entry ${A_ALONE})
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 test)
    list(GET parts 1 cost)
    list(APPEND alone ${test})
    add_test(NAME ${name}.${test} COMMAND test_${name} --gtest_filter=${test})
    set_tests_properties(${name}.${test} PROPERTIES ENVIRONMENT "${env}" LABELS ${name} TIMEOUT 900 COST ${cost})
  endforeach()
  set(args "")
  if(alone)
    list(JOIN alone ":" skipped)
    set(args --gtest_filter=-${skipped})
  endif()
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    add_test(NAME ${name}.${i} COMMAND test_${name} ${args})
    set_tests_properties(${name}.${i} PROPERTIES
      ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}"
      LABELS ${name}
      TIMEOUT 900
      COST ${A_COST})
  endforeach()
endfunction()
