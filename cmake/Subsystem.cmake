# One static library per subsystem folder and one test executable per subsystem.
# Sources are picked up from the folder, so adding a file needs no edit here.

set(PRADOMI_PCH ${CMAKE_SOURCE_DIR}/src/pch.h)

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
  target_precompile_headers(${name} PRIVATE ${PRADOMI_PCH})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# add_subsystem_test(<name> DEPENDS <targets...>): tests/<name>/*.cpp into test_<name>
function(add_subsystem_test name)
  cmake_parse_arguments(A "" "" "DEPENDS;LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.h)
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE testsupport ${A_DEPENDS} ${A_LIBS} GTest::gtest Qt6::Test)
  target_precompile_headers(test_${name} PRIVATE ${PRADOMI_PCH})
  add_test(NAME ${name} COMMAND test_${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PRADOMI_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data"
    TIMEOUT 900)
endfunction()
